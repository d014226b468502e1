#include "platform/base/text.h"

#include "platform/base/string_tool.h"

#include <algorithm>
#include <charconv>

namespace pwk {
namespace {

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::size_t CountCharacters(std::string_view text)
{
    return static_cast<std::size_t>(std::ranges::count_if(text, StartsCharacter));
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    if (text.size() <= count)
        return text;
    for (std::size_t end = 0; end < text.size(); ++end)
    {
        if (StartsCharacter(text[end]) && count-- == 0)
            return text.substr(0, end);
    }
    return text;
}

std::string ToLower(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, {}, Lower, Lower);
}

bool LessIgnoringCase(std::string_view left, std::string_view right)
{
    return std::ranges::lexicographical_compare(left, right, {}, Lower, Lower);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator))
    {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::optional<long long> ParseInteger(std::string_view text, int base)
{
    text = CStringTool::TrimLeft(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    long long value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value, base).ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace pwk

#include "platform/base/string_tool.h"

#include "platform/base/encoding.h"
#include "platform/base/text.h"

#include <algorithm>

namespace pwk::CStringTool {

constexpr std::string_view WhiteSpace = " \t\r\n";

std::string_view Trim(std::string_view text)
{
    return TrimRight(TrimLeft(text));
}

std::string_view TrimLeft(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(WhiteSpace), text.size()));
}

std::string_view TrimRight(std::string_view text)
{
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

std::string_view CutToken(std::string_view& text, std::string_view separator)
{
    const auto token = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(token.size() + separator.size(), text.size()));
    return Trim(token);
}

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement)
{
    std::string result;
    result.reserve(text.size());
    for (auto at = text.find(search); !search.empty() && at != text.npos; at = text.find(search))
    {
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + search.size());
    }
    result.append(text);
    return result;
}

std::string ReplaceBetween(std::string_view text, std::string_view begin, std::string_view end,
                           std::string_view replacement)
{
    const auto beginAt = text.find(begin);
    const auto endAt = text.find(end, beginAt);
    if (endAt == text.npos)
        return std::string(text);
    return std::string(text.substr(0, beginAt + begin.size())).append(replacement).append(text.substr(endAt));
}

std::string MakeIdentifier(std::string_view text)
{
    std::string identifier;
    identifier.reserve(text.size());
    while (!text.empty())
    {
        const char32_t c = TakeCharacter(text);
        const bool stays = IsAsciiLetter(c) || (identifier.empty() ? c == '~' : IsAsciiDigit(c));
        identifier += stays ? static_cast<char>(c) : '_';
    }
    return identifier;
}

} // namespace pwk::CStringTool

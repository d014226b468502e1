#include "platform/base/encoding.h"

#include <algorithm>
#include <array>

namespace pwk {
namespace {

// Where Windows-1252 differs from Latin-1: the characters of its bytes 0x80 to 0x9F.
constexpr char32_t FirstSpecialByte = 0x80;
constexpr std::array<char32_t, 32> SpecialCharacters = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t HighSurrogate = 0xD800;
constexpr char32_t LowSurrogate = 0xDC00;
constexpr char32_t FirstSupplementary = 0x10000;
constexpr char32_t LastCharacter = 0x10FFFF;

bool IsSpecialByte(char32_t byte)
{
    return byte - FirstSpecialByte < SpecialCharacters.size();
}

bool IsSurrogate(char32_t unit, char32_t half)
{
    return unit - half < 0x400;
}

bool IsCharacter(char32_t c)
{
    return c <= LastCharacter && !IsSurrogate(c, HighSurrogate) && !IsSurrogate(c, LowSurrogate);
}

/// Leaves the text alone when it does not start with a well-formed sequence.
std::optional<char32_t> TakeSequence(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 0 || length > text.size() || lead > 0xF4)
        return std::nullopt;

    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (const unsigned char byte : text.substr(1, length - 1))
    {
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        c = c << 6 | (byte & 0x3F);
    }
    constexpr std::array<char32_t, 5> smallestOfLength = {0, 0, 0x80, 0x800, FirstSupplementary};
    if (c < smallestOfLength[length] || !IsCharacter(c))
        return std::nullopt;
    text.remove_prefix(length);
    return c;
}

} // namespace

bool IsAscii(std::string_view bytes)
{
    unsigned char all = 0;
    for (const unsigned char byte : bytes)
        all |= byte;
    return all < 0x80;
}

bool IsValidUtf8(std::string_view bytes)
{
    while (!bytes.empty())
    {
        if (!TakeSequence(bytes))
            return false;
    }
    return true;
}

char32_t TakeCharacter(std::string_view& text)
{
    if (const auto character = TakeSequence(text))
        return *character;
    text.remove_prefix(1);
    return ReplacementCharacter;
}

void AppendCharacter(std::string& text, char32_t character)
{
    if (!IsCharacter(character))
        character = ReplacementCharacter;
    const int following = character < 0x80 ? 0 : character < 0x800 ? 1 : character < FirstSupplementary ? 2 : 3;
    constexpr std::array<char32_t, 4> leads = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(leads[following] | character >> 6 * following);
    for (int i = following - 1; i >= 0; --i)
        text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

std::u32string ToUtf32(std::string_view text)
{
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty())
        characters += TakeCharacter(text);
    return characters;
}

std::string FromUtf32(std::u32string_view characters)
{
    std::string text;
    text.reserve(characters.size());
    for (const char32_t character : characters)
        AppendCharacter(text, character);
    return text;
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string units;
    while (!text.empty())
    {
        char32_t c = TakeCharacter(text);
        if (c >= FirstSupplementary)
        {
            units += static_cast<char16_t>(HighSurrogate + ((c - FirstSupplementary) >> 10));
            c = LowSurrogate + (c & 0x3FF);
        }
        units += static_cast<char16_t>(c);
    }
    return units;
}

std::string FromUtf16(std::u16string_view units)
{
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        char32_t c = units[i];
        if (IsSurrogate(c, HighSurrogate) && i + 1 < units.size() && IsSurrogate(units[i + 1], LowSurrogate))
            c = FirstSupplementary + ((c - HighSurrogate) << 10) + (units[++i] - LowSurrogate);
        AppendCharacter(text, c);
    }
    return text;
}

std::optional<std::string> ToWindows1252(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty())
    {
        char32_t c = TakeCharacter(text);
        if (c > 0xFF || IsSpecialByte(c))
        {
            const auto* special = std::ranges::find(SpecialCharacters, c);
            if (special == SpecialCharacters.end())
                return std::nullopt;
            c = FirstSpecialByte + static_cast<char32_t>(special - SpecialCharacters.begin());
        }
        bytes += static_cast<char>(c);
    }
    return bytes;
}

std::string FromWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const unsigned char byte : bytes)
        AppendCharacter(text, IsSpecialByte(byte) ? SpecialCharacters[byte - FirstSpecialByte] : byte);
    return text;
}

std::string FromUnknownEncoding(std::string_view bytes)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (!IsValidUtf8(bytes))
        return FromWindows1252(bytes);
    return std::string(bytes.substr(bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0));
}

} // namespace pwk

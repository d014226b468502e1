#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pwk {

constexpr bool IsAsciiDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// The number of characters, not bytes, of a UTF-8 text.
std::size_t CountCharacters(std::string_view text);

/// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// Case concerns the ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);
bool LessIgnoringCase(std::string_view left, std::string_view right);

/// The pieces between the separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The integer that the text starts with, after any blanks.
std::optional<long long> ParseInteger(std::string_view text, int base = 10);

} // namespace pwk

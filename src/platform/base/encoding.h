#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pwk {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsAscii(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

/// Takes the first character off a UTF-8 text that is not empty. A malformed byte gives the replacement character.
char32_t TakeCharacter(std::string_view& text);
void AppendCharacter(std::string& text, char32_t character);

std::u32string ToUtf32(std::string_view text);
std::string FromUtf32(std::u32string_view characters);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

/// Nothing when some character does not fit. The five unassigned bytes stand for the controls of the same number.
std::optional<std::string> ToWindows1252(std::string_view text);
std::string FromWindows1252(std::string_view bytes);

/// The text of a file that does not say how it is encoded: UTF-8 when it is valid as that, else Windows-1252.
std::string FromUnknownEncoding(std::string_view bytes);

} // namespace pwk

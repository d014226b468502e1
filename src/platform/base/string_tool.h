#pragma once

#include <string>
#include <string_view>

/// The edits that names, signatures and generated code need.
namespace pwk::CStringTool {

// Trimming drops blanks, tabs and line ends. The answer is a view into the argument.
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

/// Takes the text up to the separator (or all of it) and the separator off `text`, and answers that token trimmed.
std::string_view CutToken(std::string_view& text, std::string_view separator);

/// A replacement is never searched again. An empty search text changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement);

/// Replaces what lies between the first begin marker and the next end marker. Without either, nothing changes.
std::string ReplaceBetween(std::string_view text, std::string_view begin, std::string_view end,
                           std::string_view replacement);

/// Turns each character that a C++ name cannot hold into "_". A destructor's leading "~" stays.
std::string MakeIdentifier(std::string_view text);

} // namespace pwk::CStringTool

#pragma once

#include <string>
#include <string_view>

namespace pwk {

/// The value of the item "{key value}" in the text; empty when there is none.
std::string GetBracketValue(std::string_view text, std::string_view key);

/// The text with the item of that key replaced, or appended. `item` is all that stands between the braces.
std::string SetBracketValue(std::string_view text, std::string_view key, std::string_view item);

/// The number that the text begins with, after any blanks; 0 when there is none or it is out of range.
int LeadingNumber(std::string_view text);

} // namespace pwk

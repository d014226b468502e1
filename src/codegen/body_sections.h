#pragma once

#include <string>
#include <string_view>

// The generated sections of an operation's body. Each lies between two marker lines, and has an id such as "S2B".
// Whatever lies outside the markers is the user's.
namespace pwk {

constexpr std::string_view kSectionEndMarker = "// ++]] SECTION END";

/// The text between its two marker lines.
std::string NewSection(std::string_view id, std::string_view text);

/// Changes nothing when the user has removed either marker of the section.
void ReplaceSection(std::string& body, std::string_view id, std::string_view text);

} // namespace pwk

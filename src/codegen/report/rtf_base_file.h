#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pwk {

/// What a report starts with, cut around the style sheet, into which the report's own styles are merged.
struct RtfPrologue
{
    std::string beforeStyleSheet;
    std::vector<std::string> styles; ///< each without its braces
    std::string afterStyleSheet;
};

bool IsRtf(std::string_view bytes);

/// The user's document up to its first top-level `\plain`, else up to its final brace.
/// Nothing when its style sheet or its braces make no sense.
std::optional<RtfPrologue> ParseBaseFile(std::string_view bytes);

/// The prologue of a report without a base file: A4, the date in the page header and the page number in the footer.
RtfPrologue DefaultPrologue();

} // namespace pwk

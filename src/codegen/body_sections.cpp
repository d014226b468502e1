#include "codegen/body_sections.h"

#include <fmt/core.h>

namespace pwk {
namespace {

constexpr std::string_view kAnyBeginMarker = "// ++[[ AUTO GENERATE SECTION BEGIN (";

std::string BeginMarker(std::string_view id)
{
    return std::string(kAnyBeginMarker).append(id) + ')';
}

} // namespace

std::string NewSection(std::string_view id, std::string_view text)
{
    return fmt::format("{}\n{}{}\n", BeginMarker(id), text, kSectionEndMarker);
}

void ReplaceSection(std::string& body, std::string_view id, std::string_view text)
{
    const std::string marker = BeginMarker(id);
    const auto markerStart = body.find(marker);
    if (markerStart == std::string::npos)
        return;

    const auto start = markerStart + marker.size();
    const auto end = body.find(kSectionEndMarker, start);
    // An end marker beyond another begin marker belongs to that one, and the user's code lies between the two.
    if (end == std::string::npos || body.find(kAnyBeginMarker, start) < end)
        return;
    body.replace(start, end - start, fmt::format("\n{}\n", text));
}

} // namespace pwk

/*
 * Converts between a system's settings text and its values, and reads the member flags from the
 * braced items. Parsing and formatting depend on the same field widths, so a change to one needs
 * the same change in the other.
 */
#include "diagrams/diagram_settings.h"

#include "platform/graph/braced_items.h"

#include <fmt/format.h>

namespace pwk {

namespace {

// A value of 5 shows access and type but not value or parameters; a missing or empty item shows
// all three.
MemberDetails GetDetails(std::string_view settings, std::string_view key)
{
    const std::string value = GetBracketValue(settings, key);
    if (value.empty())
        return {};
    const int bits = LeadingNumber(value);
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

} // namespace

DiagramSettings ParseDiagramSettings(std::string_view text)
{
    const auto number = [text](std::size_t start, std::size_t length) {
        // Without the clamp, substr would throw on a text shorter than the offset.
        return LeadingNumber(text.substr(std::min(start, text.size()), length));
    };
    return {text.starts_with('1'), number(2, 10), number(13, 6)};
}

std::string FormatDiagramSettings(const DiagramSettings& settings, std::string_view stored)
{
    std::string text = fmt::format("{:d};{:010};{:06}", settings.open, settings.nextId, settings.grid);
    if (const auto items = stored.find('{'); items != stored.npos)
        text.append(" ").append(stored.substr(items));
    return text;
}

MemberDetails GetShowAttributeFlags(std::string_view settings)
{
    return GetDetails(settings, "ShowAttribute");
}

MemberDetails GetShowOperationFlags(std::string_view settings)
{
    return GetDetails(settings, "ShowOperation");
}

} // namespace pwk

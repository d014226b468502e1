#pragma once

#include "platform/graph/layout_text.h"

namespace pwk {

/// The fixed part of a system's settings text: "1;0000000042;000100", which braced items may follow.
struct DiagramSettings
{
    bool open = false;
    GraphId nextId = 0;
    int grid = 0;
};

DiagramSettings ParseDiagramSettings(std::string_view text);
/// Keeps the braced items of the stored text.
std::string FormatDiagramSettings(const DiagramSettings& settings, std::string_view stored);

/// What a class box writes of a member besides its name.
struct MemberDetails
{
    bool access = true;
    bool valueOrParameters = true;
    bool type = true;
};

MemberDetails GetShowAttributeFlags(std::string_view settings);
MemberDetails GetShowOperationFlags(std::string_view settings);

} // namespace pwk

#pragma once

#include "platform/graph/geometry.h"

#include <unordered_map>

namespace pwk {

class CBaseGraph;
class CGraphList;

enum class Alignment
{
    Left,
    Right,
    Top,
    Bottom
};

using GraphShifts = std::unordered_map<const CBaseGraph*, Point>;

/// Moves boxes and labels, each by its own amount. Bends follow, and a label that its owner carries is not moved twice.
void MoveObjects(CGraphList& list, const GraphShifts& shifts);
void MoveSelection(CGraphList& list, Point shift);
/// Lines the selected boxes and labels up with the one that was selected last.
void AlignSelection(CGraphList& list, Alignment alignment);
/// Tidies every square link after its ends have moved.
void EnsureLinksSquare(CGraphList& list);

} // namespace pwk

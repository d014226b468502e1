#pragma once

#include "platform/graph/geometry.h"

namespace pwk {

class CAttachedGraph;
class CBaseGraph;

constexpr int kHandleRadiusPixels = 4;

/// A grip of a selected graph.
struct GraphHandle
{
    Point point;
    Point edges;          ///< Of a box: -1 or 1 on each axis whose low or high edge the handle moves.
    std::size_t bend = 0; ///< Of a link: the index of the point in its path.
};

/// Eight for a sizeable box, one for each bend of a link.
std::vector<GraphHandle> GetHandles(const CBaseGraph& graph);
/// Sizes the box within its rules; the edges opposite the handle stay where they are.
void DragHandle(CAttachedGraph& box, const GraphHandle& handle, Point to);

} // namespace pwk

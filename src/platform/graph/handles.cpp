/*
 * Places the grips of a link on the inner points of its path and those of a sizeable box on its
 * corners and sides; dragging a box grip moves at most one edge per axis and sets the new
 * rectangle.
 */
#include "platform/graph/handles.h"

#include "platform/graph/box_graph.h"
#include "platform/graph/link_graph.h"

namespace pwk {

namespace {

void DragEdge(int& low, int& high, int edge, int to, int least, int most)
{
    // The opposite edge anchors the range. With low 0, high 100, least 20 and most 300, pulling
    // low to 95 gives 80; edge 0 changes nothing.
    if (edge < 0)
        low = std::clamp(to, high - most, high - least);
    else if (edge > 0)
        high = std::clamp(to, low + least, low + most);
}

} // namespace

std::vector<GraphHandle> GetHandles(const CBaseGraph& graph)
{
    std::vector<GraphHandle> handles;
    if (const auto* link = dynamic_cast<const CRelativeGraph*>(&graph))
    {
        const Path& path = link->GetPath();
        for (std::size_t bend = 1; bend + 1 < path.size(); ++bend)
            handles.push_back({path[bend], {}, bend});
    }
    else if (const auto& box = static_cast<const CAttachedGraph&>(graph); box.IsThisObjectSizeable())
    {
        const Rect rect = box.GetRect();
        // The multiplication comes before the halving: for an edge of 0, (0 + 1) / 2 alone would
        // be 0 instead of half the width.
        for (const Point edges : {Point{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}})
            handles.push_back(
                {{rect.left + rect.Width() * (edges.x + 1) / 2, rect.top + rect.Height() * (edges.y + 1) / 2}, edges});
    }
    return handles;
}

void DragHandle(CAttachedGraph& box, const GraphHandle& handle, Point to)
{
    const auto& rules = box.GetSizeRules();
    Rect rect = box.GetRect();
    DragEdge(rect.left, rect.right, handle.edges.x, to.x, rules.minimum.width, rules.maximum.width);
    DragEdge(rect.top, rect.bottom, handle.edges.y, to.y, rules.minimum.height, rules.maximum.height);
    box.SetRect(rect);
}

} // namespace pwk

/*
 * Owns the graphs of a diagram and keeps the list, the id index and the selection in step. Insert
 * and Delete change which graphs exist, so both drop the undo list and advance the route epoch.
 * Layout changes instead take a snapshot beforehand and hand it to RegisterOperation.
 */
#include "platform/graph/graph_list.h"

#include <array>
#include <utility>

namespace pwk {

CBaseGraph* CGraphList::Find(GraphId id) const
{
    const auto found = m_index.find(id);
    return found == m_index.end() ? nullptr : found->second->get();
}

void CGraphList::Insert(std::unique_ptr<CBaseGraph> graph, GraphId id, bool counted)
{
    // A reserved id is accepted when asked for by number; only NewId passes over it.
    id = id > 0 && !m_index.contains(id) ? id : NewId();
    if (counted)
        RaiseNextId(id + 1);
    graph->m_id = id;
    // List iterators stay valid while other graphs come and go, so the index can keep them.
    m_index.emplace(id, m_graphs.insert(m_graphs.end(), std::move(graph)));
    InvalidateRoutes();
    FreeUndoList();
}

GraphId CGraphList::NewId()
{
    // Only a damaged text can push the counter to its limit; it then starts again among the unused ids.
    for (;; ++m_nextId)
    {
        if (m_nextId >= kMaxGraphId)
            m_nextId = 1;
        if (!m_index.contains(m_nextId) && !m_reservedIds.contains(m_nextId))
            return m_nextId;
    }
}

void CGraphList::RaiseNextId(GraphId id)
{
    if (id < kMaxGraphId)
        m_nextId = std::max(m_nextId, id);
}

void CGraphList::ReserveId(GraphId id)
{
    m_reservedIds.insert(id);
    RaiseNextId(id + 1);
}

void CGraphList::Delete(CBaseGraph& graph)
{
    // Relies on DetachObject of each deleted graph to remove its entries here, so the back is read
    // afresh every time.
    while (!graph.m_attached.empty())
        Delete(*graph.m_attached.back());
    graph.DetachObject();
    Deselect(graph);
    // This destroys the graph; `graph` must not be used afterwards.
    m_graphs.erase(m_index.extract(graph.m_id).mapped());
    InvalidateRoutes();
    FreeUndoList();
}

void CGraphList::DeleteIf(const Filter& doomed)
{
    // Ids are collected first, because deleting one graph also deletes those attached to it, and a
    // later id may already be gone.
    std::vector<GraphId> ids;
    for (const auto& graph : m_graphs)
    {
        if (doomed(*graph))
            ids.push_back(graph->m_id);
    }
    for (const GraphId id : ids)
    {
        if (CBaseGraph* graph = Find(id))
            Delete(*graph);
    }
}

void CGraphList::Select(CBaseGraph& graph)
{
    // Looking at the first selected graph is enough, since one that must stand alone never shares
    // the selection.
    const bool joinable = m_selection.empty() ||
                          (graph.IsMultipleSelectionAvailable() && m_selection.front()->IsMultipleSelectionAvailable());
    if (graph.m_selected || !joinable)
        return;
    graph.m_selected = true;
    m_selection.push_back(&graph);
}

void CGraphList::SelectAlone(CBaseGraph& graph)
{
    FreeSelectList();
    Select(graph);
}

void CGraphList::Deselect(CBaseGraph& graph)
{
    if (std::exchange(graph.m_selected, false))
        std::erase(m_selection, &graph);
}

void CGraphList::FreeSelectList()
{
    for (CBaseGraph* graph : m_selection)
        graph->m_selected = false;
    m_selection.clear();
}

CBaseGraph* CGraphList::HitTest(Point point, int tolerance, const Filter& filter) const
{
    CBaseGraph* top = nullptr;
    for (const auto& graph : m_graphs)
    {
        // With `>=` the later of two graphs on one layer wins, just as it is drawn on top.
        if ((!top || graph->GetLayer() >= top->GetLayer()) && graph->IsHit(point, tolerance) &&
            (!filter || filter(*graph)))
            top = graph.get();
    }
    return top;
}

std::optional<Rect> CGraphList::GetBounds() const
{
    std::optional<Rect> bounds;
    for (const auto& graph : m_graphs)
    {
        const Rect rect = graph->GetIncludingRect();
        bounds = bounds ? bounds->United(rect) : rect;
    }
    return bounds;
}

void CGraphList::Draw(Canvas& canvas, const Rect& area, DrawCode code, const Filter& filter) const
{
    constexpr int kPenMargin = 10;

    const Rect reach = area.Grown(kPenMargin);
    // Sized by `Label` as the last layer; one added after it would index past the end.
    std::array<std::vector<CBaseGraph*>, static_cast<std::size_t>(GraphLayer::Label) + 1> layers;
    for (const auto& graph : m_graphs)
    {
        if (graph->GetIncludingRect().Overlaps(reach) && (!filter || filter(*graph)))
            layers[static_cast<std::size_t>(graph->GetLayer())].push_back(graph.get());
    }
    for (const auto& layer : layers)
    {
        for (CBaseGraph* graph : layer)
            graph->DrawInDC(canvas, code);
    }
}

bool CGraphList::RegisterOperation(LayoutOperation operation, LayoutSnapshot before)
{
    before.KeepChanged(*this);
    // A drag that ends where it began adds no undo step.
    if (before.IsEmpty())
        return false;
    m_undoList.Add(operation, std::move(before));
    return true;
}

void CGraphList::SetGridValue(int grid)
{
    constexpr int kMaxGrid = 2000;
    // Values out of range switch the grid off and are not clamped: 2001 gives 0.
    m_grid = grid > 0 && grid <= kMaxGrid ? grid : 0;
}

} // namespace pwk

#pragma once

#include "platform/graph/graph.h"
#include "platform/graph/undo_list.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace pwk {

/// The graphs of one diagram in the order of their creation, with their selection, undo list and grid.
class CGraphList
{
public:
    using Graphs = std::list<std::unique_ptr<CBaseGraph>>;
    using Filter = std::function<bool(CBaseGraph&)>;

    explicit CGraphList(const TextMeasurer& measurer) : m_measurer(measurer) {}

    const TextMeasurer& GetMeasurer() const { return m_measurer; }
    const Graphs& GetGraphs() const { return m_graphs; }
    CBaseGraph* Find(GraphId id) const;
    /// The graphs of one class, in list order.
    template <class T>
    std::vector<T*> GetAll() const
    {
        return OfClass<T>(m_graphs);
    }

    /// The graph gets `id` when that is free, else a new one. Drops undo and redo.
    template <class T>
    T& Add(std::unique_ptr<T> graph, GraphId id = 0)
    {
        T& added = *graph;
        Insert(std::move(graph), id);
        return added;
    }
    /// For a graph whose layout is kept nowhere: it takes a free id and leaves the counter as it is, so that showing
    /// the diagram again hands out the same ids.
    template <class T>
    T& AddUnstored(std::unique_ptr<T> graph)
    {
        T& added = *graph;
        Insert(std::move(graph), 0, false);
        return added;
    }
    /// Deletes the graph with all that hangs on it, takes them out of the selection, and drops undo and redo.
    void Delete(CBaseGraph& graph);
    void DeleteIf(const Filter& doomed);

    GraphId GetNextId() const { return m_nextId; }
    /// The counter only ever goes up.
    void RaiseNextId(GraphId id);
    /// Keeps an id that a stored layout uses from being given to another graph.
    void ReserveId(GraphId id);

    /// In the order of selecting.
    const std::vector<CBaseGraph*>& GetSelection() const { return m_selection; }
    template <class T>
    std::vector<T*> GetSelected() const
    {
        return OfClass<T>(m_selection);
    }
    /// The selected graph when there is exactly one, and it is of that class.
    template <class T = CBaseGraph>
    T* GetOnlySelected() const
    {
        return m_selection.size() == 1 ? dynamic_cast<T*>(m_selection.front()) : nullptr;
    }
    /// Adds to the selection, unless the graph or the selected one can only be selected alone.
    void Select(CBaseGraph& graph);
    void SelectAlone(CBaseGraph& graph);
    void Deselect(CBaseGraph& graph);
    void FreeSelectList();

    /// The uppermost graph at the point, of those that pass the filter.
    CBaseGraph* HitTest(Point point, int tolerance, const Filter& filter = {}) const;
    /// Covers every graph; nothing for an empty list.
    std::optional<Rect> GetBounds() const;
    /// Draws, layer by layer, the graphs that reach into `area` and pass the filter.
    void Draw(Canvas& canvas, const Rect& area, DrawCode code, const Filter& filter = {}) const;

    /// Records what has changed since `before` for undo. False when nothing has.
    bool RegisterOperation(LayoutOperation operation, LayoutSnapshot before);
    UndoList& GetUndoList() { return m_undoList; }
    void FreeUndoList() { m_undoList.Clear(); }

    /// The distance between grid points; 0 when there is no grid.
    int GetGridValue() const { return m_grid; }
    void SetGridValue(int grid);
    Point Snap(Point point) const { return {SnapToGrid(point.x, m_grid), SnapToGrid(point.y, m_grid)}; }

    /// Changes whenever anything moves; links keep their paths for as long as it does not.
    std::uint64_t GetRouteEpoch() const { return m_routeEpoch; }
    void InvalidateRoutes() { ++m_routeEpoch; }

private:
    template <class T>
    static std::vector<T*> OfClass(const auto& graphs)
    {
        std::vector<T*> found;
        for (const auto& graph : graphs)
        {
            if (auto* match = dynamic_cast<T*>(&*graph))
                found.push_back(match);
        }
        return found;
    }

    void Insert(std::unique_ptr<CBaseGraph> graph, GraphId id, bool counted = true);
    GraphId NewId();

    const TextMeasurer& m_measurer;
    Graphs m_graphs;
    std::unordered_map<GraphId, Graphs::iterator> m_index;
    std::unordered_set<GraphId> m_reservedIds;
    GraphId m_nextId = 1;
    std::vector<CBaseGraph*> m_selection;
    UndoList m_undoList;
    int m_grid = 0;
    std::uint64_t m_routeEpoch = 1;
};

} // namespace pwk

#pragma once

#include "diagrams/model_graph.h"
#include "platform/graph/graph_list.h"

namespace pwk {

/// Keeps the ids in the system's layout texts from being handed out.
void ReserveStoredIds(CGraphList& list, const CMMSystem& system);

/// What the two refreshes share: finding the graph of an object, and adding one where its layout text says.
class GraphBuilder
{
public:
    static constexpr Point kDiagonalStep{100, 100};

    GraphBuilder(CGraphList& list, CMMSystem& system, Point placement)
        : m_list(list), m_system(system), m_placement(placement)
    {}

    /// Deletes the boxes, nodes and lines whose object is gone, not `wanted`, or shown already, and notes the others.
    void KeepOnly(const std::function<bool(CBaseGraph&, CMMObject&)>& wanted);
    /// The box, node or line of the object, or null.
    CBaseGraph* Find(const CMMObject* object) const;

    /// Adds a graph that already hangs on its ends or owner. `place` runs when it has no usable layout.
    template <class T, class Place>
    T& Add(std::unique_ptr<T> graph, Place place)
    {
        const GraphId id = Restore(*graph, *graph);
        T& added = IsStored(*graph) ? m_list.Add(std::move(graph), id) : m_list.AddUnstored(std::move(graph));
        Note(added, added);
        if (id == 0)
            place(added);
        return added;
    }

    /// Without a layout the box takes the next place on the diagonal.
    template <class T>
    T& AddBox(std::unique_ptr<T> box)
    {
        return Add(std::move(box), [this](T& added) { added.SetPosition(NextPlace()); });
    }

    /// The object's link between these two graphs, made when it is missing or joins others. None while an end has no
    /// graph.
    template <class T, class Object>
    T* EnsureLink(Object& object, CBaseGraph* first, CBaseGraph* second)
    {
        auto* link = static_cast<T*>(Find(&object));
        if (link && &link->GetEnd(LinkEnd::First) == first && &link->GetEnd(LinkEnd::Second) == second)
            return link;
        if (link)
            m_list.Delete(*link);
        if (!first || !second)
            return nullptr;
        auto made = std::make_unique<T>(m_list, object);
        made->AttachToTwoObjects(*first, *second);
        return &Add(std::move(made), [](T&) {});
    }

private:
    /// Whether a layout text keeps the graph's place, such as the constraints of its object.
    static bool IsStored(const ModelGraph& shown) { return !shown.GetLayoutPlace().holders.empty(); }
    /// Applies the stored layout and answers its id; 0 when there is none that fits.
    GraphId Restore(CBaseGraph& graph, const ModelGraph& shown);
    void Note(const CBaseGraph& graph, const ModelGraph& shown);
    Point NextPlace();

    CGraphList& m_list;
    CMMSystem& m_system;
    Point m_placement;
    std::unordered_map<const CMMObject*, GraphId> m_graphs;
    bool m_idsReserved = false;
};

} // namespace pwk

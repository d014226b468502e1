/*
 * Matches graphs to model objects during one refresh and gives new graphs their stored place.
 * KeepOnly comes first, since it fills the map that Find reads; Note then enters each box, node or
 * line added later.
 */
#include "diagrams/graph_builder.h"

#include "model/system.h"

#include <utility>

namespace pwk {

void ReserveStoredIds(CGraphList& list, const CMMSystem& system)
{
    for (const CMMObject* object : system.GetObjects())
    {
        for (const std::string* text : {&object->GetGraphicInfo(&system), &object->GetGraphicInfo2(&system)})
        {
            if (const auto layout = ParseLayoutText(*text))
                list.ReserveId(layout->id);
        }
    }
}

void GraphBuilder::KeepOnly(const std::function<bool(CBaseGraph&, CMMObject&)>& wanted)
{
    m_graphs.reserve(m_list.GetGraphs().size());
    m_list.DeleteIf([&](CBaseGraph& graph) {
        const auto* shown = graph.GetLayer() == GraphLayer::Label ? nullptr : dynamic_cast<ModelGraph*>(&graph);
        if (!shown)
            return false;
        CMMObject* object = shown->GetModelObject();
        // The emplace stands last so that only graphs passing the other tests are noted. It fails
        // for a second graph of the same object, which is then deleted.
        return !object || !object->IsInSystem(&m_system) || !wanted(graph, *object) ||
               !m_graphs.emplace(object, graph.GetObjectID()).second;
    });
}

CBaseGraph* GraphBuilder::Find(const CMMObject* object) const
{
    const auto found = m_graphs.find(object);
    // The map holds ids rather than pointers, so a graph deleted since is looked up in the list
    // again, not reached through a stale pointer.
    return found == m_graphs.end() ? nullptr : m_list.Find(found->second);
}

GraphId GraphBuilder::Restore(CBaseGraph& graph, const ModelGraph& shown)
{
    // Texts can arrive while the diagram is open, from the repository for one.
    if (!std::exchange(m_idsReserved, true))
        ReserveStoredIds(m_list, m_system);

    const ModelGraph::LayoutPlace place = shown.GetLayoutPlace();
    if (place.holders.empty())
        return 0;
    CMMObject& holder = *place.holders.front();
    const auto layout = ParseLayoutText(place.Read(holder, m_system));
    if (!layout)
        return 0;
    // An id already in use means this text cannot be applied. Both texts are cleared and the graph
    // is placed as new.
    if (m_list.Find(layout->id))
    {
        holder.SetGraphicInfo(&m_system, {});
        holder.SetGraphicInfo2(&m_system, {});
        return 0;
    }
    return graph.SetLayout(*layout) ? layout->id : 0;
}

void GraphBuilder::Note(const CBaseGraph& graph, const ModelGraph& shown)
{
    if (graph.GetLayer() != GraphLayer::Label)
        m_graphs[shown.GetModelObject()] = graph.GetObjectID();
}

Point GraphBuilder::NextPlace()
{
    // The step comes before the use: from (0, 0) the boxes go to (100, 100), then (200, 200).
    return m_placement = m_placement + kDiagonalStep;
}

} // namespace pwk

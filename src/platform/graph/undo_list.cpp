#include "platform/graph/undo_list.h"

#include "platform/graph/graph_list.h"

namespace pwk {

LayoutSnapshot::LayoutSnapshot(const CGraphList& list)
{
    m_entries.reserve(list.GetGraphs().size());
    for (const auto& graph : list.GetGraphs())
        m_entries.push_back({graph->GetObjectID(), graph->GetGeometry()});
}

void LayoutSnapshot::Restore(CGraphList& list) const
{
    for (const Entry& entry : m_entries)
    {
        if (CBaseGraph* graph = list.Find(entry.id))
            graph->SetGeometry(entry.geometry);
    }
}

void LayoutSnapshot::KeepChanged(const CGraphList& list)
{
    std::erase_if(m_entries, [&](const Entry& entry) {
        const CBaseGraph* graph = list.Find(entry.id);
        return !graph || graph->GetGeometry() == entry.geometry;
    });
    m_entries.shrink_to_fit();
}

void LayoutSnapshot::Exchange(CGraphList& list)
{
    // All are read before any is written: the position of one graph can depend on another's.
    const LayoutSnapshot wanted = *this;
    for (Entry& entry : m_entries)
    {
        if (const CBaseGraph* graph = list.Find(entry.id))
            entry.geometry = graph->GetGeometry();
    }
    wanted.Restore(list);
}

void UndoList::Add(LayoutOperation operation, LayoutSnapshot before)
{
    constexpr std::size_t kMaxRecords = 500;

    m_redo.clear();
    m_undo.push_back({operation, std::move(before)});
    if (m_undo.size() > kMaxRecords)
        m_undo.pop_front();
}

void UndoList::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

std::optional<LayoutOperation> UndoList::NextOf(const Records& records)
{
    return records.empty() ? std::nullopt : std::optional(records.back().operation);
}

bool UndoList::Replay(Records& from, Records& to, CGraphList& list)
{
    if (from.empty())
        return false;
    to.push_back(std::move(from.back()));
    from.pop_back();
    to.back().snapshot.Exchange(list);
    return true;
}

} // namespace pwk

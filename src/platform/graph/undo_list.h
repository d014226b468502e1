#pragma once

#include "platform/graph/layout_text.h"

#include <deque>

namespace pwk {

class CGraphList;

enum class LayoutOperation
{
    Move,
    Size,
    Reroute,
    Align,
    AdjustSize
};

/// The geometry of a list's graphs at one moment. It names them by id, so it never reaches one that is gone.
class LayoutSnapshot
{
public:
    explicit LayoutSnapshot(const CGraphList& list);

    void Restore(CGraphList& list) const;
    /// Forgets the graphs that have not changed since.
    void KeepChanged(const CGraphList& list);
    /// Restores the graphs, and keeps what they were just before instead.
    void Exchange(CGraphList& list);
    bool IsEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        GraphId id;
        GraphGeometry geometry;
    };

    std::vector<Entry> m_entries;
};

/// Undo and redo of layout operations.
class UndoList
{
public:
    void Add(LayoutOperation operation, LayoutSnapshot before);
    void Clear();
    std::optional<LayoutOperation> NextUndo() const { return NextOf(m_undo); }
    std::optional<LayoutOperation> NextRedo() const { return NextOf(m_redo); }
    bool Undo(CGraphList& list) { return Replay(m_undo, m_redo, list); }
    bool Redo(CGraphList& list) { return Replay(m_redo, m_undo, list); }

private:
    struct Record
    {
        LayoutOperation operation;
        LayoutSnapshot snapshot;
    };
    using Records = std::deque<Record>;

    static std::optional<LayoutOperation> NextOf(const Records& records);
    static bool Replay(Records& from, Records& to, CGraphList& list);

    Records m_undo;
    Records m_redo;
};

} // namespace pwk

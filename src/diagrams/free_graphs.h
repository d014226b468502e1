#pragma once

#include "diagrams/graph_type.h"
#include "platform/graph/text_graph.h"

namespace pwk {

// Figures without a model object. The refresh leaves them alone, and nothing stores them.

class CFreeTextGraph : public CAttachedText
{
public:
    explicit CFreeTextGraph(CGraphList& list) : CAttachedText(list, {{50, 80}, {10000, 10000}, {300, 80}}) {}

    GraphType GetObjectType() const override { return GraphType::FreeText; }
    bool IsEditable() const override { return true; }
};

/// A free text that follows the graph it is attached to.
class CFreeNoteGraph : public CFreeTextGraph
{
public:
    CFreeNoteGraph(CGraphList& list, CBaseGraph& owner) : CFreeTextGraph(list)
    {
        AttachToOneObject(&owner);
        SetAnchor({Anchor::Place::Below, Anchor::Side::Near, {}});
    }

    GraphType GetObjectType() const override { return GraphType::FreeNote; }
};

class CFreeRectGraph : public CAttachedGraph
{
public:
    explicit CFreeRectGraph(CGraphList& list) : CAttachedGraph(list, {{50, 50}, {10000, 10000}, {300, 200}}) {}

    GraphType GetObjectType() const override { return GraphType::FreeRect; }
    void DrawInDC(Canvas& canvas, DrawCode) override { canvas.DrawRect(GetRect(), Pen{}, std::nullopt); }
};

} // namespace pwk

#pragma once

#include "platform/graph/graph.h"

namespace pwk {

/// A graph with a position and a size, which may hang on an owner.
class CAttachedGraph : public CBaseGraph
{
public:
    struct SizeRules
    {
        Size minimum;
        Size maximum;
        Size initial;
    };

    CAttachedGraph(CGraphList& list, const SizeRules& rules);

    virtual Point GetPosition() const { return m_position; }
    virtual void SetPosition(Point position);
    Size GetSize() const { return m_size; }
    /// The size is kept within the rules.
    void SetSize(Size size);
    Rect GetRect() const { return Rect::At(GetPosition(), m_size); }
    void SetRect(const Rect& rect);
    const SizeRules& GetSizeRules() const { return m_rules; }
    /// The graph takes the initial size of the new rules.
    void SetSizeRules(const SizeRules& rules);
    /// Places a new graph: an empty rectangle gives its position alone.
    void InitObject(const Rect& rect);

    virtual bool IsThisObjectSizeable() const { return true; }
    virtual bool IsThisObjectMoveable() const { return true; }

    CBaseGraph* GetOwner() const { return m_owner; }
    /// Null sets the graph free, where it is.
    void AttachToOneObject(CBaseGraph* owner);

    GraphLayer GetLayer() const override { return GraphLayer::Box; }
    Rect GetIncludingRect() const override { return GetRect(); }
    Path GetOutline() const override { return CornersOf(GetRect()); }
    Rect GetPorts(const CBaseGraph& link) const override;
    bool IsHit(Point point, int tolerance) const override;
    GraphGeometry GetGeometry() const override;
    void SetGeometry(const GraphGeometry& geometry) override;

protected:
    void DetachObject() override { Rehang(m_owner, nullptr); }

private:
    SizeRules m_rules;
    Point m_position;
    Size m_size;
    CBaseGraph* m_owner = nullptr;
};

} // namespace pwk

/*
 * The setters keep a box's position inside the world and its size inside its rules, and then have
 * the list invalidate its routes. Placing, resizing and restoring a box all pass through them, so
 * the limits are applied in one place.
 */
#include "platform/graph/box_graph.h"

#include "platform/graph/graph_list.h"

namespace pwk {

CAttachedGraph::CAttachedGraph(CGraphList& list, const SizeRules& rules)
    : CBaseGraph(list), m_rules(rules), m_size(rules.initial)
{}

void CAttachedGraph::SetPosition(Point position)
{
    m_position = kWorld.Clamp(position);
    GetList().InvalidateRoutes();
}

void CAttachedGraph::SetSize(Size size)
{
    // // `std::clamp` needs rules whose minimum is not above their maximum.
    m_size = {std::clamp(size.width, m_rules.minimum.width, m_rules.maximum.width),
              std::clamp(size.height, m_rules.minimum.height, m_rules.maximum.height)};
    GetList().InvalidateRoutes();
}

void CAttachedGraph::SetRect(const Rect& rect)
{
    SetSize(rect.GetSize());
    SetPosition(rect.TopLeft());
}

void CAttachedGraph::SetSizeRules(const SizeRules& rules)
{
    m_rules = rules;
    SetSize(rules.initial);
}

void CAttachedGraph::InitObject(const Rect& rect)
{
    // // One side of zero is enough to make the rectangle empty, and then both sides come from the
    // rules.
    SetRect(rect.IsEmpty() ? Rect::At(rect.TopLeft(), m_rules.initial) : rect);
}

void CAttachedGraph::AttachToOneObject(CBaseGraph* owner)
{
    // // GetPosition is virtual and may depend on the owner, so the place is stored before the
    // owner is let go.
    if (m_owner)
        m_position = kWorld.Clamp(GetPosition());
    Rehang(m_owner, owner);
}

Rect CAttachedGraph::GetPorts(const CBaseGraph&) const
{
    constexpr int kCornerClearance = 30;
    // // The inset stops at half the side: a box 40 wide is cut by 20, not 30, so the rectangle
    // does not turn inside out.
    return GetRect().Grown(-std::min(kCornerClearance, m_size.width / 2),
                           -std::min(kCornerClearance, m_size.height / 2));
}

bool CAttachedGraph::IsHit(Point point, int tolerance) const
{
    return GetRect().Grown(tolerance / 2).Contains(point);
}

GraphGeometry CAttachedGraph::GetGeometry() const
{
    return {kWorld.Clamp(GetPosition()), m_size, {}, {}};
}

void CAttachedGraph::SetGeometry(const GraphGeometry& geometry)
{
    SetSize(geometry.size);
    // // Named by class to store the position directly, past any override.
    CAttachedGraph::SetPosition(geometry.position);
}

} // namespace pwk

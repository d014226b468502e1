/*
 * Sizes, places and draws the symbol where an association's role lines meet. SizeForKind() derives
 * symbol and size from the model and keeps the symbol in m_symbol, which the outline, the ports
 * and the drawing then go by, so it has to run again after the association changes. The position
 * is the node's own until StandOn() attaches it to a box, and from then on follows from that box.
 */
#include "diagrams/class_diagram/relation_graph.h"

#include "diagrams/class_diagram/link_graphs.h"
#include "diagrams/graph_builder.h"

#include <cmath>
#include <numbers>

namespace pwk {

namespace {

constexpr Size kCrossSize{30, 30};

/// The loop by which an association class hangs on its association: half an ellipse that stands on the lower edge.
Path ArchIn(const Rect& rect)
{
    constexpr int kSteps = 16;
    Path arch;
    for (int step = 0; step <= kSteps; ++step)
    {
        // The angle runs from 0 to pi, so the arch goes from right to left. In a rectangle 80 wide
        // and 40 high, step 0 lies 40 right of the centre on the lower edge, step 8 in the middle
        // of the upper edge, and step 16 lies 40 left of the centre.
        const double angle = std::numbers::pi * step / kSteps;
        arch.push_back({rect.Centre().x + static_cast<int>(std::lround(std::cos(angle) * rect.Width() / 2)),
                        rect.bottom - static_cast<int>(std::lround(std::sin(angle) * rect.Height()))});
    }
    return arch;
}

} // namespace

CRelationGraph::CRelationGraph(CGraphList& list, CMMClassAssociation& association)
    : AssociationGraph(list, association, SizeRules{kCrossSize, {160, 110}, kCrossSize})
{
    SizeForKind();
}

CRelationGraph::Symbol CRelationGraph::SymbolOf(const CMMClassAssociation& association)
{
    switch (association.GetKindCode())
    {
    case AssociationKind::NLink: return association.CountRoles() > 2 ? Symbol::Diamond : Symbol::Cross;
    case AssociationKind::Inheritance: return Symbol::Triangle;
    case AssociationKind::Aggregation: return association.GetAssociationClass() ? Symbol::Arch : Symbol::Cross;
    default: return Symbol::None;
    }
}

void CRelationGraph::SizeForKind()
{
    const Symbol symbol = SymbolOf(*GetObject());
    SetSize(symbol == Symbol::Diamond    ? Size{160, 80}
            : symbol == Symbol::Triangle ? Size{110, 110}
            : symbol == Symbol::Arch     ? Size{80, 40}
                                         : kCrossSize);
    // The exchange stores the new symbol and returns the old one. Role lines are reset only when
    // the two differ, because their ports depend on the symbol.
    if (std::exchange(m_symbol, symbol) == symbol)
        return;
    for (CBaseGraph* graph : GetAttached())
    {
        if (auto* line = dynamic_cast<CRoleGraph*>(graph))
            line->SetDefaultShape();
    }
}

void CRelationGraph::PlaceNode(const GraphBuilder& graphs)
{
    constexpr Point kBesideSingleClass{200, -200};

    std::int64_t x = 0, y = 0, count = 0;
    Rect last;
    for (const CMMClassRole* role : GetObject()->GetOwnRoles())
    {
        // Classes without a box are passed over, and a class with two roles counts twice. Centres
        // at (100, 100) and (300, 500) give (200, 300).
        if (const CBaseGraph* box = graphs.Find(role->GetClass()))
        {
            last = box->GetIncludingRect();
            x += last.Centre().x;
            y += last.Centre().y;
            ++count;
        }
    }
    if (count == 0)
        return;
    // With one class the mean would fall in the middle of its own box, so the node goes to the
    // right of and above the upper right corner instead.
    if (GetObject()->CollectClasses().size() == 1)
        SetPosition(Point{last.right, last.top} + kBesideSingleClass);
    else
        SetPosition({static_cast<int>(x / count), static_cast<int>(y / count)});
}

void CRelationGraph::StandOn(CAttachedGraph& box)
{
    // Has to come before attaching, as GetPosition() afterwards derives from the box. A node 80 by
    // 40 at (300, 100) moves a box 200 wide to (240, 140), from which GetPosition() gives (300,
    // 100) again, so the node does not jump.
    box.SetPosition(GetPosition() + Point{GetSize().width / 2 - box.GetSize().width / 2, GetSize().height});
    AttachToOneObject(&box);
}

Point CRelationGraph::GetPosition() const
{
    if (!GetOwner())
        return CAttachedGraph::GetPosition();
    const Rect box = GetOwner()->GetIncludingRect();
    return {box.Centre().x - GetSize().width / 2, box.top - GetSize().height};
}

Path CRelationGraph::GetOutline() const
{
    const Rect rect = GetRect();
    const Point centre = rect.Centre();
    if (m_symbol == Symbol::Diamond)
        return {{centre.x, rect.top}, {rect.left, centre.y}, {centre.x, rect.bottom}, {rect.right, centre.y}};
    if (m_symbol == Symbol::Triangle)
        return {{centre.x, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}};
    return {};
}

Rect CRelationGraph::GetPorts(const CBaseGraph& link) const
{
    const Rect rect = GetRect();
    // The port is a single point, the centre unless the symbol says otherwise. The type test below
    // has to come before the static_cast, which holds only for a CRoleGraph.
    Point port = rect.Centre();
    if (m_symbol == Symbol::Arch)
        port.y = rect.top;
    else if (m_symbol == Symbol::Triangle && link.GetObjectType() == GraphType::Role)
        port.y = static_cast<const CRoleGraph&>(link).IsFirstRole() ? rect.top : rect.bottom;
    return Rect::At(port);
}

void CRelationGraph::DrawInDC(Canvas& canvas, DrawCode)
{
    static const Rgb fill = GetBrushFromString("0080FF");
    constexpr int kArchInset = 40;

    const CMMClassAssociation* association = GetObject();
    if (!association)
        return;
    const Pen pen = GetKindPen(association->GetKindCode());
    const Rect rect = GetRect();
    const Point centre = rect.Centre();
    switch (m_symbol)
    {
    case Symbol::None: break;
    case Symbol::Cross:
        canvas.DrawLine({centre.x, rect.top}, {centre.x, rect.bottom}, pen);
        canvas.DrawLine({rect.left, centre.y}, {rect.right, centre.y}, pen);
        break;
    case Symbol::Diamond:
        canvas.DrawPolygon(GetOutline(), pen, fill);
        // Drawn after the filled diamond, which would cover it. The inset leaves 80 by 40 of a
        // diamond 160 by 80, the same size as the arch symbol.
        if (association->GetAssociationClass())
            canvas.DrawPolyline(ArchIn({rect.left + kArchInset, centre.y, rect.right - kArchInset, rect.bottom}),
                                Pen{});
        break;
    case Symbol::Triangle:
        canvas.DrawPolygon(GetOutline(), pen, association->IsVirtualInheritance() ? fill : kWhite);
        break;
    case Symbol::Arch:
        canvas.DrawLine(rect.TopLeft(), {rect.right, rect.top}, pen);
        canvas.DrawPolyline(ArchIn(rect), Pen{});
        break;
    }
}

} // namespace pwk

/*
 * Draws the lines of a class diagram and works out the default course of a role line. Pens come
 * from the association's kind, and a line's end at a class box carries a multiplicity dot and, for
 * the first role of an aggregation, a diamond. A role line is decorated at its first end, a
 * two-role line at both. The default course picks a RoleRoute method by kind, by role and by
 * whether the node stands on a box.
 */
#include "diagrams/class_diagram/link_graphs.h"

#include "diagrams/class_diagram/role_route.h"

namespace pwk {

namespace {

constexpr int kDotDiameter = 30;
constexpr int kDiamondLength = 60;
constexpr int kDiamondHalfWidth = 15;

// Moves `at` past the dot it draws, so that whatever is drawn next starts beyond it; a
// multiplicity without a dot leaves `at` alone. ZeroOrOne is filled with white, the others that
// get a dot with the line's colour.
void DrawMultiplicityDot(Canvas& canvas, PathPoint& at, Multiplicity multiplicity, Rgb colour)
{
    const bool many = multiplicity == Multiplicity::Specified || multiplicity == Multiplicity::Many ||
                      multiplicity == Multiplicity::OneOrMore;
    if (!many && multiplicity != Multiplicity::ZeroOrOne)
        return;
    constexpr int radius = kDotDiameter / 2;
    canvas.DrawEllipse(Rect::At(at.point + at.direction * radius).Grown(radius), Pen{colour}, many ? colour : kWhite);
    at.point = at.point + at.direction * kDotDiameter;
}

void DrawAggregationDiamond(Canvas& canvas, const PathPoint& at, Rgb colour)
{
    const Point middle = at.point + at.direction * (kDiamondLength / 2.0);
    const Point wing = at.direction.Left() * kDiamondHalfWidth;
    canvas.DrawPolygon(std::array{at.point, middle + wing, at.point + at.direction * kDiamondLength, middle - wing},
                       Pen{colour}, kWhite);
}

/// Over the line, and beyond the qualifier when there is one.
void DrawRoleEnd(Canvas& canvas, const CRelativeGraph& line, LinkEnd end, const CMMClassRole& role, Rgb colour)
{
    PathPoint at = line.GetFreeEndPoint(end);
    // The dot has to come first, since it shifts the start of the diamond: with a dot the diamond
    // spans 30 to 90 from the free end, without one 0 to 60.
    DrawMultiplicityDot(canvas, at, role.GetMultiplicity(), colour);
    if (role.IsFirstRole() && role.GetAssociation()->GetKindCode() == AssociationKind::Aggregation)
        DrawAggregationDiamond(canvas, at, colour);
}

} // namespace

Pen GetKindPen(AssociationKind kind)
{
    // Static, so that each text is parsed once and not at each drawing.
    static const Pen association = GetPenFromString("00FF00,3");
    static const Pen generalisation = GetPenFromString("0000FF,3");
    static const Pen aggregation = GetPenFromString("7F0000,3");
    static const Pen constraint = GetPenFromString("7F007F,0,2");
    switch (kind)
    {
    case AssociationKind::NLink: return association;
    case AssociationKind::Inheritance: return generalisation;
    case AssociationKind::Aggregation: return aggregation;
    case AssociationKind::ConstraintLink: return constraint;
    default: return {};
    }
}

bool CRoleGraph::IsFirstRole() const
{
    const CMMClassRole* role = GetObject();
    return role && role->IsFirstRole();
}

Path CRoleGraph::GetDefaultPoints() const
{
    // An aggregate's end needs room for its diamond.
    constexpr int kMargin = 30;
    // Holds a dot and a diamond in a row: 30 + 60.
    constexpr int kAggregationMargin = 90;

    const CMMClassRole* role = GetObject();
    // A missing role counts as NLink, which keeps it out of the two branches below that use `role`
    // without a test.
    const AssociationKind kind = role ? role->GetAssociation()->GetKindCode() : AssociationKind::NLink;
    const Rect box = GetEndRect(LinkEnd::First);
    Rect node = GetEndRect(LinkEnd::Second);
    // A line goes round the box of an association class, on which the node stands, and not through it.
    const CBaseGraph* pedestal = static_cast<const CAttachedGraph&>(GetEnd(LinkEnd::Second)).GetOwner();
    // For a pedestal 200 wide and a node 80 wide, each side grows by 60, so the route treats the
    // node as being as wide as the box under it.
    if (pedestal && box.top > node.top)
        node = node.Grown((pedestal->GetIncludingRect().Width() - node.Width()) / 2, 0);

    const RoleRoute route(box, node, kind == AssociationKind::Aggregation ? kAggregationMargin : kMargin);
    // Matches CRelationGraph::GetPorts(): the first role meets the triangle at its tip, the others
    // at its base.
    if (kind == AssociationKind::Inheritance)
        return role->IsFirstRole() ? route.ToTip() : route.ToLevel(node.bottom);
    if (kind == AssociationKind::Aggregation && role->GetAssociation()->GetAssociationClass())
        return route.ToLevel(node.top);
    return pedestal && box.top > node.top ? route.ToLevel(node.Centre().y) : route.RouteBetweenBoxes();
}

void CRoleGraph::DrawInDC(Canvas& canvas, DrawCode)
{
    const CMMClassRole* role = GetObject();
    if (!role)
        return;
    const Pen pen = GetKindPen(role->GetAssociation()->GetKindCode());
    canvas.DrawPolyline(GetPath(), pen);
    DrawRoleEnd(canvas, *this, LinkEnd::First, *role, pen.colour);
}

void CRoleGraph::OpenProperties() const
{
    GetWorkbench().OpenAssociationDialog(*GetObject()->GetAssociation(), GetObject());
}

std::optional<Popup> CRoleGraph::GetPopup() const
{
    return GetObject()->GetAssociation()->IsInheritance() ? Popup::InheritRole : Popup::Role;
}

void CRoleGraph::DeleteModelObject() const
{
    GetObject()->GetAssociation()->DeleteRole(GetObject());
}

void CBinaryRelationGraph::DrawInDC(Canvas& canvas, DrawCode)
{
    const CMMClassAssociation* association = GetObject();
    // With a single role, First() and Last() would be the same one, and it would be drawn at both
    // ends.
    if (!association || association->CountRoles() < 2)
        return;
    const Pen pen = GetKindPen(association->GetKindCode());
    canvas.DrawPolyline(GetPath(), pen);
    DrawRoleEnd(canvas, *this, LinkEnd::First, *association->GetOwnRoles().First(), pen.colour);
    DrawRoleEnd(canvas, *this, LinkEnd::Second, *association->GetOwnRoles().Last(), pen.colour);
}

void CConstraintLinkGraph::DrawInDC(Canvas& canvas, DrawCode)
{
    if (IsModelObjectAlive())
        canvas.DrawLineArrow(GetPath(), GetKindPen(AssociationKind::ConstraintLink));
}

void CConstraintLinkGraph::OpenProperties() const
{
    GetWorkbench().OpenDialog(DialogKey::Constraint, *GetObject());
}

} // namespace pwk

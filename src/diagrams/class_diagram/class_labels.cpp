/*
 * Builds the constraint and qualifier labels of a class diagram from the lists of the object that
 * they describe. The static casts rely on the constructors, which accept just the matching model
 * types. A qualifier box has no place of its own: its position is worked out from the end of its
 * line, and moving the box drags that line instead.
 */
#include "diagrams/class_diagram/class_labels.h"

#include "model/static/static_model.h"
#include "workbench/workbench.h"

namespace pwk {

namespace {

constexpr int kQualifierFrameInset = 10;

// Constraints may also belong to classes and associations, for which the cast gives null and the
// answer is no.
bool IsOneOrMore(const CMMObject& object)
{
    const auto* role = dynamic_cast<const CMMClassRole*>(&object);
    return role && role->GetMultiplicity() == Multiplicity::OneOrMore;
}

// Names "a" and "b" after an empty start give "a\rb", and after "{1+}" they give "{1+}\ra\rb".
std::string AppendNames(std::string text, const auto& objects)
{
    for (const CMMObject* object : objects)
        text.append(text.empty() ? "" : "\r").append(object->GetName());
    return text;
}

ModelGraph::LayoutPlace KeptByAll(const auto& objects)
{
    return {std::vector<CMMObject*>(objects.begin(), objects.end())};
}

} // namespace

CConstraintTextGraph::CConstraintTextGraph(CBaseGraph& owner, CMMStaticObject& constrained, LinkPartNumber part)
    : CModelTextGraph(owner, constrained, part, {{50, 80}, {2000, 1000}, {250, 80}})
{}

// Has to agree with BuildText: a role of one or more needs the label even without constraints,
// since "{1+}" is text enough.
bool CConstraintTextGraph::IsNeededBy(const CMMStaticObject& object)
{
    return !object.GetConstraintList().empty() || IsOneOrMore(object);
}

std::string CConstraintTextGraph::BuildText(const CMMObject& labelled) const
{
    return AppendNames(IsOneOrMore(labelled) ? "{1+}" : "",
                       static_cast<const CMMStaticObject&>(labelled).GetConstraintList());
}

ModelGraph::LayoutPlace CConstraintTextGraph::GetLayoutPlace() const
{
    return KeptByAll(static_cast<CMMStaticObject*>(GetModelObject())->GetConstraintList());
}

void CConstraintTextGraph::OpenProperties() const
{
    GetWorkbench().OpenDialog(DialogKey::Constraint, *GetModelObject());
}

CQualifierGraph::CQualifierGraph(CBaseGraph& line, CMMClassRole& role, LinkPartNumber part)
    : CModelTextGraph(line, role, part, {{50, 80}, {300, 1000}, {200, 80}})
{}

std::string CQualifierGraph::BuildText(const CMMObject& labelled) const
{
    return AppendNames({}, static_cast<const CMMClassRole&>(labelled).GetQualifierList());
}

ModelGraph::LayoutPlace CQualifierGraph::GetLayoutPlace() const
{
    return KeptByAll(static_cast<CMMClassRole*>(GetModelObject())->GetQualifierList());
}

void CQualifierGraph::UpdateText()
{
    CModelTextGraph::UpdateText();
    const Size text = GetTextSize();
    // The box grows but does not shrink here. At 200 by 80, a text of 190 by 60 needs 230 by 90
    // and the box takes that size.
    SetSize({std::max(GetSize().width, text.width + 4 * kQualifierFrameInset),
             std::max(GetSize().height, text.height + 3 * kQualifierFrameInset)});
}

Point CQualifierGraph::GetPosition() const
{
    const Point onClass = GetLink()->GetEndPoint(GetEnd()).point;
    const Point free = GetLink()->GetFreeEndPoint(GetEnd()).point;
    // Centred between the line's end on the class and its free end: for 100, 200 and 300, 200 a
    // box of 200 by 80 starts at 100, 160.
    return Rect::Between(onClass, free).Centre() - GetSize().Half();
}

void CQualifierGraph::SetPosition(Point position)
{
    CRelativeGraph& line = *GetLink();
    const Point end = line.GetEndPoint(GetEnd()).point;
    // Passes on how far the box should move from its present place. The segment at the second end
    // starts one point before the last, so a path of five points gives index 3.
    line.DragSegment(GetEnd() == LinkEnd::First ? 0 : line.GetPath().size() - 2, end + position - GetPosition());
}

void CQualifierGraph::DrawInDC(Canvas& canvas, DrawCode code)
{
    if (!IsModelObjectAlive())
        return;
    // The frame reaches the class on one side and the line's decoration on the other.
    const bool across = GetLink()->GetEndPoint(GetEnd()).direction.y == 0;
    const Rect frame = GetRect().Grown(across ? 0 : -kQualifierFrameInset, across ? -kQualifierFrameInset : 0);
    canvas.DrawRect(frame, Pen{}, kWhite);
    const ClipScope clip(canvas, frame);
    CModelTextGraph::DrawInDC(canvas, code);
}

} // namespace pwk

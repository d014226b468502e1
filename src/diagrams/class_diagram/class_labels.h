#pragma once

#include "diagrams/label_graph.h"

namespace pwk {

class CMMClassRole;
class CMMStaticObject;

/// The constraints of a class, an association or a role, one to a line; "{1+}" leads those of a role of one or more.
class CConstraintTextGraph : public CModelTextGraph
{
public:
    CConstraintTextGraph(CBaseGraph& owner, CMMStaticObject& constrained, LinkPartNumber part);

    static bool IsNeededBy(const CMMStaticObject& object);

    GraphType GetObjectType() const override { return GraphType::ConstraintText; }
    LayoutPlace GetLayoutPlace() const override;
    void OpenProperties() const override;

protected:
    std::string BuildText(const CMMObject& labelled) const override;
};

/// The qualifiers of a role, in a box that sits where the role's line meets the class.
class CQualifierGraph : public CModelTextGraph
{
public:
    CQualifierGraph(CBaseGraph& line, CMMClassRole& role, LinkPartNumber part);

    /// Also makes room for a text that has outgrown the box.
    void UpdateText() override;

    GraphType GetObjectType() const override { return GraphType::Qualifier; }
    std::optional<LinkEnd> GetCappedEnd() const override { return GetEnd(); }
    Point GetPosition() const override;
    /// Slides the end of the line along the class box.
    void SetPosition(Point position) override;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): hit as a box, not as the text that it derives from.
    bool IsHit(Point point, int tolerance) const override { return CAttachedGraph::IsHit(point, tolerance); }
    void DrawInDC(Canvas& canvas, DrawCode code) override;
    LayoutPlace GetLayoutPlace() const override;

protected:
    std::string BuildText(const CMMObject& labelled) const override;

private:
    LinkEnd GetEnd() const { return GetPart() == LinkPartNumber::SecondRole ? LinkEnd::Second : LinkEnd::First; }
};

} // namespace pwk

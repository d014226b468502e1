#pragma once

#include "diagrams/class_diagram/association_graph.h"

namespace pwk {

/// One role of an association that is drawn as a node: from the class box, its first end, to the node.
class CRoleGraph : public CModelSquareLinkGraph<CMMClassRole, GraphType::Role>
{
public:
    using GraphOf::GraphOf;

    bool IsFirstRole() const;

    void DrawInDC(Canvas& canvas, DrawCode code) override;
    void OpenProperties() const override;
    std::optional<Popup> GetPopup() const override;
    void DeleteModelObject() const override;

protected:
    Path GetDefaultPoints() const override;
    bool SharesSides() const override { return false; }
};

/// An association or aggregation with two roles: one line, from the class of the first role to that of the second.
class CBinaryRelationGraph : public AssociationGraph<CSquareRelativeGraph, GraphType::BinaryRelation>
{
public:
    using AssociationGraph::AssociationGraph;

    void DrawInDC(Canvas& canvas, DrawCode code) override;
};

/// A constraint between two classes or two associations, with its arrow at the second end.
class CConstraintLinkGraph : public AssociationGraph<CRelativeGraph, GraphType::ConstraintLink>
{
public:
    using AssociationGraph::AssociationGraph;

    void DrawInDC(Canvas& canvas, DrawCode code) override;
    void OpenProperties() const override;
};

} // namespace pwk

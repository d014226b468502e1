#pragma once

#include "diagrams/class_diagram/association_graph.h"

namespace pwk {

class GraphBuilder;

/// The symbol at which the role lines of an association meet: the triangle of a generalisation, or the diamond or
/// cross of an association with more than two roles. That of an association class stands on the class's box.
class CRelationGraph : public AssociationGraph<CAttachedGraph, GraphType::Relation>
{
public:
    CRelationGraph(CGraphList& list, CMMClassAssociation& association);

    /// Takes the symbol and size of the association as it is now. Role lines that met another symbol are routed anew.
    void SizeForKind();
    /// Between the boxes of the association's classes, or beside the box when there is only one class.
    void PlaceNode(const GraphBuilder& graphs);
    /// Moves the box under the node, which from then on stands on it.
    void StandOn(CAttachedGraph& box);

    Point GetPosition() const override;
    bool IsThisObjectSizeable() const override { return false; }
    bool IsThisObjectMoveable() const override { return !GetOwner(); }
    GraphLayer GetLayer() const override { return GraphLayer::Symbol; }
    Path GetOutline() const override;
    Rect GetPorts(const CBaseGraph& link) const override;
    void DrawInDC(Canvas& canvas, DrawCode code) override;

private:
    enum class Symbol
    {
        None,
        Cross,
        Diamond,
        Triangle,
        Arch
    };

    static Symbol SymbolOf(const CMMClassAssociation& association);

    Symbol m_symbol = Symbol::None;
};

} // namespace pwk

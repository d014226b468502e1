#pragma once

#include "diagrams/model_graph.h"
#include "model/static/static_model.h"
#include "workbench/workbench.h"

namespace pwk {

/// The colour and width in which associations of that kind are drawn.
Pen GetKindPen(AssociationKind kind);

/// What the node, the line and the constraint link of an association have in common.
template <class Base, GraphType kType>
class AssociationGraph : public GraphOf<Base, CMMClassAssociation, kType>
{
public:
    using GraphOf<Base, CMMClassAssociation, kType>::GraphOf;

    void OpenProperties() const override { GetWorkbench().OpenAssociationDialog(*this->GetObject(), nullptr); }
    void DeleteModelObject() const override
    {
        this->GetObject()->GetStaticModel()->DeleteAssociation(this->GetObject());
    }
};

} // namespace pwk

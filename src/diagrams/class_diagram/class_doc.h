#pragma once

#include "diagrams/diagram_doc.h"
#include "diagrams/diagram_settings.h"
#include "model/static/association_kind.h"

namespace pwk {

class CClassGraph;
class CMMClass;
class CMMOMTStatic;

/// The class diagram of a system of the static model.
class CPwkDoc : public CPwkBaseDoc
{
public:
    Type GetGraphDocType() const override { return Type::ClassDiagram; }
    CMMOMTStatic* GetStaticModel() const;

    /// How the class boxes write their members.
    MemberDetails GetAttributeDetails() const { return m_attributeDetails; }
    MemberDetails GetOperationDetails() const { return m_operationDetails; }

    /// What the association tools draw.
    KindWord GetLinkToolKind() const { return m_nLinkToolKind; }
    void SetLinkToolKind(KindWord kind) { m_nLinkToolKind = kind; }

    bool AcceptThisObject(const GraphTool& tool, CBaseGraph& first, CBaseGraph* second) const override;
    CBaseGraph* CreateBox(const Rect& rect) override;
    void CreateLink(const GraphTool& tool, CBaseGraph& first, CBaseGraph& second) override;
    /// The box of a class that has none yet. An empty rectangle gives the default size.
    CClassGraph& AddClassBox(CMMClass& shown, const Rect& rect);

protected:
    void SyncGraphs(CMMSystem& system, Point placement) override;

private:
    bool AcceptRole(CBaseGraph& first, CBaseGraph& second) const;
    void CreateRelation(CMMClass& first, CMMClass& second);

    KindWord m_nLinkToolKind;
    MemberDetails m_attributeDetails;
    MemberDetails m_operationDetails;
};

} // namespace pwk

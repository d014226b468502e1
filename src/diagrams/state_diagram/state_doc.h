#pragma once

#include "diagrams/diagram_doc.h"
#include "model/dynamic/state.h"

namespace pwk {

class CMMOMTDynamic;

/// The state diagram of a system of the dynamic model.
class CDynDoc : public CPwkBaseDoc
{
public:
    Type GetGraphDocType() const override { return Type::StateDiagram; }

    /// What the state tool draws.
    CMMState::Kind GetStateKind() const { return m_nStateKind; }
    void SetStateKind(CMMState::Kind kind) { m_nStateKind = kind; }

    bool AcceptThisObject(const GraphTool& tool, CBaseGraph& first, CBaseGraph* second) const override;
    CBaseGraph* CreateBox(const Rect& rect) override;
    void CreateLink(const GraphTool& tool, CBaseGraph& first, CBaseGraph& second) override;

protected:
    void SyncGraphs(CMMSystem& system, Point placement) override;

private:
    CMMOMTDynamic* GetDynamicModel() const;

    CMMState::Kind m_nStateKind = CMMState::Kind::None;
};

} // namespace pwk

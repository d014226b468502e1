#pragma once

#include "platform/ui/graph_view.h"

namespace pwk {

class CMMBaseClass;
class CMMOMT;
class CMMSystem;
class CPwkBaseDoc;

/// What the views of both kinds of diagram share.
class CPwkBaseView : public CGrBaseView
{
public:
    explicit CPwkBaseView(CPwkBaseDoc& document);

    CPwkBaseDoc& GetDiagram() const { return m_diagram; }
    CMMOMT* GetProject() const;
    CMMSystem* GetSystem() const;

    void OnRefreshGraphics();
    /// Selects the object's graph and shows it in the middle of the window, at normal size. False when it has none.
    bool CentreOn(const CMMBaseClass& object);

protected:
    /// Binds a command that chooses a creation tool. `prepare` sets what else the tool needs, and `matches` tells
    /// whether that is still so.
    void BindTool(Command id, GraphTool tool, std::function<void()> prepare = {}, std::function<bool()> matches = {});

    DrawingMode GetDrawingMode() const override;
    std::string GetFooterText() const override;
    void ShowGraphMenu(CBaseGraph& graph, const QPoint& screenPosition) override;
    bool AcceptLink(CBaseGraph& first, CBaseGraph* second) override;
    void OnBoxDrawn(const Rect& rect) override;
    void OnLinkDrawn(CBaseGraph& first, CBaseGraph& second) override;
    void OnOpenGraph(CBaseGraph& graph) override;

private:
    void BindOptionCommands();
    void OnAdjustSize();
    void OnDelete();
    void AfterCreation();

    CPwkBaseDoc& m_diagram;
};

} // namespace pwk

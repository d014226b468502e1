/*
 * Binds the commands that both kinds of diagram offer, and passes what the user draws, opens or
 * deletes on to the document and the model. A tool's finished box or link goes through the
 * document's CreateBox or CreateLink. Deletion changes the model first and then relies on the
 * refresh to drop the graphs whose objects have left. Drawing mode and automatic selection are
 * kept in the workbench, so the views share them.
 */
#include "diagrams/diagram_view.h"

#include "diagrams/diagram_doc.h"
#include "diagrams/model_graph.h"
#include "model/project.h"
#include "platform/base/clock.h"
#include "platform/graph/braced_items.h"
#include "platform/ui/wait_cursor.h"
#include "workbench/workbench.h"

namespace pwk {

namespace {

constexpr int kZoomPerPercent = 10;

// Labels are model graphs too, but they are left out here because they have no object of their own
// to delete.
bool IsModelFigure(CBaseGraph* graph)
{
    return graph->GetLayer() != GraphLayer::Label && dynamic_cast<ModelGraph*>(graph);
}

} // namespace

CPwkBaseView::CPwkBaseView(CPwkBaseDoc& document) : CGrBaseView(document), m_diagram(document)
{
    for (const Command id : {Command::Copy, Command::Cut, Command::Paste, Command::ArrangeObjects})
        BindDisabled(id);

    Bind(Command::RefreshGraphics, [this] { OnRefreshGraphics(); });
    Bind(Command::RefreshDialogs, [this] { GetWorkbench().RefreshProjectDialogs(GetProject()); });
    Bind(Command::Delete, [this] { OnDelete(); });
    Bind(Command::AdjustSize, [this] { OnAdjustSize(); }).EnabledWhen([this] {
        return GetGraphList().GetOnlySelected() ||
               std::ranges::any_of(GetGraphList().GetSelected<CAttachedGraph>(), &CAttachedGraph::IsThisObjectSizeable);
    });
    // Neither kind of diagram has linked objects to add, so all that remains of this command is its reset of the grid.
    Bind(Command::ExamineDatabase, [this] { SendCommand(Command::GridNone); }).EnabledWhen([this] {
        // HasSelection is tested first because front() needs a selection that is not empty.
        return HasSelection() && GetGraphList().GetSelection().front()->GetLayer() != GraphLayer::Line;
    });
    Bind(Command::ZoomBox, [this] {
        // The box works in percent and the view in tenths of it: 150 typed becomes factor 1500,
        // which is shown again as 150%.
        SetZoomFactor(std::clamp(LeadingNumber(GetWorkbench().GetZoomBoxText()), 0, kMaxZoom) * kZoomPerPercent);
    }).TextFrom([this] { return std::to_string(GetZoomFactor() / kZoomPerPercent) + '%'; });
    BindOptionCommands();
}

void CPwkBaseView::BindOptionCommands()
{
    for (const auto& [id, mode] : {std::pair{Command::DrawingFast, DrawingMode::Fast},
                                   {Command::DrawingNormal, DrawingMode::Normal},
                                   {Command::DrawingMedium, DrawingMode::Medium},
                                   {Command::DrawingSlow, DrawingMode::Slow}})
    {
        // Each handler keeps its own copy of the mode, as the list behind the loop's references is
        // gone when the command runs.
        Bind(id, [this, mode = mode] {
            GetWorkbench().m_nDrawingMode = mode;
            GetDocument().UpdateAllViews();
        }).CheckedWhen([this, mode = mode] { return GetDrawingMode() == mode; });
    }

    Bind(Command::AutoSelect, [this] {
        GetWorkbench().m_bAutoSelect = !GetWorkbench().m_bAutoSelect;
        SetTool({});
    }).CheckedWhen([] { return GetWorkbench().m_bAutoSelect; });
    BindToggle(Command::WorkMode, GetWorkbench().m_bAutoResync);
}

void CPwkBaseView::BindTool(Command id, GraphTool tool, std::function<void()> prepare, std::function<bool()> matches)
{
    // The handlers outlive this call, so they hold copies of the tool and of both functions.
    Bind(id, [=, this] {
        if (prepare)
            prepare();
        SetTool(tool);
    }).CheckedWhen([=, this] {
        // Commands may share a mode and type; `matches` then decides which of them is checked.
        return GetTool().mode == tool.mode && GetTool().type == tool.type && (!matches || matches());
    });
}

CMMOMT* CPwkBaseView::GetProject() const
{
    return m_diagram.GetProject();
}

CMMSystem* CPwkBaseView::GetSystem() const
{
    return m_diagram.GetSystem();
}

void CPwkBaseView::OnRefreshGraphics()
{
    const WaitCursor wait;
    // The window's origin is the starting point, so the first new box without a layout lands one
    // diagonal step inside it.
    m_diagram.RefreshGraphics(ToDiagram({0, 0}));
}

bool CPwkBaseView::CentreOn(const CMMBaseClass& object)
{
    const auto& graphs = GetGraphList().GetGraphs();
    // Objects are compared by address. ObjectOf answers null for labels, so the match is a box or
    // a line and not a label that names the object.
    const auto found =
        std::ranges::find(graphs, &object, [](const auto& graph) { return ObjectOf<CMMObject>(*graph); });
    if (found == graphs.end())
        return false;
    FinishInput();
    GetGraphList().SelectAlone(**found);
    SetZoomFactor(kNormalZoom);
    CentreOnPoint((*found)->GetIncludingRect().Centre());
    return true;
}

DrawingMode CPwkBaseView::GetDrawingMode() const
{
    return GetWorkbench().m_nDrawingMode;
}

std::string CPwkBaseView::GetFooterText() const
{
    if (!GetWorkbench().GetPrintFooter() || !GetProject())
        return {};
    return FormatTime(Now(), " - %b %d, %Y, %H:%M:%S - ") + GetProject()->GetName() + " - ";
}

void CPwkBaseView::ShowGraphMenu(CBaseGraph& graph, const QPoint& screenPosition)
{
    const ModelGraph* shown = ModelGraph::Alive(graph);
    if (!shown)
        return;
    const Popup multi =
        m_diagram.GetGraphDocType() == CPwkBaseDoc::Type::ClassDiagram ? Popup::ClassMulti : Popup::StateMulti;
    // A single selected graph offers its own menu, which may be none; otherwise the menu for
    // several objects of this kind of diagram is used.
    if (const auto popup = GetGraphList().GetOnlySelected() ? shown->GetPopup() : multi)
        ShowPopupMenu(*popup, screenPosition);
}

void CPwkBaseView::OnOpenGraph(CBaseGraph& graph)
{
    if (const ModelGraph* shown = ModelGraph::Alive(graph))
        shown->OpenProperties();
}

bool CPwkBaseView::AcceptLink(CBaseGraph& first, CBaseGraph* second)
{
    return m_diagram.AcceptThisObject(GetTool(), first, second);
}

void CPwkBaseView::OnBoxDrawn(const Rect& rect)
{
    // No box comes back when the user declines or the model refuses the object. The layout then
    // counts as unchanged, but the tool is still handled below.
    if (CBaseGraph* box = GetSystem() ? m_diagram.CreateBox(rect) : nullptr)
    {
        GetGraphList().SelectAlone(*box);
        OnLayoutChanged();
    }
    AfterCreation();
}

void CPwkBaseView::OnLinkDrawn(CBaseGraph& first, CBaseGraph& second)
{
    if (GetSystem())
        m_diagram.CreateLink(GetTool(), first, second);
    AfterCreation();
}

void CPwkBaseView::AfterCreation()
{
    // With automatic selection each tool serves for one attempt, successful or not; without it the
    // tool stays chosen for the next.
    if (GetWorkbench().m_bAutoSelect)
        SetTool({});
}

void CPwkBaseView::OnAdjustSize()
{
    FinishInput();
    SendCommand(Command::GridNone);
    Perform(LayoutOperation::AdjustSize, [this] {
        for (CBaseGraph* graph : GetGraphList().GetSelection())
            graph->AdjustSize();
    });
}

void CPwkBaseView::OnDelete()
{
    FinishInput();
    CGraphList& list = GetGraphList();
    std::vector<CBaseGraph*> figures;
    std::ranges::copy_if(list.GetSelection(), std::back_inserter(figures), IsModelFigure);
    if (!figures.empty())
    {
        const bool offerChoice = m_diagram.GetGraphDocType() == CPwkBaseDoc::Type::ClassDiagram;
        // The answer has three outcomes: none cancels the whole command, free figures included;
        // true deletes the objects from the model; false only takes them out of this system.
        const auto everywhere = GetWorkbench().ConfirmDeletion("All selected objects", offerChoice);
        if (!everywhere)
            return;

        // Lines go first. Each deletion can take later objects with it, so each is asked anew whether it is alive.
        const WaitCursor wait;
        std::ranges::stable_partition(figures,
                                      [](const CBaseGraph* graph) { return graph->GetLayer() == GraphLayer::Line; });
        // This changes the model only. The graphs stay until the refresh at the end, so the
        // collected pointers remain usable through the loop.
        for (CBaseGraph* graph : figures)
        {
            if (const ModelGraph* shown = ModelGraph::Alive(*graph); shown && *everywhere)
                shown->DeleteModelObject();
            else if (shown)
                shown->GetModelObject()->RemoveFromSystemKeep(GetSystem());
        }
    }
    // Free figures have no model object, so the refresh would not remove them and they are deleted
    // directly. A selected label is a model graph and is passed over.
    list.DeleteIf([](CBaseGraph& graph) { return graph.IsSelected() && !dynamic_cast<ModelGraph*>(&graph); });
    OnRefreshGraphics();
}

} // namespace pwk

/*
 * Ties a diagram document to one system of a project's model: it finds or creates the system, sets
 * the title, and writes the layout of the graphs and the diagram settings back into the model.
 * Opening takes over the stored settings before it makes the system current; closing ends label
 * edits, asks, stores and only then closes. Stored texts are compared first and written only if
 * they differ.
 */
#include "diagrams/diagram_doc.h"

#include "diagrams/diagram_settings.h"
#include "diagrams/diagram_view.h"
#include "diagrams/graph_builder.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "workbench/workbench.h"

namespace pwk {

namespace {

CMMOMTModel* ModelOf(const CMMOMT& project, CPwkBaseDoc::Type type)
{
    if (type == CPwkBaseDoc::Type::ClassDiagram)
        return project.GetStaticModel();
    return project.GetDynamicModel();
}

std::string ModelWord(CPwkBaseDoc::Type type)
{
    return type == CPwkBaseDoc::Type::ClassDiagram ? "static" : "dynamic";
}

// A text that is stored again unchanged would mark the project as modified.
void StoreGraphLayout(const ModelGraph::LayoutPlace& place, const std::string& text, CMMSystem& system)
{
    for (CMMObject* holder : place.holders)
    {
        // Each holder is compared by itself, so one that already has the text is neither written
        // nor added to the system.
        if (place.Read(*holder, system) == text)
            continue;
        // A constraint or qualifier that was made while another system was current is shown here all the same.
        holder->AddToSystem(&system);
        place.secondText ? holder->SetGraphicInfo2(&system, text) : holder->SetGraphicInfo(&system, text);
    }
}

} // namespace

CPwkBaseDoc::CPwkBaseDoc()
{
    // The enabling condition guards the dereference in the handler, as there may be no system.
    Bind(Command::OpenSystem, [this] { GetWorkbench().OpenSystemDialog(*GetSystem()); }).EnabledWhen([this] {
        return GetSystem() != nullptr;
    });
}

CMMOMTModel* CPwkBaseDoc::GetDocModel() const
{
    const CMMOMT* project = GetProject();
    return project ? ModelOf(*project, GetGraphDocType()) : nullptr;
}

CMMSystem* CPwkBaseDoc::AskNewSystem(CMMOMT& project) const
{
    const auto texts =
        GetWorkbench().AskNewObject(NewObjectKind::System, "New " + ModelWord(GetGraphDocType()) + " model system");
    if (!texts)
        return nullptr;
    CMMSystem* system = ModelOf(project, GetGraphDocType())->NewSystem(texts->name);
    system->SetDescription(texts->description);
    system->SetDiagramSettings("1;0;0");
    return system;
}

bool CPwkBaseDoc::OnNewDocument()
{
    Workbench& workbench = GetWorkbench();
    // A preset system wins over the question to the user, which needs a current project. Without
    // either, or when the user cancels, the method returns false.
    CMMSystem* system = workbench.GetPresetSystem();
    if (!system && workbench.GetCurrentProject())
        system = AskNewSystem(*workbench.GetCurrentProject());
    if (!system)
        return false;

    // MakeSystemCurrent() and SetTitleFromSystem() do nothing without a system, so this is set
    // before they run.
    m_system = system;
    const DiagramSettings settings = ParseDiagramSettings(system->GetDiagramSettings());
    // The id counter is raised from the settings and from the ids stored in the system, so that
    // new graphs do not take an id that a stored layout already uses.
    GetGraphList().RaiseNextId(settings.nextId);
    GetGraphList().SetGridValue(settings.grid);
    ReserveStoredIds(GetGraphList(), *system);

    workbench.EnsureMessagesWindow();
    workbench.OnActivateDocument(this);
    MakeSystemCurrent();
    SetTitleFromSystem();
    return true;
}

void CPwkBaseDoc::MakeSystemCurrent()
{
    // Does nothing if the system is already current, so it can be called ahead of each change to
    // the model.
    if (CMMSystem* system = GetSystem(); system && system->GetOwner()->GetCurrentSystem() != system)
        system->GetOwner()->SetCurrentSystem(system);
}

void CPwkBaseDoc::CloseDiagramDocument()
{
    // Label edits end before the question, so they are over even if the user declines and the
    // document stays open. In that case the layout is not stored here.
    for (View* view : GetViews())
        static_cast<CPwkBaseView*>(view)->EndLabelEdit();
    if (CMMOMT* project = GetProject(); project && !GetWorkbench().ConfirmCloseProject(*project))
        return;
    StoreLayout(false);
    OnCloseDocument();
}

void CPwkBaseDoc::SetTitle(const std::string& title)
{
    if (const CMMOMT* project = GetProject())
        Document::SetTitle(project->GetName() + " - " + title + " (" + ModelWord(GetGraphDocType()) + " model)");
}

void CPwkBaseDoc::SetTitleFromSystem()
{
    if (const CMMSystem* system = GetSystem())
        SetTitle(system->GetName());
}

void CPwkBaseDoc::RefreshGraphics(Point placement)
{
    if (CMMSystem* system = GetSystem())
        SyncGraphs(*system, placement);
    // Comes after the sync, so that it also covers the graphs the sync has changed, and before the
    // views are updated.
    GetGraphList().InvalidateRoutes();
    UpdateAllViews();
}

void CPwkBaseDoc::RefreshViews()
{
    for (View* view : GetViews())
        static_cast<CPwkBaseView*>(view)->OnRefreshGraphics();
}

std::string CPwkBaseDoc::GetDocumentKey(bool open) const
{
    const CMMSystem* system = GetSystem();
    return FormatDiagramSettings({open, GetGraphList().GetNextId(), GetGraphList().GetGridValue()},
                                 system ? system->GetDiagramSettings() : std::string());
}

void CPwkBaseDoc::StoreLayout(bool open)
{
    CMMSystem* system = GetSystem();
    if (!system)
        return;
    for (View* view : GetViews())
        static_cast<CPwkBaseView*>(view)->EndLabelEdit();

    for (const auto& graph : GetGraphList().GetGraphs())
    {
        // With automatic re-sync off, a graph can outstay its object's membership of the system.
        const ModelGraph* shown = ModelGraph::Alive(*graph);
        if (shown && shown->GetModelObject()->IsInSystem(system))
        {
            // A label that had nothing to keep its layout took an id without counting it.
            if (const auto place = shown->GetLayoutPlace(); !place.holders.empty())
            {
                StoreGraphLayout(place, graph->GetSerializedString(), *system);
                // Has to precede GetDocumentKey() below, which puts the counter into the settings.
                // A graph with id 41 raises the next id to at least 42.
                GetGraphList().RaiseNextId(graph->GetObjectID() + 1);
            }
        }
    }
    if (std::string key = GetDocumentKey(open); key != system->GetDiagramSettings())
        system->SetDiagramSettings(std::move(key));
    SetModifiedFlag(false);
}

} // namespace pwk

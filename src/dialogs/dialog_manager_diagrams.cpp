#include "dialogs/dialog_manager.h"

#include "diagrams/diagram_doc.h"
#include "diagrams/diagram_view.h"
#include "model/project.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_text.h"
#include "workbench/workbench.h"

#include <QWidget>

#include <algorithm>

namespace pwk {

namespace {

CPwkBaseDoc* FindDiagram(const CMMSystem* system)
{
    const auto diagrams = GetWorkbench().GetDiagramDocuments();
    const auto found = std::ranges::find(diagrams, system, &CPwkBaseDoc::GetSystem);
    return found == diagrams.end() ? nullptr : *found;
}

void MarkDiagramOpen(CMMSystem& system)
{
    const std::string& settings = system.GetDiagramSettings();
    if (settings.starts_with('0'))
        system.SetDiagramSettings('1' + settings.substr(1));
    else if (!settings.starts_with('1')) // Never shown: it holds display options at most.
        system.SetDiagramSettings("1;0;0" + settings);
}

} // namespace

CPwkBaseDoc* CDialogManager::ShowSystemDiagram(CMMSystem* system)
{
    if (!system || IsDefaultSystem(system))
        return nullptr;
    MarkDiagramOpen(*system);
    GetWorkbench().m_bResyncOnce = true;

    CPwkBaseDoc* diagram = FindDiagram(system);
    if (diagram)
    {
        diagram->GetFirstView()->Activate();
        system->GetOwner()->SetCurrentSystem(system);
    }
    else
        system->GetOwner()->MarkChanged(); // The idle pass looks at marked models only.
    return diagram;
}

void CDialogManager::ShowSystemDiagramAtIdle(CMMSystem* system)
{
    if (CPwkBaseDoc* diagram = FindDiagram(system))
    {
        diagram->RefreshViews();
        diagram->GetFirstView()->Activate();
    }
    else if (GetWorkbench().OpenSystemDiagram(*system))
        MarkDiagramOpen(*system);
}

void CDialogManager::CentreDiagramOnObject(const CMMBaseClass* object, CMMSystem* system)
{
    if (!object || !system)
        return;
    // The idle pass would open the diagram too late: it waits for the end of the double click that brought us here.
    if (!ShowSystemDiagram(system) && !IsDefaultSystem(system))
        ShowSystemDiagramAtIdle(system);
    if (CPwkBaseDoc* diagram = FindDiagram(system))
    {
        diagram->RefreshViews();
        dynamic_cast<CPwkBaseView&>(*diagram->GetFirstView()).CentreOn(*object);
    }
}

void CDialogManager::CloseProjectDiagrams(const CMMOMT* project)
{
    for (CPwkBaseDoc* diagram : GetWorkbench().GetDiagramDocuments())
    {
        if (!project || diagram->GetProject() == project)
            diagram->OnCloseDocument();
    }
}

void CDialogManager::UpdateMainWindowTitle()
{
    QWidget* window = GetMainWindow();
    if (!window)
        return;
    const CMMOMT* project = GetWorkbench().GetCurrentProject();
    window->setWindowTitle(ToQt(project ? "SV-Plenwick - " + project->GetName() : "SV-Plenwick"));
    for (CPwkBaseDoc* diagram : GetWorkbench().GetDiagramDocuments())
        diagram->SetTitleFromSystem();
}

} // namespace pwk

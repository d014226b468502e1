#include "diagrams/diagram_doc.h"
#include "dialogs/dialog_manager.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/ui/idle_blocker.h"
#include "platform/ui/wait_cursor.h"
#include "repository/repository_connection.h"
#include "shell/application.h"
#include "shell/view_layout_saver.h"

#include <fmt/core.h>

namespace pwk {

void CPwkApp::OnSaveToRepository()
{
    CMMOMT& project = *GetCurrentProject();
    if (!PrepareExchange(project, fmt::format("Save {} to the repository?\nThis replaces the repository's copy: what "
                                              "the project lacks is removed from the repository.",
                                              project.GetName())))
        return;
    const WaitCursor waitCursor;
    const IdleBlocker exchanging;
    project.WriteProjectToRepository();
}

void CPwkApp::OnLoadFromRepository()
{
    CMMOMT& project = *GetCurrentProject();
    if (!PrepareExchange(project, fmt::format("Load {} from the repository?\nThis replaces the static model: what the "
                                              "repository lacks is removed from the project.",
                                              project.GetName())))
        return;
    const WaitCursor waitCursor;
    const IdleBlocker exchanging;
    // An open diagram keeps its own positions, and would store them over those read.
    for (CPwkBaseDoc* diagram : GetDiagramDocuments())
    {
        if (diagram->GetDocModel() == project.GetStaticModel())
            diagram->OnCloseDocument();
    }
    ActivateProject(&project);
    project.ReadProjectFromRepository();
    ReopenClassDiagrams(project);
}

bool CPwkApp::PrepareExchange(CMMOMT& project, const std::string& question)
{
    // Dialogs hold locks under keys that are about to change.
    if (AppMessageBox(question, BoxButtons::YesNo, BoxIcon::Question) != BoxAnswer::Yes ||
        !m_pDialogManager->CloseDialogs(&project, true, false) || !GetProjectConnection(&project))
        return false;
    CViewLayoutSaver::StoreViewLayouts(project);
    EnsureMessagesWindow();
    return true;
}

void CPwkApp::ReopenClassDiagrams(CMMOMT& project)
{
    const OwningList<CMMSystem>& systems = project.GetStaticModel()->GetSystemList();
    bool shown = false;
    for (CMMSystem* system : systems)
    {
        if (!IsDefaultSystem(system) && system->GetDiagramSettings().starts_with('1'))
        {
            m_pDialogManager->ShowSystemDiagramAtIdle(system);
            shown = true;
        }
    }
    // The writer may have had only state diagrams open.
    if (!shown && systems.size() > 1)
        m_pDialogManager->ShowSystemDiagramAtIdle(systems.At(1));
    // The diagrams are new and empty, and the idle pass fills those of marked models only: a load that changed
    // nothing, or that stopped before it changed anything, marks none.
    project.GetStaticModel()->MarkChanged();
    m_bResyncOnce = true;
    m_bZoomAllPending = true;
}

} // namespace pwk

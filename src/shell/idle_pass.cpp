/*
 * Brings windows, dialogs and diagrams into line with the model when the program is idle. A pass
 * closes diagrams without a system, then walks the projects: each may write a backup, sync its
 * diagrams with its systems, refresh its dialogs and finally drop its change marks. A pending zoom
 * and new messages follow once the projects are done. Changes reach this code only as marks, so
 * they must still be set when the pass gets to them.
 */
#include "diagrams/diagram_doc.h"
#include "dialogs/dialog_manager.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/root.h"
#include "model/static/static_model.h"
#include "model/workspace.h"
#include "platform/ui/graph_view.h"
#include "platform/ui/idle_blocker.h"
#include "platform/ui/view.h"
#include "shell/application.h"
#include "shell/frames/main_frame.h"
#include "shell/view_layout_saver.h"

#include <QApplication>

#include <algorithm>

namespace pwk {

namespace {

bool IsIdleHeldBack()
{
    return IdleBlocker::IsBlocked() || QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

bool NeedsRefresh(const CMMOMTModel& model)
{
    return model.GetChangeFlags().Has(Modified::Refresh);
}

} // namespace

void CPwkApp::OnIdle()
{
    if (IsIdleHeldBack())
        return;
    IdleSync();
    // Other toolbars under a pressed button would shift the window that it has just activated.
    if (QApplication::mouseButtons() == Qt::NoButton)
        m_mainFrame->UpdateBars();
}

void CPwkApp::IdleSync()
{
    if (IsIdleHeldBack())
        return;
    // Lives until the pass ends, so that an idle call arriving while the work below runs is turned
    // away by the check above.
    const IdleBlocker running;

    CloseOrphanedDiagrams();
    m_pRoot->ForEachProject([this](CMMOMT* project) { SyncProject(*project); });
    // The order of the operands matters: without a current project the flag is not read and
    // cleared, so the zoom stays pending for a later pass.
    if (GetCurrentProject() && std::exchange(m_bZoomAllPending, false))
        ZoomAllDiagrams();
    GetWorkspace().ShowNewMessages();
}

void CPwkApp::CloseOrphanedDiagrams()
{
    for (CPwkBaseDoc* diagram : GetDiagramDocuments())
    {
        if (!diagram->GetSystem())
            diagram->OnCloseDocument();
    }
}

void CPwkApp::SyncProject(CMMOMT& project)
{
    // Nothing is lost by leaving during a drag, because the marks stay set and a pass after the
    // button is released finds them.
    if (QApplication::mouseButtons().testFlag(Qt::LeftButton))
        return;
    if (project.IsBackupDue())
    {
        // The layouts are stored in the project before the backup is written, so that the backup
        // can include them.
        CViewLayoutSaver::StoreViewLayouts(project);
        project.WriteDueBackup();
    }
    if (NeedsRefresh(project))
        m_pDialogManager->UpdateMainWindowTitle();
    if (!project.IsAnyModelMarked())
        return;

    // The exchange comes first, so a single request is used up even when automatic syncing is on.
    // It is reached only for a marked project, so the request waits until there is one.
    if (std::exchange(m_bResyncOnce, false) || m_bAutoResync)
    {
        // Closing the last diagram closes the project, which ends the walk over its systems.
        const Handle<CMMOMT> open(&project);
        const auto syncModel = [this](const CMMOMTModel& model) {
            if (NeedsRefresh(model))
                model.ForEachSystem([this](CMMSystem* system) { SyncDiagram(*system); });
        };
        syncModel(*project.GetStaticModel());
        if (open)
            syncModel(*project.GetDynamicModel());
        // The project is gone here, and the reference must not be used for the two calls below.
        if (!open)
            return;
    }
    RefreshProjectDialogs(&project);
    // Comes last, since the steps above decide by these marks what to refresh.
    project.ClearMarks();
}

void CPwkApp::SyncDiagram(CMMSystem& system)
{
    // Looks the document up afresh on each call, because showing or closing a diagram changes the
    // list. Null means that the system has no open diagram.
    const auto findDiagram = [this, &system] {
        const auto diagrams = GetDiagramDocuments();
        const auto found = std::ranges::find(diagrams, &system, &CPwkBaseDoc::GetSystem);
        return found == diagrams.end() ? nullptr : *found;
    };

    // A leading '1' in the settings says that the diagram is to be open. Any other text, the empty
    // one included, closes it.
    if (!system.GetDiagramSettings().starts_with('1'))
    {
        if (CPwkBaseDoc* diagram = findDiagram())
            diagram->CloseDiagramDocument();
        return;
    }
    if (!findDiagram())
        m_pDialogManager->ShowSystemDiagramAtIdle(&system);
    // Asked again instead of assumed, since the call to show the diagram may have left no
    // document.
    if (CPwkBaseDoc* diagram = findDiagram())
    {
        diagram->SetTitleFromSystem();
        diagram->RefreshViews();
    }
}

void CPwkApp::ZoomAllDiagrams()
{
    for (const CPwkBaseDoc* diagram : GetDiagramDocuments())
    {
        if (diagram->GetProject() == GetCurrentProject())
        {
            // Queued, so that the window has been laid out; it fits again should it still be sized or placed.
            auto* view = dynamic_cast<CGrBaseView*>(diagram->GetFirstView());
            // The view is also the context of the call, so Qt drops the call if the view is
            // destroyed before its turn.
            QMetaObject::invokeMethod(
                view, [view] { view->FitUntilTouched(); }, Qt::QueuedConnection);
        }
    }
}

} // namespace pwk

#include "dialogs/dialog_manager.h"

#include "dialogs/browser/browser_dlg.h"
#include "dialogs/dialog_table.h"
#include "dialogs/project/project_dlg.h"
#include "model/project.h"
#include "model/static/association.h"
#include "platform/ui/main_window.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_input.h"
#include "workbench/workbench.h"

#include <algorithm>

namespace pwk {

namespace {

constexpr QPoint kFirstPosition(70, 70);
constexpr QPoint kCascadeStep(30, 30);

template <class Dialogs, class Predicate>
CPwkDlg* FindFirst(const Dialogs& dialogs, Predicate matches)
{
    const auto found = std::ranges::find_if(dialogs, matches);
    return found == dialogs.end() ? nullptr : *found;
}

} // namespace

CDialogManager& GetDialogManager()
{
    return GetWorkbench().GetDialogManager();
}

CDialogManager::CDialogManager() = default;
CDialogManager::~CDialogManager() = default;

CPwkDlg* CDialogManager::OpenDialog(DialogKey key, CMMBaseClass* object, int page, int focusControl)
{
    return object ? Open({key, object}, page, focusControl) : nullptr;
}

CPwkDlg* CDialogManager::OpenSystemDialog(DialogKey key, CMMSystem* system, int page, int focusControl)
{
    return system && !IsDefaultSystem(system) ? Open({key, system}, page, focusControl) : nullptr;
}

CPwkDlg* CDialogManager::OpenRepositoryDialog(DialogKey mode, CMMBaseClass* object, int page, int focusControl)
{
    const bool isMode = mode == DialogKey::RepositoryAttributes || mode == DialogKey::RepositoryOperations ||
                        mode == DialogKey::ProcedureBinding || mode == DialogKey::EventBinding;
    return isMode ? OpenDialog(mode, object, page, focusControl) : nullptr;
}

CPwkDlg* CDialogManager::OpenProjectDialog(DialogKey key, int page, int focusControl)
{
    CMMOMT* project = GetWorkbench().GetCurrentProject();
    const bool possible = key == DialogKey::Project || (key == DialogKey::SystemList && project);
    return possible ? Open({key, project}, page, focusControl) : nullptr;
}

CPwkDlg* CDialogManager::OpenAssociationDialog(CMMClassAssociation* association, int page, int focusControl,
                                               AssociationRoles roles)
{
    return association ? Open({DialogKey::Association, association, std::move(roles)}, page, focusControl) : nullptr;
}

void CDialogManager::OpenDialogs(DialogKey key, const std::vector<CMMBaseClass*>& objects,
                                 const std::function<int(CMMBaseClass&)>& pageOf)
{
    const WaitCursor wait;
    for (CMMBaseClass* object : objects)
    {
        CPwkDlg* dialog = OpenDialog(key, object, pageOf ? pageOf(*object) : 0);
        if (dialog && object != objects.back())
            dialog->SetAttached(true);
    }
}

CPwkDlg* CDialogManager::Open(const DialogRequest& request, int page, int focusControl)
{
    CPwkDlg* dialog = FindOpenDialog(request.key, request.object);
    const bool turned = !dialog;
    if (turned)
        dialog = CreateDialogFor(request);
    if (!dialog)
        return nullptr;

    dialog->SelectPage(page == kPageOfControl ? dialog->GetPageOfControl(focusControl) : page);
    if (turned)
        dialog->FocusFirstField();
    dialog->FocusControl(focusControl);
    dialog->Activate();
    return dialog;
}

CPwkDlg* CDialogManager::CreateDialogFor(const DialogRequest& request)
{
    if (CPwkDlg* reused = FindReusableDialog(request.key))
        return reused->Open(request) ? reused : nullptr;

    const CMMOMT* project = GetWorkbench().GetCurrentProject();
    if (std::ssize(m_dialogs) >= kMaxDialogs && request.key != DialogKey::Association)
    {
        if (project)
            project->ReportMessage(Msg::TooManyDialogs, nullptr, nullptr, kMaxDialogs);
        return nullptr;
    }

    std::unique_ptr<CPwkDlg> dialog;
    try
    {
        dialog = MakeDialog(request.key);
    }
    catch (const std::bad_alloc&)
    {
        if (project)
            project->ReportMessage(Msg::OutOfMemory, nullptr, nullptr);
    }
    if (!dialog || !dialog->Open(request))
        return nullptr;
    PlaceNewDialog(*dialog);
    // From here on the dialog ends itself, by DestroyWindow.
    return m_dialogs.emplace_back(dialog.release());
}

void CDialogManager::PlaceNewDialog(CPwkDlg& dialog) const
{
    const DialogKey key = dialog.GetDialogKey();
    const auto newest =
        std::find_if(m_dialogs.rbegin(), m_dialogs.rend(), [key](const CPwkDlg* other) { return other->IsKind(key); });
    QRect place(kFirstPosition, dialog.size());
    if (newest != m_dialogs.rend())
        place = QRect((*newest)->pos() + kCascadeStep, (*newest)->size());
    else if (key == DialogKey::Code && m_codeDialogRect.isValid())
        place = m_codeDialogRect;

    dialog.move(place.topLeft());
    if (key == DialogKey::Code)
        dialog.resize(place.size());
}

CPwkDlg* CDialogManager::FindOpenDialog(DialogKey key, const CMMBaseClass* object) const
{
    return FindFirst(m_dialogs, [&](const CPwkDlg* dialog) { return dialog->IsFor(object, key); });
}

CPwkDlg* CDialogManager::FindReusableDialog(DialogKey key) const
{
    return FindFirst(m_dialogs, [key](const CPwkDlg* dialog) {
        return dialog->IsKind(key) && !dialog->IsAttached() && !dialog->IsModified();
    });
}

int CDialogManager::CountDialogs() const
{
    return int(m_dialogs.size()) + (m_browser ? 1 : 0);
}

void CDialogManager::RemoveDialog(const CPwkDlg& dialog)
{
    if (dialog.GetDialogKey() == DialogKey::Code)
        m_codeDialogRect = QRect(dialog.pos(), dialog.size());
    std::erase(m_dialogs, &dialog);
}

std::vector<QPointer<CPwkDlg>> CDialogManager::Snapshot() const
{
    return {m_dialogs.begin(), m_dialogs.end()};
}

bool CDialogManager::CloseDialogs(const CMMOMT* project, bool ask, bool close)
{
    for (CPwkDlg* dialog : Snapshot())
    {
        const bool concerned = dialog && (!project || dialog->GetObjectProject() == project);
        if (concerned && dialog->RequestClose(ask, close) == SaveOutcome::Refused)
            return false;
    }
    if (!close)
        RefreshBrowser();
    return true;
}

void CDialogManager::EnableAll(bool enable)
{
    std::vector<QWidget*> windows = {m_browser, GetMainWindow()};
    std::ranges::remove_copy_if(m_dialogs, std::back_inserter(windows), &CPwkDlg::IsExclusive);
    for (QWidget* window : windows)
    {
        if (window)
            EnableWindowInput(*window, enable);
    }
}

void CDialogManager::RefreshDialogs()
{
    if (CountDialogs() == 0)
        return;
    const WaitCursor wait;
    for (CPwkDlg* dialog : Snapshot())
    {
        if (dialog)
            dialog->RefreshAfterChange();
    }
    RefreshBrowser();
}

void CDialogManager::CascadeDialogs()
{
    QPoint position;
    if (m_browser)
        m_browser->move(position += kCascadeStep);
    for (CPwkDlg* dialog : m_dialogs)
        dialog->move(position += kCascadeStep);
}

void CDialogManager::ShowBrowser()
{
    if (!GetWorkbench().GetCurrentProject())
        return;
    // It ends itself, like the property dialogs.
    if (!m_browser)
        m_browser = new CMMGBrowserDlg;
    m_browser->Refresh();
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}

void CDialogManager::RefreshBrowser()
{
    if (m_browser)
        m_browser->Refresh();
}

void CDialogManager::ApplyProjectDefaults()
{
    if (CMMOMT* project = GetWorkbench().GetCurrentProject())
        CProjectDlg::ApplyProjectDefaults(*project);
}

} // namespace pwk

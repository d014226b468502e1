#include "dialogs/delete_confirm_dlg.h"
#include "dialogs/dialog_manager.h"
#include "dialogs/new_object_dlg.h"
#include "model/static/class.h"
#include "shell/application.h"

#include <QApplication>
#include <QWidget>

namespace pwk {

BoxAnswer CPwkApp::AppMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon, std::uint32_t helpContext)
{
    return m_host.ShowMessageBox(text, buttons, icon, helpContext);
}

// A box over the progress dialog must not give the windows back while the operation still runs.
void CPwkApp::EnableDialogs(bool enable)
{
    // Just after a box no window is active yet, and the one that the box interrupted still counts.
    if (m_disabledCount == 0 && QApplication::activeWindow())
        m_interruptedWindow = QApplication::activeWindow();
    m_disabledCount += enable ? -1 : 1;
    m_pDialogManager->EnableAll(m_disabledCount == 0);
    // When two modal windows close together, the window manager may leave the keys to no window at all.
    if (m_disabledCount == 0 && m_interruptedWindow && m_interruptedWindow->isVisible())
        m_interruptedWindow->activateWindow();
}

void CPwkApp::OpenDialog(DialogKey key, CMMBaseClass& object)
{
    m_pDialogManager->OpenDialog(key, &object);
}

void CPwkApp::OpenAssociationDialog(CMMClassAssociation& association, CMMClassRole* role)
{
    m_pDialogManager->OpenAssociationDialog(&association, 0, 0, {.selectedSource = role, .selectedTarget = role});
}

void CPwkApp::OpenSystemDialog(CMMSystem& system)
{
    m_pDialogManager->OpenSystemDialog(DialogKey::System, &system);
}

void CPwkApp::OpenRepositoryDialog(CMMClass& linkedClass)
{
    m_pDialogManager->OpenRepositoryDialog(DialogKey::RepositoryAttributes, &linkedClass);
}

void CPwkApp::RefreshProjectDialogs(CMMOMT*)
{
    m_pDialogManager->RefreshDialogs();
}

std::optional<NewObjectTexts> CPwkApp::AskNewObject(NewObjectKind kind, const std::string& title)
{
    return CNewObjectDlg::Ask(kind, title);
}

std::optional<bool> CPwkApp::ConfirmDeletion(const std::string& text, bool offerChoice)
{
    return CDeleteConfirmDlg::Ask(text, offerChoice);
}

} // namespace pwk

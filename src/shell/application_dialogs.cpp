#include "dialogs/delete_confirm_dlg.h"
#include "dialogs/dialog_manager.h"
#include "dialogs/new_object_dlg.h"
#include "model/static/class.h"
#include "shell/application.h"

namespace pwk {

BoxAnswer CPwkApp::AppMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon, std::uint32_t helpContext)
{
    return m_host.ShowMessageBox(text, buttons, icon, helpContext);
}

// A box over the progress dialog must not give the windows back while the operation still runs.
void CPwkApp::EnableDialogs(bool enable)
{
    m_disabledCount += enable ? -1 : 1;
    m_pDialogManager->EnableAll(m_disabledCount == 0);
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

#include "dialogs/classes/member_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/static/class.h"

namespace pwk {

void CMemberDlg::SetObject(const DialogRequest&)
{
    m_class = GetMemberClass();
}

std::string CMemberDlg::GetTitle() const
{
    return CPwkDlg::GetTitle() + " [Class " + GetMemberClass()->GetName() + "]";
}

void CMemberDlg::EnableControls(bool enable)
{
    CPwkDlg::EnableControls(enable);
    m_controls.Enable(ParentButton, enable || m_class);
}

void CMemberDlg::OpenClassDialog()
{
    GetDialogManager().OpenDialog(DialogKey::Class, m_class.Get());
}

} // namespace pwk

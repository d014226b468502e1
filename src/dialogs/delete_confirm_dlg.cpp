#include "dialogs/delete_confirm_dlg.h"

#include "dialogs/base/modal_frame.h"
#include "platform/ui/help.h"
#include "platform/ui/main_window.h"

#include <QGridLayout>

namespace pwk {

namespace {

constexpr int kHelpContext = 111;

} // namespace

std::optional<bool> CDeleteConfirmDlg::Ask(const std::string& objectText, bool offerChoice)
{
    CDeleteConfirmDlg dialog(objectText, offerChoice);
    if (!RunModal(dialog))
        return std::nullopt;
    return dialog.m_controls.IsChecked(RemoveEverywhere);
}

CDeleteConfirmDlg::CDeleteConfirmDlg(const std::string& objectText, bool offerChoice) : QDialog(GetMainWindow())
{
    using namespace controls;
    BuildModalFrame(*this, m_controls.Build({
                               Group("Selected object", {Edit(ObjectText, "").ReadOnly()}),
                               Label(0, "Deleting an object will remove it from the current system.\n"
                                        "The Default system collects orphan objects, unless you check the following "
                                        "option."),
                               Check(RemoveEverywhere, "&Remove object from every systems"),
                           }));
    setWindowTitle("Deletion confirmation");
    AddHelpKey(*this, kHelpContext);
    m_controls.SetText(ObjectText, objectText);
    m_controls.SetChecked(RemoveEverywhere, true);
    m_controls.Enable(RemoveEverywhere, offerChoice);
    m_controls.Get(ObjectText).setFocusPolicy(Qt::ClickFocus);
}

} // namespace pwk

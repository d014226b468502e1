#include "platform/ui/tolm_dlg.h"

#include "platform/ui/help.h"
#include "platform/ui/main_window.h"

#include <QShortcut>

namespace pwk {

CTolmDlg::CTolmDlg(QWidget* parent) : QDialog(parent ? parent : GetMainWindow())
{
    new QShortcut(Qt::Key_F1, this, this, [this] { OnCommandHelp(); });
}

bool CTolmDlg::OnCommandHelp()
{
    const int context = GetHelpContext();
    if (context != 0)
        ShowHelp(context);
    return context != 0;
}

} // namespace pwk

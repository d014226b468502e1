/*
 * Frames a dialog's content with OK and Cancel, and runs a dialog modally between two calls that
 * switch the workbench's dialogs off and on again.
 */
#include "dialogs/base/modal_frame.h"

#include "platform/ui/wait_cursor.h"
#include "workbench/workbench.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>

namespace pwk {

QDialogButtonBox& BuildModalFrame(QDialog& dialog, QLayout* content)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    // The stretch of 1 gives spare height to the content; the buttons keep theirs.
    layout->addLayout(content, 1);
    layout->addWidget(buttons);
    return *buttons;
}

bool RunModal(QDialog& dialog)
{
    const WaitCursorPause pause;
    GetWorkbench().EnableDialogs(false);
    // Blocks until the dialog closes.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    GetWorkbench().EnableDialogs(true);
    return accepted;
}

} // namespace pwk

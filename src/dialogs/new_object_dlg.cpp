/*
 * Asks for a name and a description in a modal dialog and returns them, or nothing when the user
 * cancels. Ask is the only way in, as the constructor is private, and the kind passed to it
 * decides whether cancelling is possible.
 */
#include "dialogs/new_object_dlg.h"

#include "dialogs/base/modal_frame.h"
#include "platform/ui/qt_text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

namespace pwk {

std::optional<NewObjectTexts> CNewObjectDlg::Ask(NewObjectKind kind, const std::string& title,
                                                 const NewObjectTexts& preset)
{
    if (GetWorkbench().m_bQuickCreate)
        return preset;
    CNewObjectDlg dialog(kind, title, preset);
    if (!RunModal(dialog))
        return std::nullopt;
    return NewObjectTexts{dialog.m_controls.GetText(Name), dialog.m_controls.GetText(Description)};
}

CNewObjectDlg::CNewObjectDlg(NewObjectKind kind, const std::string& title, const NewObjectTexts& preset)
    : m_cancellable(kind != NewObjectKind::System)
{
    using namespace controls;
    QDialogButtonBox& buttons =
        BuildModalFrame(*this, m_controls.Build({Edit(Name, "&Name"), Text(Description, "&Description")}));
    buttons.button(QDialogButtonBox::Cancel)->setEnabled(m_cancellable);
    connect(buttons.addButton("&Help", QDialogButtonBox::HelpRole), &QPushButton::clicked, this,
            [this] { OnCommandHelp(); });

    setWindowTitle(ToQt(title));
    resize(420, 230);
    // The fields have to be built before they can take the preset, so this follows the call of
    // Build.
    m_controls.SetText(Name, preset.name);
    m_controls.SetText(Description, preset.description);
    m_controls.Focus(Name);
}

void CNewObjectDlg::reject()
{
    // Escape and the window's close button also lead to reject, so disabling the Cancel button
    // alone would not keep the dialog open.
    if (m_cancellable)
        CTolmDlg::reject();
}

} // namespace pwk

#pragma once

#include <QDialog>

#include <string>

namespace pwk {

/// The base of the property and entry dialogs: F1 shows the dialog's own help topic.
class CTolmDlg : public QDialog
{
public:
    /// Without a parent the dialog belongs to the main window, and stays in front of it.
    explicit CTolmDlg(QWidget* parent = nullptr);

    virtual std::string GetDialogName() const = 0;
    virtual int GetHelpContext() const = 0;

    /// For F1 and a Help button. False when the dialog has no context.
    bool OnCommandHelp();
};

} // namespace pwk

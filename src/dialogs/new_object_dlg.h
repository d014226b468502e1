#pragma once

#include "dialogs/base/control_set.h"
#include "platform/ui/tolm_dlg.h"
#include "workbench/workbench.h"

namespace pwk {

/// Asks for the name and the description of an object that is about to be made.
class CNewObjectDlg : public CTolmDlg
{
public:
    enum Id : ControlId
    {
        Name = 1092,
        Description = 1141,
    };

    /// Nothing on Cancel, which a system does not offer. Under Quick Create: the preset, without a window.
    static std::optional<NewObjectTexts> Ask(NewObjectKind kind, const std::string& title,
                                             const NewObjectTexts& preset = {});

    std::string GetDialogName() const override { return "New"; }
    int GetHelpContext() const override { return 248; }

private:
    CNewObjectDlg(NewObjectKind kind, const std::string& title, const NewObjectTexts& preset);
    void reject() override;

    ControlSet m_controls;
    bool m_cancellable;
};

} // namespace pwk

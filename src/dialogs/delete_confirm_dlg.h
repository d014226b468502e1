#pragma once

#include "dialogs/base/control_set.h"

#include <QDialog>

#include <optional>

namespace pwk {

/// Shows the object that is about to be deleted, and asks whether it leaves every system or only the current one.
class CDeleteConfirmDlg : public QDialog
{
public:
    enum Id : ControlId
    {
        ObjectText = 1013,
        RemoveEverywhere = 1014,
    };

    /// Whether to remove it from every system; nothing on Cancel. Without `offerChoice`, OK always means yes.
    static std::optional<bool> Ask(const std::string& objectText, bool offerChoice);

private:
    CDeleteConfirmDlg(const std::string& objectText, bool offerChoice);

    ControlSet m_controls;
};

} // namespace pwk

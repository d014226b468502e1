#pragma once

#include "dialogs/lists/member_list.h"
#include "dialogs/pwk_dlg.h"

namespace pwk {

/// Binds an event to an operation of the class that its system describes.
class CEventBindingDlg : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Unselect = 5,
        Operations = 1241,
        EventName = 1256,
    };

    CEventBindingDlg();

    std::string GetDialogName() const override { return "StoredProcedure"; }
    void FillList(CCtrlObList& list, ControlId control) override;

private:
    void SetObject(const DialogRequest& request) override;
    std::string GetTitle() const override { return "Operation [Event " + GetObject()->GetName() + "]"; }
    void RefreshLists() override;
    void UpdateControls() override;
    bool Store() override;
    void OnUnselect();

    CMMGOperationList m_operations;
};

} // namespace pwk

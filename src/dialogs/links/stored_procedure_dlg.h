/*
 * Declares a property dialog whose subject is a single operation. It overrides the base dialog's
 * steps for checking and taking a request, giving the title, loading, updating controls and
 * storing, and owns the list of procedures for as long as it exists.
 */
#pragma once

#include "dialogs/links/catalogue_lists.h"
#include "dialogs/pwk_dlg.h"

namespace pwk {

/// Links one operation to a stored procedure.
class CStoredProcedureDlg final : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Unselect = 5,
        Procedures = 1241,
        Binding = 1256,
    };

    CStoredProcedureDlg();

    std::string GetDialogName() const override { return "StoredProcedure"; }
    void FillList(CCtrlObList& list, ControlId control) override;

private:
    bool CanOpen(const DialogRequest& request) override;
    void SetObject(const DialogRequest& request) override;
    std::string GetTitle() const override;
    void Load() override;
    void UpdateControls() override;
    bool Store() override;
    void OnUnselect();

    CMMGStoredProcList m_procedures;
};

} // namespace pwk

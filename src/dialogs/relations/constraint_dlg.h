#pragma once

#include "dialogs/lists/ctrl_ob_list.h"
#include "dialogs/pwk_dlg.h"

namespace pwk {

class CMMConstraint;

/// The constraints of a class, a role or an association.
class CConstraintDlg : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Add = 1132,
        Remove = 1133,
        Description = 1141,
        ConstraintText = 1157,
        Constraints = 1181,
    };

    CConstraintDlg();

    std::string GetDialogName() const override { return "Constraint"; }
    void FillList(CCtrlObList& list, ControlId control) override;

private:
    void SetObject(const DialogRequest& request) override;
    std::string GetTitle() const override;
    void RefreshLists() override;
    void Load() override;
    bool Store() override;

    bool IsConstraintLink() const;
    /// Drops the edits.
    void ShowConstraint(const CMMConstraint* constraint);
    void OnSelect();
    void OnAdd();
    void OnRemove();
    void OpenOwnerDialog();

    CCtrlObList m_constraints;
    /// The one that the fields show.
    Handle<CMMConstraint> m_current;
    /// While Add runs, Store makes a new constraint instead of changing the current one.
    bool m_adding = false;
};

} // namespace pwk

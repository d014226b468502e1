#pragma once

#include "dialogs/lists/class_list.h"
#include "dialogs/pwk_dlg.h"
#include "dialogs/relations/association_type.h"
#include "dialogs/relations/role_side.h"

namespace pwk {

/// Shows an association as two sets of roles, and edits one role of each.
/// Among the dirty controls, a side's list stands for all its fields, and the class list for the radio buttons too.
class CAssociationDlg : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Type = 1012,
        SourceQualifier = 1013,
        VirtualInheritance = 1014,
        AsAttributes = 1025,
        AsClass = 1026,
        AsNothing = 1027,
        TargetQualifier = 1067,
        Description = 1141,
        Sources = 1155,
        Targets = 1156,
        Reverse = 1157,
        TargetRole = 1158,
        SourceMultiplicity = 1159,
        TargetMultiplicity = 1160,
        Classes = 1161,
        SourceRole = 1162,
        Name = 1163,
        SourceConstraints = 1165,
        Properties = 1166,
        SourceAccess = 1174,
        TargetConstraints = 1175,
        TargetAccess = 1225,
    };

    CAssociationDlg();

    std::string GetDialogName() const override { return "Association"; }
    int GetHelpContext() const override;
    void FillList(CCtrlObList& list, ControlId control) override;

private:
    Control MakeRoleList(RoleSide& side, const char* label);
    Control MakeRoleFields(RoleSide& side, const char* title);
    Control MakeProperties();

    void SetObject(const DialogRequest& request) override;
    void EnableControls(bool enable) override;
    void RefreshLists() override;
    void Load() override;
    void UpdateControls() override;
    bool Store() override;

    AssociationType GetType() const;
    void AddNewRoles();
    /// Gives a side whose role has gone another one, from the other side if need be.
    void EnsureSelection(RoleSide& side, RoleSide& other);
    void DropEdits(const RoleSide& side);
    void StoreAssociationClass();

    void OnRoleSwitch(RoleSide& side);
    void OnPropertiesChanged();
    void OnReverse();

    RoleSide m_source{m_controls,
                      {Sources, SourceRole, SourceMultiplicity, SourceConstraints, SourceQualifier, SourceAccess}};
    RoleSide m_target{m_controls,
                      {Targets, TargetRole, TargetMultiplicity, TargetConstraints, TargetQualifier, TargetAccess}};
    CMMGClassList m_classes;
};

} // namespace pwk

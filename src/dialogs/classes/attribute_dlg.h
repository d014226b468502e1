/*
 * Declares the property dialog of an attribute, which adds its own control ids to the inherited
 * ones and tells the member dialog which class owns the attribute.
 */
#pragma once

#include "dialogs/classes/member_dlg.h"

namespace pwk {

class CAttributeDlg : public CMemberDlg
{
public:
    enum Id : ControlId
    {
        TableName = 1086,
        ColumnName = 1087,
        DatabaseName = 1088,
        ColumnType = 1089,
        AddAccessors = 1132,
        DefaultValue = 1143,
        Derived = 1145,
        GenerateSerialize = 1290,
        GenerateDump = 1291,
        GenerateInitialisation = 1294,
    };

    CAttributeDlg();

    std::string GetDialogName() const override { return "Attribute"; }

private:
    CMMClass* GetMemberClass() const override;
    bool Store() override;
};

} // namespace pwk

#pragma once

#include "dialogs/classes/member_dlg.h"

namespace pwk {

class COperationDlg : public CMemberDlg
{
public:
    enum Id : ControlId
    {
        Virtual = 1019,
        Abstract = 1020,
        Friend = 1021,
        Constant = 1022,
        Macro = 1023,
        GenerateInline = 1047,
        Signature = 1139,
        CodeButton = 1144,
        Linked = 1242,
        RepositoryButton = 1243,
        Procedure = 1244,
    };

    COperationDlg();

    std::string GetDialogName() const override { return "Operation"; }

private:
    CMMClass* GetMemberClass() const override;
    bool IsNameValid(std::string& name) const override;
    bool Store() override;
    void UpdateControls() override;
    std::string GetProcedureText() const;
    void OpenCodeDialog();
};

} // namespace pwk

#include "dialogs/classes/operation_dlg.h"

#include "dialogs/classes/code_dlg.h"
#include "dialogs/dialog_manager.h"
#include "model/static/class.h"

namespace pwk {

COperationDlg::COperationDlg()
{
    using namespace controls;
    using O = CMMClassOperation;

    Page general{"General", 385};
    general.controls = {
        TypeCombo(Type, "&Type").Bind(&O::GetReturnType, &O::SetReturnType),
        Edit(Signature, "&Arg. list").Bind(&O::GetSignature, &O::SetSignature),
        Row({
            AccessChoice(AccessLevel, "Acc&ess").Bind(&O::GetAccess, &O::SetAccess),
            Stretch(),
            Button(CodeButton, "C&ode...", [this] { OpenCodeDialog(); }),
        }),
        Group("", {Row({
                      Column({
                          Check(Virtual, "Virtual").Bind(&O::IsVirtual, &O::SetVirtual),
                          Check(Abstract, "Abstract").Bind(&O::IsAbstract, &O::SetAbstract),
                      }),
                      Column({
                          Check(Static, "Static").Bind(&O::IsStatic, &O::SetStatic),
                          Check(Friend, "Friend").Bind(&O::IsFriend, &O::SetFriend),
                      }),
                      Column({
                          Check(Constant, "&Constant").Bind(&O::IsConst, &O::SetConst),
                          Check(Macro, "Macro").Bind(&O::IsMacro, &O::SetMacro),
                      }),
                  })}),
    };

    Page implement{"Implement", 384};
    implement.controls = {
        Code(PreText, "P&re-text").Bind(&O::GetPreText, &O::SetPreText),
        Code(PostText, "P&ost-text").Bind(&O::GetPostText, &O::SetPostText),
        Check(GenerateInline, "Generate &inline").Bind(&O::IsInline, &O::SetInline),
    };

    Page repository{"Repository", 725};
    repository.controls = {
        Edit(Procedure, "Proc.").Shows([this] { return GetProcedureText(); }).ReadOnly(),
        Row({
            Check(Linked, "Linked operation").Shows(&O::GetProcedureId).ReadOnly(),
            Stretch(),
            Button(RepositoryButton, "&Repository",
                   [this] { GetDialogManager().OpenRepositoryDialog(DialogKey::ProcedureBinding, GetObject()); }),
        }),
    };

    BuildFrame({
        .header = {Edit(Name, "&Name").Bind(&O::GetName, &O::SetName).Validate(FieldRule::ObjectName)},
        .pages = {general, implement, repository},
        .footer = {Text(Description, "&Description").Bind(&O::GetDescription, &O::SetDescription)},
        .openParent = [this] { OpenClassDialog(); },
    });
}

CMMClass* COperationDlg::GetMemberClass() const
{
    return Edited<CMMClassOperation>().GetClass();
}

bool COperationDlg::IsNameValid(std::string& name) const
{
    return CMMClassOperation::IsOperatorName(name) || CPwkDlg::IsNameValid(name);
}

// Each setter judges against what is stored already, so the order decides which of two clashing flags is refused.
bool COperationDlg::Store()
{
    StoreDirty({Name, Description, Abstract, Virtual, Static, Friend, Constant, Macro, AccessLevel, Signature, Type,
                PostText, PreText, GenerateInline});
    return true;
}

void COperationDlg::UpdateControls()
{
    m_controls.SetText(CodeButton, Edited<CMMClassOperation>().HasCode() ? "C&ode*..." : "C&ode...");
}

std::string COperationDlg::GetProcedureText() const
{
    const auto& operation = Edited<CMMClassOperation>();
    return operation.GetProcedureId() == 0 ? "" : operation.GetDatabaseName() + ".." + operation.GetProcedureName();
}

void COperationDlg::OpenCodeDialog()
{
    GetDialogManager().OpenDialog(DialogKey::Code, GetObject(),
                                  CInline::GetPageFor(m_controls.IsChecked(GenerateInline)));
}

} // namespace pwk

#include "dialogs/links/stored_procedure_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/static/class.h"
#include "repository/repository_connection.h"

#include <fmt/core.h>

namespace pwk {

CStoredProcedureDlg::CStoredProcedureDlg()
{
    using namespace controls;

    Page general{"General", 727};
    general.controls = {
        Label(Binding),
        List(Procedures, "&Name").OnChange([this] {
            MarkModified();
            UpdateControls();
        }),
    };
    BuildFrame({
        .pages = {general},
        .side = {Button(Unselect, "U&nselect", [this] { OnUnselect(); })},
        .openParent = [this] { GetDialogManager().OpenDialog(DialogKey::Operation, GetObject()); },
    });
    m_procedures.Attach(*this, Procedures);
}

bool CStoredProcedureDlg::CanOpen(const DialogRequest& request)
{
    return GetProjectConnection(request.object->GetProject()) != nullptr;
}

void CStoredProcedureDlg::SetObject(const DialogRequest&)
{
    m_procedures.SetSelection(true);
}

std::string CStoredProcedureDlg::GetTitle() const
{
    const auto& operation = Edited<CMMClassOperation>();
    return fmt::format("Repository link {} [Class {}]", operation.GetName(), operation.GetClass()->GetName());
}

void CStoredProcedureDlg::FillList(CCtrlObList&, ControlId)
{
    m_procedures.Fill(*Edited<CMMClassOperation>().GetClass());
}

void CStoredProcedureDlg::Load()
{
    const auto& operation = Edited<CMMClassOperation>();
    m_controls.SetText(Binding,
                       operation.IsLinked() ? operation.GetDatabaseName() + ".." + operation.GetProcedureName() : "");

    const auto offersLink = [&] {
        m_procedures.Refill();
        m_procedures.ClearSelection();
        return operation.IsLinked() ? m_procedures.SelectByNumber(operation.GetProcedureId())
                                    : !m_procedures.GetItems().empty();
    };
    if (!offersLink() && m_procedures.IsSelection())
    {
        m_procedures.SetSelection(false);
        offersLink();
    }
}

void CStoredProcedureDlg::UpdateControls()
{
    m_controls.Enable(Unselect, m_procedures.HasSelection());
}

void CStoredProcedureDlg::OnUnselect()
{
    m_procedures.ClearSelection();
    MarkModified();
    UpdateControls();
}

bool CStoredProcedureDlg::Store()
{
    auto& operation = Edited<CMMClassOperation>();
    if (m_procedures.HasSelection())
        operation.LinkToStoredProcedure(m_procedures.GetCurrentKey());
    else
        operation.Unlink();
    return true;
}

} // namespace pwk

/*
 * Lists the systems of the edited project and offers buttons to add, remove and show them. The
 * work itself is done by m_systems, which is attached to the list control; the dialog adds the
 * layout, the enabling of buttons and the question before a removal.
 */
#include "dialogs/project/system_list_dlg.h"

#include "model/project.h"
#include "workbench/workbench.h"

namespace pwk {

CSystemListDlg::CSystemListDlg()
{
    using namespace controls;
    // Shared by the double click and the button, so both do the same.
    const auto showDiagrams = [this] { m_systems.ShowSelectedDiagrams(); };

    Page general{"General", 305};
    general.controls = {List(Systems).MultiSelect().OnChange([this] { UpdateControls(); }).OnDoubleClick(showDiagrams)};
    BuildFrame({
        .pages = {general},
        .side =
            {
                Button(AddStatic, "Add S&tat.", [this] { m_systems.AddStaticSystem(); }),
                Button(AddDynamic, "Add &Dyn.", [this] { m_systems.AddDynamicSystem(); }),
                Button(Remove, "&Remove", [this] { OnRemove(); }),
                Button(ShowSystem, "&Show...", [this] { m_systems.OnShow(); }),
                Button(ShowDiagram, "&Show Gr.", showDiagrams),
            },
        .size = {420, 340},
    });
    m_systems.Attach(*this, Systems);
    m_systems.SetPickOnly();
}

void CSystemListDlg::FillList(CCtrlObList&, ControlId)
{
    m_systems.Fill(Edited<CMMOMT>());
}

std::string CSystemListDlg::GetTitle() const
{
    return "System [Project " + GetObject()->GetName() + "]";
}

// Runs on each change of the selection as well as at the end of Refresh, so the buttons follow the
// list.
void CSystemListDlg::UpdateControls()
{
    m_controls.Enable({AddStatic, AddDynamic, Remove, ShowSystem, ShowDiagram}, m_systems.HasSelection());
}

// An answer other than Yes leaves the systems as they are.
void CSystemListDlg::OnRemove()
{
    if (GetWorkbench().AppMessageBox("You are about to remove systems \nDo you confirm the operation ?",
                                     BoxButtons::YesNo, BoxIcon::Question) == BoxAnswer::Yes)
        m_systems.OnRemove();
}

} // namespace pwk

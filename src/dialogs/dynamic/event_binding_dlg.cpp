#include "dialogs/dynamic/event_binding_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/dynamic/event.h"
#include "model/static/class.h"

namespace pwk {

using Scope = CMMGOperationList::Scope;

CEventBindingDlg::CEventBindingDlg()
{
    using namespace controls;

    Page general{"General", 727};
    general.controls = {List(Operations).Tracked().OnChange([this] { UpdateControls(); })};
    BuildFrame({
        .header = {Edit(EventName, "&Name").Shows(&CMMEvent::GetName).ReadOnly()},
        .pages = {general},
        .side = {Button(Unselect, "U&nselect", [this] { OnUnselect(); })},
        .openParent = [this] { GetDialogManager().OpenDialog(DialogKey::Event, GetObject()); },
        .size = {520, 320},
    });
    m_controls.Show({PageCombo}, false);
    m_operations.Attach(*this, Operations);
    m_operations.SetPickOnly();
}

void CEventBindingDlg::SetObject(const DialogRequest&)
{
    m_operations.SetScope(Scope::OwnClass);
}

void CEventBindingDlg::FillList(CCtrlObList&, ControlId)
{
    if (const CMMClass* owner = Edited<CMMEvent>().FindSystemLinkedClass())
        m_operations.Fill(*owner);
}

void CEventBindingDlg::RefreshLists()
{
    m_operations.Refill();
    if (IsModified())
        return;
    m_operations.ClearSelection();
    const CMMClassOperation* bound = Edited<CMMEvent>().PeekLinkedOperation();
    while (bound && !m_operations.SelectByObject(bound) && m_operations.GetScope() != Scope::AllSuperClasses)
    {
        const bool narrowest = m_operations.GetScope() == Scope::OwnClass;
        m_operations.SetScope(narrowest ? Scope::DirectSuperClasses : Scope::AllSuperClasses);
        m_operations.Refill();
    }
}

void CEventBindingDlg::UpdateControls()
{
    const bool bound = !IsModified() && Edited<CMMEvent>().PeekLinkedOperation();
    m_controls.Enable(Unselect, bound || m_operations.HasSelection());
}

void CEventBindingDlg::OnUnselect()
{
    m_operations.ClearSelection();
    MarkDirty(Operations);
    UpdateControls();
}

bool CEventBindingDlg::Store()
{
    const auto selected = m_operations.GetSelected<CMMClassOperation>();
    Edited<CMMEvent>().SetLinkedOperation(selected.empty() ? nullptr : selected.front());
    return true;
}

} // namespace pwk

/*
 * Lists the classes of a static model by name, opens the dialogs of the selected ones, lets them
 * be dragged, and can hand the first of them to a system.
 */
#include "dialogs/lists/class_list.h"

#include "dialogs/dialog_manager.h"
#include "model/static/static_model.h"

namespace pwk {

void CMMGClassList::Attach(CPwkDlg& dialog, ControlId control)
{
    CCtrlObList::Attach(dialog, control);
    EnableDrag(ElementDrag::Kind::Classes);
}

void CMMGClassList::Fill(const CMMOMTStatic& model)
{
    for (const CMMClass* listed : model.GetClassList())
        AddItem({.text = listed->GetName(), .object = listed, .sortText = listed->GetName()});
}

void CMMGClassList::OnShow()
{
    GetDialogManager().OpenDialogs(DialogKey::Class, GetSelected());
}

void CMMGClassList::LinkClassToSystem(CMMSystem& system)
{
    // Without a selected class the system keeps the link that it has.
    if (const auto selected = GetSelected<CMMClass>(); !selected.empty())
        system.SetLinkedClass(selected.front());
}

} // namespace pwk

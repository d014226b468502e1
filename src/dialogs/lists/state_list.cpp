/*
 * Shows at most one state, the first source or target of the dialog's event, and opens or deletes
 * it when selected.
 */
#include "dialogs/lists/state_list.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/pwk_dlg.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"

namespace pwk {

void CMMGStateList::Load()
{
    // The cast throws std::bad_cast if the dialog's object is not an event.
    const auto& event = dynamic_cast<const CMMEvent&>(*GetDialog().GetObject());
    const auto& ids = m_end == End::Source ? event.GetSourceStateIds() : event.GetTargetStateIds();
    // An event without ids on this side, or a null result from FindState, leaves the list empty.
    if (const CMMState* state = ids.empty() ? nullptr : event.GetProject()->GetDynamicModel()->FindState(ids.front()))
        AddItem({.text = state->GetName(), .object = state});
}

void CMMGStateList::OnRemove()
{
    for (const CMMState* state : GetSelected<CMMState>())
        state->GetProject()->GetDynamicModel()->DeleteState(state->GetId());
}

void CMMGStateList::OnShow()
{
    GetDialogManager().OpenDialogs(DialogKey::State, GetSelected());
}

} // namespace pwk

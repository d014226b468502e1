#include "dialogs/dynamic/event_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/dynamic/event.h"

namespace pwk {

CEventDlg::CEventDlg()
{
    using namespace controls;
    using E = CMMEvent;

    Page general{"General", 816};
    general.controls = {
        Edit(Attribute, "&Attribute").Bind(&E::GetAttribut, &E::SetAttribut),
        Edit(Guard, "&Guard").Bind(&E::GetGuard, &E::SetGuard),
        Edit(Action, "Act&ion").Bind(&E::GetAction, &E::SetAction),
        Edit(Type, "&Type").Shows([] { return "Single"; }).ReadOnly(),
        LineList(SourceState, "&Source state").OnDoubleClick([this] { m_source.OnShow(); }),
        LineList(TargetState, "&Target state").OnDoubleClick([this] { m_target.OnShow(); }),
    };
    const auto bind = [this] { GetDialogManager().OpenRepositoryDialog(DialogKey::EventBinding, GetObject()); };
    BuildFrame({
        .header = {Row({Edit(Name, "&Name").Bind(&E::GetName, &E::SetName).Validate(FieldRule::ObjectName),
                        Button(BindOperation, "...", bind)})},
        .pages = {general},
        .footer = {Text(Description, "&Description").Bind(&E::GetDescription, &E::SetDescription)},
        .size = {500, 360},
    });
    m_controls.Show({PageCombo}, false);
    m_source.Attach(*this, SourceState);
    m_target.Attach(*this, TargetState);
    m_source.SetPickOnly();
    m_target.SetPickOnly();
}

void CEventDlg::RefreshLists()
{
    m_source.Refill();
    m_target.Refill();
}

void CEventDlg::UpdateControls()
{
    const auto& event = Edited<CMMEvent>();
    m_controls.Enable(Name, !event.PeekLinkedOperation());
    m_controls.Enable(BindOperation, event.FindSystemLinkedClass() != nullptr);
}

bool CEventDlg::Store()
{
    // A name typed before the event was bound gives way to the operation's.
    if (Edited<CMMEvent>().PeekLinkedOperation())
        ClearDirty(Name);
    StoreDirty({Guard, Action, Attribute, Description, Name});
    return true;
}

} // namespace pwk

/*
 * Runs the life of a property dialog: opening on an object, refreshing, tracking edits, storing
 * and closing. Open takes the read lock, the first edit asks for the exclusive one, and DoUpdate
 * stores the edits and frees it again. CheckObject guards most of these paths and turns the dialog
 * read-only once its object has gone. Closing paths end in DestroyWindow, after a question where
 * edits are pending.
 */
#include "dialogs/pwk_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/object.h"
#include "model/project.h"
#include "workbench/workbench.h"

#include <QCloseEvent>
#include <QGuiApplication>

namespace pwk {

bool IsShiftHeld()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

CPwkDlg::~CPwkDlg() = default;

bool CPwkDlg::IsFor(const CMMBaseClass* object, DialogKey key) const
{
    return m_object == ElementHandle(object) && IsKind(key);
}

bool CPwkDlg::CanOpen(const DialogRequest&)
{
    return true;
}

void CPwkDlg::SetObject(const DialogRequest&) {}

void CPwkDlg::FillList(CCtrlObList&, ControlId) {}

bool CPwkDlg::Open(const DialogRequest& request)
{
    // CanOpen is asked first, so a refusal there leaves the locks and the present object alone.
    if (!CanOpen(request) || !m_locks.TurnTo(request.object))
        return false;
    m_key = request.key;
    m_object = request.object;
    m_changeStamp.reset();
    // Must be set before Refresh, which does nothing while CheckObject finds the dialog closed.
    m_bOpen = true;
    if (m_bReadOnly)
        SetReadOnly(false);
    SetObject(request);
    Refresh(kRefreshAll);
    return true;
}

void CPwkDlg::DestroyWindow()
{
    // A second call finds the flag cleared and returns, so the cleanup runs once.
    if (!std::exchange(m_bOpen, false))
        return;
    OnDestroy();
    m_locks.ReleaseAll();
    GetDialogManager().RemoveDialog(*this);
    hide();
    deleteLater();
}

bool CPwkDlg::IsObjectValid() const
{
    // A handle that was never set counts as valid; one that was set and has lost its object does
    // not.
    return m_object || !m_object.IsSet();
}

bool CPwkDlg::CheckObject()
{
    if (!m_bReadOnly && !IsObjectValid())
        SetReadOnly(true);
    return m_bOpen && !m_bReadOnly;
}

void CPwkDlg::SetReadOnly(bool readOnly)
{
    // Set before the calls below, so that a nested CheckObject does not start this again.
    m_bReadOnly = readOnly;
    EnableControls(!readOnly);
    if (readOnly)
    {
        ClearModified();
        SetAttached(true);
    }
}

void CPwkDlg::RefreshAfterChange()
{
    if (!m_object.IsSet())
        return;
    // While there are edits the values are left out, or the reload would overwrite what the user
    // has typed.
    if (m_bReadOnly)
        EnableControls(false); // The object's parent may have followed it.
    else
        Refresh(m_bModified ? kRefreshContents.Without(RefreshPart::Values) : kRefreshContents);
}

void CPwkDlg::RequestRefresh()
{
    m_changeStamp.reset();
    if (CMMOMT* project = GetObjectProject())
        project->SetChangeFlags(project->GetChangeFlags() | Modified::Refresh);
}

void CPwkDlg::Refresh(RefreshMask mask)
{
    if (!CheckObject())
        return;
    if (mask != RefreshPart::Title)
        FillTypeCombos();
    // Lists are filled before Load, because Load may select a row in them, as CSystemDlg does with
    // the owner class.
    if (mask.Has(RefreshPart::Lists))
        RefreshLists();
    if (mask.Has(RefreshPart::Values) && (!m_changeStamp || m_changeStamp != GetObjectRevision()))
    {
        Load();
        // Only now: reading generated code moves the revision.
        m_changeStamp = GetObjectRevision();
    }
    if (mask.Has(RefreshPart::Title))
        m_title = GetTitle();
    ShowState();
    UpdateControls();
}

// Projects and systems have no revision, and are loaded at every refresh.
std::optional<std::uint32_t> CPwkDlg::GetObjectRevision() const
{
    const auto* object = dynamic_cast<const CMMObject*>(GetObject());
    return object ? std::optional(object->GetRevision()) : std::nullopt;
}

std::string CPwkDlg::GetTitle() const
{
    return GetDialogName() + " " + GetObject()->GetName();
}

void CPwkDlg::MarkModified()
{
    if (m_bModified || !CheckObject())
        return;
    // A refusal is reported, and the edit is kept all the same: Update asks for the lock again.
    m_locks.TakeExclusive();
    m_bModified = true;
    SetAttached(true);
    ShowState();
}

void CPwkDlg::MarkDirty(ControlId control)
{
    MarkModified();
    // MarkModified does nothing when the object is gone, and then no control may become dirty
    // either.
    if (m_bModified)
        m_dirty.insert(control);
}

void CPwkDlg::ClearModified()
{
    m_dirty.clear();
    m_bModified = false;
    m_locks.ReleaseExclusive();
    ShowState();
}

// True also when there was nothing to store. The lock comes first, then the rules, then Store; the
// first failure ends the update and leaves the dialog modified.
bool CPwkDlg::DoUpdate()
{
    if (!CheckObject() || !m_bModified)
        return true;
    if (!m_locks.TakeExclusive() || !ValidateFields() || !Store())
        return false;
    ClearModified();
    // The model may have refused or corrected a value, and the next edit must start from what it holds.
    m_changeStamp.reset();
    Refresh(kRefreshContents);
    return true;
}

void CPwkDlg::OnUpdate()
{
    // Read before the update, which may ask questions; Shift could be up again by the time they
    // are answered.
    const bool close = IsShiftHeld();
    if (DoUpdate() && close)
        OnCancel();
}

void CPwkDlg::OnCancel()
{
    // Refused means Cancel, or Yes followed by a failed update. Both keep the dialog open with its
    // edits.
    if (!CheckObject() || !m_bModified || AskToSave("Save modified values before quit?") != SaveOutcome::Refused)
        DestroyWindow();
}

void CPwkDlg::reject()
{
    OnCancel();
}

void CPwkDlg::closeEvent(QCloseEvent* event)
{
    OnCancel();
    // The window may close only if OnCancel has really closed the dialog; otherwise the event is
    // ignored.
    event->setAccepted(!m_bOpen);
}

SaveOutcome CPwkDlg::AskToSave(const std::string& question)
{
    switch (GetWorkbench().AppMessageBox(question, BoxButtons::YesNoCancel, BoxIcon::Question))
    {
    case BoxAnswer::Yes: return DoUpdate() ? SaveOutcome::Saved : SaveOutcome::Refused;
    case BoxAnswer::No: return SaveOutcome::NotSaved;
    default: return SaveOutcome::Refused;
    }
}

SaveOutcome CPwkDlg::AskSaveChanges(bool ask, bool closing)
{
    if (!CheckObject() || !m_bModified)
        return SaveOutcome::NotSaved;
    if (!ask)
        return DoUpdate() ? SaveOutcome::Saved : SaveOutcome::Refused;
    Activate();
    return AskToSave(m_title + (closing ? "\r\rSave modified values before close?" : "\r\rSave modified values?"));
}

// Neither flag set means discard: the dialog closes and its edits are lost. With close alone it
// saves without asking and then closes, with ask alone it asks and stays open, and with both it
// asks and closes unless refused.
SaveOutcome CPwkDlg::RequestClose(bool ask, bool close)
{
    const bool discard = !ask && !close;
    const SaveOutcome outcome = discard ? SaveOutcome::NotSaved : AskSaveChanges(ask, close);
    if (discard || (close && outcome != SaveOutcome::Refused))
        DestroyWindow();
    return outcome;
}

void CPwkDlg::OnAttach()
{
    if (!m_bAttached)
        return SetAttached(true);
    // Pending edits keep the dialog pinned, since a free one could be turned to another object.
    if (m_bModified)
        return;
    // One free dialog of a kind is enough.
    if (GetDialogManager().FindReusableDialog(m_key))
        DestroyWindow();
    else
        SetAttached(false);
}

} // namespace pwk

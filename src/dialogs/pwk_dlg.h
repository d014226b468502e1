#pragma once

#include "dialogs/base/control_set.h"
#include "dialogs/base/dialog_request.h"
#include "dialogs/base/object_locks.h"
#include "model/handle.h"
#include "model/host.h"
#include "platform/ui/tolm_dlg.h"

#include <optional>
#include <set>
#include <vector>

class QStackedWidget;

namespace pwk {

class CCtrlObList;

enum class RefreshPart : unsigned
{
    Title = 1,
    Values = 2,
    Lists = 4,
    NewObject = 8, ///< The dialog has just been given its object.
};
using RefreshMask = Flags<RefreshPart>;
inline constexpr RefreshMask kRefreshContents = RefreshPart::Title | RefreshPart::Values | RefreshPart::Lists;
inline constexpr RefreshMask kRefreshAll = kRefreshContents | RefreshPart::NewObject;

enum class SaveOutcome
{
    Refused,
    Saved,
    NotSaved
};

/// The base of the modeless property dialogs. It edits one element, and writes the edits only on Update.
///
/// A dialog declares its controls with BuildFrame, in its constructor, and names their order of storing in Store.
/// No handler of a control runs once the object is gone, and neither do Load, Store and the parts of Refresh.
class CPwkDlg : public CTolmDlg
{
public:
    enum FrameControl : ControlId
    {
        CloseButton = 2,
        HelpButton = 9,
        UpdateButton = 1131,
        ParentButton = 1213,
        PageCombo = 1215,
        UnpinButton = 1263,
        PinButton = 1264,
        InfoButton = 1265,
    };

    ~CPwkDlg() override;

    DialogKey GetDialogKey() const { return m_key; }
    /// Whether the dialog can be reused for that key.
    virtual bool IsKind(DialogKey key) const { return key == m_key; }
    virtual bool IsFor(const CMMBaseClass* object, DialogKey key) const;
    /// That of the page shown.
    int GetHelpContext() const override;

    /// Turns to the object, and gives the previous one up. False, with nothing changed, when it cannot be read.
    bool Open(const DialogRequest& request);
    /// Null once the object is gone.
    CMMBaseClass* GetObject() const { return m_object.Get(); }
    /// Null once the project is closed.
    CMMOMT* GetObjectProject() const { return m_object.GetProject(); }

    bool IsModified() const { return m_bModified; }
    /// Whether the object is gone.
    bool IsReadOnly() const { return m_bReadOnly; }
    /// An attached (pinned) dialog is never reused.
    bool IsAttached() const { return m_bAttached; }
    void SetAttached(bool attached);
    /// Whether the dialog itself keeps every other window disabled.
    virtual bool IsExclusive() const { return false; }

    int GetPage() const;
    void SelectPage(int page);
    /// The page shown, for a control that is on every page or on none.
    int GetPageOfControl(ControlId control) const;
    void FocusControl(ControlId control);
    /// The first one that can be edited on the page shown. Its text is selected, so that typing replaces a name.
    void FocusFirstField();
    void Activate();
    ControlSet& GetControls() { return m_controls; }

    void RefreshAfterChange();
    /// Has the next idle pass reload the dialog.
    virtual void RequestRefresh();
    /// Gives one of the dialog's binders its rows.
    virtual void FillList(CCtrlObList& list, ControlId control);

    /// Stores the edits. False, with the dialog still modified, when the lock or a value is refused.
    bool DoUpdate();
    /// See CDialogManager::CloseDialogs.
    SaveOutcome RequestClose(bool ask, bool close);
    /// Closes without a question. The object itself is deleted when control is back in the event loop.
    void DestroyWindow();

protected:
    struct Page
    {
        std::string name;
        int helpContext = 0;
        std::vector<Control> controls{};
    };

    struct Frame
    {
        /// Above the pages and below them, whichever is shown: the name and the description.
        std::vector<Control> header{};
        std::vector<Page> pages{};
        std::vector<Control> footer{};
        /// Below the buttons that all dialogs have.
        std::vector<Control> side{};
        /// With it, the frame has a PARENT button. Unlike other handlers it may run when the object is gone.
        std::function<void()> openParent{};
        /// At first; the controls may need more.
        QSize size{560, 380};
    };

    void BuildFrame(Frame frame);

    /// The object, which must be a `T`.
    template <class T>
    T& Edited() const
    {
        return dynamic_cast<T&>(*GetObject());
    }

    // Opening and closing
    /// Asked before the read lock is taken.
    virtual bool CanOpen(const DialogRequest& request);
    /// The dialog has a new object, which it is about to show.
    virtual void SetObject(const DialogRequest& request);
    virtual bool IsObjectValid() const;
    /// Buttons and lists work only while there is an object.
    virtual void EnableControls(bool enable);
    virtual void OnDestroy() {}

    // Showing
    /// Runs the parts below that the mask asks for.
    virtual void Refresh(RefreshMask mask);
    /// Without its "*". Here: the dialog's name and the object's.
    virtual std::string GetTitle() const;
    /// Here: shows every bound property. An object is loaded only when its revision has moved.
    virtual void Load();
    virtual void RefreshLists() {}
    /// Labels and enables the controls that depend on the object or on each other. Ends every Refresh.
    virtual void UpdateControls() {}

    // Editing
    /// The first edit takes the exclusive lock and pins the dialog.
    void MarkModified();
    void MarkDirty(ControlId control);
    bool IsDirty(ControlId control) const { return m_dirty.contains(control); }
    bool HasDirtyControls() const { return !m_dirty.empty(); }
    void ClearDirty(ControlId control) { m_dirty.erase(control); }
    /// Forgets every edit and frees the exclusive lock.
    void ClearModified();
    /// Writes the edits, once the fields have passed their rules. False keeps the dialog modified.
    virtual bool Store() { return true; }
    /// Writes those of the bound controls that are dirty, in this order.
    void StoreDirty(std::initializer_list<ControlId> order);
    /// The fields whose rules an update checks first, in this order; the others follow in the order of the controls.
    void ValidateFirst(std::vector<ControlId> fields) { m_validatedFirst = std::move(fields); }
    /// Corrects a name in place; true when it was good.
    virtual bool IsNameValid(std::string& name) const;
    /// A file prompt that starts from the field's text and edits it.
    void PickFile(ControlId field, FilePrompt prompt);

    virtual void OnUpdate();
    virtual void OnCancel();

    ControlSet m_controls;

private:
    void reject() final;
    void closeEvent(QCloseEvent* event) final;

    QLayout* BuildFields(Frame& frame);
    QLayout* BuildSideColumn(Frame& frame);
    void FitPage();
    /// Turns the dialog read-only when its object has gone.
    bool CheckObject();
    void SetReadOnly(bool readOnly);
    /// The title with its suffix, and the frame's buttons.
    void ShowState();
    std::optional<std::uint32_t> GetObjectRevision() const;
    void FillTypeCombos();
    void OnAttach();
    SaveOutcome AskSaveChanges(bool ask, bool closing);
    SaveOutcome AskToSave(const std::string& question);

    bool ValidateFields();
    bool Validate(const Control& control);
    bool ValidateName(ControlId field);
    void OfferNewType(ControlId field);
    BoxAnswer AskAbout(ControlId field, const std::string& text, BoxButtons buttons, std::uint32_t helpContext = 0);

    DialogKey m_key{};
    Handle<> m_object;
    ObjectLocks m_locks;
    /// The revision that the fields show; none when they must be loaded anyway.
    std::optional<std::uint32_t> m_changeStamp;
    std::set<ControlId> m_dirty;
    std::vector<ControlId> m_validatedFirst;
    std::string m_title;
    QStackedWidget* m_pages = nullptr;
    std::vector<int> m_helpContexts;
    bool m_hasFooter = false;
    bool m_bModified = false;
    bool m_bReadOnly = false;
    bool m_bAttached = false;
    bool m_bOpen = false;
};

/// Whether Shift was down at the present click or key.
bool IsShiftHeld();

} // namespace pwk

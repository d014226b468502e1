#pragma once

#include "dialogs/dialog_manager.h"
#include "dialogs/pwk_dlg.h"
#include "support_ui/app_test.h"

namespace pwk {

class CListBoxDrag;
class CMMOMTStatic;

/// Works dialogs with the mouse and the keyboard, as a user would: a control must be visible and enabled.
/// Controls are named by their ids. Every action ends with Idle.
class DialogTest : public virtual AppTest
{
protected:
    CDialogManager& Dialogs() const { return App().GetDialogManager(); }
    CMMOMTStatic& StaticModel() const;
    /// A class in the current system. Makes a project first when there is none.
    CMMClass& AddClass(const std::string& name);

    /// Throws when no dialog opens.
    CPwkDlg& Open(DialogKey key, CMMBaseClass& object, int page = 0);
    /// The newest dialog of the kind, which must exist.
    CPwkDlg& Newest(DialogKey key) const;
    /// Oldest first.
    std::vector<std::string> DialogTitles() const;
    static std::string TitleOf(const QWidget& window);
    /// The texts of the current project's messages, oldest first.
    std::vector<std::string> MessageTexts() const;

    /// Throws when there is none.
    static QWidget& ControlOf(const QWidget& dialog, ControlId id);
    static bool IsEnabled(const QWidget& dialog, ControlId id);
    static std::string TextOf(CPwkDlg& dialog, ControlId id) { return dialog.GetControls().GetText(id); }
    static bool IsChecked(CPwkDlg& dialog, ControlId id) { return dialog.GetControls().IsChecked(id); }
    static std::vector<std::string> RowsOf(const QWidget& dialog, ControlId list);
    static std::vector<std::string> SelectionOf(const QWidget& dialog, ControlId list);

    /// A button or a check box.
    void Click(QWidget& dialog, ControlId id, Qt::KeyboardModifiers modifiers = {});
    /// Types over the whole text of a field.
    void Fill(QWidget& dialog, ControlId id, const std::string& text);
    /// An entry of a choice or a combo.
    void Choose(QWidget& dialog, ControlId id, const std::string& entry);
    void ShowPage(CPwkDlg& dialog, const std::string& page) { Choose(dialog, CPwkDlg::PageCombo, page); }
    void Update(CPwkDlg& dialog) { Click(dialog, CPwkDlg::UpdateButton); }

    /// The first row that contains the text.
    void ClickRow(QWidget& dialog, ControlId list, const std::string& text, Qt::KeyboardModifiers modifiers = {});
    void DoubleClickRow(QWidget& dialog, ControlId list, const std::string& text, Qt::KeyboardModifiers modifiers = {});
    /// An item of a list's context menu.
    void ChooseFromMenu(QWidget& dialog, ControlId list, const std::string& item);
    /// Drags the selected rows onto the widget, and answers whether it took them. Without a display no real drag
    /// can run, so this sends the target the events of one.
    bool Drag(QWidget& dialog, ControlId list, QWidget& target, Qt::KeyboardModifiers modifiers = {});

private:
    static QWidget& Reach(QWidget& dialog, ControlId id);
    static CListBoxDrag& ListOf(const QWidget& dialog, ControlId list);
    static QPoint FindRow(CListBoxDrag& list, const std::string& text);
};

} // namespace pwk

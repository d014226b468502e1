/*
 * Gives a dialog access to its controls by id and passes user actions on to their handlers. Values
 * travel as text, as an index or as a FieldValue, and the type of the widget decides how they are
 * read and written. A signal leads to Changed, which reports a tracked edit and then runs the
 * control's own action, both through Run. The Qt signals chosen for edits, buttons and combos are
 * not emitted by their setters, so loading values into these does not count as editing.
 */
#include "dialogs/base/control_set.h"

#include "dialogs/lists/list_box_drag.h"
#include "editor/ui/editor_ex.h"
#include "platform/base/text.h"
#include "platform/ui/qt_text.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <stdexcept>

namespace pwk {

namespace {

// Equal text is left alone, so a refresh does not move the cursor or drop the selection. After a
// change, the cursor at 0 shows the start of a long text.
void SetLineText(QLineEdit& edit, const QString& text)
{
    if (edit.text() == text)
        return;
    edit.setText(text);
    edit.setCursorPosition(0);
}

void SetComboText(QComboBox& combo, const QString& text)
{
    // A text that is not among the entries gives -1, which clears the selection; an editable combo
    // then still gets the text in its line edit.
    if (const int index = combo.findText(text); index != combo.currentIndex())
        combo.setCurrentIndex(index);
    if (combo.isEditable())
        SetLineText(*combo.lineEdit(), text);
}

} // namespace

// The widget is recorded under a plain Label description and is not connected, so it can be found,
// enabled and shown by id but reports nothing.
void ControlSet::Adopt(ControlId id, QWidget* widget)
{
    widget->setObjectName(QString::number(id));
    m_entries.push_back({controls::Label(id), widget});
}

// Id 0 is shared by all controls without a name, so it counts as not found. At throws where this
// returns null.
const ControlSet::Entry* ControlSet::Find(ControlId id) const
{
    const auto found = std::ranges::find(m_entries, id, [](const Entry& entry) { return entry.control.id; });
    return id == 0 || found == m_entries.end() ? nullptr : &*found;
}

const ControlSet::Entry& ControlSet::At(ControlId id) const
{
    if (const Entry* entry = Find(id))
        return *entry;
    throw std::out_of_range("No control " + std::to_string(id));
}

void ControlSet::Connect(const Entry& entry)
{
    const Control& control = entry.control;
    // The handlers keep a reference to the entry's Control, so the entry must not move or go away
    // while its widget can still send signals.
    const auto changed = [this, &control] { Changed(control); };
    if (auto* edit = qobject_cast<QLineEdit*>(entry.widget))
        connect(edit, &QLineEdit::textEdited, this, changed);
    else if (auto* button = qobject_cast<QAbstractButton*>(entry.widget))
        connect(button, &QAbstractButton::clicked, this, changed);
    else if (auto* editor = dynamic_cast<CEditorEx*>(entry.widget))
        connect(editor, &CEditorEx::Changed, this, changed);
    else if (auto* combo = qobject_cast<QComboBox*>(entry.widget))
    {
        connect(combo, &QComboBox::activated, this, changed);
        if (combo->isEditable())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, changed);
    }
    else if (auto* list = dynamic_cast<CListBoxDrag*>(entry.widget))
    {
        connect(list, &CListBoxDrag::SelectionEdited, this, changed);
        connect(list, &CListBoxDrag::doubleClicked, this, [this, &control] { Run(control.onDoubleClick); });
    }
    if (control.onFocus)
        entry.widget->installEventFilter(this);
}

bool ControlSet::eventFilter(QObject* watched, QEvent* event)
{
    // The search result is used unchecked. It relies on the filter being installed on widgets of
    // m_entries, as Connect does.
    if (event->type() == QEvent::FocusIn)
        Run(std::ranges::find(m_entries, watched, &Entry::widget)->control.onFocus);
    return false;
}

// The edit is reported before the control's own action runs. Each step asks mayAct anew, so if
// onEdited changes the answer, onChange is skipped.
void ControlSet::Changed(const Control& control)
{
    if (control.tracked && onEdited)
        Run([&] { onEdited(control.id); });
    Run(control.onChange);
}

void ControlSet::Run(const std::function<void()>& handler)
{
    // Without a mayAct every handler may run.
    if (handler && (!mayAct || mayAct()))
        handler();
}

std::string ControlSet::GetText(ControlId id) const
{
    QWidget* widget = At(id).widget;
    if (auto* editor = dynamic_cast<CEditorEx*>(widget))
        return editor->GetText();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return FromQt(combo->currentText());
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return FromQt(group->title());
    // Line edits, buttons and labels all have a Qt property called "text", so one line serves them
    // all.
    return FromQt(widget->property("text").toString());
}

void ControlSet::SetText(ControlId id, const std::string& text)
{
    QWidget* widget = At(id).widget;
    if (auto* editor = dynamic_cast<CEditorEx*>(widget))
    {
        if (editor->GetText() != text)
            editor->SetText(text);
    }
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        SetLineText(*edit, ToQt(text));
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        SetComboText(*combo, ToQt(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(ToQt(text));
    else
        widget->setProperty("text", ToQt(text));
}

bool ControlSet::IsChecked(ControlId id) const
{
    return Get<QAbstractButton>(id).isChecked();
}

void ControlSet::SetChecked(ControlId id, bool checked)
{
    Get<QAbstractButton>(id).setChecked(checked);
}

int ControlSet::GetIndex(ControlId id) const
{
    return Get<QComboBox>(id).currentIndex();
}

void ControlSet::SetIndex(ControlId id, int index)
{
    Get<QComboBox>(id).setCurrentIndex(index);
}

void ControlSet::SetItems(ControlId id, const std::vector<std::string>& items)
{
    QComboBox& combo = Get<QComboBox>(id);
    QStringList entries;
    // Compares count and texts first, so an unchanged list is not rebuilt.
    bool same = std::ssize(items) == combo.count();
    for (const std::string& item : items)
    {
        entries.append(ToQt(item));
        same = same && entries.back() == combo.itemText(int(entries.size()) - 1);
    }
    if (same)
        return;

    // Clearing loses the text, so it is saved and restored by content, not by index: "B" stays
    // chosen when it moves from 1 to 0. If it is gone, a Choice ends up with no selection.
    const QString text = combo.currentText();
    combo.clear();
    combo.addItems(entries);
    SetComboText(combo, text);
}

// The type returned must be the one FromField expects, or std::get throws. An integer property
// bound to an Edit therefore needs Between; text that does not parse, such as "abc", then reads as
// 0.
FieldValue ControlSet::GetValue(ControlId id) const
{
    const Control& control = At(id).control;
    if (control.kind == Control::Kind::Check || control.kind == Control::Kind::Radio)
        return int(IsChecked(id));
    if (control.kind == Control::Kind::Choice)
        return GetIndex(id);
    if (control.rule == FieldRule::Range)
        return int(ParseInteger(GetText(id)).value_or(0));
    return GetText(id);
}

void ControlSet::SetValue(ControlId id, const FieldValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return SetText(id, *text);

    const int number = std::get<int>(value);
    switch (At(id).control.kind)
    {
    case Control::Kind::Check:
    case Control::Kind::Radio: return SetChecked(id, number != 0);
    case Control::Kind::Choice: return SetIndex(id, number);
    // A number bound to a text field is shown as digits, 42 as "42", which GetValue parses back
    // under a Range rule.
    default: return SetText(id, std::to_string(number));
    }
}

void ControlSet::Enable(ControlId id, bool enable)
{
    const Entry& entry = At(id);
    entry.widget->setEnabled(enable);
    if (entry.label)
        entry.label->setEnabled(enable);
}

void ControlSet::Enable(std::initializer_list<ControlId> ids, bool enable)
{
    for (const ControlId id : ids)
        Enable(id, enable);
}

void ControlSet::Show(std::initializer_list<ControlId> ids, bool show)
{
    for (const ControlId id : ids)
    {
        const Entry& entry = At(id);
        entry.widget->setVisible(show);
        if (entry.label)
            entry.label->setVisible(show);
        // A tall field sits in its own layout, whose stretch would still claim room while hidden.
        // AddToRow put it in a box layout with stretch 1, which is what showing it restores.
        if (entry.cell)
            static_cast<QBoxLayout*>(entry.cell->parent())->setStretchFactor(entry.cell, show ? 1 : 0);
    }
}

void ControlSet::Focus(ControlId id)
{
    QWidget* widget = At(id).widget;
    widget->setFocus();
    // With the text selected, typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

} // namespace pwk

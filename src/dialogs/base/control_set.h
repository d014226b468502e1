#pragma once

#include "dialogs/base/control.h"

#include <QObject>

#include <deque>
#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QToolButton;
class QWidget;

namespace pwk {

/// The longest text of any field.
inline constexpr int kMaxFieldLength = 32000;

/// Makes and lays out the widgets that a table of controls declares, and reaches them by id.
/// Only what the user does reaches a control's handlers: nothing set from here does.
class ControlSet : public QObject
{
public:
    struct Entry
    {
        Control control;
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        /// Of a tall field in a row: the field with its label.
        QBoxLayout* cell = nullptr;
    };

    /// Asked before any handler runs; false keeps the handler from running.
    std::function<bool()> mayAct;
    /// Told of an edit of a tracked control, before its own handler.
    std::function<void(ControlId)> onEdited;

    /// The widgets belong to the widget that gets the layout. Their object names are their ids.
    QGridLayout* Build(std::vector<Control> column);
    /// Lines the fields of several built columns up with each other.
    static void AlignLabels(const std::vector<QGridLayout*>& columns);
    /// Once every layout is in the window: Tab follows the tables.
    void SetTabOrder() const;
    /// Makes a widget that was made by hand reachable by id.
    void Adopt(ControlId id, QWidget* widget);
    /// A button with a picture, for the caller to place and connect.
    QToolButton* AdoptIconButton(ControlId id, const char* icon, const char* tip);

    /// In the order of the tables.
    const std::deque<Entry>& GetEntries() const { return m_entries; }
    const Entry* Find(ControlId id) const;
    /// The control must exist and be a `Widget`.
    template <class Widget = QWidget>
    Widget& Get(ControlId id) const
    {
        return dynamic_cast<Widget&>(*At(id).widget);
    }

    /// The content of a field, or the caption of a button, label or group.
    std::string GetText(ControlId id) const;
    /// A field that holds the text already keeps its caret and its undo steps. A choice selects the entry, or none.
    void SetText(ControlId id, const std::string& text);
    bool IsChecked(ControlId id) const;
    void SetChecked(ControlId id, bool checked);
    /// The entry chosen in a choice or a combo; -1 for none.
    int GetIndex(ControlId id) const;
    void SetIndex(ControlId id, int index);
    /// The entries of a choice or a combo. Its text stays, as far as it can.
    void SetItems(ControlId id, const std::vector<std::string>& items);
    FieldValue GetValue(ControlId id) const;
    void SetValue(ControlId id, const FieldValue& value);

    // A control's label follows it.
    void Enable(ControlId id, bool enable);
    void Enable(std::initializer_list<ControlId> ids, bool enable);
    void Show(std::initializer_list<ControlId> ids, bool show);
    /// Selects the text of a one-line field, too.
    void Focus(ControlId id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Entry& At(ControlId id) const;
    QLayout* BuildRow(std::vector<Control> children, QLabel** firstLabel);
    void AddToRow(QBoxLayout& row, Control control, QLabel** takenLabel);
    Entry& Create(Control control);
    void Connect(const Entry& entry);
    void Changed(const Control& control);
    void Run(const std::function<void()>& handler);

    std::deque<Entry> m_entries;
};

} // namespace pwk

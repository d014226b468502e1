/*
 * Operates dialogs through their controls and reads back what they show. Clicks, typing and
 * choices find the control with Reach, which insists that it is visible and enabled, while the
 * queries use ControlOf and work on hidden or disabled ones as well. Clicks go through ClickAt to
 * the dialog's native window; a drag and a context menu are sent to the widget as events. Lookups
 * that find nothing throw, so a test stops there instead of going on with a null.
 */
#include "support_ui/dialog_test.h"

#include "dialogs/lists/list_box_drag.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/ui/qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QTest>

#include <algorithm>

namespace pwk {

namespace {

void MakeActive(QWidget& window)
{
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Through the window, as the platform delivers it: only then are the held keys known, and the focus moves.
void ClickAt(QWidget& widget, QPoint point, Qt::KeyboardModifiers modifiers, bool twice = false)
{
    QWidget* window = widget.window();
    MakeActive(*window);
    const QPoint position = widget.mapTo(window, point);
    if (twice)
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, modifiers, position);
    else
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers, position);
}

} // namespace

CMMOMTStatic& DialogTest::StaticModel() const
{
    return *Project().GetStaticModel();
}

CMMClass& DialogTest::AddClass(const std::string& name)
{
    if (!App().GetCurrentProject())
        NewProject();
    CMMClass& added = *StaticModel().CreateClass(name);
    // The model was changed without a command, so nothing else has run the idle pass.
    Idle();
    return added;
}

CPwkDlg& DialogTest::Open(DialogKey key, CMMBaseClass& object, int page)
{
    CPwkDlg* dialog = Dialogs().OpenDialog(key, &object, page);
    if (!dialog)
        throw std::runtime_error("No dialog opens for " + object.GetName());
    Idle();
    return *dialog;
}

CPwkDlg& DialogTest::Newest(DialogKey key) const
{
    const auto& dialogs = Dialogs().GetDialogs();
    // The list runs from oldest to newest, so the search starts at its end.
    const auto found = std::find_if(dialogs.rbegin(), dialogs.rend(), [key](auto* open) { return open->IsKind(key); });
    if (found == dialogs.rend())
        throw std::runtime_error("No dialog of the kind " + std::to_string(int(key)));
    return **found;
}

std::string DialogTest::TitleOf(const QWidget& window)
{
    return FromQt(window.windowTitle());
}

std::vector<std::string> DialogTest::DialogTitles() const
{
    std::vector<std::string> titles;
    for (const CPwkDlg* dialog : Dialogs().GetDialogs())
        titles.push_back(TitleOf(*dialog));
    return titles;
}

std::vector<std::string> DialogTest::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const CMMMessage& message : Project().GetMessageList())
        texts.push_back(message.GetText());
    return texts;
}

QWidget& DialogTest::ControlOf(const QWidget& dialog, ControlId id)
{
    // Controls carry their id in decimal as their object name. findChild searches nested widgets
    // too, so a control need not be a direct child of the dialog.
    if (auto* control = dialog.findChild<QWidget*>(QString::number(id)))
        return *control;
    throw std::runtime_error("No control " + std::to_string(id) + " in " + TitleOf(dialog));
}

QWidget& DialogTest::Reach(QWidget& dialog, ControlId id)
{
    QWidget& control = ControlOf(dialog, id);
    if (!control.isVisible() || !control.isEnabled())
        throw std::runtime_error("Control " + std::to_string(id) + " of " + TitleOf(dialog) + " is out of reach");
    return control;
}

bool DialogTest::IsEnabled(const QWidget& dialog, ControlId id)
{
    return ControlOf(dialog, id).isEnabled();
}

CListBoxDrag& DialogTest::ListOf(const QWidget& dialog, ControlId list)
{
    return dynamic_cast<CListBoxDrag&>(ControlOf(dialog, list));
}

std::vector<std::string> DialogTest::RowsOf(const QWidget& dialog, ControlId list)
{
    return ListOf(dialog, list).GetRows();
}

std::vector<std::string> DialogTest::SelectionOf(const QWidget& dialog, ControlId list)
{
    const CListBoxDrag& box = ListOf(dialog, list);
    std::vector<std::string> rows;
    for (const int row : box.GetSelectedRows())
        rows.push_back(box.GetRows()[row]);
    return rows;
}

void DialogTest::Click(QWidget& dialog, ControlId id, Qt::KeyboardModifiers modifiers)
{
    QWidget& control = Reach(dialog, id);
    // A check box may be wider than its text, and takes clicks only there.
    ClickAt(control, {8, control.height() / 2}, modifiers);
    Idle();
}

void DialogTest::Fill(QWidget& dialog, ControlId id, const std::string& text)
{
    MakeActive(dialog);
    Reach(dialog, id).setFocus();
    // Goes to the start and selects to the end, with and without Ctrl so that it works for one
    // line or several. These are four key combinations, the most a QKeySequence holds; a fifth
    // needs another Press.
    Press("Ctrl+Home,Home,Ctrl+Shift+End,Shift+End", &dialog);
    // Type would send nothing for an empty text and leave the old one selected, so a key deletes
    // it.
    if (text.empty())
        Press("Backspace", &dialog);
    else
        Type(text, &dialog);
}

void DialogTest::Choose(QWidget& dialog, ControlId id, const std::string& entry)
{
    auto& combo = dynamic_cast<QComboBox&>(Reach(dialog, id));
    const int index = combo.findText(ToQt(entry));
    if (index < 0)
        throw std::runtime_error("No entry " + entry);
    combo.showPopup();
    combo.view()->setCurrentIndex(combo.model()->index(index, 0));
    // Return in the open list makes the combo box emit its activated signals, as a user's choice
    // does; setting the index in code would not.
    QTest::keyClick(combo.view(), Qt::Key_Return);
    Idle();
}

QPoint DialogTest::FindRow(CListBoxDrag& list, const std::string& text)
{
    const auto& rows = list.GetRows();
    // A part of a row will do, and case counts: with the rows Reorder and Order, the text "order"
    // finds the first and "Order" the second.
    const auto found = std::ranges::find_if(rows, [&](const auto& row) { return row.find(text) != row.npos; });
    if (found == rows.end())
        throw std::runtime_error("No row with " + text);
    const int row = int(found - rows.begin());
    // Scrolls before measuring, because visualRect depends on the scroll position and a row out of
    // view cannot be clicked.
    list.ScrollToRow(row);
    return {5, list.visualRect(list.model()->index(row, 0)).center().y()};
}

void DialogTest::ClickRow(QWidget& dialog, ControlId list, const std::string& text, Qt::KeyboardModifiers modifiers)
{
    auto& box = dynamic_cast<CListBoxDrag&>(Reach(dialog, list));
    // Row positions are relative to the viewport, so the click is mapped from there and not from
    // the list with its frame.
    ClickAt(*box.viewport(), FindRow(box, text), modifiers);
    Idle();
}

void DialogTest::DoubleClickRow(QWidget& dialog, ControlId list, const std::string& text,
                                Qt::KeyboardModifiers modifiers)
{
    auto& box = dynamic_cast<CListBoxDrag&>(Reach(dialog, list));
    ClickAt(*box.viewport(), FindRow(box, text), modifiers, true);
    Idle();
}

void DialogTest::ChooseFromMenu(QWidget& dialog, ControlId list, const std::string& item)
{
    QWidget* rows = dynamic_cast<CListBoxDrag&>(Reach(dialog, list)).viewport();
    m_script.ChooseItem(item);
    // No mouse press comes with it, so no click changes the selection before the menu opens.
    QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, rows->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(rows, &event);
    Idle();
}

bool DialogTest::Drag(QWidget& dialog, ControlId list, QWidget& target, Qt::KeyboardModifiers modifiers)
{
    // The payload stays owned here and has to outlive both events, which hold plain pointers to
    // it.
    const auto payload = ListOf(dialog, list).CollectDragged();
    if (!payload)
        throw std::runtime_error("Nothing to drag");
    // A scroll area receives its drops at the viewport, other widgets directly.
    auto* area = qobject_cast<QAbstractScrollArea*>(&target);
    QWidget* receiver = area ? area->viewport() : &target;
    const QPoint point = receiver->rect().center();
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;

    QDragEnterEvent enter(point, actions, payload.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(receiver, &enter);
    // A target that refuses the enter event gets no drop, as in a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(point, actions, payload.get(), Qt::NoButton, modifiers);
    QApplication::sendEvent(receiver, &drop);
    Idle();
    return drop.isAccepted();
}

} // namespace pwk

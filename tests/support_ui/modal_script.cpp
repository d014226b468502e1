/*
 * Watches the whole application for modal windows and pop-up menus, and answers them from a queue.
 * The scripting methods only queue closures; the event filter notices a window as it is shown, a
 * timer defers the work, and then the front closure is taken off and run on the window. Answers
 * are matched to windows by order alone, so the closures check for themselves what they got.
 * Running from timers lets them work inside the nested event loop of a blocking dialog.
 */
#include "support_ui/modal_script.h"

#include "platform/ui/command_menu.h"
#include "platform/ui/qt_text.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gmock/gmock.h>

namespace pwk {

namespace {

using testing::HasSubstr;

bool WaitsForAnswer(const QWidget& window)
{
    if (const auto* menu = qobject_cast<const QMenu*>(&window))
        return menu->title().isEmpty(); // Those of the menu bar, and sub-menus, have titles and do not block.
    return window.isWindow() && window.isModal() && !dynamic_cast<const ProgressWindow*>(&window);
}

std::string Describe(const QWidget& window)
{
    const auto* box = qobject_cast<const QMessageBox*>(&window);
    return FromQt(window.metaObject()->className() + (" \"" + (box ? box->text() : window.windowTitle()) + "\""));
}

void Cancel(QWidget& window)
{
    // A window can refuse to close, as a message box without an escape button does. Hiding a
    // dialog still ends its exec().
    if (!window.close())
        window.hide();
}

// On a mismatch the window is cancelled, so that the code waiting for it can go on, and callers
// just return on null.
template <class Window>
Window* Expect(QWidget& window, const std::string& what)
{
    auto* expected = qobject_cast<Window*>(&window);
    if (!expected)
    {
        ADD_FAILURE() << "Expected " << what << ", but got " << Describe(window);
        Cancel(window);
    }
    return expected;
}

QMessageBox::StandardButton ButtonOf(BoxAnswer answer)
{
    switch (answer)
    {
    case BoxAnswer::Ok: return QMessageBox::Ok;
    case BoxAnswer::Yes: return QMessageBox::Yes;
    case BoxAnswer::No: return QMessageBox::No;
    case BoxAnswer::Cancel: break;
    }
    return QMessageBox::Cancel;
}

using ItemTest = std::function<bool(const QAction*)>;

QAction* FindItem(QMenu& menu, const ItemTest& matches)
{
    for (QAction* item : menu.actions())
    {
        if (QMenu* subMenu = item->menu())
        {
            // The sub-menu is never opened here, so the signal is sent by hand for handlers that
            // fill or update it on opening.
            emit subMenu->aboutToShow();
            if (QAction* found = FindItem(*subMenu, matches))
                return found;
        }
        else if (matches(item))
        {
            return item;
        }
    }
    return nullptr;
}

void Choose(QWidget& window, const ItemTest& matches)
{
    auto* menu = Expect<QMenu>(window, "a pop-up menu");
    if (!menu)
        return;
    QAction* item = FindItem(*menu, matches);
    // Closed before the checks, because a failed ASSERT returns at once and would leave the menu
    // open. The trigger comes last, as it may open a window and block until that is answered.
    menu->close();
    ASSERT_TRUE(item) << "The menu has no such item";
    ASSERT_TRUE(item->isEnabled()) << FromQt(item->text()) << " is disabled";
    item->trigger();
}

} // namespace

ModalScript::ModalScript()
{
    qApp->installEventFilter(this);
}

ModalScript::~ModalScript()
{
    EXPECT_EQ(m_answers.size(), 0U) << "Answers were scripted for windows that never came";
}

void ModalScript::AnswerBox(const std::string& text, BoxAnswer answer)
{
    OnWindow([text, answer](QWidget& window) {
        auto* box = Expect<QMessageBox>(window, "the box \"" + text + "\"");
        if (!box)
            return;
        // A wrong text fails the test, but the button is still clicked, so the box does not stay
        // open.
        EXPECT_THAT(FromQt(box->text()), HasSubstr(text));
        QAbstractButton* button = box->button(ButtonOf(answer));
        ASSERT_TRUE(button) << Describe(window) << " has no such button";
        button->click();
    });
}

void ModalScript::AnswerFile(const std::string& path, const std::string& title)
{
    OnWindow([path, title](QWidget& window) {
        // Held as a QDialog because accept() is protected in QFileDialog.
        QDialog* dialog = Expect<QFileDialog>(window, "a file dialog for " + path);
        if (!dialog)
            return;
        EXPECT_THAT(FromQt(dialog->windowTitle()), HasSubstr(title));
        // These object names belong to Qt's own file dialog, so a native one cannot be driven this
        // way.
        dialog->findChild<QListView*>("listView")->clearSelection();
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(ToQt(path));
        dialog->accept();
    });
}

void ModalScript::AnswerName(const std::string& name)
{
    OnWindow([name](QWidget& window) {
        auto* field = window.findChild<QLineEdit*>();
        ASSERT_TRUE(field) << "Expected the naming dialog, but got " << Describe(window);
        field->setText(ToQt(name));
        static_cast<QDialog&>(window).accept();
    });
}

void ModalScript::PrintTo(const std::string& path)
{
    OnWindow([path](QWidget& window) {
        if (auto* dialog = Expect<QPrintDialog>(window, "the print dialog"))
        {
            dialog->printer()->setOutputFileName(ToQt(path));
            dialog->done(QDialog::Accepted);
        }
    });
}

void ModalScript::AcceptDialog()
{
    OnWindow([](QWidget& window) {
        if (auto* dialog = Expect<QDialog>(window, "a dialog"))
            dialog->accept();
    });
}

void ModalScript::CancelDialog()
{
    OnWindow([](QWidget& window) { window.close(); });
}

void ModalScript::ChooseItem(Command id)
{
    OnWindow([id](QWidget& window) { Choose(window, [id](auto* item) { return GetActionCommand(item) == id; }); });
}

void ModalScript::ChooseItem(const std::string& text)
{
    // Mnemonics and shortcuts don't count: an item "&Open\tCtrl+O" is cut at the tab, loses its
    // "&" and matches "Open" or "&Open".
    OnWindow([wanted = ToQt(text).remove('&')](QWidget& window) {
        Choose(window, [&wanted](auto* item) { return item->text().section('\t', 0, 0).remove('&') == wanted; });
    });
}

void ModalScript::OnWindow(std::function<void(QWidget&)> action)
{
    m_answers.push_back(std::move(action));
}

void ModalScript::CancelWhateverComes()
{
    OnWhateverComes(Cancel);
}

bool ModalScript::eventFilter(QObject* receiver, QEvent* event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and must not use up another answer.
    if (event->type() == QEvent::Show && !event->spontaneous() && receiver->isWidgetType() &&
        WaitsForAnswer(*static_cast<QWidget*>(receiver)))
        Schedule(static_cast<QWidget*>(receiver));
    return false;
}

// Not at once, so that a dialog that closes itself as it opens is gone by then.
void ModalScript::Schedule(QWidget* window)
{
    // The guarded pointer turns null if the window is destroyed before the timer fires, and
    // passing this as context drops the call if the script goes first.
    QTimer::singleShot(1, this, [this, guarded = QPointer(window)] { Answer(guarded); });
}

void ModalScript::Answer(const QPointer<QWidget>& window)
{
    if (!window || !window->isVisible())
        return;
    // Recorded on every pass, so a box that stays open for a second answer is listed twice.
    if (const auto* box = qobject_cast<QMessageBox*>(window))
        m_boxTexts.push_back(FromQt(box->text()));
    // The copy is taken off again below, so the fallback leaves nothing over for the destructor to
    // report.
    if (m_answers.empty() && m_fallback)
        m_answers.push_back(m_fallback);
    if (m_answers.empty())
    {
        ADD_FAILURE() << "No answer is scripted for " << Describe(*window);
        Cancel(*window);
        return;
    }
    // Removed before it runs, because the answer may open another window, whose event loop enters
    // this method again and must find the next answer in front.
    const auto answer = std::move(m_answers.front());
    m_answers.pop_front();
    answer(*window);
    // The answer may have destroyed the window, hence the second look at the guard.
    if (window && window->isVisible())
        Schedule(window);
}

} // namespace pwk

/*
 * Answers help requests for commands, menu items, dialogs and windows. A filter on the whole
 * application catches F1 on a menu item and, in help mode, clicks, Enter on a menu item and
 * Escape. An event that has been answered is swallowed, so the command itself does not run.
 * Requests about a command or a window frame end in Show(), which leaves help mode and picks the
 * topic.
 */
#include "shell/frames/context_help.h"

#include "platform/ui/command_menu.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/help.h"
#include "platform/ui/tolm_dlg.h"
#include "shell/frames/main_frame.h"
#include "shell/help_map.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace pwk {

namespace {

constexpr int kUsingHelpContext = 104;

} // namespace

ContextHelp::ContextHelp(CMainFrame& frame) : m_frame(frame)
{
    Bind(Command::HelpIndex, ShowHelpIndex);
    Bind(Command::UsingHelp, [] { ShowHelp(kUsingHelpContext); });
    Bind(Command::Help, [this] { ShowWindowHelp(m_frame.GetActiveFrame()); });
    Bind(Command::HelpMode, [this] { SetHelpMode(true); });
    qApp->installEventFilter(this);
}

ContextHelp::~ContextHelp()
{
    SetHelpMode(false);
}

bool ContextHelp::eventFilter(QObject* receiver, QEvent* event)
{
    // The filter also sees events sent to objects that are no widgets, such as the window objects
    // that Qt gives key and mouse events first. Passing them over keeps the cast to QWidget below
    // valid.
    if (!receiver->isWidgetType())
        return false;
    switch (event->type())
    {
    case QEvent::KeyPress: return OnKey(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        return m_helpMode && OnClickInHelpMode(*static_cast<QWidget*>(receiver), *static_cast<QMouseEvent*>(event));
    default: return false;
    }
}

bool ContextHelp::OnKey(const QKeyEvent& event)
{
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const Command highlighted = menu ? GetActionCommand(menu->activeAction()) : Command::None;
    const bool chosen = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (highlighted != Command::None && (event.key() == Qt::Key_F1 || (m_helpMode && chosen)))
    {
        ShowCommandHelp(highlighted);
        return true;
    }
    // An open menu gets its own Escape, which leaves help mode on.
    if (!m_helpMode || menu || event.key() != Qt::Key_Escape)
        return false;
    SetHelpMode(false);
    return true;
}

bool ContextHelp::OnClickInHelpMode(QWidget& widget, const QMouseEvent& event)
{
    // The menus still open, so that their items can be asked about.
    if (qobject_cast<QMenuBar*>(&widget))
        return false;
    if (const auto* menu = qobject_cast<QMenu*>(&widget))
    {
        const Command id = GetActionCommand(menu->actionAt(event.pos()));
        if (id != Command::None)
            ShowCommandHelp(id);
        // With no command under the pointer the press goes on to the menu, and help mode stays on.
        return id != Command::None;
    }

    const auto* button = qobject_cast<QToolButton*>(&widget);
    if (const Command id = GetActionCommand(button ? button->defaultAction() : nullptr); id != Command::None)
    {
        ShowCommandHelp(id);
    }
    else if (auto* dialog = dynamic_cast<CTolmDlg*>(widget.window()))
    {
        // The other branches leave help mode through Show(); a dialog that answers for itself need
        // not pass through it.
        SetHelpMode(false);
        dialog->OnCommandHelp();
    }
    else
    {
        ShowWindowHelp(DocumentFrame::Around(&widget));
    }
    return true;
}

void ContextHelp::SetHelpMode(bool on)
{
    // Override cursors form a stack, so each one set needs just one restore. A call that changes
    // nothing stops here.
    if (on == std::exchange(m_helpMode, on))
        return;
    if (on)
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ContextHelp::ShowCommandHelp(Command id)
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    Show(static_cast<unsigned>(id), m_frame.GetActiveFrame());
}

void ContextHelp::ShowWindowHelpOf(QWidget* window)
{
    if (auto* dialog = dynamic_cast<CTolmDlg*>(window ? window->window() : nullptr); dialog && dialog->OnCommandHelp())
        return;
    const DocumentFrame* frame = window ? DocumentFrame::Around(window) : nullptr;
    // The active frame stands in only for the main window or for no window; for another window the
    // frame stays null.
    if (!frame && (!window || window->window() == &m_frame))
        frame = m_frame.GetActiveFrame();
    ShowWindowHelp(frame);
}

void ContextHelp::ShowWindowHelp(const DocumentFrame* frame)
{
    Show(static_cast<unsigned>(KindOf(frame)), frame);
}

// A context of 0 means no topic: then the frame's own number counts, such as 881 for a class
// diagram, and after that the main frame's, which also serves when frame is null.
void ContextHelp::Show(unsigned mapKey, const DocumentFrame* frame)
{
    SetHelpMode(false);
    int context = LookupHelpContext(mapKey);
    if (context == 0 && frame)
        context = frame->GetDefaultHelpId();
    ShowHelp(context != 0 ? context : m_frame.GetDefaultHelpId());
}

} // namespace pwk

/*
 * Builds the main window and joins its parts: the area of document windows, the menus, toolbars,
 * shortcuts and help. Commands from these go through GetRoute, which puts the route together anew
 * at each use from the active view and the fixed targets behind it, so a command follows the
 * window that is active at that moment. UpdateBars has to run before a toolbar command is queried
 * or the toolbars are saved, because it picks the set of toolbars that those steps work on. The
 * frame also opens dropped files, and saves its layout once all projects have agreed to close.
 */
#include "shell/frames/main_frame.h"

#include "platform/base/profile.h"
#include "platform/ui/command_menu.h"
#include "platform/ui/document.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/document_template.h"
#include "platform/ui/main_window.h"
#include "platform/ui/printing.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/view.h"
#include "platform/ui/window_input.h"
#include "resources/command_table.h"
#include "shell/application.h"
#include "shell/frames/mdi_client.h"
#include "shell/frames/status_bar.h"
#include "shell/frames/tool_bars.h"
#include "shell/frames/window_geometry.h"
#include "shell/profile_names.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>

namespace pwk {

namespace {

constexpr int kNumberedWindows = 9;

QStringList DroppedFiles(const QDropEvent& event)
{
    QStringList files;
    for (const QUrl& url : event.mimeData()->urls())
    {
        // Links to web pages can be dropped too, but only local files have a path to open.
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

Document* DocumentOf(const DocumentFrame* frame)
{
    return frame && frame->GetView() ? &frame->GetView()->GetDocument() : nullptr;
}

} // namespace

// A frame that has no view yet counts as the main frame, just as null does.
WindowKind KindOf(const DocumentFrame* frame)
{
    const Document* document = DocumentOf(frame);
    return document ? document->GetTemplate()->GetKind() : WindowKind::Main;
}

// The route lambda is only stored while the toolbars are built, so it may reach m_help, which is
// constructed after them.
CMainFrame::CMainFrame(CPwkApp& application)
    : m_application(application), m_client(new CMdiClientWnd), m_toolBars(*this, [this] { return GetRoute(); }),
      m_help(*this)
{
    SetMainWindow(this);
    SetPrintFailureNotice([this](const std::string& text) { m_application.AppMessageBox(text); });
    setCentralWidget(m_client);
    setStatusBar(new MainStatusBar);
    setAcceptDrops(true);
    BindWindowCommands();
    CreateShortcuts();
    RestoreWindowPlacement(*this);

    connect(m_client, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // The signal carries null when no window is active any more, which DocumentOf turns into a
        // null document. The cast relies on the area holding nothing but DocumentFrames.
        if (Document* document = DocumentOf(static_cast<DocumentFrame*>(window)))
            m_application.OnActivateDocument(document);
    });
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame()
{
    // The filter and the notice both lead back to this object, so they go before its members do.
    qApp->removeEventFilter(this);
    SetPrintFailureNotice({});
    SetMainWindow(nullptr);
}

DocumentFrame* CMainFrame::GetActiveFrame() const
{
    // The current window stays the same while another program is in front, whereas activeSubWindow
    // would then be null.
    auto* frame = static_cast<DocumentFrame*>(m_client->currentSubWindow());
    // DocumentOf also rules out a null frame and one without a view, so callers may use GetView()
    // on the answer unchecked.
    return DocumentOf(frame) && !frame->isMinimized() ? frame : nullptr;
}

Document* CMainFrame::GetActiveDocument() const
{
    return DocumentOf(GetActiveFrame());
}

std::string CMainFrame::GetZoomBoxText() const
{
    return m_toolBars.GetZoomBar().GetZoomText();
}

CommandRoute CMainFrame::GetRoute()
{
    const DocumentFrame* frame = GetActiveFrame();
    CommandRoute route = frame ? frame->GetView()->GetRoute() : CommandRoute();
    route.Append({{this, &m_toolBars, &m_help, &m_application}});
    return route;
}

void CMainFrame::UpdateBars()
{
    const WindowKind kind = KindOf(GetActiveFrame());
    // Menus and toolbars are switched before the buttons are updated, since UpdateButtons works on
    // the set that SwitchDocToolBars has chosen.
    SwitchMenuBar(kind);
    m_toolBars.SwitchDocToolBars(kind);
    m_toolBars.UpdateButtons(GetRoute());
}

// A project without a diagram can be current while another's window is active. A click there takes its project back.
bool CMainFrame::eventFilter(QObject* receiver, QEvent* event)
{
    // The filter sees the events of the whole program, so it tests the receiver before the cast to
    // QWidget, and answers false to let each event go on to its target.
    if (event->type() == QEvent::MouseButtonPress && receiver->isWidgetType() && IsWindowInputEnabled(*this))
    {
        const DocumentFrame* frame = DocumentFrame::Around(static_cast<QWidget*>(receiver));
        if (frame && frame == GetActiveFrame())
            m_application.FollowActiveDocument();
    }
    return false;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A refusal by CloseAllProjects keeps the window open, and then nothing is saved. Toolbars are
    // saved at each successful close, the window geometry only if the preference asks for it.
    event->setAccepted(m_application.CloseAllProjects());
    if (!event->isAccepted())
        return;
    m_toolBars.SaveToolBarStates();
    if (m_application.m_bSaveOnExit)
        SaveWindowGeometry();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedFiles(*event).isEmpty())
        return;
    // Copy is answered whatever the source proposed, because a source that is told of a move may
    // remove its own files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Opened after the drop, so that a box about a bad file does not hold up the program that it came from.
    for (const QString& file : DroppedFiles(*event))
    {
        // With this frame as the context, a call still in the queue is dropped if the frame is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [this, file] { m_application.OpenModelFile(FromQt(file)); }, Qt::QueuedConnection);
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The actions use the active document without a test of their own. The EnabledWhen conditions keep
// them from running without one, so the two must be changed together.
void CMainFrame::BindWindowCommands()
{
    const auto hasWindow = [this] { return !m_client->subWindowList().isEmpty(); };
    Bind(Command::CascadeWindows, [this] { m_client->Cascade(); }).EnabledWhen(hasWindow);
    Bind(Command::TileHorizontally, [this] { m_client->Tile(Qt::Horizontal); }).EnabledWhen(hasWindow);
    Bind(Command::TileVertically, [this] { m_client->Tile(Qt::Vertical); }).EnabledWhen(hasWindow);
    Bind(Command::ArrangeIcons, [this] { m_client->ArrangeIcons(); }).EnabledWhen(hasWindow);
    Bind(Command::NewWindow, [this] {
        GetActiveDocument()->GetTemplate()->OpenAnotherView(*GetActiveDocument());
    }).EnabledWhen([this] { return GetActiveDocument() && GetActiveDocument()->AllowsSeveralViews(); });
    Bind(Command::CloseDocument, [this] { GetActiveDocument()->OnCloseRequest(); }).EnabledWhen([this] {
        return GetActiveDocument() != nullptr;
    });
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // whole frame is not on screen.
    Bind(Command::StatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); }).CheckedWhen([this] {
        return !statusBar()->isHidden();
    });
    // Leaves through closeEvent, so that projects can still refuse and the layout is saved.
    Bind(Command::Exit, [this] { close(); });
}

// One shortcut for each key, however many commands have it: the toolkit would fire neither of two equal ones.
void CMainFrame::CreateShortcuts()
{
    std::map<std::string_view, std::vector<Command>> commandsOfKey;
    for (const CommandInfo& info : GetCommandTable())
    {
        commandsOfKey[info.key].push_back(info.id);
        commandsOfKey[info.otherKey].push_back(info.id);
    }
    // Commands without a key, or without a second one, have all gathered under the empty text.
    commandsOfKey.erase("");

    for (const auto& [key, commands] : commandsOfKey)
    {
        // The command is chosen when the key is pressed: the first in table order that the route
        // answers at that moment. The list is copied into the lambda, as the map ends with this
        // function.
        new QShortcut(QKeySequence(ToQt(key)), this, this, [this, commands = commands] {
            const CommandRoute route = GetRoute();
            const auto answered = std::ranges::find_if(commands, [&route](Command id) { return route.Answers(id); });
            // In mid-drag a command could take away what is being dragged.
            if (answered != commands.end() && QGuiApplication::mouseButtons() == Qt::NoButton)
                route.Send(*answered);
        });
    }
}

void CMainFrame::SwitchMenuBar(WindowKind kind)
{
    // The menus of a kind are made at its first use and kept, so later switches only exchange the
    // titles. Clearing the bar does not delete them, because each title belongs to its menu, and
    // the menu to this frame.
    QList<QAction*>& titles = m_menuBars[kind];
    if (titles.isEmpty())
    {
        for (const MenuItem& entry : GetMenuBar(kind))
            titles << CreateMenu(entry)->menuAction();
    }
    if (menuBar()->actions() == titles)
        return;
    menuBar()->clear();
    menuBar()->addActions(titles);
}

QMenu* CMainFrame::CreateMenu(const MenuItem& entry)
{
    auto* menu = new QMenu(ToQt(entry.text), this);
    FillCommandMenu(*menu, entry.items, [this] { return GetRoute(); });
    // The title as written in the menu table picks out the menu that gets the window list. If it
    // is changed there, it must be changed here too, or the list no longer appears.
    if (entry.text == "&Window")
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListWindows(*menu); });
    return menu;
}

void CMainFrame::ListWindows(QMenu& menu)
{
    // The group owns the items of the last listing, so deleting it also takes them out of the
    // menu. At the first opening there is none, and deleting null does nothing.
    delete menu.findChild<QActionGroup*>();
    auto* group = new QActionGroup(&menu);
    group->addAction(QString())->setSeparator(true);

    int number = 0;
    for (QMdiSubWindow* window : m_client->subWindowList())
    {
        // The first nine windows get a digit as their access key, "&1 " to "&9 "; the tenth has
        // its title alone. An ampersand in a title is doubled, so that "R&D" is shown as such and
        // does not underline the D.
        const QString prefix = ++number <= kNumberedWindows ? QString("&%1 ").arg(number) : QString();
        QAction* item = group->addAction(prefix + window->windowTitle().replace('&', "&&"));
        item->setStatusTip("Activate this window");
        item->setCheckable(true);
        item->setChecked(window == GetActiveFrame());
        // With the window as the context, the connection ends when the window is destroyed, even
        // if the item is still in the menu.
        connect(item, &QAction::triggered, window,
                [window] { static_cast<DocumentFrame*>(window)->GetView()->Activate(); });
    }
    menu.addActions(group->actions());
}

void CMainFrame::SaveWindowGeometry()
{
    SaveWindowPlacement(*this);
    Profile profile = Profile::Application();
    profile.SetInt(kWindowSection, "Tool", GetRoute().Query(Command::StandardToolBar).checked);
    profile.SetInt(kWindowSection, "Status", !statusBar()->isHidden());
    m_application.SavePreferences();
}

} // namespace pwk

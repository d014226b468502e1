/*
 * Runs the whole application inside a test fixture and stands in for its event loop. The
 * constructor writes the profile before Start creates the application, so that the settings are
 * there when it starts. Commands go to the main frame, keys and text to the main window or a given
 * one, and Idle then delivers what they set off. Answers for dialogs are queued in m_script before
 * the command that asks for them, because the questions come while Run is still busy.
 */
#include "support_ui/app_test.h"

#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/base/profile.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/qt_text.h"
#include "shell/frames/main_frame.h"
#include "shell/frames/mdi_client.h"

#include <QApplication>
#include <QTest>

namespace pwk {

namespace {

// A pass may post a command, which may ask for another pass.
constexpr int kIdleRounds = 3;

} // namespace

AppTest::AppTest()
{
    SetProfile("Preference Setting", "HideNews21", "1");
    SetProfile("Window size", "WindowGeometry", "0000 0000 1400 0900");
    SetProfile("Debug", "Slow", "0");
    Start({});
}

AppTest::~AppTest() = default;

void AppTest::Start(const std::string& commandLine)
{
    m_app = std::make_unique<CPwkApp>();
    if (!m_app->InitInstance({.path = commandLine, .splash = false}))
        throw std::runtime_error("The application did not start");
    Activate(nullptr);
    Idle();
}

void AppTest::Restart(const std::string& commandLine)
{
    // Reset first: make_unique would otherwise build the new application while the old one still
    // exists.
    m_app.reset();
    Start(commandLine);
}

void AppTest::SetProfile(const std::string& section, const std::string& key, const std::string& value)
{
    EXPECT_TRUE(Profile::Application().SetText(section, key, value));
}

QWidget& AppTest::MainWindow() const
{
    return m_app->GetMainFrame();
}

CMMOMT& AppTest::Project() const
{
    CMMOMT* project = m_app->GetCurrentProject();
    if (!project)
        throw std::logic_error("No project is current");
    return *project;
}

View* AppTest::ActiveView() const
{
    const DocumentFrame* frame = m_app->GetMainFrame().GetActiveFrame();
    return frame ? frame->GetView() : nullptr;
}

std::vector<std::string> AppTest::WindowTitles() const
{
    std::vector<std::string> titles;
    // Without an argument the list comes in the order of creation, whichever window is in front.
    for (const QMdiSubWindow* window : m_app->GetMainFrame().GetClient().subWindowList())
        titles.push_back(FromQt(window->windowTitle()));
    return titles;
}

std::vector<int> AppTest::MessageNumbers() const
{
    std::vector<int> numbers;
    for (const CMMMessage& message : Project().GetMessageList())
        numbers.push_back(static_cast<int>(message.GetNumber()));
    return numbers;
}

CMMOMT& AppTest::NewProject(const std::string& name, const std::string& system)
{
    // The first answer goes to the project, the second to its system; the order of the two calls
    // decides.
    m_script.AnswerName(name);
    m_script.AnswerName(system);
    Run(Command::NewProject);
    return Project();
}

CMMSystem& AppTest::NewStaticSystem(const std::string& name)
{
    m_script.AnswerName(name);
    EXPECT_TRUE(Run(Command::NewStaticSystem));
    return *Project().GetStaticModel()->GetSystemList().Last();
}

CMMSystem& AppTest::NewDynamicSystem(const std::string& name)
{
    m_script.AnswerName(name);
    EXPECT_TRUE(Run(Command::NewDynamicSystem));
    return *Project().GetDynamicModel()->GetSystemList().Last();
}

void AppTest::Idle()
{
    for (int round = 0; round < kIdleRounds; ++round)
    {
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions alone when no event loop is running, so objects
        // given to deleteLater would pile up without this call. A command that OnIdle posts is
        // delivered in the next round; one from the last round waits for the next Idle.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app->OnIdle();
    }
}

bool AppTest::Run(Command id)
{
    const bool ran = m_app->GetMainFrame().GetRoute().Send(id);
    Idle();
    return ran;
}

CommandState AppTest::StateOf(Command id) const
{
    return m_app->GetMainFrame().GetRoute().Query(id);
}

// An empty key text sends nothing and just activates the window and runs Idle.
void AppTest::Press(const std::string& keys, QWidget* window)
{
    QTest::keySequence(Activate(window).windowHandle(), QKeySequence(ToQt(keys)));
    Idle();
}

void AppTest::Type(const std::string& text, QWidget* window)
{
    QWindow* target = Activate(window).windowHandle();
    for (const char character : text)
        QTest::keyClick(target, character);
    Idle();
}

// Off the screen no window manager gives the focus back when a dialog closes.
QWidget& AppTest::Activate(QWidget* window)
{
    QWidget& target = window ? *window->window() : MainWindow();
    QCoreApplication::processEvents();
    // An open popup is left as it is, so a menu can take the keys that follow. A hidden window
    // cannot become active, and waiting for it would fail the test.
    if (QApplication::activeWindow() != &target && !QApplication::activePopupWidget() && target.isVisible())
    {
        target.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&target));
    }
    return target;
}

} // namespace pwk

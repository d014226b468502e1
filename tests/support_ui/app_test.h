#pragma once

#include "shell/application.h"
#include "support_ui/modal_script.h"

#include <gmock/gmock.h>

class QWidget;

namespace pwk {

class View;

/// The running application, without splash or news, in the test's sandbox. The event loop does not run by itself:
/// Run, Press and Type each end with Idle, and after changing the model directly a test calls that too.
class AppTest : public testing::Test
{
protected:
    AppTest();
    ~AppTest() override;

    /// Ends the application without a question, and starts it anew: after changing the profile, for example.
    void Restart(const std::string& commandLine = {});
    /// Sets a value of pwk.ini. Most are read at start-up only.
    static void SetProfile(const std::string& section, const std::string& key, const std::string& value);

    CPwkApp& App() const { return *m_app; }
    QWidget& MainWindow() const;
    /// The current project, which must exist.
    CMMOMT& Project() const;
    /// Null when no window is active.
    View* ActiveView() const;
    template <class T>
    T& ActiveViewAs() const
    {
        return dynamic_cast<T&>(*ActiveView());
    }
    /// The titles of the document windows, oldest first.
    std::vector<std::string> WindowTitles() const;
    /// The numbers of the current project's messages, oldest first.
    std::vector<int> MessageNumbers() const;

    /// File New, which leaves the class diagram of the system active.
    CMMOMT& NewProject(const std::string& name = "P", const std::string& system = "S");
    /// New static and New dynamic, which leave the new diagram active.
    CMMSystem& NewStaticSystem(const std::string& name);
    CMMSystem& NewDynamicSystem(const std::string& name);

    /// Delivers the waiting events and runs the idle pass, as the event loop would.
    void Idle();
    /// As from a menu. False when the command is disabled.
    bool Run(Command id);
    CommandState StateOf(Command id) const;
    /// Activates the window, or else the main window, and presses the keys there: "Ctrl+S", "Alt+F,A".
    void Press(const std::string& keys, QWidget* window = nullptr);
    /// Types ASCII text into the focused widget of the window, or else of the main window.
    void Type(const std::string& text, QWidget* window = nullptr);

    ModalScript m_script;

private:
    void Start(const std::string& commandLine);
    QWidget& Activate(QWidget* window);

    std::unique_ptr<CPwkApp> m_app;
};

} // namespace pwk

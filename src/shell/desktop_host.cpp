#include "shell/desktop_host.h"

#include "dialogs/dialog_manager.h"
#include "model/project.h"
#include "platform/base/path.h"
#include "platform/ui/command_target.h"
#include "platform/ui/main_window.h"
#include "platform/ui/wait_cursor.h"
#include "repository/ui/login_dlg.h"
#include "shell/application.h"
#include "shell/frames/main_frame.h"
#include "shell/windows/file_dialog.h"
#include "shell/windows/message_box.h"
#include "shell/windows/progress_dlg.h"

#include <QApplication>
#include <QPointer>

namespace pwk {

namespace {

// For as long as a question is up.
class ModalScope
{
public:
    ModalScope() { GetWorkbench().EnableDialogs(false); }
    ~ModalScope() { GetWorkbench().EnableDialogs(true); }

private:
    WaitCursorPause m_pause;
};

} // namespace

BoxAnswer DesktopHost::ShowMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon,
                                      std::uint32_t helpContext)
{
    std::function<void()> help = HelpOfWindowBehind();
    const ModalScope modal;
    return RunMessageBox(text, buttons, icon, helpContext, std::move(help));
}

// A prompt belongs to the command that asks, if a command asks.
std::optional<std::string> DesktopHost::AskFileName(const FilePrompt& prompt)
{
    std::function<void()> help = HelpOfWindowBehind();
    if (const Command command = GetRunningCommand(); help && command != Command::None)
        help = [this, command] { m_application.GetMainFrame().GetContextHelp().ShowCommandHelp(command); };
    const ModalScope modal;
    const CMMOMT* project = m_application.GetCurrentProject();
    return CBrxFileDialog(prompt, project ? FolderOf(project->GetFilePath()) : "", std::move(help), GetModalParent())
        .DoModal();
}

std::unique_ptr<ProgressWindow> DesktopHost::OpenProgress(ProgressKind kind)
{
    return std::make_unique<CProgressDlg>(kind, m_application.m_nSlowMs);
}

bool DesktopHost::Login(LoginRequest& request)
{
    const ModalScope modal;
    return CDbLoginDlg(request, GetModalParent()).exec() == QDialog::Accepted;
}

void DesktopHost::ShowBusy(bool busy)
{
    if (busy)
        m_busyCursor.emplace();
    else
        m_busyCursor.reset();
}

// Taken before the box disables the other windows, after which none may be active.
std::function<void()> DesktopHost::HelpOfWindowBehind() const
{
    if (!GetMainWindow())
        return {};
    QWidget* active = QApplication::activeWindow();
    // A list that has just dropped down may still count as active.
    while (active && active->windowType() == Qt::Popup && active->parentWidget())
        active = active->parentWidget()->window();
    // The focus tells which frame of the main window is in use.
    QWidget* focus = QApplication::focusWidget();
    const QPointer<QWidget> behind = focus && focus->window() == active ? focus : active;
    return [this, behind] { m_application.GetMainFrame().GetContextHelp().ShowWindowHelpOf(behind); };
}

// The root also sends its notices while it is being made and destroyed, when there is no window.
void DesktopHost::OnCurrentProjectChanged()
{
    if (!GetMainWindow())
        return;
    m_application.RefreshMessagesWindow();
    m_application.GetDialogManager().UpdateMainWindowTitle();
}

void DesktopHost::OnCurrentSystemChanged()
{
    if (GetMainWindow())
        m_application.GetDialogManager().RefreshBrowser();
}

void DesktopHost::OnNewMessages(bool raise)
{
    m_application.RefreshMessagesWindow(raise);
}

} // namespace pwk

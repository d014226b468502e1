#pragma once

#include "model/host.h"
#include "platform/ui/wait_cursor.h"

#include <functional>

namespace pwk {

class CPwkApp;

/// Puts the core's questions and notices into windows.
class DesktopHost final : public Host
{
public:
    explicit DesktopHost(CPwkApp& application) : m_application(application) {}

    BoxAnswer ShowMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon,
                             std::uint32_t helpContext) override;
    std::optional<std::string> AskFileName(const FilePrompt& prompt) override;
    std::unique_ptr<ProgressWindow> OpenProgress(ProgressKind kind) override;
    bool Login(LoginRequest& request) override;
    void ShowBusy(bool busy) override;

    void OnCurrentProjectChanged() override;
    void OnCurrentSystemChanged() override;
    void OnNewMessages(bool raise) override;

private:
    /// What F1 shows in a box or a prompt without a topic of its own: that of the window in use when it came up.
    std::function<void()> HelpOfWindowBehind() const;

    CPwkApp& m_application;
    std::optional<WaitCursor> m_busyCursor;
};

} // namespace pwk

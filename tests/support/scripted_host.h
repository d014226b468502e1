#pragma once

#include "model/host.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pwk {

/// A host that answers from a script and keeps what it was asked.
class ScriptedHost : public Host
{
public:
    struct Credentials
    {
        std::string server;
        std::string user;
        std::string password;
    };

    // The script. When a queue has run out, a box gets OK or Yes, and a file prompt or a login is cancelled.
    std::deque<BoxAnswer> boxAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<Credentials> logins; ///< Tried in turn until one connects.
    /// Takes the file prompts that fileAnswers does not cover.
    std::function<std::optional<std::string>(const FilePrompt&)> onFilePrompt;
    /// The user cancels at this step of the next progress window that gets so far, counting from 1. Here and below,
    /// the steps without a pause count as well.
    std::optional<int> cancelAtStep;
    /// Runs once, at the next step.
    std::function<void()> onProgressStep;
    /// Runs at every step, when the window moves and a Cancel would take effect.
    std::function<void()> onEveryProgressStep;
    bool canShowProgress = true;

    // The record.
    std::vector<std::string> boxes;
    std::vector<FilePrompt> filePrompts;
    /// "phase <text> <passes>", "pass <text> <units>", "step <text>", and "advance <text>" for a step without a pause.
    std::vector<std::string> progress;
    int openProgressWindows = 0;
    int loginPrompts = 0;
    int projectNotices = 0;
    int systemNotices = 0;
    int messageNotices = 0;
    int messageRaises = 0;

    BoxAnswer ShowMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon,
                             std::uint32_t helpContext) override;
    std::optional<std::string> AskFileName(const FilePrompt& prompt) override;
    std::unique_ptr<ProgressWindow> OpenProgress(ProgressKind kind) override;
    bool Login(LoginRequest& request) override;
    void OnCurrentProjectChanged() override { ++projectNotices; }
    void OnCurrentSystemChanged() override { ++systemNotices; }
    void OnNewMessages(bool raise) override;
};

} // namespace pwk

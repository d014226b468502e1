/*
 * Stands in for the user: questions are recorded, and answers are taken from the front of the
 * script's queues, with defaults once these run out. Progress windows write to the same record and
 * read the same script through a reference, so the host must outlive them.
 */
#include "support/scripted_host.h"

#include <utility>

namespace pwk {

namespace {

template <class T>
T TakeFirst(std::deque<T>& queue)
{
    // The queue must not be empty; callers check first.
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

class ScriptedProgress final : public ProgressWindow
{
public:
    explicit ScriptedProgress(ScriptedHost& host) : m_host(host) { ++m_host.openProgressWindows; }
    ~ScriptedProgress() override { --m_host.openProgressWindows; }

    void StartPhase(const std::string& text, int passes) override
    {
        m_host.progress.push_back("phase " + text + " " + std::to_string(passes));
    }

    void StartPass(const std::string& text, int units) override
    {
        m_host.progress.push_back("pass " + text + " " + std::to_string(units));
    }

    bool Advance(const std::string& text) override { return Move("advance " + text); }
    bool Step(const std::string& text) override { return Move("step " + text); }

private:
    bool Move(std::string line)
    {
        m_host.progress.push_back(std::move(line));
        // The slot is emptied before the call, so the action can set a successor for the next step
        // or cause a step itself without running twice.
        if (const auto action = std::exchange(m_host.onProgressStep, nullptr))
            action();
        if (m_host.onEveryProgressStep)
            m_host.onEveryProgressStep();
        // Compared after the actions, which can therefore still cancel the current step. With 3,
        // the third step of a window returns false, and the reset lets later windows run through.
        if (++m_steps != m_host.cancelAtStep)
            return true;
        m_host.cancelAtStep.reset();
        return false;
    }

    ScriptedHost& m_host;
    int m_steps = 0;
};

} // namespace

BoxAnswer ScriptedHost::ShowMessageBox(const std::string& text, BoxButtons buttons, BoxIcon, std::uint32_t)
{
    boxes.push_back(text);
    // A box with just OK uses up no answer, so a script lists real choices only.
    if (!boxAnswers.empty() && buttons != BoxButtons::Ok)
        return TakeFirst(boxAnswers);
    return buttons == BoxButtons::Ok || buttons == BoxButtons::OkCancel ? BoxAnswer::Ok : BoxAnswer::Yes;
}

std::optional<std::string> ScriptedHost::AskFileName(const FilePrompt& prompt)
{
    filePrompts.push_back(prompt);
    // A queued empty optional counts as an answer and cancels the prompt, without asking
    // onFilePrompt.
    if (!fileAnswers.empty())
        return TakeFirst(fileAnswers);
    return onFilePrompt ? onFilePrompt(prompt) : std::nullopt;
}

std::unique_ptr<ProgressWindow> ScriptedHost::OpenProgress(ProgressKind)
{
    return canShowProgress ? std::make_unique<ScriptedProgress>(*this) : nullptr;
}

bool ScriptedHost::Login(LoginRequest& request)
{
    ++loginPrompts;
    while (!logins.empty())
    {
        // Credentials are used up even when they fail; those after a successful one stay for the
        // next login.
        const Credentials entered = TakeFirst(logins);
        request.server = entered.server;
        request.user = entered.user;
        request.password = entered.password;
        if (request.connect(request))
            return true;
    }
    return false;
}

void ScriptedHost::OnNewMessages(bool raise)
{
    ++messageNotices;
    if (raise)
        ++messageRaises;
}

} // namespace pwk

#include "support/lock_prober.h"

#include "model/message.h"
#include "model/project.h"
#include "model/root.h"

#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace pwk {

LockProber::LockProber()
{
    if (m_peer.IsChild())
        Serve();
}

LockProber::~LockProber() = default;

bool LockProber::Start(const ScriptedHost::Credentials& user, const std::vector<Target>& targets)
{
    std::string text = fmt::format("{}\n{}\n{}\n", user.server, user.user, user.password);
    for (const Target& target : targets)
        text += fmt::format("{} {}\n", target.key, target.holder.empty() ? "-" : target.holder);
    Send(text);
    return Receive() == "ready";
}

LockProber::Record LockProber::Stop()
{
    Send("stop");
    Record record;
    std::istringstream(Receive()) >> record.answers >> record.wrong >> record.longestWait;
    return record;
}

void LockProber::Send(const std::string& text) const
{
    m_peer.Send(text);
}

std::string LockProber::Receive(int flags) const
{
    return m_peer.Receive(flags);
}

void LockProber::Serve()
{
    using Clock = std::chrono::steady_clock;
    constexpr auto Pause = std::chrono::milliseconds(5);

    std::istringstream request(Receive());
    ScriptedHost host;
    ScriptedHost::Credentials user;
    std::getline(request, user.server);
    std::getline(request, user.user);
    std::getline(request, user.password);
    std::vector<Target> targets;
    for (Target target; request >> target.key >> target.holder;)
        targets.push_back({target.key, target.holder == "-" ? "" : target.holder});

    CMMPWK root(host);
    CMMOMT* project = root.NewProject();
    host.logins = {user};
    Send(GetProjectConnection(project) && !targets.empty() ? "ready" : "no");

    Record record;
    for (std::size_t next = 0; Receive(MSG_DONTWAIT) != "stop"; next = (next + 1) % targets.size())
    {
        const Target& target = targets[next];
        project->SetRepositoryKey(target.key);
        project->ClearMessages();
        const auto asked = Clock::now();
        const bool granted = project->Lock(LockMode::Exclusive, true);
        record.longestWait = std::max(record.longestWait, std::chrono::duration<double>(Clock::now() - asked).count());
        ++record.answers;
        if (granted)
            project->Unlock(LockMode::Exclusive, true);
        const bool named =
            !granted && !project->GetMessageList().empty() &&
            project->GetMessageList().back().GetText().find("locked by user " + target.holder) != std::string::npos;
        if (granted != target.holder.empty() || (!granted && !named))
            ++record.wrong;
        std::this_thread::sleep_for(Pause);
    }
    Send(fmt::format("{} {} {}", record.answers, record.wrong, record.longestWait));
    _exit(0);
}

} // namespace pwk

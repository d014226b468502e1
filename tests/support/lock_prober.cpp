/*
 * Asks for locks again and again from a second process while the test works in the first, and
 * counts the answers that are not as expected. The constructor forks, and the child stays in Serve
 * until it exits. The parent steers it by messages: Start with the login and targets, Add for
 * further ones, Stop to fetch the record. Each Format has a reader, Parse or ReadRecord, in the
 * other process, so the two must change together.
 */
#include "support/lock_prober.h"

#include "model/message.h"
#include "model/project.h"
#include "model/root.h"
#include "model/static/static_model.h"

#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <sstream>
#include <thread>
#include <unordered_map>

namespace pwk {

LockProber::LockProber()
{
    // The fork has already happened in m_peer, so both processes get here. Serve ends the child
    // with _exit, which keeps it from running on into the test.
    if (m_peer.IsChild())
        Serve();
}

LockProber::~LockProber() = default;

bool LockProber::Start(const ScriptedHost::Credentials& user, const std::vector<Target>& targets)
{
    // Serve reads this message in the same order: three lines for the login, then one line for
    // each target.
    Send(fmt::format("{}\n{}\n{}\n{}", user.server, user.user, user.password, Format(targets)));
    // Waits until the child has tried to connect. Any other answer counts as failure, also the
    // empty text received when the child is gone.
    return Receive() == "ready";
}

void LockProber::Add(const Target& target)
{
    Send("add\n" + Format({target}));
}

void LockProber::FollowSave(ScriptedHost& host, CMMOMT* project, const std::string& saver)
{
    std::unordered_map<std::string, CMMClass*> classes;
    for (CMMClass* cls : project->GetStaticModel()->GetClassList())
        classes.emplace("step " + cls->GetName(), cls);
    // projectAdded and written keep their values from one step to the next. The prober and the
    // host are not copied, so both must still exist whenever a step is reported.
    host.onEveryProgressStep = [this, &host, project, saver, classes, projectAdded = false,
                                written = static_cast<CMMClass*>(nullptr)]() mutable {
        if (!projectAdded && project->GetRepositoryKey() != 0)
        {
            Add({project->GetRepositoryKey(), saver});
            projectAdded = true;
        }
        // A class's first step comes before its row, the next one after it.
        if (written && written->GetRepositoryKey() != 0)
        {
            // The empty holder says that a lock on the class should be granted, even while the
            // project itself is held by the saver.
            Add({written->GetRepositoryKey(), ""});
            written = nullptr;
        }
        // Comes after the check above, because one step can both complete the class before and
        // name the next; the other order would lose the earlier class.
        if (const auto found = classes.find(host.progress.back()); found != classes.end())
            written = found->second;
    };
}

LockProber::Record LockProber::Stop()
{
    Send("stop");
    return ReadRecord(Receive());
}

std::string LockProber::Format(const std::vector<Target>& targets)
{
    std::string text;
    // An empty holder is written as "-", since >> skips blanks and cannot read an empty word: key
    // 12 without a holder gives "12 -". For the same reason a holder's name must not contain
    // blanks.
    for (const Target& target : targets)
        text += fmt::format("{} {}\n", target.key, target.holder.empty() ? "-" : target.holder);
    return text;
}

std::vector<LockProber::Target> LockProber::Parse(std::istream& text)
{
    std::vector<Target> targets;
    for (Target target; text >> target.key >> target.holder;)
        targets.push_back({target.key, target.holder == "-" ? "" : target.holder});
    return targets;
}

std::string LockProber::Format(const Record& record)
{
    return fmt::format("{} {} {}", record.answers, record.wrong, record.longestWait);
}

LockProber::Record LockProber::ReadRecord(const std::string& text)
{
    Record record;
    std::istringstream(text) >> record.answers >> record.wrong >> record.longestWait;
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
    constexpr auto Pause = std::chrono::milliseconds(5);

    std::istringstream request(Receive());
    ScriptedHost host;
    ScriptedHost::Credentials user;
    std::getline(request, user.server);
    std::getline(request, user.user);
    std::getline(request, user.password);
    std::vector<Target> targets = Parse(request);

    CMMPWK root(host);
    m_project = root.NewProject();
    // The login has to be in place before the connection is asked for on the next line.
    host.logins = {user};
    Send(GetProjectConnection(m_project) ? "ready" : "no");

    Record record;
    for (std::size_t next = 0;;)
    {
        // Without targets the child sleeps until a message comes. With targets it only looks
        // whether one is there, so the probing goes on.
        const std::string message = Receive(targets.empty() ? 0 : MSG_DONTWAIT);
        if (message == "stop")
            break;
        if (message.starts_with("add"))
        {
            std::istringstream added(message.substr(3));
            // The old size is the index of the first added target, so that one is probed next:
            // with three targets already there, next becomes 3.
            next = targets.size();
            std::ranges::move(Parse(added), std::back_inserter(targets));
        }
        else if (!targets.empty())
        {
            Probe(targets[next], record);
            next = (next + 1) % targets.size();
            std::this_thread::sleep_for(Pause);
        }
    }
    Send(Format(record));
    // Leaves without running destructors or the exit handlers that the child inherited from the
    // test program.
    _exit(0);
}

// Lends the target's key to the one project object, asks for the exclusive lock and gives it back
// at once if it was granted, so that the probe itself blocks nobody for long.
void LockProber::Probe(const Target& target, Record& record)
{
    using Clock = std::chrono::steady_clock;

    m_project->SetRepositoryKey(target.key);
    // Without this, a message left from an earlier probe could pass for the reason of this
    // refusal.
    m_project->ClearMessages();
    const auto asked = Clock::now();
    const bool granted = m_project->Lock(LockMode::Exclusive, true);
    record.longestWait = std::max(record.longestWait, std::chrono::duration<double>(Clock::now() - asked).count());
    ++record.answers;
    if (granted)
        m_project->Unlock(LockMode::Exclusive, true);
    const bool named =
        !granted && !m_project->GetMessageList().empty() &&
        m_project->GetMessageList().back().GetText().find("locked by user " + target.holder) != std::string::npos;
    // With the holder "ann", a grant is wrong and so is a refusal whose last message does not name
    // ann. Without a holder, any refusal is wrong.
    if (granted != target.holder.empty() || (!granted && !named))
        ++record.wrong;
}

} // namespace pwk

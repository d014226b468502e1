#pragma once

#include "repository/repository_connection.h"
#include "support/forked_peer.h"
#include "support/scripted_host.h"

#include <sys/types.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace pwk {

/// Another running program that asks for an exclusive lock on each of some keys in turn, and gives it back, until it
/// is stopped. Make it before this process opens the repository, since an open SQLite file must not cross a fork.
class LockProber
{
public:
    struct Target
    {
        RepositoryKey key;
        std::string holder; ///< whose refusal is the right answer; empty where the lock is
    };

    struct Record
    {
        int answers = 0;
        int wrong = 0;          ///< a lock where a refusal was due, or the reverse, or a refusal without the holder
        double longestWait = 0; ///< in seconds
    };

    LockProber();
    ~LockProber();
    LockProber(const LockProber&) = delete;
    LockProber& operator=(const LockProber&) = delete;

    /// False when the login fails. Without targets it waits for one to be added.
    bool Start(const ScriptedHost::Credentials& user, const std::vector<Target>& targets = {});
    /// Asks for this one next, and then in turn with the others; answers nothing.
    void Add(const Target& target);
    /// While the project is saved by the host's program, asks for the project, which the save holds and so must be
    /// refused naming the saver, and for each class as soon as it has a key, the newest first: the one being written.
    void FollowSave(ScriptedHost& host, CMMOMT* project, const std::string& saver);
    Record Stop();

private:
    [[noreturn]] void Serve();
    static std::string Format(const std::vector<Target>& targets);
    static std::vector<Target> Parse(std::istream& text);
    void Probe(const Target& target, Record& record);
    static std::string Format(const Record& record);
    static Record ReadRecord(const std::string& text);

    void Send(const std::string& text) const;
    std::string Receive(int flags = 0) const;

    ForkedPeer m_peer;
    CMMOMT* m_project = nullptr; ///< the program's, in the child
};

} // namespace pwk

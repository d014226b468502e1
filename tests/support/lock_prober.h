#pragma once

#include "repository/repository_connection.h"
#include "support/forked_peer.h"
#include "support/scripted_host.h"

#include <sys/types.h>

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

    /// False when the login fails.
    bool Start(const ScriptedHost::Credentials& user, const std::vector<Target>& targets);
    Record Stop();

private:
    [[noreturn]] void Serve();
    void Send(const std::string& text) const;
    std::string Receive(int flags = 0) const;

    ForkedPeer m_peer;
};

} // namespace pwk

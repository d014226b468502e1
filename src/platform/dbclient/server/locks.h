#pragma once

#include "platform/dbclient/server/engine.h"

#include <optional>
#include <span>
#include <utility>

namespace pwk::dbclient {

/// The locks of one connection. A lock is a row, which counts only while its session's mark is held, so the locks of
/// a program that died need no time-out. A check and the write that relies on it share a transaction. Where the
/// engine guards them, the rows are reached only through the server's functions, for this connection's session.
class Locks
{
public:
    enum Mode
    {
        None,
        Shared,
        Exclusive,
    };

    /// Opens a session, and clears away those that have ended.
    Locks(Engine& engine, const std::string& user);

    /// The user of another connection whose lock rules out this mode.
    std::optional<std::string> FindHolder(Integer key, Mode wanted);
    /// Throws a `Refusal` that names that user, if there is one.
    void RequireFree(Integer key, Mode wanted);
    /// The first of the keys, in their order, that another connection holds a lock on which an exclusive lock
    /// would clash with, and that lock's user.
    std::optional<std::pair<Integer, std::string>> FindFirstHeld(std::span<const Integer> keys);
    static Refusal HeldBy(const std::string& user);

    /// Takes the lock unless another connection's lock rules it out, and then names that lock's user. A key that
    /// does not exist has nothing to guard, and gets no row: what is gone from the repository can still be edited.
    std::optional<std::string> TryTake(Integer key, Mode mode);
    /// After a check in the same transaction, with no row for a key that does not exist.
    void Take(Integer key, Mode mode);
    void Release(Integer key, Mode mode);
    void ReleaseAll();
    Mode Held(Integer key);

private:
    /// False when the session has ended, in which case its locks are gone now.
    bool KeepIfAlive(Integer session);

    Engine& m_engine;
    bool m_guarded;
    Integer m_session;
};

} // namespace pwk::dbclient

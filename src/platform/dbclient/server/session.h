#pragma once

#include "platform/dbclient/server/locks.h"

#include <string_view>
#include <unordered_map>

namespace pwk::dbclient {

constexpr const char* RepositoryName = "SVMM";

/// A login to one server: who it is, what it may do and which locks it holds.
class Session
{
public:
    Session(const Server& server, const Login& login);
    ~Session();

    Engine& GetEngine() { return *m_engine; }
    const std::string& GetUser() const { return m_user; }
    const char* GetDatabaseName() const { return m_installed ? RepositoryName : "master"; }
    bool IsKnownUser() const { return m_locks.has_value(); }
    bool CanWrite() const { return m_canWrite; }

    // Each throws a `Refusal` unless the login may do that much.
    void RequireUser() const;
    void RequireWriter() const;
    Locks& GetLocks();

    /// Answers a request in the program's own dialect. "begin transaction" opens a unit, which "commit transaction"
    /// or "rollback transaction" ends: the writes between them are kept or lost together.
    Result Answer(std::string_view text);

    /// Runs a write inside the open unit, or else as a transaction of its own. The action returns a value.
    template <class Action>
    auto Write(Action action) -> decltype(action())
    {
        if (m_unit != Unit::None)
            return InUnit(action);
        Transaction transaction(*m_engine);
        auto result = action();
        transaction.Commit();
        return result;
    }

private:
    enum class Unit
    {
        None,
        Open,
        Failed, ///< rolled back already, and refusing the rest of its writes until it ends
    };

    std::optional<Result> AnswerProbe(std::string_view text);
    std::optional<Result> AnswerUnit(std::string_view text);

    /// The first failure inside a unit ends its transaction at once, so that its locks and its turn to write are free.
    template <class Action>
    auto InUnit(Action action) -> decltype(action())
    {
        RequireOpenUnit();
        try
        {
            return action();
        }
        catch (...)
        {
            FailUnit();
            throw;
        }
    }
    void RequireOpenUnit() const;
    void FailUnit();

    std::unique_ptr<Engine> m_engine;
    std::string m_user;
    bool m_installed;
    bool m_canWrite = false;
    Unit m_unit = Unit::None;
    std::optional<Locks> m_locks;
    std::unordered_map<std::string, std::string> m_translations;
};

} // namespace pwk::dbclient

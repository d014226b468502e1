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

    /// Answers a request in the program's own dialect.
    Result Answer(std::string_view text);

private:
    std::optional<Result> AnswerProbe(std::string_view text);

    std::unique_ptr<Engine> m_engine;
    std::string m_user;
    bool m_installed;
    bool m_canWrite = false;
    std::optional<Locks> m_locks;
    std::unordered_map<std::string, std::string> m_translations;
};

} // namespace pwk::dbclient

#pragma once

#include "platform/dbclient/server/engine.h"
#include "support/scripted_host.h"

#include <string>
#include <string_view>
#include <vector>

namespace pwk {

enum class DbEngine
{
    Sqlite,
    Postgres,
};

const char* NameOf(DbEngine engine);

/// A repository of its own, listed as a server in the sandbox's sv.ini. On PostgreSQL it is a fresh database of the
/// throw-away server that CTest runs; a program started by hand runs one for itself.
class TestRepository
{
public:
    using Credentials = ScriptedHost::Credentials;

    enum class State
    {
        Missing, ///< neither the file nor the database exists
        SetUp,   ///< with one user, who may write
    };

    /// Whether the PostgreSQL server waits for the disk, as a team's server does. The tests' server does not.
    enum class Fsync
    {
        Off,
        On,
    };

    explicit TestRepository(DbEngine engine, State state = State::SetUp, Fsync fsync = Fsync::Off);
    ~TestRepository();
    TestRepository(const TestRepository&) = delete;
    TestRepository& operator=(const TestRepository&) = delete;

    const dbclient::Server& GetServer() const { return m_server; }
    /// What to push on `ScriptedHost::logins`, or to type into the login dialog.
    const Credentials& GetWriter() const { return m_writer; }
    const dbclient::Login& GetAdministrator() const { return m_administrator; }

    /// The user's name is the given one with a suffix, since all databases of a server share their roles.
    std::string UserName(std::string_view name) const { return std::string(name) + m_suffix; }
    Credentials AddUser(std::string_view name, bool canWrite = true);
    /// Takes a text such as that of examples/shop.catalogue.
    void Import(std::string_view catalogue);
    /// Lists the server in sv.ini a second time under the name, after a comment in Windows-1252 as another program
    /// may have left one there.
    void ListAgainAs(std::string_view name) const;

    /// The administrator's connection, to look behind the scenes: `Admin().Run("select ClsNam from Cls").rows`.
    dbclient::Engine& Admin();
    /// Closes that connection; the next `Admin` opens it again.
    void CloseAdmin() { m_admin.reset(); }
    /// The number of rows in a table, which may be followed by a condition.
    int Count(const std::string& from);
    /// Every later request of the connections that are open fails, as when their server has stopped.
    void StopServing();

private:
    std::string m_suffix;
    dbclient::Server m_server;
    dbclient::Login m_administrator;
    Credentials m_writer;
    std::unique_ptr<dbclient::Engine> m_admin;
    /// The roles that `AddUser` made on the server, which the database's drop leaves.
    std::vector<std::string> m_users;
};

} // namespace pwk

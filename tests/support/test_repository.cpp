/*
 * Gives each test a repository under a name of its own, in an SQLite file or a PostgreSQL
 * database, and removes it at the end. The constructor writes the server's section to the profile
 * before it looks the server up by name; unless the state is Missing, it then sets the repository
 * up and adds a user. Later work goes through the one administrator connection that Admin opens on
 * demand. An empty m_server.file is what tells PostgreSQL from SQLite after that.
 */
#include "support/test_repository.h"

#include "harness/sandbox.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "platform/base/text.h"
#include "platform/dbclient/server/catalogue.h"
#include "platform/dbclient/server/setup.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace pwk {
namespace {

using namespace dbclient;

struct PostgresAccess
{
    std::string port;
    std::string password;
};

/// The server that CTest runs, unless it waits for the disk: each process runs such a server for itself.
PostgresAccess FindOrStartPostgres(TestRepository::Fsync fsync)
{
    const bool durable = fsync == TestRepository::Fsync::On;
    // The shared server is passed over when writes must reach the disk; a null here leads to a
    // server started under a file name of its own.
    const char* shared = durable ? nullptr : std::getenv("PWK_TEST_SERVER");
    const std::string file = shared ? shared : SandboxPath(durable ? "durable-server" : "test-server");
    const std::string start = fmt::format("'{}' start '{}' {}{}", SourcePath("scripts/test-server"), file, getpid(),
                                          durable ? " durable" : "");
    if (!shared && std::system(start.c_str()) != 0)
        throw Error("The test server did not start");
    const std::string line = ReadFile(file);
    const auto words = Split(line, ' ');
    return {std::string(words.at(0)), std::string(words.at(1))};
}

// Each static is set up on the first call that needs it, so a process starts a durable server only
// if a test asks for one. The two are kept apart, or the kind asked for first would serve for
// both.
const PostgresAccess& PostgresServer(TestRepository::Fsync fsync)
{
    if (fsync == TestRepository::Fsync::On)
    {
        static const PostgresAccess durable = FindOrStartPostgres(fsync);
        return durable;
    }
    static const PostgresAccess fast = FindOrStartPostgres(fsync);
    return fast;
}

// The process number keeps test processes that run side by side apart, the counter the
// repositories within one: process 4711 gets _4711_1, then _4711_2.
std::string NewSuffix()
{
    static int count = 0;
    return fmt::format("_{}_{}", getpid(), ++count);
}

} // namespace

const char* NameOf(DbEngine engine)
{
    return engine == DbEngine::Sqlite ? "Sqlite" : "Postgres";
}

TestRepository::TestRepository(DbEngine engine, State state, Fsync fsync) : m_suffix(NewSuffix())
{
    const std::string name = "test" + m_suffix;
    const std::string section = "Server " + name;
    Profile profile = Profile::Shared();
    if (engine == DbEngine::Sqlite)
        profile.SetText(section, "File", SandboxPath(name + ".db"));
    else
    {
        const PostgresAccess& access = PostgresServer(fsync);
        profile.SetText(section, "Host", "127.0.0.1");
        profile.SetText(section, "Port", access.port);
        profile.SetText(section, "Database", name);
        m_administrator = {"admin", access.password};
    }
    m_server = FindServer(name);
    m_writer = {name, m_administrator.user, m_administrator.password};
    if (state == State::Missing)
        return;
    InitRepository(m_server, m_administrator);
    m_writer = AddUser("alice");
}

TestRepository::~TestRepository()
{
    m_admin.reset();
    if (!m_server.file.empty())
    {
        // Gone now, the file's pages need not be written out while the process goes on to what it measures next.
        std::error_code ignored;
        for (const char* ending : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(m_server.file + ending, ignored);
        return;
    }
    Server maintenance = m_server;
    // PostgreSQL does not drop the database a session is connected to, hence the detour by way of
    // another.
    maintenance.database = "postgres";
    const auto engine = OpenEngine(maintenance, m_administrator, Purpose::Administer);
    engine->Run(fmt::format("drop database if exists {} with (force)", m_server.database));
    // The server's databases share their roles, so the users of this one would outlive it.
    for (const std::string& user : m_users)
    {
        // One role that cannot be dropped must not keep the loop from the next, nor let its
        // exception out of the destructor.
        try
        {
            engine->Run(fmt::format("drop role if exists \"{}\"", user));
        }
        catch (const Error&)
        {
        }
    }
}

TestRepository::Credentials TestRepository::AddUser(std::string_view name, bool canWrite)
{
    const Credentials user{m_server.name, UserName(name), fmt::format("{}'s sécret", name)};
    // Noted before the role is made: if that fails halfway, the destructor still tries the drop,
    // which accepts a missing role.
    if (m_server.file.empty())
        m_users.push_back(user.user);
    dbclient::AddUser(Admin(), {user.user, user.password, canWrite});
    return user;
}

void TestRepository::Import(std::string_view catalogue)
{
    ImportCatalogue(Admin(), ParseCatalogue(catalogue));
}

void TestRepository::ListAgainAs(std::string_view name) const
{
    const std::string path = JoinPath(SettingsFolder(), "sv.ini");
    const std::string where = m_server.file.empty() ? fmt::format("Host={}\nPort={}\nDatabase={}\n", m_server.host,
                                                                  m_server.port, m_server.database)
                                                    : fmt::format("File={}\n", m_server.file);
    WriteFile(path, fmt::format("{}; f\xFCr sp\xE4ter\n[Server {}]\n{}", ReadFile(path), name, where));
}

Engine& TestRepository::Admin()
{
    if (!m_admin)
        m_admin = OpenForAdministration(m_server, m_administrator);
    return *m_admin;
}

int TestRepository::Count(const std::string& from)
{
    return static_cast<int>(Admin().Run("select count(*) from " + from).rows[0][0].AsInteger());
}

void TestRepository::StopServing()
{
    if (m_server.file.empty())
    {
        // Spares the connection that runs this query, so Admin still works afterwards. The timeout
        // makes the call wait up to ten seconds for a session to end, so that later requests do
        // not race with it.
        Admin().Run("select pg_terminate_backend(pid, 10000) from pg_stat_activity "
                    "where datname = current_database() and backend_type = 'client backend' "
                    "and pid <> pg_backend_pid()");
        return;
    }
    // A file has no server to stop, but it can lose its tables.
    Admin().Run("pragma foreign_keys = off");
    // With foreign keys on, SQLite could refuse to drop a table that others still refer to; with
    // them off the order does not matter.
    for (const Rows::View table : Admin()
                                      .Run("select name from sqlite_schema where type = 'table' "
                                           "and name not like 'sqlite%'")
                                      .rows)
        Admin().Run("drop table " + table[0].AsText());
}

} // namespace pwk

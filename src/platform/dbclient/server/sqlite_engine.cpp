#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/server/engine.h"

#include <crypt.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <unordered_map>

namespace pwk::dbclient {
namespace {

using Clock = std::chrono::steady_clock;

constexpr mode_t OwnerOnly = 0600;
/// The byte of the marks file that connections waiting to write hold shared; sessions count from 1.
constexpr off_t WaitingMark = 0;
constexpr auto RetryPause = std::chrono::milliseconds(1);

Error Damaged(const std::string& path)
{
    return Error(fmt::format("The repository file {} is damaged, and cannot be used", path));
}

[[noreturn]] void ThrowSystemError(const std::string& subject)
{
    throw Error(fmt::format("{}: {}", subject, std::strerror(errno)));
}

/// The setting is a fresh salt or a stored hash. Empty when it is neither.
std::string Hash(const std::string& password, const char* setting)
{
    const auto work = std::make_unique<crypt_data>();
    const char* hash = crypt_rn(password.c_str(), setting, work.get(), sizeof *work);
    return hash ? hash : "";
}

std::string HashWithNewSalt(const std::string& password)
{
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    std::string hash = crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt) ? Hash(password, salt) : "";
    if (hash.empty())
        ThrowSystemError("The password cannot be hashed");
    return hash;
}

/// False when the file is there already.
bool CreatePrivateFile(const std::string& path)
{
    MakeFolders(FolderOf(path));
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, OwnerOnly);
    if (descriptor < 0 && errno == EEXIST)
        return false;
    if (descriptor < 0)
        ThrowSystemError(path);
    close(descriptor);
    return true;
}

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

/// The last connection to close a file would copy its log into it, and a connection that is refused must leave the
/// file as it found it.
void KeepLogAtClose(sqlite3* database, bool keep)
{
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

/// A damaged file may still answer, and accept writes, until the damage is read. The whole check is needed: the quick
/// one reads each tree but not whether an index holds what its table does, and a write through an index that
/// disagrees with its table damages the file further. It reads on a connection of its own that cannot write, so that
/// nothing of a refused file changes: a read-only connection never copies the log into the file, and it still reads
/// what the log holds, replaying it first when no connection has done so.
void RequireIntact(const std::string& path, std::chrono::seconds timeout)
{
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const Connection database(opened, sqlite3_close);
    if (code != SQLITE_OK)
        throw Error(fmt::format("{}: {}", path, sqlite3_errstr(code)));
    KeepLogAtClose(opened, true);
    sqlite3_busy_timeout(opened, static_cast<int>(std::chrono::milliseconds(timeout).count()));

    std::string verdict;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(opened, "pragma integrity_check(1)", -1, &prepared, nullptr) == SQLITE_OK)
    {
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
        if (sqlite3_step(prepared) == SQLITE_ROW && sqlite3_column_type(prepared, 0) == SQLITE_TEXT)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
    }
    // A check that cannot even run has found damage too.
    if (verdict != "ok")
        throw Damaged(path);
}

Value ReadColumn(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column))
    {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return Integer{sqlite3_column_int64(statement, column)};
    default:
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
}

class SqliteEngine final : public Engine
{
public:
    SqliteEngine(const std::string& path, int timeoutSeconds) : m_timeout(timeoutSeconds)
    {
        sqlite3* database = nullptr;
        const int code = sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        m_database.reset(database);
        if (code != SQLITE_OK)
            throw Error(fmt::format("{}: {}", path, sqlite3_errstr(code)));
        KeepLogAtClose(database, true);
        sqlite3_set_authorizer(database, GuardPasswords, this);
        sqlite3_busy_handler(database, OnBusy, this);
        // A save is thousands of small transactions. With a write-ahead log they need no flush each, and a power
        // cut can lose the last of them but never damages the file.
        const int settings = sqlite3_exec(database,
                                          "pragma foreign_keys = on; pragma synchronous = normal; "
                                          "pragma wal_autocheckpoint = 8000; pragma cache_size = -32000; "
                                          "pragma temp_store = memory",
                                          {}, {}, {});
        if (settings == SQLITE_CORRUPT || settings == SQLITE_NOTADB)
            throw Damaged(path);
        Expect(settings);
        KeepLogAtClose(database, false);
    }

    ~SqliteEngine() override
    {
        if (m_marks >= 0)
            close(m_marks);
    }

    void UseWriteAheadLog() { RunScript("pragma journal_mode = wal"); }

    void CheckPassword(const Login& login)
    {
        const Trusted trusted{*this};
        const Result found = Run("select UsrPwd from Usr where UsrNam = $1", {login.user});
        const std::string stored = found.rows.empty() ? "" : found.rows[0][0].AsText();
        if (stored.empty() || Hash(login.password, stored.c_str()) != stored)
            throw Error(fmt::format("Login failed for user '{}'", login.user));
    }

    Result Execute(const std::string& sql, std::span<const Value> arguments) override
    {
        const WaitOver waitOver{*this};
        // Resetting ends the statement's hold on the file, also after a failure.
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> running(Prepare(sql), sqlite3_reset);
        sqlite3_stmt* statement = running.get();
        for (std::size_t i = 0; i < arguments.size(); ++i)
            Bind(statement, static_cast<int>(i + 1), arguments[i]);

        Result result;
        const int columns = sqlite3_column_count(statement);
        for (int column = 0; column < columns; ++column)
            result.columns.emplace_back(sqlite3_column_name(statement, column));
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        {
            Value* row = result.rows.AddRow(static_cast<std::size_t>(columns));
            for (int column = 0; column < columns; ++column)
                row[column] = ReadColumn(statement, column);
        }
        Expect(code, SQLITE_DONE);
        result.changedRows = sqlite3_changes(m_database.get());
        return result;
    }

    /// SQLite gives the file to whoever asks at the right moment, so a connection that writes again at once would
    /// keep it while the others sleep. Those that wait say so, and a transaction lets them go first.
    void BeginWrite() override
    {
        for (const auto deadline = Clock::now() + m_timeout; OthersWait() && Clock::now() < deadline;)
            std::this_thread::sleep_for(RetryPause);
        Run("begin immediate");
    }
    bool IsInstalled() override { return !Run("select 1 from sqlite_schema where name = 'Ver'").rows.empty(); }
    bool IsDead() const override { return false; }
    std::time_t Now() override { return std::time(nullptr); }

    void MarkAlive(Integer session) override { ControlMark(F_OFD_SETLK, session); }
    bool IsAlive(Integer session) override { return ControlMark(F_OFD_GETLK, session).l_type != F_UNLCK; }

    Dialect GetDialect() const override { return {"integer primary key autoincrement", "text", " without rowid"}; }

    void CreateSchema(const std::vector<std::string>& statements) override
    {
        for (const std::string& statement : statements)
            RunScript(statement);
    }

    void SetAccount(const Account& account) override
    {
        const Trusted trusted{*this};
        if (!account.password.empty())
            Run("update Usr set UsrPwd = $2 where UsrNam = $1", {account.name, HashWithNewSalt(account.password)});
        else if (Run("select 1 from Usr where UsrNam = $1 and UsrPwd <> ''", {account.name}).rows.empty())
            throw Error("A new user needs a password");
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    void Expect(int code, int expected = SQLITE_OK) const
    {
        if (code != expected)
            throw Error(sqlite3_errmsg(m_database.get()));
    }

    void RunScript(const std::string& sql)
    {
        const WaitOver waitOver{*this};
        Expect(sqlite3_exec(m_database.get(), sql.c_str(), {}, {}, {}));
    }

    /// Retries often, so that a connection that waits takes the file in the moment that it is free.
    static int OnBusy(void* context, int attempts)
    {
        auto& engine = *static_cast<SqliteEngine*>(context);
        if (attempts == 0)
            engine.m_busySince = Clock::now();
        if (Clock::now() - engine.m_busySince > engine.m_timeout)
            return 0;
        engine.MarkWaiting(true);
        std::this_thread::sleep_for(RetryPause);
        return 1;
    }

    /// Only the login check and the setting of a password read the stored hashes; no request that a caller words
    /// may read them, in whatever way it names the column.
    static int GuardPasswords(void* context, int action, const char* table, const char* column, const char*,
                              const char*)
    {
        const auto& engine = *static_cast<const SqliteEngine*>(context);
        if (action != SQLITE_READ || engine.m_trusted || !table || !column)
            return SQLITE_OK;
        return EqualsIgnoringCase(table, "Usr") && EqualsIgnoringCase(column, "UsrPwd") ? SQLITE_DENY : SQLITE_OK;
    }

    /// Statements prepared meanwhile are kept apart, so that no request of the same text finds one ready.
    struct Trusted
    {
        explicit Trusted(SqliteEngine& engine) : engine(engine) { engine.m_trusted = true; }
        ~Trusted() { engine.m_trusted = false; }
        Trusted(const Trusted&) = delete;
        Trusted& operator=(const Trusted&) = delete;
        SqliteEngine& engine;
    };

    struct WaitOver
    {
        SqliteEngine& engine;
        ~WaitOver() { engine.MarkWaiting(false); }
    };

    void MarkWaiting(bool waiting)
    {
        if (waiting == m_waiting || !OpenMarks())
            return;
        flock mark{.l_type = static_cast<short>(waiting ? F_RDLCK : F_UNLCK),
                   .l_whence = SEEK_SET,
                   .l_start = WaitingMark,
                   .l_len = 1};
        m_waiting = fcntl(m_marks, F_OFD_SETLK, &mark) == 0 && waiting;
    }

    bool OthersWait()
    {
        flock mark{.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = WaitingMark, .l_len = 1};
        return OpenMarks() && fcntl(m_marks, F_OFD_GETLK, &mark) == 0 && mark.l_type != F_UNLCK;
    }

    sqlite3_stmt* Prepare(const std::string& sql)
    {
        auto& statements = m_trusted ? m_trustedStatements : m_statements;
        if (const auto found = statements.find(sql); found != statements.end())
            return found->second.get();

        // SQLite numbers "$2" by where it first stands, but "?2" by its digits.
        const std::string text = CStringTool::ReplaceAll(sql, "$", "?");
        sqlite3_stmt* prepared = nullptr;
        const char* rest = nullptr;
        Expect(sqlite3_prepare_v3(m_database.get(), text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, &rest));
        Statement statement(prepared, sqlite3_finalize);
        if (!prepared || !CStringTool::Trim(rest).empty())
            throw Error("A request must be one statement");
        return statements.emplace(sql, std::move(statement)).first->second.get();
    }

    void Bind(sqlite3_stmt* statement, int index, const Value& value) const
    {
        if (const std::string* text = value.IfText())
            Expect(sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8));
        else if (value.IsNull())
            Expect(sqlite3_bind_null(statement, index));
        else
            Expect(sqlite3_bind_int64(statement, index, value.AsInteger()));
    }

    /// A session's mark is a lock on the byte of its number. The marks have a file of their own, since closing any
    /// descriptor of the database would drop SQLite's locks on it.
    flock ControlMark(int command, Integer session)
    {
        flock mark{.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = session, .l_len = 1};
        if (!OpenMarks() || fcntl(m_marks, command, &mark) != 0)
            ThrowSystemError(MarksPath());
        return mark;
    }

    std::string MarksPath() const { return sqlite3_db_filename(m_database.get(), "main") + std::string("-sessions"); }

    /// False for a database in memory, which no one else can use.
    bool OpenMarks()
    {
        if (m_marks < 0 && *sqlite3_db_filename(m_database.get(), "main"))
            m_marks = open(MarksPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, OwnerOnly);
        return m_marks >= 0;
    }

    Connection m_database{nullptr, sqlite3_close};
    std::unordered_map<std::string, Statement> m_statements;
    std::unordered_map<std::string, Statement> m_trustedStatements;
    bool m_trusted = false;
    int m_marks = -1;
    std::chrono::seconds m_timeout;
    Clock::time_point m_busySince;
    bool m_waiting = false;
};

} // namespace

std::unique_ptr<Engine> OpenSqlite(const Server& server, const Login& login, Purpose purpose)
{
    const std::chrono::seconds timeout(login.timeoutSeconds);
    // Whether the file is there is decided once: a file that another program makes meanwhile is checked like any.
    const bool made = purpose == Purpose::Create && CreatePrivateFile(server.file);
    if (purpose != Purpose::Create && !FileExists(server.file))
        return std::make_unique<SqliteEngine>(":memory:", login.timeoutSeconds);
    // Administering a damaged file would report success for writes that no load can read back.
    if (!made)
        RequireIntact(server.file, timeout);
    auto engine = std::make_unique<SqliteEngine>(server.file, login.timeoutSeconds);
    if (purpose == Purpose::Create)
        engine->UseWriteAheadLog();
    if (purpose == Purpose::Use)
    {
        // With no users to check the login against, it gets an empty database that never becomes the repository.
        if (!engine->IsInstalled())
            return std::make_unique<SqliteEngine>(":memory:", login.timeoutSeconds);
        engine->CheckPassword(login);
    }
    return engine;
}

std::string SqliteVersion()
{
    return sqlite3_libversion();
}

} // namespace pwk::dbclient

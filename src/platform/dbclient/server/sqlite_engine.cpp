#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/server/engine.h"
#include "platform/dbclient/server/schema.h"

#include <crypt.h>
#include <fcntl.h>
#include <fmt/core.h>
// The distribution's library has the hook that reports each row before it is written.
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <numeric>
#include <thread>
#include <unordered_map>
#include <unordered_set>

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

/// Whether a wait for a file that another connection holds goes on, by the clock, from its first attempt.
bool WaitGoesOn(Clock::time_point& since, std::chrono::seconds timeout, int attempts)
{
    if (attempts == 0)
        since = Clock::now();
    return Clock::now() - since <= timeout;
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
    // Waits by the clock, as the engine's own connections do: a signal that cuts a pause short shortens no wait.
    struct Wait
    {
        std::chrono::seconds timeout;
        Clock::time_point since;
    } wait{timeout, {}};
    sqlite3_busy_handler(
        opened,
        [](void* context, int attempts) {
            auto& waiting = *static_cast<Wait*>(context);
            if (!WaitGoesOn(waiting.since, waiting.timeout, attempts))
                return 0;
            std::this_thread::sleep_for(RetryPause);
            return 1;
        },
        &wait);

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

/// SQLite's own page cache, with one key moved. When a split gives the new pages of a B-tree the numbers of the
/// old ones in ascending order, SQLite swaps two pages through the number of the page that holds the lock byte,
/// which no page of the file ever uses. The cache then takes that number for the highest that it holds, and at the
/// end of each such transaction it walks all of its pages to drop those past the end of the file. Here that number
/// stands in the cache where page 0 would, which no page uses either, so the highest page held stays that of the
/// file, and the cache keeps what it would have kept. A page under the lock byte's number goes back to it before
/// anything could drop or release it, so every other answer is the same as without the move.
class KeptPageCache
{
public:
    /// Before SQLite's first use in the process only; afterwards its own cache stays.
    static void Install()
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &s_inner) != SQLITE_OK || !s_inner.xCreate)
                return;
            sqlite3_pcache_methods2 methods = s_inner;
            methods.xCreate = Create;
            methods.xCachesize = [](sqlite3_pcache* cache, int size) { s_inner.xCachesize(Of(cache).inner, size); };
            methods.xPagecount = [](sqlite3_pcache* cache) { return s_inner.xPagecount(Of(cache).inner); };
            methods.xFetch = Fetch;
            methods.xUnpin = Unpin;
            methods.xRekey = Rekey;
            methods.xTruncate = Truncate;
            methods.xDestroy = Destroy;
            methods.xShrink = [](sqlite3_pcache* cache) { s_inner.xShrink(Of(cache).inner); };
            sqlite3_config(SQLITE_CONFIG_PCACHE2, &methods);
        });
    }

private:
    /// The first byte that SQLite locks, and so the page that it never stores anything on.
    static constexpr unsigned LockByte = 0x40000000;

    struct Cache
    {
        sqlite3_pcache* inner;
        unsigned lockPage;                     ///< the number that stands where 0 would
        sqlite3_pcache_page* parked = nullptr; ///< the page under it, which SQLite holds
    };

    static Cache& Of(sqlite3_pcache* cache) { return *reinterpret_cast<Cache*>(cache); }

    /// The two numbers trade places; every other stays.
    static unsigned Inner(const Cache& cache, unsigned key)
    {
        return key == cache.lockPage ? 0 : key == 0 ? cache.lockPage : key;
    }

    static sqlite3_pcache* Create(int pageSize, int extraSize, int purgeable)
    {
        sqlite3_pcache* inner = s_inner.xCreate(pageSize, extraSize, purgeable);
        if (!inner)
            return nullptr;
        auto* cache = new (std::nothrow) Cache{inner, LockByte / static_cast<unsigned>(pageSize) + 1};
        if (!cache)
            s_inner.xDestroy(inner);
        return reinterpret_cast<sqlite3_pcache*>(cache);
    }

    static sqlite3_pcache_page* Fetch(sqlite3_pcache* handle, unsigned key, int create)
    {
        Cache& cache = Of(handle);
        sqlite3_pcache_page* page = s_inner.xFetch(cache.inner, Inner(cache, key), create);
        if (page && key == cache.lockPage)
            cache.parked = page;
        return page;
    }

    static void Unpark(Cache& cache)
    {
        if (!cache.parked)
            return;
        s_inner.xRekey(cache.inner, cache.parked, 0, cache.lockPage);
        cache.parked = nullptr;
    }

    static void Unpin(sqlite3_pcache* handle, sqlite3_pcache_page* page, int discard)
    {
        Cache& cache = Of(handle);
        if (page == cache.parked)
            Unpark(cache);
        s_inner.xUnpin(cache.inner, page, discard);
    }

    static void Rekey(sqlite3_pcache* handle, sqlite3_pcache_page* page, unsigned from, unsigned to)
    {
        Cache& cache = Of(handle);
        s_inner.xRekey(cache.inner, page, Inner(cache, from), Inner(cache, to));
        if (to == cache.lockPage)
            cache.parked = page;
        else if (from == cache.lockPage)
            cache.parked = nullptr;
    }

    static void Truncate(sqlite3_pcache* handle, unsigned limit)
    {
        Cache& cache = Of(handle);
        if (limit <= cache.lockPage)
            Unpark(cache);
        s_inner.xTruncate(cache.inner, limit);
    }

    static void Destroy(sqlite3_pcache* handle)
    {
        Cache* cache = &Of(handle);
        s_inner.xDestroy(cache->inner);
        delete cache;
    }

    static inline sqlite3_pcache_methods2 s_inner{};
};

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
        // cut can lose the last of them but never damages the file. The connection keeps the file's foreign keys
        // itself (`KeepForeignKeys`).
        const int settings = sqlite3_exec(database,
                                          "pragma foreign_keys = off; pragma recursive_triggers = on; "
                                          "pragma synchronous = normal; pragma wal_autocheckpoint = 8000; "
                                          "pragma cache_size = -32000; pragma temp_store = memory",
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

    /// Keeps what the file's foreign keys say, which all cascade: a row that refers to a key needs it, and goes with
    /// it, and so do the keys that it owns, at any depth, and the locks of a session. SQLite would carry out each
    /// foreign key in a program of its own, for each deleted row, which makes a delete of a key cost as much as a
    /// hundred inserts. Here one trigger deletes what refers to a row, and the rows that a statement writes have
    /// their keys looked up once it is through. The triggers belong to the connection, not the file, and both follow
    /// the foreign keys that the file's tables have. Nothing is kept before the tables are there.
    void KeepForeignKeys()
    {
        m_references.clear();
        m_parents.clear();
        sqlite3_preupdate_hook(m_database.get(), nullptr, nullptr);
        if (!IsInstalled())
            return;
        std::map<std::string, std::string> cascades;
        for (const Rows::View table :
             Run("select name from sqlite_schema where type = 'table' and name not like 'sqlite%'").rows)
        {
            const std::string child = table[0].AsText();
            for (const Rows::View key :
                 Run("select \"table\", \"from\", \"to\" from pragma_foreign_key_list($1)", {child}).rows)
            {
                const std::size_t parent = ParentOf(key[0].AsText(), key[2]);
                const std::string column = key[1].AsText();
                m_references[child].push_back({ColumnNumber(child, column), parent, column});
                m_parents[parent].referring.push_back({child, column});
                cascades[m_parents[parent].table] +=
                    fmt::format("delete from \"{}\" where \"{}\" = old.\"{}\"; ", child, column, m_parents[parent].key);
            }
        }
        std::string triggers;
        for (const auto& [parent, deletes] : cascades)
        {
            triggers += fmt::format("create temp trigger if not exists \"{0}_Cascade\" after delete on main.\"{0}\" "
                                    "begin {1}end; ",
                                    parent, deletes);
        }
        RunScript(triggers);
        sqlite3_preupdate_hook(m_database.get(), OnWrite, this);
        sqlite3_commit_hook(m_database.get(), OnTransactionEnd, this);
        sqlite3_rollback_hook(
            m_database.get(), [](void* context) { OnTransactionEnd(context); }, this);
    }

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
        // Nothing that the deletes held back would have taken is read or written before they go, and a rollback
        // takes them back unsent.
        if (!m_deletes.rows.empty())
        {
            if (EqualsIgnoringCase(CStringTool::Trim(sql), "rollback"))
                m_deletes = {};
            else
                SendDeletes();
        }
        // The keys of its rows are looked up once it is through, when on its own it could not be taken back.
        if (!m_references.empty() && sqlite3_get_autocommit(m_database.get()) && WritesRows(sql))
        {
            RunScript("begin");
            try
            {
                Result result = Execute(sql, arguments);
                RunScript("commit");
                return result;
            }
            catch (const Error&)
            {
                if (!sqlite3_get_autocommit(m_database.get()))
                    sqlite3_exec(m_database.get(), "rollback", {}, {}, {});
                throw;
            }
        }
        // What a statement that failed wrote has gone with it.
        m_written.clear();
        m_moved.clear();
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
        RequireReferencedKeys();
        return result;
    }

    /// Each delete of an element is a statement of many steps, the set of keys that it takes among them: those of a
    /// unit go a few statements at a time, before the next statement of any kind. They take together what each
    /// would take on its own.
    void DeferDelete(const RowWrite& write, std::span<const Value> row) override
    {
        if (row.empty())
        {
            Execute(write.sql, row);
            return;
        }
        if (!m_deletes.rows.empty() && (m_deletes.sql != write.sql || m_deletes.width != row.size()))
            SendDeletes();
        if (m_deletes.rows.empty())
        {
            m_deletes.sql = write.sql;
            m_deletes.width = row.size();
        }
        m_deletes.rows.insert(m_deletes.rows.end(), row.begin(), row.end());
        if (m_deletes.rows.size() >= DeletesAtOnce.front() * m_deletes.width)
            SendDeletes();
    }

    void Flush() override
    {
        if (!m_deletes.rows.empty())
            SendDeletes();
    }

    /// SQLite gives the file to whoever asks at the right moment, so a connection that writes again at once would
    /// keep it while the others sleep. Those that wait say so, and a transaction lets them go first.
    void BeginWrite() override
    {
        for (const auto deadline = Clock::now() + m_timeout; OthersWait() && Clock::now() < deadline;)
            std::this_thread::sleep_for(RetryPause);
        Run("begin immediate");
    }
    /// Only in a transaction that holds the file for writing, so that no other connection draws before it ends, and
    /// what it draws goes with it if it is rolled back. The file's count of keys only rises, whatever is deleted, and
    /// never stays behind a stored key: no key is made twice, and those that the transaction does not take are
    /// skipped.
    std::vector<Integer> DrawKeys(Integer count) override
    {
        if (count <= 0 || m_references.empty() || sqlite3_txn_state(m_database.get(), "main") != SQLITE_TXN_WRITE)
            return {};
        const Integer highest = Run("select max(coalesce((select seq from sqlite_sequence where name = 'Keys'), 0), "
                                    "coalesce((select max(IdKey) from Keys), 0))")
                                    .rows[0][0]
                                    .AsInteger();
        if (highest > HighestKey - count)
            throw Error(NoKeysLeft());
        const Integer last = highest + count;
        if (Run("update sqlite_sequence set seq = $1 where name = 'Keys'", {last}).changedRows == 0)
            Run("insert into sqlite_sequence (name, seq) values ('Keys', $1)", {last});
        std::vector<Integer> keys(static_cast<std::size_t>(count));
        std::iota(keys.begin(), keys.end(), highest + 1);
        return keys;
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
        KeepForeignKeys();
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
        m_written.clear();
        m_moved.clear();
    }

    /// How many deletes go in one statement: a few sizes, so that few statements are prepared for them.
    static constexpr std::array<std::size_t, 4> DeletesAtOnce = {64, 16, 4, 1};

    struct HeldDeletes
    {
        std::string sql;
        std::size_t width = 0;   ///< arguments of each delete
        std::vector<Value> rows; ///< their arguments, one delete after the other
    };

    void SendDeletes()
    {
        const HeldDeletes held = std::exchange(m_deletes, {});
        const std::size_t count = held.rows.size() / held.width;
        std::size_t sent = 0;
        for (const std::size_t size : DeletesAtOnce)
        {
            for (; count - sent >= size; sent += size)
            {
                Execute(DeletesStatement(held.sql, held.width, size),
                        std::span(held.rows).subspan(sent * held.width, size * held.width));
            }
        }
    }

    /// The statement of one delete over the values of many: "... values ($1, $2) ..." becomes "... values ($1, $2),
    /// ($3, $4) ...".
    static std::string DeletesStatement(const std::string& sql, std::size_t width, std::size_t count)
    {
        if (count == 1)
            return sql;
        const ValuesList found = FindValuesList(sql);
        const std::string_view values = found.values;
        std::string list;
        for (std::size_t row = 0; row < count; ++row)
        {
            list += row > 0 ? ", (" : "(";
            // Each "$n" of the row's values becomes the number of its argument among all.
            for (std::size_t at = 0; at < values.size();)
            {
                std::size_t end = at + 1;
                while (values[at] == '$' && end < values.size() &&
                       std::isdigit(static_cast<unsigned char>(values[end])))
                    ++end;
                if (end > at + 1)
                    list +=
                        fmt::format("${}", row * width + std::stoul(std::string(values.substr(at + 1, end - at - 1))));
                else
                    list += values[at];
                at = end;
            }
            list += ')';
        }
        return fmt::format("{}values {}{}", found.before, list, found.after);
    }

    static bool WritesRows(const std::string& sql)
    {
        const std::string_view text = CStringTool::Trim(sql);
        return std::ranges::any_of(std::array{"insert", "update", "delete", "replace"}, [&](std::string_view word) {
            return text.size() > word.size() && EqualsIgnoringCase(text.substr(0, word.size()), word);
        });
    }

    /// A table that rows refer to, and what refers to it.
    struct Parent
    {
        std::string table;
        std::string key;
        std::vector<std::pair<std::string, std::string>> referring; ///< tables and columns
        Statement exists{nullptr, sqlite3_finalize};
        int keyColumn = -1;
        std::unordered_set<Integer> present; ///< keys that the open transaction found
    };
    struct Reference
    {
        int column;
        std::size_t parent;
        std::string name;
    };

    std::size_t ParentOf(const std::string& table, const Value& column)
    {
        for (std::size_t i = 0; i < m_parents.size(); ++i)
        {
            if (EqualsIgnoringCase(m_parents[i].table, table))
                return i;
        }
        // A foreign key that names no column refers to the primary key.
        std::string key = column.IsNull() ? "" : column.AsText();
        if (key.empty())
        {
            const Result primary = Run("select name from pragma_table_info($1) where pk = 1", {table});
            if (primary.rows.size() != 1)
                throw Error(fmt::format("The table {} has no key that rows can refer to", table));
            key = primary.rows[0][0].AsText();
        }
        Parent& parent = m_parents.emplace_back();
        parent.table = table;
        parent.key = key;
        parent.keyColumn = ColumnNumber(table, key);
        return m_parents.size() - 1;
    }

    int ColumnNumber(const std::string& table, const std::string& column)
    {
        const Result found =
            Run("select cid from pragma_table_info($1) where name = $2 collate nocase", {table, column});
        if (found.rows.empty())
            throw Error(fmt::format("The table {} has no column {}", table, column));
        return static_cast<int>(found.rows[0][0].AsInteger());
    }

    /// Before each row that a statement of this connection writes. A row that names a key remembers it, and a key
    /// that moves is remembered too, since nothing may refer to where it was.
    static void OnWrite(void* context, sqlite3* database, int operation, const char* schema, const char* table,
                        sqlite3_int64, sqlite3_int64)
    {
        auto& engine = *static_cast<SqliteEngine*>(context);
        if (std::strcmp(schema, "main") != 0)
            return;
        if (operation == SQLITE_DELETE)
        {
            engine.ForgetPresent(database, table);
            return;
        }
        const auto references = engine.m_references.find(table);
        if (references != engine.m_references.end())
        {
            for (const Reference& reference : references->second)
            {
                sqlite3_value* now = nullptr;
                sqlite3_preupdate_new(database, reference.column, &now);
                if (!now || sqlite3_value_type(now) == SQLITE_NULL)
                    continue;
                sqlite3_value* before = nullptr;
                if (operation == SQLITE_UPDATE &&
                    sqlite3_preupdate_old(database, reference.column, &before) == SQLITE_OK && before &&
                    sqlite3_value_type(before) == sqlite3_value_type(now) &&
                    sqlite3_value_int64(before) == sqlite3_value_int64(now) &&
                    sqlite3_value_type(now) == SQLITE_INTEGER)
                    continue;
                engine.m_written.push_back({reference.parent, ValueOf(now)});
            }
        }
        if (operation != SQLITE_UPDATE)
            return;
        for (std::size_t i = 0; i < engine.m_parents.size(); ++i)
        {
            const Parent& parent = engine.m_parents[i];
            if (!EqualsIgnoringCase(parent.table, table))
                continue;
            const int column = parent.keyColumn;
            sqlite3_value* before = nullptr;
            sqlite3_value* now = nullptr;
            if (sqlite3_preupdate_old(database, column, &before) == SQLITE_OK &&
                sqlite3_preupdate_new(database, column, &now) == SQLITE_OK && before && now &&
                sqlite3_value_type(before) != SQLITE_NULL &&
                (sqlite3_value_type(before) != sqlite3_value_type(now) ||
                 sqlite3_value_int64(before) != sqlite3_value_int64(now)))
                engine.m_moved.push_back({i, ValueOf(before)});
        }
    }

    static Value ValueOf(sqlite3_value* value)
    {
        if (sqlite3_value_type(value) == SQLITE_INTEGER)
            return Integer{sqlite3_value_int64(value)};
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
    }

    /// What a statement wrote must name keys that are there, and leave none that it moved referred to. If not, the
    /// transaction is lost, as a failed statement loses it on PostgreSQL.
    void RequireReferencedKeys()
    {
        if (m_written.empty() && m_moved.empty())
            return;
        const auto written = std::exchange(m_written, {});
        const auto moved = std::exchange(m_moved, {});
        bool sound = true;
        for (const auto& [parent, key] : written)
        {
            if (!(sound = Exists(parent, key)))
                break;
        }
        for (const auto& [parent, key] : moved)
        {
            for (const auto& [table, column] : m_parents[parent].referring)
            {
                if (sound)
                    sound = Run(fmt::format("select 1 from \"{}\" where \"{}\" = $1 limit 1", table, column), {key})
                                .rows.empty();
            }
        }
        if (sound)
            return;
        if (!sqlite3_get_autocommit(m_database.get()))
            sqlite3_exec(m_database.get(), "rollback", {}, {}, {});
        throw Error("FOREIGN KEY constraint failed");
    }

    bool Exists(std::size_t parent, const Value& key)
    {
        Parent& found = m_parents[parent];
        if (!found.exists)
        {
            sqlite3_stmt* prepared = nullptr;
            Expect(sqlite3_prepare_v3(
                m_database.get(),
                fmt::format("select 1 from main.\"{}\" where \"{}\" = ?1", found.table, found.key).c_str(), -1,
                SQLITE_PREPARE_PERSISTENT, &prepared, nullptr));
            found.exists.reset(prepared);
        }
        // Only numbers are remembered.
        const bool number = !key.IfText();
        if (number && found.present.contains(key.AsInteger()))
            return true;
        sqlite3_stmt* statement = found.exists.get();
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> running(statement, sqlite3_reset);
        Bind(statement, 1, key);
        const int code = sqlite3_step(statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            Expect(code);
        if (code == SQLITE_ROW && number)
            found.present.insert(key.AsInteger());
        return code == SQLITE_ROW;
    }

    /// A key that the transaction has found stays until it deletes or moves the key, since no one else writes
    /// meanwhile; its end forgets them all.
    void ForgetPresent(sqlite3* database, const char* table)
    {
        for (Parent& parent : m_parents)
        {
            sqlite3_value* key = nullptr;
            if (!parent.present.empty() && EqualsIgnoringCase(parent.table, table) &&
                sqlite3_preupdate_old(database, parent.keyColumn, &key) == SQLITE_OK && key)
                parent.present.erase(sqlite3_value_int64(key));
        }
    }

    static int OnTransactionEnd(void* context)
    {
        for (Parent& parent : static_cast<SqliteEngine*>(context)->m_parents)
            parent.present.clear();
        return 0;
    }

    /// Retries often, so that a connection that waits takes the file in the moment that it is free.
    static int OnBusy(void* context, int attempts)
    {
        auto& engine = *static_cast<SqliteEngine*>(context);
        if (!WaitGoesOn(engine.m_busySince, engine.m_timeout, attempts))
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
    std::map<std::string, std::vector<Reference>, std::less<>> m_references; ///< by the table that refers
    std::deque<Parent> m_parents;
    /// Since the last statement ended: the keys named, and those moved, by the parent that they belong to.
    std::vector<std::pair<std::size_t, Value>> m_written;
    std::vector<std::pair<std::size_t, Value>> m_moved;
    HeldDeletes m_deletes;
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
    KeptPageCache::Install();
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
    engine->KeepForeignKeys();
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

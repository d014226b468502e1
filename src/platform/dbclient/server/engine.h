#pragma once

#include "platform/dbclient/server/server_list.h"
#include "platform/dbclient/server/value.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>
#include <span>
#include <string>

namespace pwk::dbclient {

struct Login
{
    std::string user;
    std::string password;
    std::string client = "pwk-repo"; ///< how the server's own lists name the connection
    int timeoutSeconds = 30;         ///< for the login and for every answer
};

struct Account
{
    std::string name;
    std::string password; ///< empty keeps the password of an account that exists
    bool canWrite = true;
};

/// Databases of the server beside the repository's that every role may connect to.
struct OtherDatabases
{
    std::vector<std::string> names;
    /// What closes them to every role without a right of its own, the repository's owner kept.
    std::vector<std::string> closing;
};

/// One connection to SQLite or PostgreSQL, and all that differs between the two. Every failure throws `Error`.
class Engine
{
public:
    /// The words of a table definition that differ.
    struct Dialect
    {
        const char* serialKey;
        const char* text;
        const char* tableOptions;
        /// Whether sessions and locks are reached only through the server's own functions, which check the caller.
        bool guardsLocks = false;
        /// What lets an insert into Keys give the key itself.
        const char* keyInsert = "";
    };

    virtual ~Engine() = default;

    /// Runs one statement, in which $1, $2... stand for the arguments.
    virtual Result Execute(const std::string& sql, std::span<const Value> arguments) = 0;
    Result Run(const std::string& sql, std::initializer_list<Value> arguments = {}) { return Execute(sql, arguments); }
    /// Runs a statement inside a transaction whose end tells whether it succeeded. An engine may hold it back and
    /// send it together with the next statement whose answer is awaited; its failure then fails that one.
    virtual void Defer(const std::string& sql, std::span<const Value> arguments) { Execute(sql, arguments); }
    /// A statement that inserts or replaces one row, whose values are its arguments: "insert into T (...) values
    /// ($1, ...) ...", where an argument may stand more than once.
    struct RowWrite
    {
        std::string sql;
        /// One letter for each argument: 'i' an integer, 't' a text.
        std::string types;
        /// How many of the first arguments name the row.
        std::size_t keyArguments = 0;
        /// Whether other rows refer to the rows of this statement, so that these must be written before them.
        bool referenced = false;
    };
    /// Holds back a row as `Defer` does. An engine may write the rows of one statement that it holds back together,
    /// the referenced ones first: no one sees them before the next statement of any other kind.
    virtual void DeferRow(const RowWrite& write, std::span<const Value> row) { Defer(write.sql, row); }
    /// Holds back a delete as `Defer` does: "delete ... (values ($1, ...)) ...", whose values list is what names the
    /// rows to delete. An engine may send the deletes of one statement that it holds back as one, after the rows held
    /// back: the caller holds back no row that the deletes would take away, since a key that a delete may take counts
    /// as unknown to it until it has been looked up again, which sends the deletes first.
    virtual void DeferDelete(const RowWrite& write, std::span<const Value> row) { Defer(write.sql, row); }
    /// Runs a statement whose answer the deletes held back cannot change, and which leaves what they delete as it is:
    /// an engine may send it and the rest held back, and keep the deletes back for the next statement.
    virtual Result ExecuteAheadOfDeletes(const std::string& sql, std::span<const Value> arguments)
    {
        return Execute(sql, arguments);
    }
    /// Holds back such a statement as `Defer` does, which may go before the deletes held back.
    virtual void DeferAheadOfDeletes(const std::string& sql, std::span<const Value> arguments)
    {
        Defer(sql, arguments);
    }
    /// Sends the statements held back, if there are any.
    virtual void Flush() {}
    /// Takes that many new keys, in rising order, for rows of Keys that the caller then inserts with
    /// `Dialect::keyInsert`; none where the engine makes each key as its row is inserted.
    virtual std::vector<Integer> DrawKeys(Integer /*count*/) { return {}; }
    /// Moves the making of new keys past the stored keys just ahead of it, where a client of one's own has put rows
    /// into Keys under keys that the engine has not made yet. Never back, and no further.
    virtual void CatchUpKeys() {}

    /// Begins a transaction once no other writes, so that a check still holds when its write follows.
    virtual void BeginWrite() = 0;
    struct Begun
    {
        std::vector<Integer> keys;     ///< drawn as `DrawKeys` draws them
        std::vector<Integer> existing; ///< those of the keys asked about that exist
        /// Where those keys and their owners stand, where the engine tells: the owner of each (0 for none), and
        /// whether it is a role.
        struct Place
        {
            Integer key;
            Integer owner;
            bool role;
        };
        std::vector<Place> places;
    };
    /// The same, with that many keys drawn and the keys asked about looked up, in the same round trip where the
    /// engine can, and where they stand if `placed`; the caller looks up itself what it does not learn here.
    virtual Begun BeginWriteWithKeys(Integer /*count*/, std::span<const Integer> /*lookUp*/, bool /*placed*/)
    {
        BeginWrite();
        return {};
    }

    virtual bool IsInstalled() = 0;
    virtual bool IsDead() const = 0;
    virtual std::time_t Now() = 0;

    /// Takes a mark that the system drops the moment this connection or its process ends.
    virtual void MarkAlive(Integer session) = 0;
    /// Whether another connection holds that mark.
    virtual bool IsAlive(Integer session) = 0;

    virtual Dialect GetDialect() const = 0;
    /// Runs the statements that make the tables, with what the engine needs around them.
    virtual void CreateSchema(const std::vector<std::string>& statements) = 0;
    /// Gives a repository made by an earlier version what a new one gets. It may run again.
    virtual void UpgradeSchema() {}
    /// Gives the login of a user row its password and its rights.
    virtual void SetAccount(const Account& account) = 0;
    /// Whether the login is the repository's administrator, who alone describes the databases that models link to.
    /// Only the owner of a SQLite file can open it.
    virtual bool IsAdministrator() { return true; }
    /// The statements that a superuser must still run in the repository's database before no account can take so
    /// many locks that no one logs in any more: those that the administering role may not run itself.
    virtual std::vector<std::string> MissingGuards() { return {}; }
    /// The server's other databases that every role may connect to, where what the repository sets does not apply.
    virtual OtherDatabases OpenDatabases() { return {}; }
    /// Closes them when this login is a superuser's and the server has no database but the repository's and its own,
    /// whose users could lose a right by it; false when it leaves them open.
    virtual bool CloseOpenDatabases(const OtherDatabases& /*open*/) { return false; }
    /// The repository's users who may still connect to another database of the server, by a right of their own or of
    /// a role of theirs, each as "user: database, database".
    virtual std::vector<std::string> UsersWhoConnectElsewhere() { return {}; }
};

/// How often a write moves the making of keys past taken ones before it gives up: each time steps over every stored
/// key just ahead, so only a client of one's own that takes keys meanwhile makes it go again.
inline constexpr int KeyCatchUps = 3;
inline constexpr const char* KeysTaken = "The keys that the repository makes next are taken";
/// Elements hold their keys in 32 bits, as the server's column does: a key past that would name another element.
inline constexpr Integer HighestKey = std::numeric_limits<std::int32_t>::max();
/// What a write that needs a key past `HighestKey` fails with, as the server's own function words it.
std::string NoKeysLeft();

/// Where the values list of a row write or delete stands in its statement, "... values ($1, ...) ...": the text before
/// "values", the list within its parentheses, and the text after them. Throws `Error` for a statement without one.
struct ValuesList
{
    std::string_view before;
    std::string_view values;
    std::string_view after;
};
ValuesList FindValuesList(std::string_view sql);

/// Runs "insert into Keys (...) values (...)", which leaves the key to the engine, and gives the key. A key that a row
/// took ahead of the engine is passed over, with the stored keys just ahead of it.
Value InsertKey(Engine& engine, const std::string& insert, std::span<const Value> arguments);

/// Rolls back unless it is committed.
class Transaction
{
public:
    explicit Transaction(Engine& engine);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Engine* m_engine;
};

enum class Purpose
{
    Use,        ///< checks the login; a repository that is not there counts as not installed
    Administer, ///< a SQLite file needs no login, since only its owner can open it
    Create,     ///< the same, and makes the file or the database when it is missing
};

std::unique_ptr<Engine> OpenEngine(const Server& server, const Login& login, Purpose purpose);
std::unique_ptr<Engine> OpenSqlite(const Server& server, const Login& login, Purpose purpose);
std::unique_ptr<Engine> OpenPostgres(const Server& server, const Login& login, Purpose purpose);

std::string SqliteVersion();
std::string PostgresVersion();

/// A time as the seconds since 1900 on the local clock, which is how the repository counts.
Integer LocalSeconds(std::time_t time);

} // namespace pwk::dbclient

#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/server/engine.h"
#include "platform/dbclient/server/postgres_access.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

namespace pwk::dbclient {
namespace {

using Clock = std::chrono::steady_clock;
using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Answer = std::unique_ptr<PGresult, decltype(&PQclear)>;

constexpr std::size_t LongestRoleName = 63;
constexpr const char* MaintenanceDatabase = "postgres";
/// Beside the repository's, the databases that a server has from the start.
constexpr const char* ServersOwnDatabases[] = {MaintenanceDatabase, "template0", "template1"};
/// Enough rows for a statement to cost the server little more than its rows do.
constexpr std::size_t RowsAtOnce = 100;

// The idle time-out and the keepalives make the server drop a client that froze in a transaction or whose machine
// vanished, and with it that client's locks. A wait for a lock, the turn to write among them, lasts as long as the
// login's time-out, whatever a user's role sets for the clients of its own.
const std::string SessionSettings =
    fmt::format("set search_path = svmm; set standard_conforming_strings = on; set client_min_messages = error; "
                "set idle_in_transaction_session_timeout = '{}s'; set lock_timeout = 0; "
                "set tcp_keepalives_idle = 30; set tcp_keepalives_interval = 10; set tcp_keepalives_count = 3; "
                "select to_regclass('svmm.trn') is not null, "
                "case when to_regclass('svmm.keys_idkey_seq') is null then false "
                "else has_sequence_privilege('svmm.keys_idkey_seq', 'usage') end, "
                "case when to_regprocedure('svmm.keys_catch_up()') is null then false "
                "else has_function_privilege('svmm.keys_catch_up()', 'execute') end",
                UserIdleSeconds);

/// What a row of a draw's answer holds, as its second column says.
enum class DrawnRow : Integer
{
    Drawn,    ///< a key drawn
    Existing, ///< a key looked up with the draw that exists
    Taken,    ///< a key drawn that a stored row has already
};

/// Draws keys, each of them marked `DrawnRow::Taken` rather than `DrawnRow::Drawn` if a row of Keys has it already:
/// one that a client of one's own put in ahead of the sequence, whose key a draw gives again. A row further on takes
/// nothing from this draw, and is passed over once a draw meets it.
/// The arguments stand as they are, so the server plans the statement for the count: planned once for all values,
/// with the arguments behind sub-selects, it made a first save several times slower. It plans it at every draw, so
/// the statement is one that it plans quickly: each key is looked for on its own, a look that the offset keeps from
/// becoming a hash of all of Keys in any plan. {} stands for the further columns of the answer.
const std::string DrawnKeys =
    fmt::format("select Drawn, case when exists (select from Keys where IdKey = Drawn offset 0) then {} else {} "
                "end{{}} from (select nextval('keys_idkey_seq') from generate_series(1, $1)) D (Drawn)",
                Integer(DrawnRow::Taken), Integer(DrawnRow::Drawn));
const std::string DrawSql = fmt::format(fmt::runtime(DrawnKeys), "");
/// The same, and the keys of $2 that exist.
const std::string DrawAndFindSql =
    DrawSql + fmt::format(" union all select IdKey, {} from Keys where IdKey = any($2::integer[])",
                          Integer(DrawnRow::Existing));
/// The same, and where each of those keys stands: its owner and whether it is a role, and the same of the owner.
const std::string DrawAndPlaceSql =
    fmt::format(fmt::runtime(DrawnKeys), ", null, null, null, null") +
    fmt::format(" union all select K.IdKey, {}, coalesce(K.IdOwn, 0), cast(lower(K.KeyTyp) = 'rol' as integer), "
                "coalesce((select O.IdOwn from Keys O where O.IdKey = K.IdOwn), 0), "
                "(select cast(lower(O.KeyTyp) = 'rol' as integer) from Keys O where O.IdKey = K.IdOwn) "
                "from Keys K where K.IdKey = any($2::integer[])",
                Integer(DrawnRow::Existing));

std::string FirstLine(std::string_view message)
{
    return std::string(CStringTool::CutToken(message, "\n"));
}

Connection Connect(const Server& server, const char* database, const Login& login)
{
    const std::string timeout = std::to_string(login.timeoutSeconds);
    const char* keys[] = {
        "host", "port", "dbname", "user", "password", "application_name", "connect_timeout", "client_encoding",
        nullptr};
    const char* values[] = {server.host.c_str(),
                            server.port.c_str(),
                            database,
                            login.user.c_str(),
                            login.password.c_str(),
                            login.client.c_str(),
                            timeout.c_str(),
                            "UTF8",
                            nullptr};
    return {PQconnectdbParams(keys, values, 0), PQfinish};
}

bool IsInteger(Oid type)
{
    constexpr Oid BigInt = 20, SmallInt = 21, Int = 23;
    return type == BigInt || type == SmallInt || type == Int;
}

/// The server writes an integer as digits after an optional minus sign, without blanks or plus sign, which the
/// general parse would skip. Digits that cannot overflow are added up here; more take the slower way.
Integer ReadInteger(std::string_view text)
{
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    Integer number = 0;
    constexpr auto kSafeDigits = static_cast<std::size_t>(std::numeric_limits<Integer>::digits10);
    bool plain = !digits.empty() && digits.size() <= kSafeDigits;
    for (std::size_t i = 0; plain && i < digits.size(); ++i)
    {
        const unsigned digit = static_cast<unsigned char>(digits[i]) - unsigned{'0'};
        plain = digit <= 9;
        number = number * 10 + digit;
    }
    if (plain)
        return negative ? -number : number;
    number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc())
        return number;
    return Integer{ParseInteger(text).value_or(0)};
}

/// The rows of an answer, read where libpq keeps them: a text is not copied until the caller takes it, and an
/// integer is parsed as it is read.
class AnswerRows final : public Rows::Source
{
public:
    explicit AnswerRows(Answer answer) : m_answer(std::move(answer))
    {
        for (int column = 0; column < PQnfields(m_answer.get()); ++column)
            m_integers.push_back(IsInteger(PQftype(m_answer.get(), column)));
    }

    Field At(std::size_t row, std::size_t column) const override
    {
        const PGresult* answer = m_answer.get();
        const int r = static_cast<int>(row), c = static_cast<int>(column);
        const std::string_view text(PQgetvalue(answer, r, c), static_cast<std::size_t>(PQgetlength(answer, r, c)));
        // Only an empty value may be NULL.
        if (text.empty() && PQgetisnull(answer, r, c))
            return {};
        if (m_integers[column])
            return ReadInteger(text);
        return text;
    }

    void Read(std::size_t row, Field* fields) const override
    {
        for (std::size_t column = 0; column < m_integers.size(); ++column)
            fields[column] = At(row, column);
    }

private:
    Answer m_answer;
    std::vector<bool> m_integers;
};

/// Adds a value to the text of an array, as the server reads it: a text in quotation marks, NULL without. A text
/// ends at a zero byte, as an argument of its own would.
void AppendElement(std::string& array, const Value& value)
{
    if (value.IsNull())
        array += "NULL";
    else if (const std::string* text = value.IfText())
    {
        // Copied in runs up to each quote or backslash, which takes a backslash before it.
        const char* rest = text->c_str();
        array += '"';
        for (std::size_t run; rest[run = std::strcspn(rest, "\"\\")] != '\0'; rest += run + 1)
        {
            array.append(rest, run);
            array += '\\';
            array += rest[run];
        }
        array += rest;
        array += '"';
    }
    else
    {
        char digits[24];
        array.append(digits, std::to_chars(std::begin(digits), std::end(digits), value.AsInteger()).ptr);
    }
}

/// The statement of a row write or delete over arrays of its arguments, one element for each row: its values list
/// becomes a select of the arrays side by side.
std::string OverArrays(const Engine::RowWrite& write)
{
    const ValuesList list = FindValuesList(write.sql);
    std::string values(list.values);
    std::vector<std::string> arrays, names;
    for (std::size_t argument = 1; argument <= write.types.size(); ++argument)
    {
        arrays.push_back(fmt::format("${}::{}[]", argument, write.types[argument - 1] == 't' ? "text" : "integer"));
        names.push_back(fmt::format("a{}", argument));
    }
    // From the highest, so that $1 does not take the start of $12.
    for (std::size_t argument = write.types.size(); argument >= 1; --argument)
        values = CStringTool::ReplaceAll(values, fmt::format("${}", argument), "R." + names[argument - 1]);
    return fmt::format("{}select {} from unnest({}) as R ({}){}", list.before, values, fmt::join(arrays, ", "),
                       fmt::join(names, ", "), list.after);
}

Result ToResult(Answer answer)
{
    Result result;
    const int columns = PQnfields(answer.get());
    const int rows = PQntuples(answer.get());
    result.columns.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column)
        result.columns.emplace_back(PQfname(answer.get(), column));
    result.changedRows = ParseInteger(PQcmdTuples(answer.get())).value_or(0);
    if (rows > 0)
    {
        result.rows = Rows(std::make_shared<const AnswerRows>(std::move(answer)), static_cast<std::size_t>(rows),
                           static_cast<std::size_t>(columns));
    }
    return result;
}

class PostgresEngine final : public Engine
{
public:
    PostgresEngine(Connection connection, int timeoutSeconds)
        : m_connection(std::move(connection)), m_timeout(timeoutSeconds)
    {
        PQsetnonblocking(Open(), 1);
        PQsetNoticeProcessor(
            Open(), [](void*, const char*) {}, nullptr);
        const Result settings = RunScript(SessionSettings);
        m_hasTurn = settings.rows.at(0).at(0).AsText() == "t";
        m_drawsKeys = m_hasTurn && settings.rows.at(0).at(1).AsText() == "t";
        m_catchesUp = settings.rows.at(0).at(2).AsText() == "t";
    }

    bool HasDatabase(const std::string& name)
    {
        return !Run("select 1 from pg_database where datname = $1", {name}).rows.empty();
    }

    void CreateDatabase(const std::string& name)
    {
        RunScript(fmt::format("create database {} template template0 encoding 'UTF8' locale 'C'", Identifier(name)));
    }

    Result Execute(const std::string& sql, std::span<const Value> arguments) override
    {
        // A failed transaction refuses everything but its end, even the preparing of that end.
        if (sql == "commit" || sql == "rollback")
            return RunScript(sql);
        QueueRows();
        if (m_deferred == 0)
        {
            const std::string& name = Prepare(sql);
            const Parameters parameters(arguments);
            return Await(
                PQsendQueryPrepared(Open(), name.c_str(), parameters.Count(), parameters.values.data(), {}, {}, 0));
        }
        Defer(sql, arguments);
        return SendDeferred();
    }

    Result ExecuteAheadOfDeletes(const std::string& sql, std::span<const Value> arguments) override
    {
        QueueRows(RowsForm::Write);
        Queue(sql, arguments);
        return SendDeferred();
    }

    void DeferAheadOfDeletes(const std::string& sql, std::span<const Value> arguments) override
    {
        QueueRows(RowsForm::Write);
        Queue(sql, arguments);
    }

    void Flush() override
    {
        QueueRows();
        if (m_deferred != 0)
            SendDeferred();
    }

    /// Sends nothing yet: each round trip to the server costs more than the statement does.
    void Defer(const std::string& sql, std::span<const Value> arguments) override
    {
        QueueRows();
        Queue(sql, arguments);
    }

    void DeferRow(const RowWrite& write, std::span<const Value> row) override { Hold(write, row, RowsForm::Write); }

    /// The deletes of one statement go as one too, after the rows held back, which they may take away with them.
    void DeferDelete(const RowWrite& write, std::span<const Value> row) override { Hold(write, row, RowsForm::Delete); }

    /// Only under the turn to write, so that keys still rise in the order in which their rows are made.
    std::vector<Integer> DrawKeys(Integer count) override
    {
        if (!m_drawsKeys)
            return {};
        Drawn drawn = ReadDraw(Run(DrawSql, {count}));
        return drawn.taken ? DrawPastTakenKeys(count) : std::move(drawn.keys);
    }

    void CatchUpKeys() override
    {
        if (!m_catchesUp)
            throw Error(UpgradeNeeded);
        Run("select keys_catch_up()");
    }

    void BeginWrite() override { Begin(""); }

    /// The keys come with the answer to the begin, once the turn is taken, and so does what is known of the keys
    /// looked up: both hold until the transaction ends.
    Begun BeginWriteWithKeys(Integer count, std::span<const Integer> lookUp, bool placed) override
    {
        if ((!m_drawsKeys || count <= 0) && lookUp.empty())
        {
            BeginWrite();
            return {};
        }
        // Statements of the same texts every time, which the server need not read again.
        const Value asked[] = {m_drawsKeys ? count : 0, fmt::format("{{{}}}", fmt::join(lookUp, ","))};
        Begun begun;
        try
        {
            Queue("begin isolation level read committed", {});
            if (m_hasTurn)
                Queue("lock table Trn in exclusive mode", {});
            Queue(placed ? DrawAndPlaceSql : DrawAndFindSql, asked);
            Drawn drawn = ReadDraw(SendDeferred(), &begun.existing, placed ? &begun.places : nullptr);
            begun.keys = drawn.taken ? DrawPastTakenKeys(count) : std::move(drawn.keys);
        }
        catch (const Error&)
        {
            if (!IsDead())
                RunScript("rollback");
            throw;
        }
        return begun;
    }

    bool IsInstalled() override
    {
        return !Run("select 1 from pg_tables where schemaname = 'svmm' and tablename = 'ver'").rows.empty();
    }

    bool IsDead() const override { return !m_connection; }
    std::time_t Now() override { return Run("select extract(epoch from now())::bigint").rows[0][0].AsInteger(); }

    /// The owner's function that opens a session takes its mark, since only that function may choose it.
    void MarkAlive(Integer) override {}
    bool IsAlive(Integer session) override
    {
        return Run("select ses_running($1)", {session}).rows[0][0].AsText() == "t";
    }

    Dialect GetDialect() const override
    {
        return {"integer generated always as identity primary key", "text collate \"C\"", "", true,
                "overriding system value"};
    }

    void CreateSchema(const std::vector<std::string>& statements) override
    {
        std::string script = "create schema svmm;";
        for (const std::string& statement : statements)
            script += statement + ';';
        // Any role may learn that there is a repository, and whether it is one of its users.
        RunScript(script + GuardScript() + "grant usage on schema svmm to public; grant select on Ver, Usr to public");
        m_hasTurn = m_drawsKeys = m_catchesUp = true;
    }

    void UpgradeSchema() override
    {
        if (!IsOwner(Run("select current_user").rows[0][0].AsText()))
            throw Error("Only the owner of the repository's tables can upgrade it");
        // Any account may read a table in a transaction that it leaves open, and the upgrade would wait for it. The
        // server gives up first, so that the failure says why.
        RunScript(fmt::format("set local lock_timeout = '{}ms'", m_timeout.count() * 500));
        RunScript(GuardScript());
        m_hasTurn = m_drawsKeys = m_catchesUp = true;
        const Result users = Run("select UsrNam, OpeGrtTyp from Usr");
        for (const Rows::View user : users.rows)
        {
            if (HasRole(user[0].AsText()) && !IsOwner(user[0].AsText()))
                SetRights(user[0].AsText(), user[1].AsInteger() == 1);
        }
    }

    void SetAccount(const Account& account) override
    {
        if (account.name.size() > LongestRoleName)
            throw Error(fmt::format("A role name has at most {} bytes", LongestRoleName));
        const std::string role = Identifier(account.name);
        const bool exists = HasRole(account.name);
        if (!account.password.empty())
            RunScript(
                fmt::format("{} role {} login password {}", exists ? "alter" : "create", role, Verifier(account)));
        else if (!exists)
            throw Error("A new user needs a password");

        // The owner's rights come with the tables, and revoking would take them away for good.
        if (IsOwner(account.name))
            return;
        if (!m_hasTurn)
            throw Error(UpgradeNeeded);
        SetRights(account.name, account.canWrite);
    }

    std::vector<std::string> MissingGuards() override
    {
        const std::string owner = Owner();
        const Result functions =
            Run("select oid::regprocedure::text, has_function_privilege('public', oid, 'execute'), "
                "has_function_privilege($1, oid, 'execute') from pg_proc "
                "where pronamespace = 'pg_catalog'::regnamespace and "
                "(proname like 'pg\\_advisory\\_%' or proname like 'pg\\_try\\_advisory\\_%') "
                "order by 1",
                {owner});
        // The owner may hold the right only through public, which is about to lose it.
        std::vector<std::string> open, needed;
        for (const Rows::View function : functions.rows)
        {
            if (function[1].AsText() == "t")
                open.push_back(function[0].AsText());
            if (function[1].AsText() == "t" || function[2].AsText() != "t")
                needed.push_back(function[0].AsText());
        }
        std::vector<std::string> missing;
        if (!needed.empty())
            missing.push_back(
                fmt::format("grant execute on function {} to {};", fmt::join(needed, ", "), Identifier(owner)));
        if (!open.empty())
            missing.push_back(fmt::format("revoke execute on function {} from public;", fmt::join(open, ", ")));
        if (Run("select has_database_privilege('public', current_database(), 'temporary')").rows[0][0].AsText() == "t")
            missing.push_back(fmt::format("revoke temporary on database {} from public;", Database()));
        return missing;
    }

    OtherDatabases OpenDatabases() override
    {
        OtherDatabases open;
        std::vector<std::string> quoted;
        for (const Rows::View database :
             Run("select datname, quote_ident(datname) from pg_database where datallowconn "
                 "and datname <> current_database() and has_database_privilege('public', oid, 'connect') "
                 "order by datname")
                 .rows)
        {
            open.names.push_back(database[0].AsText());
            quoted.push_back(database[1].AsText());
        }
        if (open.names.empty())
            return open;
        // The owner may connect there only through public, and needs the server's own database to make another.
        const std::string owner = Owner();
        if (!IsSuperuser(owner))
            open.closing.push_back(
                fmt::format("grant connect on database {} to {};", fmt::join(quoted, ", "), Identifier(owner)));
        open.closing.push_back(fmt::format("revoke connect on database {} from public;", fmt::join(quoted, ", ")));
        return open;
    }

    bool CloseOpenDatabases(const OtherDatabases& open) override
    {
        if (open.names.empty() || !IsSuperuser(Run("select current_user").rows[0][0].AsText()))
            return false;
        // Another database may have users of its own, who would lose their way into the server's; none is made
        // between the look and the revoke.
        Transaction transaction(*this);
        Run("lock table pg_database in share mode");
        if (!Run("select 1 from pg_database where datname <> current_database() and datname <> all($1::text[])",
                 {fmt::format("{{{}}}", fmt::join(ServersOwnDatabases, ","))})
                 .rows.empty())
            return false;
        RunScript(fmt::to_string(fmt::join(open.closing, "")));
        transaction.Commit();
        return true;
    }

    std::vector<std::string> UsersWhoConnectElsewhere() override
    {
        std::vector<std::string> users;
        for (const Rows::View user :
             Run("select U.UsrNam || ': ' || string_agg(D.datname, ', ' order by D.datname) from svmm.Usr U "
                 "join pg_roles R on R.rolname = U.UsrNam join pg_database D on D.datallowconn "
                 "and D.datname <> current_database() and not has_database_privilege('public', D.oid, 'connect') "
                 "where not R.rolsuper and R.rolname <> $1 "
                 "and has_database_privilege(R.oid, D.oid, 'connect') group by U.UsrNam order by U.UsrNam",
                 {Owner()})
                 .rows)
            users.push_back(user[0].AsText());
        return users;
    }

    bool IsAdministrator() override { return IsOwner(Run("select current_user").rows[0][0].AsText()); }

private:
    Result Begin(const std::string& then)
    {
        try
        {
            // Only a writer may take the turn, so no reader can make a writer wait.
            return RunScript((m_hasTurn ? "begin isolation level read committed; lock table Trn in exclusive mode"
                                        : "begin isolation level read committed") +
                             then);
        }
        catch (const Error&)
        {
            if (!IsDead())
                RunScript("rollback");
            throw;
        }
    }

    struct Drawn
    {
        std::vector<Integer> keys;
        bool taken = false; ///< whether a stored key stands among them
    };

    /// The keys of a draw, in rising order, and the keys looked up with it that exist, with where each of those and
    /// its owner stand if the draw told.
    static Drawn ReadDraw(const Result& answer, std::vector<Integer>* existing = nullptr,
                          std::vector<Begun::Place>* places = nullptr)
    {
        Drawn drawn;
        for (const Rows::View row : answer.rows)
        {
            switch (DrawnRow(row[1].AsInteger()))
            {
            case DrawnRow::Drawn: drawn.keys.push_back(row[0].AsInteger()); break;
            case DrawnRow::Existing:
                existing->push_back(row[0].AsInteger());
                if (!places)
                    break;
                places->push_back({row[0].AsInteger(), row[2].AsInteger(), row[3].AsInteger() != 0});
                if (row[2].AsInteger() != 0 && !row[5].IsNull())
                    places->push_back({row[2].AsInteger(), row[4].AsInteger(), row[5].AsInteger() != 0});
                break;
            case DrawnRow::Taken: drawn.taken = true; break;
            }
        }
        std::sort(drawn.keys.begin(), drawn.keys.end());
        return drawn;
    }

    /// Draws again once the sequence stands past the stored keys just ahead of it. The owner's function that moves it
    /// takes the turn to write, which the caller holds already, so no other writer draws meanwhile; only a client of
    /// one's own that puts rows in just then can take a key again.
    std::vector<Integer> DrawPastTakenKeys(Integer count)
    {
        for (int tries = 0; tries < KeyCatchUps; ++tries)
        {
            CatchUpKeys();
            Drawn drawn = ReadDraw(Run(DrawSql, {count}));
            if (!drawn.taken)
                return std::move(drawn.keys);
        }
        throw Error(KeysTaken);
    }

    /// The repository's database, quoted.
    std::string Database() { return Identifier(Run("select current_database()").rows[0][0].AsText()); }

    /// A superuser is bound by no limit, and only another may change its settings.
    void SetRights(const std::string& user, bool canWrite)
    {
        const std::string role = Identifier(user);
        RunScript(RightsScript(role, canWrite));
        if (Run("select rolsuper from pg_roles where rolname = $1", {user}).rows[0][0].AsText() != "t")
            RunScript(RoleSettingsScript(role, Database()));
    }

    bool HasRole(const std::string& name)
    {
        return !Run("select 1 from pg_roles where rolname = $1", {name}).rows.empty();
    }

    /// The owner of the repository's tables.
    std::string Owner()
    {
        return Run("select tableowner from pg_tables where schemaname = 'svmm' and tablename = 'ver'")
            .rows[0][0]
            .AsText();
    }

    bool IsSuperuser(const std::string& role)
    {
        return Run("select rolsuper from pg_roles where rolname = $1", {role}).rows[0][0].AsText() == "t";
    }

    bool IsOwner(const std::string& name)
    {
        return !Run("select 1 from pg_tables where schemaname = 'svmm' and tableowner = $1", {name}).rows.empty();
    }

    PGconn* Open() const
    {
        if (!m_connection)
            throw Error("The connection to the server is lost");
        return m_connection.get();
    }

    [[noreturn]] void Drop(std::string reason)
    {
        m_connection.reset();
        m_deferred = 0;
        m_batches.clear();
        throw Error(reason);
    }

    [[noreturn]] void DropBroken() { Drop(FirstLine(PQerrorMessage(Open()))); }

    std::string Take(char* text) const
    {
        if (!text)
            throw Error(FirstLine(PQerrorMessage(Open())));
        return std::unique_ptr<char, decltype(&PQfreemem)>(text, PQfreemem).get();
    }

    std::string Identifier(const std::string& name) const
    {
        return Take(PQescapeIdentifier(Open(), name.c_str(), name.size()));
    }

    /// Hashed on this side, so that the password cannot reach the server's log.
    std::string Verifier(const Account& account) const
    {
        const std::string verifier =
            Take(PQencryptPasswordConn(Open(), account.password.c_str(), account.name.c_str(), "scram-sha-256"));
        return Take(PQescapeLiteral(Open(), verifier.c_str(), verifier.size()));
    }

    Result RunScript(const std::string& sql)
    {
        // A rollback loses the rows held back with the rest of the transaction.
        if (sql == "rollback")
            m_batches.clear();
        else
            QueueRows();
        if (m_deferred != 0)
        {
            try
            {
                // A commit goes with the statements, and runs only if they all succeed.
                if (sql == "commit")
                {
                    Queue(PQsendQueryParams(Open(), "commit", 0, nullptr, nullptr, nullptr, nullptr, 0));
                    return SendDeferred();
                }
                SendDeferred();
            }
            catch (const Error&)
            {
                // A statement held back has failed its transaction, and a commit would not keep it.
                if (IsDead() || sql != "rollback")
                {
                    if (!IsDead())
                        Await(PQsendQuery(Open(), "rollback"));
                    throw;
                }
            }
        }
        return Await(PQsendQuery(Open(), sql.c_str()));
    }

    /// The texts of a statement's arguments, where a null stays a null. A text is the argument's own, and lasts
    /// as long as the arguments do.
    struct Parameters
    {
        explicit Parameters(std::span<const Value> arguments)
        {
            texts.reserve(arguments.size());
            values.reserve(arguments.size());
            for (const Value& argument : arguments)
            {
                if (const std::string* text = argument.IfText())
                    values.push_back(text->c_str());
                else
                    values.push_back(argument.IsNull() ? nullptr : texts.emplace_back(argument.AsText()).c_str());
            }
        }
        int Count() const { return static_cast<int>(values.size()); }

        std::vector<std::string> texts;
        std::vector<const char*> values;
    };

    /// The rows of one statement held back, as the text of an array for each of its arguments.
    struct RowsForm
    {
        /// In the order in which they are sent: the rows that others refer to, the other rows, and the deletes.
        enum Kind
        {
            Referenced,
            Write,
            Delete,
        };
        std::string sql;
        std::size_t keyArguments;
        Kind kind;
    };
    struct Batch
    {
        const RowsForm* form;
        std::vector<std::string> arrays;
        std::vector<std::size_t> keys; ///< the hashes of the rows' keys, at most `RowsAtOnce`
        std::size_t rows = 0;
    };

    /// Each statement costs the server far more than a row of it does, so the rows of one statement wait for the
    /// next statement of another kind, and then go as one; deletes also wait past a statement sent ahead of them. A row
    /// whose key the rows held back may have already (one of theirs has its hash) needs them written first; a delete of
    /// a key twice takes it once.
    void Hold(const RowWrite& write, std::span<const Value> row, RowsForm::Kind kind)
    {
        auto form = m_rowForms.find(write.sql);
        if (form == m_rowForms.end())
        {
            if (kind == RowsForm::Write && write.referenced)
                kind = RowsForm::Referenced;
            form = m_rowForms.emplace(write.sql, RowsForm{OverArrays(write), write.keyArguments, kind}).first;
        }
        auto batch = std::ranges::find(m_batches, &form->second, &Batch::form);
        const std::size_t key = HashValues(row.first(std::min(write.keyArguments, row.size())));
        if (kind != RowsForm::Delete && batch != m_batches.end() &&
            std::ranges::find(batch->keys, key) != batch->keys.end())
        {
            QueueRows();
            batch = m_batches.end();
        }
        if (batch == m_batches.end())
            batch = m_batches.insert(m_batches.end(), Batch{&form->second, std::vector<std::string>(row.size(), "{")});
        if (kind != RowsForm::Delete)
            batch->keys.push_back(key);
        for (std::size_t argument = 0; argument < row.size(); ++argument)
        {
            std::string& array = batch->arrays[argument];
            if (array.size() > 1)
                array += ',';
            AppendElement(array, row[argument]);
        }
        // The server writes these while the caller makes the next, rather than all of them once the caller waits.
        if (++batch->rows == RowsAtOnce)
        {
            QueueRows();
            if (PQflush(Open()) < 0)
                DropBroken();
        }
    }

    /// Sends the rows held back, each statement's as one, in the order of their kinds, up to the kind given; the
    /// others stay held back.
    void QueueRows(RowsForm::Kind last = RowsForm::Delete)
    {
        if (m_batches.empty())
            return;
        std::vector<Batch> batches = std::exchange(m_batches, {});
        std::ranges::stable_sort(batches, {}, [](const Batch& batch) { return batch.form->kind; });
        for (Batch& batch : batches)
        {
            if (batch.form->kind > last)
            {
                m_batches.push_back(std::move(batch));
                continue;
            }
            std::vector<Value> arrays;
            arrays.reserve(batch.arrays.size());
            for (std::string& array : batch.arrays)
                arrays.emplace_back(std::move(array += '}'));
            Queue(batch.form->sql, arrays);
        }
    }

    void Queue(const std::string& sql, std::span<const Value> arguments)
    {
        if (m_deferred == 0 && !PQenterPipelineMode(Open()))
            DropBroken();
        auto found = m_statements.find(sql);
        if (found == m_statements.end())
        {
            found = m_statements.emplace(sql, fmt::format("s{}", m_prepared++)).first;
            m_preparedInPipeline.push_back(sql);
            Queue(PQsendPrepare(Open(), found->second.c_str(), sql.c_str(), 0, nullptr));
        }
        const Parameters parameters(arguments);
        Queue(PQsendQueryPrepared(Open(), found->second.c_str(), parameters.Count(), parameters.values.data(), {}, {},
                                  0));
    }

    void Queue(int sent)
    {
        if (!sent)
            DropBroken();
        ++m_deferred;
    }

    /// Sends the statements held back in one round trip, and gives the answer to the last of them. The first failure
    /// is the one to report: those after it did not run.
    Result SendDeferred()
    {
        if (!PQpipelineSync(Open()))
            DropBroken();
        const auto deadline = Clock::now() + m_timeout;
        std::optional<std::string> failure;
        Answer last(nullptr, PQclear);
        for (int pending = std::exchange(m_deferred, 0); pending > 0; --pending)
        {
            while (PGresult* next = NextAnswer(deadline))
            {
                last.reset(next);
                if (!failure && PQresultStatus(next) == PGRES_FATAL_ERROR)
                {
                    const char* reason = PQresultErrorField(next, PG_DIAG_MESSAGE_PRIMARY);
                    failure = reason ? reason : FirstLine(PQerrorMessage(Open()));
                }
            }
        }
        const Answer sync(NextAnswer(deadline), PQclear);
        if (PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC || !PQexitPipelineMode(Open()))
            Drop("The server's answers are out of step");
        if (failure)
        {
            // Those statements may not have been prepared.
            for (const std::string& sql : m_preparedInPipeline)
                m_statements.erase(sql);
        }
        m_preparedInPipeline.clear();
        if (failure)
            throw Error(*failure);
        return ToResult(std::move(last));
    }

    const std::string& Prepare(const std::string& sql)
    {
        if (const auto found = m_statements.find(sql); found != m_statements.end())
            return found->second;
        const std::string name = fmt::format("s{}", m_prepared++);
        Await(PQsendPrepare(Open(), name.c_str(), sql.c_str(), 0, nullptr));
        return m_statements.emplace(sql, name).first->second;
    }

    /// Waits here rather than in libpq, which would wait for ever on a server that has gone silent.
    PGresult* NextAnswer(Clock::time_point deadline)
    {
        for (int unsent; (unsent = PQflush(Open())) != 0 || PQisBusy(Open());)
        {
            if (unsent < 0)
                DropBroken();
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                Drop(fmt::format("The server did not answer within {} seconds", m_timeout.count()));
            pollfd socket{PQsocket(Open()), static_cast<short>(unsent ? POLLIN | POLLOUT : POLLIN), 0};
            if (poll(&socket, 1, static_cast<int>(left)) > 0 && !PQconsumeInput(Open()))
                DropBroken();
        }
        return PQgetResult(Open());
    }

    /// The answer to the last of the statements that were sent.
    Result Await(int sent)
    {
        if (!sent)
            DropBroken();
        const auto deadline = Clock::now() + m_timeout;
        Answer last(nullptr, PQclear);
        while (PGresult* next = NextAnswer(deadline))
            last.reset(next);
        if (PQstatus(Open()) != CONNECTION_OK)
            DropBroken();
        if (PQresultStatus(last.get()) == PGRES_FATAL_ERROR)
        {
            const char* reason = PQresultErrorField(last.get(), PG_DIAG_MESSAGE_PRIMARY);
            throw Error(reason ? reason : FirstLine(PQerrorMessage(Open())));
        }
        return ToResult(std::move(last));
    }

    Connection m_connection;
    std::chrono::seconds m_timeout;
    bool m_hasTurn = false;
    bool m_drawsKeys = false; ///< whether this login may draw keys from the sequence ahead of their rows
    bool m_catchesUp = false; ///< whether it may move the sequence past keys that were taken ahead of it
    std::unordered_map<std::string, std::string> m_statements;
    int m_prepared = 0;
    int m_deferred = 0; ///< statements sent in pipeline mode, whose answers are still to be read
    std::vector<std::string> m_preparedInPipeline;
    std::unordered_map<std::string, RowsForm> m_rowForms; ///< by the statement of one row
    std::vector<Batch> m_batches;                         ///< in the order of their first rows
};

/// A connection to the server's own database, provided that the login is good and the repository's is missing.
std::unique_ptr<PostgresEngine> OpenWithoutDatabase(const Server& server, const Login& login)
{
    Connection connection = Connect(server, MaintenanceDatabase, login);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        return nullptr;
    auto engine = std::make_unique<PostgresEngine>(std::move(connection), login.timeoutSeconds);
    return engine->HasDatabase(server.database) ? nullptr : std::move(engine);
}

} // namespace

std::unique_ptr<Engine> OpenPostgres(const Server& server, const Login& login, Purpose purpose)
{
    Connection connection = Connect(server, server.database.c_str(), login);
    if (PQstatus(connection.get()) == CONNECTION_OK)
        return std::make_unique<PostgresEngine>(std::move(connection), login.timeoutSeconds);

    // libpq gives no error code for a failed login, but in any language the text names a database that is missing.
    const std::string reason = PQerrorMessage(connection.get());
    auto engine = reason.find(server.database) != reason.npos ? OpenWithoutDatabase(server, login) : nullptr;
    if (!engine)
        throw Error(FirstLine(reason));
    if (purpose != Purpose::Create)
        return engine;
    engine->CreateDatabase(server.database);
    return OpenPostgres(server, login, Purpose::Administer);
}

std::string PostgresVersion()
{
    return fmt::format("{}.{}", PQlibVersion() / 10000, PQlibVersion() % 10000);
}

} // namespace pwk::dbclient

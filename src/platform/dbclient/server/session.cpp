#include "platform/dbclient/server/session.h"

#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/calendar.h"
#include "platform/dbclient/redor32.h"
#include "platform/dbclient/server/request.h"
#include "platform/dbclient/server/schema.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pwk::dbclient {
namespace {

constexpr std::string_view ExistenceProbe =
    "if exists ( select '' from master..sysdatabases where name = \"SVMM\") select 1 else select 0 ";
constexpr std::string_view UsersProbe = "select U.name from master..syslogins MU, sysusers U where MU.suid = U.suid"
                                        "  and U.uid <> 1  and U.gid = 0  and U.suid <> -1"
                                        " union  select 'guest'  from sysusers  where suid = -1";
/// Asks for the first of the keys that another connection holds a lock on, with its holder: one row or none.
constexpr std::string_view LockCheckPrefix = "select IdKey, UsrNam from SVMM..Keys_Locked where IdKey in (";
constexpr std::string_view ProbesWithoutRows[] = {
    "select name from master..sysdatabases where name='sybsystemprocs'",
    "select name from master..sysobjects where type='S' and name='syspartitions'",
    "select name from master..sysdatabases where name='msdb'",
    "set dateformat mdy",
};

Result OneValue(Value value)
{
    return {{""}, {{std::move(value)}}};
}

/// What an update or a delete changes: rows of one table of a model, found by a condition that is one or more
/// equalities joined by "and". The first names a key of the table, or one that its rows are looked up by.
struct Written
{
    const Table* table;
    Integer key;
    /// The keys of the changed rows when the condition's key is not theirs, with the literals that it takes.
    std::string rows;
    std::vector<Value> literals;
};

std::optional<Column> FindColumn(const Table& table, std::string_view name)
{
    for (const Column& column : table.Columns())
    {
        if (EqualsIgnoringCase(column.name, name))
            return column;
    }
    return std::nullopt;
}

/// The order of an owner's members is the owner's, and its lock covers a change of their ordinals alone.
bool RenumbersMembers(const Table& table, std::string_view assignments, std::string_view column)
{
    const std::string_view changed = CStringTool::CutToken(assignments, " = ");
    const Column* owner = table.values.empty() ? nullptr : &table.values.front();
    return owner && owner->kind == Column::Link && EqualsIgnoringCase(owner->name, column) &&
           changed.ends_with("Ord") && FindColumn(table, changed) &&
           assignments.find_first_of(",(") == assignments.npos;
}

/// A row moved to another key would change what another lock guards.
void RequireKeysKept(const Table& table, std::string_view assignments)
{
    const std::string changes = ", " + ToLower(assignments);
    for (const Column& column : table.Columns())
    {
        if ((column.kind == Column::Key || column.kind == Column::Link) &&
            changes.find(", " + ToLower(column.name) + " =") != changes.npos)
            throw Error(fmt::format("A request may not change the key {}", column.name));
    }
}

Written ReadWritten(const std::string& sql, const Request& request)
{
    std::string_view rest = sql;
    CStringTool::CutToken(rest, " ");
    if (rest.starts_with("from "))
        rest.remove_prefix(5);
    const std::string_view name = CStringTool::CutToken(rest, " ");
    Written written{FindTable(name), 0, {}, {}};
    if (!written.table)
        throw Error(fmt::format("A request may not change the table {}", name.substr(0, 100)));

    const auto where = rest.starts_with("where ") ? 0 : rest.find(" where ");
    if (where == rest.npos)
        throw Error("A request that writes must name a key");
    const std::string_view assignments = rest.starts_with("set ") ? rest.substr(4, where - 4) : std::string_view();
    RequireKeysKept(*written.table, assignments);
    rest.remove_prefix(where + (where == 0 ? 6 : 7));
    std::vector<std::string> terms;
    while (!rest.empty())
    {
        std::string_view term = CStringTool::CutToken(rest, " and ");
        const std::string_view column = CStringTool::CutToken(term, " = $");
        const auto literal = ParseInteger(term);
        const bool plain = !column.empty() && std::ranges::all_of(column, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        if (!plain || !literal || *literal < 1 || static_cast<std::size_t>(*literal) > request.literals.size() ||
            std::to_string(*literal) != term)
            throw Error("A request that writes may join only equalities of a column and a value by \"and\"");
        written.literals.push_back(request.literals[static_cast<std::size_t>(*literal - 1)]);
        terms.push_back(fmt::format("{} = ${}", column, terms.size() + 1));
        if (terms.size() > 1)
            continue;
        const std::optional<Column> named = FindColumn(*written.table, column);
        if (!named || (named->kind != Column::Key && named->kind != Column::Link))
            throw Error("A request that writes must name a key in its first condition");
        written.key = written.literals.front().AsInteger();
        const char* own = written.table->key.front().name;
        if (!EqualsIgnoringCase(column, own) && !RenumbersMembers(*written.table, assignments, column))
            written.rows = fmt::format("select {} from {} where ", own, written.table->name);
    }
    if (!written.rows.empty())
        written.rows += fmt::format("{}", fmt::join(terms, " and "));
    else
        written.literals.clear();
    return written;
}

} // namespace

Session::Session(const Server& server, const Login& login)
    : m_engine(OpenEngine(server, login, Purpose::Use)), m_user(login.user), m_installed(m_engine->IsInstalled())
{
    if (!m_installed)
        return;
    const Result user = m_engine->Run("select OpeGrtTyp from Usr where UsrNam = $1", {m_user});
    if (user.rows.empty())
        return;
    m_canWrite = user.rows[0][0].AsInteger() == 1;
    m_locks.emplace(*m_engine, m_user);
}

Session::~Session()
{
    try
    {
        if (m_unit == Unit::Open)
            m_engine->Run("rollback");
        // PostgreSQL drops the mark a moment after the connection closes, and the next lock may come sooner.
        if (m_locks)
            m_locks->ReleaseAll();
    }
    catch (const Error&)
    {
        // Without the mark they count no longer.
    }
}

void Session::RequireUser() const
{
    if (!IsKnownUser())
        throw Refusal(DbUnknownUser, fmt::format("{} is not a user of the repository", m_user));
}

void Session::RequireWriter() const
{
    RequireUser();
    if (!m_canWrite)
        throw Refusal(DbReadOnly, fmt::format("User {} may only read the repository", m_user));
}

Locks& Session::GetLocks()
{
    RequireUser();
    return *m_locks;
}

Result Session::Answer(std::string_view text)
{
    if (auto answer = AnswerProbe(text))
        return std::move(*answer);
    RequireUser();
    if (auto answer = AnswerUnit(text))
        return std::move(*answer);
    if (auto answer = AnswerLockCheck(text))
        return std::move(*answer);

    const Request request = SplitLiterals(text);
    std::string& sql = m_translations[request.shape];
    if (sql.empty())
        sql = Translate(request.shape);
    if (sql.starts_with("select "))
        return ReadInUnit([&] { return m_engine->Execute(sql, request.literals); });
    if (!sql.starts_with("update ") && !sql.starts_with("delete "))
        throw Error("A request must be a select, an update or a delete");

    RequireWriter();
    const Written written = ReadWritten(sql, request);
    return Write([&] {
        std::vector<Integer> keys = {written.key};
        if (!written.rows.empty())
        {
            for (const Rows::View row : m_engine->Execute(written.rows, written.literals).rows)
                keys.push_back(row[0].AsInteger());
        }
        for (const Integer key : keys)
        {
            if (!m_known.free.contains(key))
                m_locks->RequireFree(key, Locks::Exclusive);
            m_known.free.insert(key);
        }
        if (sql.find("Keys") != sql.npos)
            m_known.existing.clear();
        return m_engine->Execute(sql, request.literals);
    });
}

std::optional<Result> Session::AnswerUnit(std::string_view text)
{
    const bool commit = text == "commit transaction";
    if (text == "begin transaction")
    {
        RequireWriter();
        if (m_unit != Unit::None)
            throw Error("A transaction is open already");
        m_unit = Unit::Waiting;
    }
    else if (commit || text == "rollback transaction")
    {
        if (m_unit == Unit::None)
            throw Error("No transaction is open");
        // The unit ends here whatever happens.
        const Unit unit = std::exchange(m_unit, Unit::None);
        // One that wrote nothing tells nothing of the next one's keys.
        if (unit == Unit::Waiting)
            return Result();
        if (m_known.takenKeys == 0)
            m_keysPerTransaction = 0;
        const Forgetting forgetting(m_known);
        if (unit == Unit::Failed && commit)
            throw Error("The transaction failed, and nothing of it was kept");
        if (unit == Unit::Open)
            EndTransaction(commit);
    }
    else
        return std::nullopt;
    return Result();
}

void Session::BeginUnit()
{
    if (m_unit != Unit::Waiting)
        return;
    // A unit is likely to make as many new keys as the last one that wrote, and gets them with its beginning.
    m_known.drawnKeys = m_engine->BeginWriteWithKeys(m_keysPerTransaction);
    m_unit = Unit::Open;
}

void Session::EndTransaction(bool commit)
{
    try
    {
        if (commit)
        {
            for (const Integer key : m_known.lockedByUnit)
                m_locks->Take(key, Locks::Exclusive);
        }
        m_engine->Run(commit ? "commit" : "rollback");
    }
    catch (const Error&)
    {
        try
        {
            if (!m_engine->IsDead())
                m_engine->Run("rollback");
        }
        catch (const Error&)
        {
            // A failed commit may have ended the transaction already.
        }
        throw;
    }
}

void Session::RequireOpenUnit() const
{
    if (m_unit == Unit::Failed)
        throw Error(m_unitFailure);
}

void Session::FailUnit(std::string reason)
{
    m_unit = Unit::Failed;
    m_unitFailure = std::move(reason);
    m_known = {};
    try
    {
        if (!m_engine->IsDead())
            m_engine->Run("rollback");
    }
    catch (const Error&)
    {
        // The failure that led here is the one to report, and a lost connection has ended the transaction.
    }
}

std::optional<Result> Session::AnswerLockCheck(std::string_view text)
{
    if (!text.starts_with(LockCheckPrefix))
        return std::nullopt;
    text.remove_prefix(LockCheckPrefix.size());
    if (!text.ends_with(')'))
        throw Error("The list of keys is not closed");
    text.remove_suffix(1);
    std::vector<Integer> keys;
    while (!text.empty())
    {
        std::string_view item = CStringTool::CutToken(text, ",");
        while (item.starts_with(' '))
            item.remove_prefix(1);
        while (item.ends_with(' '))
            item.remove_suffix(1);
        Integer key = 0;
        if (!std::ranges::all_of(item, [](char c) { return IsAsciiDigit(c); }) ||
            std::from_chars(item.data(), item.data() + item.size(), key).ec != std::errc())
            throw Error(fmt::format("{} is not a key", item.substr(0, 20)));
        keys.push_back(key);
    }
    Result answer{{"IdKey", "UsrNam"}, {}};
    // Inside a unit, the check goes with the unit's writes, and sees its locks.
    const auto check = [&] {
        if (const auto held = m_locks->FindFirstHeld(keys))
            answer.rows.push_back({held->first, held->second});
        return answer;
    };
    return ReadInUnit(check);
}

std::optional<Result> Session::AnswerProbe(std::string_view text)
{
    if (text == ExistenceProbe)
        return OneValue(m_installed ? 1 : 0);
    if (text == "select db_name()" || text == "select name from master..sysdatabases")
        return OneValue(std::string(GetDatabaseName()));
    if (text == "select getdate()")
        return OneValue(LocalSeconds(m_engine->Now()) * server_calendar::TicksPerSecond);
    if (text == UsersProbe)
        return IsKnownUser() ? m_engine->Run("select UsrNam from Usr order by UsrNam") : Result();
    if (std::ranges::count(ProbesWithoutRows, text) != 0)
        return Result();
    return std::nullopt;
}

} // namespace pwk::dbclient

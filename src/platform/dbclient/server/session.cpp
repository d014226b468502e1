#include "platform/dbclient/server/session.h"

#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/calendar.h"
#include "platform/dbclient/redor32.h"
#include "platform/dbclient/server/raw_write.h"
#include "platform/dbclient/server/request.h"
#include "platform/dbclient/server/sql_tokens.h"

#include <fmt/format.h>

#include <algorithm>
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
    const Token first = Tokenizer(sql).Next();
    if (first.Is("select"))
        return ReadInUnit([&] { return m_engine->Execute(sql, request.literals); });
    if (!first.Is("update") && !first.Is("delete"))
        throw Error("A request must be a select, an update or a delete");

    RequireWriter();
    const Written written = ReadWritten(sql, request.literals);
    return Write([&] {
        RequireModelRows(*m_engine, written);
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
        {
            m_known.existing.clear();
            m_known.places.clear();
        }
        if (first.Is("update"))
            m_known.rewritten.insert(keys.begin(), keys.end());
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
        if (unit == Unit::Open)
        {
            m_outsideKeys.assign(m_known.outside.begin(), m_known.outside.end());
            m_placesAhead = m_placesAhead || !m_known.deleted.empty();
        }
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
    // A unit is likely to make as many new keys as the last one that wrote, and to rely on the same older ones, and
    // learns of both with its beginning; and to delete once one has, when a delete needs to know where those older
    // keys stand. One that deletes without knowing looks up again those that its delete may have taken.
    Engine::Begun begun = m_engine->BeginWriteWithKeys(m_keysPerTransaction, m_outsideKeys, m_placesAhead);
    m_known.drawnKeys = std::move(begun.keys);
    m_known.existing.insert(begun.existing.begin(), begun.existing.end());
    m_known.lookedUpAhead.insert(begun.existing.begin(), begun.existing.end());
    for (const Engine::Begun::Place& place : begun.places)
        m_known.places.try_emplace(place.key, Known::Place{place.owner, place.role});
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

void Session::Known::ForgetDeletedWith(Integer deleted)
{
    const auto outlives = [&](Integer key) {
        // Owners form no cycle, but a bound costs nothing should a changed repository hold one.
        for (std::size_t depth = 0; depth <= places.size(); ++depth)
        {
            const auto place = places.find(key);
            if (key == deleted || place == places.end() || place->second.role)
                return false;
            if (place->second.owner == 0)
                return true;
            key = place->second.owner;
        }
        return false;
    };
    std::vector<Integer> forgotten;
    for (const Integer key : existing)
    {
        if (!outlives(key))
            forgotten.push_back(key);
    }
    for (const Integer key : forgotten)
    {
        existing.erase(key);
        places.erase(key);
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

/*
 * Holds what both database engines share: the transaction guard, the making of keys, the split of
 * a row statement around its values, the choice of engine and the local clock. `InsertKey` tries
 * an insert and, when the key is taken, lets the engine catch up before it tries again.
 */
#include "platform/dbclient/server/engine.h"

#include "platform/dbclient/calendar.h"

#include <fmt/core.h>

namespace pwk::dbclient {

Transaction::Transaction(Engine& engine) : m_engine(&engine)
{
    engine.BeginWrite();
}

Transaction::~Transaction()
{
    try
    {
        if (m_engine)
            m_engine->Run("rollback");
    }
    catch (const Error&)
    {
        // The failure that led here has ended the transaction already, and is the one to report.
    }
}

void Transaction::Commit()
{
    m_engine->Run("commit");
    // Cleared only after the commit succeeded; if that throws, the destructor still tries to roll
    // back.
    m_engine = nullptr;
}

ValuesList FindValuesList(std::string_view sql)
{
    constexpr std::string_view List = "values (";
    const auto open = sql.find(List);
    // The list ends at the first closing parenthesis, so its values may not contain any: "values
    // ($1, $2) x" gives "$1, $2" and " x".
    const auto close = sql.find(')', open);
    if (open == sql.npos || close == sql.npos)
        throw Error("A row write or delete must give its values as a list");
    const auto values = open + List.size();
    return {sql.substr(0, open), sql.substr(values, close - values), sql.substr(close + 1)};
}

Value InsertKey(Engine& engine, const std::string& insert, std::span<const Value> arguments)
{
    // A taken key leaves the transaction as it was, so that the insert can go again.
    const std::string sql = insert + " on conflict (IdKey) do nothing returning IdKey";
    for (int tries = 0; tries < KeyCatchUps; ++tries)
    {
        const Result made = engine.Execute(sql, arguments);
        // No row means that the key was taken, while a key past the limit ends the attempts at
        // once.
        if (!made.rows.empty() && made.rows[0][0].AsInteger() > HighestKey)
            throw Error(NoKeysLeft());
        if (!made.rows.empty())
            return made.rows[0][0];
        engine.CatchUpKeys();
    }
    throw Error(KeysTaken);
}

std::string NoKeysLeft()
{
    return fmt::format("The repository has no keys left to make: every key up to {} is taken", HighestKey);
}

std::unique_ptr<Engine> OpenEngine(const Server& server, const Login& login, Purpose purpose)
{
    return server.file.empty() ? OpenPostgres(server, login, purpose) : OpenSqlite(server, login, purpose);
}

Integer LocalSeconds(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    // The offset includes daylight saving time: a clock one hour ahead of UTC adds 3600.
    return time + local.tm_gmtoff + Integer{server_calendar::DayNumber(1970, 1, 1)} * 24 * 60 * 60;
}

} // namespace pwk::dbclient

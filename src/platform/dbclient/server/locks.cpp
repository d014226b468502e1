#include "platform/dbclient/server/locks.h"

#include "platform/dbclient/redor32.h"

#include <fmt/core.h>

namespace pwk::dbclient {

Locks::Locks(Engine& engine, const std::string& user) : m_engine(engine)
{
    for (const Row& session : engine.Run("select IdSes from Ses").rows)
        KeepIfAlive(session[0].AsInteger());
    m_session = engine.Run("insert into Ses (UsrNam) values ($1) returning IdSes", {user}).rows[0][0].AsInteger();
    engine.MarkAlive(m_session);
}

bool Locks::KeepIfAlive(Integer session)
{
    if (m_engine.IsAlive(session))
        return true;
    m_engine.Run("delete from Ses where IdSes = $1", {session});
    return false;
}

std::optional<std::string> Locks::FindHolder(Integer key, Mode wanted)
{
    const Result others = m_engine.Run("select S.IdSes, S.UsrNam from Lck L, Ses S "
                                       "where L.IdKey = $1 and L.IdSes <> $2 and L.LckMod >= $3 and S.IdSes = L.IdSes",
                                       {key, m_session, wanted == Shared ? Exclusive : Shared});
    for (const Row& other : others.rows)
    {
        if (KeepIfAlive(other[0].AsInteger()))
            return other[1].AsText();
    }
    return std::nullopt;
}

void Locks::RequireFree(Integer key, Mode wanted)
{
    if (const auto holder = FindHolder(key, wanted))
        throw HeldBy(*holder);
}

Refusal Locks::HeldBy(const std::string& user)
{
    return {DbLocked, fmt::format("The object is locked by user {}", user)};
}

void Locks::Take(Integer key, Mode mode)
{
    m_engine.Run("insert into Lck select IdKey, cast($2 as integer), cast($3 as integer) from Keys where IdKey = $1 "
                 "on conflict do nothing",
                 {key, m_session, mode});
}

void Locks::Release(Integer key, Mode mode)
{
    m_engine.Run("delete from Lck where IdKey = $1 and IdSes = $2 and LckMod = $3", {key, m_session, mode});
}

void Locks::ReleaseAll()
{
    m_engine.Run("delete from Ses where IdSes = $1", {m_session});
}

Locks::Mode Locks::Held(Integer key)
{
    const Result held = m_engine.Run("select max(LckMod) from Lck where IdKey = $1 and IdSes = $2", {key, m_session});
    return static_cast<Mode>(held.rows[0][0].AsInteger());
}

} // namespace pwk::dbclient

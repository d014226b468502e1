/*
 * Opens a session for one connection, then asks about, takes and gives up locks on keys in its
 * name. The constructor fixes `m_guarded` and `m_session`, and the other queries build on them: a
 * guarded engine gets calls of the server's functions, any other gets plain statements on Ses and
 * Lck. On the plain path, liveness is tested here, so a mere lookup can delete rows of ended
 * sessions. `TryTake` joins check and write, while `Take` on the plain path checks nothing and
 * relies on an earlier `FindHolder` or `RequireFree`.
 */
#include "platform/dbclient/server/locks.h"

#include "platform/dbclient/redor32.h"
#include "platform/dbclient/server/postgres_access.h"

#include <fmt/core.h>

#include <charconv>
#include <iterator>

namespace pwk::dbclient {
namespace {

/// The owner's function refuses a key that is not there.
constexpr const char* TakeSql = "select lck_take($1, IdKey, $3) from Keys where IdKey = $2";

} // namespace

Locks::Locks(Engine& engine, const std::string& user) : m_engine(engine), m_guarded(engine.GetDialect().guardsLocks)
{
    if (m_guarded)
    {
        try
        {
            m_session = engine.Run("select ses_open()").rows[0][0].AsInteger();
        }
        catch (const Error&)
        {
            // Only a missing function means that the repository needs an upgrade. Other failures,
            // such as a login that Usr does not list, keep their own error.
            if (engine.Run("select to_regprocedure('svmm.ses_open()') is null").rows[0][0].AsText() == "t")
                throw Error(UpgradeNeeded);
            throw;
        }
        return;
    }
    // No other connection may see the session before its mark is held, and clear it away.
    Transaction transaction(engine);
    for (const Rows::View session : engine.Run("select IdSes from Ses").rows)
        KeepIfAlive(session[0].AsInteger());
    m_session = engine.Run("insert into Ses (UsrNam) values ($1) returning IdSes", {user}).rows[0][0].AsInteger();
    // The mark is made from the number that the insert returned, so it can only follow the insert,
    // and it must precede the commit that shows the row to others.
    engine.MarkAlive(m_session);
    transaction.Commit();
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
    if (m_guarded)
    {
        const Value holder = m_engine.Run("select lck_holder($1, $2, $3)", {m_session, key, wanted}).rows[0][0];
        return holder.IsNull() ? std::nullopt : std::optional(holder.AsText());
    }
    // Shared (1) clashes only with rows of mode 2, and Exclusive (2) with modes 1 and 2. This is
    // the same threshold as `3 - wanted` in lck_holder.
    const Result others = m_engine.Run("select S.IdSes, S.UsrNam from Lck L, Ses S "
                                       "where L.IdKey = $1 and L.IdSes <> $2 and L.LckMod >= $3 and S.IdSes = L.IdSes",
                                       {key, m_session, wanted == Shared ? Exclusive : Shared});
    for (const Rows::View other : others.rows)
    {
        // A row of an ended session does not settle the answer: it is cleared away and the next
        // one is tried.
        if (KeepIfAlive(other[0].AsInteger()))
            return other[1].AsText();
    }
    return std::nullopt;
}

std::optional<std::pair<Integer, std::string>> Locks::FindFirstHeld(std::span<const Integer> keys)
{
    if (keys.empty())
        return std::nullopt;
    // The keys travel as one list, so that the request is one statement however many there are.
    std::string list;
    // Keys 7 and 12 become `7,12`, which is wrapped below as `{7,12}` for a server array or
    // `[7,12]` for json_each.
    for (const Integer key : keys)
    {
        if (!list.empty())
            list += ',';
        char digits[24];
        list.append(digits, std::to_chars(std::begin(digits), std::end(digits), key).ptr);
    }
    if (m_guarded)
    {
        Result held;
        try
        {
            held = m_engine.Run("select held, holder from lck_first($1, $2)", {m_session, "{" + list + "}"});
        }
        catch (const Error&)
        {
            if (m_engine.Run("select to_regprocedure('svmm.lck_first(integer, integer[])') is null")
                    .rows[0][0]
                    .AsText() == "t")
                throw Error(UpgradeNeeded);
            throw;
        }
        // lck_first returns a set, so no clash means no row, whereas lck_holder gives one row with
        // a null.
        if (held.rows.empty())
            return std::nullopt;
        return std::pair(held.rows[0][0].AsInteger(), held.rows[0][1].AsText());
    }
    // For an array, T.key is the position of the element, so the rows come in the caller's order.
    // LckMod is not tested, because an exclusive lock clashes with either mode.
    const Result others = m_engine.Run("select L.IdKey, S.IdSes, S.UsrNam from json_each($1) T, Lck L, Ses S "
                                       "where L.IdKey = T.value and L.IdSes <> $2 and S.IdSes = L.IdSes "
                                       "order by T.key",
                                       {"[" + list + "]", m_session});
    for (const Rows::View other : others.rows)
    {
        if (KeepIfAlive(other[1].AsInteger()))
            return std::pair(other[0].AsInteger(), other[2].AsText());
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

std::optional<std::string> Locks::TryTake(Integer key, Mode mode)
{
    if (!m_guarded)
    {
        Transaction transaction(m_engine);
        const std::optional<std::string> holder = FindHolder(key, mode);
        if (!holder)
            Take(key, mode);
        // Commits even when a holder was found, which keeps the removal of ended sessions that
        // `FindHolder` came across.
        transaction.Commit();
        return holder;
    }
    // The owner's functions refuse a key that is not there, which has nothing to guard.
    if (mode == Exclusive)
    {
        const Result locked = m_engine.Run("select lck_lock($1, IdKey) from Keys where IdKey = $2", {m_session, key});
        // No row means that the key does not exist, and a null that the lock was taken; only a
        // text names a holder.
        return locked.rows.empty() || locked.rows[0][0].IsNull() ? std::nullopt
                                                                 : std::optional(locked.rows[0][0].AsText());
    }
    // A reader may not take the turn to write. Its lock is stored first, so that a writer who checks later sees
    // it, and then checked against the writers who came before.
    const Result taken = m_engine.Run(TakeSql, {m_session, key, mode});
    if (taken.rows.empty())
        return std::nullopt;
    const bool added = taken.rows[0][0].AsText() == "t";
    const Value holder = m_engine.Run("select lck_share($1, $2)", {m_session, key}).rows[0][0];
    if (holder.IsNull())
        return std::nullopt;
    // Takes back only a row that this call stored. If the session already had its shared lock,
    // lck_take returned false and that earlier lock must stay.
    if (added)
        Release(key, mode);
    return holder.AsText();
}

void Locks::Take(Integer key, Mode mode)
{
    if (m_guarded)
    {
        // A unit may have deleted a key that it locked.
        m_engine.Run(TakeSql, {m_session, key, mode});
        return;
    }
    // Selecting from Keys yields nothing to insert for a missing key, and a repeated take leaves
    // the stored row as it is.
    m_engine.Run("insert into Lck select IdKey, cast($2 as integer), cast($3 as integer) from Keys where IdKey = $1 "
                 "on conflict do nothing",
                 {key, m_session, mode});
}

void Locks::Release(Integer key, Mode mode)
{
    // Both statements share one parameter list; the function takes the session first, hence `$2,
    // $1`. Only the row of the given mode goes, so a lock of the other mode survives.
    m_engine.Run(m_guarded ? "select lck_release($2, $1, $3)"
                           : "delete from Lck where IdKey = $1 and IdSes = $2 and LckMod = $3",
                 {key, m_session, mode});
}

void Locks::ReleaseAll()
{
    // This ends the session itself, not just its locks. `m_session` keeps the old number, which
    // ses_check refuses from then on.
    m_engine.Run(m_guarded ? "select ses_close($1)" : "delete from Ses where IdSes = $1", {m_session});
}

Locks::Mode Locks::Held(Integer key)
{
    const Result held = m_engine.Run(m_guarded ? "select lck_held($2, $1)"
                                               : "select max(LckMod) from Lck where IdKey = $1 and IdSes = $2",
                                     {key, m_session});
    // The enumerators' values are the numbers stored in LckMod, so their order must not change.
    // The strongest lock wins: rows of modes 1 and 2 give Exclusive, and lck_held returns 0, which
    // is None, where there is no row.
    return static_cast<Mode>(held.rows[0][0].AsInteger());
}

} // namespace pwk::dbclient

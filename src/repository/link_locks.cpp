/*
 * Keeps count of the shared and exclusive locks on repository keys, per connection and key, and
 * calls the server just when the counts do not already settle the matter. A link passes its key to
 * the workspace's list while its owner is in the Exchanging state. The list makes its server calls
 * before it changes a count, so a refused call leaves the counts as they were. HaveLock asks the
 * server and does not look at the counts.
 */
#include "model/link/lock_list.h"
#include "model/project.h"
#include "model/workspace.h"
#include "repository/repository_connection.h"

#include <algorithm>

namespace pwk {
namespace {

std::uint8_t IsExclusive(LockMode mode)
{
    return mode == LockMode::Exclusive;
}

bool LockOnServer(CDbConnect& connection, RepositoryKey key, LockMode mode)
{
    // The call needs both outputs, but they are dropped here: the caller learns only whether the
    // lock was granted.
    std::string holderId;
    std::string holderName;
    return connection.Call("SVMM..Keys_Lock,@IdKey,@IdUsr,@UsrNam,@OpeTyp,@Exclusive",
                           {key, DbArgument::Output(holderId), DbArgument::Output(holderName), kOperationType,
                            IsExclusive(mode)}) == DbDone;
}

bool UnlockOnServer(CDbConnect& connection, RepositoryKey key, LockMode mode)
{
    return connection.Call("SVMM..Keys_Unlock,@IdKey,@OpeTyp,@Exclusive", {key, kOperationType, IsExclusive(mode)}) ==
           DbDone;
}

} // namespace

bool CMMLockInfoList::Lock(CDbConnect& connection, RepositoryKey key, LockMode mode, bool onServer)
{
    if (mode == LockMode::None)
        return false;
    Counts* counts = &m_counts[&connection][key];
    // An exclusive lock covers a request of either mode, a shared one only another shared request.
    // With one exclusive lock counted, a shared request makes no server call and just raises the
    // shared count to 1.
    const bool covered = counts->exclusive > 0 || (mode == LockMode::Shared && counts->shared > 0);
    if (!covered && onServer)
    {
        if (!LockOnServer(connection, key, mode))
            return false;
        // Whatever the call has done to the counts, this one is found again.
        counts = &m_counts[&connection][key];
    }
    ++counts->Of(mode);
    return true;
}

bool CMMLockInfoList::Unlock(CDbConnect& connection, RepositoryKey key, LockMode mode, bool onServer)
{
    if (mode == LockMode::None)
        return false;
    Counts counts = m_counts[&connection][key];
    // The server hears only of the last lock of a mode: a count of 2 drops to 1 here alone. A
    // count of 0 makes no call, stays 0 and still succeeds.
    if (counts.Of(mode) == 1 && onServer)
    {
        // Shared locks that were taken under the exclusive one are news to the server.
        if (mode == LockMode::Exclusive && counts.shared > 0 && !LockOnServer(connection, key, LockMode::Shared))
            return false;
        if (!UnlockOnServer(connection, key, mode))
            return false;
    }
    m_counts[&connection][key].Of(mode) = std::max(counts.Of(mode) - 1, 0);
    return true;
}

bool CMMSVMM::Lock(LockMode mode, bool onServer) const
{
    // Without a key there is nothing to lock, which counts as success.
    if (m_key == 0)
        return true;
    CPwkDbConnect* connection = GetConnection();
    const StateGuard call(m_owner, ProjectState::Exchanging);
    return connection && call.Entered() &&
           m_owner->GetWorkspace()->GetLockInfoList().Lock(*connection, m_key, mode, onServer);
}

bool CMMSVMM::Unlock(LockMode mode, bool onServer) const
{
    if (m_key == 0)
        return true;
    CPwkDbConnect* connection = FindProjectConnection(m_owner->GetProject());
    const StateGuard call(m_owner, ProjectState::Exchanging);
    return connection && call.Entered() &&
           m_owner->GetWorkspace()->GetLockInfoList().Unlock(*connection, m_key, mode, onServer);
}

LockMode CMMSVMM::HaveLock() const
{
    CPwkDbConnect* connection = m_key != 0 ? GetConnection() : nullptr;
    if (!connection)
        return LockMode::None;
    constexpr std::uint8_t no = 0;
    const auto held =
        connection->Call("SVMM..Keys_HaveLock,@IdKey,@OpeTyp,@ErrFatal,@Exclusive", {m_key, kOperationType, no, no});
    // The procedure's return value is compared with the numbers of LockMode, so the two must
    // agree. Any other value reads as None.
    if (held == static_cast<int>(LockMode::Exclusive))
        return LockMode::Exclusive;
    return held == static_cast<int>(LockMode::Shared) ? LockMode::Shared : LockMode::None;
}

} // namespace pwk

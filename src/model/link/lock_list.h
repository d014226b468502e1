#pragma once

#include "model/link/repository_link.h"

#include <map>

namespace pwk {

class CDbConnect;

/// Counts the locks that this program holds, so that the server hears only of the first and of the last.
/// The counts belong to a connection, as the server's locks do.
class CMMLockInfoList
{
public:
    // A refusal leaves the counts as they were.
    bool Lock(CDbConnect& connection, RepositoryKey key, LockMode mode, bool onServer);
    bool Unlock(CDbConnect& connection, RepositoryKey key, LockMode mode, bool onServer);

    /// Forgets the locks of a connection that closes, since the server releases them.
    void Drop(const CDbConnect& connection) { m_counts.erase(&connection); }

private:
    struct Counts
    {
        int shared = 0;
        int exclusive = 0;

        int& Of(LockMode mode) { return mode == LockMode::Exclusive ? exclusive : shared; }
    };

    std::map<const CDbConnect*, std::map<RepositoryKey, Counts>> m_counts;
};

} // namespace pwk

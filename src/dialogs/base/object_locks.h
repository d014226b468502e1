#pragma once

#include "model/handle.h"

namespace pwk {

/// The repository locks that one dialog holds on its object: at most one of each mode, and none after its end.
/// An object that has gone is never touched: its locks are freed by their key.
class ObjectLocks
{
public:
    ObjectLocks() = default;
    ObjectLocks(const ObjectLocks&) = delete;
    ObjectLocks& operator=(const ObjectLocks&) = delete;
    ~ObjectLocks() { ReleaseAll(); }

    /// Takes the shared lock of another object, then frees those of the previous one. A refusal changes nothing.
    bool TurnTo(CMMBaseClass* object);
    bool TakeExclusive();
    void ReleaseExclusive();
    void ReleaseAll();

private:
    void Release(bool& held, LockMode mode);

    Handle<> m_object;
    RepositoryKey m_key = 0;
    bool m_shared = false;
    bool m_exclusive = false;
};

} // namespace pwk

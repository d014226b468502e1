#include "dialogs/base/object_locks.h"

#include "model/link/repository_link.h"

namespace pwk {

bool ObjectLocks::TurnTo(CMMBaseClass* object)
{
    if (object && !object->CanRead())
        return false;
    ReleaseAll();
    m_object = object;
    // CanRead locks only what the repository holds.
    m_shared = object && object->GetRepositoryKey() != 0;
    return true;
}

bool ObjectLocks::TakeExclusive()
{
    if (m_object && !m_exclusive)
        m_exclusive = m_object->CanModify();
    return m_exclusive || !m_object.IsSet();
}

void ObjectLocks::ReleaseExclusive()
{
    Release(m_exclusive, LockMode::Exclusive);
}

void ObjectLocks::ReleaseAll()
{
    ReleaseExclusive();
    Release(m_shared, LockMode::Shared);
}

void ObjectLocks::Release(bool& held, LockMode mode)
{
    if (std::exchange(held, false) && m_object)
        m_object->Unlock(mode, true);
}

} // namespace pwk

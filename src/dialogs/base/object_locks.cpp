/*
 * Two flags record which locks are held, and a handle and a key say on what. Every way of letting
 * go ends in Release, which unlocks through the object or, once that has gone, through the key.
 */
#include "dialogs/base/object_locks.h"

#include "model/link/repository_link.h"
#include "model/project.h"

namespace pwk {

bool ObjectLocks::TurnTo(CMMBaseClass* object)
{
    if (object && !object->CanRead())
        return false;
    // Must come before the new handle and key are stored, as Release still needs the old ones.
    ReleaseAll();
    m_object = object;
    // CanRead locks only what the repository holds.
    m_key = object ? object->GetRepositoryKey() : 0;
    m_shared = m_key != 0;
    return true;
}

bool ObjectLocks::TakeExclusive()
{
    if (m_object && !m_exclusive)
    {
        m_exclusive = m_object->CanModify();
        m_key = m_object->GetRepositoryKey();
    }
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
    // Clearing the flag first makes a repeated release do nothing.
    if (!std::exchange(held, false))
        return;
    if (m_object)
    {
        m_object->Unlock(mode, true);
    }
    else if (CMMOMT* project = m_object.GetProject())
    {
        CMMSVMM link(project);
        link.SetIdKey(m_key);
        link.Unlock(mode);
    }
}

} // namespace pwk

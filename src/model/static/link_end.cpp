#include "model/static/link_end.h"

#include "model/static/static_model.h"

namespace pwk {

CMMOMTStatic* CMMLinkEnd::GetStaticModel() const
{
    return static_cast<CMMOMTStatic*>(GetOwner());
}

RepositoryKey CMMLinkEnd::SetRepositoryKey(RepositoryKey key)
{
    if (key != 0 && key != GetRepositoryKey())
        GetStaticModel()->m_keyHolders.emplace(key, GetId());
    return CMMBaseClass::SetRepositoryKey(key);
}

void CMMLinkEnd::DeleteRole(CMMClassRole* role)
{
    if (m_roles.Contains(role) && role->GetAssociation())
        role->GetAssociation()->DeleteOwnRole(role);
}

void CMMLinkEnd::DeleteAllRoles()
{
    ForEachRole([this](CMMClassRole* role) { DeleteRole(role); });
}

} // namespace pwk

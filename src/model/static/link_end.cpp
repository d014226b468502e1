#include "model/static/link_end.h"

#include "model/static/association.h"
#include "model/static/static_model.h"

#include <algorithm>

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

const std::vector<CMMClassRole*>& CMMLinkEnd::GetInheritanceRoles() const
{
    if (!IsKnown(kInheritanceRolesKnown))
    {
        m_inheritanceRoles.clear();
        std::ranges::copy_if(m_roles, std::back_inserter(m_inheritanceRoles), [](const CMMClassRole* role) {
            return role->GetAssociation() && role->GetAssociation()->IsInheritance();
        });
        SetKnown(kInheritanceRolesKnown);
    }
    return m_inheritanceRoles;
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

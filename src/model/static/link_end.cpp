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

namespace {

/// Beyond this many changes between two looks, the lists are made anew.
constexpr std::size_t kMostHeldChanges = 64;

bool IsInheritanceRole(const CMMClassRole* role)
{
    return role->GetAssociation() && role->GetAssociation()->IsInheritance();
}

} // namespace

bool CMMLinkEnd::RemoveRole(const CMMClassRole* role)
{
    if (!m_roles.Remove(role))
        return false;
    if (IsKnown(kInheritanceRolesKnown))
        m_inheritanceRoles.Erase(const_cast<CMMClassRole*>(role));
    return true;
}

void CMMLinkEnd::NoteInheritanceChange(const CMMClassRole*) const
{
    ForgetInheritance();
}

void CMMLinkEnd::HoldInheritanceChange(const CMMClassRole* role) const
{
    if (m_knownLists == 0)
        return;
    if (m_changedRoles.size() >= kMostHeldChanges)
        return ForgetInheritance();
    if (m_changedRoles.empty() || m_changedRoles.back() != role)
        m_changedRoles.push_back(role);
}

void CMMLinkEnd::CatchUpInheritance() const
{
    if (m_changedRoles.empty())
        return;
    // The roles may be gone: each is looked up in the list of roles before it is followed.
    std::vector<const CMMClassRole*> changed;
    changed.swap(m_changedRoles);
    // A role that the list cannot place may have moved among the end's roles, and the other lists with it.
    if (IsKnown(kInheritanceRolesKnown) && !PatchInheritanceRoles(changed))
        return ForgetInheritance();
    for (const CMMClassRole* role : changed)
        PatchInheritance(role);
    changed.clear();
    if (m_changedRoles.empty())
        m_changedRoles.swap(changed);
}

bool CMMLinkEnd::PatchInheritanceRoles(std::span<const CMMClassRole* const> changed) const
{
    const auto belongs = [this](const CMMClassRole* role) { return m_roles.Contains(role) && IsInheritanceRole(role); };
    // Those that left an inheritance first, so that every role that stays listed can be placed by the order of the
    // roles. A role that left the end left the list with it.
    for (const CMMClassRole* role : changed)
    {
        if (m_roles.Contains(role) && !IsInheritanceRole(role))
            m_inheritanceRoles.Erase(const_cast<CMMClassRole*>(role));
    }
    const auto isBefore = [this](const CMMClassRole* a, const CMMClassRole* b) { return m_roles.IsBefore(a, b); };
    for (const CMMClassRole* role : changed)
    {
        if (!belongs(role))
            continue;
        const std::span<CMMClassRole* const> listed = m_inheritanceRoles.View();
        // Most changes are at the end, where a role is heard of several times while it joins.
        if (!listed.empty() && listed.back() == role &&
            (listed.size() == 1 || isBefore(listed[listed.size() - 2], role)))
            continue;
        if (listed.empty() || isBefore(listed.back(), role))
        {
            m_inheritanceRoles.push_back(const_cast<CMMClassRole*>(role));
            continue;
        }
        // Every listed role is one of the end's, so the list is in their order.
        const auto place = std::ranges::lower_bound(listed, role, isBefore);
        // Only a role that ends the list joins it in place: the others come with a change of kind, which is rare.
        if (place == listed.end() || *place != role)
            return false;
    }
    return true;
}

std::span<CMMClassRole* const> CMMLinkEnd::GetInheritanceRoles() const
{
    CatchUpInheritance();
    if (!IsKnown(kInheritanceRolesKnown))
    {
        m_inheritanceRoles.clear();
        for (CMMClassRole* role : m_roles)
        {
            if (IsInheritanceRole(role))
                m_inheritanceRoles.push_back(role);
        }
        SetKnown(kInheritanceRolesKnown);
    }
    return m_inheritanceRoles.View();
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

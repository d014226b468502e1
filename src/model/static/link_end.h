#pragma once

#include "model/static/static_object.h"
#include "model/static/trimmed_vector.h"

#include <span>
#include <vector>

namespace pwk {

class CMMClassAssociation;
class CMMClassRole;
class CMMOMTStatic;

/// What can stand at the end of an association: a class, or another association.
class CMMLinkEnd : public CMMStaticObject
{
public:
    int GetObjectLevel() const final { return 2; }
    CMMOMTStatic* GetStaticModel() const;
    /// The model finds classes and associations under the keys set here.
    RepositoryKey SetRepositoryKey(RepositoryKey key) final;

    /// The roles that end here. An association lists its own roles among them.
    const CMMTypedList<CMMClassRole>& GetRoleList() const { return m_roles; }
    /// Those of them whose association is an inheritance, in the same order. Marking a class asks for its
    /// descendants, and an end of many other associations must not walk them all each time.
    std::span<CMMClassRole* const> GetInheritanceRoles() const;
    /// The lists that follow from the inheritances at this end are made anew when next asked for.
    void ForgetInheritance() const
    {
        m_knownLists = 0;
        m_changedRoles.clear();
    }
    /// The role ends here, or is the first role of an association whose roles changed, and its part in the lists may
    /// have changed with it. An end that cannot bring its lists up to date for one role forgets them.
    virtual void NoteInheritanceChange(const CMMClassRole* role) const;
    template <class Visit>
    auto ForEachRole(Visit&& visit) const
    {
        return m_roles.ForEach(visit);
    }

    /// A new role of the association that ends here, for CMMClassAssociation::AppendRole to take.
    virtual std::unique_ptr<CMMClassRole> CreateRole(CMMClassAssociation* association) = 0;
    /// Deletes a listed role, and its association when that cannot do without it.
    void DeleteRole(CMMClassRole* role);
    void DeleteAllRoles();

protected:
    using CMMStaticObject::CMMStaticObject;

    virtual void DetachRole(const CMMClassRole* role) { RemoveRole(role); }
    /// Takes the role out of the lists at once, so that a role made later at its address is never taken for it.
    bool RemoveRole(const CMMClassRole* role);

    /// The lists that an end keeps until one of its inheritances changes: a bit for each that is up to date.
    enum KnownList : std::uint8_t
    {
        kInheritanceRolesKnown = 1,
        kDirectAncestorsKnown = 2,
        kDirectDescendantsKnown = 4,
    };
    bool IsKnown(KnownList list) const { return (m_knownLists & list) != 0; }
    void SetKnown(KnownList list) const { m_knownLists |= list; }
    void SetUnknown(KnownList list) const { m_knownLists &= std::uint8_t(~list); }
    /// Keeps the role until the lists are next asked for, when CatchUpInheritance applies it to those that are known.
    void HoldInheritanceChange(const CMMClassRole* role) const;
    void CatchUpInheritance() const;
    /// Brings the lists of a kind of end up to date for a role, each in place or by forgetting it.
    virtual void PatchInheritance(const CMMClassRole*) const {}

    CMMTypedList<CMMClassRole> m_roles;

private:
    friend class CMMClassRole;

    bool PatchInheritanceRoles(std::span<const CMMClassRole* const> changed) const;

    mutable TrimmedVector<CMMClassRole*> m_inheritanceRoles;
    /// Roles whose changes the known lists have yet to take, in the order they came.
    mutable std::vector<const CMMClassRole*> m_changedRoles;
    mutable std::uint8_t m_knownLists = 0;
};

} // namespace pwk

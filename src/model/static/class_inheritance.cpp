#include "model/static/association.h"
#include "model/static/class.h"
#include "model/static/distinct_list.h"
#include "model/static/static_model.h"

#include <algorithm>
#include <ranges>

namespace pwk {

namespace {

using Classes = DistinctList<CMMClass*>;

void AddDirectAncestors(const CMMClass* descendant, Classes& classes)
{
    for (const CMMClassRole* role : descendant->GetInheritanceRoles())
    {
        const CMMClassAssociation* association = role->GetAssociation();
        if (!association->IsInheritance() || role->IsFirstRole())
            continue;
        const CMMClassRole* ancestorRole = association->GetOwnRoles().FindIf(
            [role](const CMMClassRole* other) { return other != role && other->GetClass(); });
        if (ancestorRole)
            classes.Add(ancestorRole->GetClass());
    }
}

void AddDirectDescendants(const CMMClass* ancestor, Classes& classes)
{
    for (const CMMClassRole* role : ancestor->GetInheritanceRoles())
    {
        if (!role->IsFirstRole() || !role->GetAssociation()->IsInheritance())
            continue;
        for (const CMMClassRole* other : role->GetAssociation()->GetOwnRoles())
        {
            if (other != role && other->GetClass())
                classes.Add(other->GetClass());
        }
    }
}

/// Breadth first, from the lists that each class keeps. A cycle ends, as no class is added twice.
std::vector<CMMClass*> Closure(const CMMClass* start, const std::vector<CMMClass*>& (CMMClass::*neighbours)() const)
{
    Classes classes;
    for (CMMClass* each : (start->*neighbours)())
        classes.Add(each);
    for (std::size_t next = 0; next < classes.size(); ++next)
    {
        for (CMMClass* each : (classes[next]->*neighbours)())
            classes.Add(each);
    }
    return classes.Take();
}

template <class Member>
std::vector<Member*> InheritedMembers(const CMMClass* heir, const OwningList<Member>& (CMMClass::*getList)() const)
{
    const std::vector<CMMClass*> ancestors = heir->CollectAllAncestors();
    std::vector<Member*> members;
    for (const CMMClass* ancestor : ancestors | std::views::reverse)
        std::ranges::copy((ancestor->*getList)(), std::back_inserter(members));
    return members;
}

} // namespace

std::vector<CMMClass*> CMMClass::CollectAllAncestors() const
{
    return GetAllAncestors();
}

const std::vector<CMMClass*>& CMMClass::GetAllAncestors() const
{
    if (const std::uint64_t epoch = GetStaticModel()->m_inheritanceEpoch; epoch != m_ancestorsEpoch)
    {
        m_allAncestors = Closure(this, &CMMClass::GetDirectAncestors);
        m_ancestorsEpoch = epoch;
    }
    return m_allAncestors;
}

const std::vector<CMMClass*>& CMMClass::GetDirectAncestors() const
{
    if (!IsKnown(kDirectAncestorsKnown))
    {
        Classes classes;
        AddDirectAncestors(this, classes);
        m_directAncestors = classes.Take();
        SetKnown(kDirectAncestorsKnown);
    }
    return m_directAncestors;
}

const std::vector<CMMClass*>& CMMClass::CollectDirectDescendants() const
{
    if (!IsKnown(kDirectDescendantsKnown))
    {
        Classes classes;
        AddDirectDescendants(this, classes);
        m_directDescendants = classes.Take();
        SetKnown(kDirectDescendantsKnown);
    }
    return m_directDescendants;
}

std::vector<CMMClass*> CMMClass::CollectAllDescendants() const
{
    return Closure(this, &CMMClass::CollectDirectDescendants);
}

std::vector<CMMClassAttribut*> CMMClass::CollectInheritedAttributes() const
{
    return InheritedMembers(this, &CMMClass::GetAttributeList);
}

std::vector<CMMClassOperation*> CMMClass::CollectInheritedOperations() const
{
    return InheritedMembers(this, &CMMClass::GetOperationList);
}

bool CMMClass::IsInheritedAttributeName(std::string_view name) const
{
    return std::ranges::any_of(GetAllAncestors(),
                               [name](const CMMClass* ancestor) { return ancestor->FindAttributeByName(name); });
}

bool CMMClass::IsInheritedOperation(const CMMClassOperation* operation) const
{
    return std::ranges::any_of(CollectAllAncestors(), [operation](const CMMClass* ancestor) {
        return ancestor->m_operations.Contains(operation);
    });
}

std::vector<CMMClassOperation*> CMMClass::CollectAbstractOperations() const
{
    const std::vector<CMMClass*> ancestors = CollectAllAncestors();
    std::vector<const CMMClass*> lineage(ancestors.rbegin(), ancestors.rend());
    lineage.push_back(this);

    const auto isImplemented = [&lineage](const CMMClassOperation* declared) {
        const auto implements = [declared](const CMMClassOperation* candidate) {
            return !candidate->IsAbstract() && candidate->IsSameSignature(declared);
        };
        return std::ranges::any_of(lineage, [&](const CMMClass* each) {
            return each->m_operations.FindByName(declared->GetName(), implements);
        });
    };

    std::vector<CMMClassOperation*> left;
    for (const CMMClass* each : lineage)
    {
        for (CMMClassOperation* operation : each->m_operations)
        {
            if (operation->IsAbstract() && !isImplemented(operation))
                left.push_back(operation);
        }
    }
    return left;
}

std::vector<std::string> CMMClass::CollectMemberNames(std::string_view prefix) const
{
    DistinctList<std::string> names;
    const auto addNamesOf = [&](const CMMClass* each) {
        const auto isOffered = [&](const auto* member) {
            return member->GetName().starts_with(prefix) && (each == this || member->GetAccess() != Access::Private);
        };
        if (each->m_name.starts_with(prefix))
            names.Add(each->m_name);
        for (const CMMClassAttribut* attribute : each->m_attributes)
        {
            if (isOffered(attribute))
                names.Add(attribute->GetName());
        }
        for (const CMMClassOperation* operation : each->m_operations)
        {
            if (isOffered(operation))
                names.Add(operation->GetName() + operation->GetDeclarationSignature());
        }
    };
    std::ranges::for_each(CollectAllAncestors(), addNamesOf);
    addNamesOf(this);
    return names.Take();
}

} // namespace pwk

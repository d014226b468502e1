/*
 * Answers what a class inherits from, what inherits from it and which members that brings. The
 * inheritance roles of a class fill two cached neighbour lists, which Rebuild makes whole and
 * Patch adjusts after a change of one role; a known flag for each list says whether it can be read
 * as it stands. Closure walks these lists from class to class, and the member queries run over the
 * ancestors it finds. The caches are filled inside const methods, so a plain getter can write to
 * the class.
 */
#include "model/static/association.h"
#include "model/static/class.h"
#include "model/static/distinct_list.h"
#include "model/static/static_model.h"

#include <algorithm>
#include <ranges>

namespace pwk {

namespace {

using Classes = DistinctList<CMMClass*>;

void AddOnce(std::vector<CMMClass*>& classes, CMMClass* cls)
{
    if (std::ranges::find(classes, cls) == classes.end())
        classes.push_back(cls);
}

/// The ancestor that an inheritance role of a descendant gives, if any.
std::vector<CMMClass*> AncestorsBy(const CMMClassRole* role)
{
    const CMMClassAssociation* association = role->GetAssociation();
    // The first role stands at the ancestor's end, so it has no ancestor to give; DescendantsBy
    // tests for the opposite.
    if (!association || !association->IsInheritance() || role->IsFirstRole())
        return {};
    const CMMClassRole* ancestorRole = association->GetOwnRoles().FindIf(
        [role](const CMMClassRole* other) { return other != role && other->GetClass(); });
    if (!ancestorRole)
        return {};
    return {ancestorRole->GetClass()};
}

/// The descendants that the ancestor's role of an inheritance gives.
std::vector<CMMClass*> DescendantsBy(const CMMClassRole* role)
{
    const CMMClassAssociation* association = role->GetAssociation();
    if (!association || !association->IsInheritance() || !role->IsFirstRole())
        return {};
    std::vector<CMMClass*> classes;
    // One association can hold several descendants: with the roles P (first), A, B and A again,
    // the role of P gives {A, B}. Roles without a class are passed over.
    for (const CMMClassRole* other : association->GetOwnRoles())
    {
        if (other != role && other->GetClass())
            AddOnce(classes, other->GetClass());
    }
    return classes;
}

/// Breadth first, from the lists that each class keeps. A cycle ends, as no class is added twice.
std::vector<CMMClass*> Closure(const CMMClass* start, std::span<CMMClass* const> (CMMClass::*neighbours)() const)
{
    Classes classes;
    for (CMMClass* each : (start->*neighbours)())
        classes.Add(each);
    // The list grows while it is walked, so the size is read anew each round and the place is an
    // index, which stays valid when the list reallocates. The start is not put in beforehand: in a
    // cycle A, B, A the closure of A is {B, A}, with A itself in it.
    for (std::size_t next = 0; next < classes.size(); ++next)
    {
        for (CMMClass* each : (classes[next]->*neighbours)())
            classes.Add(each);
    }
    return classes.Take();
}

// Turns the nearest-first order of the ancestors round, so the members of the farthest come first.
// If C inherits from B and B from A, the ancestors of C are {B, A} and the result holds the
// members of A, then those of B. Private and redefined members are not filtered out.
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

// Returns a copy, which stays as it is when the cache behind GetAllAncestors is filled again.
std::vector<CMMClass*> CMMClass::CollectAllAncestors() const
{
    return GetAllAncestors();
}

const std::vector<CMMClass*>& CMMClass::GetAllAncestors() const
{
    // The counter belongs to the whole model because a change far up alters the ancestors of
    // classes whose own roles stayed the same. It is read before the walk: should it move
    // meanwhile, the older value is stored and the next call walks again.
    if (const std::uint64_t epoch = GetStaticModel()->m_inheritanceEpoch; epoch != m_ancestorsEpoch)
    {
        m_allAncestors = Closure(this, &CMMClass::GetDirectAncestors);
        m_ancestorsEpoch = epoch;
    }
    return m_allAncestors;
}

namespace {

using Neighbours = InheritanceNeighbours;
using Gives = std::vector<CMMClass*> (*)(const CMMClassRole*);

// Besides the list itself this records what Patch needs later: byRole holds what each role gave,
// and links counts the roles that give a class. If two roles give A, A is listed once, at the
// place of the first, with a count of 2. Roles that give nothing get no entry.
void Rebuild(Neighbours& neighbours, std::span<CMMClassRole* const> roles, Gives gives)
{
    neighbours.classes.clear();
    neighbours.byRole.clear();
    neighbours.links.clear();
    for (const CMMClassRole* role : roles)
    {
        std::vector<CMMClass*> given = gives(role);
        if (given.empty())
            continue;
        for (CMMClass* each : given)
        {
            if (neighbours.links[each]++ == 0)
                neighbours.classes.push_back(each);
        }
        neighbours.byRole.emplace(role, std::move(given));
    }
}

/// The classes that a change of one role took out of the list or put into it.
struct Moves
{
    std::vector<CMMClass*> left;
    std::vector<CMMClass*> joined;
};

/// False when the change cannot be made in place: then a class would take another place in the list.
bool Patch(Neighbours& neighbours, const CMMClassRole* role, bool isListed, bool isLast, Gives gives, Moves& moves)
{
    // A role that has left the class gives nothing and is not read through, just used as a key, so
    // removal takes the same path as a role that lost its classes.
    std::vector<CMMClass*> given = isListed ? gives(role) : std::vector<CMMClass*>();
    const auto found = neighbours.byRole.find(role);
    const std::vector<CMMClass*> none;
    // This refers into byRole, so the entry must stay untouched until both loops below are done.
    const std::vector<CMMClass*>& before = found == neighbours.byRole.end() ? none : found->second;
    if (given == before)
        return true;
    const auto in = [](const std::vector<CMMClass*>& classes) {
        return [&classes](const CMMClass* each) { return std::ranges::find(classes, each) != classes.end(); };
    };
    // What both give must keep its order.
    std::vector<CMMClass*> keptBefore;
    std::vector<CMMClass*> keptNow;
    // Example: from {A, B, C} to {A, C} both sides keep {A, C} and B can leave in place; from {A,
    // B, C} to {C, A} they keep {A, C} and {C, A}, and the list must be rebuilt.
    std::ranges::copy_if(before, std::back_inserter(keptBefore), in(given));
    std::ranges::copy_if(given, std::back_inserter(keptNow), in(before));
    if (keptBefore != keptNow)
        return false;
    for (CMMClass* each : before)
    {
        if (in(given)(each))
            continue;
        const auto link = neighbours.links.find(each);
        // With a count above 1 another role still gives the class, perhaps at a later place. If
        // the first role gave {A} and the second {B, A}, the list is A, B; once the first drops A,
        // it has to be B, A.
        if (link == neighbours.links.end() || link->second != 1)
            return false;
        neighbours.links.erase(link);
        neighbours.classes.Erase(each);
        moves.left.push_back(each);
    }
    for (CMMClass* each : given)
    {
        if (in(before)(each))
            continue;
        // Joining means appending, which fits only the last role and a class that no role gave so
        // far. A refusal here can leave earlier steps done and the count raised, so the caller
        // must drop the lists after false; Rebuild clears them all.
        if (!isLast || neighbours.links[each]++ != 0)
            return false;
        neighbours.classes.push_back(each);
        moves.joined.push_back(each);
    }
    if (given.empty())
        neighbours.byRole.erase(role);
    else
        neighbours.byRole.insert_or_assign(role, std::move(given));
    return true;
}

} // namespace

// Brings the cached lists up to date after a change of one role. A list that is not known is left
// alone, as its next getter rebuilds it, and one that Patch refuses is set to unknown.
void CMMClass::PatchInheritance(const CMMClassRole* role) const
{
    const bool isListed = m_roles.Contains(role);
    // Only a role that the class still has can join at the end: one that left is not looked for in the list, which
    // would close the holes that the roles leaving it made, a walk over all the rest for each.
    const bool isLast = isListed && [this, role] {
        const std::span<CMMClassRole* const> roles = GetInheritanceRoles();
        return !roles.empty() && roles.back() == role;
    }();
    Moves moves;
    if (IsKnown(kDirectAncestorsKnown) && !Patch(m_directAncestors, role, isListed, isLast, AncestorsBy, moves))
        SetUnknown(kDirectAncestorsKnown);
    // Only the moves among descendants matter below, so those of the ancestors are dropped.
    moves = {};
    if (!IsKnown(kDirectDescendantsKnown))
        return;
    if (!Patch(m_directDescendants, role, isListed, isLast, DescendantsBy, moves))
        return SetUnknown(kDirectDescendantsKnown);
    // Holds the direct descendants that are not in m_heldLeaves, the same split that
    // KnowDirectDescendants makes.
    std::vector<CMMClass*>& walked = m_directDescendants.walked;
    for (CMMClass* each : moves.left)
    {
        if (const auto place = std::ranges::find(walked, each); place != walked.end())
            walked.erase(place);
        // Only a class that lives holds marks: one that is deleted lets go first.
        if (m_heldLeaves.contains(each))
            each->LetGoOfHeldMarks();
    }
    for (CMMClass* each : moves.joined)
    {
        if (!m_heldLeaves.contains(each))
            walked.push_back(each);
    }
}

// The span looks into the cached list, so it must not be kept across a change of the inheritance.
std::span<CMMClass* const> CMMClass::GetDirectAncestors() const
{
    CatchUpInheritance();
    if (!IsKnown(kDirectAncestorsKnown))
    {
        Rebuild(m_directAncestors, GetInheritanceRoles(), AncestorsBy);
        SetKnown(kDirectAncestorsKnown);
    }
    return m_directAncestors.classes.View();
}

std::span<CMMClass* const> CMMClass::GetDirectDescendants() const
{
    KnowDirectDescendants();
    return m_directDescendants.classes.View();
}

void CMMClass::KnowDirectDescendants() const
{
    CatchUpInheritance();
    if (!IsKnown(kDirectDescendantsKnown))
    {
        Rebuild(m_directDescendants, GetInheritanceRoles(), DescendantsBy);
        SetKnown(kDirectDescendantsKnown);
        InheritanceNeighbours& descendants = m_directDescendants;
        descendants.walked.clear();
        std::ranges::copy_if(descendants.classes.View(), std::back_inserter(descendants.walked),
                             [this](CMMClass* each) { return !m_heldLeaves.contains(each); });
        // Runs over a copy, so that m_heldLeaves may change while marks are let go. Classes held
        // from before that are no longer direct descendants are the ones released.
        for (CMMClass* each : std::vector<CMMClass*>(m_heldLeaves.begin(), m_heldLeaves.end()))
        {
            if (!descendants.links.contains(each))
                each->LetGoOfHeldMarks();
        }
    }
}

// Unlike the ancestors, this closure is not cached: each call walks the descendants again.
std::vector<CMMClass*> CMMClass::CollectAllDescendants() const
{
    return Closure(this, &CMMClass::GetDirectDescendants);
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
    // The farthest ancestor comes first and this class last, which is also the order of the
    // result.
    std::vector<const CMMClass*> lineage(ancestors.rbegin(), ancestors.rend());
    lineage.push_back(this);

    const auto isImplemented = [&lineage](const CMMClassOperation* declared) {
        const auto implements = [declared](const CMMClassOperation* candidate) {
            return !candidate->IsAbstract() && candidate->IsSameSignature(declared);
        };
        // An implementation counts wherever it stands in the lineage. If A declares an abstract
        // Draw and B below it has one that is not abstract with the same signature, Draw is not
        // left for an heir of B.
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
            // The prefix is held against the bare name, before the signature is added: "Get(" does
            // not find an operation named Get. An empty prefix lets every name through. Private
            // members are offered only for the class itself.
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
            // The signature keeps overloads apart in the distinct list, while an override whose
            // text is the same shows once.
            if (isOffered(operation))
                names.Add(operation->GetName() + operation->GetDeclarationSignature());
        }
    };
    std::ranges::for_each(CollectAllAncestors(), addNamesOf);
    addNamesOf(this);
    return names.Take();
}

} // namespace pwk

/*
 * Decides which ends an association may join and which kinds an existing one may change to.
 * Inheritance has the strictest rules, so linking, extending and changing kind all put the two
 * ends through the same test. SetKind applies a change once CanChangeKind agrees, and then has
 * whatever was derived from the old inheritances renewed.
 */
#include "model/static/static_model.h"

#include <algorithm>

namespace pwk {

namespace {

using enum AssociationKind;

bool CanInherit(const CMMLinkEnd* first, const CMMLinkEnd* second)
{
    // The cast gives null for an end that is itself an association, so only two different classes
    // pass.
    const auto* ancestor = dynamic_cast<const CMMClass*>(first);
    const auto* descendant = dynamic_cast<const CMMClass*>(second);
    if (!ancestor || !descendant || ancestor == descendant)
        return false;
    // If B already inherits from A, a link with B as ancestor and A as descendant is refused,
    // because A is among B's ancestors.
    const bool closesCycle = std::ranges::count(ancestor->CollectAllAncestors(), descendant) != 0;
    const bool repeatsLink = std::ranges::count(descendant->CollectDirectAncestors(), ancestor) != 0;
    return !closesCycle && !repeatsLink;
}

/// Whether an inheritance only becomes virtual, or stops being so.
bool IsVirtualSwitch(KindWord from, KindWord to)
{
    // The words differ, yet are equal once the virtual flag is taken out, so that flag is the only
    // difference.
    return KindCode(from) == Inheritance && from != to &&
           from.Without(VirtualInheritanceFlag) == to.Without(VirtualInheritanceFlag);
}

} // namespace

bool CMMOMTStatic::CanLink(KindWord& kind, const CMMLinkEnd* first, const CMMLinkEnd* second)
{
    switch (KindCode(kind))
    {
    // The caller's kind is rewritten here, and the fall-through gives the new NLink its reflexive
    // flag as well.
    case New: kind = NLink; [[fallthrough]];
    case NLink: kind.Set(ReflexiveFlag, first == second); return true;
    case Inheritance: return CanInherit(first, second);
    case Aggregation: return true;
    default: return CanLinkDirect(kind);
    }
}

bool CMMOMTStatic::CanLinkDirect(KindWord kind)
{
    const AssociationKind code = KindCode(kind);
    return code == New || code == NLink || code == ConstraintLink || code == Derived || code == Instance ||
           code == Propagation;
}

bool CMMOMTStatic::CanExtendAssociation(KindWord kind, const CMMClassAssociation* association, const CMMClass* joining)
{
    if (KindCode(kind) != association->GetKindCode())
        return false;
    switch (KindCode(kind))
    {
    case Inheritance:
        // The joining class becomes one more descendant of the first role's class, so it is tested
        // against that class alone.
        return association->GetFirstRole() && CanInherit(association->GetFirstRole()->GetClass(), joining);
    case Aggregation: return true;
    case ConstraintLink: return false;
    default: return CanLinkDirect(kind);
    }
}

bool CMMClassAssociation::CanChangeKind(KindWord kind) const
{
    if (IsVirtualSwitch(m_kind, kind))
        return true;
    const AssociationKind from = GetKindCode();
    // With fewer than two roles there are no two ends to test, so only an association that is
    // still New may take another kind.
    if (CountRoles() < 2)
        return from == New;

    const AssociationKind to = KindCode(kind);
    const auto isInterchangeable = [](AssociationKind code) {
        return code == NLink || code == Inheritance || code == Aggregation;
    };
    if (CountRoles() > 2 || from == to || !isInterchangeable(from) || !isInterchangeable(to))
        return false;
    return to != Inheritance || CanBecomeInheritance();
}

bool CMMClassAssociation::CanBecomeInheritance() const
{
    // The order of the roles matters: the first is the ancestor and the last the descendant.
    return !GetClassRole() && CanInherit(m_ownRoles.First()->GetClass(), m_ownRoles.Last()->GetClass());
}

KindWord CMMClassAssociation::SetKind(KindWord kind)
{
    if (!CanChangeKind(kind))
        return m_kind;
    // Who inherits from whom stays the same here, so the epoch and the ends' lists need no
    // renewal.
    if (IsVirtualSwitch(m_kind, kind))
        return Change(m_kind, kind);

    const KindWord previous = std::exchange(m_kind, kind);
    // Tests the old and the new kind, since the ends' lists go stale both when an inheritance
    // appears and when one disappears.
    if (KindCode(previous) == Inheritance || GetKindCode() == Inheritance)
    {
        ++GetStaticModel()->m_inheritanceEpoch;
        ForgetEndsInheritance();
    }
    if (GetKindCode() == Inheritance && CountRoles() == 2)
        GetStaticModel()->OrderInheritance(m_ownRoles.First()->GetClass(), m_ownRoles.Last()->GetClass());
    return previous;
}

} // namespace pwk

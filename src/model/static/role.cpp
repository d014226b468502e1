/*
 * Ties a role to its association and its ends, and keeps the role lists of the ends in line with
 * the role's two end pointers. SetClass, SetEndObject and the destructor all go through Relink,
 * which leaves the old ends, joins the new ones and calls NoteEndsChanging before and after. For
 * an inheritance that call raises the model's epoch and notifies the ends, whose inheritance
 * depends on these lists.
 */
#include "model/static/role.h"

#include "model/static/association.h"
#include "model/static/class.h"
#include "model/static/static_model.h"

namespace pwk {

CMMClassRole::CMMClassRole(CMMClassAssociation* association)
    : CMMStaticObject(association->GetOwner()), m_association(association)
{
    // Roles of these two kinds start with One; for other kinds the multiplicity stays Unset.
    const AssociationKind kind = association->GetKindCode();
    if (kind == AssociationKind::NLink || kind == AssociationKind::Aggregation)
        m_multiplicity = Multiplicity::One;
}

CMMClassRole::CMMClassRole(CMMOMTModel* owner, ForLoading tag) : CMMStaticObject(owner, tag) {}

CMMClassRole::~CMMClassRole()
{
    // Has to come first, while m_association and the ends are still in place to be notified. The
    // final Relink with nulls takes the role off the lists of its ends.
    NoteEndsChanging();
    if (CMMLinkEnd* association = m_association)
        association->DetachRole(this);
    Relink(nullptr, nullptr);
}

void CMMClassRole::SetModified(ModifiedFlags flags)
{
    CMMObject::SetModified(flags);
    if (m_association)
        m_association->SetModified(flags);
    if (CMMLinkEnd* end = m_endObject ? m_endObject : m_class)
        end->SetModified(flags);
}

bool CMMClassRole::RemoveFromSystemKeep(CMMSystem* system)
{
    // An object stays in a default system that is its last, and then there is nothing to pass on.
    const bool wasInSystem = CMMStaticObject::RemoveFromSystemKeep(system);
    if (wasInSystem && !IsInSystem(system) && m_association)
        m_association->RemoveRoleFromSystem(this, system);
    return wasInSystem;
}

CMMClass* CMMClassRole::SetClass(CMMClass* endClass)
{
    CMMClass* previous = m_class;
    // An end object that names the class follows it: (A, A) becomes (B, B), while (A, X) becomes
    // (B, X).
    Relink(endClass, m_class && m_endObject == m_class ? endClass : m_endObject);
    SetModified();
    return previous;
}

CMMLinkEnd* CMMClassRole::SetEndObject(CMMLinkEnd* end)
{
    CMMLinkEnd* previous = m_endObject;
    Relink(m_class, end);
    SetModified();
    return previous;
}

void CMMClassRole::NoteEndsChanging() const
{
    // Only an association of another kind ends this early. A role without an association is
    // treated like one on an inheritance.
    if (m_association && !m_association->IsInheritance())
        return;
    ++static_cast<CMMOMTStatic*>(GetOwner())->m_inheritanceEpoch;
    ForgetEndsInheritance();
    if (m_association)
        m_association->NoteRoleChanging(this);
}

void CMMClassRole::ForgetEndsInheritance() const
{
    if (m_class)
        m_class->NoteInheritanceChange(this);
    if (m_endObject && m_endObject != m_class)
        m_endObject->NoteInheritanceChange(this);
}

void CMMClassRole::Relink(CMMClass* endClass, CMMLinkEnd* endObject)
{
    NoteEndsChanging();
    // The members take the new ends before any list is touched, so the loops can compare old with
    // new. Going from (A, X) to (B, X), A drops the role, X is left alone and B gains it.
    const std::array<CMMLinkEnd*, 2> oldEnds = {std::exchange(m_class, endClass),
                                                std::exchange(m_endObject, endObject)};
    for (CMMLinkEnd* end : oldEnds)
    {
        if (end && end != m_class && end != m_endObject && end != m_association)
            end->DetachRole(this);
    }
    for (CMMLinkEnd* end : std::array<CMMLinkEnd*, 2>{m_class, m_endObject})
    {
        // A binary role names its class in both pointers, and this test keeps it from being listed
        // there twice.
        if (end && !end->m_roles.Contains(this))
            end->m_roles.Append(this);
    }
    // The first call reached the old ends; this one reaches the new.
    NoteEndsChanging();
}

Multiplicity CMMClassRole::SetMultiplicity(Multiplicity value)
{
    if (m_association->GetKindCode() == AssociationKind::Inheritance)
        return Refuse(m_multiplicity, Msg::MultiplicityOnInheritance);
    return Change(m_multiplicity, value);
}

std::string CMMClassRole::GetAccessText() const
{
    switch (m_access)
    {
    case Access::Protected: return "protected";
    case Access::Private: return "private";
    default: return "public";
    }
}

bool CMMClassRole::IsFirstRole() const
{
    return m_association && m_association->GetFirstRole() == this;
}

bool CMMClassRole::IsDeclaredInClass(const CMMClass* declaringClass) const
{
    if (!m_class)
        return false;
    // In an aggregation the second role is declared in any case, the first only if the declaring
    // class generates back pointers.
    switch (m_association->GetKindCode())
    {
    case AssociationKind::NLink: return true;
    case AssociationKind::Inheritance: return !IsFirstRole();
    case AssociationKind::Aggregation: return !IsFirstRole() || declaringClass->GetGenerateBackPointer();
    default: return false;
    }
}

CMMClassQualifier* CMMClassRole::CreateQualifier(std::string name)
{
    if (m_association->GetKindCode() == AssociationKind::Inheritance || !m_class || name.empty())
        return nullptr;
    // A name already on this role gives back that qualifier. A name on another role of the class
    // leads to a new qualifier, whose constructor changes the name until it is unique.
    if (m_class->FindRoleWithQualifier(name) == this)
        return FindQualifierByName(name);
    CMMClassQualifier* qualifier = m_qualifiers.Append(std::make_unique<CMMClassQualifier>(this, std::move(name)));
    SetModified();
    return qualifier;
}

void CMMClassRole::DeleteQualifier(CMMClassQualifier* qualifier)
{
    m_qualifiers.Remove(qualifier);
}

CMMClassQualifier* CMMClassRole::FindQualifierByName(std::string_view name) const
{
    return m_qualifiers.FindIf([name](const CMMClassQualifier* qualifier) { return qualifier->GetName() == name; });
}

} // namespace pwk

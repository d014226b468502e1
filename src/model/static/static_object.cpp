/*
 * Keeps the list of constraints that an object of the static model owns. Adding one refuses a
 * repeated text and marks the object as modified. Leaving a system and being checked first run the
 * base class's version and then pass on to each constraint.
 */
#include "model/static/static_object.h"

namespace pwk {

CMMStaticObject::CMMStaticObject(CMMOMTModel* owner) : CMMObject(owner) {}

CMMStaticObject::CMMStaticObject(CMMOMTModel* owner, ForLoading tag) : CMMObject(owner, tag) {}

CMMStaticObject::~CMMStaticObject() = default;

CMMConstraint* CMMStaticObject::AddConstraint(std::string_view text)
{
    // The constraint is built first so that the name it really carries is compared with the
    // others. A duplicate is destroyed on return, and the object stays unmodified.
    auto constraint = std::make_unique<CMMConstraint>(GetOwner(), text);
    if (FindConstraintByText(constraint->GetName()))
        return nullptr;
    CMMConstraint* added = m_constraints.Append(std::move(constraint));
    SetModified();
    return added;
}

void CMMStaticObject::DeleteConstraint(CMMConstraint* constraint)
{
    m_constraints.Remove(constraint);
}

CMMConstraint* CMMStaticObject::FindConstraintByText(std::string_view text) const
{
    return m_constraints.FindIf([text](const CMMConstraint* constraint) { return constraint->GetName() == text; });
}

void CMMStaticObject::CopyValues(const CMMStaticObject* source)
{
    CopyFrom(source);
    m_constraints.Clear();
}

bool CMMStaticObject::RemoveFromSystemKeep(CMMSystem* system)
{
    // Only the object's own answer is returned; those of its constraints are dropped.
    const bool wasInSystem = CMMObject::RemoveFromSystemKeep(system);
    for (CMMConstraint* constraint : m_constraints)
        constraint->RemoveFromSystemKeep(system);
    return wasInSystem;
}

void CMMStaticObject::Check(CheckFlags flags)
{
    CMMObject::Check(flags);
    if (flags.Has(checkConstraints))
        CheckConstraints(flags);
}

void CMMStaticObject::CheckConstraints(CheckFlags flags)
{
    for (CMMConstraint* constraint : m_constraints)
        constraint->Check(flags);
}

} // namespace pwk

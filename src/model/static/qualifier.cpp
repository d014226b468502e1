/*
 * Creates the qualifiers of a role and keeps their names unique within the class at the role's
 * end, whose counter also numbers unnamed ones.
 */
#include "model/static/qualifier.h"

#include "model/static/class.h"
#include "model/static/role.h"

namespace pwk {

CMMClassQualifier::CMMClassQualifier(CMMClassRole* role, std::string name)
    : CMMObject(role->GetOwner()), m_type("void*"), m_role(role)
{
    SetName(std::move(name));
}

CMMClassQualifier::CMMClassQualifier(CMMClassRole* role, ForLoading tag)
    : CMMObject(role->GetOwner(), tag), m_role(role)
{}

std::string CMMClassQualifier::SetName(std::string name)
{
    MakeUniqueName(name);
    return CMMObject::SetName(std::move(name));
}

void CMMClassQualifier::MakeUniqueName(std::string& name)
{
    CMMClass* endClass = m_role->GetClass();
    // A role without a class offers no names to compare with, so the name stays as given, even
    // empty.
    if (!endClass)
        return;
    if (name.empty())
        name = "Qualifier_" + std::to_string(endClass->m_qualifierCounter++);
    CheckIdentifier(name);
    // A candidate found on this very qualifier is no clash, so it can be given its own name again.
    SolveNameClash(name, endClass->m_qualifierCounter, [&](const std::string& candidate) {
        return endClass->FindRoleWithQualifier(candidate) && m_role->FindQualifierByName(candidate) != this;
    });
}

void CMMClassQualifier::Check(CheckFlags flags)
{
    if (flags.Has(checkQualifiers))
        CMMObject::Check(flags);
}

} // namespace pwk

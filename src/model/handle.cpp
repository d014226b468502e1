/*
 * Makes handles that outlive their element: the address is compared with what the open project
 * knows, and handed out only after a match.
 */
#include "model/handle.h"

#include "model/project.h"

namespace pwk {

ElementHandle::ElementHandle(const CMMBaseClass* element)
{
    if (!element)
        return;
    m_project = element->GetProject()->m_identity;
    m_address = element;
    m_id = element->GetId();
}

CMMOMT* ElementHandle::GetProject() const
{
    const auto identity = m_project.lock();
    return identity ? *identity : nullptr;
}

bool ElementHandle::operator==(const ElementHandle& other) const
{
    const bool sameProject = !m_project.owner_before(other.m_project) && !other.m_project.owner_before(m_project);
    return sameProject && m_address == other.m_address && m_id == other.m_id;
}

CMMBaseClass* ElementHandle::Resolve() const
{
    const CMMOMT* project = GetProject();
    // The id guards against a new element at an old address: it finds nothing, or an element
    // elsewhere, and the handle stays dead.
    const bool alive = project && (project->IsModelOrSelf(m_address) || project->FindIndexed(m_id) == m_address);
    return alive ? const_cast<CMMBaseClass*>(m_address) : nullptr;
}

} // namespace pwk

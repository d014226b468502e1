/*
 * Puts an object into a system and keeps the context's index in that system's list valid, so that
 * leaving needs no search.
 */
#include "model/context.h"

#include "model/object.h"
#include "model/system.h"

namespace pwk {

CMMGContext::CMMGContext(CMMObject* object, CMMSystem* system) : CMMBaseClass(object->GetOwner()), m_object(object)
{
    Attach(system);
}

CMMGContext::CMMGContext(CMMObject* object, ForLoading tag) : CMMBaseClass(object->GetOwner(), tag), m_object(object) {}

CMMGContext::~CMMGContext()
{
    Attach(nullptr);
}

CMMSystem* CMMGContext::SetSystem(CMMSystem* system)
{
    CMMSystem* previous = m_system;
    Attach(system);
    SetModified();
    return previous;
}

void CMMGContext::ClearLayoutTexts()
{
    SetLayoutText({});
    SetLayoutText2({});
}

void CMMGContext::Attach(CMMSystem* system)
{
    if (m_system)
    {
        // The last context fills the gap: when b leaves [a, b, c], the list becomes [a, c] and c's
        // place changes from 2 to 1. If this context is itself last, it is just popped.
        CMMGContext* last = m_system->m_contexts.back();
        m_system->m_contexts[m_placeInSystem] = last;
        last->m_placeInSystem = m_placeInSystem;
        m_system->m_contexts.pop_back();
    }
    m_system = system;
    if (m_system)
    {
        m_placeInSystem = m_system->m_contexts.size();
        m_system->m_contexts.push_back(this);
    }
}

} // namespace pwk

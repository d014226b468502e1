/*
 * Builds and checks a state, asking the dynamic model which events touch it. Check uses the answer
 * to find simple states that no event enters or leaves.
 */
#include "model/dynamic/state.h"

#include "model/dynamic/dynamic_model.h"
#include "model/project.h"

#include <algorithm>

namespace pwk {

CMMState::CMMState(CMMOMTDynamic* model, std::string name) : CMMObject(model), m_kind(Kind::Simple)
{
    SetName(std::move(name));
    ReportMessage(Msg::CreatingState, this, nullptr, m_name);
}

CMMState::CMMState(CMMOMTDynamic* model, ForLoading tag) : CMMObject(model, tag) {}

void CMMState::RemoveIncomingEvent(ObjectId event)
{
    // An event without an entry here changes nothing, so no modification is marked.
    if (m_incomingEvents.erase(event) != 0)
        SetModified();
}

bool CMMState::HasNoIncomingEvent() const
{
    // The model answers events at either end, hence the filter by target. An event from a state to
    // itself counts as incoming and as outgoing.
    return std::ranges::none_of(GetProject()->GetDynamicModel()->GetEventsOfState(GetId()),
                                [this](const CMMEvent* event) { return event->FindTargetState(GetId()); });
}

bool CMMState::HasNoOutgoingEvent() const
{
    return std::ranges::none_of(GetProject()->GetDynamicModel()->GetEventsOfState(GetId()),
                                [this](const CMMEvent* event) { return event->FindSourceState(GetId()); });
}

void CMMState::Check(CheckFlags flags)
{
    if (!flags.Has(checkStates))
        return;
    CMMObject::Check(flags);
    // The findings below are for simple states; an initial state, say, needs no incoming event.
    if (m_kind != Kind::Simple)
        return;
    if (flags.Has(checkEmptyObject) && m_entry.empty() && m_do.empty() && m_exit.empty())
        GetOwner()->ReportFinding(Msg::EmptyObject, this, nullptr, GetTypeName(), m_name);
    if (flags.Has(checkEvents) && HasNoIncomingEvent())
        GetOwner()->ReportFinding(Msg::StateNeverEntered, this, nullptr, m_name);
    if (flags.Has(checkEvents) && HasNoOutgoingEvent())
        GetOwner()->ReportFinding(Msg::StateNeverLeft, this, nullptr, m_name);
}

} // namespace pwk

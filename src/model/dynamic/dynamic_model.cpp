/*
 * Owns the states and events of the dynamic model in maps by id and keeps two indexes of events
 * beside them, one by state and one by operation. Objects enter through AdoptState and AdoptEvent
 * and leave through DeleteState and DeleteEvent; these keep the maps and indexes in step, so
 * changes should go through them. Deleting a state also deletes its events and its sub-states. A
 * third lookup, from class to systems, is a cache that SetModified drops and GetSystemsByClass
 * rebuilds on demand.
 */
#include "model/dynamic/dynamic_model.h"

#include "model/project.h"
#include "model/static/class.h"

#include <algorithm>
#include <unordered_set>

namespace pwk {
namespace {

template <class T>
using ById = std::map<ObjectId, std::unique_ptr<T>>;

template <class T>
T* Find(const ById<T>& objects, ObjectId id)
{
    const auto found = objects.find(id);
    return found == objects.end() ? nullptr : found->second.get();
}

template <class T>
T* Insert(ById<T>& objects, std::unique_ptr<T> object)
{
    // std::move is just a cast here, so GetId still reads a live object. If the id is taken,
    // try_emplace leaves the argument alone; the new object is then destroyed on return and the
    // caller gets null.
    const auto [entry, isNew] = objects.try_emplace(object->GetId(), std::move(object));
    return isNew ? entry->second.get() : nullptr;
}

// Returns a copy in ascending order of id, so a caller can delete objects while walking it.
template <class T>
std::vector<ObjectId> IdsOf(const ById<T>& objects)
{
    std::vector<ObjectId> ids;
    for (const auto& entry : objects)
        ids.push_back(entry.first);
    return ids;
}

template <class T>
std::vector<T*> ObjectsOf(const ById<T>& objects)
{
    std::vector<T*> all;
    for (const auto& entry : objects)
        all.push_back(entry.second.get());
    return all;
}

// A state that is both source and target of the event appears twice.
std::vector<ObjectId> EndsOf(const CMMEvent& event)
{
    std::vector<ObjectId> ends = event.GetSourceStateIds();
    ends.insert(ends.end(), event.GetTargetStateIds().begin(), event.GetTargetStateIds().end());
    return ends;
}

const char* DefaultNamePrefix(CMMState::Kind kind)
{
    switch (kind)
    {
    case CMMState::Kind::Initial: return "Initial_";
    case CMMState::Kind::Simple: return "State_";
    case CMMState::Kind::Final: return "Final_";
    default: return nullptr;
    }
}

} // namespace

CMMOMTDynamic::CMMOMTDynamic(CMMOMT* project, std::string name) : CMMOMTModel(project, std::move(name))
{
    CreateDefaultSystem();
}

CMMOMTDynamic::~CMMOMTDynamic()
{
    // Done in the body, while the maps and indexes still exist, because the deletions use them.
    DeleteEverything();
}

void CMMOMTDynamic::ReInitialize()
{
    DeleteEverything();
    CMMOMTModel::ReInitialize();
}

void CMMOMTDynamic::DeleteEverything()
{
    // Events go first, while the states they lead to can still be told. Both loops read begin()
    // afresh, since one deletion can remove several entries.
    while (!m_events.empty())
        DeleteEvent(m_events.begin()->first);
    while (!m_states.empty())
        DeleteState(m_states.begin()->first);
}

void CMMOMTDynamic::PrepareSave()
{
    ForEachEvent([](CMMEvent* event) { event->FindLinkedOperation(); });
    // The callback can remove the current state and its sub-states from m_states, so the walk must
    // not depend on their map entries. A state that other systems show survives and just leaves
    // the default system.
    ForEachState([this](CMMState* state) {
        if (state->IsOnlyInDefaultSystem())
            DeleteState(state->GetId());
        else
            state->RemoveFromSystem(GetDefaultSystem());
    });
}

void CMMOMTDynamic::ReportContents() const
{
    if (!m_states.empty())
        ReportMessage(Msg::LoadedStates, nullptr, nullptr, m_states.size(), m_events.size(), m_systems.size() - 1);
}

CMMState* CMMOMTDynamic::CreateState(std::string name, CMMState::Kind kind)
{
    // The kinds share one counter, which advances just when a default name is made: with the
    // counter at 4, an unnamed simple state becomes "State_4" and an unnamed initial state after
    // it "Initial_5".
    if (const char* prefix = DefaultNamePrefix(kind); prefix && name.empty())
        name = prefix + std::to_string(m_stateCounter++);
    CMMState* state = AdoptState(std::make_unique<CMMState>(this, std::move(name)));
    state->SetKind(kind);
    return state;
}

CMMEvent* CMMOMTDynamic::CreateEvent(std::string name, CMMEvent::Kind kind, const CMMState* source,
                                     const CMMState* target)
{
    if (!ContainsState(source) || !ContainsState(target) || !IsValidTransition(source, target))
        return nullptr;
    // An unnamed event of another kind is created with its empty name and uses up no number.
    if (name.empty() && kind == CMMEvent::Kind::Single)
        name = "Event_" + std::to_string(m_eventCounter++);
    return AdoptEvent(std::make_unique<CMMEvent>(this, std::move(name), kind, source, target));
}

bool CMMOMTDynamic::IsValidTransition(const CMMState* source, const CMMState* target)
{
    using enum CMMState::Kind;
    if (!source || !target || source->GetKind() == Final || target->GetKind() == Initial)
        return false;
    if (source == target)
        return source->GetKind() == Simple;
    // What is left to refuse is a direct step from Initial to Final. Initial to Simple, Simple to
    // Final and Simple to another Simple pass.
    return source->GetKind() != Initial || target->GetKind() != Final;
}

CMMState* CMMOMTDynamic::AdoptState(std::unique_ptr<CMMState> state)
{
    return Insert(m_states, std::move(state));
}

CMMEvent* CMMOMTDynamic::AdoptEvent(std::unique_ptr<CMMEvent> adopted)
{
    CMMEvent* event = Insert(m_events, std::move(adopted));
    if (!event)
        return nullptr;
    for (const ObjectId state : EndsOf(*event))
        m_eventsByState.emplace(state, event->GetId());
    m_eventsByOperation.emplace(event->GetOperationId(), event->GetId());
    return event;
}

void CMMOMTDynamic::DeleteState(ObjectId id)
{
    // No recursion, since a file decides how deep sub-states nest.
    std::vector<ObjectId> doomed{id};
    while (!doomed.empty())
    {
        // Leaves the map first, so that nothing finds a half-destroyed state.
        const auto entry = m_states.extract(doomed.back());
        doomed.pop_back();
        // Ids no longer in the map are skipped, so a sub-state listed twice, or nesting that leads
        // back to itself, cannot keep the loop going.
        if (!entry)
            continue;
        const CMMState& state = *entry.mapped();
        ReportMessage(Msg::DeletingState, nullptr, nullptr, state.GetName());
        // GetEventsOfState returns a vector of its own, so DeleteEvent can erase index pairs
        // during this loop.
        for (const CMMEvent* event : GetEventsOfState(entry.key()))
            DeleteEvent(event->GetId());
        // Pushed in reverse because the back is taken first: sub-states 5 and 6 are added as 6, 5,
        // so 5 goes next, and its own sub-states go before 6.
        doomed.insert(doomed.end(), state.GetSubStates().rbegin(), state.GetSubStates().rend());
    }
}

void CMMOMTDynamic::DeleteEvent(ObjectId id)
{
    // The extracted node keeps the event alive until the function returns, as its name, ends and
    // operation are still read below.
    const auto entry = m_events.extract(id);
    if (!entry)
        return;
    const CMMEvent& event = *entry.mapped();
    ReportMessage(Msg::DeletingEvent, nullptr, nullptr, event.GetName());
    for (CMMState* target : event.GetTargetStates())
        target->RemoveIncomingEvent(id);
    // The pairs are rebuilt from the event's present ends and operation. These must match what the
    // indexes hold, or a stale pair stays behind and LookUp returns null for it.
    for (const ObjectId state : EndsOf(event))
        m_eventsByState.erase({state, id});
    m_eventsByOperation.erase({event.GetOperationId(), id});
}

CMMState* CMMOMTDynamic::FindState(ObjectId id) const
{
    return Find(m_states, id);
}

CMMEvent* CMMOMTDynamic::FindEvent(ObjectId id) const
{
    return Find(m_events, id);
}

std::vector<CMMState*> CMMOMTDynamic::GetStates() const
{
    return ObjectsOf(m_states);
}

std::vector<CMMEvent*> CMMOMTDynamic::GetEvents() const
{
    return ObjectsOf(m_events);
}

std::vector<ObjectId> CMMOMTDynamic::GetStateIds() const
{
    return IdsOf(m_states);
}

std::vector<ObjectId> CMMOMTDynamic::GetEventIds() const
{
    return IdsOf(m_events);
}

std::vector<CMMEvent*> CMMOMTDynamic::GetEventsOfState(ObjectId state) const
{
    return LookUp(m_eventsByState, state);
}

std::vector<CMMEvent*> CMMOMTDynamic::LookUp(const EventIndex& index, ObjectId key) const
{
    std::vector<CMMEvent*> events;
    // Pairs are sorted by key, then by event id. With (3,7), (5,2), (5,9) and (6,1), key 5 starts
    // at (5,2) and stops at (6,1), giving events 2 and 9.
    for (auto entry = index.lower_bound({key, 0}); entry != index.end() && entry->first == key; ++entry)
        events.push_back(FindEvent(entry->second));
    return events;
}

CMMSystem* CMMOMTDynamic::LinkSystemToObject(const CMMClass* linkedClass, std::string name)
{
    CMMSystem* system = NewSystem(std::move(name));
    system->SetLinkedClass(linkedClass);
    ReportMessage(Msg::LinkingDynamicSystem, system, linkedClass, system->GetName(), linkedClass->GetName());
    return system;
}

void CMMOMTDynamic::RenameBoundEvents(const CMMClassOperation* operation)
{
    for (CMMEvent* event : LookUp(m_eventsByOperation, operation->GetId()))
    {
        // The index matches the operation alone; this test also requires the class to be the one
        // the event is bound to.
        if (event->IsBoundTo(operation->GetClass()->GetId(), operation->GetId()))
            event->SetName(operation->GetName());
    }
}

void CMMOMTDynamic::Check(CheckFlags flags)
{
    if (!flags.Has(checkDynamicModel))
        return;
    CMMOMTModel::Check(flags);
    if (flags.Has(checkSystems))
        ForEachSystem([flags](CMMSystem* system) { system->CheckInitialFinal(flags); });
    ForEachState([flags](CMMState* state) { state->Check(flags); });
    ForEachEvent([flags](CMMEvent* event) { event->Check(flags); });
}

void CMMOMTDynamic::SetModified(ModifiedFlags flags)
{
    // A change to a system's linked class has to reach this method, or the cache keeps the old
    // answer.
    m_systemsByClass.reset();
    CMMOMTModel::SetModified(flags);
}

const CMMOMTDynamic::SystemsByClass& CMMOMTDynamic::GetSystemsByClass() const
{
    // Built on first use, even though the method is const. The returned reference is valid until
    // the next SetModified, so do not modify the model while walking it.
    if (!m_systemsByClass)
    {
        m_systemsByClass.emplace();
        for (const CMMSystem* system : m_systems)
        {
            if (const CMMClass* linkedClass = system->GetLinkedClass())
                m_systemsByClass->emplace(linkedClass->GetId(), system);
        }
    }
    return *m_systemsByClass;
}

void CMMOMTDynamic::CheckUniqueStateNames(const CMMClass* linkedClass, CheckFlags flags) const
{
    if (!flags.Has(checkStates))
        return;

    // A state counts once for each of the class's systems that shows it.
    std::vector<const CMMState*> shown;
    for (auto [entry, last] = GetSystemsByClass().equal_range(linkedClass->GetId()); entry != last; ++entry)
    {
        for (const CMMObject* object : entry->second->GetObjects())
        {
            const CMMState* state = FindState(object->GetId());
            if (state && state->GetKind() != CMMState::Kind::Initial && state->GetKind() != CMMState::Kind::Final)
                shown.push_back(state);
        }
    }
    // Sorting by id makes the order of findings independent of the order of the systems.
    std::ranges::sort(shown, {}, &CMMState::GetId);

    std::unordered_set<std::string_view> names;
    for (const CMMState* state : shown)
    {
        // The first state with a name is not reported, the later ones are: three entries called
        // "Idle" give two findings.
        if (!names.insert(state->GetName()).second)
        {
            GetProject()->ReportFinding(Msg::DuplicateStateName, linkedClass, state, state->GetName(),
                                        linkedClass->GetName());
        }
    }
}

} // namespace pwk

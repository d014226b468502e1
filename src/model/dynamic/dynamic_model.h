#pragma once

#include "model/dynamic/event.h"
#include "model/dynamic/state.h"
#include "model/model.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace pwk {

/// Owns the states and events of a project. Both are kept in id order, so files, checks and reports repeat.
class CMMOMTDynamic final : public CMMOMTModel
{
public:
    CMMOMTDynamic(CMMOMT* project, std::string name);
    ~CMMOMTDynamic() override;

    std::string GetTypeName() const override { return "dynamic model"; }
    ModelKind GetModelKind() const override { return ModelKind::Dynamic; }
    void SetModified(ModifiedFlags flags = kChanged) override;
    void Check(CheckFlags flags) override;
    void ReInitialize() override;
    /// Drops dead bindings, and the states that no diagram shows any more.
    void PrepareSave() override;
    void ReportContents() const override;

    /// A state in the current system. An empty name gets a default one, except for a Super state.
    CMMState* CreateState(std::string name, CMMState::Kind kind);
    /// Null when the transition is not valid. An empty name gets a default one only for a Single event.
    CMMEvent* CreateEvent(std::string name, CMMEvent::Kind kind, const CMMState* source, const CMMState* target);
    static bool IsValidTransition(const CMMState* source, const CMMState* target);
    /// Take over a complete state or event. Null, and it is deleted, when its id is in the map already.
    CMMState* AdoptState(std::unique_ptr<CMMState> state);
    CMMEvent* AdoptEvent(std::unique_ptr<CMMEvent> event);

    /// Deletes the state with the events that touch it and its sub-states.
    void DeleteState(ObjectId id);
    void DeleteEvent(ObjectId id);

    CMMState* FindState(ObjectId id) const;
    CMMEvent* FindEvent(ObjectId id) const;
    /// The object must be alive; a Handle tells whether it is.
    bool ContainsState(const CMMBaseClass* object) const { return object && FindState(object->GetId()) == object; }
    bool ContainsEvent(const CMMBaseClass* object) const { return object && FindEvent(object->GetId()) == object; }
    std::size_t GetStateCount() const { return m_states.size(); }
    std::size_t GetEventCount() const { return m_events.size(); }
    std::vector<CMMState*> GetStates() const;
    std::vector<CMMEvent*> GetEvents() const;
    /// The events that start or end at the state.
    std::vector<CMMEvent*> GetEventsOfState(ObjectId state) const;

    /// Walks that are safe against deletion, like CMMTypedList::ForEach.
    template <class Visit>
    auto ForEachState(Visit&& visit) const
    {
        return detail::Walk(
            GetStateIds(), [this](ObjectId id) { return FindState(id); }, visit);
    }
    template <class Visit>
    auto ForEachEvent(Visit&& visit) const
    {
        return detail::Walk(
            GetEventIds(), [this](ObjectId id) { return FindEvent(id); }, visit);
    }

    /// A new system that shows the behaviour of the class.
    CMMSystem* LinkSystemToObject(const CMMClass* linkedClass, std::string name);
    /// Gives the events bound to the operation its name.
    void RenameBoundEvents(const CMMClassOperation* operation);
    /// Reports states of one name in the systems linked to the class.
    void CheckUniqueStateNames(const CMMClass* linkedClass, CheckFlags flags) const;

    void Serialize(ProjectArchive& ar) override;
    void FinishLoad(ProjectArchive& ar) override;

private:
    friend class CMMEvent;

    /// Pairs of some element's id and the id of an event that refers to it.
    using EventIndex = std::set<std::pair<ObjectId, ObjectId>>;
    using SystemsByClass = std::multimap<ObjectId, const CMMSystem*>;

    std::vector<ObjectId> GetStateIds() const;
    std::vector<ObjectId> GetEventIds() const;
    std::vector<CMMEvent*> LookUp(const EventIndex& index, ObjectId key) const;
    const SystemsByClass& GetSystemsByClass() const;
    void DeleteEverything();

    std::map<ObjectId, std::unique_ptr<CMMState>> m_states;
    std::map<ObjectId, std::unique_ptr<CMMEvent>> m_events;
    EventIndex m_eventsByState;
    EventIndex m_eventsByOperation;
    mutable std::optional<SystemsByClass> m_systemsByClass; // Made for a check, dropped by the next change.
    std::uint32_t m_stateCounter = 1;
    std::uint32_t m_eventCounter = 1;
};

} // namespace pwk

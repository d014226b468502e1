/*
 * Stores and loads the states and events of the dynamic model, which refer to each other by id and
 * not by pointer. Storing writes both counts and then the records straight from the model's maps.
 * Loading collects the new objects in the archive's `LoadedParts` and leaves the model's maps
 * alone. `FinishLoad` then refuses sub-states that form a cycle, and only after that hands the
 * states and then the events to the model.
 */
#include "model/file/project_archive.h"

#include "model/dynamic/dynamic_model.h"

namespace pwk {
namespace {

// Loading appends a blank id and reads into it, so the list must be empty beforehand for the count
// and the contents to agree.
void SerializeIds(ProjectArchive& ar, std::vector<ObjectId>& ids)
{
    const std::uint32_t count = ar.IntCount(ids.size());
    for (std::uint32_t i = 0; i < count; ++i)
        ar.Dword(ar.IsLoading() ? ids.emplace_back() : ids[i]);
}

// Walks the map, so the records are written in ascending order of id.
template <class T>
void StoreAll(ProjectArchive& ar, const RecordClass& recordClass, const std::map<ObjectId, std::unique_ptr<T>>& all)
{
    for (const auto& [id, object] : all)
    {
        ar.StoreNewObject(recordClass);
        object->Serialize(ar);
    }
}

template <class T>
void LoadAll(ProjectArchive& ar, const RecordClass& recordClass, std::uint32_t count, CMMOMTDynamic* model,
             std::vector<std::unique_ptr<T>>& all)
{
    // `all` must start empty, since its size is what is compared with the count. A null tag or one
    // of another class fails the load.
    while (all.size() < count)
    {
        ar.Require(ar.LoadTag().recordClass == recordClass);
        all.emplace_back(std::make_unique<T>(model, ForLoading{}))->Serialize(ar);
    }
}

/// Peels off the states that are no state's sub-state; only a cycle leaves some over.
bool HasSubStateCycle(const std::vector<std::unique_ptr<CMMState>>& states)
{
    // How many times each id is listed as a sub-state. If A lists B and B lists C, then B and C
    // have 1 and A has no entry, so A is peeled first, then B, then C: three of three, no cycle.
    // If A and B list each other, none is peeled and 0 < 2 reports the cycle.
    std::unordered_map<ObjectId, std::size_t> parentCount;
    for (const auto& state : states)
    {
        for (const ObjectId subState : state->GetSubStates())
            ++parentCount[subState];
    }

    std::vector<const CMMState*> peeled;
    for (const auto& state : states)
    {
        if (!parentCount.contains(state->GetId()))
            peeled.push_back(state.get());
    }
    // Goes by index because `peeled` grows inside the loop, which would invalidate iterators.
    for (std::size_t i = 0; i < peeled.size(); ++i)
    {
        for (const ObjectId id : peeled[i]->GetSubStates())
        {
            const auto* subState = peeled[i]->GetProject()->FindElement<CMMState>(id);
            // A state listed twice was counted twice and is also counted down twice, so it is
            // peeled just once. Ids that find no state are passed over.
            if (subState && --parentCount[id] == 0)
                peeled.push_back(subState);
        }
    }
    return peeled.size() < states.size();
}

} // namespace

void CMMState::Serialize(ProjectArchive& ar)
{
    CMMObject::Serialize(ar);
    ar.Int(m_kind);
    ar.Text(m_entry);
    ar.Text(m_do);
    ar.Text(m_exit);
    SerializeIds(ar, m_subStates);

    // Used only when storing. On loading, the id comes from the file and the subscript below
    // creates the entry; if an id occurs twice, the later text replaces the earlier one.
    auto stored = m_incomingEvents.begin();
    for (std::uint32_t count = ar.IntCount(m_incomingEvents.size()); count > 0; --count)
    {
        ObjectId event = ar.IsStoring() ? (stored++)->first : 0;
        ar.Dword(event);
        ar.Text(m_incomingEvents[event]);
    }
}

void CMMEvent::Serialize(ProjectArchive& ar)
{
    CMMObject::Serialize(ar);
    ar.Int(m_kind);
    ar.Text(m_attribut);
    ar.Text(m_action);
    ar.Text(m_guard);
    if (ar.Since(Version::BoundEvents))
    {
        ar.Dword(m_classId);
        ar.Dword(m_operationId);
    }
    SerializeIds(ar, m_sourceStates);
    SerializeIds(ar, m_targetStates);
}

void CMMOMTDynamic::Serialize(ProjectArchive& ar)
{
    CMMOMTModel::Serialize(ar);
    if (ar.Before(Version::States))
        return;

    // Both counts stand before the first record, so both must be read before any state is.
    const std::uint32_t stateCount = ar.IntCount(m_states.size());
    const std::uint32_t eventCount = ar.IntCount(m_events.size());
    if (ar.IsStoring())
    {
        StoreAll(ar, record::kState, m_states);
        StoreAll(ar, record::kEvent, m_events);
    }
    else
    {
        LoadAll(ar, record::kState, stateCount, this, ar.Loaded().states);
        LoadAll(ar, record::kEvent, eventCount, this, ar.Loaded().events);
    }
}

void CMMOMTDynamic::FinishLoad(ProjectArchive& ar)
{
    // Must come before the loops below, which move the states out and leave null pointers. A
    // failure here also means that the model has adopted nothing yet.
    ar.Require(!HasSubStateCycle(ar.Loaded().states));
    for (auto& state : ar.Loaded().states)
        AdoptState(std::move(state));
    for (auto& event : ar.Loaded().events)
        AdoptEvent(std::move(event));
    CMMOMTModel::FinishLoad(ar);
}

} // namespace pwk

/*
 * Holds a state's kind, its entry, do and exit texts, and the ids that tie it to sub-states and
 * incoming events. The setters for kind and texts go through Change, which marks a modification
 * and answers the old value, whereas AddSubState and SetIncomingEvent just store what they are
 * given.
 */
#pragma once

#include "model/object.h"

#include <map>
#include <string>
#include <vector>

namespace pwk {

class CMMOMTDynamic;

/// A state of a state diagram. Made and deleted by the dynamic model.
class CMMState final : public CMMObject
{
public:
    enum class Kind : std::int32_t
    {
        None = 0,
        Initial = 1,
        Simple = 2,
        Super = 3,
        Final = 4
    };

    CMMState(CMMOMTDynamic* model, std::string name);
    CMMState(CMMOMTDynamic* model, ForLoading);

    std::string GetTypeName() const override { return "state"; }
    int GetObjectLevel() const override { return 2; }
    void Check(CheckFlags flags) override;

    Kind GetKind() const { return m_kind; }
    Kind SetKind(Kind kind) { return Change(m_kind, kind); }
    const std::string& GetEntry() const { return m_entry; }
    std::string SetEntry(std::string text) { return Change(m_entry, std::move(text)); }
    const std::string& GetDo() const { return m_do; }
    std::string SetDo(std::string text) { return Change(m_do, std::move(text)); }
    const std::string& GetExit() const { return m_exit; }
    std::string SetExit(std::string text) { return Change(m_exit, std::move(text)); }

    /// Sub-states, and texts by incoming event, come only from project files.
    const std::vector<ObjectId>& GetSubStates() const { return m_subStates; }
    // Does not look for duplicates: an id added twice is listed twice.
    void AddSubState(ObjectId state) { m_subStates.push_back(state); }
    const std::map<ObjectId, std::string>& GetIncomingEvents() const { return m_incomingEvents; }
    // A second text for the same event replaces the first.
    void SetIncomingEvent(ObjectId event, std::string text) { m_incomingEvents[event] = std::move(text); }
    void RemoveIncomingEvent(ObjectId event);

    bool HasNoIncomingEvent() const;
    bool HasNoOutgoingEvent() const;

    void Serialize(ProjectArchive& ar);

private:
    // The constructor that takes a name sets Simple; the loading one leaves None.
    Kind m_kind = Kind::None;
    std::string m_entry;
    std::string m_do;
    std::string m_exit;
    // Ids rather than pointers, since the model owns the sub-states as well.
    std::vector<ObjectId> m_subStates;
    std::map<ObjectId, std::string> m_incomingEvents;
};

} // namespace pwk

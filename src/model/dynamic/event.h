#pragma once

#include "model/object.h"

#include <string>
#include <vector>

namespace pwk {

class CMMClassOperation;
class CMMOMTDynamic;
class CMMState;

/// A transition between states, which may be bound to an operation. Made and deleted by the dynamic model.
class CMMEvent final : public CMMObject
{
public:
    enum class Kind : std::int32_t
    {
        None = 0,
        Single = 1,
        Multiple = 2,
        MultipleSplit = 3,
        MultipleSync = 4
    };

    CMMEvent(CMMOMTDynamic* model, std::string name, Kind kind, const CMMState* source, const CMMState* target);
    CMMEvent(CMMOMTDynamic* model, ForLoading);

    std::string GetTypeName() const override { return "event"; }
    int GetObjectLevel() const override { return 2; }
    void Check(CheckFlags flags) override;

    Kind GetKind() const { return m_kind; }
    Kind SetKind(Kind kind) { return Change(m_kind, kind); }
    const std::string& GetAttribut() const { return m_attribut; }
    std::string SetAttribut(std::string text) { return Change(m_attribut, std::move(text)); }
    const std::string& GetAction() const { return m_action; }
    std::string SetAction(std::string text) { return Change(m_action, std::move(text)); }
    const std::string& GetGuard() const { return m_guard; }
    std::string SetGuard(std::string text) { return Change(m_guard, std::move(text)); }

    /// One of each, unless the event came from a file; there an id may also name a state that is missing.
    const std::vector<ObjectId>& GetSourceStateIds() const { return m_sourceStates; }
    const std::vector<ObjectId>& GetTargetStateIds() const { return m_targetStates; }
    /// The same as states, without the missing ones.
    std::vector<CMMState*> GetSourceStates() const;
    std::vector<CMMState*> GetTargetStates() const;
    /// The state, when it exists and is at that end of the event.
    CMMState* FindSourceState(ObjectId state) const;
    CMMState* FindTargetState(ObjectId state) const;

    /// The bound operation and its class; both 0 when there is none.
    ObjectId GetClassId() const { return m_classId; }
    ObjectId SetClassId(ObjectId id) { return Change(m_classId, id); }
    ObjectId GetOperationId() const { return m_operationId; }
    ObjectId SetOperationId(ObjectId id);
    bool IsBoundTo(ObjectId classId, ObjectId operationId) const;

    CMMClass* FindLinkedClass() const;
    /// Clears the binding, which counts as a change, when its operation has gone.
    CMMClassOperation* FindLinkedOperation();
    /// The same without the side effect, for windows that only show the binding.
    CMMClassOperation* PeekLinkedOperation() const;
    /// Binds the event, which takes the operation's name; null clears the binding.
    void SetLinkedOperation(const CMMClassOperation* operation);
    /// Binds to the operation of the event's name in the class or an ancestor, else as BindOperationInClass.
    CMMClassOperation* BindOperationByName(ObjectId classId);
    /// Binds to a new operation of the class, named like the event.
    CMMClassOperation* BindOperationInClass(ObjectId classId);

    void Serialize(ProjectArchive& ar);

private:
    CMMOMTDynamic* GetModel() const;

    Kind m_kind = Kind::None;
    std::string m_attribut;
    std::string m_action;
    std::string m_guard;
    // Fixed once the model holds the event, as the model indexes it by them.
    std::vector<ObjectId> m_sourceStates;
    std::vector<ObjectId> m_targetStates;
    ObjectId m_classId = 0;
    ObjectId m_operationId = 0;
};

} // namespace pwk

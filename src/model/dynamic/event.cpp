/*
 * Keeps a transition's ends and its operation binding as ids and resolves them on request, so an
 * object that has gone shows up as a failed lookup. States come from the dynamic model that owns
 * the event, classes from the project's static model. A successful bind ends in
 * SetLinkedOperation, which writes class id, operation id and name together, while SetOperationId
 * keeps the model's index by operation in step.
 */
#include "model/dynamic/event.h"

#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"

#include <algorithm>

namespace pwk {
namespace {

std::vector<CMMState*> StatesOf(const CMMOMTDynamic* model, const std::vector<ObjectId>& ids)
{
    std::vector<CMMState*> states;
    for (const ObjectId id : ids)
    {
        if (CMMState* state = model->FindState(id))
            states.push_back(state);
    }
    return states;
}

/// The first operation that `find` answers for the class or, nearest first, for an ancestor.
template <class Find>
CMMClassOperation* FindInLineage(const CMMClass* start, Find find)
{
    // The class itself comes before its ancestors, so its own operation wins over an inherited
    // one. The class must not be null; callers test it first.
    if (CMMClassOperation* own = find(start))
        return own;
    for (const CMMClass* ancestor : start->CollectAllAncestors())
    {
        if (CMMClassOperation* inherited = find(ancestor))
            return inherited;
    }
    return nullptr;
}

} // namespace

CMMEvent::CMMEvent(CMMOMTDynamic* model, std::string name, Kind kind, const CMMState* source, const CMMState* target)
    : CMMObject(model), m_kind(kind), m_sourceStates{source->GetId()}, m_targetStates{target->GetId()}
{
    SetName(std::move(name));
    ReportMessage(Msg::CreatingEvent, this, nullptr, m_name);
}

CMMEvent::CMMEvent(CMMOMTDynamic* model, ForLoading tag) : CMMObject(model, tag) {}

CMMOMTDynamic* CMMEvent::GetModel() const
{
    // The cast relies on the constructors, which accept nothing but a dynamic model as owner.
    return static_cast<CMMOMTDynamic*>(GetOwner());
}

std::vector<CMMState*> CMMEvent::GetSourceStates() const
{
    return StatesOf(GetModel(), m_sourceStates);
}

std::vector<CMMState*> CMMEvent::GetTargetStates() const
{
    return StatesOf(GetModel(), m_targetStates);
}

CMMState* CMMEvent::FindSourceState(ObjectId state) const
{
    return std::ranges::count(m_sourceStates, state) != 0 ? GetModel()->FindState(state) : nullptr;
}

CMMState* CMMEvent::FindTargetState(ObjectId state) const
{
    return std::ranges::count(m_targetStates, state) != 0 ? GetModel()->FindState(state) : nullptr;
}

ObjectId CMMEvent::SetOperationId(ObjectId id)
{
    auto& index = GetModel()->m_eventsByOperation;
    // Only an event that the index holds already is moved. An unbound one keeps an entry under 0,
    // because the next erase needs a pair to find: binding to 7 replaces {0, event} by {7, event}.
    // The old pair is built from m_operationId, so this has to come before Change.
    if (index.erase({m_operationId, GetId()}) != 0)
        index.emplace(id, GetId());
    return Change(m_operationId, id);
}

bool CMMEvent::IsBoundTo(ObjectId classId, ObjectId operationId) const
{
    return m_classId == classId && m_operationId == operationId;
}

CMMClass* CMMEvent::FindLinkedClass() const
{
    return GetProject()->GetStaticModel()->FindClassById(m_classId);
}

CMMClassOperation* CMMEvent::PeekLinkedOperation() const
{
    const CMMClass* linkedClass = FindLinkedClass();
    const auto byId = [this](const CMMClass* candidate) { return candidate->FindOperationById(m_operationId); };
    return linkedClass ? FindInLineage(linkedClass, byId) : nullptr;
}

CMMClassOperation* CMMEvent::FindLinkedOperation()
{
    CMMClassOperation* operation = PeekLinkedOperation();
    // Change marks a modification even when the value stays the same, so an event without a
    // binding is left alone.
    if (!operation && !IsBoundTo(0, 0))
        SetLinkedOperation(nullptr);
    return operation;
}

void CMMEvent::SetLinkedOperation(const CMMClassOperation* operation)
{
    // The class is taken from the operation, not from the class where a search began. Clearing
    // keeps the event's name.
    SetClassId(operation ? operation->GetClass()->GetId() : 0);
    SetOperationId(operation ? operation->GetId() : 0);
    if (operation)
        SetName(operation->GetName());
}

CMMClassOperation* CMMEvent::BindOperationByName(ObjectId classId)
{
    const CMMClass* start = GetProject()->GetStaticModel()->FindClassById(classId);
    if (!start)
        return nullptr;
    CMMClassOperation* operation =
        FindInLineage(start, [this](const CMMClass* candidate) { return candidate->FindOperationByName(m_name); });
    if (!operation)
        return BindOperationInClass(classId);
    SetLinkedOperation(operation);
    return operation;
}

CMMClassOperation* CMMEvent::BindOperationInClass(ObjectId classId)
{
    CMMClass* target = GetProject()->GetStaticModel()->FindClassById(classId);
    // A class that is not found, or that makes no operation, leaves the present binding as it was.
    CMMClassOperation* operation = target ? target->CreateOperation(m_name) : nullptr;
    if (operation)
        SetLinkedOperation(operation);
    return operation;
}

void CMMEvent::Check(CheckFlags flags)
{
    if (!flags.Has(checkEvents))
        return;
    CMMObject::Check(flags);

    // Reports the first offending state only, so an event with several ends yields at most one
    // finding for each side.
    const auto forbid = [this](const std::vector<CMMState*>& ends, CMMState::Kind kind, Msg finding) {
        if (const auto end = std::ranges::find(ends, kind, &CMMState::GetKind); end != ends.end())
            GetOwner()->ReportFinding(finding, this, *end, m_name);
    };
    forbid(GetTargetStates(), CMMState::Kind::Initial, Msg::EventToInitialState);
    forbid(GetSourceStates(), CMMState::Kind::Final, Msg::EventFromFinalState);
    if (flags.Has(checkOperations) && !PeekLinkedOperation())
    {
        SetLinkedOperation(nullptr);
        GetOwner()->ReportFinding(Msg::EventNotBound, this, nullptr, m_name);
    }
}

} // namespace pwk

/*
 * Creates, copies, finds, arranges and deletes the attributes and operations of a class. The class
 * owns them through m_attributes and m_operations; new members go in as unique pointers, and
 * callers get plain pointers that are valid only until the member is deleted. Deleting an
 * operation must also clear what else refers to it, the held marks and the self-generated states.
 * The current members are stored as ids and looked up on demand, and the transfer functions at the
 * end build a move from a copy and a deletion.
 */
#include "model/project.h"
#include "model/static/class.h"

#include <algorithm>

namespace pwk {

namespace {

// The id is looked up in the whole project, so the member found may belong to another class; the
// test against the list turns that into null.
template <class Member>
Member* FindMemberById(const CMMOMT* project, const NamedList<Member>& members, ObjectId id)
{
    Member* found = project->FindElement<Member>(id);
    return members.Contains(found) ? found : nullptr;
}

auto HasTypeAndSignature(std::string_view returnType, std::string_view signature)
{
    // Captures the views and not the text, so the predicate must not outlive the strings it was
    // made from.
    return [=](const CMMClassOperation* operation) {
        return operation->GetReturnType() == returnType && operation->GetSignature() == signature;
    };
}

} // namespace

CMMClassAttribut* CMMClass::CreateAttribute(std::string name)
{
    return CreateAttribute(std::move(name), m_settings.attributeType);
}

CMMClassAttribut* CMMClass::CreateAttribute(std::string name, std::string type)
{
    return AppendNewAttribute(std::make_unique<CMMClassAttribut>(this, std::move(name), std::move(type)));
}

CMMClassAttribut* CMMClass::CreateLinkedAttribute(RepositoryKey columnId)
{
    return AppendNewAttribute(std::make_unique<CMMClassAttribut>(this, columnId));
}

CMMClassAttribut* CMMClass::AppendNewAttribute(std::unique_ptr<CMMClassAttribut> attribute)
{
    // Ownership passes to the list here. The accessors come after this step, so they are made for
    // an attribute that the class already has.
    CMMClassAttribut* appended = m_attributes.Append(std::move(attribute));
    appended->SetModified();
    // A load gives the class the operations that are stored, and no others.
    if (m_settings.generateAccessors && !TestAnyStateFlag(ProjectState::RepositoryLoad))
        CreateAccessors(appended, kBothAccessors);
    return appended;
}

// Leaves out the accessors that AppendNewAttribute can generate, so an attribute copied to another
// class arrives without them. DuplicateAttribute adds them itself when the setting asks for it.
CMMClassAttribut* CMMClass::AppendCopy(const CMMClassAttribut* source)
{
    auto copy = std::make_unique<CMMClassAttribut>(this, source->GetName(), source->GetType());
    copy->CopyValues(source);
    CMMClassAttribut* appended = m_attributes.Append(std::move(copy));
    appended->SetModified();
    return appended;
}

CMMClassAttribut* CMMClass::DuplicateAttribute(const CMMClassAttribut* source)
{
    CMMClassAttribut* copy = AppendCopy(source);
    if (m_settings.generateAccessors)
        CreateAccessors(copy, kBothAccessors);
    return copy;
}

void CMMClass::DeleteAttribute(CMMClassAttribut* attribute)
{
    // An attribute that is not in this class yields nothing here, and the class is not marked as
    // modified. Otherwise the attribute is gone once the statement ends, and pointers to it are
    // invalid.
    if (const auto owned = m_attributes.Extract(attribute))
        SetModified();
}

CMMClassAttribut* CMMClass::FindAttributeByName(std::string_view name) const
{
    return m_attributes.FindByName(name);
}

void CMMClass::ArrangeAttributes(std::span<CMMClassAttribut* const> order)
{
    if (m_attributes.Arrange(order))
        SetModified();
}

CMMClassOperation* CMMClass::CreateOperation(std::string name)
{
    return CreateOperation(std::move(name), m_settings.returnType);
}

CMMClassOperation* CMMClass::CreateOperation(std::string name, std::string returnType)
{
    return AppendNewOperation(std::make_unique<CMMClassOperation>(this, std::move(name), std::move(returnType)));
}

CMMClassOperation* CMMClass::CreateLinkedOperation(RepositoryKey procedureId)
{
    return AppendNewOperation(std::make_unique<CMMClassOperation>(this, procedureId));
}

CMMClassOperation* CMMClass::AppendNewOperation(std::unique_ptr<CMMClassOperation> operation)
{
    CMMClassOperation* appended = m_operations.Append(std::move(operation));
    SetModified();
    return appended;
}

CMMClassOperation* CMMClass::AppendCopy(const CMMClassOperation* source)
{
    auto copy = std::make_unique<CMMClassOperation>(this, source->GetName(), m_settings.returnType);
    copy->CopyValues(source);
    return AppendNewOperation(std::move(copy));
}

CMMClassOperation* CMMClass::DuplicateOperation(const CMMClassOperation* source)
{
    return AppendCopy(source);
}

void CMMClass::DeleteOperation(CMMClassOperation* operation)
{
    // Keeps the operation alive to the end of the method, while the references to it are cleared
    // below.
    const auto owned = m_operations.Extract(operation);
    if (!owned)
        return;
    LetGoOfHeldMarks();
    // Without this, a self-generated state would go on pointing to the deleted operation, and
    // FindSelfGeneratedKind would compare against it.
    std::ranges::replace(m_selfGenerated, SelfGeneratedState(operation), SelfGeneratedState::None());
    SetModified();
}

CMMClassOperation* CMMClass::FindOperationByName(std::string_view name) const
{
    return m_operations.FindByName(name);
}

void CMMClass::ArrangeOperations(std::span<CMMClassOperation* const> order)
{
    if (m_operations.Arrange(order))
        SetModified();
}

CMMClassOperation* CMMClass::FindOperationById(ObjectId id) const
{
    return FindMemberById(GetProject(), m_operations, id);
}

CMMClassOperation* CMMClass::FindOperationBySignature(std::string_view name, std::string_view returnType,
                                                      std::string_view signature) const
{
    return m_operations.FindByName(name, HasTypeAndSignature(returnType, signature));
}

// The class itself goes first, then its ancestors breadth first, so the nearest match hides those
// farther up. Name, return type and signature must all agree as text; access is not looked at, so
// a private operation of an ancestor can be returned.
CMMClassOperation* CMMClass::FindOperation(std::string_view name, std::string_view returnType,
                                           std::string_view signature, bool withAncestors) const
{
    CMMClassOperation* own = FindOperationBySignature(name, returnType, signature);
    if (own || !withAncestors)
        return own;
    for (const CMMClass* ancestor : CollectAllAncestors())
    {
        if (CMMClassOperation* inherited = ancestor->FindOperationBySignature(name, returnType, signature))
            return inherited;
    }
    return nullptr;
}

// Leaves out the operation itself, so it can be asked about one that is already in the class as
// well as about one from elsewhere.
CMMClassOperation* CMMClass::FindSameSignature(const CMMClassOperation* operation) const
{
    return m_operations.FindByName(operation->GetName(), [operation](const CMMClassOperation* other) {
        return other != operation && other->IsSameSignature(operation);
    });
}

bool CMMClass::HasAbstractOperations() const
{
    return std::ranges::any_of(m_operations, &CMMClassOperation::IsAbstract);
}

bool CMMClass::HasStaticAttributes() const
{
    return std::ranges::any_of(m_attributes, &CMMClassAttribut::IsStatic);
}

bool CMMClass::HasRepositoryLinks() const
{
    return std::ranges::any_of(m_attributes, &CMMClassAttribut::IsLinked) ||
           std::ranges::any_of(m_operations, &CMMClassOperation::IsLinked);
}

// Compares whole texts: an attribute of type "Foo*" does not count as a use of "Foo". The class's
// own name counts, the parameters of operations are not looked at.
bool CMMClass::UsesTypeName(std::string_view typeName) const
{
    return m_name == typeName ||
           m_attributes.FindIf([typeName](const CMMClassAttribut* each) { return each->GetType() == typeName; }) ||
           m_operations.FindIf([typeName](const CMMClassOperation* each) { return each->GetReturnType() == typeName; });
}

SelfGeneratedState CMMClass::SetSelfGeneratedState(SelfGenerated kind, SelfGeneratedState state)
{
    // Held marks reach the operations that were there when they were taken.
    LetGoOfHeldMarks();
    // The value of the kind is the index, so it must stay below the size of m_selfGenerated.
    return Change(m_selfGenerated[std::size_t(kind)], state, Modified::Unsaved);
}

std::optional<SelfGenerated> CMMClass::FindSelfGeneratedKind(const CMMClassOperation* operation) const
{
    for (const SelfGenerated kind : kSelfGeneratedKinds)
    {
        // A null operation is ruled out first, as it could otherwise match a kind whose state has
        // no operation.
        if (operation && GetSelfGeneratedState(kind).GetOperation() == operation)
            return kind;
    }
    return std::nullopt;
}

// The id may outlast its attribute, since DeleteAttribute does not reset it; the lookup then gives
// null where a stored pointer would dangle.
CMMClassAttribut* CMMClass::GetCurrentAttribute() const
{
    return FindMemberById(GetProject(), m_attributes, m_currentAttribute);
}

CMMClassAttribut* CMMClass::SetCurrentAttribute(CMMClassAttribut* attribute)
{
    CMMClassAttribut* previous = GetCurrentAttribute();
    // An attribute that is not in this class clears the choice by storing 0. The previous one was
    // looked up before this line overwrites its id, so a caller can put it back.
    m_currentAttribute = m_attributes.Contains(attribute) ? attribute->GetId() : 0;
    return previous;
}

CMMClassOperation* CMMClass::GetCurrentOperation() const
{
    return FindOperationById(m_currentOperation);
}

CMMClassOperation* CMMClass::SetCurrentOperation(CMMClassOperation* operation)
{
    CMMClassOperation* previous = GetCurrentOperation();
    m_currentOperation = m_operations.Contains(operation) ? operation->GetId() : 0;
    return previous;
}

// Gives null and changes nothing when the attribute is already in the target. A move creates a new
// object and deletes the old, so the caller must go on with the returned pointer and drop the one
// passed in.
CMMClassAttribut* CopyAttributeToClass(CMMClassAttribut* attribute, CMMClass* target, TransferMode mode)
{
    if (attribute->GetClass() == target)
        return nullptr;
    CMMClassAttribut* copy = target->AppendCopy(attribute);
    if (mode == TransferMode::Move)
        attribute->GetClass()->DeleteAttribute(attribute);
    return copy;
}

CMMClassOperation* CopyOperationToClass(CMMClassOperation* operation, CMMClass* target, TransferMode mode)
{
    if (operation->GetClass() == target)
        return nullptr;
    CMMClassOperation* copy = target->AppendCopy(operation);
    // Comes after the copy, which reads the source. DeleteOperation also clears the old class's
    // self-generated state for the operation, and nothing here sets one in the target.
    if (mode == TransferMode::Move)
        operation->GetClass()->DeleteOperation(operation);
    return copy;
}

} // namespace pwk

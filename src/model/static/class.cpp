/*
 * Handles the life of a class in the static model: its defaults, unique name, copies, place in
 * systems, roles and checks. A class owns its members, while the self-generated states refer to
 * some of its operations, so copying and destruction must keep the two in step. Renaming passes
 * through SetName, which also updates the model's class list, the project's type list, and the
 * constructor and destructor. Changes of system spread from the class to its members and roles.
 */
#include "model/static/class.h"

#include "model/dynamic/dynamic_model.h"
#include "model/project.h"

#include "model/static/static_model.h"

#include <algorithm>

namespace pwk {

// The defaults come before the name, because SetName already refreshes the self-generated
// constructor and destructor, which should find the settings in place.
CMMClass::CMMClass(CMMOMTStatic* model, std::string name) : CMMLinkEnd(model)
{
    TakeProjectDefaults();
    SetName(std::move(name));
    ReportMessage(Msg::CreatingClass, this, nullptr, m_name);
}

CMMClass::CMMClass(CMMOMTModel* owner, ForLoading tag) : CMMLinkEnd(owner, tag) {}

CMMClass::~CMMClass()
{
    ReportMessage(Msg::DeletingClass, nullptr, nullptr, m_name);
    DeleteAllRoles();
    // Its descendants let go when their inheritances go, but none may keep a pointer to the marks.
    for (CMMClass* each : std::vector<CMMClass*>(m_heldLeaves.begin(), m_heldLeaves.end()))
        each->LetGoOfHeldMarks();
    LetGoOfHeldMarks();
    // The states refer to operations that the list owns, so they are emptied before the operations
    // are destroyed.
    m_selfGenerated.fill(SelfGeneratedState::None());
    m_attributes.Clear();
    m_operations.Clear();
}

// The values are copied once, so a later change of the project's defaults does not reach classes
// that exist already.
void CMMClass::TakeProjectDefaults()
{
    const CMMOMT* project = GetProject();
    m_settings.attributeAccess = project->GetAttributeAccess();
    m_settings.attributeType = project->GetTypeAttribute();
    // The stored words, not what they mean: a 2 in the file passes on as 2.
    m_settings.attributeDump = project->m_generateAttributeDump;
    m_settings.attributeSerialize = project->m_generateAttributeSerialize;
    m_settings.attributeInit = project->m_generateAttributeInit;
    m_settings.generateAccessors = project->m_generateAccessor;
    m_settings.operationAccess = project->GetOperationAccess();
    m_settings.returnType = project->GetTypeOperation();
    m_settings.argumentList = project->GetArgumentList();
    m_settings.inlineOperations = project->m_genInlineOperation;
    m_settings.generateBackPointer = project->m_generateBackPointer;
}

bool CMMClass::IsInModel() const
{
    return GetStaticModel()->ContainsClass(this);
}

std::string CMMClass::SetName(std::string name)
{
    const std::string requested = name;
    MakeUniqueName(name);
    std::string previous = std::exchange(m_name, std::move(name));
    GetStaticModel()->m_classes.OnRenamed(this, previous);
    SetModified();
    // An empty request is reported too, as the made-up name differs from it.
    if (m_name != requested)
        ReportMessage(Msg::NameChangedByConflict, this, nullptr, GetTypeName(), previous, m_name);

    // Removing before adding matters when the name has not changed: the other order would take the
    // name just added off the list.
    GetProject()->RemoveType(previous);
    GetProject()->AddType(m_name);
    GenerateSelfGenerated(SelfGenerated::Constructor, SelfGeneratedMode::Refresh);
    GenerateSelfGenerated(SelfGenerated::Destructor, SelfGeneratedMode::Refresh);
    return previous;
}

// The clash is solved last, so that the name tested is the one left after an empty name was filled
// in and the identifier checked. The class itself does not count as a holder, which lets it keep
// its own name.
void CMMClass::MakeUniqueName(std::string& name)
{
    CMMOMTStatic* model = GetStaticModel();
    if (name.empty())
        name = model->NextClassName();
    CheckIdentifier(name);
    SolveNameClash(name, model->m_classCounter, [&](const std::string& candidate) {
        const CMMClass* holder = model->FindClassByName(candidate);
        return holder && holder != this;
    });
}

CMMClass* CMMClass::Duplicate()
{
    return GetStaticModel()->DuplicateClass(this);
}

void CMMClass::CopyValues(const CMMClass* source)
{
    CMMStaticObject::CopyValues(source);
    m_settings = source->m_settings;
    // File names and selections belong to the source alone: a shared file name would let two
    // classes claim one file, and the selected ids are those of the source's members.
    m_files = {};
    m_currentAttribute = m_currentOperation = m_currentAssociation = 0;
    for (const CMMClassAttribut* attribute : source->m_attributes)
        AppendCopy(attribute);
    CopyOperations(source);
    ReportMessage(Msg::DuplicatingClass, this, source, source->m_name, m_name);
    SetModified();
}

// The source must be another class, since all operations of this one are deleted first. That also
// removes a constructor or destructor made when the copy got its name.
void CMMClass::CopyOperations(const CMMClass* source)
{
    ForEachOperation([this](CMMClassOperation* operation) { DeleteOperation(operation); });
    // An ancestor may be holding the marks of this class's Serialize and Dump, so they are let go
    // before the states change.
    LetGoOfHeldMarks();
    for (const SelfGenerated kind : kSelfGeneratedKinds)
    {
        // Only a pending state passes over as it is. If the source's Dump is pending and its
        // constructor exists, Dump becomes pending here, and the constructor's state is set below
        // to the copied operation, not to the source's.
        const bool pending = source->GetSelfGeneratedState(kind).IsPending();
        m_selfGenerated[std::size_t(kind)] = pending ? SelfGeneratedState::Pending() : SelfGeneratedState::None();
    }
    for (const CMMClassOperation* operation : source->m_operations)
    {
        CMMClassOperation* copy = AppendCopy(operation);
        if (const auto kind = source->FindSelfGeneratedKind(operation))
            SetSelfGeneratedState(*kind, copy);
    }
}

CMMClass* CMMClass::CreateSubclass(std::string name)
{
    CMMOMTStatic* model = GetStaticModel();
    CMMClass* subclass = model->CreateClass(std::move(name));

    // The subclass joins this class's first inheritance, when this class is the ancestor there.
    const auto inheritances = model->CollectAssociationsOfClass(this, AssociationKind::Inheritance);
    // With A as ancestor of B, a new subclass C of A joins the same association. If A's first
    // inheritance has A as descendant, or the model refuses the addition, A and C get an
    // inheritance of their own.
    const bool joined = !inheritances.empty() && inheritances.front()->GetFirstRole()->GetClass() == this &&
                        model->AddClassToAssociation(AssociationKind::Inheritance, inheritances.front(), subclass);
    if (!joined)
        model->CreateOrderedAssociation({}, AssociationKind::Inheritance, this, subclass);
    return subclass;
}

void CMMClass::AddToSystem(CMMSystem* system)
{
    // Tested before the class itself is added, after which it would no longer be only in the
    // default system. Members of a class that already lies elsewhere stay where they are.
    if (system && !IsDefaultSystem(system) && IsOnlyInDefaultSystem())
        ForEachMember([system](CMMObject* member) { member->AddToSystem(system); });
    CMMObject::AddToSystem(system);
}

// With a class in systems S1 and S2, removing S1 moves a member that was only in S1 to S2, but
// deletes a role that was only there. The result tells whether the class was in the system, not
// whether it still exists.
bool CMMClass::RemoveFromSystem(CMMSystem* system)
{
    const bool wasInSystem = CMMObject::RemoveFromSystem(system);
    if (wasInSystem && GetContextList().empty())
    {
        // The class is gone after this call, so nothing below may run.
        GetStaticModel()->DeleteClass(this);
        return true;
    }

    CMMSystem* home = GetContextList().empty() ? GetOwner()->GetDefaultSystem() : GetContextList().First()->GetSystem();
    ForEachMember([&](CMMObject* member) {
        if (member->RemoveFromSystem(system) && member->GetContextList().empty())
            member->AddToSystem(home);
    });
    ForEachRole([&](CMMClassRole* role) {
        if (role->RemoveFromSystem(system) && role->GetContextList().empty())
            DeleteRole(role);
    });
    return wasInSystem;
}

bool CMMClass::RemoveFromSystemKeep(CMMSystem* system)
{
    if (!system)
        return false;
    const bool wasInSystem = CMMStaticObject::RemoveFromSystemKeep(system);
    const auto leave = [system](CMMObject* object) { object->RemoveFromSystemKeep(system); };
    ForEachMember(leave);
    // Roles stay in the default system even when the class and its members leave it.
    if (!IsDefaultSystem(system))
        ForEachRole(leave);
    SetModified();
    return wasInSystem;
}

// The flags add up over the class and its members. The first true answer ends the search, so later
// members are not asked.
bool CMMClass::CollectOptionFlags(bool& header, bool& source) const
{
    const auto collect = [&](const CMMObject* member) { return member->CollectOptionFlags(header, source); };
    return CMMObject::CollectOptionFlags(header, source) || m_attributes.FindIf(collect) ||
           m_operations.FindIf(collect);
}

void CMMClass::ClearOptionFlags()
{
    CMMObject::ClearOptionFlags();
    ForEachMember([](CMMObject* member) { member->ClearOptionFlags(); });
}

std::unique_ptr<CMMClassRole> CMMClass::CreateRole(CMMClassAssociation* association)
{
    auto role = std::make_unique<CMMClassRole>(association);
    role->SetClass(this);
    return role;
}

void CMMClass::DetachRole(const CMMClassRole* role)
{
    // Marking walks the other roles, which a class that is losing them all need not pay for.
    if (RemoveRole(role) && IsInModel() && !TestAnyStateFlag(kProjectBusy))
        SetModified();
}

CMMClassRole* CMMClass::FindRoleWithQualifier(std::string_view name) const
{
    return m_roles.FindIf([name](const CMMClassRole* role) { return role->FindQualifierByName(name); });
}

// A class associated with itself has more than one role in the same association, hence a list.
std::vector<CMMClassRole*> CMMClass::CollectRolesOfAssociation(const CMMClassAssociation* association) const
{
    std::vector<CMMClassRole*> roles = m_roles.ToVector();
    std::erase_if(roles, [association](const CMMClassRole* role) { return role->GetAssociation() != association; });
    return roles;
}

// Roles are compared, not classes, so an association of the class with itself counts as a
// relation. A role whose other ends have no class does not, and a class without roles is isolated.
bool CMMClass::IsIsolated() const
{
    return std::ranges::none_of(m_roles, [](const CMMClassRole* role) {
        return role->GetAssociation()->GetRoleList().FindIf(
            [role](const CMMClassRole* other) { return other != role && other->GetClass(); });
    });
}

CMMClassAssociation* CMMClass::GetCurrentAssociation() const
{
    return GetProject()->FindElement<CMMClassAssociation>(m_currentAssociation);
}

CMMClassAssociation* CMMClass::SetCurrentAssociation(CMMClassAssociation* association)
{
    CMMClassAssociation* previous = GetCurrentAssociation();
    // Kept as an id, not a pointer, so a deleted association is simply not found later. One
    // outside the model is stored as 0.
    m_currentAssociation = GetStaticModel()->ContainsAssociation(association) ? association->GetId() : 0;
    return previous;
}

void CMMClass::Check(CheckFlags flags)
{
    if (flags.Has(checkClasses))
        CheckOwnRules(flags);
    // Members are checked even without checkClasses, and get the same flags to judge by.
    ForEachMember([flags](CMMObject* member) { member->Check(flags); });
}

void CMMClass::CheckOwnRules(CheckFlags flags)
{
    CMMOMT* project = GetProject();
    CMMStaticObject::Check(flags);
    if (flags.Has(checkOrphanClass) && m_roles.empty())
        project->ReportFinding(Msg::Orphan, this, nullptr, GetTypeName(), m_name);
    if (flags.Has(checkEmptyObject) && m_attributes.empty() && m_operations.empty())
        project->ReportFinding(Msg::EmptyObject, this, nullptr, GetTypeName(), m_name);

    // A class with descendants may leave abstract operations to them, so only the last in line is
    // reported. The finding for the class comes first, then one for each operation with the class
    // that declares it.
    if (flags.Has(checkAbstractLeft) && GetDirectDescendants().empty())
    {
        const std::vector<CMMClassOperation*> left = CollectAbstractOperations();
        if (!left.empty())
            project->ReportFinding(Msg::AbstractOperationsLeft, this, nullptr, m_name);
        for (const CMMClassOperation* operation : left)
        {
            project->ReportFinding(Msg::AbstractOperationLeft, this, operation, operation->GetName(),
                                   operation->GetClass()->GetName());
        }
    }
    project->GetDynamicModel()->CheckUniqueStateNames(this, flags);
}

} // namespace pwk

/*
 * Gives a diagram its unique name, its link to a class and its checks. The contexts enter and
 * leave a system's list themselves, and the object list, the emptiness test and the state checks
 * are all worked out from it on demand. Links are held as object ids and looked up in the project
 * at each use. One stored id serves both static and dynamic systems, and the model kind decides
 * which getter answers.
 */
#include "model/system.h"

#include "model/dynamic/state.h"
#include "model/project.h"
#include "model/static/association.h"
#include "model/static/class.h"
#include "platform/base/string_tool.h"

#include <algorithm>

namespace pwk {

std::uint32_t g_nSystemNameCounter = 100;

CMMSystem::CMMSystem(CMMOMTModel* owner, std::string name) : CMMBaseClass(owner)
{
    SetName(std::move(name));
    // A default system has no dialog for the message to lead to.
    ReportMessage(Msg::CreatingSystem, owner->GetDefaultSystem() ? this : nullptr, nullptr, m_name);
}

// The placeholder name is set directly, so loading neither searches for conflicts nor draws on the
// name counter.
CMMSystem::CMMSystem(CMMOMTModel* owner, ForLoading tag) : CMMBaseClass(owner, tag), m_name("Default") {}

CMMSystem::~CMMSystem()
{
    ReportMessage(Msg::DeletingSystem, nullptr, nullptr, m_name);
    // Each context takes itself off the list when its system is set to null, which is what ends
    // this loop. An iterator over the list would not survive that.
    while (!m_contexts.empty())
        m_contexts.back()->SetSystem(nullptr);
}

ModelKind CMMSystem::GetModelKind() const
{
    return GetOwner()->GetModelKind();
}

std::string CMMSystem::SetName(std::string name)
{
    // MakeUniqueName changes its argument in place, so the copy is needed to notice a change. An
    // empty request counts as changed too, since it gets a made-up name.
    const std::string requested = name;
    MakeUniqueName(name);
    if (name != requested)
        ReportMessage(Msg::NameChangedByConflict, this, nullptr, GetTypeName(), m_name, name);
    return Change(m_name, std::move(name));
}

void CMMSystem::MakeUniqueName(std::string& name) const
{
    const auto isTaken = [&] {
        const CMMSystem* holder = GetOwner()->FindSystemByName(name);
        // The system's own name is not a conflict, so setting the same name again leaves it alone.
        return holder && holder != this;
    };
    if (name.empty())
        name = "System_" + std::to_string(g_nSystemNameCounter++);
    // With the counter at 100, a taken "Door" that both helpers leave as it is becomes "Door_100".
    // The loop tests each result again, and the counter rises every time, so a made-up name that
    // is taken moves on as well.
    while (isTaken())
    {
        name = CStringTool::MakeIdentifier(name);
        CMMObject::StripNumberSuffix(name);
        name += '_' + std::to_string(g_nSystemNameCounter++);
    }
}

std::vector<CMMObject*> CMMSystem::GetObjects() const
{
    std::vector<CMMObject*> objects(m_contexts.size());
    std::ranges::transform(m_contexts, objects.begin(), &CMMGContext::GetObject);
    // Sorting by id also brings repeats of one object together, and std::unique drops only
    // neighbouring repeats.
    std::ranges::sort(objects, {}, &CMMObject::GetId);
    // A file may give an object two contexts in one system.
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    return objects;
}

bool CMMSystem::HasObjects() const
{
    constexpr int diagramLevel = 2;
    return std::ranges::any_of(
        m_contexts, [](const CMMGContext* context) { return context->GetObject()->GetObjectLevel() == diagramLevel; });
}

CMMClass* CMMSystem::FindLinkedClass() const
{
    return GetProject()->FindElement<CMMClass>(m_linkedObject);
}

CMMClass* CMMSystem::GetLinkedClass() const
{
    return GetModelKind() == ModelKind::Dynamic ? FindLinkedClass() : nullptr;
}

CMMClass* CMMSystem::SetLinkedClass(const CMMClass* linkedClass)
{
    if (GetModelKind() != ModelKind::Dynamic)
        return nullptr;
    // Read before the new link overwrites it. A null result can mean that there was no earlier
    // class, or that the system is not dynamic.
    CMMClass* previous = FindLinkedClass();
    SetLinkedObject(linkedClass);
    SetModified();
    return previous;
}

CMMClass* CMMSystem::GetLinkedObject() const
{
    return GetModelKind() == ModelKind::Static ? FindLinkedClass() : nullptr;
}

void CMMSystem::SetLinkedObject(const CMMClass* linkedClass)
{
    m_linkedObject = IdWithinProject(linkedClass);
}

CMMClassAssociation* CMMSystem::GetLinkedObject2() const
{
    return GetModelKind() == ModelKind::Static ? GetProject()->FindElement<CMMClassAssociation>(m_linkedObject2)
                                               : nullptr;
}

ObjectId CMMSystem::IdWithinProject(const CMMBaseClass* element) const
{
    // An id means something only within its own project, so an element of another one is stored as
    // 0, the same as no link.
    return element && element->GetProject() == GetProject() ? element->GetId() : 0;
}

void CMMSystem::Check(CheckFlags flags)
{
    CMMOMT* project = GetProject();
    if (flags.Has(checkEmptyObject))
    {
        // The rule is reversed for the default system: it is reported when it holds objects, any
        // other system when it holds none.
        if (IsDefaultSystem(this) && HasObjects())
            project->ReportFinding(Msg::DefaultSystemNotEmpty, project, nullptr, GetTypeName());
        else if (!IsDefaultSystem(this) && !HasObjects())
            project->ReportFinding(Msg::EmptyObject, this, nullptr, GetTypeName(), m_name);
    }
    if (flags.Has(checkEmptyDescription) && m_description.empty())
        GetOwner()->ReportFinding(Msg::EmptyDescription, this, nullptr, m_name);
    CheckLinkedObject(flags);
}

void CMMSystem::CheckLinkedObject(CheckFlags flags)
{
    if (flags.Has(checkClasses) && GetModelKind() == ModelKind::Dynamic && !IsDefaultSystem(this) && !GetLinkedClass())
        GetOwner()->ReportFinding(Msg::SystemNotLinked, this, nullptr, m_name);
}

void CMMSystem::CheckInitialFinal(CheckFlags flags)
{
    if (!flags.Has(checkStates) || IsDefaultSystem(this))
        return;
    const auto shows = [this](CMMState::Kind kind) {
        return std::ranges::any_of(m_contexts, [kind](const CMMGContext* context) {
            // Contexts of objects that are not states give null here and are passed over.
            const auto* state = dynamic_cast<const CMMState*>(context->GetObject());
            return state && state->GetKind() == kind;
        });
    };
    if (!shows(CMMState::Kind::Initial))
        GetOwner()->ReportFinding(Msg::NoInitialState, this, nullptr, m_name);
    if (!shows(CMMState::Kind::Final))
        GetOwner()->ReportFinding(Msg::NoFinalState, this, nullptr, m_name);
}

bool IsDefaultSystem(const CMMSystem* system)
{
    return system && system == system->GetOwner()->GetDefaultSystem();
}

} // namespace pwk

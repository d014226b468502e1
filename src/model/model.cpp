/*
 * Manages the systems of a model and its change word. Adding or deleting a system marks the model,
 * and the mark passes on to the project. A system is emptied before it is deleted, so that its
 * objects survive in another one where possible. The current system is a bare pointer, which is
 * checked against the list before it is handed out.
 */
#include "model/model.h"

#include "model/handle.h"
#include "model/object.h"
#include "model/project.h"
#include "model/workspace.h"

namespace pwk {

CMMOMTModel::CMMOMTModel(CMMOMT* project, std::string name)
    : CMMBaseClass(project, project, project->NewObjectId()), m_name(std::move(name))
{}

// The id is passed in because the project part of `self` is not built yet while this base is
// constructed.
CMMOMTModel::CMMOMTModel(CMMOMT* self, ObjectId id, std::string name)
    : CMMBaseClass(this, self, id), m_name(std::move(name))
{}

CMMOMTModel::~CMMOMTModel()
{
    // Members die in reverse order, the change word before the systems; clearing here lets the
    // systems go while the model is still whole.
    m_systems.Clear();
}

void CMMOMTModel::CreateDefaultSystem()
{
    SetCurrentSystem(NewSystem(m_name));
    // NewSystem has just marked the model unsaved; this takes that mark off again.
    m_changeFlags = kRefreshOnly;
}

void CMMOMTModel::SetModified(ModifiedFlags flags)
{
    MarkChangeWord(flags);
    GetProject()->SetModified(flags);
}

void CMMOMTModel::SetModifiedTimes(ModifiedFlags flags, std::uint64_t times)
{
    if (times == 0)
        return;
    // The marks are bits that stay set, so once is enough here; only the project needs the count.
    MarkChangeWord(flags);
    GetProject()->SetModifiedTimes(flags, times);
}

void CMMOMTModel::MarkChangeWord(ModifiedFlags flags)
{
    // Under NoRefresh an accepted change of 15 shrinks to 9: still unsaved and counted, but no
    // refresh is asked for.
    if (TestAnyStateFlag(ProjectState::NoRefresh))
        flags.Clear(kRefreshOnly);
    m_changeFlags |= flags;
    // Only the unsaved bit goes to the owner's word, so 15 adds just 1 there.
    GetOwner()->m_changeFlags |= flags & Modified::Unsaved;
}

bool CMMOMTModel::IsModified() const
{
    return m_changeFlags.Has(Modified::Unsaved);
}

void CMMOMTModel::ClearModified()
{
    m_changeFlags.Clear(Modified::Unsaved);
}

void CMMOMTModel::ClearChangeMark()
{
    m_changeFlags.Clear(Modified::Refresh);
}

void CMMOMTModel::Check(CheckFlags flags)
{
    for (CMMSystem* system : m_systems)
        system->Check(flags);
}

void CMMOMTModel::ReInitialize()
{
    m_changeFlags = kRefreshOnly;
    m_systems.ForEach([this](CMMSystem* system) { DeleteSystem(system); });
}

CMMSystem* CMMOMTModel::NewSystem(std::string name)
{
    CMMSystem* system = m_systems.Append(std::make_unique<CMMSystem>(this, std::move(name)));
    // True only for the first system of the list, which has to be appended before this test.
    if (system == GetDefaultSystem())
        system->SetDescription("Default system of the " + GetTypeName());
    SetModified();
    return system;
}

void CMMOMTModel::DeleteSystem(CMMSystem* system)
{
    if (!ContainsSystem(system))
        return;
    // Must come before the removal, which destroys the system while contexts could still point to
    // it.
    EvacuateSystem(system);
    m_systems.Remove(system);
    SetModified();
    // Done whichever system was deleted, so the current one falls back to the default even if it
    // was another.
    SetCurrentSystem(GetDefaultSystem());
}

void CMMOMTModel::EvacuateSystem(CMMSystem* system)
{
    // Handles, since an object that leaves may take others along.
    const std::vector<CMMObject*> objects = system->GetObjects();
    for (const Handle<CMMObject>& object : std::vector<Handle<CMMObject>>(objects.begin(), objects.end()))
    {
        // The handle is empty if an earlier removal destroyed the object, and the object may also
        // have left the system by then.
        if (object && object->IsInSystem(system))
            object->RemoveFromSystemKeep(system);
    }

    // Objects never leave a default system that is their last: they pass to the one that becomes the default.
    CMMSystem* heir = m_systems.FindIf([system](const CMMSystem* other) { return other != system; });
    for (CMMObject* object : system->GetObjects())
    {
        while (CMMGContext* context = object->FindContextBySystem(system))
        {
            // An object's last context moves to the heir and any others are deleted: of three
            // contexts in this system, two go and the third moves. Either way one leaves the
            // system, which ends the loop. Without an heir all are deleted.
            if (heir && object->GetContextList().size() == 1)
                context->SetSystem(heir);
            else
                object->DeleteContext(context);
        }
    }
}

CMMSystem* CMMOMTModel::FindSystemByName(std::string_view name) const
{
    return m_systems.FindIf([name](const CMMSystem* system) { return system->GetName() == name; });
}

CMMSystem* CMMOMTModel::FindSystemByRepositoryKey(RepositoryKey key) const
{
    return m_systems.FindIf([key](const CMMSystem* system) { return system->GetRepositoryKey() == key; });
}

CMMSystem* CMMOMTModel::GetCurrentSystem() const
{
    return ContainsSystem(m_currentSystem) ? m_currentSystem : m_systems.Last();
}

CMMSystem* CMMOMTModel::SetCurrentSystem(CMMSystem* system)
{
    CMMSystem* previous = std::exchange(m_currentSystem, system);
    // The windows answer the notice by reading the project, which must be whole.
    if (!TestAnyStateFlag(kProjectBusy))
        GetWorkspace()->OnCurrentSystemChanged();
    // The previous system may have been deleted already, so its pointer is only compared with the
    // list, never followed.
    return ContainsSystem(previous) ? previous : nullptr;
}

} // namespace pwk

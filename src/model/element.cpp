/*
 * Gives elements their identity in the project, their route for changes and messages, and their
 * repository locks. SetId enters an element in the project's index and the destructor takes it
 * out, with m_indexed telling whether the slot is its own. Changes climb through the owner, while
 * messages go straight to the project. StateGuard raises bits in the one state word that the
 * project's elements share.
 */
#include "model/element.h"

#include "model/link/repository_link.h"
#include "model/project.h"
#include "model/root.h"
#include "model/workspace.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"

#include <fmt/core.h>

#include <algorithm>

namespace pwk {

CMMBaseClass::CMMBaseClass(CMMOMTModel* owner) : CMMBaseClass(owner, ForLoading{})
{
    SetId(m_project->NewObjectId());
}

CMMBaseClass::CMMBaseClass(CMMOMTModel* owner, ForLoading) : CMMBaseClass(owner, owner->GetProject(), 0) {}

// Stores the pointers without following them, because a project that is its own owner is still
// under construction here.
CMMBaseClass::CMMBaseClass(CMMOMTModel* owner, CMMOMT* project, ObjectId id)
    : m_owner(owner), m_project(project), m_id(id)
{}

CMMBaseClass::~CMMBaseClass()
{
    // An element whose id was already taken by another must not clear that other one's slot.
    if (m_indexed)
        m_project->m_elements.Remove(m_id);
}

CMMWorkspace* CMMBaseClass::GetWorkspace() const
{
    return m_project->GetRoot()->GetWorkspace();
}

ObjectId CMMBaseClass::SetId(ObjectId id)
{
    if (m_indexed)
        m_project->m_elements.Remove(m_id);
    // The element keeps the id even when the index refuses it. Raising the last id keeps new ones
    // clear of stored ones: with 40 as the last, a stored 57 raises it to 57, and a stored 12
    // leaves it at 40.
    m_indexed = id != 0 && !m_project->IsModelOrSelf(this) && m_project->m_elements.Add(id, this);
    m_project->m_lastObjectId = std::max(m_project->m_lastObjectId, id);
    return std::exchange(m_id, id);
}

const std::string& CMMBaseClass::GetName() const
{
    static const std::string nameless;
    return nameless;
}

std::string CMMBaseClass::GetTypeTitle() const
{
    std::string title = GetTypeName();
    return title.replace(0, 1, ToUpper(title.substr(0, 1)));
}

std::string CMMBaseClass::GetInfoText() const
{
    return fmt::format("- {} name: {} (id: {}) \nApplication name: {}", GetTypeTitle(), GetName(), m_id,
                       m_project->GetName());
}

void CMMBaseClass::ShowInfo() const
{
    const std::string text = GetInfoText();
    std::string_view rest = text;
    for (std::string_view line; !(line = CStringTool::CutToken(rest, "\n")).empty();)
        ReportMessage(Msg::Info, this, nullptr, line);
    GetWorkspace()->ShowNewMessages(true);
}

void CMMBaseClass::SetModified(ModifiedFlags flags)
{
    // An element that is its own owner has to override this, or the call would recurse without
    // end.
    m_owner->SetModified(flags);
}

void CMMBaseClass::UpgradeFormat(int, int) {}

std::string CMMBaseClass::CheckIdentifier(std::string& name)
{
    std::string requested = std::exchange(name, CStringTool::MakeIdentifier(name));
    if (name != requested)
        ReportMessage(Msg::NameChangedBySyntax, this, nullptr, GetTypeName(), requested, name);
    return requested;
}

void CMMBaseClass::Report(Msg number, const CMMBaseClass* object1, const CMMBaseClass* object2, MessageArgs args) const
{
    if (!m_project->AcceptsMessages())
        return;
    if (const CatalogueEntry* entry = FindCatalogueEntry(number))
        m_project->AddMessage({entry->severity, number, FormatCatalogueText(number, args), object1, object2});
    else
        GetWorkspace()->AppMessageBox("Cannot find message #");
}

StateFlags CMMBaseClass::GetStateFlags() const
{
    return m_project->m_state;
}

bool CMMBaseClass::TestAnyStateFlag(StateFlags mask) const
{
    return m_project->m_state.HasAny(mask);
}

CMMSVMM* CMMBaseClass::GetRepositoryLink() const
{
    if (!m_repositoryLink)
        m_repositoryLink = std::make_unique<CMMSVMM>(const_cast<CMMBaseClass*>(this));
    return m_repositoryLink.get();
}

RepositoryKey CMMBaseClass::GetRepositoryKey() const
{
    // Asking for the key does not create a link; an element without one answers 0.
    return m_repositoryLink ? m_repositoryLink->GetIdKey() : 0;
}

RepositoryKey CMMBaseClass::SetRepositoryKey(RepositoryKey key)
{
    return GetRepositoryLink()->SetIdKey(key);
}

bool CMMBaseClass::CanRead(bool report)
{
    // Key 0 needs no lock. Otherwise a yes means that the shared lock was taken, and this method
    // does not give it back.
    const bool granted = GetRepositoryKey() == 0 || Lock(LockMode::Shared, true);
    if (!granted && report)
        Comment("Can't read");
    return granted;
}

bool CMMBaseClass::CanModify(bool report)
{
    const bool granted = Lock(LockMode::Exclusive, true);
    if (!granted && report)
        Comment("Can't set an exclusive lock on");
    return granted;
}

bool CMMBaseClass::Lock(LockMode mode, bool onServer)
{
    const bool granted = GetRepositoryLink()->Lock(mode, onServer);
    if (granted)
        Comment("Locking");
    return granted;
}

bool CMMBaseClass::Unlock(LockMode mode, bool onServer)
{
    const bool done = GetRepositoryLink()->Unlock(mode, onServer);
    if (done)
        Comment("UnLocking");
    return done;
}

void CMMBaseClass::Comment(std::string_view action) const
{
    ReportMessage(Msg::Comment, this, nullptr, fmt::format("{} {} {}", action, GetTypeName(), GetName()));
}

// The added bits are worked out before Set: with A set already and A and B asked for, m_added
// holds B, and the destructor clears B alone. A nested guard for the same bits therefore leaves
// the outer one's in place.
StateGuard::StateGuard(const CMMBaseClass* element, StateFlags bits)
    : m_project(element->GetProject()), m_added(bits.Without(m_project->m_state))
{
    m_project->m_state.Set(m_added);
}

StateGuard::~StateGuard()
{
    m_project->m_state.Clear(m_added);
}

} // namespace pwk

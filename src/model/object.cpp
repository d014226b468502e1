/*
 * Keeps an object's name, texts and times, and the contexts that place it in systems. Joining a
 * system runs SetModified, which marks the owner, stamps the time and raises the revision by which
 * a window sees a change. Marks can also be kept in a HeldMarks shared with other objects: the
 * object adds those it has not seen when its revision is read, and folds them into its own fields
 * before it changes them. Layout texts live in the contexts, so they exist only where the object
 * is shown.
 */
#include "model/object.h"

#include "model/project.h"

namespace pwk {

namespace {

constexpr const char* kInfoTimePattern = "%b %d, %Y, %H:%M:%S";

const std::string kNoLayout;

} // namespace

CMMObject::CMMObject(CMMOMTModel* owner) : CMMBaseClass(owner), m_createdTime(Now()), m_modifiedTime(m_createdTime)
{
    // With a current system this appends a context, whose SetModified already raises the revision
    // from 1 to 2; without one it does nothing. The lines below set time and revision outright, so
    // both cases start alike.
    GetGContext();
    m_modifiedTime = m_createdTime;
    m_revision = 2;
    owner->SetModified();
}

CMMObject::CMMObject(CMMOMTModel* owner, ForLoading tag)
    : CMMBaseClass(owner, tag), m_createdTime(Now()), m_modifiedTime(m_createdTime)
{}

CMMObject::~CMMObject()
{
    // Only the count is put right here: catching up, as LetGoOfHeldMarks does, would write fields
    // that are about to go.
    if (m_heldMarks)
        --(m_heldMarks->*m_heldCount);
    m_contexts.Clear();
    GetOwner()->SetModified();
}

std::string CMMObject::SetName(std::string name)
{
    CheckIdentifier(name);
    return Change(m_name, std::move(name));
}

// Cuts after the last character that is neither digit nor underscore: in "Item_12" the 'm' is at
// 3, so the erase starts at 4 and leaves "Item". "_7" becomes empty, while "7" is too short and
// stays.
void CMMObject::StripNumberSuffix(std::string& name)
{
    // With nothing but such characters, npos + 1 is 0.
    if (name.size() >= 2)
        name.erase(name.find_last_not_of("0123456789_") + 1);
}

void CMMObject::CopyFrom(const CMMObject* source)
{
    m_description = source->m_description;
    m_extraText = source->m_extraText;
    m_extraText2 = source->m_extraText2;
    SetName(source->m_name);
}

bool CMMObject::CollectOptionFlags(bool& header, bool& source) const
{
    switch (GetProject()->GetGenerationSelection())
    {
    // 0 takes nothing and wipes what earlier calls added. 2 and 4 only add, so a walk over several
    // objects keeps a flag once one mark is not 0. Other values, such as the project's initial 1,
    // take both.
    case 0: header = source = false; break;
    case 2:
    case 4:
        header = header || m_headerMark != 0;
        source = source || m_sourceMark != 0;
        break;
    default: header = source = true;
    }
    return header && source;
}

void CMMObject::ClearOptionFlags()
{
    SetHeaderMark(0);
    SetSourceMark(0);
}

void CMMObject::HoldMarksAt(HeldMarks* held, std::uint32_t HeldMarks::*count)
{
    LetGoOfHeldMarks();
    m_heldMarks = held;
    m_heldCount = count;
    // Marks from before the join are not this object's: joining at 7, it has 3 to catch up when
    // `times` reaches 10.
    m_heldSeen = held->times;
    ++(held->*count);
}

void CMMObject::LetGoOfHeldMarks()
{
    if (!m_heldMarks)
        return;
    CatchUpHeldMarks();
    --(m_heldMarks->*m_heldCount);
    m_heldMarks = nullptr;
}

void CMMObject::CatchUpHeldMarks()
{
    if (HeldTimes() == 0)
        return;
    // GetRevision adds the unseen marks, so it must run before m_heldSeen moves: with revision 5,
    // seen 7 and times 10 it gives 8, and afterwards 8 + 0 still reads as 8.
    m_revision = GetRevision();
    m_modifiedTime = m_heldMarks->time;
    m_heldSeen = m_heldMarks->times;
}

void CMMObject::SetModified(ModifiedFlags flags)
{
    // Must come first: while held marks are unseen, GetModifiedTime answers their time and would
    // hide the one stored below.
    CatchUpHeldMarks();
    GetOwner()->SetModified(flags);
    m_modifiedTime = Now();
    ++m_revision;
}

void CMMObject::SetModifiedTimes(ModifiedFlags flags, std::uint32_t times)
{
    if (times == 0)
        return;
    CatchUpHeldMarks();
    const std::uint32_t counted = CountedMarks(flags, times);
    for (std::uint32_t i = 0; i < counted; ++i)
        GetOwner()->SetModified(flags);
    m_modifiedTime = Now();
    m_revision += times;
}

std::string CMMObject::GetInfoText() const
{
    return CMMBaseClass::GetInfoText() + "\nCreated date: " + FormatTime(m_createdTime, kInfoTimePattern) +
           "\nModified date: " + FormatTime(GetModifiedTime(), kInfoTimePattern);
}

void CMMObject::Check(CheckFlags flags)
{
    if (flags.Has(checkEmptyDescription) && m_description.empty())
        GetOwner()->ReportFinding(Msg::EmptyDescription, this, nullptr, m_name);
    if (!flags.Has(checkSystems))
        return;
    if (m_contexts.empty())
        GetOwner()->ReportFinding(Msg::InNoSystem, this, nullptr, GetTypeName(), m_name);
    else if (IsOnlyInDefaultSystem())
        GetOwner()->ReportFinding(Msg::OnlyInDefaultSystem, this, nullptr, GetTypeName(), m_name);
}

void CMMObject::AddToSystem(CMMSystem* system)
{
    if (GetOwner()->ContainsSystem(system) && !IsInSystem(system))
        AppendContext(system);
}

bool CMMObject::RemoveFromSystem(CMMSystem* system)
{
    if (!m_contexts.Remove(FindContextBySystem(system)))
        return false;
    GetOwner()->SetModified(kLayoutChanged);
    return true;
}

bool CMMObject::RemoveFromSystemKeep(CMMSystem* system)
{
    CMMGContext* context = FindContextBySystem(system);
    if (context)
        RemoveContext(context);
    return context != nullptr;
}

void CMMObject::RemoveContext(CMMGContext* context)
{
    if (IsOnlyInDefaultSystem())
        return;
    // Copied now, because the context that holds the text goes with the next line.
    std::string layout = context->GetLayoutText();
    m_contexts.Remove(context);
    GetOwner()->SetModified(kLayoutChanged);
    if (!m_contexts.empty())
        return;
    // The new context must exist before the text is set, as SetGraphicInfo drops text for a system
    // that the object is not in.
    AddToSystem(GetOwner()->GetDefaultSystem());
    SetGraphicInfo(GetOwner()->GetDefaultSystem(), std::move(layout));
}

bool CMMObject::IsOnlyInDefaultSystem() const
{
    return m_contexts.size() == 1 && m_contexts.First()->GetSystem() == GetOwner()->GetDefaultSystem();
}

std::vector<CMMSystem*> CMMObject::GetSystems() const
{
    std::vector<CMMSystem*> systems;
    for (const CMMGContext* context : m_contexts)
    {
        if (context->GetSystem())
            systems.push_back(context->GetSystem());
    }
    return systems;
}

CMMClass* CMMObject::FindSystemLinkedClass() const
{
    const CMMGContext* context = m_contexts.First();
    return context && context->GetSystem() ? context->GetSystem()->GetLinkedClass() : nullptr;
}

CMMGContext* CMMObject::FindContextBySystem(const CMMSystem* system) const
{
    // Keeps a null system from matching a context that has none.
    if (!system)
        return nullptr;
    return m_contexts.FindIf([system](const CMMGContext* context) { return context->GetSystem() == system; });
}

CMMGContext* CMMObject::GetGContext()
{
    CMMSystem* system = GetOwner()->GetCurrentSystem();
    CMMGContext* context = FindContextBySystem(system);
    return context || !system ? context : AppendContext(system);
}

CMMGContext* CMMObject::AppendContext(CMMSystem* system)
{
    CMMGContext* context = m_contexts.Append(std::make_unique<CMMGContext>(this, system));
    SetModified();
    return context;
}

const std::string& CMMObject::GetGraphicInfo(const CMMSystem* system) const
{
    const CMMGContext* context = FindContextBySystem(system);
    return context ? context->GetLayoutText() : kNoLayout;
}

std::string CMMObject::SetGraphicInfo(const CMMSystem* system, std::string text)
{
    CMMGContext* context = FindContextBySystem(system);
    return context ? context->SetLayoutText(std::move(text)) : kNoLayout;
}

const std::string& CMMObject::GetGraphicInfo2(const CMMSystem* system) const
{
    const CMMGContext* context = FindContextBySystem(system);
    return context ? context->GetLayoutText2() : kNoLayout;
}

std::string CMMObject::SetGraphicInfo2(const CMMSystem* system, std::string text)
{
    CMMGContext* context = FindContextBySystem(system);
    return context ? context->SetLayoutText2(std::move(text)) : kNoLayout;
}

void CMMObject::ClearGraphicInfo()
{
    for (CMMGContext* context : m_contexts)
        context->ClearLayoutTexts();
}

} // namespace pwk

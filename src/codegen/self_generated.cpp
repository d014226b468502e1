#include "codegen/self_generated_bodies.h"
#include "model/project.h"
#include "model/static/class.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace pwk {
namespace {

/// Serialize and Dump override operations of the class library's root class.
bool IsLibraryOverride(SelfGenerated kind)
{
    return kind == SelfGenerated::Serialize || kind == SelfGenerated::Dump;
}

bool IsWanted(SelfGenerated kind, CMMOMT::CodeGenerationKind generator)
{
    using enum CMMOMT::CodeGenerationKind;
    return IsLibraryOverride(kind) ? generator == VisualCppNoTemplate || generator == VisualCpp : generator != None;
}

struct Prototype
{
    std::string returnType;
    std::string name;
    std::string_view signature;
};

Prototype PrototypeOf(const CMMClass& cls, SelfGenerated kind)
{
    switch (kind)
    {
    case SelfGenerated::Constructor: return {"", cls.GetName(), "( )"};
    case SelfGenerated::Destructor: return {"", '~' + cls.GetName(), "( )"};
    case SelfGenerated::Serialize: return {"void", "Serialize", "(CArchive& ar)"};
    case SelfGenerated::Dump: return {"void", "Dump", "(CDumpContext &dc)"};
    }
    return {};
}

CMMClassOperation* Create(CMMClass& cls, SelfGenerated kind)
{
    const Prototype prototype = PrototypeOf(cls, kind);
    CMMClassOperation* operation = cls.CreateOperation(prototype.name, prototype.returnType);
    operation->SetSignature(prototype.signature);
    operation->SetBodyCode(UpdateBody(cls, kind, {}));
    operation->SetReservedWord(true);
    cls.SetSelfGeneratedState(kind, operation);
    if (kind == SelfGenerated::Dump)
    {
        operation->SetPreText("\n#ifdef _DEBUG\n");
        operation->SetPostText("\n#endif\t\t//_DEBUG\n");
    }
    operation->SetVirtual(IsLibraryOverride(kind));
    operation->SetAccess(Access::Public);
    operation->SetDescription(FormatMessage(Msg::GeneratedFunctionNote, ""));
    return operation;
}

void FollowClassName(CMMClassOperation& operation, SelfGenerated kind)
{
    if (IsLibraryOverride(kind))
        return;
    if (std::string name = PrototypeOf(*operation.GetClass(), kind).name; name != operation.GetName())
        operation.SetName(std::move(name));
}

/// Every reader of the body comes here, and merely looking must not count as a change.
void RebuildBody(CMMClassOperation& operation, SelfGenerated kind)
{
    const std::string& stored = operation.GetStoredBodyCode();
    if (std::string body = UpdateBody(*operation.GetClass(), kind, stored); body != stored)
        operation.SetBodyCode(std::move(body));
}

/// Sets a class's mark for a scope, and puts back what it was.
class RefreshMark
{
public:
    explicit RefreshMark(bool& mark) : m_mark(mark), m_wasSet(std::exchange(mark, true)) {}
    RefreshMark(const RefreshMark&) = delete;
    RefreshMark& operator=(const RefreshMark&) = delete;
    ~RefreshMark() { m_mark = m_wasSet; }

    /// False when this class is being refreshed further up the stack.
    bool Entered() const { return !m_wasSet; }

private:
    bool& m_mark;
    bool m_wasSet;
};

/// A change of a class on its way down to the descendants. Each keeps its mark until the change is through, so that
/// none is reached twice by the many ways that multiple inheritance can open to it.
class DescendantWalk
{
public:
    DescendantWalk() : m_outer(s_current ? s_current : this) { s_current = m_outer; }
    DescendantWalk(const DescendantWalk&) = delete;
    DescendantWalk& operator=(const DescendantWalk&) = delete;
    ~DescendantWalk()
    {
        if (!IsOutermost())
            return;
        for (bool* mark : s_held)
            *mark = false;
        s_held.clear();
        s_current = nullptr;
    }

    /// False while the walk is part of a change that reached this class from an ancestor.
    bool IsOutermost() const { return m_outer == this; }

    /// Sets the mark of a class that the change has reached, until the walk ends. False when it was set already.
    bool Reach(bool& mark)
    {
        if (mark)
            return false;
        mark = true;
        s_held.push_back(&mark);
        return true;
    }

private:
    static inline DescendantWalk* s_current = nullptr;
    // One walk runs at a time, so the marks of all of them can share a list, which keeps its room from one to the next.
    static inline std::vector<bool*> s_held;

    DescendantWalk* m_outer;
};

} // namespace

CMMClassOperation* CMMClass::GenerateSelfGenerated(SelfGenerated kind, SelfGeneratedMode mode)
{
    const SelfGeneratedState state = GetSelfGeneratedState(kind);
    if (state.IsPending() && mode == SelfGeneratedMode::Refresh && IsWanted(kind, GetProject()->GetGenerateType()))
        return TestAnyStateFlag(ProjectState::RepositoryLoad) ? nullptr : Create(*this, kind);

    CMMClassOperation* operation = state.GetOperation();
    if (!operation)
        return nullptr;
    FollowClassName(*operation, kind);
    if (mode == SelfGeneratedMode::Rebuild)
        RebuildBody(*operation, kind);
    else
        operation->CMMObject::SetModified(kChanged);
    return operation;
}

void CMMClass::RefreshSelfGenerated()
{
    if (TestAnyStateFlag(kProjectBusy))
        return;
    // A class that is being refreshed takes the marks of its ancestors, but passes them on to nobody.
    if (!m_refreshingSelfGenerated)
        LetGoOfHeldMarks();
    if (const RefreshMark refreshing(m_refreshingSelfGenerated); refreshing.Entered())
    {
        for (const SelfGenerated kind : kSelfGeneratedKinds)
            GenerateSelfGenerated(kind, SelfGeneratedMode::Refresh);
    }
}

void CMMClass::RegenerateSelfGenerated()
{
    if (TestAnyStateFlag(ProjectState::Saving))
        return;
    for (const SelfGenerated kind : kSelfGeneratedKinds)
        GenerateSelfGenerated(kind, SelfGeneratedMode::Rebuild);
}

void CMMClass::RepairSelfGenerated()
{
    for (const SelfGenerated kind : kSelfGeneratedKinds)
    {
        if (!GetSelfGeneratedState(kind).IsNone())
            continue;
        SetSelfGeneratedState(kind, SelfGeneratedState::Pending());
        GenerateSelfGenerated(kind, SelfGeneratedMode::Refresh);
    }
}

void CMMClass::AdoptSelfGenerated()
{
    for (const SelfGenerated kind : kSelfGeneratedKinds)
    {
        if (GetSelfGeneratedState(kind).GetOperation())
            continue;
        CMMClassOperation* operation =
            m_operations.FindByName(PrototypeOf(*this, kind).name, std::mem_fn(&CMMClassOperation::GetReservedWord));
        // Serialize and Dump come with the first attribute.
        const bool wasDue =
            IsWanted(kind, GetProject()->GetGenerateType()) && !(IsLibraryOverride(kind) && m_attributes.empty());
        if (operation || wasDue)
            SetSelfGeneratedState(kind, operation);
    }
}

// The mark is the class's own, so the change goes on to the descendants of the descendants, and each of them refreshes
// the bodies that name its base.
void CMMClass::SetModified(ModifiedFlags flags)
{
    if (DescendantWalk walk; walk.Reach(m_refreshingSelfGenerated))
    {
        MarkLibraryOverrides(1);
        // A change that comes from an ancestor is part of the ancestor's walk, and goes on at once.
        if (m_deferredChanges && walk.IsOutermost())
        {
            ++m_deferredChanges->count;
            m_deferredChanges->flags |= flags & Modified::Unsaved;
        }
        else
            MarkDescendants(flags & Modified::Unsaved, 1);
    }
    CMMObject::SetModified(flags);
}

void CMMClass::MarkLibraryOverrides(std::uint32_t times)
{
    // What a refresh does to those that are there: they follow no name.
    for (const SelfGenerated kind : {SelfGenerated::Serialize, SelfGenerated::Dump})
    {
        if (CMMClassOperation* operation = GetSelfGeneratedState(kind).GetOperation())
            operation->SetModifiedTimes(kChanged, times);
    }
}

void CMMClass::MarkAsDescendant(ModifiedFlags flags, std::uint32_t times)
{
    if (DescendantWalk walk; walk.Reach(m_refreshingSelfGenerated))
    {
        MarkLibraryOverrides(times);
        MarkDescendants(flags, times);
    }
    SetModifiedTimes(flags, times);
}

void CMMClass::MarkDescendants(ModifiedFlags flags, std::uint32_t times)
{
    if (times == 0)
        return;
    KnowDirectDescendants();
    std::erase_if(m_directDescendants.walked, [this](CMMClass* descendant) { return HoldMarksOf(descendant); });
    if (m_heldMarks.classes + m_heldMarks.operations > 0)
    {
        // What MarkAsDescendant does to each of them, and MarkLibraryOverrides to their Serialize and Dump.
        m_heldMarks.times += times;
        m_heldMarks.time = Now();
        GetOwner()->SetModifiedTimes(kChanged, std::uint64_t(m_heldMarks.operations) * CountedMarks(kChanged, times));
        GetOwner()->SetModifiedTimes(flags, std::uint64_t(m_heldMarks.classes) * CountedMarks(flags, times));
    }
    // By place, as the list is the class's own and is renewed should an inheritance change on the way.
    const std::vector<CMMClass*>& walked = m_directDescendants.walked;
    for (std::size_t i = 0; i < walked.size(); ++i)
        walked[i]->MarkAsDescendant(flags, times);
}

bool CMMClass::HoldMarksOf(CMMClass* descendant)
{
    // One that a walk has reached, or that is being refreshed, takes a mark without passing it on.
    if (descendant->GetHeldMarks() || descendant->m_refreshingSelfGenerated ||
        descendant->HasDirectDescendants())
        return false;
    const std::span<CMMClass* const> ancestors = descendant->GetDirectAncestors();
    if (ancestors.size() != 1 || ancestors.front() != this)
        return false;
    descendant->HoldMarksAt(&m_heldMarks, &HeldMarks::classes);
    m_heldLeaves.insert(descendant);
    for (const SelfGenerated kind : {SelfGenerated::Serialize, SelfGenerated::Dump})
    {
        if (CMMClassOperation* operation = descendant->GetSelfGeneratedState(kind).GetOperation())
            operation->HoldMarksAt(&m_heldMarks, &HeldMarks::operations);
    }
    return true;
}

void CMMClass::LetGoOfHeldMarks()
{
    const HeldMarks* held = GetHeldMarks();
    if (!held)
        return;
    for (const SelfGenerated kind : {SelfGenerated::Serialize, SelfGenerated::Dump})
    {
        CMMClassOperation* operation = GetSelfGeneratedState(kind).GetOperation();
        if (operation && operation->GetHeldMarks() == held)
            operation->LetGoOfHeldMarks();
    }
    CMMObject::LetGoOfHeldMarks();
    // The ancestor walks it again while it lists it.
    const CMMClass* holder = held->holder;
    holder->m_heldLeaves.erase(this);
    std::vector<CMMClass*>& walked = holder->m_directDescendants.walked;
    if (holder->IsKnown(kDirectDescendantsKnown) && holder->m_directDescendants.links.contains(this) &&
        std::ranges::find(walked, this) == walked.end())
        walked.push_back(this);
}

void CMMClass::NoteInheritanceChange(const CMMClassRole* role) const
{
    const_cast<CMMClass*>(this)->LetGoOfHeldMarks();
    HoldInheritanceChange(role);
}

CMMClass::DescendantChangesDeferral::DescendantChangesDeferral(CMMClass* cls) : m_class(cls)
{
    m_class->m_deferredChanges.emplace();
}

CMMClass::DescendantChangesDeferral::~DescendantChangesDeferral()
{
    const DeferredChanges changes = *std::exchange(m_class->m_deferredChanges, std::nullopt);
    if (changes.count == 0)
        return;
    // Each change walked from this class, whose mark kept a cycle of inheritances from coming back to it.
    if (DescendantWalk walk; walk.Reach(m_class->m_refreshingSelfGenerated))
        m_class->MarkDescendants(changes.flags, changes.count);
}

} // namespace pwk

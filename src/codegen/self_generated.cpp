#include "codegen/self_generated_bodies.h"
#include "model/project.h"
#include "model/static/class.h"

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
        if (m_outer != this)
            return;
        for (bool* mark : m_held)
            *mark = false;
        s_current = nullptr;
    }

    /// Sets the mark of a class that the change has reached, until the walk ends. False when it was set already.
    bool Reach(bool& mark)
    {
        if (mark)
            return false;
        mark = true;
        m_outer->m_held.push_back(&mark);
        return true;
    }

private:
    static inline DescendantWalk* s_current = nullptr;

    DescendantWalk* m_outer;
    std::vector<bool*> m_held;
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
        for (const SelfGenerated kind : {SelfGenerated::Serialize, SelfGenerated::Dump})
        {
            if (!GetSelfGeneratedState(kind).IsPending())
                GenerateSelfGenerated(kind, SelfGeneratedMode::Refresh);
        }
        // By place, as the list is the class's own and is renewed should an inheritance change on the way.
        const std::vector<CMMClass*>& descendants = CollectDirectDescendants();
        for (std::size_t i = 0; i < descendants.size(); ++i)
            descendants[i]->SetModified(flags & Modified::Unsaved);
    }
    CMMObject::SetModified(flags);
}

} // namespace pwk

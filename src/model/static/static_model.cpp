/*
 * Owns the classes and associations of a project's static model, and creates, links, moves, checks
 * and deletes them. The order of the two lists carries meaning: searches by repository key answer
 * the earliest match, collected results are sorted by it, and an ancestor is moved ahead of its
 * descendants when an ordered inheritance is made. m_keyHolders and m_linkedMembers are side
 * indexes that refer to elements without owning them. An association is built before its roles,
 * and in a full clearing the associations go before the classes.
 */
#include "model/static/static_model.h"

#include "model/project.h"
#include "model/static/distinct_list.h"
#include "model/workspace.h"

#include <algorithm>

namespace pwk {

CMMOMTStatic::CMMOMTStatic(CMMOMT* project, std::string name) : CMMOMTModel(project, std::move(name))
{
    CreateDefaultSystem();
}

CMMOMTStatic::~CMMOMTStatic()
{
    DeleteEverything();
}

void CMMOMTStatic::DeleteEverything()
{
    // Associations go first: the destructor of a role still reaches the classes at its ends to
    // leave their lists, so those classes must be alive.
    m_associations.Clear();
    // DeleteClass takes the visited class out of the list, so ForEachClass has to bear removals
    // during its walk.
    ForEachClass([this](CMMClass* each) { DeleteClass(each); });
    m_classes.DropIndex();
    m_keyHolders.clear();
}

void CMMOMTStatic::ReInitialize()
{
    DeleteEverything();
    CMMOMTModel::ReInitialize();
}

void CMMOMTStatic::RebuildIndexes()
{
    m_classes.DropIndex();
    m_associations.DropIndex();
    // Emptied before the walk, or members that are gone would stay in it as dangling pointers.
    m_linkedMembers.clear();
    for (CMMClass* each : m_classes)
    {
        for (const CMMClassAttribut* attribute : each->GetAttributeList())
            NoteRepositoryLink(attribute, attribute->IsLinked());
        for (const CMMClassOperation* operation : each->GetOperationList())
            NoteRepositoryLink(operation, operation->IsLinked());
    }
}

void CMMOMTStatic::NoteRepositoryLink(const CMMObject* member, bool linked)
{
    // Either branch may repeat what is already so, which lets ReplaceLink report the present state
    // without knowing the earlier one.
    if (linked)
        m_linkedMembers.insert(member);
    else
        m_linkedMembers.erase(member);
}

void CMMOMTStatic::Check(CheckFlags flags)
{
    // The same flags go down to the classes and associations, where further bits select the work,
    // as checkOperations does for operations.
    if (!flags.Has(checkStaticModel))
        return;
    CMMOMTModel::Check(flags);
    ForEachClass([flags](CMMClass* each) { each->Check(flags); });
    ForEachAssociation([flags](CMMClassAssociation* each) { each->Check(flags); });
}

void CMMOMTStatic::PrepareSave()
{
    ForEachClass([](CMMClass* each) { each->RegenerateSelfGenerated(); });
}

void CMMOMTStatic::UpgradeFormat(int oldVersion, int newVersion)
{
    const auto upgrade = [=](CMMObject* object) { object->UpgradeFormat(oldVersion, newVersion); };
    ForEachClass(upgrade);
    ForEachAssociation(upgrade);
}

void CMMOMTStatic::ReportContents() const
{
    if (m_classes.empty())
        return;
    std::size_t attributes = 0;
    std::size_t operations = 0;
    for (const CMMClass* each : m_classes)
    {
        attributes += each->GetAttributeList().size();
        operations += each->GetOperationList().size();
    }
    // The default system is not counted: three systems are reported as two. The test for empty
    // keeps the unsigned 0 - 1 from wrapping to a huge number.
    const std::size_t userSystems = m_systems.empty() ? 0 : m_systems.size() - 1;
    ReportMessage(Msg::LoadedClasses, nullptr, nullptr, m_classes.size(), m_associations.size(), userSystems);
    ReportMessage(Msg::LoadedMembers, nullptr, nullptr, attributes, operations);
}

void CMMOMTStatic::DeleteSystem(CMMSystem* system)
{
    // A system of another model is ignored. The base class drops the system last, after the
    // classes have left it.
    if (!ContainsSystem(system))
        return;
    if (IsDefaultSystem(system))
        ForEachClass([system](CMMClass* each) { each->RemoveFromSystem(system); });
    else
    {
        // A class with nothing in the system has nothing to do, and no class can come into a system that is not the
        // default by leaving another: so only those that lie in it are asked, in the order of the list.
        for (const Handle<CMMClass>& each : ClassesWithPartsIn(system))
        {
            // The list was collected beforehand, and a class in it may be deleted while an earlier
            // one leaves the system; its handle is then null.
            if (each)
                each->RemoveFromSystem(system);
        }
    }
    CMMOMTModel::DeleteSystem(system);
}

// A class counts as soon as one of its roles, attributes or operations lies in the system, even if
// the class itself does not. The result holds handles because the caller changes the model while
// walking it.
std::vector<Handle<CMMClass>> CMMOMTStatic::ClassesWithPartsIn(const CMMSystem* system) const
{
    DistinctList<CMMClass*> classes;
    const auto add = [&](CMMObject* end) {
        // The cast drops null ends and ends that are associations, and ContainsClass drops classes
        // that are not in this model's list.
        if (auto* cls = dynamic_cast<CMMClass*>(end); cls && ContainsClass(cls))
            classes.Add(cls);
    };
    for (CMMObject* object : system->GetObjects())
    {
        if (auto* role = dynamic_cast<CMMClassRole*>(object))
        {
            add(role->GetClass());
            add(role->GetEndObject());
        }
        else if (auto* attribute = dynamic_cast<CMMClassAttribut*>(object))
            add(attribute->GetClass());
        else if (auto* operation = dynamic_cast<CMMClassOperation*>(object))
            add(operation->GetClass());
        else
            add(dynamic_cast<CMMClass*>(object));
    }
    std::vector<CMMClass*> ordered = classes.Take();
    // The objects of the system come in their own order; sorting makes the classes leave in the
    // order of the class list.
    std::ranges::sort(ordered, [this](const CMMClass* a, const CMMClass* b) { return m_classes.IsBefore(a, b); });
    return {ordered.begin(), ordered.end()};
}

std::string CMMOMTStatic::NextClassName()
{
    // With the counter at 4 this gives "Class_4" and leaves the counter at 5.
    return "Class_" + std::to_string(m_classCounter++);
}

CMMClass* CMMOMTStatic::AppendClass(std::unique_ptr<CMMClass> added)
{
    CMMClass* appended = m_classes.Append(std::move(added));
    SetModified();
    return appended;
}

CMMClass* CMMOMTStatic::CreateClass(std::string name)
{
    return AppendClass(std::make_unique<CMMClass>(this, name.empty() ? NextClassName() : std::move(name)));
}

CMMClass* CMMOMTStatic::DuplicateClass(const CMMClass* source)
{
    auto copy = std::make_unique<CMMClass>(this, source->GetName());
    // The values are copied while the class is still outside the list, so the list never holds a
    // half-filled copy.
    copy->CopyValues(source);
    CMMClass* appended = AppendClass(std::move(copy));

    // The copied constructor and destructor still bear the source's name.
    for (const SelfGenerated kind : {SelfGenerated::Constructor, SelfGenerated::Destructor})
    {
        // Pending and none both give a null operation and are passed over. Without the test,
        // Refresh would create a pending operation that the source does not have yet.
        if (appended->GetSelfGeneratedState(kind).GetOperation())
            appended->GenerateSelfGenerated(kind, SelfGeneratedMode::Refresh);
    }
    return appended;
}

void CMMOMTStatic::DeleteClass(CMMClass* deleted)
{
    // Leaves the list first, so that nothing refreshes a class that is about to go.
    const std::unique_ptr<CMMClass> owned = m_classes.Extract(deleted);
    // Extract gives null for a class that is not in this list, so such a call does nothing.
    // Otherwise the class lives until the end of this method, which lets the last line still read
    // its name.
    if (!owned)
        return;
    owned->DeleteAllRoles();
    GetProject()->RemoveType(owned->GetName());
}

void CMMOMTStatic::MoveClass(CMMClass* moved, CMMSystem* target, CMMSystem* source, TransferMode mode)
{
    if (target == source || !ContainsClass(moved) || target->GetModelKind() != ModelKind::Static)
        return;

    // A system of another model cannot take this class itself, so the class is duplicated there
    // and, for a move, deleted here. If that model already has a class of the same name, nothing
    // changes on either side.
    if (target->GetOwner() != this)
    {
        CMMOMTStatic* targetModel = target->GetProject()->GetStaticModel();
        if (targetModel->FindClassByName(moved->GetName()))
            return;
        targetModel->DuplicateClass(moved)->AddToSystem(target);
        if (mode == TransferMode::Move)
            DeleteClass(moved);
        return;
    }

    // Within the model no duplicate is made: a copy just puts the same class into a second system.
    // For a move the class and its members join the target before the class leaves the source, so
    // it is not without a system in between.
    moved->AddToSystem(target);
    if (mode == TransferMode::Move && ContainsSystem(source))
    {
        moved->ForEachMember([target](CMMObject* member) { member->AddToSystem(target); });
        moved->RemoveFromSystemKeep(source);
    }
}

CMMClass* CMMOMTStatic::FindClassById(ObjectId id) const
{
    // The project is searched as a whole, so a class that is found may belong elsewhere and is
    // then answered as null.
    CMMClass* found = GetProject()->FindElement<CMMClass>(id);
    return ContainsClass(found) ? found : nullptr;
}

CMMClass* CMMOMTStatic::FindClassByName(std::string_view name) const
{
    return m_classes.FindByName(name);
}

template <class T>
T* CMMOMTStatic::FindByKey(const NamedList<T>& list, RepositoryKey key) const
{
    T* first = nullptr;
    for (auto [entry, last] = m_keyHolders.equal_range(key); entry != last; ++entry)
    {
        T* holder = GetProject()->FindElement<T>(entry->second);
        // Contains comes first and keeps a null holder from being dereferenced. The key is
        // compared again, since an entry counts only while its element still bears that key. If
        // the classes at positions 5 and 2 both hold key 7, the one at 2 is the answer, whatever
        // the order of the entries.
        if (list.Contains(holder) && holder->GetRepositoryKey() == key && (!first || list.IsBefore(holder, first)))
            first = holder;
    }
    return first;
}

CMMClass* CMMOMTStatic::FindClassByLink(RepositoryKey key) const
{
    return FindByKey(m_classes, key);
}

CMMClassAssociation* CMMOMTStatic::CreateEmptyAssociation(std::string name, KindWord kind)
{
    CMMClassAssociation* association =
        m_associations.Append(std::make_unique<CMMClassAssociation>(this, std::move(name)));
    association->SetKind(kind);
    SetModified();
    return association;
}

CMMClassAssociation* CMMOMTStatic::Link(std::string name, KindWord kind, CMMLinkEnd* first, CMMLinkEnd* second)
{
    CMMClassAssociation* association = CreateEmptyAssociation(std::move(name), kind);
    // The roles take the association in their constructor, so it has to exist already. The order
    // of the two calls matters: for an inheritance the first end is the ancestor.
    association->AppendRole(first->CreateRole(association));
    association->AppendRole(second->CreateRole(association));
    return association;
}

CMMClassAssociation* CMMOMTStatic::CreateAssociation(std::string name, KindWord kind, CMMLinkEnd* first,
                                                     CMMLinkEnd* second)
{
    // Only the kind is tested here. CreateOrderedAssociation also tests the two classes and puts
    // an ancestor in front; both answer null when the link is not allowed.
    return CanLinkDirect(kind) ? Link(std::move(name), kind, first, second) : nullptr;
}

CMMClassAssociation* CMMOMTStatic::CreateOrderedAssociation(std::string name, KindWord kind, CMMClass* first,
                                                            CMMClass* second)
{
    if (!CanLink(kind, first, second))
        return nullptr;
    CMMClassAssociation* association = Link(std::move(name), kind, first, second);
    if (KindCode(kind) == AssociationKind::Inheritance)
        OrderInheritance(first, second);
    return association;
}

CMMClassAssociation* CMMOMTStatic::AddClassToAssociation(KindWord kind, CMMClassAssociation* association,
                                                         CMMClass* joining)
{
    if (kind != association->GetKindCode())
    {
        ReportMessage(Msg::IncompatibleAssociationType, association, nullptr);
        return nullptr;
    }
    return association->AddClass(joining) ? association : nullptr;
}

void CMMOMTStatic::DeleteAssociation(CMMClassAssociation* association)
{
    // The extracted association is not kept, so it is destroyed here together with the roles it
    // owns.
    m_associations.Extract(association);
}

// Moves the ancestor, and those of its own ancestors that come too late, to just before the
// descendant. Take the list D, X, G, A, where A is the ancestor of D and G that of A. Both G and A
// are late; moving G gives G, D, X, A, and moving A then gives G, A, D, X.
void CMMOMTStatic::OrderInheritance(CMMClass* ancestor, const CMMClass* descendant)
{
    if (!m_classes.IsBefore(descendant, ancestor))
        return;
    std::vector<CMMClass*> late = ancestor->CollectAllAncestors();
    late.push_back(ancestor);
    std::erase_if(late, [&](const CMMClass* each) { return !m_classes.IsBefore(descendant, each); });
    // Each class lands directly before the descendant and so behind those moved earlier. Sorting
    // first therefore keeps the late classes in their present order among themselves.
    std::ranges::sort(late, [this](const CMMClass* a, const CMMClass* b) { return m_classes.IsBefore(a, b); });
    for (const CMMClass* each : late)
        m_classes.MoveBefore(each, descendant);
}

CMMClassAssociation* CMMOMTStatic::FindAssociationByName(std::string_view name) const
{
    return m_associations.FindByName(name);
}

CMMClassAssociation* CMMOMTStatic::FindAssociationByLink(RepositoryKey key) const
{
    return FindByKey(m_associations, key);
}

std::vector<CMMClassAssociation*> CMMOMTStatic::CollectAssociationsOfClass(const CMMClass* end, KindWord mask) const
{
    // A class can hold several roles in one association, which must still be listed once.
    DistinctList<CMMClassAssociation*> distinct;
    for (const CMMClassRole* role : end->GetRoleList())
    {
        if (role->GetAssociation()->GetKind().HasAny(mask))
            distinct.Add(role->GetAssociation());
    }
    std::vector<CMMClassAssociation*> associations = distinct.Take();
    std::ranges::sort(associations, [this](const auto* a, const auto* b) { return m_associations.IsBefore(a, b); });
    return associations;
}

std::vector<CMMClassAssociation*> CMMOMTStatic::CollectAssociationsBetween(const CMMClass* first,
                                                                           const CMMClass* second, KindWord mask) const
{
    std::vector<CMMClassAssociation*> associations = CollectAssociationsOfClass(first, mask);
    // Erasing keeps the order of the list that CollectAssociationsOfClass has sorted.
    std::erase_if(associations,
                  [second](const CMMClassAssociation* each) { return each->CollectRolesOfClass(second).empty(); });
    return associations;
}

void CMMOMTStatic::RemoveUnusedType(std::string typeName)
{
    // The type stays if it is basic, names a class or is still used by some class. A caller that
    // gives up a type must therefore change its own member first, or that use is found here.
    if (IsBasicType(typeName) || FindClassByName(typeName) ||
        m_classes.FindIf([&](const CMMClass* each) { return each->UsesTypeName(typeName); }))
        return;
    GetProject()->RemoveType(typeName);
    ReportMessage(Msg::RemovingType, nullptr, nullptr, typeName);
}

void CMMOMTStatic::RepairSelfGenerated()
{
    ReportMessage(Msg::RepairStart, nullptr, nullptr);
    CMMWorkspace* workspace = GetWorkspace();
    workspace->BeginProgress();
    workspace->ShowProgress(FormatMessage(Msg::RepairTitle), 1, static_cast<int>(m_classes.size()));
    workspace->SetProgressStep(kStepDeeper);
    workspace->ShowProgress("<None>", kSameStep, 1);
    workspace->SetProgressStep(kStepDeeper);

    // The visitor returns true to stop the walk, and ForEachClass passes that on as cancelled.
    // Classes repaired before the stop stay repaired.
    const bool cancelled = ForEachClass([workspace](CMMClass* each) {
        if (!workspace->ShowProgress(each->GetName()))
            return true;
        each->RepairSelfGenerated();
        return false;
    });

    // The two steps back match the two steps deeper above and are taken after a cancelled walk as
    // well, so the progress display is closed at the level where it began.
    workspace->SetProgressStep(kStepBack);
    workspace->SetProgressStep(kStepBack);
    workspace->EndProgress();
    ReportMessage(cancelled ? Msg::RepairAborted : Msg::RepairComplete, nullptr, nullptr);
}

} // namespace pwk

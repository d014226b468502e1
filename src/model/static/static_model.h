#pragma once

#include "model/handle.h"
#include "model/model.h"
#include "model/static/association.h"
#include "model/static/class.h"

#include <unordered_set>
#include <vector>

namespace pwk {

/// The classes and associations of a project. In the class list an ancestor stands before its descendants.
class CMMOMTStatic final : public CMMOMTModel
{
public:
    CMMOMTStatic(CMMOMT* project, std::string name);
    ~CMMOMTStatic() override;

    std::string GetTypeName() const override { return "static model"; }
    ModelKind GetModelKind() const override { return ModelKind::Static; }
    void Check(CheckFlags flags) override;
    void ReInitialize() override;
    void PrepareSave() override;
    void ReportContents() const override;
    void UpgradeFormat(int oldVersion, int newVersion) override;
    /// Deletes the classes and roles that lie in no other system with it.
    void DeleteSystem(CMMSystem* system) override;

    /// A class in the current system. An empty name gets a made-up one.
    CMMClass* CreateClass(std::string name);
    CMMClass* DuplicateClass(const CMMClass* source);
    /// Its roles go too, and with them the associations that cannot do without.
    void DeleteClass(CMMClass* deleted);
    /// Drops a class of this model on a system. Another project gets a copy, unless it has a class of that name.
    void MoveClass(CMMClass* moved, CMMSystem* target, CMMSystem* source, TransferMode mode);

    /// Safe with a pointer to a class that has been deleted.
    bool ContainsClass(const CMMClass* candidate) const { return m_classes.Contains(candidate); }
    CMMClass* FindClassById(ObjectId id) const;
    CMMClass* FindClassByName(std::string_view name) const;
    CMMClass* FindClassByLink(RepositoryKey key) const;
    const OwningList<CMMClass>& GetClassList() const { return m_classes.Items(); }
    template <class Visit>
    auto ForEachClass(Visit&& visit) const
    {
        return m_classes.ForEach(visit);
    }

    // The link rules. They are silent; CanLink turns the kind New into an n-link and sets or clears its reflexive mark.
    static bool CanLink(KindWord& kind, const CMMLinkEnd* first, const CMMLinkEnd* second);
    static bool CanLinkDirect(KindWord kind);
    static bool CanExtendAssociation(KindWord kind, const CMMClassAssociation* association, const CMMClass* joining);

    /// Links two classes, when CanLink agrees. The first is the ancestor of an inheritance, the whole of an
    /// aggregation.
    CMMClassAssociation* CreateOrderedAssociation(std::string name, KindWord kind, CMMClass* first, CMMClass* second);
    /// Links two ends of any sort, when CanLinkDirect agrees.
    CMMClassAssociation* CreateAssociation(std::string name, KindWord kind, CMMLinkEnd* first, CMMLinkEnd* second);
    /// An association whose roles the caller adds.
    CMMClassAssociation* CreateEmptyAssociation(std::string name, KindWord kind);
    /// Gives the association one more end. Null when it is of another kind, or an inheritance refuses the class.
    CMMClassAssociation* AddClassToAssociation(KindWord kind, CMMClassAssociation* association, CMMClass* joining);
    void DeleteAssociation(CMMClassAssociation* association);
    /// Moves the ancestor, and those of its own ancestors that need it, in front of the descendant.
    void OrderInheritance(CMMClass* ancestor, const CMMClass* descendant);

    bool ContainsAssociation(const CMMClassAssociation* candidate) const { return m_associations.Contains(candidate); }
    CMMClassAssociation* FindAssociationByName(std::string_view name) const;
    CMMClassAssociation* FindAssociationByLink(RepositoryKey key) const;
    /// In model order, those whose kind word has a bit of the mask.
    std::vector<CMMClassAssociation*> CollectAssociationsOfClass(const CMMClass* end, KindWord mask) const;
    std::vector<CMMClassAssociation*> CollectAssociationsBetween(const CMMClass* first, const CMMClass* second,
                                                                 KindWord mask) const;
    const OwningList<CMMClassAssociation>& GetAssociationList() const { return m_associations.Items(); }
    template <class Visit>
    auto ForEachAssociation(Visit&& visit) const
    {
        return m_associations.ForEach(visit);
    }

    bool HasRepositoryLinks() const { return !m_linkedMembers.empty(); }
    /// Takes the name off the project's type list, unless it is a basic type or a class uses it.
    void RemoveUnusedType(std::string typeName);
    /// The repair phase: every class gets back the self-generated operations that the user deleted.
    void RepairSelfGenerated();
    /// For a reader that has filled the lists, the names and the members' links directly.
    void RebuildIndexes();

    void Serialize(ProjectArchive& ar) override;
    void FinishLoad(ProjectArchive& ar) override;
    void SerializeClassCounter(ProjectArchive& ar);

private:
    // Objects draw on the name counters, and report their renames, keys and links.
    friend class CMMClass;
    friend class CMMClassAssociation;
    friend class CMMClassAttribut;
    friend class CMMClassOperation;
    friend class CMMLinkEnd;
    friend class CMMClassRole;

    std::string NextClassName();
    CMMClass* AppendClass(std::unique_ptr<CMMClass> added);
    CMMClassAssociation* Link(std::string name, KindWord kind, CMMLinkEnd* first, CMMLinkEnd* second);
    void NoteRepositoryLink(const CMMObject* member, bool linked);
    template <class T>
    T* FindByKey(const NamedList<T>& list, RepositoryKey key) const;
    void DeleteEverything();
    /// The classes that lie in the system, or have a member or a role there.
    std::vector<Handle<CMMClass>> ClassesWithPartsIn(const CMMSystem* system) const;

    NamedList<CMMClass> m_classes;
    NamedList<CMMClassAssociation> m_associations;
    std::unordered_set<const CMMObject*> m_linkedMembers;
    /// Who has ever had each repository key. A look-up sees whether they still exist and have it.
    std::unordered_multimap<RepositoryKey, ObjectId> m_keyHolders;
    std::uint32_t m_classCounter = 1;
    std::uint32_t m_associationCounter = 1;
    /// Raised whenever a role may have joined or left an inheritance at one of its ends.
    std::uint64_t m_inheritanceEpoch = 1;
};

} // namespace pwk

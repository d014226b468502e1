#pragma once

#include "model/static/association_kind.h"
#include "model/static/link_end.h"
#include "model/static/role.h"

#include <span>
#include <vector>

namespace pwk {

struct LoadedParts;

/// A link between two or more ends. Inheritances, aggregations and constraint links are associations too.
class CMMClassAssociation final : public CMMLinkEnd
{
public:
    enum class JoinMode
    {
        Plain = 0,
        AsAssociationClass = 1,
    };

    /// Made by CMMOMTStatic.
    CMMClassAssociation(CMMOMTStatic* model, std::string name);
    CMMClassAssociation(CMMOMTModel* owner, ForLoading);
    ~CMMClassAssociation() override;

    std::string GetTypeName() const override { return "association"; }
    /// Makes the name unique within the model.
    std::string SetName(std::string name) override;
    void Check(CheckFlags flags) override;
    void UpgradeFormat(int oldVersion, int newVersion) override;
    void ClearOptionFlags() override;
    void ClearGraphicInfo() override;

    KindWord GetKind() const { return m_kind; }
    AssociationKind GetKindCode() const { return KindCode(m_kind); }
    bool IsInheritance() const { return m_kind.Has(AssociationKind::Inheritance); }
    bool IsVirtualInheritance() const { return m_kind.Has(AssociationKind::VirtualInheritanceFlag); }
    std::string GetKindText() const;
    bool CanChangeKind(KindWord kind) const;
    /// Keeps the old kind, without a message, unless CanChangeKind agrees.
    KindWord SetKind(KindWord kind);

    /// Without the roles of other associations that end here, which GetRoleList includes.
    const OwningList<CMMClassRole>& GetOwnRoles() const { return m_ownRoles; }
    std::size_t CountRoles() const { return m_ownRoles.size(); }
    /// The ancestor's role in an inheritance, the whole's in an aggregation.
    CMMClassRole* GetFirstRole() const { return m_ownRoles.First(); }
    std::vector<CMMClassRole*> CollectRolesOfClass(const CMMClass* endClass) const;
    /// The classes at the ends, each once.
    std::vector<CMMClass*> CollectClasses() const { return CollectOtherClasses(nullptr); }
    std::vector<CMMClass*> CollectOtherClasses(const CMMClass* excluded) const;

    /// The class that the association is shown as, and its role; null when there is none.
    CMMClass* GetAssociationClass() const;
    CMMClassRole* GetClassRole() const;
    /// Refused when there is one already, and for every kind but n-link and aggregation.
    CMMClassRole* SetAssociationClass(CMMClass* associationClass);

    /// Null when refused. An inheritance silently refuses a class that the link rule would not let descend.
    CMMClassRole* AddClass(CMMClass* endClass, JoinMode mode = JoinMode::Plain);
    /// Refused once two roles are listed.
    CMMClassRole* AddBinaryRole(CMMLinkEnd* end);
    CMMClassRole* AppendRole(std::unique_ptr<CMMClassRole> role);
    /// Deletes one of its own roles and, unlike DeleteRole, never the association: the caller adds others.
    void DiscardRole(CMMClassRole* role);
    /// Puts its own roles in this order; those that it leaves out come after them. The roles of other associations
    /// that end here keep their order. The caller keeps the first role, which tells an inheritance's ancestor.
    void ArrangeRoles(std::span<CMMClassRole* const> order);
    std::unique_ptr<CMMClassRole> CreateRole(CMMClassAssociation* association) override;

    /// Every listed role leaves too.
    bool RemoveFromSystemKeep(CMMSystem* system) override;
    /// The association follows when fewer than two of its roles, or no ancestor, stay in the system.
    void RemoveRoleFromSystem(CMMClassRole* role, CMMSystem* system);

    void Serialize(ProjectArchive& ar);
    /// Hands the roles of a file to their associations and ends.
    static void LinkLoadedRoles(LoadedParts& loaded);

private:
    friend class CMMLinkEnd;
    friend class CMMClassRole;

    void MakeUniqueName(std::string& name);
    bool CanBecomeInheritance() const;
    void DeleteOwnRole(CMMClassRole* role);
    bool HasTwoRolesIn(const CMMSystem* system) const;
    /// After a role was added to or taken from an inheritance: the ends whose ancestors or descendants it changed
    /// list them anew. Those are the ancestor's and the added role's, or all when the ancestor's role is another.
    void NoteRolesChanged(const CMMClassRole* added, const CMMClassRole* ancestorBefore);
    /// Before and after a role of an inheritance changes its end.
    void NoteRoleChanging(const CMMClassRole* role) const;
    void ForgetEndsInheritance() const;

    KindWord m_kind = AssociationKind::New;
    OwningList<CMMClassRole> m_ownRoles;
};

} // namespace pwk

#pragma once

#include "model/static/qualifier.h"
#include "model/static/static_object.h"
#include "model/switch_word.h"

namespace pwk {

class CMMClassAssociation;
class CMMLinkEnd;
struct LoadedRole;

enum class Multiplicity : std::int32_t
{
    Unset = 0,
    Specified = 1, ///< Any other than the four below.
    One = 2,
    Many = 3,
    ZeroOrOne = 4,
    OneOrMore = 5,
};

/// The place where a class, or another association, takes part in an association. The association owns it, and
/// the role keeps itself listed at its end.
class CMMClassRole final : public CMMStaticObject
{
public:
    /// Made by CMMLinkEnd::CreateRole.
    explicit CMMClassRole(CMMClassAssociation* association);
    CMMClassRole(CMMOMTModel* owner, ForLoading);
    ~CMMClassRole() override;

    std::string GetTypeName() const override { return "role"; }
    /// Marks the association and the end too.
    void SetModified(ModifiedFlags flags = kChanged) override;
    /// An association that is left with too few roles in the system follows.
    bool RemoveFromSystemKeep(CMMSystem* system) override;

    CMMClassAssociation* GetAssociation() const { return m_association; }
    /// Null when the end is an association.
    CMMClass* GetClass() const { return m_class; }
    CMMClass* SetClass(CMMClass* endClass);
    /// The association at this end. Null for a plain role, though a binary role names its class here too.
    CMMLinkEnd* GetEndObject() const { return m_endObject; }
    CMMLinkEnd* SetEndObject(CMMLinkEnd* end);

    Multiplicity GetMultiplicity() const { return m_multiplicity; }
    /// Refused on an inheritance.
    Multiplicity SetMultiplicity(Multiplicity value);
    Access GetAccess() const { return m_access; }
    Access SetAccess(Access value) { return Change(m_access, value); }
    std::string GetAccessText() const;
    /// Whether the role attaches the class that the association is shown as.
    bool IsAssociationClassRole() const { return m_associationClassRole; }
    bool SetAssociationClassRole(bool value) { return Change(m_associationClassRole, value); }
    bool IsFirstRole() const;

    /// Whether the role gives the declaring class something to declare.
    bool IsDeclaredInClass(const CMMClass* declaringClass) const;

    /// Answers the existing qualifier of that name. Null for an empty name, an inheritance or a role without class.
    CMMClassQualifier* CreateQualifier(std::string name);
    void DeleteQualifier(CMMClassQualifier* qualifier);
    CMMClassQualifier* FindQualifierByName(std::string_view name) const;
    const OwningList<CMMClassQualifier>& GetQualifierList() const { return m_qualifiers; }
    template <class Visit>
    auto ForEachQualifier(Visit&& visit) const
    {
        return m_qualifiers.ForEach(visit);
    }

    /// A role being loaded leaves its references in `loaded`, and takes them with Join once all are known.
    void Serialize(ProjectArchive& ar, LoadedRole* loaded);
    void Join(const LoadedRole& loaded);

private:
    void Relink(CMMClass* endClass, CMMLinkEnd* endObject);
    /// Before and after the role joins or leaves the role lists of its ends.
    void NoteEndsChanging() const;
    /// For CMMClassAssociation, whose inheritance is read from the role lists of its roles' ends.
    friend class CMMClassAssociation;
    void ForgetEndsInheritance() const;

    CMMClass* m_class = nullptr;
    CMMLinkEnd* m_endObject = nullptr;
    CMMClassAssociation* m_association = nullptr;
    OwningList<CMMClassQualifier> m_qualifiers;
    Multiplicity m_multiplicity = Multiplicity::Unset;
    Access m_access = Access::Public;
    FlagSwitch m_associationClassRole = false;
};

} // namespace pwk

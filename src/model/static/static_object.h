#pragma once

#include "model/static/constraint.h"

namespace pwk {

/// An object of the static model that can carry constraints.
class CMMStaticObject : public CMMObject
{
public:
    ~CMMStaticObject() override;

    /// Null when the object has that constraint already.
    CMMConstraint* AddConstraint(std::string_view text);
    void DeleteConstraint(CMMConstraint* constraint);
    CMMConstraint* FindConstraintByText(std::string_view text) const;
    const OwningList<CMMConstraint>& GetConstraintList() const { return m_constraints; }
    template <class Visit>
    auto ForEachConstraint(Visit&& visit) const
    {
        return m_constraints.ForEach(visit);
    }

    /// The constraints leave with their object.
    bool RemoveFromSystemKeep(CMMSystem* system) override;
    void Check(CheckFlags flags) override;

    void Serialize(ProjectArchive& ar);

protected:
    explicit CMMStaticObject(CMMOMTModel* owner);
    CMMStaticObject(CMMOMTModel* owner, ForLoading);

    /// Takes the source's name and texts. Constraints are never copied, and this object's own are deleted.
    void CopyValues(const CMMStaticObject* source);
    void CheckConstraints(CheckFlags flags);

private:
    OwningList<CMMConstraint> m_constraints;
};

/// The first element of the list that has this key in the repository, or null.
template <class List>
auto* FindByRepositoryKey(const List& list, RepositoryKey key)
{
    return list.FindIf([key](const CMMBaseClass* element) { return element->GetRepositoryKey() == key; });
}

} // namespace pwk

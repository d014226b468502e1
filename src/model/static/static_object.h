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
    CMMConstraint* FindConstraintByRepositoryId(RepositoryKey key) const;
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
    /// RemoveFromSystemKeep of this level, answering whether the object was in the system and no longer is.
    bool LeaveSystem(CMMSystem* system);

private:
    OwningList<CMMConstraint> m_constraints;
};

} // namespace pwk

#pragma once

#include "repository/exchange/element_reader.h"

namespace pwk {

/// Reads the associations of a project, with their roles and qualifiers.
class AssociationReader
{
public:
    /// Fetches the rows of the whole project, and changes nothing yet.
    explicit AssociationReader(ElementReader& reader);

    std::size_t CountAssociations() const { return m_associations.size(); }
    /// Makes the model's associations and roles those of the rows, once the classes are. It asks nothing of the
    /// server, so no failure can leave an association without its ends.
    void Rebuild();
    /// Reads the layouts, constraints, qualifiers and descriptions.
    void ReadContents();

private:
    struct AssociationRow : StoredRow<CMMClassAssociation>
    {
        std::string type;
    };

    struct RoleRow : StoredRow<CMMClassRole>
    {
        RepositoryKey end;
        std::int16_t bits;
    };

    void RebuildAssociations();
    CMMClassAssociation* CreateAssociation(const AssociationRow& row);
    void DropStaleRoles(CMMClassAssociation* association);
    void AddMissingRoles(CMMClassAssociation* association);
    CMMClassRole* CreateRole(CMMClassAssociation* association, RepositoryKey end) const;
    void ReadRole(CMMClassRole* role);

    ElementReader& m_reader;
    Exchange& m_exchange;
    CMMOMTStatic* m_model;
    std::vector<AssociationRow> m_associations;
    RowsByOwner<RoleRow> m_roles;
};

} // namespace pwk

#pragma once

#include "repository/exchange/element_reader.h"
#include "repository/exchange/stored_copy.h"

namespace pwk {

/// Reads the associations of a project, with their roles and qualifiers.
class AssociationReader
{
public:
    /// The number of the requests of `ReadRows`, each a step.
    static std::size_t CountRequests(const StoredPieces& pieces) { return kRequestsPerPiece * pieces.Count(); }

    /// Fetches the list of the project's associations, and changes nothing yet.
    explicit AssociationReader(ElementReader& reader);

    std::size_t CountAssociations() const { return m_associations.size(); }
    std::vector<RepositoryKey> GetKeys() const;
    /// Fetches the rows of their roles and qualifiers, and changes nothing yet.
    void ReadRows(const StoredPieces& pieces);
    /// Makes the model's associations and roles those of the rows, once the classes are. It asks nothing of the
    /// server, so no failure can leave an association without its ends.
    void Rebuild();
    /// Reads the layouts, constraints, qualifiers and descriptions.
    void ReadContents();

private:
    /// Of the roles and qualifiers.
    static constexpr std::size_t kRequestsPerPiece = 2;

    struct AssociationRow : StoredRow<CMMClassAssociation>
    {
        std::string type;
    };

    struct RoleRow : StoredRow<CMMClassRole>
    {
        RepositoryKey end;
        std::int16_t bits;
        std::int16_t ordinal;
    };
    struct QualifierRow : StoredRow<CMMClassQualifier>
    {
        std::string type;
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
    RowsByOwner<QualifierRow> m_qualifiers; // by role
};

} // namespace pwk

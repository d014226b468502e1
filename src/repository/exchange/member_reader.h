#pragma once

#include "repository/exchange/element_reader.h"
#include "repository/exchange/stored_copy.h"

namespace pwk {

/// Reads the attributes and operations of a project's classes.
class MemberReader
{
public:
    /// The number of its requests, each a step.
    static std::size_t CountRequests(const StoredPieces& pieces) { return kRequestsPerPiece * pieces.Count(); }

    /// Fetches the rows of the whole project, and changes nothing yet.
    MemberReader(ElementReader& reader, const StoredPieces& pieces);

    /// The stored attributes and operations of the class, each a step.
    std::size_t CountMembers(const CMMClass* cls) const;
    void ReadAttributesFromRepository(CMMClass* cls);
    void ReadOperationsFromRepository(CMMClass* cls);

private:
    /// Of the attributes, operations, parameters, and links to columns and procedures.
    static constexpr std::size_t kRequestsPerPiece = 5;

    struct AttributeRow : StoredRow<CMMClassAttribut>
    {
        Access access;
        std::string type;
        std::string defaultValue;
    };

    struct ParameterRow
    {
        RepositoryKey key;
        RepositoryKey operation;
        std::string signature;
        std::int16_t bits;
        std::string type;
    };

    struct OperationRow : StoredRow<CMMClassOperation>
    {
        std::int16_t bits;
        std::string returnType;
        std::optional<ParameterRow> parameter;
    };

    using ColumnRow = std::tuple<RepositoryKey, std::string, RepositoryKey, std::string, RepositoryKey, std::string,
                                 std::string, CDBDATETIM4, CDBDATETIM4, CDBDATETIM4, CDBDATETIM4>;
    using ProcedureRow = std::tuple<RepositoryKey, std::string, RepositoryKey, std::string, CDBDATETIM4, CDBDATETIM4,
                                    CDBDATETIM4, CDBDATETIM4>;

    static void ApplyRow(const OperationRow& row);
    void ReadBinding(CMMClassAttribut* attribute);
    void ReadBinding(CMMClassOperation* operation);

    ElementReader& m_reader;
    Exchange& m_exchange;
    RowsByOwner<AttributeRow> m_attributes;
    RowsByOwner<OperationRow> m_operations;
    std::unordered_map<RepositoryKey, ColumnRow> m_columns;       // by attribute
    std::unordered_map<RepositoryKey, ProcedureRow> m_procedures; // by operation
};

} // namespace pwk

#pragma once

#include "model/link/repository_link.h"

namespace pwk {

class ProjectArchive;
struct LegacyReference;

/// A link to something in the repository's catalogue: the key, the name and the dates are those of that object.
/// In every reference, `Assign` copies all but the option, and equality ignores the option and the owner.
class CMMSqlReference : public CMMSVMM
{
public:
    RepositoryKey GetDatabaseId() const { return m_databaseId; }
    RepositoryKey SetDatabaseId(RepositoryKey id) { return std::exchange(m_databaseId, id); }
    const std::string& GetDatabaseName() const { return m_databaseName; }
    /// The name also becomes the default database of the owner's project.
    std::string SetDatabaseName(std::string name);

    bool operator==(const CMMSqlReference&) const = default;

    void Serialize(ProjectArchive& ar);
    void TakeLegacy(const LegacyReference& legacy);

private:
    RepositoryKey m_databaseId = 0;
    std::string m_databaseName;
};

/// An attribute's link to a column.
class CMMSqlRefColumn : public CMMSqlReference
{
public:
    /// The client library's name of the type, such as "DBINT".
    const std::string& GetColumnType() const { return m_columnType; }
    std::string SetColumnType(std::string type) { return std::exchange(m_columnType, std::move(type)); }
    RepositoryKey GetTableId() const { return m_tableId; }
    RepositoryKey SetTableId(RepositoryKey id) { return std::exchange(m_tableId, id); }
    const std::string& GetTableName() const { return m_tableName; }
    std::string SetTableName(std::string name) { return std::exchange(m_tableName, std::move(name)); }

    void Assign(const CMMSqlRefColumn& other);
    bool operator==(const CMMSqlRefColumn&) const = default;

    void Serialize(ProjectArchive& ar);
    void TakeLegacy(const LegacyReference& legacy);

private:
    std::string m_columnType;
    RepositoryKey m_tableId = 0;
    std::string m_tableName;
};

/// A parameter of a stored procedure.
class CMMSqlRefParam : public CMMSqlReference
{
public:
    /// 1 for an output parameter.
    std::int16_t GetOutputFlag() const { return m_outputFlag; }
    std::int16_t SetOutputFlag(std::int16_t flag) { return std::exchange(m_outputFlag, flag); }
    /// The client library's name of the type, such as "DBINT".
    const std::string& GetTypeName() const { return m_typeName; }
    std::string SetTypeName(std::string name) { return std::exchange(m_typeName, std::move(name)); }

    bool operator==(const CMMSqlRefParam&) const = default;

    void Serialize(ProjectArchive& ar);

private:
    std::int16_t m_outputFlag = 0;
    std::string m_typeName;
};

/// A result set of a stored procedure. Equality ignores the flag, which only files carry.
class CMMResultSets
{
public:
    const std::string& GetComment() const { return m_comment; }
    std::string SetComment(std::string text) { return std::exchange(m_comment, std::move(text)); }
    const std::string& GetSelectList() const { return m_selectList; }
    std::string SetSelectList(std::string text) { return std::exchange(m_selectList, std::move(text)); }
    const std::string& GetRequestTail() const { return m_requestTail; }
    std::string SetRequestTail(std::string text) { return std::exchange(m_requestTail, std::move(text)); }
    std::int16_t GetNumber() const { return m_number; }
    std::int16_t SetNumber(std::int16_t number) { return std::exchange(m_number, number); }
    std::int8_t GetFlag() const { return m_flag; }
    std::int8_t SetFlag(std::int8_t flag) { return std::exchange(m_flag, flag); }

    /// Takes the select list and the tail from a request in which the character 1 parts them.
    void SplitRequest(std::string_view request);
    /// Appends the C++ comment that describes this result set.
    void AppendComment(std::string& text) const;

    bool operator==(const CMMResultSets& other) const;

    void Serialize(ProjectArchive& ar);

private:
    std::string m_comment;
    std::string m_selectList;
    std::string m_requestTail;
    std::int16_t m_number = 0;
    std::int8_t m_flag = 0;
};

/// An operation's link to a stored procedure.
class CMMSqlRefSP : public CMMSqlReference
{
public:
    const std::vector<CMMSqlRefParam>& GetParameterList() const { return m_parameters; }
    std::vector<CMMSqlRefParam>& GetParameterList() { return m_parameters; }
    const std::vector<CMMResultSets>& GetResultSetList() const { return m_resultSets; }
    std::vector<CMMResultSets>& GetResultSetList() { return m_resultSets; }

    /// Counts from 1, and adds the result sets that are missing up to that number.
    CMMResultSets& GetResultSet(int number);
    /// Takes a block of the procedure's texts as the comment or the request of the result set of its number.
    void TakeTextBlock(TextKind kind, const TextBlock& block);
    /// Empties both lists.
    void Clear();

    /// " @a, @b", with its leading blank.
    std::string GetParameterNames() const;
    void AppendResultSetComments(std::string& text) const;

    void Assign(const CMMSqlRefSP& other);
    bool operator==(const CMMSqlRefSP&) const = default;

    void Serialize(ProjectArchive& ar);

private:
    std::vector<CMMSqlRefParam> m_parameters;
    std::vector<CMMResultSets> m_resultSets;
};

} // namespace pwk

// The records of the links from attributes to columns and from operations to stored procedures.

#include "model/file/project_archive.h"

#include "model/link/sql_reference.h"

namespace pwk {
namespace {

// Works on a copy and assigns it back, which on storing just restores the same value. The two
// 16-bit words are days since 1 January 1900 and minutes since midnight: 1 and 90 mean 2 January
// 1900, 01:30.
void SerializeDate(ProjectArchive& ar, CDBDATETIM4& date)
{
    DBDATETIM4 value = date.GetValue();
    ar.Word(value.numdays);
    ar.Word(value.nummins);
    date = value;
}

} // namespace

void CMMSqlReference::Serialize(ProjectArchive& ar)
{
    ar.Dword(m_key);
    ar.Dword(m_databaseId);
    ar.Text(m_name);
    ar.Dword(m_option);
    ar.Text(m_databaseName);
    // Returns from the common part only. The fields of the derived links follow directly after it
    // in files before version 15.
    if (ar.Before(Version::LinkDates))
        return;
    // The order of this list is the order of the dates in the file.
    for (CDBDATETIM4* date : {&m_specified, &m_developed, &m_specificationValidated, &m_developmentValidated})
        SerializeDate(ar, *date);
}

// Fills in what the old reference knew; the four dates keep the values that the link was made
// with.
void CMMSqlReference::TakeLegacy(const LegacyReference& legacy)
{
    m_key = legacy.id;
    m_name = legacy.name;
    m_option = legacy.option;
    m_databaseId = legacy.databaseId;
    SetDatabaseName(legacy.databaseName);
}

void CMMSqlRefColumn::Serialize(ProjectArchive& ar)
{
    CMMSqlReference::Serialize(ar);
    ar.Text(m_columnType);
    ar.Dword(m_tableId);
    ar.Text(m_tableName);
}

void CMMSqlRefColumn::TakeLegacy(const LegacyReference& legacy)
{
    CMMSqlReference::TakeLegacy(legacy);
    m_columnType = legacy.typeName;
    m_tableId = legacy.tableId;
    m_tableName = legacy.tableName;
}

void CMMSqlRefParam::Serialize(ProjectArchive& ar)
{
    CMMSqlReference::Serialize(ar);
    // Stays at 16 bits in all versions, unlike the fields that go through `Int`.
    ar.Word(m_outputFlag);
    ar.Text(m_typeName);
}

void CMMResultSets::Serialize(ProjectArchive& ar)
{
    ar.Text(m_comment);
    ar.Text(m_selectList);
    ar.Text(m_requestTail);
    ar.Word(m_number);
    ar.Word(m_flag);
}

void CMMSqlRefSP::Serialize(ProjectArchive& ar)
{
    CMMSqlReference::Serialize(ar);
    // The address is used at once to read that one element, so it does not matter if the next
    // `emplace_back` moves the elements.
    ar.Objects(record::kParameterLink, m_parameters, [this] { return &m_parameters.emplace_back(); });
    ar.Objects(record::kResultSet, m_resultSets, [this] { return &m_resultSets.emplace_back(); });
}

} // namespace pwk

// Fills the links of attributes and operations from the repository's catalogue.

#include "model/link/sql_reference.h"
#include "model/link/sql_type.h"
#include "model/static/attribute.h"
#include "model/static/operation.h"
#include "repository/repository_connection.h"

#include <fmt/core.h>

namespace pwk {
namespace {

using Date = CDBDATETIM4;

/// Runs a look-up with the link's connection, and marks the member when that has changed the link.
template <class Link, class Read>
LinkLoadResult LookUp(CMMObject& member, Link* link, Read read)
{
    if (!link || !member.TestAnyStateFlag(ProjectState::ReadingLink))
        return LinkLoadResult::Failed;
    // The guard lives until the function returns, so the member is in the Exchanging state during
    // the reading, the comparison and the marking.
    const StateGuard exchanging(&member, ProjectState::Exchanging);
    if (!exchanging.Entered())
        return LinkLoadResult::Found;
    CDbConnect* connection = link->GetConnection();
    if (!connection)
        return LinkLoadResult::Failed;

    // The comparison with this copy does not depend on the outcome: a look-up that fails halfway,
    // after it has set some values, still marks the member. One that reads the same values again
    // does not. A field that the comparison of Link leaves out would change without a mark.
    const Link before = *link;
    const LinkLoadResult outcome = read(*connection, *link);
    if (*link != before)
        member.SetModified();
    return outcome;
}

// The request must select a single column, the key. The link takes it only when the outcome is
// Found; otherwise it keeps the key that it had.
LinkLoadResult FindKey(CDbConnect& connection, CMMSVMM& link, const std::string& request)
{
    const auto keys = connection.SelectColumn<RepositoryKey>(request);
    if (OutcomeOf(keys) == LinkLoadResult::Found)
        link.SetIdKey(keys->front());
    return OutcomeOf(keys);
}

// Four arguments of one type follow each other here, so a swapped pair would compile. The requests
// select the dates in this same order.
void SetDates(CMMSVMM& link, Date specified, Date developed, Date specificationValidated, Date developmentValidated)
{
    link.SetKeySpeDat(specified);
    link.SetKeyDevDat(developed);
    link.SetKeySpeVldDat(specificationValidated);
    link.SetKeyDevVldDat(developmentValidated);
}

LinkLoadResult ReadColumn(CDbConnect& connection, CMMSqlRefColumn& link)
{
    // The template's types follow the selected columns one by one. The type name comes in two
    // steps: the column's own type, dt, leads through DtpSysId to the system type, ds, and that
    // name is mapped. The dates are those of the table's key, since TK is joined on C.IdObj and
    // not on the column.
    const auto rows = connection.Select<std::string, RepositoryKey, std::string, RepositoryKey, std::string,
                                        std::string, Date, Date, Date, Date>(
        fmt::format("select C.ColNam, C.IdObj, TabNam, D.IdDbe, DbeNam, ds.DtpNam, TK.KeySpeDat, TK.KeyDevDat, "
                    "TK.KeySpeVldDat, TK.KeyDevVldDat from SVMM..Col C, SVMM..Tab T, SVMM..Dbe D , SVMM..Dtp ds, "
                    "SVMM..Dtp dt, SVMM..Keys TK where C.IdCol = {} and C.IdObj = IdTab and T.IdDbe = D.IdDbe and  "
                    "C.IdDtp = dt.IdDtp and dt.DtpSysId = ds.IdDtp and  C.IdObj = TK.IdKey",
                    link.GetIdKey()));
    // A failed request and an empty result both leave the link as it was.
    if (!rows || rows->empty())
        return OutcomeOf(rows);

    // If there are several rows, the last one fills the link, and the outcome returned tells the
    // caller about it.
    const auto& [name, tableId, table, databaseId, database, type, date1, date2, date3, date4] = rows->back();
    link.SetName(name);
    link.SetTableId(tableId);
    link.SetTableName(table);
    link.SetDatabaseId(databaseId);
    link.SetDatabaseName(database);
    link.SetColumnType(std::string(MapSqlType(type).library));
    SetDates(link, date1, date2, date3, date4);
    return OutcomeOf(rows);
}

/// Changes nothing unless all of it can be read.
bool ReadParametersAndResults(CDbConnect& connection, CMMSqlRefSP& link)
{
    // Parameters are rows of the same Col table as columns, with the procedure as their owner. The
    // order by ColNum becomes the order of the parameter list.
    const auto rows = connection.Select<std::string, RepositoryKey, std::uint8_t, std::string>(
        fmt::format("select p.ColNam, p.IdCol, p.SprOutCol, ds.DtpNam from SVMM..Col p, SVMM..Dtp ds, SVMM..Dtp d "
                    "where p.IdObj = {} and p.IdDtp = d.IdDtp and d.DtpSysId = ds.IdDtp order by p.ColNum",
                    link.GetIdKey()));
    // Each reading runs only if the one before it succeeded, so testing the last result is enough
    // to know that all three are there.
    const auto requests = rows ? link.ReadTextBlocks(TextKind::ResultSetRequest) : std::nullopt;
    const auto comments = requests ? link.ReadTextBlocks(TextKind::ResultSetComment) : std::nullopt;
    if (!comments)
        return false;

    // The old contents go only now, with everything new in hand; clearing any earlier would lose
    // them when a reading fails.
    link.Clear();
    for (const auto& [name, key, output, type] : *rows)
    {
        CMMSqlRefParam& parameter = link.GetParameterList().emplace_back();
        parameter.SetName(name);
        parameter.SetIdKey(key);
        parameter.SetOutputFlag(output);
        parameter.SetTypeName(std::string(MapSqlType(type).library));
    }
    for (const CMMSVMM::TextBlock& block : *requests)
        link.TakeTextBlock(TextKind::ResultSetRequest, block);
    for (const CMMSVMM::TextBlock& block : *comments)
        link.TakeTextBlock(TextKind::ResultSetComment, block);
    return true;
}

LinkLoadResult ReadProcedure(CDbConnect& connection, CMMSqlRefSP& link)
{
    const auto rows = connection.Select<std::string, RepositoryKey, std::string, Date, Date, Date, Date>(
        fmt::format("select S.SprNam, D.IdDbe, DbeNam, KeySpeDat, KeyDevDat, KeySpeVldDat, KeyDevVldDat from "
                    "SVMM..Spr S, SVMM..Dbe D, SVMM..Keys K where S.IdSpr = {} and S.IdDbe = D.IdDbe and "
                    "S.IdSpr = K.IdKey",
                    link.GetIdKey()));
    if (!rows || rows->empty())
        return OutcomeOf(rows);

    const auto& [name, databaseId, database, date1, date2, date3, date4] = rows->back();
    // The old names must be compared before they are overwritten below. The same procedure read
    // again keeps its parameters if their reading fails.
    if (name != link.GetName() || database != link.GetDatabaseName())
        link.Clear(); // Another procedure's parameters must not outlast a failure below.
    link.SetName(name);
    link.SetDatabaseId(databaseId);
    link.SetDatabaseName(database);
    SetDates(link, date1, date2, date3, date4);
    // Parameters and results are read only for a single row. If that fails, the result is Failed,
    // although the names and dates set above stay in the link.
    if (rows->size() == 1 && !ReadParametersAndResults(connection, link))
        return LinkLoadResult::Failed;
    return OutcomeOf(rows);
}

// Ambiguous counts as well, because the link has then been filled from the last row.
bool HasRows(LinkLoadResult outcome)
{
    return outcome == LinkLoadResult::Found || outcome == LinkLoadResult::Ambiguous;
}

} // namespace

LinkLoadResult CMMClassAttribut::LoadColumnLink()
{
    return LookUp(*this, m_link.get(), [this](CDbConnect& connection, CMMSqlRefColumn& link) {
        const LinkLoadResult outcome = ReadColumn(connection, link);
        if (!HasRows(outcome))
            return outcome;
        // Only what is still empty is filled from the catalogue, here and below, so a name,
        // description or type that the attribute already has survives each reload.
        if (m_name.empty())
            SetName(link.GetName());
        if (GetDescription().empty())
        {
            SetDescription(FormatMessage(Msg::PersistentAttributeNote, link.GetTableName(), link.GetName(),
                                         link.GetDatabaseName()));
        }
        // The column type has already been mapped by ReadColumn, so this turns the mapped name,
        // not the catalogue's, into the attribute's type.
        if (m_type.empty())
            SetType(std::string(AttributeTypeFor(link.GetColumnType())));
        return outcome;
    });
}

// Goes from names to key, the opposite way to LoadColumnLink, which needs the key. The link must
// already hold its column and table names; the attribute's own name plays no part.
LinkLoadResult CMMClassAttribut::FindColumnId()
{
    return LookUp(*this, m_link.get(), [](CDbConnect& connection, CMMSqlRefColumn& link) {
        return FindKey(connection, link,
                       fmt::format("select C.IdCol from SVMM..Col C, SVMM..Tab T where C.ColNam = {} and "
                                   "T.TabNam = {} and C.IdObj = T.IdTab",
                                   SqlLiteral(link.GetName()), SqlLiteral(link.GetTableName())));
    });
}

LinkLoadResult CMMClassOperation::LoadProcedureLink()
{
    // A link that is not there reaches LookUp as null and gives Failed, so the function below
    // always has a link to work on.
    return LookUp(*this, m_link.get(), [this](CDbConnect& connection, CMMSqlRefSP& link) {
        const LinkLoadResult outcome = ReadProcedure(connection, link);
        if (HasRows(outcome) && m_name.empty())
            SetName(link.GetName());
        // The description is tested apart from the name: an operation that has a name but no
        // description still gets the note.
        if (HasRows(outcome) && GetDescription().empty())
            SetDescription(FormatMessage(Msg::PersistentOperationNote, link.GetName(), link.GetDatabaseName()));
        return outcome;
    });
}

LinkLoadResult CMMClassOperation::FindProcedureId()
{
    // Only the procedure's name is matched, and only the key is set. Parameters and results come
    // with LoadProcedureLink, which looks the procedure up by that key.
    return LookUp(*this, m_link.get(), [](CDbConnect& connection, CMMSqlRefSP& link) {
        return FindKey(connection, link,
                       "select S.IdSpr from SVMM..Spr S where S.SprNam = " + SqlLiteral(link.GetName()));
    });
}

} // namespace pwk

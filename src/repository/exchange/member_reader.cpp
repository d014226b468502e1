/*
 * Loads the stored attributes and operations of classes in two stages. Constructing the reader
 * runs all its requests and files the rows in memory: members under the key of their class, links
 * under the key of their attribute or operation. The two per-class methods then pair those rows
 * with the elements in the model, delete and create what differs, and copy the stored values over.
 * Each element that has been paired looks up its own link row, and finding none means that the
 * element is unlinked. The per-class methods issue no member or link request of their own, so they
 * see the rows as they were at construction.
 */
#include "repository/exchange/member_reader.h"

#include "model/link/sql_reference.h"
#include "model/link/sql_type.h"

#include <fmt/core.h>

namespace pwk {
namespace {

using Date = CDBDATETIM4;

// The four dates share one type, so a swapped pair would still compile. Callers pass them in the
// order of the selected columns.
void SetDates(CMMSVMM* link, Date specified, Date developed, Date specificationValidated, Date developmentValidated)
{
    link->SetKeySpeDat(specified);
    link->SetKeyDevDat(developed);
    link->SetKeySpeVldDat(specificationValidated);
    link->SetKeyDevVldDat(developmentValidated);
}

/// Each row under its first column, which the row leaves out; of two rows with one key, the last counts.
template <class... Columns, class Request>
void ReadByKey(Exchange& exchange, const StoredPieces& pieces, const CMMBaseClass* model, Request request,
               std::unordered_map<RepositoryKey, std::tuple<Columns...>>& rows)
{
    pieces.Read<RepositoryKey, Columns...>(exchange, model, request, [&](auto& row) {
        // The lambda takes the key by value and moves only the other columns, so the key that
        // std::get refers to stays intact whichever argument is evaluated first.
        rows.insert_or_assign(
            std::get<0>(row),
            std::apply([](RepositoryKey, auto&&... columns) { return std::tuple<Columns...>(std::move(columns)...); },
                       std::move(row)));
    });
}

} // namespace

MemberReader::MemberReader(ElementReader& reader, const StoredPieces& pieces)
    : m_reader(reader), m_exchange(reader.GetExchange())
{
    const CMMOMTStatic* model = m_exchange.GetProject()->GetStaticModel();
    // The outer join (*=) keeps attributes that have no row in AttDef. Rows are appended as they
    // arrive, so the order by AttOrd becomes the order that ArrangeAttributes receives later. The
    // selected columns must match the template arguments and the binding below, one for one.
    pieces.Read<RepositoryKey, RepositoryKey, std::string, std::uint8_t, std::string, std::string>(
        m_exchange, model,
        pieces.OfClasses("select A.IdAtt, A.IdCls, A.AttNam, A.AttMod, A.AttTyp, AD.Def from SVMM..Att A, "
                         "SVMM..Cls C, SVMM..AttDef AD where C.IdApp = {0} and C.IdCls = A.IdCls and "
                         "A.IdAtt *= AD.IdAtt and A.IdCls *= AD.IdCls and {1} order by A.AttOrd ASC"),
        [&](auto& row) {
            auto& [key, owner, name, bits, type, value] = row;
            m_attributes[owner].push_back({{key, std::move(name)}, AccessOf(bits), std::move(type), std::move(value)});
        });

    pieces.Read<RepositoryKey, RepositoryKey, std::string, std::int16_t, std::string>(
        m_exchange, model,
        pieces.OfClasses("select O.IdOpr, O.IdCls, O.OprNam, O.OprMod, O.OprTyp from SVMM..Opr O, SVMM..Cls C "
                         "where C.IdApp = {0} and C.IdCls = O.IdCls and {1} order by O.OprOrd"),
        [&](auto& row) {
            auto& [key, owner, name, bits, type] = row;
            m_operations[owner].push_back({{key, std::move(name)}, bits, std::move(type), std::nullopt});
        });

    // The reader takes an operation's last parameter, and the last row of a link.
    std::unordered_map<RepositoryKey, ParameterRow> parameters;
    pieces.Read<RepositoryKey, RepositoryKey, std::string, std::int16_t, std::string>(
        m_exchange, model,
        pieces.OfClasses("select P.IdPar, P.IdObj, P.ParNam, P.ParMod, P.ParTyp from SVMM..Par P, SVMM..Opr O, "
                         "SVMM..Cls C where C.IdApp = {0} and C.IdCls = O.IdCls and O.IdOpr = P.IdObj and {1}"),
        [&](auto& row) {
            // The columns fill ParameterRow by position, so their order must follow its fields:
            // ParNam lands in signature, as the writer stores the operation's whole signature
            // there.
            ParameterRow parameter = std::make_from_tuple<ParameterRow>(std::move(row));
            parameters.insert_or_assign(parameter.operation, std::move(parameter));
        });
    for (auto& [owner, rows] : m_operations)
    {
        for (OperationRow& row : rows)
        {
            // An operation without a parameter row keeps its empty optional, and ApplyRow then
            // leaves its parameters alone.
            if (const auto found = parameters.find(row.key); found != parameters.end())
                row.parameter = std::move(found->second);
        }
    }

    // T.IdAtt becomes the key of the map, and the eleven columns after it fill ColumnRow by
    // position.
    ReadByKey(m_exchange, pieces, model,
              pieces.OfClasses("select T.IdAtt, T.IdCol, T.ColNam, T.IdObj, T.ObjNam, T.IdDbe, T.DbeNam, T.DtpNam, "
                               "T.KeySpeDat, T.KeyDevDat, T.KeySpeVldDat, T.KeyDevVldDat from SVMM..AttCol T, "
                               "SVMM..Att A, SVMM..Cls C where C.IdApp = {0} and C.IdCls = A.IdCls and "
                               "A.IdAtt = T.IdAtt and {1}"),
              m_columns);
    ReadByKey(m_exchange, pieces, model,
              pieces.OfClasses("select T.IdOpr, T.IdSpr, T.SprNam, T.IdDbe, T.DbeNam, T.KeySpeDat, T.KeyDevDat, "
                               "T.KeySpeVldDat, T.KeyDevVldDat from SVMM..OprSpr T, SVMM..Opr O, SVMM..Cls C where "
                               "C.IdApp = {0} and C.IdCls = O.IdCls and O.IdOpr = T.IdOpr and {1}"),
              m_procedures);
}

// Uses find, so asking about a class without rows adds no entry and gives 0. Three attribute rows
// and two operation rows give 5, which equals the ShowStep calls that the two read methods make
// for the class.
std::size_t MemberReader::CountMembers(const CMMClass* cls) const
{
    const auto attributes = m_attributes.find(cls->GetRepositoryKey());
    const auto operations = m_operations.find(cls->GetRepositoryKey());
    return (attributes == m_attributes.end() ? 0 : attributes->second.size()) +
           (operations == m_operations.end() ? 0 : operations->second.size());
}

void MemberReader::ReadAttributesFromRepository(CMMClass* cls)
{
    using Attribute = CMMClassAttribut;
    // A class without stored attributes gets an empty list here, so no attribute of the model
    // finds a row.
    std::vector<AttributeRow>& rows = m_attributes[cls->GetRepositoryKey()];
    // The code below uses the element of each row unchecked, so it has to come after this pairing
    // and creation.
    Reconcile(
        rows, cls->GetAttributeList(), [cls](Attribute* missing) { cls->DeleteAttribute(missing); },
        [cls](const AttributeRow& row) { return cls->CreateAttribute(row.name, row.type); });
    cls->ArrangeAttributes(ElementsOf(rows));

    for (const AttributeRow& row : rows)
    {
        Attribute* attribute = row.element;
        m_exchange.ShowStep(attribute);
        // The link comes first, so that the stored type, default value and access have the last
        // word over anything that linking sets.
        ReadBinding(attribute);
        UpdateCut(attribute, &Attribute::GetType, &Attribute::SetType, row.type);
        UpdateCut(attribute, &Attribute::GetDefaultValue, &Attribute::SetDefaultValue, row.defaultValue);
        Update(attribute, &Attribute::GetAccess, &Attribute::SetAccess, row.access);
        m_reader.ReadStaticObject(attribute);
        m_reader.ReadTexts(attribute, kAttributeTexts);
    }
}

void MemberReader::ReadBinding(CMMClassAttribut* attribute)
{
    const auto found = m_columns.find(attribute->GetRepositoryKey());
    if (found == m_columns.end())
    {
        // No stored row means no link, so one that exists only in the model is dropped.
        attribute->Unlink();
        return;
    }

    const auto& [column, columnName, table, tableName, database, databaseName, type, specified, developed,
                 specificationValidated, developmentValidated] = found->second;
    // An attribute already linked to this column is not linked again; only the stored details
    // below are refreshed.
    if (!attribute->IsLinked() || attribute->GetColumnId() != column)
    {
        // A new link brings the column's name, which the attribute may have given up since.
        const std::string name = attribute->GetName();
        attribute->LinkToColumn(column);
        Update(attribute, &CMMClassAttribut::GetName, &CMMClassAttribut::SetName, name);
    }
    attribute->SetColumnName(columnName);
    attribute->SetTableId(table);
    attribute->SetTableName(tableName);
    attribute->SetDatabaseId(database);
    attribute->SetDatabaseName(databaseName);
    attribute->SetColumnType(std::string(MapSqlType(type).library));
    SetDates(attribute->GetColumnLink(), specified, developed, specificationValidated, developmentValidated);
}

void MemberReader::ReadOperationsFromRepository(CMMClass* cls)
{
    std::vector<OperationRow>& rows = m_operations[cls->GetRepositoryKey()];

    // Events are bound to operations, so each overload should stay the one that it was.
    RowMatcher matcher(rows, cls->GetOperationList());
    // Say two stored overloads share a name, with signatures "int id" and "string name". This pass
    // pairs each with the operation of the same signature, where the name alone could swap them.
    // Rows without a parameter wait for the next pass.
    matcher.MatchByName([](const OperationRow& row, const CMMClassOperation* operation) {
        return row.parameter && row.parameter->signature == ColumnText(operation->GetSignature());
    });
    matcher.MatchByName();
    // Deleting comes before renaming and creating, so that a vanished overload cannot clash with a
    // new one.
    for (CMMClassOperation* missing : matcher.GetUnmatched())
        cls->DeleteOperation(missing);
    RenameOrCreate(rows, [cls](const OperationRow& row) { return cls->CreateOperation(row.name, row.returnType); });
    // The code is generated in this order.
    cls->ArrangeOperations(ElementsOf(rows));
    // All rows are applied before the next loop, so the signatures and return types of all
    // overloads are settled before any link or body is read.
    for (const OperationRow& row : rows)
        ApplyRow(row);
    cls->AdoptSelfGenerated();

    for (const OperationRow& row : rows)
    {
        m_exchange.ShowStep(row.element);
        m_reader.ReadLayout(row.element);
        // A new link rewrites the body, which the stored one then replaces.
        ReadBinding(row.element);
        m_reader.ReadTexts(row.element, kOperationTexts);
        if (row.parameter)
            m_reader.ReadTexts(row.element->GetParameterList().First(), kObjectTexts);
    }
}

void MemberReader::ApplyRow(const OperationRow& row)
{
    CMMClassOperation* operation = row.element;
    // Worked out before the placeholder below overwrites the return type. If the model's own text
    // matches the stored one once passed through ColumnText, the model's text is kept.
    const std::string returnType =
        ColumnText(operation->GetReturnType()) == row.returnType ? operation->GetReturnType() : row.returnType;
    ApplyOperationBits(operation, row.bits);
    if (row.parameter)
    {
        CMMParameter* parameter = operation->GetParameterList().First();
        if (!parameter)
            parameter = operation->AddParameter({});
        parameter->SetRepositoryKey(row.parameter->key);
        // The writer stores kBlank for an empty type, so it is turned back into an empty string
        // here.
        parameter->SetType(row.parameter->type == kBlank ? "" : row.parameter->type);
        parameter->SetFirstFlag(row.parameter->bits & kFirstParameterBit);
        parameter->SetSecondFlag(row.parameter->bits & kSecondParameterBit);

        // Compared in the stored form, so a signature that differs only by what ColumnText does to
        // it is left as it is.
        if (row.parameter->signature != ColumnText(operation->GetSignature()))
        {
            // An overload that is yet to be read may still have this signature. With a return type that is nobody
            // else's, the rule against duplicates lets it pass.
            operation->SetReturnType("?");
            parameter->SetName(row.parameter->signature);
        }
    }
    // Also takes away the "?" set above, so it must run after the signature is in place.
    Update(operation, &CMMClassOperation::GetReturnType, &CMMClassOperation::SetReturnType, returnType);
}

void MemberReader::ReadBinding(CMMClassOperation* operation)
{
    const auto found = m_procedures.find(operation->GetRepositoryKey());
    if (found == m_procedures.end())
    {
        operation->Unlink();
        return;
    }

    const auto& [procedure, procedureName, database, databaseName, specified, developed, specificationValidated,
                 developmentValidated] = found->second;
    // The row holds no parameters. When the procedure has changed, only linking anew brings them.
    const CMMSqlRefSP* link = operation->GetProcedureLink();
    // The same procedure with another KeyDevDat is linked anew. If only KeySpeVldDat differs, the
    // link stays and SetDates brings the date over.
    if (!link || link->GetIdKey() != procedure || link->GetKeySpeDat() != specified ||
        link->GetKeyDevDat() != developed)
    {
        const std::string name = operation->GetName();
        // When linking fails, the stored names and dates are not applied.
        if (!operation->LinkToStoredProcedure(procedure))
            return;
        Update(operation, &CMMClassOperation::GetName, &CMMClassOperation::SetName, name);
    }
    operation->SetProcedureName(procedureName);
    operation->SetDatabaseId(database);
    operation->SetDatabaseName(databaseName);
    // Asks for the link again, because the pointer taken above may be null or predate the new
    // link.
    SetDates(operation->GetProcedureLink(), specified, developed, specificationValidated, developmentValidated);
}

} // namespace pwk

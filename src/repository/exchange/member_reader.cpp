#include "repository/exchange/member_reader.h"

#include "model/link/sql_reference.h"
#include "model/link/sql_type.h"

#include <fmt/core.h>

namespace pwk {
namespace {

using Date = CDBDATETIM4;

void SetDates(CMMSVMM* link, Date specified, Date developed, Date specificationValidated, Date developmentValidated)
{
    link->SetKeySpeDat(specified);
    link->SetKeyDevDat(developed);
    link->SetKeySpeVldDat(specificationValidated);
    link->SetKeyDevVldDat(developmentValidated);
}

} // namespace

MemberReader::MemberReader(ElementReader& reader) : m_reader(reader), m_exchange(reader.GetExchange())
{
    const CMMOMTStatic* model = m_exchange.GetProject()->GetStaticModel();
    const RepositoryKey project = m_exchange.GetProject()->GetRepositoryKey();
    for (auto& [key, owner, name, bits, type, value] :
         m_exchange.Select<RepositoryKey, RepositoryKey, std::string, std::uint8_t, std::string, std::string>(
             model, fmt::format("select A.IdAtt, A.IdCls, A.AttNam, A.AttMod, A.AttTyp, AD.Def from SVMM..Att A, "
                                "SVMM..Cls C, SVMM..AttDef AD where C.IdApp = {} and C.IdCls = A.IdCls and "
                                "A.IdAtt *= AD.IdAtt and A.IdCls *= AD.IdCls order by A.AttOrd ASC",
                                project)))
        m_attributes[owner].push_back({{key, std::move(name)}, AccessOf(bits), std::move(type), std::move(value)});

    for (auto& [key, owner, name, bits, type] :
         m_exchange.Select<RepositoryKey, RepositoryKey, std::string, std::int16_t, std::string>(
             model, fmt::format("select O.IdOpr, O.IdCls, O.OprNam, O.OprMod, O.OprTyp from SVMM..Opr O, SVMM..Cls C "
                                "where C.IdApp = {} and C.IdCls = O.IdCls",
                                project)))
        m_operations[owner].push_back({{key, std::move(name)}, bits, std::move(type), std::nullopt});
}

void MemberReader::ReadAttributesFromRepository(CMMClass* cls)
{
    using Attribute = CMMClassAttribut;
    m_exchange.ShowStep(cls);
    std::vector<AttributeRow>& rows = m_attributes[cls->GetRepositoryKey()];
    Reconcile(
        rows, cls->GetAttributeList(), [cls](Attribute* missing) { cls->DeleteAttribute(missing); },
        [cls](const AttributeRow& row) { return cls->CreateAttribute(row.name, row.type); });

    for (const AttributeRow& row : rows)
    {
        Attribute* attribute = row.element;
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
    const auto rows = m_exchange.Select<RepositoryKey, std::string, RepositoryKey, std::string, RepositoryKey,
                                        std::string, std::string, Date, Date, Date, Date>(
        attribute, fmt::format("select IdCol, ColNam, IdObj, ObjNam, IdDbe, DbeNam, DtpNam, KeySpeDat, KeyDevDat, "
                               "KeySpeVldDat, KeyDevVldDat from SVMM..AttCol where IdAtt = {}",
                               attribute->GetRepositoryKey()));
    if (rows.empty())
    {
        attribute->Unlink();
        return;
    }

    const auto& [column, columnName, table, tableName, database, databaseName, type, specified, developed,
                 specificationValidated, developmentValidated] = rows.back();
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
    m_exchange.ShowStep(cls);
    std::vector<OperationRow>& rows = m_operations[cls->GetRepositoryKey()];
    for (OperationRow& row : rows)
        FetchParameter(cls, row);

    // Events are bound to operations, so each overload should stay the one that it was.
    RowMatcher matcher(rows, cls->GetOperationList());
    matcher.MatchByName([](const OperationRow& row, const CMMClassOperation* operation) {
        return row.parameter && row.parameter->signature == ColumnText(operation->GetSignature());
    });
    matcher.MatchByName();
    for (CMMClassOperation* missing : matcher.GetUnmatched())
        cls->DeleteOperation(missing);
    RenameOrCreate(rows, [cls](const OperationRow& row) { return cls->CreateOperation(row.name, row.returnType); });
    for (const OperationRow& row : rows)
        ApplyRow(row);
    cls->AdoptSelfGenerated();

    for (const OperationRow& row : rows)
    {
        m_reader.ReadLayout(row.element);
        // A new link rewrites the body, which the stored one then replaces.
        ReadBinding(row.element);
        m_reader.ReadTexts(row.element, kOperationTexts);
        if (row.parameter)
            m_reader.ReadTexts(row.element->GetParameterList().First(), kObjectTexts);
    }
}

void MemberReader::FetchParameter(const CMMClass* cls, OperationRow& row)
{
    auto parameters =
        m_exchange.SelectAs<ParameterRow, RepositoryKey, RepositoryKey, std::string, std::int16_t, std::string>(
            cls,
            fmt::format("select P.IdPar, P.IdObj, P.ParNam, P.ParMod, P.ParTyp from SVMM..Par P where P.IdObj = {}",
                        row.key));
    if (!parameters.empty())
        row.parameter = std::move(parameters.back());
}

void MemberReader::ApplyRow(const OperationRow& row)
{
    CMMClassOperation* operation = row.element;
    const std::string returnType =
        ColumnText(operation->GetReturnType()) == row.returnType ? operation->GetReturnType() : row.returnType;
    ApplyOperationBits(operation, row.bits);
    if (row.parameter)
    {
        CMMParameter* parameter = operation->GetParameterList().First();
        if (!parameter)
            parameter = operation->AddParameter({});
        parameter->SetRepositoryKey(row.parameter->key);
        parameter->SetType(row.parameter->type == kBlank ? "" : row.parameter->type);
        parameter->SetFirstFlag(row.parameter->bits & kFirstParameterBit);
        parameter->SetSecondFlag(row.parameter->bits & kSecondParameterBit);

        if (row.parameter->signature != ColumnText(operation->GetSignature()))
        {
            // An overload that is yet to be read may still have this signature. With a return type that is nobody
            // else's, the rule against duplicates lets it pass.
            operation->SetReturnType("?");
            parameter->SetName(row.parameter->signature);
        }
    }
    Update(operation, &CMMClassOperation::GetReturnType, &CMMClassOperation::SetReturnType, returnType);
}

void MemberReader::ReadBinding(CMMClassOperation* operation)
{
    const auto rows = m_exchange.Select<RepositoryKey, std::string, RepositoryKey, std::string, Date, Date, Date, Date>(
        operation, fmt::format("select IdSpr, SprNam, IdDbe, DbeNam, KeySpeDat, KeyDevDat, KeySpeVldDat, KeyDevVldDat "
                               "from SVMM..OprSpr where IdOpr = {}",
                               operation->GetRepositoryKey()));
    if (rows.empty())
    {
        operation->Unlink();
        return;
    }

    const auto& [procedure, procedureName, database, databaseName, specified, developed, specificationValidated,
                 developmentValidated] = rows.back();
    // The row holds no parameters. When the procedure has changed, only linking anew brings them.
    const CMMSqlRefSP* link = operation->GetProcedureLink();
    if (!link || link->GetIdKey() != procedure || link->GetKeySpeDat() != specified ||
        link->GetKeyDevDat() != developed)
    {
        const std::string name = operation->GetName();
        if (!operation->LinkToStoredProcedure(procedure))
            return;
        Update(operation, &CMMClassOperation::GetName, &CMMClassOperation::SetName, name);
    }
    operation->SetProcedureName(procedureName);
    operation->SetDatabaseId(database);
    operation->SetDatabaseName(databaseName);
    SetDates(operation->GetProcedureLink(), specified, developed, specificationValidated, developmentValidated);
}

} // namespace pwk

#include "repository/exchange/project_writer.h"

#include "model/link/sql_reference.h"
#include "repository/exchange/unit.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace pwk {
namespace {

/// Those that read the stored rows of the elements before a save: those that adopt their keys, one for each kind of
/// own row, and the check of the locks on the rows that the save leaves. Most are made for each piece.
constexpr std::size_t kAdoptionRequests = 2;
constexpr std::size_t kAdoptionRequestsPerPiece = 14;
/// The systems, classes and associations that a project lost are removed in units of this many: a save that removes
/// many of them costs a few transactions rather than one each, and a colleague's lock waits for a few removals only.
constexpr std::size_t kRemovalsPerUnit = 50;

/// For the columns that this program does not use.
constexpr std::int16_t kNoNumber = 0;
constexpr RepositoryKey kNoKey = 0;

std::string_view OrBlank(std::string_view text)
{
    return text.empty() ? kBlank : ColumnText(text);
}

} // namespace

RowForm FormOf(const CMMSystem* system, RepositoryKey project)
{
    return {"SVMM..I_ModLDM,@IdMod,@ModLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@IdDbe,"
            "@ModNam,@ModGrd,@IdPro,@ModTyp",
            DbArguments(""), DbArguments(project, StoredName(system), kNoNumber, kNoKey, "STA")};
}

RowForm FormOf(const CMMConstraint* constraint, const CMMStaticObject* owner)
{
    return {"SVMM..IU_Cns,@IdCns,@CnsNam,@CnsLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@IdObj",
            DbArguments(StoredName(constraint), ""), DbArguments(owner->GetRepositoryKey()), owner};
}

RowForm FormOf(const CMMClassAttribut* attribute, std::int16_t ordinal)
{
    return {"SVMM..IU_Att,@IdAtt,@AttNam,@AttLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdCls,@AttTyp,@ClsTyp,@AttMod,@Prt,@AttOrd,@AttDef",
            DbArguments(StoredName(attribute), ""),
            DbArguments(attribute->GetClass()->GetRepositoryKey(), ColumnText(attribute->GetType()), kNoKey,
                        static_cast<std::uint8_t>(AccessBits(attribute->GetAccess())), std::uint8_t{kNoNumber}, ordinal,
                        ColumnText(attribute->GetDefaultValue())),
            attribute->GetClass()};
}

RowForm FormOf(const CMMParameter* parameter)
{
    const CMMClassOperation* operation = parameter->GetOperation();
    const auto bits = static_cast<std::int16_t>((parameter->GetFirstFlag() ? kFirstParameterBit : 0) |
                                                (parameter->GetSecondFlag() ? kSecondParameterBit : 0));
    return {"SVMM..IU_Par,@IdPar,@ParNam,@ParLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdObj,@ParTyp,@ParMod,@ParDef,@ParOrd",
            DbArguments(ColumnText(operation->GetSignature()), kBlank),
            DbArguments(operation->GetRepositoryKey(), OrBlank(parameter->GetType()), bits, "", kNoNumber)};
}

RowForm FormOf(CMMClassOperation* operation, std::int16_t ordinal)
{
    operation->GetBodyCode(); // Brings a self-generated operation up to date, its name included.
    return {"SVMM..IU_Opr,@IdOpr,@OprNam,@OprLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdCls,@OprTyp,@OprMod,@OprOrd",
            DbArguments(StoredName(operation), ""),
            DbArguments(operation->GetClass()->GetRepositoryKey(), ColumnText(operation->GetReturnType()),
                        OperationBits(operation), ordinal),
            operation->GetClass()};
}

RowForm FormOf(const CMMClass* cls, RepositoryKey project)
{
    return {"SVMM..IU_Cls,@IdCls,@ClsNam,@ClsLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdApp,@ClsTyp",
            DbArguments(StoredName(cls), ""),
            DbArguments(project, cls->GetGenerateCode() ? kGenerateCodeBit : kNoNumber)};
}

RowForm FormOf(const CMMClassQualifier* qualifier)
{
    return {"SVMM..IU_Qlf,@IdQlf,@QlfNam,@QlfLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdRol,@QlfTyp,@QlfOrd",
            DbArguments(StoredName(qualifier), kBlank),
            DbArguments(qualifier->GetRole()->GetRepositoryKey(), ColumnText(qualifier->GetType()), kNoNumber)};
}

/// Roles are read in the order of their ordinals, and of their keys where the ordinals are equal. So the roles of an
/// association whose keys rise in its order, as those of one that is saved for the first time do, are all 0, and the
/// roles of any other count from 1. A role that is yet to be stored gets a key above all the stored ones.
std::int16_t OrdinalOf(const CMMClassRole* role)
{
    std::int16_t place = 0;
    std::int16_t ordinal = 0;
    RepositoryKey last = 0;
    bool newSeen = false;
    bool inOrder = true;
    for (const CMMClassRole* each : role->GetAssociation()->GetOwnRoles())
    {
        ++place;
        if (each == role)
            ordinal = place;
        const RepositoryKey key = each->GetRepositoryKey();
        if (key == 0)
            newSeen = true;
        else if (newSeen || key < last)
            inOrder = false;
        else
            last = key;
    }
    return inOrder ? kNoNumber : ordinal;
}

RowForm FormOf(const CMMClassRole* role)
{
    const auto bits = static_cast<std::int16_t>(AccessBits(role->GetAccess()) |
                                                (role->IsAssociationClassRole() ? kAssociationClassBit : 0));
    return {"SVMM..IU_Rol,@IdRol,@RolNam,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@IdAss,"
            "@IdObj,@RolMod,@RolOrd",
            DbArguments(OrBlank(role->GetName())),
            DbArguments(role->GetAssociation()->GetRepositoryKey(),
                        EndOf(role) ? EndOf(role)->GetRepositoryKey() : kNoKey, bits, OrdinalOf(role))};
}

RowForm FormOf(const CMMClassAssociation* association, RepositoryKey project)
{
    return {"SVMM..IU_Ass,@IdAss,@AssNam,@AssLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdApp,@AssTyp,@AssOrd",
            DbArguments(StoredName(association), ""),
            DbArguments(project, AssociationTypeText(association->GetKind()), kNoNumber)};
}

namespace {

void WriteToRepository(Exchange& exchange, CMMSystem* system)
{
    exchange.ShowPass(system, 1);
    exchange.ShowStep(system);
    RowWriter row(exchange, system, [&] { return FormOf(system, exchange.GetProject()->GetRepositoryKey()); });
    row.WriteLayoutRow(row.GetKey(), 0, ColumnText(system->GetDiagramSettings()));
}

/// What classes, attributes, associations and roles share: their place in the diagrams, and their constraints.
void WriteStaticObject(Exchange& exchange, RowWriter& ownerRow, const CMMStaticObject* owner)
{
    ownerRow.WriteLayout(owner);
    for (CMMConstraint* constraint : owner->GetConstraintList())
    {
        const auto form = [&] { return FormOf(constraint, owner); };
        RowWriter row(exchange, constraint, form, &ownerRow);
        row.WriteLayout(constraint);
        row.WriteTexts(constraint, kObjectTexts);
    }
    ownerRow.DropVanished(owner->GetConstraintList(), "Cns", "SVMM..D_Cns,@IdCns,@OpeTyp,@IgnoreLock");
}

void WriteBinding(RowWriter& row, const CMMSqlRefColumn* link)
{
    if (link)
    {
        row.Call("SVMM..IU_AttCol,@IdAtt,@IdCol,@ColNam,@IdObj,@ObjNam,@IdDbe,@DbeNam,@DtpNam,@KeySpeDat,@KeyDevDat,"
                 "@KeySpeVldDat,@KeyDevVldDat",
                 {row.GetKey(), link->GetIdKey(), ColumnText(link->GetName()), link->GetTableId(),
                  ColumnText(link->GetTableName()), link->GetDatabaseId(), ColumnText(link->GetDatabaseName()),
                  ColumnText(link->GetColumnType()), link->GetKeySpeDat(), link->GetKeyDevDat(),
                  link->GetKeySpeVldDat(), link->GetKeyDevVldDat()});
    }
    else if (!row.IsNew() && row.GetStoredCopy().MayHoldLink("AttCol", row.GetKey()))
        row.Call("SVMM..D_AttCol_ByAtt,@IdAtt", {row.GetKey()});
}

void WriteBinding(RowWriter& row, const CMMSqlRefSP* link)
{
    if (link)
    {
        row.Call("SVMM..IU_OprSpr,@IdOpr,@IdSpr,@SprNam,@IdDbe,@DbeNam,@KeySpeDat,@KeyDevDat,@KeySpeVldDat,"
                 "@KeyDevVldDat",
                 {row.GetKey(), link->GetIdKey(), ColumnText(link->GetName()), link->GetDatabaseId(),
                  ColumnText(link->GetDatabaseName()), link->GetKeySpeDat(), link->GetKeyDevDat(),
                  link->GetKeySpeVldDat(), link->GetKeyDevVldDat()});
    }
    else if (!row.IsNew() && row.GetStoredCopy().MayHoldLink("OprSpr", row.GetKey()))
        row.Call("SVMM..D_OprSpr_ByOpr,@IdOpr", {row.GetKey()});
}

void WriteToRepository(Exchange& exchange, RowWriter& classRow, CMMClassAttribut* attribute, std::int16_t ordinal)
{
    exchange.ShowStep(attribute);
    const auto form = [&] { return FormOf(attribute, ordinal); };
    RowWriter row(exchange, attribute, form, &classRow);
    WriteBinding(row, attribute->GetColumnLink());
    row.WriteTexts(attribute, kAttributeTexts);
    WriteStaticObject(exchange, row, attribute);
}

void WriteToRepository(Exchange& exchange, RowWriter& operationRow, CMMParameter* parameter)
{
    const auto form = [&] { return FormOf(parameter); };
    RowWriter row(exchange, parameter, form, &operationRow);
    row.WriteTexts(parameter, kObjectTexts);
}

void WriteToRepository(Exchange& exchange, RowWriter& classRow, CMMClassOperation* operation, std::int16_t ordinal)
{
    exchange.ShowStep(operation);
    // The form of a kept row is never made here; its comparison has brought the operation up to date already.
    const auto form = [&] { return FormOf(operation, ordinal); };
    RowWriter row(exchange, operation, form, &classRow);
    row.WriteLayout(operation);
    WriteBinding(row, operation->GetProcedureLink());
    row.WriteTexts(operation, kOperationTexts);

    if (operation->GetParameterList().empty())
        operation->AddParameter({});
    for (CMMParameter* parameter : operation->GetParameterList())
        WriteToRepository(exchange, row, parameter);
}

template <class Members>
void WriteMembers(Exchange& exchange, RowWriter& classRow, const Members& members)
{
    std::int16_t ordinal = 0;
    for (auto* member : members)
        WriteToRepository(exchange, classRow, member, ++ordinal);
}

void WriteToRepository(Exchange& exchange, CMMClass* cls)
{
    exchange.ShowPass(cls, 1 + cls->GetAttributeList().size() + cls->GetOperationList().size());
    exchange.ShowStep(cls);
    RowWriter row(exchange, cls, [&] { return FormOf(cls, exchange.GetProject()->GetRepositoryKey()); });
    // Frees the ordinals from 1 on, and keeps the order of the attributes that a cancelled save does not reach. Kept
    // attributes hold their ordinals already.
    const StoredCopy& stored = *exchange.GetStoredCopy();
    if (!row.IsNew() && !std::ranges::all_of(cls->GetAttributeList(), [&](const CMMClassAttribut* attribute) {
            return stored.IsKept(attribute->GetRepositoryKey());
        }))
        row.Execute(fmt::format("update SVMM..Att set AttOrd = AttOrd + 10000 where IdCls = {}", row.GetKey()));
    WriteStaticObject(exchange, row, cls);
    row.WriteTexts(cls, kClassTexts);
    for (const auto& path : kClassPaths)
        row.WriteFilePath(path.place, (cls->*path.get)());

    WriteMembers(exchange, row, cls->GetAttributeList());
    row.DropVanished(cls->GetAttributeList(), "Att", "SVMM..D_Att,@IdAtt,@OpeTyp,@IgnoreLock");
    WriteMembers(exchange, row, cls->GetOperationList());
    row.DropVanished(cls->GetOperationList(), "Opr", "SVMM..D_Opr,@IdOpr,@OpeTyp,@IgnoreLock");
}

void WriteToRepository(Exchange& exchange, RowWriter& roleRow, CMMClassQualifier* qualifier)
{
    const auto form = [&] { return FormOf(qualifier); };
    RowWriter row(exchange, qualifier, form, &roleRow);
    row.WriteLayout(qualifier);
    row.WriteTexts(qualifier, kObjectTexts);
}

void WriteToRepository(Exchange& exchange, RowWriter& associationRow, CMMClassRole* role)
{
    exchange.ShowStep(role);
    const auto form = [&] { return FormOf(role); };
    RowWriter row(exchange, role, form, &associationRow);
    WriteStaticObject(exchange, row, role);
    row.WriteTexts(role, kObjectTexts);
    for (CMMClassQualifier* qualifier : role->GetQualifierList())
        WriteToRepository(exchange, row, qualifier);
    row.DropVanished(role->GetQualifierList(), "Qlf", "SVMM..D_Qlf,@IdQlf,@OpeTyp,@IgnoreLock");
}

void WriteToRepository(Exchange& exchange, CMMClassAssociation* association)
{
    exchange.ShowPass(association, 1 + association->GetOwnRoles().size());
    exchange.ShowStep(association);
    RowWriter row(exchange, association,
                  [&] { return FormOf(association, exchange.GetProject()->GetRepositoryKey()); });
    WriteStaticObject(exchange, row, association);
    for (CMMClassRole* role : association->GetOwnRoles())
        WriteToRepository(exchange, row, role);
    row.DropVanished(association->GetOwnRoles(), "Rol", "SVMM..D_Rol,@IdRol,@OpeTyp,@IgnoreLock");
    row.WriteTexts(association, kObjectTexts);
}

void WriteStaticModel(Exchange& exchange, RowWriter& projectRow, const StoredPieces& pieces, StoredLists& lists,
                      const CMMOMTStatic* model)
{
    const auto writeAll = [&](const auto& elements) {
        for (auto* element : elements)
        {
            Unit unit(exchange, element);
            WriteToRepository(exchange, element);
            unit.Commit();
        }
    };
    const auto dropVanished = [&](const auto& elements, std::string_view table, const char* procedure) {
        const std::vector<RepositoryKey> vanished = projectRow.VanishedChildren(elements, table);
        for (std::size_t first = 0; first < vanished.size(); first += kRemovalsPerUnit)
        {
            Unit unit(exchange, model->GetProject());
            const std::size_t end = std::min(vanished.size(), first + kRemovalsPerUnit);
            for (std::size_t i = first; i < end; ++i)
                projectRow.Drop(procedure, vanished[i]);
            unit.Commit();
        }
    };
    AdoptStoredKeys(exchange, pieces, lists, model);
    KeepUnchangedRows(exchange, pieces, model);
    writeAll(model->GetSystemList());
    dropVanished(model->GetSystemList(), "Mod", "SVMM..Drop_Model,@IdMod");
    writeAll(model->GetClassList());
    writeAll(model->GetAssociationList());
    // A class takes the roles that end at it when it goes. The associations that lost it have been written without
    // them, or have gone, by then: a save that stops leaves none of them short of a role.
    dropVanished(model->GetAssociationList(), "Ass", "SVMM..D_Ass,@IdAss,@OpeTyp,@IgnoreLock");
    dropVanished(model->GetClassList(), "Cls", "SVMM..D_Cls,@IdCls,@OpeTyp,@IgnoreLock");
}

void WriteProject(Exchange& exchange)
{
    CMMOMT* project = exchange.GetProject();
    const CMMOMTStatic* model = project->GetStaticModel();
    RowWriter row(exchange, project,
                  "SVMM..IU_App,@IdApp,@AppNam,@AppLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                  "@AppFil,@AppGen",
                  {StoredName(project), kBlank},
                  {static_cast<std::uint8_t>(StoredFileMode(static_cast<int>(project->GetGenerateFile()))),
                   static_cast<std::uint8_t>(StoredGenerationKind(static_cast<int>(project->GetGenerateType())))});
    // The lists come first, as they tell how far the save has to go.
    StoredLists lists(exchange, model);
    const StoredPieces pieces = lists.CutIntoPieces(project->GetRepositoryKey());
    exchange.ShowPhaseAfterReading(
        model, model->GetSystemList().size() + model->GetClassList().size() + model->GetAssociationList().size(),
        StoredCopy::CountRequests(pieces) + kAdoptionRequests + kAdoptionRequestsPerPiece * pieces.Count(),
        lists.classes.size() + lists.associations.size());
    // Whatever of it cannot be read is written in full.
    StoredCopy stored(exchange, pieces, StoredCopy::Reading::Lenient);
    exchange.SetStoredCopy(&stored);
    row.WriteTexts(project, kProjectTexts);
    for (const auto& path : kProjectPaths)
        row.WriteFilePath(path.place, (project->*path.get)());
    row.WriteFilePath(FileType::Project, project->GetFilePath());
    WriteStaticModel(exchange, row, pieces, lists, model);
}

} // namespace

bool CMMOMT::WriteProjectToRepository()
{
    return Exchange::Run(
        this, {ProjectState::Saving | ProjectState::RepositorySave, Msg::RepositorySaving, Msg::RepositorySaveComplete},
        WriteProject);
}

} // namespace pwk

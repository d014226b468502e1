#include "model/link/sql_reference.h"
#include "repository/exchange/row_matching.h"
#include "repository/exchange/row_writer.h"

#include <fmt/core.h>

namespace pwk {
namespace {

/// For the columns that this program does not use.
constexpr std::int16_t kNoNumber = 0;
constexpr RepositoryKey kNoKey = 0;

std::string_view OrBlank(std::string_view text)
{
    return text.empty() ? kBlank : ColumnText(text);
}

/// The writes of one element with its members, which the repository keeps or loses together: a save that stops or
/// dies at any moment leaves each element wholly old or wholly new.
class Unit
{
public:
    Unit(Exchange& exchange, const CMMBaseClass* element) : m_exchange(exchange), m_element(element)
    {
        if (!m_exchange.Execute("begin transaction"))
            Fail();
    }
    ~Unit()
    {
        if (m_open)
            m_exchange.Execute("rollback transaction");
    }
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    void Commit()
    {
        m_open = false;
        if (!m_exchange.Execute("commit transaction"))
            Fail();
    }

private:
    [[noreturn]] void Fail() const
    {
        m_element->ReportMessage(Msg::ExchangeFailedOn, m_element, nullptr, m_element->GetTypeName(),
                                 m_element->GetName());
        Exchange::Stop();
    }

    Exchange& m_exchange;
    const CMMBaseClass* m_element;
    bool m_open = true;
};

void WriteToRepository(Exchange& exchange, CMMSystem* system)
{
    RowWriter row(exchange, system,
                  "SVMM..I_ModLDM,@IdMod,@ModLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@IdDbe,"
                  "@ModNam,@ModGrd,@IdPro,@ModTyp",
                  {""}, {exchange.GetProject()->GetRepositoryKey(), StoredName(system), kNoNumber, kNoKey, "STA"});
    row.WriteLayoutRow(row.GetKey(), 0, ColumnText(system->GetDiagramSettings()));
}

/// What classes, attributes, associations and roles share: their place in the diagrams, and their constraints.
void WriteStaticObject(Exchange& exchange, RowWriter& ownerRow, const CMMStaticObject* owner)
{
    ownerRow.WriteLayout(owner);
    for (CMMConstraint* constraint : owner->GetConstraintList())
    {
        RowWriter row(exchange, constraint,
                      "SVMM..IU_Cns,@IdCns,@CnsNam,@CnsLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                      "@IdObj",
                      {StoredName(constraint), ""}, {ownerRow.GetKey()}, owner);
        row.WriteLayout(constraint);
        row.WriteTexts(constraint, kObjectTexts);
    }
    ownerRow.DropVanished(owner->GetConstraintList(), ConstraintListRequest(owner),
                          "SVMM..D_Cns,@IdCns,@OpeTyp,@IgnoreLock");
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
    else if (!row.IsNew())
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
    else if (!row.IsNew())
        row.Call("SVMM..D_OprSpr_ByOpr,@IdOpr", {row.GetKey()});
}

void WriteToRepository(Exchange& exchange, CMMClassAttribut* attribute, std::int16_t ordinal)
{
    RowWriter row(exchange, attribute,
                  "SVMM..IU_Att,@IdAtt,@AttNam,@AttLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                  "@IdCls,@AttTyp,@ClsTyp,@AttMod,@Prt,@AttOrd,@AttDef",
                  {StoredName(attribute), ""},
                  {attribute->GetClass()->GetRepositoryKey(), ColumnText(attribute->GetType()), kNoKey,
                   static_cast<std::uint8_t>(AccessBits(attribute->GetAccess())), std::uint8_t{kNoNumber}, ordinal,
                   ColumnText(attribute->GetDefaultValue())},
                  attribute->GetClass());
    WriteBinding(row, attribute->GetColumnLink());
    row.WriteTexts(attribute, kAttributeTexts);
    WriteStaticObject(exchange, row, attribute);
}

void WriteToRepository(Exchange& exchange, CMMParameter* parameter)
{
    const CMMClassOperation* operation = parameter->GetOperation();
    const auto bits = static_cast<std::int16_t>((parameter->GetFirstFlag() ? kFirstParameterBit : 0) |
                                                (parameter->GetSecondFlag() ? kSecondParameterBit : 0));
    RowWriter row(exchange, parameter,
                  "SVMM..IU_Par,@IdPar,@ParNam,@ParLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                  "@IdObj,@ParTyp,@ParMod,@ParDef,@ParOrd",
                  {ColumnText(operation->GetSignature()), kBlank},
                  {operation->GetRepositoryKey(), OrBlank(parameter->GetType()), bits, "", kNoNumber});
    row.WriteTexts(parameter, kObjectTexts);
}

void WriteToRepository(Exchange& exchange, CMMClassOperation* operation, std::int16_t ordinal)
{
    operation->GetBodyCode(); // Brings a self-generated operation up to date, its name included.
    RowWriter row(exchange, operation,
                  "SVMM..IU_Opr,@IdOpr,@OprNam,@OprLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                  "@IdCls,@OprTyp,@OprMod,@OprOrd",
                  {StoredName(operation), ""},
                  {operation->GetClass()->GetRepositoryKey(), ColumnText(operation->GetReturnType()),
                   OperationBits(operation), ordinal},
                  operation->GetClass());
    row.WriteLayout(operation);
    WriteBinding(row, operation->GetProcedureLink());
    row.WriteTexts(operation, kOperationTexts);

    if (operation->GetParameterList().empty())
        operation->AddParameter({});
    for (CMMParameter* parameter : operation->GetParameterList())
        WriteToRepository(exchange, parameter);
}

template <class Members>
void WriteMembers(Exchange& exchange, const Members& members)
{
    if (!members.empty())
        exchange.ShowStep(members.First());
    std::int16_t ordinal = 0;
    for (auto* member : members)
        WriteToRepository(exchange, member, ++ordinal);
}

void WriteToRepository(Exchange& exchange, CMMClass* cls)
{
    exchange.ShowPass(cls, Exchange::kStepsOfClass);
    exchange.ShowStep(cls);
    RowWriter row(exchange, cls,
                  "SVMM..IU_Cls,@IdCls,@ClsNam,@ClsLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                  "@IdApp,@ClsTyp",
                  {StoredName(cls), ""},
                  {exchange.GetProject()->GetRepositoryKey(), cls->GetGenerateCode() ? kGenerateCodeBit : kNoNumber});
    // Frees the ordinals from 1 on, and keeps the order of the attributes that a cancelled save does not reach.
    if (!row.IsNew())
        row.Execute(fmt::format("update SVMM..Att set AttOrd = AttOrd + 10000 where IdCls = {}", row.GetKey()));
    WriteStaticObject(exchange, row, cls);
    row.WriteTexts(cls, kClassTexts);
    for (const auto& path : kClassPaths)
        row.WriteFilePath(path.place, (cls->*path.get)());

    WriteMembers(exchange, cls->GetAttributeList());
    row.DropVanished(cls->GetAttributeList(), fmt::format("select IdAtt from SVMM..Att where IdCls = {}", row.GetKey()),
                     "SVMM..D_Att,@IdAtt,@OpeTyp,@IgnoreLock");
    WriteMembers(exchange, cls->GetOperationList());
    row.DropVanished(cls->GetOperationList(), fmt::format("select IdOpr from SVMM..Opr where IdCls = {}", row.GetKey()),
                     "SVMM..D_Opr,@IdOpr,@OpeTyp,@IgnoreLock");
}

void WriteToRepository(Exchange& exchange, CMMClassQualifier* qualifier)
{
    RowWriter row(exchange, qualifier,
                  "SVMM..IU_Qlf,@IdQlf,@QlfNam,@QlfLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                  "@IdRol,@QlfTyp,@QlfOrd",
                  {StoredName(qualifier), kBlank},
                  {qualifier->GetRole()->GetRepositoryKey(), ColumnText(qualifier->GetType()), kNoNumber});
    row.WriteLayout(qualifier);
    row.WriteTexts(qualifier, kObjectTexts);
}

void WriteToRepository(Exchange& exchange, CMMClassRole* role)
{
    const auto bits = static_cast<std::int16_t>(AccessBits(role->GetAccess()) |
                                                (role->IsAssociationClassRole() ? kAssociationClassBit : 0));
    RowWriter row(exchange, role,
                  "SVMM..IU_Rol,@IdRol,@RolNam,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@IdAss,"
                  "@IdObj,@RolMod,@RolOrd",
                  {OrBlank(role->GetName())},
                  {role->GetAssociation()->GetRepositoryKey(), EndOf(role) ? EndOf(role)->GetRepositoryKey() : kNoKey,
                   bits, kNoNumber});
    WriteStaticObject(exchange, row, role);
    row.WriteTexts(role, kObjectTexts);
    for (CMMClassQualifier* qualifier : role->GetQualifierList())
        WriteToRepository(exchange, qualifier);
    row.DropVanished(role->GetQualifierList(),
                     fmt::format("select IdQlf from SVMM..Qlf where IdRol = {}", row.GetKey()),
                     "SVMM..D_Qlf,@IdQlf,@OpeTyp,@IgnoreLock");
}

void WriteToRepository(Exchange& exchange, CMMClassAssociation* association)
{
    exchange.ShowPass(association, 1);
    exchange.ShowStep(association);
    RowWriter row(exchange, association,
                  "SVMM..IU_Ass,@IdAss,@AssNam,@AssLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                  "@IdApp,@AssTyp,@AssOrd",
                  {StoredName(association), ""},
                  {exchange.GetProject()->GetRepositoryKey(), AssociationTypeText(association->GetKind()), kNoNumber});
    WriteStaticObject(exchange, row, association);
    for (CMMClassRole* role : association->GetOwnRoles())
        WriteToRepository(exchange, role);
    row.DropVanished(association->GetOwnRoles(),
                     fmt::format("select IdRol from SVMM..Rol where IdAss = {}", row.GetKey()),
                     "SVMM..D_Rol,@IdRol,@OpeTyp,@IgnoreLock");
    row.WriteTexts(association, kObjectTexts);
}

/// Project files hold no keys. Without those of their stored namesakes the elements would be inserted beside them, so
/// that a cancelled save left each twice, and the old rows would be deleted from under the colleagues' locks.
void AdoptStoredKeys(Exchange& exchange, const CMMOMTStatic* model)
{
    const RepositoryKey project = exchange.GetProject()->GetRepositoryKey();

    using SystemRow = StoredRow<CMMSystem>;
    auto systems = exchange.SelectAs<SystemRow, RepositoryKey, std::string>(
        model, fmt::format("select IdMod, ModNam from SVMM..Mod where IdDbe = {} and ModTyp = 'STA'", project));
    RowMatcher systemMatcher(systems, model->GetSystemList());
    // Readers take the oldest system for the default one, whatever its name.
    systemMatcher.Match(
        [&](const SystemRow& row, const CMMSystem* system) { return &row == &systems[0] && IsDefaultSystem(system); });
    systemMatcher.MatchByName();

    auto classes = exchange.SelectAs<StoredRow<CMMClass>, RepositoryKey, std::string>(
        model, fmt::format("select IdCls, ClsNam from SVMM..Cls where IdApp = {}", project));
    RowMatcher(classes, model->GetClassList()).MatchByName();

    struct AssociationRow : StoredRow<CMMClassAssociation>
    {
        std::string type;
    };
    std::vector<AssociationRow> associations;
    for (auto& [key, name, type] :
         exchange.Select<RepositoryKey, std::string, std::string>(model, AssociationListRequest(exchange.GetProject())))
        associations.push_back({{key, std::move(name)}, std::move(type)});
    RowMatcher(associations, model->GetAssociationList())
        .MatchByName([](const AssociationRow& row, const CMMClassAssociation* association) {
            return AssociationTypeText(association->GetKind()) == row.type;
        });
}

void WriteStaticModel(Exchange& exchange, RowWriter& projectRow, const CMMOMTStatic* model)
{
    const auto writeAll = [&](const auto& elements, const std::string& request, const char* deleteProcedure) {
        for (auto* element : elements)
        {
            Unit unit(exchange, element);
            WriteToRepository(exchange, element);
            unit.Commit();
        }
        projectRow.DropVanished(elements, request, deleteProcedure);
    };
    AdoptStoredKeys(exchange, model);
    exchange.ShowPhase(model, model->GetClassList().size() + model->GetAssociationList().size());
    writeAll(model->GetSystemList(), SystemListRequest(model->GetProject()), "SVMM..Drop_Model,@IdMod");
    writeAll(model->GetClassList(), fmt::format("select IdCls from SVMM..Cls where IdApp = {}", projectRow.GetKey()),
             "SVMM..D_Cls,@IdCls,@OpeTyp,@IgnoreLock");
    writeAll(model->GetAssociationList(),
             fmt::format("select IdAss from SVMM..Ass where IdApp = {}", projectRow.GetKey()),
             "SVMM..D_Ass,@IdAss,@OpeTyp,@IgnoreLock");
}

void WriteProject(Exchange& exchange)
{
    CMMOMT* project = exchange.GetProject();
    RowWriter row(exchange, project,
                  "SVMM..IU_App,@IdApp,@AppNam,@AppLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
                  "@AppFil,@AppGen",
                  {StoredName(project), kBlank},
                  {static_cast<std::uint8_t>(StoredFileMode(static_cast<int>(project->GetGenerateFile()))),
                   static_cast<std::uint8_t>(StoredGenerationKind(static_cast<int>(project->GetGenerateType())))});
    row.WriteTexts(project, kProjectTexts);
    for (const auto& path : kProjectPaths)
        row.WriteFilePath(path.place, (project->*path.get)());
    row.WriteFilePath(FileType::Project, project->GetFilePath());
    WriteStaticModel(exchange, row, project->GetStaticModel());
}

} // namespace

bool CMMOMT::WriteProjectToRepository()
{
    return Exchange::Run(
        this, {ProjectState::Saving | ProjectState::RepositorySave, Msg::RepositorySaving, Msg::RepositorySaveComplete},
        WriteProject);
}

} // namespace pwk

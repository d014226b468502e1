#include "model/link/sql_reference.h"
#include "repository/exchange/row_matching.h"
#include "repository/exchange/row_writer.h"
#include "repository/exchange/stored_copy.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>
#include <type_traits>

namespace pwk {
namespace {

/// Those that read the stored rows of the elements before a save: those that adopt their keys, one for each kind of
/// own row, and the check of the locks on the rows that the save leaves. Most are made for each piece.
constexpr std::size_t kAdoptionRequests = 2;
constexpr std::size_t kAdoptionRequestsPerPiece = 14;

/// For the columns that this program does not use.
constexpr std::int16_t kNoNumber = 0;
constexpr RepositoryKey kNoKey = 0;

/// The arguments of a row, each made in its place: a save makes up the row of every element that it compares.
template <class... Values>
std::vector<DbArgument> Arguments(Values&&... values)
{
    std::vector<DbArgument> arguments;
    arguments.reserve(sizeof...(values));
    (arguments.emplace_back(std::forward<Values>(values)), ...);
    return arguments;
}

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

RowForm FormOf(const CMMSystem* system, RepositoryKey project)
{
    return {"SVMM..I_ModLDM,@IdMod,@ModLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@IdDbe,"
            "@ModNam,@ModGrd,@IdPro,@ModTyp",
            Arguments(""), Arguments(project, StoredName(system), kNoNumber, kNoKey, "STA")};
}

void WriteToRepository(Exchange& exchange, CMMSystem* system)
{
    exchange.ShowPass(system, 1);
    exchange.ShowStep(system);
    RowWriter row(exchange, system, [&] { return FormOf(system, exchange.GetProject()->GetRepositoryKey()); });
    row.WriteLayoutRow(row.GetKey(), 0, ColumnText(system->GetDiagramSettings()));
}

RowForm FormOf(const CMMConstraint* constraint, const CMMStaticObject* owner)
{
    return {"SVMM..IU_Cns,@IdCns,@CnsNam,@CnsLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@IdObj",
            Arguments(StoredName(constraint), ""), Arguments(owner->GetRepositoryKey()), owner};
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

RowForm FormOf(const CMMClassAttribut* attribute, std::int16_t ordinal)
{
    return {"SVMM..IU_Att,@IdAtt,@AttNam,@AttLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdCls,@AttTyp,@ClsTyp,@AttMod,@Prt,@AttOrd,@AttDef",
            Arguments(StoredName(attribute), ""),
            Arguments(attribute->GetClass()->GetRepositoryKey(), ColumnText(attribute->GetType()), kNoKey,
                      static_cast<std::uint8_t>(AccessBits(attribute->GetAccess())), std::uint8_t{kNoNumber}, ordinal,
                      ColumnText(attribute->GetDefaultValue())),
            attribute->GetClass()};
}

void WriteToRepository(Exchange& exchange, RowWriter& classRow, CMMClassAttribut* attribute, std::int16_t ordinal)
{
    const auto form = [&] { return FormOf(attribute, ordinal); };
    RowWriter row(exchange, attribute, form, &classRow);
    WriteBinding(row, attribute->GetColumnLink());
    row.WriteTexts(attribute, kAttributeTexts);
    WriteStaticObject(exchange, row, attribute);
}

RowForm FormOf(const CMMParameter* parameter)
{
    const CMMClassOperation* operation = parameter->GetOperation();
    const auto bits = static_cast<std::int16_t>((parameter->GetFirstFlag() ? kFirstParameterBit : 0) |
                                                (parameter->GetSecondFlag() ? kSecondParameterBit : 0));
    return {"SVMM..IU_Par,@IdPar,@ParNam,@ParLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdObj,@ParTyp,@ParMod,@ParDef,@ParOrd",
            Arguments(ColumnText(operation->GetSignature()), kBlank),
            Arguments(operation->GetRepositoryKey(), OrBlank(parameter->GetType()), bits, "", kNoNumber)};
}

void WriteToRepository(Exchange& exchange, RowWriter& operationRow, CMMParameter* parameter)
{
    const auto form = [&] { return FormOf(parameter); };
    RowWriter row(exchange, parameter, form, &operationRow);
    row.WriteTexts(parameter, kObjectTexts);
}

RowForm FormOf(CMMClassOperation* operation, std::int16_t ordinal)
{
    operation->GetBodyCode(); // Brings a self-generated operation up to date, its name included.
    return {"SVMM..IU_Opr,@IdOpr,@OprNam,@OprLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdCls,@OprTyp,@OprMod,@OprOrd",
            Arguments(StoredName(operation), ""),
            Arguments(operation->GetClass()->GetRepositoryKey(), ColumnText(operation->GetReturnType()),
                      OperationBits(operation), ordinal),
            operation->GetClass()};
}

void WriteToRepository(Exchange& exchange, RowWriter& classRow, CMMClassOperation* operation, std::int16_t ordinal)
{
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
    if (!members.empty())
        exchange.ShowStep(members.First());
    std::int16_t ordinal = 0;
    for (auto* member : members)
        WriteToRepository(exchange, classRow, member, ++ordinal);
}

RowForm FormOf(const CMMClass* cls, RepositoryKey project)
{
    return {"SVMM..IU_Cls,@IdCls,@ClsNam,@ClsLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdApp,@ClsTyp",
            Arguments(StoredName(cls), ""), Arguments(project, cls->GetGenerateCode() ? kGenerateCodeBit : kNoNumber)};
}

void WriteToRepository(Exchange& exchange, CMMClass* cls)
{
    exchange.ShowPass(cls, Exchange::kStepsOfClass);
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

RowForm FormOf(const CMMClassQualifier* qualifier)
{
    return {"SVMM..IU_Qlf,@IdQlf,@QlfNam,@QlfLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdRol,@QlfTyp,@QlfOrd",
            Arguments(StoredName(qualifier), kBlank),
            Arguments(qualifier->GetRole()->GetRepositoryKey(), ColumnText(qualifier->GetType()), kNoNumber)};
}

void WriteToRepository(Exchange& exchange, RowWriter& roleRow, CMMClassQualifier* qualifier)
{
    const auto form = [&] { return FormOf(qualifier); };
    RowWriter row(exchange, qualifier, form, &roleRow);
    row.WriteLayout(qualifier);
    row.WriteTexts(qualifier, kObjectTexts);
}

RowForm FormOf(const CMMClassRole* role)
{
    const auto bits = static_cast<std::int16_t>(AccessBits(role->GetAccess()) |
                                                (role->IsAssociationClassRole() ? kAssociationClassBit : 0));
    return {"SVMM..IU_Rol,@IdRol,@RolNam,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,@IdAss,"
            "@IdObj,@RolMod,@RolOrd",
            Arguments(OrBlank(role->GetName())),
            Arguments(role->GetAssociation()->GetRepositoryKey(),
                      EndOf(role) ? EndOf(role)->GetRepositoryKey() : kNoKey, bits, kNoNumber)};
}

void WriteToRepository(Exchange& exchange, RowWriter& associationRow, CMMClassRole* role)
{
    const auto form = [&] { return FormOf(role); };
    RowWriter row(exchange, role, form, &associationRow);
    WriteStaticObject(exchange, row, role);
    row.WriteTexts(role, kObjectTexts);
    for (CMMClassQualifier* qualifier : role->GetQualifierList())
        WriteToRepository(exchange, row, qualifier);
    row.DropVanished(role->GetQualifierList(), "Qlf", "SVMM..D_Qlf,@IdQlf,@OpeTyp,@IgnoreLock");
}

RowForm FormOf(const CMMClassAssociation* association, RepositoryKey project)
{
    return {"SVMM..IU_Ass,@IdAss,@AssNam,@AssLib,@KeyAcc,@IdUsrPro,@OpeTyp,@IdUsrLck,@IdUsrNamLck,@KeepLock,"
            "@IdApp,@AssTyp,@AssOrd",
            Arguments(StoredName(association), ""),
            Arguments(project, AssociationTypeText(association->GetKind()), kNoNumber)};
}

void WriteToRepository(Exchange& exchange, CMMClassAssociation* association)
{
    exchange.ShowPass(association, 1);
    exchange.ShowStep(association);
    RowWriter row(exchange, association,
                  [&] { return FormOf(association, exchange.GetProject()->GetRepositoryKey()); });
    WriteStaticObject(exchange, row, association);
    for (CMMClassRole* role : association->GetOwnRoles())
        WriteToRepository(exchange, row, role);
    row.DropVanished(association->GetOwnRoles(), "Rol", "SVMM..D_Rol,@IdRol,@OpeTyp,@IgnoreLock");
    row.WriteTexts(association, kObjectTexts);
}

/// The stored rows of one kind of child, by the key of their owner.
template <class Row>
using RowsByOwner = std::unordered_map<RepositoryKey, std::vector<Row>>;

template <class Element>
struct ChildRow : StoredRow<Element>
{
    RepositoryKey owner;
};

/// Reads the rows of a kind of child with their key, their owner and a name, and keeps their keys for the removal
/// of the children that have vanished.
template <class Element, class Request>
RowsByOwner<ChildRow<Element>> ReadChildRows(Exchange& exchange, const StoredPieces& pieces, const CMMBaseClass* model,
                                             std::string_view table, Request request)
{
    RowsByOwner<ChildRow<Element>> rows;
    pieces.Read<RepositoryKey, RepositoryKey, std::string>(exchange, model, request, [&](auto& row) {
        auto& [key, owner, name] = row;
        rows[owner].push_back({{key, std::move(name)}, owner});
        exchange.GetStoredCopy()->AddChild(owner, table, key);
    });
    return rows;
}

template <class Row, class Elements, class Match>
void MatchChildren(RowsByOwner<Row>& rows, const CMMBaseClass* owner, const Elements& elements, Match match)
{
    if (const auto found = rows.find(owner->GetRepositoryKey()); found != rows.end())
    {
        RowMatcher matcher(found->second, elements);
        match(matcher);
    }
}

template <class Row, class Elements>
void MatchChildrenByName(RowsByOwner<Row>& rows, const CMMBaseClass* owner, const Elements& elements)
{
    MatchChildren(rows, owner, elements, [](auto& matcher) { matcher.MatchByName(); });
}

/// Members of the classes, and parameters. An operation is known by its signature first, as overloads share a name.
void AdoptMemberKeys(Exchange& exchange, const StoredPieces& pieces, const CMMOMTStatic* model)
{
    auto attributes = ReadChildRows<CMMClassAttribut>(
        exchange, pieces, model, "Att",
        pieces.OfClasses("select A.IdAtt, A.IdCls, A.AttNam from SVMM..Att A, SVMM..Cls C where C.IdApp = {0} and "
                         "C.IdCls = A.IdCls and {1}"));
    auto operations = ReadChildRows<CMMClassOperation>(
        exchange, pieces, model, "Opr",
        pieces.OfClasses("select O.IdOpr, O.IdCls, O.OprNam from SVMM..Opr O, SVMM..Cls C where C.IdApp = {0} and "
                         "C.IdCls = O.IdCls and {1}"));
    auto parameters = ReadChildRows<CMMParameter>(
        exchange, pieces, model, "Par",
        pieces.OfClasses("select P.IdPar, P.IdObj, P.ParNam from SVMM..Par P, SVMM..Opr O, SVMM..Cls C where "
                         "C.IdApp = {0} and C.IdCls = O.IdCls and O.IdOpr = P.IdObj and {1}"));
    // The reader takes the last parameter of an operation.
    const auto signatureOf = [&](RepositoryKey operation) -> const std::string* {
        const auto found = parameters.find(operation);
        return found != parameters.end() ? &found->second.back().name : nullptr;
    };

    for (CMMClass* cls : model->GetClassList())
    {
        MatchChildrenByName(attributes, cls, cls->GetAttributeList());
        MatchChildren(operations, cls, cls->GetOperationList(), [&](auto& matcher) {
            matcher.MatchByName([&](const auto& row, const CMMClassOperation* operation) {
                const std::string* signature = signatureOf(row.key);
                return signature && *signature == ColumnText(operation->GetSignature());
            });
            matcher.MatchByName();
        });
        for (CMMClassOperation* operation : cls->GetOperationList())
        {
            const auto found = parameters.find(operation->GetRepositoryKey());
            if (found == parameters.end())
                continue;
            // The save would give it one anyway.
            if (operation->GetParameterList().empty())
                operation->AddParameter({});
            RowMatcher(found->second, operation->GetParameterList()).Match([](const auto&, const auto*) {
                return true;
            });
        }
    }
}

struct RoleRow : ChildRow<CMMClassRole>
{
    RepositoryKey end;
};

void AdoptRoleKeys(RowsByOwner<RoleRow>& rows, CMMClassAssociation* association)
{
    const auto found = rows.find(association->GetRepositoryKey());
    if (found == rows.end())
        return;
    // The oldest role is read as the first one, so the keys are kept only as far as the order of the ends stays.
    const std::vector<RoleRow>& stored = found->second;
    const auto isStored = [&](RepositoryKey key) {
        return std::ranges::any_of(stored, [key](const RoleRow& row) { return row.key == key; });
    };
    auto row = stored.begin();
    for (CMMClassRole* role : association->GetOwnRoles())
    {
        if (row == stored.end())
            break;
        const RepositoryKey key = role->GetRepositoryKey();
        if (key != row->key && (isStored(key) || !EndOf(role) || EndOf(role)->GetRepositoryKey() != row->end))
            break;
        role->SetRepositoryKey(row++->key);
    }
}

/// Roles are known by their ends, and qualifiers and constraints by their names.
void AdoptLinkKeys(Exchange& exchange, const StoredPieces& pieces, const CMMOMTStatic* model)
{
    RowsByOwner<RoleRow> roles;
    pieces.Read<RepositoryKey, RepositoryKey, RepositoryKey>(
        exchange, model,
        pieces.OfAssociations("select R.IdRol, R.IdAss, R.IdObj from SVMM..Rol R, SVMM..Ass A where A.IdApp = {0} "
                              "and A.IdAss = R.IdAss and {1}"),
        [&](const auto& row) {
            const auto& [key, owner, end] = row;
            roles[owner].push_back({{{key, {}}, owner}, end});
            exchange.GetStoredCopy()->AddChild(owner, "Rol", key);
        });
    auto qualifiers = ReadChildRows<CMMClassQualifier>(
        exchange, pieces, model, "Qlf",
        pieces.OfAssociations("select Q.IdQlf, Q.IdRol, Q.QlfNam from SVMM..Qlf Q, SVMM..Rol R, SVMM..Ass A where "
                              "A.IdApp = {0} and A.IdAss = R.IdAss and R.IdRol = Q.IdRol and {1}"));
    const auto adoptConstraints = [&](const CMMStaticObject* owner) {
        std::vector<StoredRow<CMMConstraint>> rows;
        for (const StoredCopy::Constraint& constraint :
             exchange.GetStoredCopy()->GetConstraints(owner->GetRepositoryKey()))
            rows.push_back({constraint.key, constraint.name});
        RowMatcher(rows, owner->GetConstraintList()).MatchByName();
    };
    for (CMMClass* cls : model->GetClassList())
    {
        adoptConstraints(cls);
        for (const CMMClassAttribut* attribute : cls->GetAttributeList())
            adoptConstraints(attribute);
    }
    for (CMMClassAssociation* association : model->GetAssociationList())
    {
        adoptConstraints(association);
        AdoptRoleKeys(roles, association);
        for (CMMClassRole* role : association->GetOwnRoles())
        {
            adoptConstraints(role);
            MatchChildrenByName(qualifiers, role, role->GetQualifierList());
        }
    }
}

/// Project files hold no keys. Without those of their stored namesakes the elements would be inserted beside them, so
/// that a cancelled save left each twice, and the old rows would be deleted from under the colleagues' locks.
struct AssociationRow : StoredRow<CMMClassAssociation>
{
    std::string type;
};

/// The lists of the project's stored classes and associations, which tell how to cut the rest into pieces.
struct StoredLists
{
    std::vector<StoredRow<CMMClass>> classes;
    std::vector<AssociationRow> associations;

    StoredLists(Exchange& exchange, const CMMOMTStatic* model)
    {
        const RepositoryKey project = exchange.GetProject()->GetRepositoryKey();
        classes = exchange.SelectAs<StoredRow<CMMClass>, RepositoryKey, std::string>(
            model, fmt::format("select IdCls, ClsNam from SVMM..Cls where IdApp = {}", project));
        for (auto& [key, name, type] : exchange.Select<RepositoryKey, std::string, std::string>(
                 model, AssociationListRequest(exchange.GetProject())))
            associations.push_back({{key, std::move(name)}, std::move(type)});
    }

    StoredPieces CutIntoPieces(RepositoryKey project) const
    {
        std::vector<RepositoryKey> classKeys;
        for (const auto& row : classes)
            classKeys.push_back(row.key);
        std::vector<RepositoryKey> associationKeys;
        for (const auto& row : associations)
            associationKeys.push_back(row.key);
        return StoredPieces(project, std::move(classKeys), std::move(associationKeys));
    }
};

void AdoptStoredKeys(Exchange& exchange, const StoredPieces& pieces, StoredLists& lists, const CMMOMTStatic* model)
{
    const RepositoryKey project = pieces.GetProject();
    StoredCopy& stored = *exchange.GetStoredCopy();

    using SystemRow = StoredRow<CMMSystem>;
    exchange.ShowReading();
    auto systems = exchange.SelectAs<SystemRow, RepositoryKey, std::string>(
        model, fmt::format("select IdMod, ModNam from SVMM..Mod where IdDbe = {} and ModTyp = 'STA'", project));
    RowMatcher systemMatcher(systems, model->GetSystemList());
    // Readers take the oldest system for the default one, whatever its name.
    systemMatcher.Match(
        [&](const SystemRow& row, const CMMSystem* system) { return &row == &systems[0] && IsDefaultSystem(system); });
    systemMatcher.MatchByName();

    RowMatcher(lists.classes, model->GetClassList()).MatchByName();
    RowMatcher(lists.associations, model->GetAssociationList())
        .MatchByName([](const AssociationRow& row, const CMMClassAssociation* association) {
            return AssociationTypeText(association->GetKind()) == row.type;
        });

    for (const SystemRow& row : systems)
        stored.AddChild(project, "Mod", row.key);
    for (const auto& row : lists.classes)
        stored.AddChild(project, "Cls", row.key);
    for (const AssociationRow& row : lists.associations)
        stored.AddChild(project, "Ass", row.key);
    AdoptMemberKeys(exchange, pieces, model);
    AdoptLinkKeys(exchange, pieces, model);
}

/// Reads the stored own rows of a kind of element, with the values in the order of its save's arguments. A request
/// that fails leaves its rows to be written.
template <class... Columns>
void ReadOwnRows(Exchange& exchange, const std::string& request)
{
    StoredCopy& stored = *exchange.GetStoredCopy();
    exchange.ShowReading();
    if (const auto rows = exchange.TrySelect<RepositoryKey, RepositoryKey, RepositoryKey, Columns...>(request))
    {
        for (const auto& row : *rows)
        {
            std::apply(
                [&](RepositoryKey key, RepositoryKey keysOwner, RepositoryKey owner, const Columns&... values) {
                    // Keys are positive, and a NULL owner reads as 0, which the server would not have taken as equal.
                    if (keysOwner == 0 || keysOwner != owner)
                        return;
                    stored.AddRow(key);
                    (stored.AddValue(values), ...);
                },
                row);
        }
    }
}

/// Where the stored own rows of a kind of element are, `X` being its table. In the request, {0} is the project's key,
/// {1} the keys of the elements of the piece that can have constraints, and {2} the condition that the element lies
/// in the piece.
struct OwnRows
{
    enum Cut
    {
        Once,
        ByClass,
        ByAssociation,
    };

    const char* table;
    const char* key;
    /// In the order of the save's arguments.
    const char* columns;
    /// The key that the element's Keys row names as its owner: a write under another gives the element a new key.
    const char* owner;
    /// The other tables that lead to the project, and the conditions that do.
    const char* from;
    const char* where;
    Cut cut;
    /// The key of the class or the association that tells the piece.
    const char* cutColumn;
    void (*read)(Exchange& exchange, const std::string& request);
};

using Text = std::string;
using Key = RepositoryKey;
// clang-format off
constexpr OwnRows kOwnRows[] = {
    {"Mod", "X.IdMod", "X.ModLib, X.IdDbe, X.ModNam, X.ModGrd, X.IdPro, X.ModTyp", "X.IdDbe", "",
     "X.IdDbe = {0} and X.ModTyp = 'STA'", OwnRows::Once, "", ReadOwnRows<Text, Key, Text, Key, Key, Text>},
    {"Cls", "X.IdCls", "X.ClsNam, X.ClsLib, X.IdApp, X.ClsTyp", "X.IdApp", "", "X.IdApp = {0} and {2}",
     OwnRows::ByClass, "X.IdCls", ReadOwnRows<Text, Text, Key, Key>},
    {"Att", "X.IdAtt", "X.AttNam, X.AttLib, X.IdCls, X.AttTyp, X.ClsTyp, X.AttMod, X.Prt, X.AttOrd, D.Def", "X.IdCls",
     ", SVMM..AttDef D, SVMM..Cls C",
     "C.IdApp = {0} and X.IdCls = C.IdCls and D.IdAtt = X.IdAtt and D.IdCls = X.IdCls and {2}", OwnRows::ByClass,
     "C.IdCls", ReadOwnRows<Text, Text, Key, Text, Key, Key, Key, Key, Text>},
    {"Opr", "X.IdOpr", "X.OprNam, X.OprLib, X.IdCls, X.OprTyp, X.OprMod, X.OprOrd", "X.IdCls", ", SVMM..Cls C",
     "C.IdApp = {0} and X.IdCls = C.IdCls and {2}", OwnRows::ByClass, "C.IdCls",
     ReadOwnRows<Text, Text, Key, Text, Key, Key>},
    {"Par", "X.IdPar", "X.ParNam, X.ParLib, X.IdObj, X.ParTyp, X.ParMod, X.ParDef, X.ParOrd", "X.IdObj",
     ", SVMM..Opr O, SVMM..Cls C", "C.IdApp = {0} and O.IdCls = C.IdCls and X.IdObj = O.IdOpr and {2}",
     OwnRows::ByClass, "C.IdCls", ReadOwnRows<Text, Text, Key, Text, Key, Text, Key>},
    {"Cns", "X.IdCns", "X.CnsNam, X.CnsLib, X.IdObj", "X.IdObj", "", "X.IdObj in ({1})", OwnRows::ByClass, "",
     ReadOwnRows<Text, Text, Key>},
    {"Ass", "X.IdAss", "X.AssNam, X.AssLib, X.IdApp, X.AssTyp, X.AssOrd", "X.IdApp", "", "X.IdApp = {0} and {2}",
     OwnRows::ByAssociation, "X.IdAss", ReadOwnRows<Text, Text, Key, Text, Key>},
    {"Rol", "X.IdRol", "X.RolNam, X.IdAss, X.IdObj, X.RolMod, X.RolOrd", "X.IdAss", ", SVMM..Ass A",
     "A.IdApp = {0} and X.IdAss = A.IdAss and {2}", OwnRows::ByAssociation, "A.IdAss",
     ReadOwnRows<Text, Key, Key, Key, Key>},
    {"Qlf", "X.IdQlf", "X.QlfNam, X.QlfLib, X.IdRol, X.QlfTyp, X.QlfOrd", "X.IdRol", ", SVMM..Rol R, SVMM..Ass A",
     "A.IdApp = {0} and R.IdAss = A.IdAss and X.IdRol = R.IdRol and {2}", OwnRows::ByAssociation, "A.IdAss",
     ReadOwnRows<Text, Text, Key, Text, Key>},
};
// clang-format on

/// Reads the own rows of one piece of the kinds that are cut into pieces, or else of those read once. Only rows that
/// this user saved last count, since a write would stamp the row with the user.
void ReadOwnRows(Exchange& exchange, const StoredPieces& pieces, std::size_t piece, bool once)
{
    const RepositoryKey project = pieces.GetProject();
    for (const OwnRows& kind : kOwnRows)
    {
        if ((kind.cut == OwnRows::Once) != once)
            continue;
        std::string inPiece;
        if (kind.cut == OwnRows::ByClass)
            inPiece = pieces.Classes(piece, kind.cutColumn);
        else if (kind.cut == OwnRows::ByAssociation)
            inPiece = pieces.Associations(piece, kind.cutColumn);
        // The Keys row's owner is compared here. The server keeps one plan for all the pieces, and one that looks up
        // the rows by their owner in Keys reads all of the project's for each element of the piece.
        kind.read(
            exchange,
            fmt::format("select {}, K.IdOwn, {}, {} from SVMM..{} X{}, SVMM..Keys K, SVMM..Keys P where {} and "
                        "K.IdKey = {} and K.KeyTyp = '{}' and P.IdKey = {} and K.IdUsrDevPro = P.IdUsrDevPro",
                        kind.key, kind.owner, kind.columns, kind.table, kind.from,
                        fmt::format(fmt::runtime(kind.where), project, pieces.ConstraintOwnerKeys(piece), inPiece),
                        kind.key, kind.table, project));
    }
}

/// Elements with the way to write their own rows.
using RowsToWrite = std::vector<std::pair<CMMBaseClass*, std::function<RowForm()>>>;

/// The elements of a piece of the project whose own rows hold what their save would write, in the order of the save.
/// The systems count as the first piece's.
RowsToWrite FindUnchangedRows(const StoredCopy& stored, const StoredPieces& pieces, std::size_t piece,
                              const CMMOMTStatic* model)
{
    const RepositoryKey project = pieces.GetProject();
    RowsToWrite unchanged;
    // An element without a stored row of its own is written anyway, so its row is not made up for nothing.
    const auto holds = [&](const CMMBaseClass* element, const auto& form) {
        const RepositoryKey key = element->GetRepositoryKey();
        if (!stored.HasRow(key))
            return false;
        const RowForm made = form();
        return stored.HoldsRow(key, made.leading, made.trailing);
    };
    const auto add = [&](CMMBaseClass* element, auto form) {
        if (holds(element, form))
            unchanged.emplace_back(element, std::move(form));
    };
    const auto addConstraints = [&](const CMMStaticObject* owner) {
        for (CMMConstraint* constraint : owner->GetConstraintList())
            add(constraint, [constraint, owner] { return FormOf(constraint, owner); });
    };

    for (CMMSystem* system : model->GetSystemList())
    {
        if (piece == 0)
            add(system, [system, project] { return FormOf(system, project); });
    }
    for (CMMClass* cls : model->GetClassList())
    {
        if (pieces.FindClass(cls->GetRepositoryKey()) != piece)
            continue;
        add(cls, [cls, project] { return FormOf(cls, project); });
        addConstraints(cls);
        // An attribute is kept only with all of its class's, since a write of one moves the ordinals of all the
        // others.
        std::int16_t ordinal = 0;
        const bool attributesHold =
            std::ranges::all_of(cls->GetAttributeList(), [&](const CMMClassAttribut* attribute) {
                const std::int16_t number = ++ordinal;
                return holds(attribute, [&] { return FormOf(attribute, number); });
            });
        ordinal = 0;
        for (CMMClassAttribut* attribute : cls->GetAttributeList())
        {
            ++ordinal;
            if (attributesHold)
                unchanged.emplace_back(attribute, [attribute, ordinal] { return FormOf(attribute, ordinal); });
            addConstraints(attribute);
        }
        ordinal = 0;
        for (CMMClassOperation* operation : cls->GetOperationList())
        {
            ++ordinal;
            add(operation, [operation, ordinal] { return FormOf(operation, ordinal); });
            for (CMMParameter* parameter : operation->GetParameterList())
                add(parameter, [parameter] { return FormOf(parameter); });
        }
    }
    for (CMMClassAssociation* association : model->GetAssociationList())
    {
        if (pieces.FindAssociation(association->GetRepositoryKey()) != piece)
            continue;
        add(association, [association, project] { return FormOf(association, project); });
        addConstraints(association);
        for (CMMClassRole* role : association->GetOwnRoles())
        {
            add(role, [role] { return FormOf(role); });
            addConstraints(role);
            for (CMMClassQualifier* qualifier : role->GetQualifierList())
                add(qualifier, [qualifier] { return FormOf(qualifier); });
        }
    }
    return unchanged;
}

/// The stored copy keeps the own rows of the elements that hold what their save would write; their writes check and
/// take a colleague's lock no more, so one request for each piece checks them first. Each piece's stored rows are
/// compared and let go before the next one's are read, and the comparison takes part of the piece's last step.
void KeepUnchangedRows(Exchange& exchange, const StoredPieces& pieces, const CMMOMTStatic* model)
{
    StoredCopy& stored = *exchange.GetStoredCopy();
    ReadOwnRows(exchange, pieces, 0, true);
    for (std::size_t piece = 0; piece < pieces.Count(); ++piece)
    {
        ReadOwnRows(exchange, pieces, piece, false);
        exchange.ShowReading();
        const RowsToWrite kept = FindUnchangedRows(stored, pieces, piece, model);
        stored.ForgetRows();
        stored.ReserveKept(kept.size());
        for (const auto& [element, form] : kept)
            stored.Keep(element->GetRepositoryKey());
        for (auto next = kept.begin(); next != kept.end();)
        {
            std::string keys;
            for (auto element = next; element != kept.end(); ++element)
                fmt::format_to(std::back_inserter(keys), "{}{}", keys.empty() ? "" : ", ",
                               element->first->GetRepositoryKey());
            const auto held = exchange.Select<RepositoryKey, std::string>(
                model, "select IdKey, UsrNam from SVMM..Keys_Locked where IdKey in (" + keys + ")");
            next = held.empty() ? kept.end() : std::ranges::find_if(next, kept.end(), [&](const auto& entry) {
                return entry.first->GetRepositoryKey() == std::get<0>(held.front());
            });
            if (next == kept.end())
                break;
            // Its own call refuses the save as it would have in its turn, naming the element and the colleague; when
            // the lock has gone meanwhile, it writes the same values.
            const RepositoryKey key = next->first->GetRepositoryKey();
            stored.Release(key);
            {
                RowWriter row(exchange, next->first, next->second);
            }
            stored.Keep(key);
            ++next;
        }
    }
}

void WriteStaticModel(Exchange& exchange, RowWriter& projectRow, const StoredPieces& pieces, StoredLists& lists,
                      const CMMOMTStatic* model)
{
    const auto writeAll = [&](const auto& elements, std::string_view table, const char* deleteProcedure) {
        for (auto* element : elements)
        {
            Unit unit(exchange, element);
            WriteToRepository(exchange, element);
            unit.Commit();
        }
        projectRow.DropVanished(elements, table, deleteProcedure);
    };
    AdoptStoredKeys(exchange, pieces, lists, model);
    KeepUnchangedRows(exchange, pieces, model);
    writeAll(model->GetSystemList(), "Mod", "SVMM..Drop_Model,@IdMod");
    writeAll(model->GetClassList(), "Cls", "SVMM..D_Cls,@IdCls,@OpeTyp,@IgnoreLock");
    writeAll(model->GetAssociationList(), "Ass", "SVMM..D_Ass,@IdAss,@OpeTyp,@IgnoreLock");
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
        StoredCopy::CountRequests(pieces) + kAdoptionRequests + kAdoptionRequestsPerPiece * pieces.Count());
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

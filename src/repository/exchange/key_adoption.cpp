#include "repository/exchange/project_writer.h"

#include <fmt/core.h>

#include <algorithm>

namespace pwk {
namespace {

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

void AdoptRoleKeys(RowsByOwner<RoleRow>& rows, const CMMClassAssociation* association)
{
    const auto found = rows.find(association->GetRepositoryKey());
    if (found == rows.end())
        return;
    // Whatever their order, which their ordinals keep. Two roles at one end are paired in their order.
    RowMatcher matcher(found->second, association->GetOwnRoles());
    matcher.Match([](const RoleRow& row, const CMMClassRole* role) {
        return EndOf(role) && EndOf(role)->GetRepositoryKey() == row.end;
    });
    // The server would give them new keys, and the ordinals count on their coming after the stored ones.
    for (CMMClassRole* unstored : matcher.GetUnmatched())
        unstored->SetRepositoryKey(0);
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

} // namespace

StoredLists::StoredLists(Exchange& exchange, const CMMOMTStatic* model)
{
    const RepositoryKey project = exchange.GetProject()->GetRepositoryKey();
    classes = exchange.SelectAs<StoredRow<CMMClass>, RepositoryKey, std::string>(
        model, fmt::format("select IdCls, ClsNam from SVMM..Cls where IdApp = {}", project));
    for (auto& [key, name, type] :
         exchange.Select<RepositoryKey, std::string, std::string>(model, AssociationListRequest(exchange.GetProject())))
        associations.push_back({{key, std::move(name)}, std::move(type)});
}

StoredPieces StoredLists::CutIntoPieces(RepositoryKey project) const
{
    std::vector<RepositoryKey> classKeys;
    for (const auto& row : classes)
        classKeys.push_back(row.key);
    std::vector<RepositoryKey> associationKeys;
    for (const auto& row : associations)
        associationKeys.push_back(row.key);
    return StoredPieces(project, std::move(classKeys), std::move(associationKeys));
}

/// Project files hold no keys. Without those of their stored namesakes the elements would be inserted beside them, so
/// that a cancelled save left each twice, and the old rows would be deleted from under the colleagues' locks.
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

} // namespace pwk

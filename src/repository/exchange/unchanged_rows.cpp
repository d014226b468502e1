#include "repository/exchange/project_writer.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>

namespace pwk {
namespace {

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

} // namespace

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

} // namespace pwk

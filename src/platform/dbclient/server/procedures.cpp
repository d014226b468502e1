#include "platform/dbclient/server/procedures.h"

#include "platform/base/text.h"
#include "platform/dbclient/redor32.h"
#include "platform/dbclient/server/schema.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace pwk::dbclient {
namespace {

using Body = std::function<void(Session&, Arguments&)>;
using Procedure = std::function<int(Session&, Arguments&)>;

/// What a procedure that changes the repository shares: the right to write, and a transaction, which is the unit's
/// when one is open.
Procedure Writing(Body body)
{
    return [body = std::move(body)](Session& session, Arguments& arguments) {
        session.RequireWriter();
        return session.Write([&] {
            body(session, arguments);
            return int{DbDone};
        });
    };
}

/// For a write whose answer no one reads, of the rows of the key. Inside a unit it may wait for the next statement,
/// since the unit's end tells whether all of it succeeded, and go before the deletes held back where they leave the
/// key, and so its rows, as it is.
void Write(Session& session, const Value& key, const std::string& sql, std::span<const Value> arguments)
{
    if (!session.IsInUnit())
        session.GetEngine().Execute(sql, arguments);
    else if (session.GetKnown().existing.contains(key.AsInteger()))
        session.GetEngine().DeferAheadOfDeletes(sql, arguments);
    else
        session.GetEngine().Defer(sql, arguments);
}

/// The same for a row that replaces any of its key, which may go in one statement with other rows of its table.
void WriteRowOf(Session& session, const Engine::RowWrite& write, std::span<const Value> row)
{
    if (session.IsInUnit())
        session.GetEngine().DeferRow(write, row);
    else
        session.GetEngine().Execute(write.sql, row);
}

/// A role goes with the element that it ends at, as well as with its association.
bool IsRole(std::string_view table)
{
    return EqualsIgnoringCase(table, "Rol");
}

enum class KeyOwner
{
    None,
    Model,
    Catalogue,
};

/// Only the keys of a model's elements are remembered, and looked up ahead by the next unit, so that one of the
/// catalogue is always looked up.
KeyOwner FindKey(Session& session, const Value& key)
{
    Session::Known& known = session.GetKnown();
    const Integer number = key.AsInteger();
    if (known.existing.contains(number))
    {
        if (known.lookedUpAhead.contains(number))
            known.outside.insert(number);
        return KeyOwner::Model;
    }
    const Result found = session.GetEngine().Run(
        "select K.KeyTyp, K.IdOwn, O.KeyTyp, O.IdOwn from Keys K left join Keys O on O.IdKey = K.IdOwn "
        "where K.IdKey = $1",
        {key});
    if (found.rows.empty())
        return KeyOwner::None;
    const Rows::View row = found.rows[0];
    const Table* table = FindTable(row[0].AsText());
    if (table && table->catalogue)
        return KeyOwner::Catalogue;
    known.existing.insert(number);
    known.places[number] = {row[1].AsInteger(), IsRole(row[0].AsText())};
    if (!row[2].IsNull())
        known.places.try_emplace(row[1].AsInteger(), Session::Known::Place{row[3].AsInteger(), IsRole(row[2].AsText())});
    constexpr std::size_t MostLookedUpAhead = 16;
    if (session.IsInUnit() && known.outside.size() < MostLookedUpAhead)
        known.outside.insert(number);
    return KeyOwner::Model;
}

void RequireKey(Session& session, const Value& key)
{
    if (FindKey(session, key) == KeyOwner::None)
        throw Refusal(DbUnknownKey, fmt::format("The repository has no object with the key {}", key.AsInteger()));
}

/// The texts, paths and layouts of the catalogue's objects are the administrator's, whose import writes them
/// without the procedures.
void RefuseCatalogue(Session& session, const Value& key)
{
    if (FindKey(session, key) == KeyOwner::Catalogue)
        throw Refusal(DbReadOnly, fmt::format("A writer may not change the rows of {}, which belongs to the catalogue",
                                              key.AsInteger()));
}

void RequireUnlocked(Session& session, const Value& key)
{
    auto& free = session.GetKnown().free;
    if (free.contains(key.AsInteger()))
        return;
    session.GetLocks().RequireFree(key.AsInteger(), Locks::Exclusive);
    free.insert(key.AsInteger());
}

/// Whether the row goes in as a new one, which the server need not look for first: the first under its key, where the
/// unit made that key and no request has moved its rows. A row written again replaces the first, once the first has
/// reached the server.
bool IsNewRow(Session& session, const Table& table, std::span<const Value> row)
{
    Session::Known& known = session.GetKnown();
    if (!session.IsInUnit() || row.front().IsNull() || !known.HasOnlyRowsWritten(row.front().AsInteger()))
        return false;
    // Two rows that share a hash only cost the second its look.
    if (known.newRows.insert(HashValues(row.first(table.key.size()), std::hash<std::string_view>()(table.name))).second)
        return true;
    session.GetEngine().Flush();
    return false;
}

/// Writes the row whose columns are the arguments of the same names.
Body WriteRow(const Table& table)
{
    Engine::RowWrite write{table.WriteStatement(), "", table.key.size()};
    std::vector<std::string_view> columns;
    for (const Column& column : table.Columns())
    {
        write.types += column.kind == Column::Text ? 't' : 'i';
        columns.emplace_back(column.name);
    }
    Engine::RowWrite insert = write;
    insert.sql = table.InsertStatement();
    return [&table, columns = std::move(columns), write = std::move(write),
            insert = std::move(insert)](Session& session, Arguments& arguments) {
        Row row;
        row.reserve(columns.size());
        for (const std::string_view column : columns)
            row.push_back(arguments[column]);
        WriteRowOf(session, IsNewRow(session, table, row) ? insert : write, row);
    };
}

/// A new key without a round trip of its own, where the engine can give keys ahead of their rows. Only inside a unit,
/// whose many new keys share one draw; the block is as large as the last unit's need, and doubles when it runs out.
std::optional<Integer> DrawKey(Session& session)
{
    if (!session.IsInUnit())
        return std::nullopt;
    constexpr Integer Fewest = 8, Most = 4096;
    Session::Known& known = session.GetKnown();
    Integer& wanted = session.GetKeysPerTransaction();
    if (known.takenKeys == known.drawnKeys.size())
    {
        const Integer count =
            known.drawnKeys.empty() ? std::max(wanted, Fewest) : static_cast<Integer>(known.drawnKeys.size());
        std::vector<Integer> more = session.GetEngine().DrawKeys(std::min(count, Most));
        if (more.empty())
            return std::nullopt;
        known.drawnKeys.insert(known.drawnKeys.end(), more.begin(), more.end());
    }
    wanted = static_cast<Integer>(++known.takenKeys);
    return known.drawnKeys[known.takenKeys - 1];
}

/// Where a claimed key's owner stands: its own owner (0 for none) and its table, or nulls for a key without an owner.
constexpr std::string_view OwnerPlace = "(select coalesce(O.IdOwn, 0) from Keys O where O.IdKey = Keys.IdOwn), "
                                        "(select O.KeyTyp from Keys O where O.IdKey = Keys.IdOwn)";

/// The key to write an element under. One that belongs to another table or owner counts as unknown: it can only come
/// from another repository or from a moved element, and must not overwrite a stranger's row.
Value ClaimKey(Session& session, const Table& table, const Value& key, const Value& owner)
{
    Engine& engine = session.GetEngine();
    const Value type(std::string(table.name));
    const Integer now = LocalSeconds(std::time(nullptr)) / 60;
    Session::Known& known = session.GetKnown();
    if (key.AsInteger() != 0)
    {
        // Tells in the same answer whether anyone has a lock on it, which is seldom, and where its owner stands.
        // Where the lock rows are the owner's alone, the owner's function answers the first.
        static const std::string claimSql[] = {
            std::string("update Keys set IdUsrDevPro = $4, KeyDevDat = $5 where IdKey = $1 and KeyTyp = $2 "
                        "and coalesce(IdOwn, 0) = $3 returning coalesce((select 1 from Lck where Lck.IdKey = "
                        "Keys.IdKey limit 1), 0), ") +
                std::string(OwnerPlace),
            std::string("update Keys set IdUsrDevPro = $4, KeyDevDat = $5 where IdKey = $1 and KeyTyp = $2 "
                        "and coalesce(IdOwn, 0) = $3 returning cast(lck_any(Keys.IdKey) as integer), ") +
                std::string(OwnerPlace),
        };
        const Value claim[] = {key, type, owner.AsInteger(), session.GetUser(), now};
        // The claim names its owner, so the deletes held back could take the key only where the key is one of
        // theirs, or a role, or they take its owner, which the unit would then no longer know of.
        const bool aheadOfDeletes = known.deletesHeld && !IsRole(table.name) && !known.deleted.contains(key.AsInteger()) &&
                                    (owner.AsInteger() == 0 || known.existing.contains(owner.AsInteger()));
        const std::string& sql = claimSql[engine.GetDialect().guardsLocks ? 1 : 0];
        const Result claimed =
            aheadOfDeletes ? engine.ExecuteAheadOfDeletes(sql, claim) : engine.Execute(sql, claim);
        if (!claimed.rows.empty())
        {
            known.existing.insert(key.AsInteger());
            known.places[key.AsInteger()] = {owner.AsInteger(), IsRole(table.name)};
            if (!claimed.rows[0][2].IsNull())
                known.places.try_emplace(owner.AsInteger(), Session::Known::Place{claimed.rows[0][1].AsInteger(),
                                                                                  IsRole(claimed.rows[0][2].AsText())});
            if (claimed.rows[0][0].AsInteger() != 0)
                RequireUnlocked(session, key);
            else
            {
                known.free.insert(key.AsInteger());
                known.lockless.insert(key.AsInteger());
            }
            return key;
        }
    }
    if (!owner.IsNull())
        RequireKey(session, owner);
    Value made;
    if (const std::optional<Integer> drawn = DrawKey(session))
    {
        // Known before its row is written, so the insert can go with the unit's other writes.
        made = *drawn;
        // The rows of the unit's other tables refer to these.
        std::optional<Engine::RowWrite>& insert = session.GetKeyInsert();
        if (!insert)
        {
            insert = Engine::RowWrite{
                fmt::format(
                    "insert into Keys (IdKey, KeyTyp, IdOwn, IdUsrSpePro, IdUsrDevPro, KeySpeDat, KeyDevDat) {} "
                    "values ($1, $2, $3, $4, $4, $5, $5)",
                    engine.GetDialect().keyInsert),
                "ititi", 1, true};
        }
        WriteRowOf(session, *insert, std::array{made, type, owner, Value(session.GetUser()), Value(now)});
    }
    else
    {
        const Value row[] = {type, owner, session.GetUser(), now};
        made = InsertKey(engine,
                         "insert into Keys (KeyTyp, IdOwn, IdUsrSpePro, IdUsrDevPro, KeySpeDat, KeyDevDat) "
                         "values ($1, $2, $3, $3, $4, $4)",
                         row);
    }
    for (auto* keys : {&known.existing, &known.free, &known.lockless})
        keys->insert(made.AsInteger());
    known.places[made.AsInteger()] = {owner.AsInteger(), IsRole(table.name)};
    return made;
}

/// A key without lock rows needs one only if the unit's lock outlasts it.
void KeepLock(Session& session, Integer key)
{
    Session::Known& known = session.GetKnown();
    if (session.IsInUnit() && known.lockless.contains(key))
        known.lockedByUnit.insert(key);
    else
        session.GetLocks().Take(key, Locks::Exclusive);
}

/// An element's owner is its table's first column after the key, if that is a link.
Body WriteElement(std::string_view name)
{
    const Table& table = *FindTable(name);
    return [&table, writeRow = WriteRow(table)](Session& session, Arguments& arguments) {
        // A delete held back goes after the rows written since, and would take a role that ends at its key with it.
        if (IsRole(table.name) && std::exchange(session.GetKnown().deletesHeld, false))
            session.GetEngine().Flush();
        const Column& first = table.values.front();
        Value& key = arguments[table.key.front().name];
        key = ClaimKey(session, table, key, first.kind == Column::Link ? arguments[first.name] : Value());
        writeRow(session, arguments);
        arguments["IdUsrPro"] = session.GetUser();
        if (arguments["KeepLock"].AsInteger() != 0)
        {
            KeepLock(session, key.AsInteger());
            arguments["IdUsrLck"] = arguments["IdUsrNamLck"] = session.GetUser();
        }
    };
}

/// A project is found by its name when its key is unknown, so two must never share one.
Body WriteApplication()
{
    return [writeElement = WriteElement("App")](Session& session, Arguments& arguments) {
        Engine& engine = session.GetEngine();
        Value& key = arguments["IdApp"];
        const Value& name = arguments["AppNam"];
        const Result named = engine.Run("select IdApp from App where AppNam = $1", {name});
        if (!named.rows.empty() && named.rows[0][0].AsInteger() != key.AsInteger())
        {
            if (!engine.Run("select 1 from App where IdApp = $1", {key}).rows.empty())
                throw Refusal(DbNameTaken, fmt::format("The repository has another project named {}", name.AsText()));
            key = named.rows[0][0];
        }
        writeElement(session, arguments);
    };
}

Body WriteAttribute()
{
    return [writeElement = WriteElement("Att"), writeDefault = WriteRow(*FindTable("AttDef"))](Session& session,
                                                                                               Arguments& arguments) {
        writeElement(session, arguments);
        arguments.Add("Def", arguments["AttDef"]);
        writeDefault(session, arguments);
    };
}

Body WriteDetail(std::string_view name)
{
    const Table& table = *FindTable(name);
    return [&table, writeRow = WriteRow(table)](Session& session, Arguments& arguments) {
        RefuseCatalogue(session, arguments[table.key.front().name]);
        for (const Column& column : table.key)
        {
            if (column.kind == Column::Key)
                RequireKey(session, arguments[column.name]);
        }
        RequireUnlocked(session, arguments[table.key.front().name]);
        writeRow(session, arguments);
    };
}

/// Everything that the element owns goes with it, as do its locks and the roles that end at it, provided that the key
/// is one of the table's. No answer is read, so the deletes of a transaction can go together.
Body DeleteElement(std::string_view name)
{
    const Table& table = *FindTable(name);
    Engine::RowWrite write{"delete from Keys where IdKey in (with D (IdKey, KeyTyp) as (values ($1, $2)) "
                           "select K.IdKey from D join Keys K on K.IdKey = D.IdKey and K.KeyTyp = D.KeyTyp "
                           "union all select L.IdRol from D join Keys K on K.IdKey = D.IdKey and K.KeyTyp = D.KeyTyp "
                           "join Rol L on L.IdObj = K.IdKey)",
                           "it"};
    return [&table, write = std::move(write)](Session& session, Arguments& arguments) {
        const Value& key = arguments[table.key.front().name];
        if (arguments.Has("IgnoreLock") && arguments["IgnoreLock"].AsInteger() == 0)
            RequireUnlocked(session, key);
        // With the key go those that it owns and the roles that end at it, which the transaction has to look up
        // again.
        session.GetKnown().ForgetDeletedWith(key.AsInteger());
        session.GetKnown().deleted.insert(key.AsInteger());
        session.GetKnown().deletesHeld = true;
        session.GetEngine().DeferDelete(write, std::array{key, Value(std::string(table.name))});
    };
}

Body DeleteDetail(std::string_view name)
{
    const char* column = FindTable(name)->key.front().name;
    return [column, sql = fmt::format("delete from {} where {} = $1", name, column)](Session& session,
                                                                                     Arguments& arguments) {
        RequireUnlocked(session, arguments[column]);
        Write(session, arguments[column], sql, std::array{arguments[column]});
    };
}

Body DeleteLines(std::string table)
{
    const std::string sql = fmt::format(
        "delete from {0} where IdObj = $1 and {0}Nat = $2 and {0}BlkNo = $3 and {0}OrdNum between $4 and $5", table);
    return [table, sql](Session& session, Arguments& arguments) {
        RefuseCatalogue(session, arguments["IdObj"]);
        RequireUnlocked(session, arguments["IdObj"]);
        Write(session, arguments["IdObj"], sql,
              std::array{arguments["IdObj"], arguments[table + "Nat"], arguments[table + "BlkNo"],
                         arguments[table + "From"], arguments[table + "To"]});
    };
}

int GetVersion(Session& session, Arguments& arguments)
{
    arguments["Version"] = session.GetEngine().Run("select max(Version) from Ver").rows[0][0];
    return DbDone;
}

int GetUser(Session& session, Arguments& arguments)
{
    if (!session.IsKnownUser())
        return DbUnknownUser;
    arguments["IdUsr"] = arguments["UsrNam"] = session.GetUser();
    arguments["OpeGrtTyp"] = session.CanWrite() ? 1 : 0;
    return DbDone;
}

Locks::Mode ModeOf(Arguments& arguments)
{
    return arguments["Exclusive"].AsInteger() != 0 ? Locks::Exclusive : Locks::Shared;
}

int Lock(Session& session, Arguments& arguments)
{
    const Integer key = arguments["IdKey"].AsInteger();
    const Locks::Mode mode = ModeOf(arguments);
    if (mode == Locks::Exclusive)
        session.RequireWriter();
    Locks& locks = session.GetLocks();
    session.GetKnown().lockless.erase(key);
    // Inside a unit the turn to write is held already, so the check and the lock cannot be parted; outside one,
    // the locks decide how a reader's lock meets the writers.
    const std::optional<std::string> holder = session.HasUnit() ? session.Write([&] {
        std::optional<std::string> other = locks.FindHolder(key, mode);
        if (!other)
            locks.Take(key, mode);
        return other;
    })
                                                                : locks.TryTake(key, mode);
    arguments["IdUsr"] = arguments["UsrNam"] = holder.value_or(session.GetUser());
    if (holder)
        throw Locks::HeldBy(*holder);
    return DbDone;
}

int Unlock(Session& session, Arguments& arguments)
{
    const Integer key = arguments["IdKey"].AsInteger();
    const Locks::Mode mode = ModeOf(arguments);
    if (mode != Locks::Exclusive || !session.GetKnown().lockedByUnit.erase(key))
        session.GetLocks().Release(key, mode);
    return DbDone;
}

int HaveLock(Session& session, Arguments& arguments)
{
    const Integer key = arguments["IdKey"].AsInteger();
    return session.GetKnown().lockedByUnit.contains(key) ? Locks::Exclusive : session.GetLocks().Held(key);
}

const std::map<std::string_view, Procedure>& Procedures()
{
    static const std::map<std::string_view, Procedure> procedures = {
        {"GetMMVersion", GetVersion},
        {"GetUsrId", GetUser},
        {"Keys_Lock", Lock},
        {"Keys_Unlock", Unlock},
        {"Keys_HaveLock", HaveLock},

        {"IU_App", Writing(WriteApplication())},
        {"I_ModLDM", Writing(WriteElement("Mod"))},
        {"IU_Cls", Writing(WriteElement("Cls"))},
        {"IU_Ass", Writing(WriteElement("Ass"))},
        {"IU_Att", Writing(WriteAttribute())},
        {"IU_Opr", Writing(WriteElement("Opr"))},
        {"IU_Par", Writing(WriteElement("Par"))},
        {"IU_Rol", Writing(WriteElement("Rol"))},
        {"IU_Qlf", Writing(WriteElement("Qlf"))},
        {"IU_Cns", Writing(WriteElement("Cns"))},

        {"Drop_Model", Writing(DeleteElement("Mod"))},
        {"D_Cls", Writing(DeleteElement("Cls"))},
        {"D_Ass", Writing(DeleteElement("Ass"))},
        {"D_Att", Writing(DeleteElement("Att"))},
        {"D_Opr", Writing(DeleteElement("Opr"))},
        {"D_Rol", Writing(DeleteElement("Rol"))},
        {"D_Qlf", Writing(DeleteElement("Qlf"))},
        {"D_Cns", Writing(DeleteElement("Cns"))},

        {"IU_Fil", Writing(WriteDetail("Fil"))},
        {"I_CliGraph", Writing(WriteDetail("CliGraph"))},
        {"IU_AttCol", Writing(WriteDetail("AttCol"))},
        {"IU_OprSpr", Writing(WriteDetail("OprSpr"))},
        {"D_AttCol_ByAtt", Writing(DeleteDetail("AttCol"))},
        {"D_OprSpr_ByOpr", Writing(DeleteDetail("OprSpr"))},

        {"Cod_SetLine", Writing(WriteDetail("Cod"))},
        {"Dsc_SetLine", Writing(WriteDetail("Dsc"))},
        {"CliCod_SetLine", Writing(WriteDetail("CliCod"))},
        {"Cod_DelBlkPart", Writing(DeleteLines("Cod"))},
        {"Dsc_DelBlkPart", Writing(DeleteLines("Dsc"))},
        {"CliCod_DelBlkPart", Writing(DeleteLines("CliCod"))},
    };
    return procedures;
}

} // namespace

bool Arguments::Has(std::string_view name) const
{
    return std::ranges::any_of(m_values, [&](const auto& entry) { return entry.first == name; });
}

Value& Arguments::operator[](std::string_view name)
{
    const auto found = std::ranges::find_if(m_values, [&](const auto& entry) { return entry.first == name; });
    if (found == m_values.end())
        throw Error(fmt::format("The procedure expects the parameter @{}", name));
    return found->second;
}

int CallProcedure(Session& session, std::string_view name, Arguments& arguments)
{
    static const std::string prefix = RepositoryName + std::string("..");
    const auto found = name.starts_with(prefix) ? Procedures().find(name.substr(prefix.size())) : Procedures().end();
    if (found == Procedures().end())
        throw Error(fmt::format("Stored procedure '{}' not found", name));
    return found->second(session, arguments);
}

} // namespace pwk::dbclient

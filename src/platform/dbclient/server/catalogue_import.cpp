/*
 * Brings the stored rows of databases, tables, procedures, columns and types in line with a parsed
 * catalogue, matching them by name. The stored names under an owner are read once; a described
 * name then claims its stored key or gets a new one, and its row is written. Tables, procedures
 * and columns that no description claimed are deleted through Keys. Tables go before procedures,
 * because a procedure's used tables are looked up among the keys just claimed. All of it has to
 * run inside one write transaction.
 */
#include "platform/base/text.h"
#include "platform/dbclient/redor32.h"
#include "platform/dbclient/server/catalogue.h"
#include "platform/dbclient/server/schema.h"

#include <fmt/format.h>

#include <map>

namespace pwk::dbclient {
namespace {

/// The stored rows of one catalogue table under one owner, by name.
class Siblings
{
public:
    /// Databases and types have no owner.
    Siblings(Engine& engine, const char* table, Value owner = {})
        : m_engine(engine), m_table(table), m_write(FindTable(table)->WriteStatement()), m_owner(std::move(owner))
    {
        const std::string all = fmt::format("select {0}Nam, Id{0} from {0}", table);
        const char* ownerColumn = FindTable(table)->values.front().name;
        const Result stored = m_owner.IsNull()
                                  ? engine.Run(all)
                                  : engine.Run(fmt::format("{} where {} = $1", all, ownerColumn), {m_owner});
        for (const Rows::View row : stored.rows)
            m_unclaimed.emplace(row[0].AsText(), row[1]);
    }

    /// The key that the name has, or a new one.
    Value Claim(const std::string& name)
    {
        // Taking the entry out is what marks it as claimed. With a and b stored and a and c
        // described, a keeps its key, c gets a new one, and b stays for `DeleteUnclaimed`. A
        // second claim of the same name would make a second key, so names must be unique under one
        // owner.
        if (const auto stored = m_unclaimed.extract(name))
            return stored.mapped();
        const Value row[] = {m_table, m_owner};
        return InsertKey(m_engine, "insert into Keys (KeyTyp, IdOwn) values ($1, $2)", row);
    }

    void Write(std::initializer_list<Value> row) { m_engine.Run(m_write, row); }

    // Must come after the last `Claim`, since until then a name that is still wanted looks like
    // one that is gone. It is not called for databases or types, so those that a catalogue leaves
    // out stay stored.
    void DeleteUnclaimed()
    {
        for (const auto& [name, key] : m_unclaimed)
            m_engine.Run("delete from Keys where IdKey = $1", {key});
    }

private:
    Engine& m_engine;
    std::string m_table;
    std::string m_write;
    Value m_owner;
    std::map<std::string, Value> m_unclaimed;
};

/// A text that differs whenever the description does.
std::string Fingerprint(const CatalogueObject& object)
{
    // A validated table with one column id of type int gives the lines "2 " and "id int false".
    // The object's own name is left out, since another name means another key.
    std::string text = fmt::format("{} {}\n", static_cast<int>(object.status), fmt::join(object.usedTables, " "));
    for (const CatalogueColumn& column : object.columns)
        text += fmt::format("{} {} {}\n", column.name, column.type, column.isOutput);
    for (const CatalogueResultSet& resultSet : object.resultSets)
        text += fmt::format("{}\n{}\n", resultSet.request, resultSet.comment);
    return text;
}

class Importer
{
public:
    explicit Importer(Engine& engine) : m_engine(engine), m_types(engine, "Dtp"), m_databases(engine, "Dbe") {}

    void Import(const CatalogueDatabase& database)
    {
        const Value key = m_databases.Claim(database.name);
        m_databases.Write({key, database.name});

        std::map<std::string, Value> tableKeys;
        Siblings tables(m_engine, "Tab", key);
        for (const CatalogueObject& table : database.tables)
            tableKeys[table.name] = ImportObject(tables, key, table);
        tables.DeleteUnclaimed();

        Siblings procedures(m_engine, "Spr", key);
        for (const CatalogueObject& procedure : database.procedures)
        {
            const Value procedureKey = ImportObject(procedures, key, procedure);
            ImportResultSets(procedureKey, procedure.resultSets);
            m_engine.Run("delete from Acc where IdClr = $1", {procedureKey});
            for (const std::string& table : procedure.usedTables)
                m_engine.Run(FindTable("Acc")->WriteStatement(), {procedureKey, tableKeys.at(table)});
        }
        procedures.DeleteUnclaimed();
    }

private:
    Value ImportObject(Siblings& siblings, const Value& database, const CatalogueObject& object)
    {
        const Value key = siblings.Claim(object.name);
        siblings.Write({key, database, object.name});
        Stamp(key, object);

        Siblings columns(m_engine, "Col", key);
        // Numbers restart at 1 for each object and follow the description, so a moved column keeps
        // its key but changes its number.
        int number = 0;
        for (const CatalogueColumn& column : object.columns)
        {
            columns.Write({columns.Claim(column.name), key, column.name, ++number, TypeKey(column.type),
                           column.isOutput ? 1 : 0});
        }
        columns.DeleteUnclaimed();
        return key;
    }

    /// Links notice a change by the dates, so these move on even within the same minute.
    void Stamp(const Value& key, const CatalogueObject& object)
    {
        const std::string fingerprint = Fingerprint(object);
        const Result stored = m_engine.Run("select KeyDef, KeySpeDat from Keys where IdKey = $1", {key});
        if (stored.rows[0][0].AsText() == fingerprint)
            return;
        // Counted in minutes, and at least one past the stored date: if that is 500, a clock at
        // 500 gives 501, and so does one set back to 300. For a specified object $4 and $5 are
        // null, for one in progress only $5 is.
        const Value now = std::max(LocalSeconds(m_engine.Now()) / 60, stored.rows[0][1].AsInteger() + 1);
        using enum CatalogueObject::Status;
        // Without the backslashes, a compiler that honours trigraphs would read the last two
        // question marks and the quote as ^.
        m_engine.Run("update Keys set KeyDef = $2, KeySpeDat = $3, KeySpeVldDat = $4, KeyDevDat = $4, "
                     "KeyDevVldDat = $5, IdUsrSpePro = '?\?\?', IdUsrDevPro = '?\?\?' where IdKey = $1",
                     {key, fingerprint, now, object.status != Specified ? now : Value(),
                      object.status == Validated ? now : Value()});
    }

    Value TypeKey(const std::string& name)
    {
        // A null value marks a type not met before in this import. `Claim` hands out a stored key
        // just once, so later columns of the same type must find it in this map.
        Value& key = m_typeKeys[name];
        if (key.IsNull())
        {
            key = m_types.Claim(name);
            m_types.Write({key, name, key});
        }
        return key;
    }

    void ImportResultSets(const Value& procedure, const std::vector<CatalogueResultSet>& resultSets)
    {
        m_engine.Run("delete from Cod where IdObj = $1", {procedure});
        int block = 0;
        for (const CatalogueResultSet& resultSet : resultSets)
        {
            WriteBlock(procedure, "COD", ++block, resultSet.request);
            WriteBlock(procedure, "RS ", block, resultSet.comment);
        }
    }

    void WriteBlock(const Value& key, const std::string& nature, int block, std::string_view text)
    {
        for (int line = 1; !text.empty(); ++line)
        {
            const std::string piece(FirstCharacters(text, DbTextCharacters));
            text.remove_prefix(piece.size());
            m_engine.Run(FindTable("Cod")->WriteStatement(), {key, nature, block, line, piece, 0});
        }
    }

    Engine& m_engine;
    Siblings m_types;
    Siblings m_databases;
    std::map<std::string, Value> m_typeKeys;
};

} // namespace

void ImportCatalogue(Engine& engine, const Catalogue& catalogue)
{
    // Every model's links read the catalogue, and a writer could make them point anywhere.
    if (!engine.IsAdministrator())
        throw Error("Only the repository's administrator may describe its databases");
    // The transaction has to begin before the importer is made, whose constructor already reads
    // stored names. An error further down leaves without `Commit`, and the destructor rolls back.
    Transaction transaction(engine);
    Importer importer(engine);
    for (const CatalogueDatabase& database : catalogue)
        importer.Import(database);
    transaction.Commit();
}

} // namespace pwk::dbclient

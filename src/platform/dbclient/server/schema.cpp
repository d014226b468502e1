#include "platform/dbclient/server/schema.h"

#include "platform/base/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace pwk::dbclient {
namespace {

using enum Column::Kind;

constexpr bool Catalogue = true;

const std::vector<Table>& Tables()
{
    // clang-format off
    static const std::vector<Table> tables = {
        // The elements of a model.
        {"App", {{"IdApp", Key}}, {{"AppNam", Text}, {"AppLib", Text}, {"AppFil"}, {"AppGen"}}},
        {"Mod", {{"IdMod", Key}}, {{"IdDbe", Link}, {"ModNam", Text}, {"ModLib", Text}, {"ModTyp", Text}, {"ModGrd"},
                                   {"IdPro"}}},
        {"Cls", {{"IdCls", Key}}, {{"IdApp", Link}, {"ClsNam", Text}, {"ClsLib", Text}, {"ClsTyp"}}},
        {"Ass", {{"IdAss", Key}}, {{"IdApp", Link}, {"AssNam", Text}, {"AssLib", Text}, {"AssTyp", Text}, {"AssOrd"}}},
        {"Att", {{"IdAtt", Key}}, {{"IdCls", Link}, {"AttNam", Text}, {"AttLib", Text}, {"AttTyp", Text}, {"ClsTyp"},
                                   {"AttMod"}, {"Prt"}, {"AttOrd"}}},
        {"Opr", {{"IdOpr", Key}}, {{"IdCls", Link}, {"OprNam", Text}, {"OprLib", Text}, {"OprTyp", Text}, {"OprMod"},
                                   {"OprOrd"}}},
        {"Par", {{"IdPar", Key}}, {{"IdObj", Link}, {"ParNam", Text}, {"ParLib", Text}, {"ParTyp", Text}, {"ParMod"},
                                   {"ParDef", Text}, {"ParOrd"}}},
        {"Rol", {{"IdRol", Key}}, {{"IdAss", Link}, {"RolNam", Text}, {"IdObj", Link}, {"RolMod"}, {"RolOrd"}}},
        {"Qlf", {{"IdQlf", Key}}, {{"IdRol", Link}, {"QlfNam", Text}, {"QlfLib", Text}, {"QlfTyp", Text}, {"QlfOrd"}}},
        {"Cns", {{"IdCns", Key}}, {{"IdObj", Link}, {"CnsNam", Text}, {"CnsLib", Text}}},

        // Their details.
        {"AttDef", {{"IdAtt", Key}}, {{"IdCls"}, {"Def", Text}}},
        {"AttCol", {{"IdAtt", Key}}, {{"IdCol"}, {"ColNam", Text}, {"IdObj"}, {"ObjNam", Text}, {"IdDbe"},
                                      {"DbeNam", Text}, {"DtpNam", Text}, {"KeySpeDat"}, {"KeyDevDat"},
                                      {"KeySpeVldDat"}, {"KeyDevVldDat"}}},
        {"OprSpr", {{"IdOpr", Key}}, {{"IdSpr"}, {"SprNam", Text}, {"IdDbe"}, {"DbeNam", Text}, {"KeySpeDat"},
                                      {"KeyDevDat"}, {"KeySpeVldDat"}, {"KeyDevVldDat"}}},
        {"Fil", {{"IdObj", Key}, {"FilTyp"}}, {{"FilPth", Text}}},
        {"CliGraph", {{"IdObj", Key}, {"IdMod", Key}, {"ObjNum"}},
                     {{"ObjType"}, {"X"}, {"Y"}, {"Width"}, {"Height"}, {"IdFirst"}, {"FirstNum"}, {"IdSecond"},
                      {"SecondNum"}, {"Infos", Text}, {"Infos2", Text}, {"Infos3", Text}}},
        {"Cod", {{"IdObj", Key}, {"CodNat", Text}, {"CodBlkNo"}, {"CodOrdNum"}}, {{"CodLib", Text}, {"CodCnd"}}},
        {"Dsc", {{"IdObj", Key}, {"DscNat", Text}, {"DscBlkNo"}, {"DscOrdNum"}}, {{"DscLib", Text}, {"DscCnd"}}},
        {"CliCod", {{"IdObj", Key}, {"CliCodNat", Text}, {"CliCodBlkNo"}, {"CliCodOrdNum"}},
                   {{"CliCodLib", Text}, {"CliCodCnd"}}},

        // The catalogue. Col holds the parameters of procedures too, and Acc says which procedure uses which table.
        {"Dbe", {{"IdDbe", Key}}, {{"DbeNam", Text}}, Catalogue},
        {"Tab", {{"IdTab", Key}}, {{"IdDbe", Link}, {"TabNam", Text}}, Catalogue},
        {"Spr", {{"IdSpr", Key}}, {{"IdDbe", Link}, {"SprNam", Text}}, Catalogue},
        {"Col", {{"IdCol", Key}}, {{"IdObj", Link}, {"ColNam", Text}, {"ColNum"}, {"IdDtp"}, {"SprOutCol"}}, Catalogue},
        {"Dtp", {{"IdDtp", Key}}, {{"DtpNam", Text}, {"DtpSysId"}}, Catalogue},
        {"Acc", {{"IdClr", Key}, {"IdCle", Key}}, {}, Catalogue},
    };
    // clang-format on
    return tables;
}

std::string JoinNames(const std::vector<Column>& columns, const char* pattern = "{0}")
{
    std::vector<std::string> names;
    for (const Column& column : columns)
        names.push_back(fmt::format(fmt::runtime(pattern), column.name, names.size() + 1));
    return fmt::to_string(fmt::join(names, ", "));
}

void Define(const Table& table, const Engine::Dialect& dialect, std::vector<std::string>& statements)
{
    const std::vector<Column> columns = table.Columns();
    std::string definitions;
    for (const Column& column : columns)
    {
        definitions += fmt::format("{} {}{}, ", column.name, column.kind == Text ? dialect.text : "integer",
                                   column.kind == Key ? " references Keys on delete cascade" : "");
    }
    statements.push_back(fmt::format("create table {} ({}primary key ({})){}", table.name, definitions,
                                     JoinNames(table.key), dialect.tableOptions));
    for (const Column& column : std::span(columns).subspan(1))
    {
        if (column.kind == Key || column.kind == Link)
            statements.push_back(fmt::format("create index {0}_{1} on {0} ({1})", table.name, column.name));
    }
}

} // namespace

std::vector<Column> Table::Columns() const
{
    std::vector<Column> columns = key;
    columns.insert(columns.end(), values.begin(), values.end());
    return columns;
}

std::string Table::WriteStatement() const
{
    return fmt::format("{} on conflict ({}) do {}", InsertStatement(), JoinNames(key),
                       values.empty() ? "nothing" : "update set " + JoinNames(values, "{0} = excluded.{0}"));
}

std::string Table::InsertStatement() const
{
    const std::vector<Column> columns = Columns();
    return fmt::format("insert into {} ({}) values ({})", name, JoinNames(columns), JoinNames(columns, "${1}"));
}

const Table* FindTable(std::string_view name)
{
    const auto found = std::ranges::find_if(Tables(), [&](const Table& t) { return EqualsIgnoringCase(t.name, name); });
    return found != Tables().end() ? &*found : nullptr;
}

std::vector<std::string_view> CatalogueTables()
{
    std::vector<std::string_view> names;
    for (const Table& table : Tables())
    {
        if (table.catalogue)
            names.push_back(table.name);
    }
    return names;
}

std::vector<std::string_view> ObjectDetailTables()
{
    std::vector<std::string_view> names;
    for (const Table& table : Tables())
    {
        if (EqualsIgnoringCase(table.key.front().name, "IdObj"))
            names.push_back(table.name);
    }
    return names;
}

std::vector<KeyReference> KeyReferences()
{
    std::vector<KeyReference> references = {{"Keys", "IdOwn"}};
    for (const Table& table : Tables())
    {
        for (const Column& column : table.Columns())
        {
            if (column.kind == Key)
                references.push_back({table.name, column.name});
        }
    }
    return references;
}

std::vector<std::string> SchemaStatements(const Engine::Dialect& dialect)
{
    std::vector<std::string> statements = {
        // Every id comes from here. KeyTyp names the table of its row, IdOwn is the key that it is deleted with, and
        // KeyDef is what the last import said of a catalogue object.
        fmt::format("create table Keys (IdKey {0}, KeyTyp {1} not null, IdOwn integer references Keys on delete "
                    "cascade, KeyDef {1}, IdUsrSpePro {1}, IdUsrDevPro {1}, KeySpeDat integer, KeyDevDat integer, "
                    "KeySpeVldDat integer, KeyDevVldDat integer)",
                    dialect.serialKey, dialect.text),
        "create index Keys_IdOwn on Keys (IdOwn)",
        fmt::format("create table Usr (UsrNam {0} primary key, OpeGrtTyp integer not null, UsrPwd {0})", dialect.text),
        fmt::format("create table Ses (IdSes {}, UsrNam {} not null)", dialect.serialKey, dialect.text),
        fmt::format("create table Lck (IdKey integer references Keys on delete cascade, IdSes integer references Ses "
                    "on delete cascade, LckMod integer, primary key (IdKey, IdSes, LckMod)){}",
                    dialect.tableOptions),
        fmt::format("create table Ver (Version {})", dialect.text),
        fmt::format("insert into Ver values ('{}')", SchemaVersion),
    };
    for (const Table& table : Tables())
        Define(table, dialect, statements);
    return statements;
}

} // namespace pwk::dbclient

/*
 * Reads a line-based description into a `Catalogue`. Each line starts with a keyword that selects
 * a handler, and the handler consumes the rest of the line from `m_rest`. Lines depend on those
 * before them: a database opens a scope for tables and procedures, a table takes columns, and a
 * procedure takes parameters, used tables and result sets, which in turn take comments. The parser
 * keeps pointers to the current database and object and sets of the names already used in each
 * scope. The first error ends the parse and gets its line number on the way out.
 */
#include "platform/base/encoding.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/redor32.h"
#include "platform/dbclient/server/catalogue.h"
#include "platform/dbclient/server/request.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace pwk::dbclient {
namespace {

using CStringTool::Trim;

/// A piece of the text in quotes, cut short so that a message stays readable whatever the line holds.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t longest = 200;
    const std::string_view shown = FirstCharacters(text, longest);
    return fmt::format("'{}{}'", shown, shown.size() < text.size() ? "..." : "");
}

constexpr std::string_view SqlTypes[] = {
    "binary",  "bit",     "char",     "datetime",      "datetimn", "decimal",   "decimaln",
    "float",   "floatn",  "image",    "int",           "intn",     "money",     "moneyn",
    "nchar",   "numeric", "numericn", "nvarchar",      "real",     "smallint",  "smallmoney",
    "sysname", "text",    "tinyint",  "smalldatetime", "varchar",  "varbinary", "timestamp",
};

class Parser
{
public:
    void ParseLine(std::string_view line)
    {
        m_rest = Trim(line);
        if (m_rest.empty() || m_rest.starts_with('#'))
            return;
        // The comparison needs unsigned bytes: as signed ones, the bytes of UTF-8 characters
        // beyond ASCII would be negative and count as control characters. Refusing these also
        // keeps the character 1 out of a request, where `ParseSelect` uses it as the separator.
        if (std::ranges::any_of(m_rest, [](unsigned char c) { return c < ' ' && c != '\t'; }))
            throw Error("the line holds a control character");

        static constexpr std::pair<std::string_view, void (Parser::*)()> Keywords[] = {
            {"database", &Parser::ParseDatabase},   {"table", &Parser::ParseTable},
            {"procedure", &Parser::ParseProcedure}, {"column", &Parser::ParseColumn},
            {"parameter", &Parser::ParseParameter}, {"uses", &Parser::ParseUses},
            {"select", &Parser::ParseSelect},       {"comment", &Parser::ParseComment},
        };
        const std::string word = TakeWord();
        const auto keyword = std::ranges::find_if(Keywords, [&](const auto& entry) { return entry.first == word; });
        if (keyword == std::end(Keywords))
            throw Error(fmt::format("unknown keyword {}", Quoted(word)));
        (this->*keyword->second)();
        // Handlers take only what they understand, so "table orders validated x" fails here with
        // "unexpected 'x'".
        if (!m_rest.empty())
            throw Error(fmt::format("unexpected {}", Quoted(m_rest)));
    }

    Catalogue TakeCatalogue() { return std::move(m_catalogue); }

private:
    std::string TakeWord()
    {
        std::string word;
        if (m_rest.starts_with('"'))
            word = TakeQuoted(m_rest);
        else
        {
            word = m_rest.substr(0, m_rest.find_first_of(" \t"));
            m_rest.remove_prefix(word.size());
        }
        m_rest = Trim(m_rest);
        return word;
    }

    /// A name that its scope does not have yet.
    std::string TakeNewName(std::set<std::string>& scope)
    {
        std::string name = TakeWord();
        // A missing name arrives as an empty word. The limit counts characters, not bytes, and
        // names that differ only in case are different names.
        if (name.empty() || CountCharacters(name) > DbTextCharacters)
            throw Error(fmt::format("a name of 1 to {} characters is expected", DbTextCharacters));
        if (!scope.insert(name).second)
            throw Error(fmt::format("{} is described twice", Quoted(name)));
        return name;
    }

    /// The length in "varchar(40)" is for the reader: a model has no use for it.
    std::string TakeType()
    {
        const std::string word = TakeWord();
        // "VARCHAR(40)" becomes "varchar". A length with a space in it does not pass: "decimal(10,
        // 2)" gives the word "decimal(10,", which has no closing parenthesis and is looked up
        // whole.
        std::string type = ToLower(word.ends_with(')') ? word.substr(0, word.find('(')) : word);
        if (std::ranges::count(SqlTypes, type) == 0)
            throw Error(word.empty() ? "a type is expected" : fmt::format("unknown type {}", Quoted(word)));
        return type;
    }

    CatalogueObject::Status TakeStatus()
    {
        const std::string word = TakeWord();
        if (word == "specified")
            return CatalogueObject::Status::Specified;
        if (word == "in-progress")
            return CatalogueObject::Status::InProgress;
        if (!word.empty() && word != "validated")
            throw Error(fmt::format("unknown status {}", Quoted(word)));
        return CatalogueObject::Status::Validated;
    }

    template <class T>
    static T& Require(T* owner, const char* keyword)
    {
        if (!owner)
            throw Error(fmt::format("this line must follow a '{}' line", keyword));
        return *owner;
    }

    CatalogueObject* AddObject(std::vector<CatalogueObject>& objects, std::set<std::string>& scope)
    {
        // Both pointers are cleared before the vector grows, since growth may move the objects
        // they point to. The caller then sets just one, so a column after a procedure, or a
        // parameter after a table, is refused.
        m_table = m_procedure = nullptr;
        m_columnNames.clear();
        // Braces evaluate from left to right, which guarantees that the name is taken before the
        // status. The handlers for columns and parameters rely on the same order.
        return &objects.emplace_back(CatalogueObject{TakeNewName(scope), TakeStatus()});
    }

    void ParseDatabase()
    {
        m_database = &m_catalogue.emplace_back(CatalogueDatabase{TakeNewName(m_databaseNames)});
        m_table = m_procedure = nullptr;
        m_tableNames.clear();
        m_procedureNames.clear();
    }

    void ParseTable() { m_table = AddObject(Require(m_database, "database").tables, m_tableNames); }
    void ParseProcedure() { m_procedure = AddObject(Require(m_database, "database").procedures, m_procedureNames); }
    void ParseColumn() { Require(m_table, "table").columns.push_back({TakeNewName(m_columnNames), TakeType()}); }

    void ParseParameter()
    {
        auto& parameters = Require(m_procedure, "procedure").columns;
        parameters.push_back({TakeNewName(m_columnNames), TakeType(), m_rest == "output"});
        if (parameters.back().isOutput)
            m_rest = {};
    }

    void ParseUses()
    {
        const std::string& table = Require(m_procedure, "procedure").usedTables.emplace_back(TakeWord());
        // The table must come earlier in the same database, because the set is emptied at each
        // database line. The import counts on this when it looks up the table's key.
        if (!m_tableNames.contains(table))
            throw Error(fmt::format("no table {} is described above in this database", Quoted(table)));
    }

    void ParseSelect()
    {
        const std::string_view request = std::exchange(m_rest, {});
        // The first " from " splits the request, in any case: "a, b From t" is cut at 4 and
        // becomes "a, b", the character 1 and "From t". Without one, the whole request goes before
        // the separator and nothing after it.
        const auto tail = std::min(ToLower(request).find(" from "), request.size());
        Require(m_procedure, "procedure")
            .resultSets.push_back({fmt::format("{}\1{}", request.substr(0, tail), Trim(request.substr(tail)))});
    }

    void ParseComment()
    {
        const bool hasResultSet = m_procedure && !m_procedure->resultSets.empty();
        std::string& comment = Require(hasResultSet ? &m_procedure->resultSets.back() : nullptr, "select").comment;
        // Further comment lines are joined by line breaks, so "a", an empty comment and "b" give
        // "a", a blank line and "b".
        comment += comment.empty() ? "" : "\n";
        comment += std::exchange(m_rest, {});
    }

    Catalogue m_catalogue;
    CatalogueDatabase* m_database = nullptr;
    CatalogueObject* m_table = nullptr;
    CatalogueObject* m_procedure = nullptr;
    std::set<std::string> m_databaseNames;
    std::set<std::string> m_tableNames;
    std::set<std::string> m_procedureNames;
    std::set<std::string> m_columnNames;
    // Points into the caller's text, so it is meaningful only while a line is being parsed.
    std::string_view m_rest;
};

} // namespace

Catalogue ParseCatalogue(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    Parser parser;
    int number = 0;
    for (const std::string_view line : Split(text, '\n'))
    {
        // Blank lines and # lines count too, so that the number matches what an editor shows.
        ++number;
        try
        {
            // Names reach the repository and the generated code as UTF-8; guessing another encoding would change them.
            if (!IsValidUtf8(line))
                throw Error("the line is not valid UTF-8");
            parser.ParseLine(line);
        }
        catch (const Error& error)
        {
            throw Error(fmt::format("line {}: {}", number, error.what()));
        }
    }
    return parser.TakeCatalogue();
}

} // namespace pwk::dbclient

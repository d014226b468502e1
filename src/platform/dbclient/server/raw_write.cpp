#include "platform/dbclient/server/raw_write.h"

#include "platform/base/text.h"
#include "platform/dbclient/server/sql_tokens.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

namespace pwk::dbclient {
namespace {

constexpr const char* SetsOnlyValues = "A request that writes may set only columns of its table, each to a value";
constexpr const char* NamesNoKey = "A request that writes must name a key";
constexpr const char* NamesNoKeyFirst = "A request that writes must name a key in its first condition, by a number";
constexpr const char* JoinsOnlyEqualities =
    "A request that writes may join only equalities of a column and a value by \"and\"";

std::optional<Column> FindColumn(const Table& table, std::string_view name)
{
    for (const Column& column : table.Columns())
    {
        if (EqualsIgnoringCase(column.name, name))
            return column;
    }
    return std::nullopt;
}

bool IsKey(const Column& column)
{
    return column.kind == Column::Key || column.kind == Column::Link;
}

/// Details name their element's owner and what they link to by key, in columns that nothing looks rows up by.
bool HoldsKey(const Column& column)
{
    return IsKey(column) || (std::string_view(column.name).starts_with("Id") && column.kind != Column::Text);
}

/// The tokens of a request, read from the first on. Every step takes a token only when it fits.
class Reader
{
public:
    Reader(std::string_view sql, std::span<const Value> literals) : m_tokens(Tokenize(sql)), m_literals(literals) {}

    bool AtEnd() const { return m_next == m_tokens.size(); }
    const Token& Peek() const { return AtEnd() ? m_end : m_tokens[m_next]; }
    const Token& Next() { return AtEnd() ? m_end : m_tokens[m_next++]; }

    bool Take(std::string_view word)
    {
        if (!Peek().Is(word))
            return false;
        ++m_next;
        return true;
    }

    std::optional<Column> TakeColumn(const Table& table)
    {
        if (Peek().kind != Token::Kind::Word)
            return std::nullopt;
        std::optional<Column> column = FindColumn(table, Peek().text);
        if (column)
            ++m_next;
        return column;
    }

    std::optional<Integer> TakeNumber()
    {
        const bool negative = Peek().Is("-");
        const std::size_t at = m_next + (negative ? 1 : 0);
        const Token& number = at < m_tokens.size() ? m_tokens[at] : m_end;
        Integer value = 0;
        if (number.kind != Token::Kind::Number ||
            std::from_chars(number.text.data(), number.text.data() + number.text.size(), value).ec != std::errc())
            return std::nullopt;
        m_next = at + 1;
        return negative ? -value : value;
    }

    /// A literal or a whole number.
    std::optional<Value> TakeValue()
    {
        if (const auto number = TakeNumber())
            return Value(*number);
        std::size_t index = 0;
        const std::string_view digits = Peek().text.substr(std::min<std::size_t>(1, Peek().text.size()));
        if (Peek().kind != Token::Kind::Parameter ||
            std::from_chars(digits.data(), digits.data() + digits.size(), index).ec != std::errc() || index < 1 ||
            index > m_literals.size())
            return std::nullopt;
        ++m_next;
        return m_literals[index - 1];
    }

private:
    std::vector<Token> m_tokens;
    std::span<const Value> m_literals;
    std::size_t m_next = 0;
    Token m_end{Token::Kind::Other, {}};
};

/// A column of the row plus or minus a number.
bool TakeSum(Reader& in, const Table& table)
{
    return in.TakeColumn(table) && (in.Take("+") || in.Take("-")) && in.TakeNumber();
}

/// A value, a sum, or a sum as a text, as when the members of an owner leave the ordinals and names that the next
/// save gives them.
bool TakeNewValue(Reader& in, const Table& table)
{
    if (in.TakeValue())
        return true;
    if (!in.Take("cast"))
        return TakeSum(in, table);
    return in.Take("(") && TakeSum(in, table) && in.Take("as") && in.Take("text") && in.Take(")");
}

/// The order of an owner's members is the owner's, and its lock covers a change of their ordinals alone.
bool RenumbersMembers(const Table& table, const std::vector<Column>& changed, const Column& condition)
{
    const Column* owner = table.values.empty() ? nullptr : &table.values.front();
    return owner && owner->kind == Column::Link && EqualsIgnoringCase(owner->name, condition.name) &&
           changed.size() == 1 && std::string_view(changed.front().name).ends_with("Ord");
}

} // namespace

Written ReadWritten(std::string_view sql, std::span<const Value> literals)
{
    Reader in(sql, literals);
    const bool update = in.Take("update");
    if (!update && !in.Take("delete"))
        throw Error("A request that writes must be an update or a delete");
    if (!update && !in.Take("from"))
        throw Error("A request that deletes must name its table after \"from\"");
    const Token& name = in.Next();
    Written written{name.kind == Token::Kind::Word ? FindTable(name.text) : nullptr, 0, {}, {}};
    if (!written.table || written.table->catalogue)
        throw Error(fmt::format("A request may not change the table {}", FirstCharacters(name.text, 100)));
    const Table& table = *written.table;

    std::vector<Column> changed;
    if (update)
    {
        if (!in.Take("set"))
            throw Error(SetsOnlyValues);
        do
        {
            const std::optional<Column> column = in.TakeColumn(table);
            if (column && HoldsKey(*column))
                throw Error(fmt::format("A request may not change the key {}", column->name));
            if (!column || !in.Take("=") || !TakeNewValue(in, table))
                throw Error(SetsOnlyValues);
            changed.push_back(*column);
        } while (in.Take(","));
    }
    if (!in.Take("where"))
        throw Error(NamesNoKey);

    std::optional<Column> first;
    std::vector<std::string> terms;
    do
    {
        const bool named = in.Peek().kind == Token::Kind::Word;
        const std::optional<Column> column = in.TakeColumn(table);
        const bool equals = column && in.Take("=");
        const std::optional<Value> value = equals ? in.TakeValue() : std::nullopt;
        if (!first && named && (!column || !IsKey(*column)))
            throw Error(NamesNoKeyFirst);
        if (!value)
            throw Error(JoinsOnlyEqualities);
        // A text would name a key only after a conversion, which the engines do not make alike.
        if (!first && (value->IsNull() || value->IfText()))
            throw Error(NamesNoKeyFirst);
        if (!first)
            first = column;
        written.literals.push_back(*value);
        terms.push_back(fmt::format("{} = ${}", column->name, terms.size() + 1));
    } while (in.Take("and"));
    if (!in.AtEnd())
        throw Error(JoinsOnlyEqualities);

    written.key = written.literals.front().AsInteger();
    const char* own = table.key.front().name;
    if (!EqualsIgnoringCase(first->name, own) && !RenumbersMembers(table, changed, *first))
        written.rows = fmt::format("select {} from {} where {}", own, table.name, fmt::join(terms, " and "));
    else
        written.literals.clear();
    return written;
}

void RequireModelRows(Engine& engine, const Written& written)
{
    // Only the tables of texts, paths and layouts hold rows of any kind of owner.
    if (!EqualsIgnoringCase(written.table->key.front().name, "IdObj"))
        return;
    const Result owner = engine.Run("select KeyTyp from Keys where IdKey = $1", {written.key});
    const Table* table = owner.rows.empty() ? nullptr : FindTable(owner.rows[0][0].AsText());
    if (table && table->catalogue)
        throw Error(
            fmt::format("A request may not change the rows of {}, which belongs to the catalogue", written.key));
}

} // namespace pwk::dbclient

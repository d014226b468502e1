#include "platform/dbclient/server/value.h"

#include "platform/base/text.h"

namespace pwk::dbclient {

Value::Value(const Field& field)
{
    if (field.IsText())
        m_value = std::string(field.Text());
    else if (!field.IsNull())
        m_value = field.AsInteger();
}

std::size_t HashValues(std::span<const Value> values, std::size_t seed)
{
    // A large prime folds the hash of each value into those before without cancelling them out. A null hashes as
    // the number 0, a text as its characters up to a zero byte, where the server's copy of it ends.
    constexpr std::size_t Step = 1000003;
    std::size_t hash = seed;
    for (const Value& value : values)
    {
        const std::string* text = value.IfText();
        hash = hash * Step ^
               (text ? std::hash<std::string_view>()(text->c_str()) : std::hash<Integer>()(value.AsInteger()));
    }
    return hash;
}

Integer Value::AsInteger() const
{
    return Field(*this).AsInteger();
}

std::string Value::AsText() const
{
    if (const std::string* text = IfText())
        return *text;
    return Field(*this).AsText();
}

Field::Field(const Value& value)
{
    if (const std::string* text = value.IfText())
        *this = Field(std::string_view(*text));
    else if (!value.IsNull())
        *this = Field(std::get<Integer>(value.m_value));
}

Integer Field::AsInteger() const
{
    switch (m_kind)
    {
    case Kind::Null: return 0;
    case Kind::Number: return m_number;
    case Kind::Text: return ParseInteger(m_text).value_or(0);
    }
    return 0;
}

std::string Field::AsText() const
{
    switch (m_kind)
    {
    case Kind::Null: return {};
    case Kind::Number: return std::to_string(m_number);
    case Kind::Text: return std::string(m_text);
    }
    return {};
}

Rows::Rows(std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        push_back(row);
}

Field Rows::View::at(std::size_t column) const
{
    if (column >= size())
        throw std::out_of_range("No such column");
    return (*this)[column];
}

Rows::View Rows::at(std::size_t row) const
{
    if (row >= size())
        throw std::out_of_range("No such row");
    return (*this)[row];
}

void Rows::Read(std::size_t row, std::vector<Field>& fields) const
{
    fields.resize(m_width);
    if (m_source)
        return m_source->Read(row, fields.data());
    for (std::size_t column = 0; column < m_width; ++column)
        fields[column] = m_values[row * m_width + column];
}

void Rows::push_back(Row row)
{
    std::move(row.begin(), row.end(), AddRow(row.size()));
}

Value* Rows::AddRow(std::size_t width)
{
    if (m_source)
        throw Error("The rows of an engine's answer are its own");
    if (m_count == 0)
        m_width = width;
    else if (width != m_width)
        throw Error("The rows of an answer have one width");
    ++m_count;
    m_values.resize(m_values.size() + width);
    return m_values.data() + m_values.size() - width;
}

} // namespace pwk::dbclient

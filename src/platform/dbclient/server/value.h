#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pwk::dbclient {

using Integer = std::int64_t;

class Field;

/// A number, a text or NULL. NULL reads as 0 or as the empty text. A date is the minutes since 1900.
class Value
{
public:
    Value() = default;
    Value(Integer number) : m_value(number) {}
    Value(int number) : m_value(Integer{number}) {}
    Value(std::string text) : m_value(std::move(text)) {}
    /// A copy of a value of an answer, which outlives the answer.
    Value(const Field& field);

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    /// Null unless the value is a text.
    const std::string* IfText() const { return std::get_if<std::string>(&m_value); }

    Integer AsInteger() const;
    std::string AsText() const;

private:
    friend class Field;

    std::variant<std::monostate, Integer, std::string> m_value;
};

/// A value of an answer where the answer keeps it, valid as long as the answer is. It reads as a `Value` does.
class Field
{
public:
    Field() = default;
    Field(Integer number) : m_kind(Kind::Number), m_number(number) {}
    Field(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    Field(const Value& value);

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsText() const { return m_kind == Kind::Text; }
    /// Empty unless the value is a text.
    std::string_view Text() const { return m_text; }

    Integer AsInteger() const;
    std::string AsText() const;

private:
    enum class Kind : std::uint8_t
    {
        Null,
        Number,
        Text,
    };

    Kind m_kind = Kind::Null;
    Integer m_number = 0;
    std::string_view m_text;
};

using Row = std::vector<Value>;

/// One hash of the values together, which `seed` starts: equal values give equal hashes, and so do a few others.
std::size_t HashValues(std::span<const Value> values, std::size_t seed = 0);

/// The rows of an answer, all of one width. They are either read in place from what an engine received, which they
/// keep, or values added here one row after another.
class Rows
{
public:
    /// An engine's own answer.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual Field At(std::size_t row, std::size_t column) const = 0;
        /// The whole row at once, a field for each column.
        virtual void Read(std::size_t row, Field* fields) const = 0;
    };

    /// One row, whose fields are read one at a time.
    class View
    {
    public:
        class Iterator
        {
        public:
            using value_type = Field;
            using difference_type = std::ptrdiff_t;

            Iterator() = default;
            Iterator(const Rows& rows, std::size_t row, std::size_t column)
                : m_rows(&rows), m_row(row), m_column(column)
            {}

            Field operator*() const { return m_rows->At(m_row, m_column); }
            Iterator& operator++()
            {
                ++m_column;
                return *this;
            }
            Iterator operator++(int) { return std::exchange(*this, Iterator(*m_rows, m_row, m_column + 1)); }
            bool operator==(const Iterator& other) const { return m_column == other.m_column; }

        private:
            const Rows* m_rows = nullptr;
            std::size_t m_row = 0;
            std::size_t m_column = 0;
        };

        View(const Rows& rows, std::size_t row) : m_rows(&rows), m_row(row) {}

        std::size_t size() const { return m_rows->m_width; }
        Field operator[](std::size_t column) const { return m_rows->At(m_row, column); }
        Field at(std::size_t column) const;
        Iterator begin() const { return {*m_rows, m_row, 0}; }
        Iterator end() const { return {*m_rows, m_row, size()}; }

    private:
        const Rows* m_rows;
        std::size_t m_row;
    };

    class Iterator
    {
    public:
        using value_type = View;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const Rows& rows, std::size_t row) : m_rows(&rows), m_row(row) {}

        View operator*() const { return {*m_rows, m_row}; }
        Iterator& operator++()
        {
            ++m_row;
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, Iterator(*m_rows, m_row + 1)); }
        bool operator==(const Iterator& other) const { return m_row == other.m_row; }

    private:
        const Rows* m_rows = nullptr;
        std::size_t m_row = 0;
    };

    Rows() = default;
    Rows(std::initializer_list<Row> rows);
    Rows(std::shared_ptr<const Source> source, std::size_t count, std::size_t width)
        : m_source(std::move(source)), m_count(count), m_width(width)
    {}

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    View operator[](std::size_t row) const { return {*this, row}; }
    View at(std::size_t row) const;
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, m_count}; }

    /// Only where the rows are values of their own. The first row sets the width.
    void push_back(Row row);
    /// Adds a row of that width and lets the caller fill it.
    Value* AddRow(std::size_t width);

    Field At(std::size_t row, std::size_t column) const
    {
        return m_source ? m_source->At(row, column) : Field(m_values[row * m_width + column]);
    }
    /// Reads a row into fields of the rows' width, which is cheaper than a field at a time.
    void Read(std::size_t row, std::vector<Field>& fields) const;

private:
    std::shared_ptr<const Source> m_source;
    std::vector<Value> m_values;
    std::size_t m_count = 0;
    std::size_t m_width = 0;
};

struct Result
{
    std::vector<std::string> columns;
    Rows rows;
    Integer changedRows = 0;
};

/// Something could not be carried out.
class Error : public std::runtime_error
{
public:
    using runtime_error::runtime_error;
};

/// The repository's rules forbid something. A procedure answers with the status.
class Refusal : public Error
{
public:
    Refusal(int status, const std::string& text) : Error(text), m_status(status) {}

    int Status() const { return m_status; }

private:
    int m_status;
};

} // namespace pwk::dbclient

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pwk::dbclient {

using Integer = std::int64_t;

/// A number, a text or NULL. NULL reads as 0 or as the empty text. A date is the minutes since 1900.
class Value
{
public:
    Value() = default;
    Value(Integer number) : m_value(number) {}
    Value(int number) : m_value(Integer{number}) {}
    Value(std::string text) : m_value(std::move(text)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    /// Null unless the value is a text.
    const std::string* IfText() const { return std::get_if<std::string>(&m_value); }

    Integer AsInteger() const;
    std::string AsText() const;

private:
    std::variant<std::monostate, Integer, std::string> m_value;
};

using Row = std::vector<Value>;

struct Result
{
    std::vector<std::string> columns;
    std::vector<Row> rows;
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

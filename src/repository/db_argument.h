#pragma once

#include "model/link/db_values.h"
#include "platform/dbclient/redor32.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pwk {

/// An argument of a stored procedure. The C++ type gives the type code.
class DbArgument
{
public:
    DbArgument(std::int32_t value) : m_value(value) {}
    DbArgument(std::int16_t value) : m_value(value) {}
    DbArgument(std::uint8_t value) : m_value(value) {}
    DbArgument(CDBDATETIM4 value) : m_value(value.GetValue()) {}
    DbArgument(std::string_view text) : m_value(std::string(text)) {}
    DbArgument(const std::string& text) : m_value(text) {}
    DbArgument(const char* text) : m_value(std::string(text)) {}

    /// An output parameter, which fills the variable once the call has ended. A number is also sent.
    template <class T>
    static DbArgument Output(T& variable)
    {
        DbArgument argument(variable);
        argument.m_target = &variable;
        return argument;
    }

    bool IsOutput() const { return !std::holds_alternative<std::monostate>(m_target); }
    /// The value of a text, or of a number; null or nothing for the others (a date).
    const std::string* FindText() const { return std::get_if<std::string>(&m_value); }
    std::optional<std::int64_t> FindNumber() const;
    /// The pair for the library, which points into this object. An output's code is negative.
    DBARG ToPair();
    /// Hands what the library wrote to an output's variable.
    void Deliver() const;

private:
    std::variant<std::int32_t, std::int16_t, std::uint8_t, DBDATETIM4, std::string> m_value;
    std::variant<std::monostate, std::int32_t*, std::int16_t*, std::string*> m_target;
};

/// The arguments of a call, each made in its place, where a braced list would make each one and then copy it. The
/// values are evaluated in no particular order.
template <class... Values>
std::vector<DbArgument> DbArguments(Values&&... values)
{
    std::vector<DbArgument> arguments;
    arguments.reserve(sizeof...(values));
    (arguments.emplace_back(std::forward<Values>(values)), ...);
    return arguments;
}

/// Where the library puts a column of type `T`, and the token that asks for it.
template <class T>
struct DbColumn;

template <class T, class Raw = T>
struct DbFixedColumn
{
    Raw data{};

    T Get() const { return data; }
};

template <>
struct DbColumn<std::int32_t> : DbFixedColumn<std::int32_t>
{
    static constexpr const char* kToken = "%ld";
};

template <>
struct DbColumn<std::int16_t> : DbFixedColumn<std::int16_t>
{
    static constexpr const char* kToken = "%h";
};

template <>
struct DbColumn<std::uint8_t> : DbFixedColumn<std::uint8_t>
{
    static constexpr const char* kToken = "%c";
};

template <>
struct DbColumn<CDBDATETIM4> : DbFixedColumn<CDBDATETIM4, DBDATETIM4>
{
    static constexpr const char* kToken = "%sdt";
};

template <>
struct DbColumn<std::string> : DbFixedColumn<std::string, char[DbTextSize]>
{
    static constexpr const char* kToken = "%s";
};

/// The text as a literal of a request, so that it can only ever be a value.
std::string SqlLiteral(std::string_view text);

} // namespace pwk

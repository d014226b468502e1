#include "platform/dbclient/client/transfer.h"

#include "platform/base/string_tool.h"
#include "platform/dbclient/calendar.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace pwk::dbclient {
namespace {

constexpr int MinutesPerDay = 24 * 60;

[[noreturn]] void RefuseType(int type)
{
    throw Error(fmt::format("Unknown type code {}", type));
}

template <class Number>
void StoreNumber(const Field& value, void* target)
{
    *static_cast<Number*>(target) = static_cast<Number>(value.AsInteger());
}

/// A text as it is, a number in decimal, which is far shorter than the buffer, and NULL as the empty text.
void StoreText(const Field& value, char* buffer)
{
    if (value.IsText())
        return CopyText(value.Text(), buffer, DbTextSize);
    *(value.IsNull() ? buffer : std::to_chars(buffer, buffer + DbTextSize - 1, value.AsInteger()).ptr) = '\0';
}

} // namespace

void CopyText(std::string_view text, char* buffer, std::size_t size)
{
    std::size_t length = std::min(text.size(), size - 1);
    while (length > 0 && length < text.size() && (text[length] & 0xC0) == 0x80)
        --length;
    buffer[text.copy(buffer, length)] = '\0';
}

Value Load(const void* source, int type)
{
    switch (type)
    {
    case SQLCHAR: return std::string(static_cast<const char*>(source));
    case SQLINT1: return *static_cast<const std::uint8_t*>(source);
    case SQLINT2: return *static_cast<const std::int16_t*>(source);
    case SQLINT4: return *static_cast<const std::int32_t*>(source);
    case SQLDATETIM4:
    {
        const auto* date = static_cast<const DBDATETIM4*>(source);
        return date->numdays * MinutesPerDay + date->nummins;
    }
    default: RefuseType(type);
    }
}

void Store(const Field& value, void* target, int type)
{
    switch (type)
    {
    case SQLCHAR: return StoreText(value, static_cast<char*>(target));
    case SQLINT1: return StoreNumber<std::uint8_t>(value, target);
    case SQLINT2: return StoreNumber<std::int16_t>(value, target);
    case SQLINT4: return StoreNumber<std::int32_t>(value, target);
    case SQLDATETIM4:
        *static_cast<DBDATETIM4*>(target) = {static_cast<std::uint16_t>(value.AsInteger() / MinutesPerDay),
                                             static_cast<std::uint16_t>(value.AsInteger() % MinutesPerDay)};
        return;
    default: RefuseType(type);
    }
}

DBDATETIME ToDateTime(const Field& value)
{
    constexpr Integer TicksPerDay = MinutesPerDay * 60 * server_calendar::TicksPerSecond;
    return {static_cast<std::int32_t>(value.AsInteger() / TicksPerDay),
            static_cast<std::int32_t>(value.AsInteger() % TicksPerDay)};
}

std::vector<int> ParseRowFormat(std::string_view format)
{
    // A token stands before those that begin it.
    static constexpr std::pair<std::string_view, DBTYPE> Tokens[] = {
        {"%sdt", SQLDATETIM4}, {"%s", SQLCHAR}, {"%ld", SQLINT4}, {"%l", SQLINT4},
        {"%d", SQLINT2},       {"%h", SQLINT2}, {"%c", SQLINT1},
    };
    std::vector<int> types;
    while (!(format = CStringTool::TrimLeft(format)).empty())
    {
        const auto token = std::ranges::find_if(Tokens, [&](const auto& t) { return format.starts_with(t.first); });
        if (token == std::end(Tokens))
            throw Error(fmt::format("Unknown row format '{}'", format));
        types.push_back(token->second);
        format.remove_prefix(token->first.size());
    }
    return types;
}

} // namespace pwk::dbclient

#include "platform/dbclient/calendar.h"
#include "platform/dbclient/client/process.h"
#include "platform/dbclient/client/transfer.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <span>

namespace pwk {

using namespace dbclient;

namespace {

/// Columns count from 1. Null for one that is not there.
template <class T>
const T* ColumnOf(const std::vector<T>& columns, int column)
{
    return column >= 1 && column <= std::ssize(columns) ? &columns[column - 1] : nullptr;
}

/// A column that the row lacks reads as NULL.
void StoreColumn(std::span<const Field> row, int column, void* target, int type)
{
    const Field value = column >= 1 && column <= std::ssize(row) ? row[column - 1] : Field();
    if (value.IsText() && type == SQLINT1)
        *static_cast<char*>(target) = value.Text().empty() ? '\0' : value.Text().front();
    else
        Store(value, target, type);
}

} // namespace

int vdbscanf(DBPROCESS* process, int* state, const char* format, void* const* outputs)
{
    return Guarded(process, [&] {
        const Rows& rows = process->pending.result.rows;
        if (*state < 0 || static_cast<std::size_t>(*state) >= rows.size())
            return false;
        DBPROCESS::Pending& pending = process->pending;
        rows.Read(static_cast<std::size_t>((*state)++), pending.fields);
        if (!format)
            *static_cast<DBDATETIME*>(outputs[0]) = ToDateTime(pending.fields.at(0));
        if (const std::string_view text = format ? format : ""; pending.formatTypes.empty() || pending.format != text)
        {
            pending.formatTypes = ParseRowFormat(text);
            pending.format = text;
        }
        const std::vector<int>& types = pending.formatTypes;
        for (int i = 0; i < std::ssize(types) && outputs[i]; ++i)
            StoreColumn(pending.fields, i + 1, outputs[i], types[i]);
        return true;
    });
}

int dbscanf(DBPROCESS* process, int* state, const char* format, ...)
{
    std::vector<void*> outputs(format ? std::ranges::count(std::string_view(format), '%') : 1);
    va_list list;
    va_start(list, format);
    for (void*& output : outputs)
        output = va_arg(list, void*);
    va_end(list);
    outputs.push_back(nullptr);
    return vdbscanf(process, state, format, outputs.data());
}

int dbgetresult(DBPROCESS* process, int)
{
    return !process->pending.text.empty() && !std::exchange(process->pending.announced, true);
}

int dbgetnumrows(DBPROCESS* process)
{
    return static_cast<int>(process->pending.result.rows.size());
}

int dbgetnumcols(DBPROCESS* process)
{
    return static_cast<int>(process->pending.result.columns.size());
}

int dbgetcolinfo(DBPROCESS* process, int column, char* name, int size)
{
    const std::string* found = size > 0 ? ColumnOf(process->pending.result.columns, column) : nullptr;
    if (found)
        CopyText(*found, name, static_cast<std::size_t>(size));
    return found != nullptr;
}

int dbcolbind(DBPROCESS* process, int column, int type, void* target, int, int)
{
    if (!ColumnOf(process->pending.result.columns, column))
        return 0;
    process->pending.bindings[column] = {target, type};
    return 1;
}

int dbgetnextrow(DBPROCESS* process, int)
{
    return Guarded(process, [&] {
        DBPROCESS::Pending& pending = process->pending;
        pending.rowTexts.clear();
        if (pending.rowNumber == pending.result.rows.size())
            return false;
        pending.result.rows.Read(pending.rowNumber++, pending.fields);
        const std::span<const Field> row = pending.fields;
        for (const Field& value : row)
            pending.rowTexts.push_back(value.AsText());
        for (const auto& [column, target] : pending.bindings)
            StoreColumn(row, column, target.data, target.type);
        return true;
    });
}

int dbgetrowtype(DBPROCESS* process)
{
    return !process->pending.rowTexts.empty();
}

const char* dbgetcoldata(DBPROCESS* process, int column)
{
    const std::string* text = ColumnOf(process->pending.rowTexts, column);
    return text ? text->c_str() : nullptr;
}

int dbgetcollen(DBPROCESS* process, int column)
{
    const char* text = dbgetcoldata(process, column);
    return text ? static_cast<int>(std::strlen(text)) : -1;
}

int dbgetaltop(DBPROCESS*, int, int)
{
    return -1;
}

int dbgetaltcolid(DBPROCESS*, int, int)
{
    return -1;
}

int dbconvertdata(DBPROCESS* process, int sourceType, const void* source, int, int targetType, void* target, int)
{
    return Guarded(process, [&] {
        Store(Load(source, sourceType), target, targetType);
        return true;
    });
}

int dbcrackdate(DBPROCESS*, DBDATEREC* parts, const DBDATETIME* value)
{
    using namespace server_calendar;
    if (value->dtdays < DayNumber(1753, 1, 1) || value->dtdays > DayNumber(9999, 12, 31) || value->dttime < 0)
        return 0;
    // A time that was rounded up to midnight belongs to the next day.
    constexpr int SecondsPerDay = 24 * 60 * 60;
    const int days = value->dtdays + value->dttime / TicksPerSecond / SecondsPerDay;
    const int seconds = value->dttime / TicksPerSecond % SecondsPerDay;
    const auto sinceSunday = [](int day) {
        return int(std::chrono::weekday(Epoch + std::chrono::days(day)).c_encoding());
    };
    const auto [year, month, day] = DateOf(days);
    const int dayOfYear = DayOfYear(year, month, day);
    *parts = {.year = year,
              .quarter = (month + 2) / 3,
              .month = month,
              .dayOfYear = dayOfYear,
              .day = day,
              .week = (dayOfYear - 1 + sinceSunday(DayNumber(year, 1, 1))) / 7 + 1,
              .weekday = sinceSunday(days) + 1,
              .hour = seconds / 3600,
              .minute = seconds / 60 % 60,
              .second = seconds % 60,
              .millisecond = value->dttime % TicksPerSecond * 1000 / TicksPerSecond};
    return 1;
}

} // namespace pwk

/*
 * Wraps the server's date-time values, which are plain counts, and lends them calendar parts and
 * pattern text. Formatting and parsing go through a temporary CDBDATEREC, whose result is turned
 * back into counts after parsing.
 */
#include "model/link/db_values.h"

#include "model/link/date_record.h"
#include "platform/dbclient/calendar.h"

#include <limits>

namespace pwk {

using namespace server_calendar;

CDBDATETIM4::Parts CDBDATETIM4::Split() const
{
    const Date date = DateOf(m_days);
    return {date.year, date.month, date.day, m_minutes / 60, m_minutes % 60};
}

bool CDBDATETIM4::Join(const Parts& parts)
{
    constexpr int LastDay = std::numeric_limits<std::uint16_t>::max();
    const auto [year, month, day, hour, minute] = parts;
    if (year < FirstYear || year > DateOf(LastDay).year || day < 1 || day > MonthLength(year, month))
        return false;
    // The year check alone is not enough, since the range ends within a year: June 6, 2079 is day
    // 65535, and June 7 would no longer fit the 16 bits.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || DayNumber(year, month, day) > LastDay)
        return false;
    m_days = static_cast<std::uint16_t>(DayNumber(year, month, day));
    m_minutes = static_cast<std::uint16_t>(hour * 60 + minute);
    return true;
}

std::string CDBDATETIM4::Format(std::string_view pattern) const
{
    CDBDATEREC record;
    record.FromDateTim4(GetValue());
    return record.Format(pattern);
}

void CDBDATETIM4::Parse(std::string_view pattern, std::string_view text)
{
    // Starts from the value held, so that parts refused by the record's setters keep what they
    // were.
    CDBDATEREC record;
    record.FromDateTim4(GetValue());
    record.Parse(pattern, text);
    *this = record.ToDateTim4();
}

void CDBDATETIME::SetValue(DBDATETIME value)
{
    m_days = value.dtdays;
    m_ticks = value.dttime;
}

std::string CDBDATETIME::Format(std::string_view pattern) const
{
    CDBDATEREC record;
    record.FromDateTime(GetValue());
    return record.Format(pattern);
}

void CDBDATETIME::Parse(std::string_view pattern, std::string_view text)
{
    CDBDATEREC record;
    record.FromDateTime(GetValue());
    record.Parse(pattern, text);
    SetValue(record.ToDateTime());
}

} // namespace pwk

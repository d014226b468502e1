/*
 * Keeps a date as separate calendar parts and converts it to and from the server's day and time
 * counts and pattern text. Parts enter m_fields through range-checked setters, some of which
 * depend on parts set earlier, so year and month go before day. The conversions to server values
 * count from the day of the year, not from month and day, which is why parsing and FromDateTim4
 * end their date work with ComputeDayOfYear.
 */
#include "model/link/date_record.h"

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/dbclient/calendar.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace pwk {
namespace {

using namespace server_calendar;
using Field = std::int32_t DBDATEREC::*;

struct PatternCode
{
    // One pattern letter, with the least number of digits written and the fields it reads from and
    // writes to. A null parsed field means that the letter can only be formatted.
    char letter;
    int width;
    Field formatted;
    Field parsed;
};

constexpr PatternCode PatternCodes[] = {
    {'Y', 1, &DBDATEREC::year, &DBDATEREC::year},     {'Q', 1, &DBDATEREC::quarter, &DBDATEREC::quarter},
    {'O', 2, &DBDATEREC::month, &DBDATEREC::month},   {'D', 2, &DBDATEREC::day, &DBDATEREC::day},
    {'A', 1, &DBDATEREC::dayOfYear, nullptr},         {'W', 1, &DBDATEREC::weekday, &DBDATEREC::week},
    {'H', 2, &DBDATEREC::hour, &DBDATEREC::hour},     {'M', 2, &DBDATEREC::minute, &DBDATEREC::minute},
    {'S', 2, &DBDATEREC::second, &DBDATEREC::second}, {'I', 1, &DBDATEREC::millisecond, &DBDATEREC::millisecond},
};

const PatternCode* FindCode(char32_t letter)
{
    const auto found = std::ranges::find(PatternCodes, letter, [](const auto& code) { return char32_t(code.letter); });
    return found != std::end(PatternCodes) ? found : nullptr;
}

bool SetInRange(std::int32_t& field, int value, int low, int high)
{
    if (value < low || value > high)
        return false;
    field = value;
    return true;
}

// Takes the number at the front of the text and moves past its digits: "12/25" gives 12 and leaves
// "/25". No number counts as 0, and a huge one is clamped to the largest int, which the setters
// then refuse.
int TakeNumber(std::string_view& text)
{
    const auto number = std::clamp<long long>(ParseInteger(text).value_or(0), -1, std::numeric_limits<int>::max());
    while (!text.empty() && IsAsciiDigit(text.front()))
        text.remove_prefix(1);
    return static_cast<int>(number);
}

} // namespace

bool CDBDATEREC::SetYear(int value)
{
    return SetInRange(m_fields.year, value, FirstYear, 9999);
}

bool CDBDATEREC::SetQuarter(int value)
{
    return SetInRange(m_fields.quarter, value, 1, 4);
}

bool CDBDATEREC::SetMonth(int value)
{
    return SetInRange(m_fields.month, value, 1, 12);
}

bool CDBDATEREC::SetDayOfYear(int value)
{
    // The limit depends on the year already in the record: 366 is accepted for 2024 and refused
    // for 2023.
    return SetInRange(m_fields.dayOfYear, value, 1, IsLeapYear() ? 366 : 365);
}

bool CDBDATEREC::SetDay(int value)
{
    // Checked against the year and month already set, so 29 fits February 2024 but not February
    // 2023.
    return SetInRange(m_fields.day, value, 1, MonthLength(m_fields.year, m_fields.month));
}

bool CDBDATEREC::SetWeek(int value)
{
    return SetInRange(m_fields.week, value, 0, 54);
}

bool CDBDATEREC::SetWeekday(int value)
{
    return SetInRange(m_fields.weekday, value, 1, 7);
}

bool CDBDATEREC::SetHour(int value)
{
    return SetInRange(m_fields.hour, value, 0, 23);
}

bool CDBDATEREC::SetMinute(int value)
{
    return SetInRange(m_fields.minute, value, 0, 59);
}

bool CDBDATEREC::SetSecond(int value)
{
    return SetInRange(m_fields.second, value, 0, 59);
}

bool CDBDATEREC::SetMillisecond(int value)
{
    return SetInRange(m_fields.millisecond, value, 0, 999);
}

void CDBDATEREC::SetAll(const DBDATEREC& fields)
{
    // The order matters: the day of the year needs the new year, and the day needs both the new
    // year and month. A refused part keeps its old value while the others are still set.
    SetYear(fields.year);
    SetQuarter(fields.quarter);
    SetMonth(fields.month);
    SetDayOfYear(fields.dayOfYear);
    SetDay(fields.day);
    SetWeek(fields.week);
    SetWeekday(fields.weekday);
    SetHour(fields.hour);
    SetMinute(fields.minute);
    SetSecond(fields.second);
    SetMillisecond(fields.millisecond);
}

bool CDBDATEREC::IsLeapYear() const
{
    return std::chrono::year(m_fields.year).is_leap();
}

bool CDBDATEREC::ComputeDayOfYear()
{
    // A record whose month is still 0 is counted as January.
    return SetDayOfYear(DayOfYear(m_fields.year, std::max(m_fields.month, 1), m_fields.day));
}

int CDBDATEREC::GetDayNumber() const
{
    // Day 1 is January 1 itself, hence the -1: February 1, 1900 has day of year 32 and gives 0 +
    // 32 - 1 = 31.
    return DayNumber(m_fields.year, 1, 1) + m_fields.dayOfYear - 1;
}

DBDATETIM4 CDBDATEREC::ToDateTim4() const
{
    // The time becomes minutes since midnight: 13:45 is 13 * 60 + 45 = 825. Seconds and
    // milliseconds are dropped.
    return {static_cast<std::uint16_t>(GetDayNumber()),
            static_cast<std::uint16_t>(m_fields.hour * 60 + m_fields.minute)};
}

DBDATETIME CDBDATEREC::ToDateTime() const
{
    // Whole seconds since midnight: 01:02:03 gives (60 + 2) * 60 + 3 = 3723, which is then scaled
    // to ticks.
    const int seconds = (m_fields.hour * 60 + m_fields.minute) * 60 + m_fields.second;
    return {GetDayNumber(), seconds * TicksPerSecond + m_fields.millisecond * TicksPerSecond / 999};
}

void CDBDATEREC::FromDateTim4(DBDATETIM4 value)
{
    const Date date = DateOf(value.numdays);
    SetYear(date.year);
    SetMonth(date.month);
    SetDay(date.day);
    ComputeDayOfYear();
    SetHour(value.nummins / 60);
    SetMinute(value.nummins % 60);
    SetSecond(0);
    SetMillisecond(0);
}

std::string CDBDATEREC::Format(std::string_view pattern) const
{
    std::string result;
    while (!pattern.empty())
    {
        const char32_t character = TakeCharacter(pattern);
        if (character != '%')
            AppendCharacter(result, character);
        else if (!pattern.empty())
        {
            // An unknown letter stands for itself, so %% writes one percent sign. A lone % at the
            // end of the pattern writes nothing.
            const char32_t letter = TakeCharacter(pattern);
            // The width pads with zeros but never cuts: minute 5 becomes 05 with %M, while
            // millisecond 5 stays 5 with %I.
            if (const PatternCode* code = FindCode(letter))
                result += fmt::format("{:0{}}", m_fields.*code->formatted, code->width);
            else
                AppendCharacter(result, letter);
        }
    }
    return result;
}

void CDBDATEREC::Parse(std::string_view pattern, std::string_view text)
{
    // Collects into a fresh record, so nothing changes until the whole pattern has been followed.
    // With "%Y-%O-%D", the text "2024-03-05" gives 2024, 3 and 5.
    DBDATEREC read;
    while (!pattern.empty())
    {
        if (TakeCharacter(pattern) != '%')
        {
            // A plain pattern character skips one character of the text without comparing them, so
            // "/" in the text passes for "-" in the pattern.
            if (!text.empty())
                TakeCharacter(text);
        }
        else if (const PatternCode* code = pattern.empty() ? nullptr : FindCode(TakeCharacter(pattern));
                 code && code->parsed)
            read.*code->parsed = TakeNumber(text);
    }
    SetAll(read);
    // No letter parses the day of the year, so it is worked out from the parts now held: March 5,
    // 2024 gives 31 + 29 + 5 = 65.
    ComputeDayOfYear();
}

} // namespace pwk

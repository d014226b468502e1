#pragma once

#include "platform/dbclient/db_types.h"

#include <string>
#include <string_view>

namespace pwk {

/// A date in calendar parts, all 0 at first.
///
/// In a pattern, %Y is the year, %Q the quarter, %O the month, %D the day, %H %M %S the time and %I the millisecond.
/// %A formats the day of the year. %W formats the weekday, but parses the week.
class CDBDATEREC
{
public:
    const DBDATEREC& GetFields() const { return m_fields; }

    // A value outside its range is refused and changes nothing.
    bool SetYear(int value);
    bool SetQuarter(int value);
    bool SetMonth(int value);
    bool SetDayOfYear(int value);
    bool SetDay(int value);
    bool SetWeek(int value);
    bool SetWeekday(int value);
    bool SetHour(int value);
    bool SetMinute(int value);
    bool SetSecond(int value);
    bool SetMillisecond(int value);
    void SetAll(const DBDATEREC& fields);

    bool IsLeapYear() const;
    bool ComputeDayOfYear();

    DBDATETIM4 ToDateTim4() const;
    DBDATETIME ToDateTime() const;
    /// Leaves the quarter, the week and the weekday as they are.
    void FromDateTim4(DBDATETIM4 value);
    /// Has the default connection crack the value, which may open the login. False without a connection.
    bool FromDateTime(DBDATETIME value);

    std::string Format(std::string_view pattern) const;
    /// A field that the pattern lacks becomes 0 where that is allowed, and otherwise stays.
    void Parse(std::string_view pattern, std::string_view text);

private:
    int GetDayNumber() const;

    DBDATEREC m_fields;
};

} // namespace pwk

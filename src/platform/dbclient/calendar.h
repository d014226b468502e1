#pragma once

#include <chrono>

// The Gregorian calendar in the server's day numbers.
namespace pwk::server_calendar {

constexpr int FirstYear = 1900;
constexpr std::chrono::sys_days Epoch = std::chrono::year(FirstYear) / 1 / 1;
constexpr int TicksPerSecond = 300;

struct Date
{
    int year;
    int month;
    int day;
};

constexpr int DayNumber(int year, int month, int day)
{
    return static_cast<int>((std::chrono::sys_days(std::chrono::year(year) / month / day) - Epoch).count());
}

constexpr Date DateOf(int dayNumber)
{
    const std::chrono::year_month_day date(Epoch + std::chrono::days(dayNumber));
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

/// 0 for a month that does not exist.
constexpr int MonthLength(int year, int month)
{
    return month >= 1 && month <= 12 ? int(unsigned((std::chrono::year(year) / month / std::chrono::last).day())) : 0;
}

constexpr int DayOfYear(int year, int month, int day)
{
    return DayNumber(year, month, 1) - DayNumber(year, 1, 1) + day;
}

} // namespace pwk::server_calendar

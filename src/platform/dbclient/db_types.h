#pragma once

#include <cstdint>

// The values that cross between the program and the database client library.
namespace pwk {

struct DBDATETIM4
{
    std::uint16_t numdays = 0; ///< since 1900-01-01
    std::uint16_t nummins = 0; ///< since midnight
};

struct DBDATETIME
{
    std::int32_t dtdays = 0; ///< since 1900-01-01
    std::int32_t dttime = 0; ///< three-hundredths of a second since midnight
};

struct DBMONEY
{
    std::int32_t mnyhigh = 0;
    std::uint32_t mnylow = 0;
};

/// A date cracked into its calendar parts. Each counts from 1, except the time of day; weekday 1 is Sunday.
struct DBDATEREC
{
    std::int32_t year = 0;
    std::int32_t quarter = 0;
    std::int32_t month = 0;
    std::int32_t dayOfYear = 0;
    std::int32_t day = 0;
    std::int32_t week = 0;
    std::int32_t weekday = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t millisecond = 0;
};

} // namespace pwk

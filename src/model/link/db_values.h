#pragma once

#include "platform/dbclient/db_types.h"

#include <compare>
#include <string>
#include <string_view>

namespace pwk {

/// The server's small date-time: 1900-01-01 to 2079-06-06, to the minute.
class CDBDATETIM4
{
public:
    struct Parts
    {
        int year;
        int month;
        int day;
        int hour;
        int minute;

        bool operator==(const Parts&) const = default;
    };

    constexpr CDBDATETIM4() = default;
    constexpr CDBDATETIM4(std::uint16_t days, std::uint16_t minutes) : m_days(days), m_minutes(minutes) {}
    constexpr CDBDATETIM4(DBDATETIM4 value) : CDBDATETIM4(value.numdays, value.nummins) {}

    DBDATETIM4 GetValue() const { return {m_days, m_minutes}; }
    bool IsSet() const { return m_days != 0 || m_minutes != 0; }

    Parts Split() const;
    /// False, and nothing changes, for a time that does not exist or lies outside the range.
    bool Join(const Parts& parts);

    // The patterns are those of `CDBDATEREC`.
    std::string Format(std::string_view pattern) const;
    void Parse(std::string_view pattern, std::string_view text);

    auto operator<=>(const CDBDATETIM4&) const = default;

private:
    std::uint16_t m_days = 0;
    std::uint16_t m_minutes = 0;
};

/// The server's date-time. Formatting and parsing need the default connection, and may open the login.
class CDBDATETIME
{
public:
    DBDATETIME GetValue() const { return {m_days, m_ticks}; }
    void SetValue(DBDATETIME value);

    std::string Format(std::string_view pattern) const;
    void Parse(std::string_view pattern, std::string_view text);

    auto operator<=>(const CDBDATETIME&) const = default;

private:
    std::int32_t m_days = 0;
    std::int32_t m_ticks = 0;
};

/// The server's money value, which is stored and compared but never interpreted.
class CDBMONEY
{
public:
    constexpr CDBMONEY() = default;
    constexpr CDBMONEY(DBMONEY value) : m_high(value.mnyhigh), m_low(value.mnylow) {}

    DBMONEY GetValue() const { return {m_high, m_low}; }

    auto operator<=>(const CDBMONEY&) const = default;

private:
    std::int32_t m_high = 0;
    std::uint32_t m_low = 0;
};

} // namespace pwk

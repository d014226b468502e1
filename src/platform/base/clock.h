#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace pwk {

/// Seconds since 1970 in UTC, as project files store them.
using Time = std::uint32_t;

Time Now();
std::tm ToLocalTime(Time time);

/// The local time by a `strftime` pattern, with English month and day names whatever the locale.
std::string FormatTime(Time time, const char* pattern);

} // namespace pwk

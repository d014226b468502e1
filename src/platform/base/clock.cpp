#include "platform/base/clock.h"

#include <array>
#include <clocale>

namespace pwk {

Time Now()
{
    return static_cast<Time>(std::time(nullptr));
}

std::tm ToLocalTime(Time time)
{
    const std::time_t seconds = time;
    std::tm local = {};
    localtime_r(&seconds, &local);
    return local;
}

std::string FormatTime(Time time, const char* pattern)
{
    static const locale_t english = newlocale(LC_TIME_MASK, "C", nullptr);
    const std::tm local = ToLocalTime(time);
    std::array<char, 128> text = {};
    return {text.data(), strftime_l(text.data(), text.size(), pattern, &local, english)};
}

} // namespace pwk

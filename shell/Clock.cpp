/*
 * ClockNow and ClockLocalTime forward through two function pointers that start at the system
 * clock. SetClock swaps either pointer, so tests can run on fake time.
 */
#include "shell/Clock.h"

#include <ctime>

namespace {

wall_time_t SystemNow() { return static_cast<wall_time_t>(std::time(nullptr)); }

LocalTime FromTm(const std::tm& tm)
{
    // std::tm counts years from 1900 and months from 0. For example, tm_year 124 and tm_mon 0
    // become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

LocalTime SystemLocal(wall_time_t t)
{
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return FromTm(tm);
}

ClockNowFn g_now = SystemNow;
ClockLocalFn g_local = SystemLocal;

} // namespace

wall_time_t ClockNow() { return g_now(); }
LocalTime ClockLocalTime(wall_time_t t) { return g_local(t); }

void SetClock(ClockNowFn now, ClockLocalFn local)
{
    // Passing nullptr puts back the system function, so a test can undo its fake clock.
    g_now = now ? now : SystemNow;
    g_local = local ? local : SystemLocal;
}

LocalTime UtcTime(wall_time_t t)
{
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    // gmtime_r ignores the machine's time zone, so the result is the same on every host.
    gmtime_r(&tt, &tm);
    return FromTm(tm);
}

#pragma once
// The one wall clock of the program: whole seconds and the local time of a given second.
// Time stamps are kept in 64 bits (a 32-bit time_t ends in January 2038).
// Tests replace the clock with SetClock so that timer ticks run on fake time.
#include <cstdint>

using wall_time_t = std::int64_t;

struct LocalTime {
    int year;      // e.g. 2024
    int month;     // 1..12
    int day;       // 1..31
    int hour;      // 0..23
    int minute;
    int second;
    int weekday;   // 0 = Sunday
};

wall_time_t ClockNow();                    // current wall time, whole seconds
LocalTime ClockLocalTime(wall_time_t t);   // local calendar time of t

using ClockNowFn = wall_time_t (*)();
using ClockLocalFn = LocalTime (*)(wall_time_t);
// Replaces the clock; nullptr restores the system's clock (or its local time).
void SetClock(ClockNowFn now, ClockLocalFn local = nullptr);
LocalTime UtcTime(wall_time_t t);          // a deterministic local time for fake clocks

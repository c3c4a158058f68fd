#pragma once
// The skeleton shared by the ten application operations: the first-time and
// every-restart blocks of Start, the ExchangeIO scale-and-filter sequence, the
// run-log line prefix and the common tail of UpdateDisplay.
//
// Usage (see PID for a whole application):
//   static const cShellDefaults kDefaults{10, 600, 10, 10,  1, 0.5, 3};
//   Start(rebuildOnly, firstTime):
//       if (!rebuildOnly) {
//           if (firstTime) { StartFirstTime(kDefaults, m_trendSet, m_readoutSet); modes, tunings... }
//           StartRestart(kDefaults);          // may open a new run log (header through PrintHeader)
//           restart values, model...
//       }
//       copy the tunings into the loops, coefficients
//   ExchangeIO():
//       cAnalogInput in[] = {{0, &A, 100}, {1, &L, 100}};
//       cAnalogOutput out[] = {{0, &V1, 100}, {1, &V2, 100}};
//       ExchangeStandardIO(2, 2, in, 2, out, 2, 0.5);
//   PrintLine(log):  PrintLogLine(log, "%4d %4d %4d %8.0f %12.3f\n", value);   // clock and time supplied
//   UpdateDisplay(): readouts and sliders, then
//       UpdateDisplayTail({panel, speedId, derivIds, derivOnError, 2, lagId, logId, normalColour}, redrawAll);
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cstdio>

#include "apps/single_loop/StandardTypes.h"
#include "shell/kestrel.h"


// First-time block: handles cleared, the application's clock defaults, no run
// log, clock of day from the wall clock, free run, MODEL f/b, no step mode,
// logging or LAG. The application then sets its own modes and tunings.
void StartFirstTime(const cShellDefaults& d, DataSetHandle& trendSet, DataSetHandle& readoutSet);

// Every-restart block: time and the event clocks to 0, intervals and step,
// filter on, I/O idle, a new run log while logging, first step pending.
void StartRestart(const cShellDefaults& d);


// The real-plant exchange: configure when idle, set the File-IO counts, read,
// scale, filter (weight w of the old value; raw values at the first exchange
// after configuration and while NO FILTER is pressed), scale outputs, write.
void ExchangeStandardIO(int nFileInputs, int nFileOutputs, const cAnalogInput* inputs, int nInputs,
                        const cAnalogOutput* outputs, int nOutputs, double w);

// One run-log line with a single formatted write. fmt begins with
// "%4d %4d %4d %8.0f" (clock of day and simulated seconds, supplied here) and
// continues with one conversion per value. Nothing is written without a log.
template <class... Values>
void PrintLogLine(FILE* log, const char* fmt, Values... values)
{
    if (!log)
        return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::fprintf(log, fmt, theApp.m_nClockHour, theApp.m_nClockMinute, theApp.m_nClockSecond,
                 theApp.m_dTime, values...);
#pragma GCC diagnostic pop
}

// The header line: one write, no values.
void PrintLogHeader(FILE* log, const char* header);

// Under PLANT f/b the speed is 1. When it has to be forced back to 1, the
// pacing clock is re-based to the present simulated time (as the source switch
// does), so simulated time goes on at real time instead of stalling.
void PinPlantSpeed();

// m_tPaceStart = now - (m_dTime / m_dSpeed truncated): simulated time continues
// from where it is at the present speed.
void RebasePacing();


// The shell's readout slots of the standard panel: 4 speed, 5 simulated
// seconds, 6..8 clock of day, 9 requested trend span, 10 step interval,
// 12 run number, 20 log interval.
void FillShellReadouts(double* record);

// Speed pinned under PLANT f/b, "a/d" colours, LAG colour, LOG shown released
// after the timer closed the log at its line limit, redrawAll cleared.
void UpdateDisplayTail(const cDisplayTail& t, bool& redrawAll);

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
//   UpdateTrends():  PushValues(m_trendSet, trendRecord, F, V1, V2, A, L, Asp, Lsp);
//   UpdateDisplay(): readouts and sliders, then
//       UpdateDisplayTail(m_hPanel, idStandard, derivOnError, 2, normalColour, redrawAll);
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cstddef>
#include <cstdio>

#include "apps/common/StandardTypes.h"
#include "platform/display/Panel.h"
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

// The readouts of a two-loop panel: the shell's slots, the tunings of loops 1
// and 2 (Kc 0/1, Ti 2/3, Tf 11/23, Td 24/25) and the process values in slots
// 13..19 (disturbance, V1, V2, measurements 1 and 2, setpoints 1 and 2).
void FillTwoLoopReadouts(double* record, const double* Kc, const double* Ti, const double* Td, const double* Tf,
                         const double (&process)[7]);

// The values in channel order into record (one per channel), then record into the data set.
template <std::size_t N, class... Values>
void PushValues(DataSetHandle set, double (&record)[N], Values... values)
{
    static_assert(sizeof...(Values) == N, "one value per channel");
    std::size_t k = 0;
    ((record[k++] = values), ...);
    PushRecord(set, record, 0);
}

// Speed pinned under PLANT f/b, "a/d" colours, LAG colour, LOG shown released
// after the timer closed the log at its line limit, redrawAll cleared.
void UpdateDisplayTail(const cDisplayTail& t, bool& redrawAll);

// The same for the standard controls of ids: its speed slider, LAG and LOG, and
// the "a/d" buttons of nLoops loops (derivOnError per loop; null when nLoops is 0).
void UpdateDisplayTail(PanelHandle panel, const cStandardIds& ids, const bool* derivOnError, int nLoops,
                       COLORREF normalColour, bool& redrawAll);

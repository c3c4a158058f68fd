#pragma once
// The application half of the shell's verbs: the first-time block of Start with
// the application's data sets, the ExchangeIO scale-and-filter sequence, the
// shell's readouts and the common tail of UpdateDisplay. The run rules
// themselves (restart, pacing, speed, source) are the shell's: shell/RunControl.h.
//
// Usage (see PID for a whole application):
//   static const cShellDefaults kDefaults{.speed = 10, .trendSpan = 600, .stepInterval = 10, .logInterval = 10,
//                                         .trendInterval = 1, .step = 0.5, .ioInterval = 3};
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
//   PrintHeader / PrintLine: from the application's log-column table (LogColumns.h)
//   UpdateTrends():  PushValues(m_trendSet, trendRecord, F, V1, V2, A, L, Asp, Lsp);
//   UpdateDisplay(): readouts and sliders, then
//       UpdateDisplayTail(m_hPanel, idStandard, derivOnError, 2, normalColour, redrawAll);
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cstddef>
#include <cstdio>

#include "apps/common/StandardTypes.h"
#include "platform/display/Panel.h"
#include "shell/RunControl.h"
#include "shell/kestrel.h"


// The shell's first-time block (shell/RunControl.h) with the application's data
// set handles cleared. The application then sets its own modes and tunings.
// StartRestart, RebasePacing and the speed rules are the shell's.
void StartFirstTime(const cShellDefaults& d, DataSetHandle& trendSet, DataSetHandle& readoutSet);


// The real-plant exchange: configure when idle, set the File-IO counts, read,
// scale, filter (weight w of the old value, or the channel's own filterWeight; raw
// values at the first exchange after configuration and while NO FILTER is pressed),
// scale outputs, write.
void ExchangeStandardIO(int nFileInputs, int nFileOutputs, const cAnalogInput* inputs, int nInputs,
                        const cAnalogOutput* outputs, int nOutputs, double w);

// Called with every exchange's counts and channel tables before the exchange runs them (a
// test checks docs/file-io.md against them); nullptr: nobody.
using ExchangeTableObserver = void (*)(int nFileInputs, int nFileOutputs, const cAnalogInput* inputs, int nInputs,
                                       const cAnalogOutput* outputs, int nOutputs);
void SetExchangeTableObserver(ExchangeTableObserver observer);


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

// Speed held at 1 under PLANT f/b (and shown on the speed slider), "a/d" colours, LAG colour, LOG shown released
// after the timer closed the log at its line limit, NO FILTER shown as the filter is (released after a restart
// turned it on), redrawAll cleared.
void UpdateDisplayTail(const cDisplayTail& t, bool& redrawAll);

// The same for the standard controls of ids: its speed slider, LAG and LOG, and
// the "a/d" buttons of nLoops loops (derivOnError per loop; null when nLoops is 0).
void UpdateDisplayTail(PanelHandle panel, const cStandardIds& ids, const bool* derivOnError, int nLoops,
                       COLORREF normalColour, bool& redrawAll);

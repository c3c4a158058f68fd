#pragma once
// The shell's run rules, each written once: the first-time and every-restart
// blocks of an application's Start, the pacing clock's re-base, the speed, and
// the feedback source (the speed is 1 under PLANT f/b).
//
// Usage (an application's Start; the kit's StartFirstTime also clears its data sets):
//   static const cShellDefaults kDefaults{.speed = 10, .trendSpan = 600, .stepInterval = 10, .logInterval = 10,
//                                         .trendInterval = 1, .step = 0.5, .ioInterval = 3};
//   if (!rebuildOnly) {
//       if (firstTime) StartFirstTime(kDefaults);
//       StartRestart(kDefaults);          // may open a new run log
//   }
// Callbacks: SetSpeed(slider value), SelectFeedbackSource(switch position).
// Free of the shell's object, so plain tables may include it.
#include "shell/Clock.h"

// An application's clock defaults.
struct cShellDefaults {
    // first time (selection from the menu)
    double speed;
    double trendSpan;
    double stepInterval;
    double logInterval;
    // every restart
    double trendInterval;
    double step;
    double ioInterval;
};

// First-time block: the application's clock defaults, no run log, clock of
// day from the wall clock, free run, MODEL f/b, no step mode, logging or LAG.
void StartFirstTime(const cShellDefaults& d);

// Every-restart block: time and the event clocks to 0, intervals and step,
// filter on, I/O idle, a new run log while logging, first step pending.
void StartRestart(const cShellDefaults& d);

// m_tPaceStart = now - (m_dTime / m_dSpeed truncated): simulated time continues
// from where it is at the present speed.
void RebasePacing();

// A new speed, taking effect from the present simulated time. Under PLANT f/b the speed stays
// 1 and the pacing untouched: the slider changes nothing there.
void SetSpeed(double speed);

// Under PLANT f/b the speed is 1. When it has to be forced back to 1, the pacing clock is
// re-based, and placed again by the next fresh second (RebasePacingOnTick), so simulated time
// goes on at real time instead of stalling. True when the speed was forced.
bool HoldPlantSpeed();

// The source switch: 0 MODEL f/b, 1 ENTRY f/b, 2 (or any other) PLANT f/b. Choosing the
// source that is on changes nothing. PLANT f/b sets the speed 1, re-bases the pacing and asks
// the first tick of a fresh second to place it (RebasePacingOnTick); MODEL and ENTRY ask nothing.
void SelectFeedbackSource(int position);

// The re-base asked of the first tick of a fresh wall second that runs after PLANT f/b was
// chosen or its time was held (the timer loop: until then the ticks run nothing), at that
// tick's wall time `now`: m_tPaceStart = now - (m_dTime / m_dSpeed rounded up), so that tick
// runs the steps up to the next whole paced second and with them one exchange, and the
// exchanges after it come an interval apart.
void RebasePacingOnTick(wall_time_t now);

// The switch position of the present source (0, 1 or 2).
int FeedbackSourcePosition();

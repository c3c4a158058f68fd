#include "shell/RunControl.h"

#include <cmath>

#include "shell/Clock.h"
#include "shell/kestrel.h"

void StartFirstTime(const cShellDefaults& d)
{
    CKestrelApp& a = theApp;
    a.m_dSpeed = d.speed;
    a.m_dTrendSpan = d.trendSpan;
    a.m_dStepInterval = d.stepInterval;
    a.m_dLogInterval = d.logInterval;
    a.m_dTrendSpanStamp = 0.0;
    a.m_dTrendSpanReq = a.m_dTrendSpan;
    // No log can be open at a selection (EXIT closes it); closing rather than
    // dropping the handle keeps a stray one from leaking.
    a.CloseRunLog();
    const wall_time_t now = ClockNow();
    const LocalTime lt = ClockLocalTime(now);
    a.m_nClockHour = lt.hour;
    a.m_nClockMinute = lt.minute;
    a.m_nClockSecond = lt.second;
    a.m_tLastTick = now;
    a.m_dHold = 9e99;
    a.m_bResync = false;
    a.m_bModelFb = true;
    a.m_bEntryFb = false;
    a.m_bPlantFb = false;
    a.m_bStepMode = false;
    a.m_bLag = false;
    a.m_bLogging = false;
    a.m_dPrevWallStep = 0.0;
}

void StartRestart(const cShellDefaults& d)
{
    CKestrelApp& a = theApp;
    a.m_dTime = 0.0;
    a.m_dModelTime = 0.0;
    a.m_dNextTrend = 0.0;
    a.m_dTrendInterval = d.trendInterval;
    a.m_dNextLog = 0.0;
    a.m_dNextIO = 0.0;
    a.m_dStep = d.step;
    a.m_dIOInterval = d.ioInterval;
    a.m_bFilter = true;
    a.m_bIOIdle = true;
    // The restart re-stamps the pacing at its first tick, which runs its first exchange.
    a.m_bRebaseOnTick = false;
    if (a.m_bLogging)
        a.OpenRunLog();
    a.m_bFirstStep = true;
}

void RebasePacing()
{
    theApp.m_tPaceStart = ClockNow() - static_cast<wall_time_t>(theApp.m_dTime / theApp.m_dSpeed);
}

bool HoldPlantSpeed()
{
    if (!theApp.m_bPlantFb || theApp.m_dSpeed == 1.0)
        return false;
    theApp.m_dSpeed = 1.0;
    RebasePacing();
    // The re-base above cannot tell where in its second it fell: the next fresh second
    // places the pacing, as after the choice of PLANT f/b.
    theApp.m_bRebaseOnTick = true;
    return true;
}

void SetSpeed(double speed)
{
    // The real plant keeps real time: under PLANT f/b the slider changes neither the speed
    // nor the pacing (a drag calls at every move, and every re-base on the clock's whole
    // seconds would shift simulated time against the plant). The refresh shows 1 again.
    if (theApp.m_bPlantFb) return;
    theApp.m_dSpeed = speed;
    RebasePacing();
}

void SelectFeedbackSource(int position)
{
    CKestrelApp& a = theApp;
    const int chosen = position == 0 || position == 1 ? position : 2;
    // The source that is on already: nothing to change, above all not the pacing.
    if (chosen == FeedbackSourcePosition()) return;
    a.m_bModelFb = chosen == 0;
    a.m_bEntryFb = chosen == 1;
    a.m_bPlantFb = chosen == 2;
    a.m_bRebaseOnTick = a.m_bPlantFb;
    if (a.m_bPlantFb) {
        a.m_dSpeed = 1.0;
        RebasePacing();
    }
}

void RebasePacingOnTick(wall_time_t now)
{
    // The clock counts whole seconds, so a re-base in the middle of a second cannot tell where
    // in it it came. Made at the first tick of a fresh second instead, rounded up so that a
    // step is due at once, the tick runs the steps up to the next whole paced second and with
    // them one exchange, and every later exchange falls on the first tick of a second too:
    // the exchanges come an interval apart, wherever the choice or the release fell.
    CKestrelApp& a = theApp;
    a.m_bRebaseOnTick = false;
    if (a.m_dSpeed > 0.0) a.m_tPaceStart = now - static_cast<wall_time_t>(std::ceil(a.m_dTime / a.m_dSpeed));
}

int FeedbackSourcePosition()
{
    if (theApp.m_bModelFb)
        return 0;
    return theApp.m_bEntryFb ? 1 : 2;
}

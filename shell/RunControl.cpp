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
    a.m_bRebaseOnTick = false;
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
    return true;
}

void SetSpeed(double speed)
{
    theApp.m_dSpeed = speed;
    RebasePacing();
    // Pinned here as well as in the display refresh, so the tick before the
    // refresh runs no burst at the dragged speed.
    HoldPlantSpeed();
}

void SelectFeedbackSource(int position)
{
    CKestrelApp& a = theApp;
    a.m_bModelFb = position == 0;
    a.m_bEntryFb = position == 1;
    a.m_bPlantFb = position != 0 && position != 1;
    a.m_bRebaseOnTick = a.m_bPlantFb;
    if (a.m_bPlantFb) {
        a.m_dSpeed = 1.0;
        RebasePacing();
    }
}

void RebasePacingOnTick(wall_time_t now)
{
    // The clock counts whole seconds, so the choice's own re-base cannot tell where in its
    // second it came: a first tick in the next second would find one more second due and run
    // two exchanges back to back. Re-based on the tick's own second instead, rounded up so that
    // a step is due at once, the first exchange comes in that tick, alone, wherever the choice
    // fell and whatever speed went before.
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

// One tick of the real-time loop: paces simulated time against the wall clock, writes
// run-log lines and trend samples per elapsed interval, exchanges the real-plant I/O,
// raises LAG, rebuilds the page after a trend span or range change, refreshes the panel.
#include <cmath>
#include <cstdio>

#include "platform/display/Chart.h"
#include "shell/FileIO.h"
#include "shell/PageGlue.h"
#include "shell/RunControl.h"
#include "shell/kestrel.h"

namespace {

constexpr int kMaxLogLines = 8640;
constexpr double kRebuildDelay = 4.0;   // wall seconds a trend request must rest

void UpdateClockOfDay(CKestrelApp& a)
{
    LocalTime lt = ClockLocalTime(a.m_tSimStart + static_cast<wall_time_t>(a.m_dTime));
    a.m_nClockHour = lt.hour;
    a.m_nClockMinute = lt.minute;
    a.m_nClockSecond = lt.second;
    a.m_nClockWeekday = lt.weekday;
}

void RunSteps(CKestrelApp& a, const AppRow& app, double paced)
{
    // Start keeps the step and the intervals positive; a zero one would never catch up.
    if (!(a.m_dStep > 0.0 && a.m_dLogInterval > 0.0 && a.m_dTrendInterval > 0.0)) return;
    // A tick that starts just past the previous second's steps ends just past this one's, so
    // the bound leaves a punctual tick alone and splits only a backlog (half a step of margin
    // against rounding at non-integer speeds).
    const double tickEnd = a.m_dTime + kMaxTickSeconds * a.m_dSpeed + 0.5 * a.m_dStep;
    do {
        if (paced * a.m_dSpeed < a.m_dTime || a.m_dTime > tickEnd) break;
        a.m_dTime += a.m_dStep;
        UpdateClockOfDay(a);
        a.StepApp();
        while (a.m_dNextLog < a.m_dTime) {
            a.m_dNextLog += a.m_dLogInterval;
            if (a.m_bLogging && ++a.m_nLogLines > kMaxLogLines) {
                a.m_bLogging = false;
                a.CloseRunLog();
            }
            if (a.m_bLogging && a.m_pLog) app.PrintLine(app.pObject, a.m_pLog);
        }
        while (a.m_dNextTrend < a.m_dTime) {
            a.m_dNextTrend += a.m_dTrendInterval;
            app.UpdateTrends(app.pObject);
        }
    } while (a.m_dTime < a.m_dHold);
}

void ExchangePlantIO(CKestrelApp& a, const AppRow& app)
{
    if (!a.m_bPlantFb) {
        // The I/O clock follows simulated time; the first exchange in PLANT f/b reconfigures.
        a.m_bIOIdle = true;
        a.m_dNextIO = a.m_dTime;
        return;
    }
    if (!(a.m_dIOInterval > 0.0)) return;
    while (a.m_dNextIO < a.m_dTime) {
        a.m_dNextIO += a.m_dIOInterval;
        // File-IO stands in for the boards around the application's exchange: the inputs
        // are read before it (its configuration at the first exchange then clears them, as
        // it clears the boards' readings), the outputs written after it, so "FileOutput.txt"
        // carries this application's count of values and the values it just set, from the
        // first exchange on (never the previous application's count, nor an empty file).
        const int count = a.m_nFileInputs;
        FileInputReading reading = a.m_bFileIO ? ReadFileInputs(a.m_dIn, count) : FileInputReading{};
        app.ExchangeIO(app.pObject);
        // Judged by the count the application has just set. When the exchange changed it (the
        // first after another application was chosen), the reading was made by the count
        // before: the file is read again by the new one, into a scratch copy, for the judgement
        // only, the inputs of this exchange being taken already. One that takes no inputs
        // needs no file.
        if (a.m_bFileIO && a.m_nFileInputs != count) {
            double scratch[kMaxInputs] = {};
            reading = ReadFileInputs(scratch, a.m_nFileInputs);
        }
        a.m_sFileInputState = a.m_nFileInputs > 0 ? FileInputStateText(reading, a.m_nFileInputs) : std::string();
        if (a.m_bFileIO) WriteFileOutputs(a.m_dOut, a.m_nFileOutputs);
        a.m_bIOIdle = false;
    }
}

// The wall clock may step: backwards (the pacing clock moves back with it, so simulated
// time goes on at once instead of waiting out the step) or far forwards (after a sleep; the
// gap beyond kMaxCatchUpSeconds is dropped so the program does not spend minutes running
// hours of steps). Returns whether simulated time fell behind for good.
bool RebaseAfterClockJump(CKestrelApp& a, wall_time_t now)
{
    // A held tick keeps the pacing clock still by itself; a restart re-stamps it.
    if (a.m_dTime == 0.0 || a.m_dTime >= a.m_dHold) return false;
    if (now < a.m_tLastTick) {
        a.m_tPaceStart -= a.m_tLastTick - now;
        return false;
    }
    if (!(a.m_dSpeed > 0.0)) return false;
    double behind = static_cast<double>(now - a.m_tPaceStart) - a.m_dTime / a.m_dSpeed;
    if (!(behind > kMaxCatchUpSeconds)) return false;
    auto drop = static_cast<wall_time_t>(std::ceil(behind - kMaxCatchUpSeconds));
    a.m_tPaceStart += drop;
    return true;
}

// A span and a range request falling due together close the page once and open one view.
bool RebuildIfDue(CKestrelApp& a)
{
    bool rebuild = false;
    if (a.m_dTrendSpan != a.m_dTrendSpanReq && a.m_dWallElapsed - a.m_dTrendSpanStamp > kRebuildDelay) {
        a.m_dTrendSpan = a.m_dTrendSpanReq;
        rebuild = true;
    }
    if (a.m_dTrendRange != a.m_dTrendRangeReq && a.m_dWallElapsed - a.m_dTrendRangeStamp > kRebuildDelay) {
        a.m_dTrendRange = a.m_dTrendRangeReq;
        rebuild = true;
    }
    if (rebuild) {
        CloseDisplayPage(a.m_hPage);
        a.m_bRunning = false;
        a.OpenApplicationView();
    }
    return rebuild;
}

// Said where the operator looks, not in a box: a rig may create or mend the file at any time,
// and the state goes as soon as an exchange reads it whole. It says why the measurements stand
// still: the file cannot be read, or where its reading stopped. It has the page's state pane
// to itself (the prompts have the bar's message area) and is written when it changes, not
// every tick.
void ShowFileInputState(CKestrelApp& a)
{
    // Only PLANT f/b through File-IO reads the file: leaving either forgets what the last
    // exchange found, held time or not, so the state is said again only when an exchange of
    // the new period finds it again.
    if (!(a.m_bFileIO && a.m_bPlantFb)) a.m_sFileInputState.clear();
    const std::int32_t page = a.m_sFileInputState.empty() ? 0 : a.m_hPage;
    if (page == a.m_hFileInputSaidOn && (!page || a.m_sFileInputState == a.m_sFileInputSaid)) return;
    if (a.m_hFileInputSaidOn && a.m_hFileInputSaidOn != page)
        SetPageStateText(a.m_hFileInputSaidOn, "");   // a closed page: nothing
    if (page) SetPageStateText(page, a.m_sFileInputState.c_str());
    a.m_hFileInputSaidOn = page;
    a.m_sFileInputSaid = a.m_sFileInputState;
}

void Tick(CKestrelApp& a)
{
    if (a.m_bExitRequest) {
        a.m_bExitRequest = false;
        a.SetAppIndex(0);
        a.StopApplication();
        return;
    }
    if (!a.m_bRunning || a.GetAppIndex() <= 0) return;
    const AppRow* app = FindAppRow(a.GetAppIndex());
    if (!app) return;

    wall_time_t now = ClockNow();
    if (a.m_dTime == 0.0) {
        a.m_tSimStart = now;
        a.m_tPaceStart = now;
        RestartPageClock(a.m_hPage, now);
    }
    bool dropped = RebaseAfterClockJump(a, now);
    wall_time_t previousTick = a.m_tLastTick;
    // After PLANT f/b is chosen, or its time was held, simulated time goes on at the first tick
    // of a fresh second, re-based there: a tick later in a second would put an exchange a part
    // of a second before the next. A held tick runs nothing and waits the same way.
    bool held = a.m_dTime >= a.m_dHold, rebased = false;
    if (a.m_bRebaseOnTick && !held) {
        rebased = now > previousTick;
        if (rebased) RebasePacingOnTick(now);
        else held = true;
    }
    double paced = static_cast<double>(now - a.m_tPaceStart);
    if (paced < 0.0) paced = 0.0;
    a.m_dWallElapsed = static_cast<double>(now - a.m_tSimStart);
    if (a.m_dWallElapsed < 0.0) a.m_dWallElapsed = 0.0;
    if (a.m_dTime == 0.0) a.m_dPrevWallElapsed = paced;
    // The re-based clock moved by the re-base, not by time fallen behind: this tick counts the
    // one wall second it starts, as a punctual tick does.
    if (rebased) a.m_dPrevWallElapsed = paced - 1.0;
    a.m_tLastTick = now;

    if (held) {
        // Held wall time does not count for pacing, so a release brings no burst.
        a.m_tPaceStart += now - previousTick;
        a.m_bLag = false;
    } else {
        RunSteps(a, *app, paced);
        // The wall time a tick leaves unrun when it stops at the hold is held time too: kept,
        // repeated STEPs would pile it up into one huge burst at the release.
        if (a.m_dTime >= a.m_dHold && a.m_dSpeed > 0.0) {
            a.m_tPaceStart = now - static_cast<wall_time_t>(a.m_dTime / a.m_dSpeed);
            // The release (STEP, Step Mode off) may come at any point of a second.
            if (a.m_bPlantFb) a.m_bRebaseOnTick = true;
        }
        // A run log is the record of an experiment: what a tick wrote is on disk when the
        // tick ends, even if the program is killed (once per tick, not per line).
        if (a.m_pLog) std::fflush(a.m_pLog);
        ExchangePlantIO(a, *app);
        double increment = paced - a.m_dPrevWallElapsed;
        a.m_bLag = increment - a.m_dPrevWallStep > 1.0 || dropped;
        a.m_dPrevWallElapsed = paced;
        a.m_dPrevWallStep = increment;
    }

    // The page just closed has no panel left to refresh.
    if (RebuildIfDue(a)) return;
    ShowFileInputState(a);
    app->UpdateDisplay(app->pObject);
}

bool g_inTick = false;

} // namespace

void RunTimerTick()
{
    // A message box raised inside the tick (a board that cannot be opened) runs its own
    // event loop, which delivers further timer messages: they must not re-enter.
    if (g_inTick) return;
    g_inTick = true;
    Tick(theApp);
    g_inTick = false;
}

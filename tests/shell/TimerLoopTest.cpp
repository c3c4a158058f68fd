// The real-time loop on a fake clock with a fake application.
#include <gtest/gtest.h>

#include <random>

#include "FakeApp.h"
#include "ShellHarness.h"

using shelltest::ShellHarness;

namespace {

class TimerLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        HideRegisteredApps(true);
        h.InstallFake(2, app, "PID", 32769);
    }
    void SelectFake()
    {
        h.Select(2);
        ASSERT_TRUE(theApp.m_bRunning);
    }
    double Paced() const { return static_cast<double>(shelltest::FakeTime() - theApp.m_tPaceStart); }

    ShellHarness h;
    cFakeApp app;
};

TEST_F(TimerLoop, FirstTickAfterSelectionOrResetRunsOneStep)
{
    app.speed = 1000;
    SelectFake();
    h.Tick();
    EXPECT_EQ(app.steps, 1);
    EXPECT_DOUBLE_EQ(theApp.m_dTime, 0.5);

    h.RunSeconds(3);
    app.steps = 0;
    app.Start(false, false);   // RESET
    h.Advance(1);
    h.Tick();
    EXPECT_EQ(app.steps, 1);
    EXPECT_DOUBLE_EQ(theApp.m_dTime, 0.5);
}

TEST_F(TimerLoop, SpeedTenRunsJustPastTenTimesThePacedSeconds)
{
    SelectFake();
    h.Tick();
    for (int s = 1; s <= 3; ++s) {
        h.Advance(1);
        h.Tick();
        EXPECT_DOUBLE_EQ(theApp.m_dTime, 10.0 * s + 0.5);
        int steps = app.steps;
        h.Tick();   // further ticks of the same second run nothing but still refresh
        EXPECT_EQ(app.steps, steps);
    }
    EXPECT_EQ(app.displays, 7);
}

TEST_F(TimerLoop, HeldTicksRunNothingClearLagAndBringNoBurstAfterRelease)
{
    SelectFake();
    h.RunSeconds(2);
    double held = theApp.m_dTime;
    theApp.m_dHold = held;
    theApp.m_bLag = true;
    int steps = app.steps;
    double elapsed = theApp.m_dWallElapsed;
    h.RunSeconds(10);
    EXPECT_EQ(app.steps, steps);
    EXPECT_DOUBLE_EQ(theApp.m_dTime, held);
    EXPECT_FALSE(theApp.m_bLag);
    EXPECT_DOUBLE_EQ(theApp.m_dWallElapsed, elapsed + 10);
    EXPECT_EQ(app.exchanges, 0);

    theApp.m_dHold = 9e99;
    h.RunSeconds(1);
    EXPECT_DOUBLE_EQ(theApp.m_dTime, held + 10.0);   // one second's worth, not eleven
    EXPECT_FALSE(theApp.m_bLag);
}

TEST_F(TimerLoop, StepsEndingAtTheHoldLeaveNoBacklogForTheRelease)
{
    app.speed = 1000;
    SelectFake();
    h.Tick();
    for (int k = 0; k < 20; ++k) {   // STEP after STEP of 10 s, two wall seconds apart
        theApp.m_dHold = theApp.m_dTime + 10.0;
        h.Advance(2);
        h.Tick();
    }
    const double t = theApp.m_dTime;
    theApp.m_dHold = 9e99;
    h.Advance(1);
    h.Tick();
    // At most the truncated second of the re-based pacing and the new second, not the
    // 20 x 1990 s the STEPs left unrun.
    EXPECT_LE(theApp.m_dTime - t, 2000.5);
    EXPECT_GT(theApp.m_dTime - t, 500.0);   // and the run goes on at its speed
}

TEST_F(TimerLoop, StepModeHoldStopsWithinOneStepOfTheHoldTime)
{
    app.step = 0.3;
    SelectFake();
    h.Tick();
    theApp.m_dHold = theApp.m_dTime + 1.0;   // a STEP of one second, not a multiple of the step
    double hold = theApp.m_dHold;
    h.RunSeconds(5);
    EXPECT_GE(theApp.m_dTime, hold);
    EXPECT_LT(theApp.m_dTime, hold + 0.3);
}

TEST_F(TimerLoop, LagRaisedOnlyWhenTheTimerWasStarved)
{
    SelectFake();
    h.RunSeconds(3);
    EXPECT_FALSE(theApp.m_bLag);
    h.Advance(3);   // no tick for three seconds
    h.Tick();
    EXPECT_TRUE(theApp.m_bLag);
    h.Advance(1);
    h.Tick();
    EXPECT_FALSE(theApp.m_bLag);
    h.Advance(2);   // two seconds' gap: increment 2 against 1, not more than one second more
    h.Tick();
    EXPECT_FALSE(theApp.m_bLag);
}

// A step of the wall clock: a forward jump catches up at most five seconds, one second's
// worth a tick over the ticks that follow, drops the rest and lights LAG; a backward step lets
// time go on at the next second.
TEST_F(TimerLoop, WallClockStepsKeepTheTickBoundedAndTimeGoingOn)
{
    struct Case {
        wall_time_t jump;
        double speed;
        bool plant;
    };
    const Case cases[] = {
        {60, 1, false},    {3600, 1, false},    {86400, 1, false},    {-120, 1, false},
        {60, 1000, false}, {3600, 1000, false}, {86400, 1000, false}, {-120, 1000, false},
        {60, 1, true},     {3600, 1, true},     {86400, 1, true},     {-120, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "jump " << c.jump << " s, speed " << c.speed
                                        << (c.plant ? ", PLANT f/b" : ""));
        app.speed = c.speed;
        app.ioInterval = 0.5;
        SelectFake();
        if (c.plant) {
            theApp.m_bModelFb = false;
            theApp.m_bPlantFb = true;
        }
        h.RunSeconds(10);
        ASSERT_FALSE(theApp.m_bLag);
        const int steps = app.steps, exchanges = app.exchanges;
        const double t = theApp.m_dTime;

        // The bounds are written out here, not taken from the shell's constants, so a larger
        // catch-up or a longer tick fails the case.
        h.Advance(c.jump);
        for (int tick = 1; tick <= 8; ++tick) {
            SCOPED_TRACE(testing::Message() << "tick " << tick << " after the jump");
            const double before = theApp.m_dTime;
            h.Tick();
            EXPECT_LE(theApp.m_dTime - before, c.speed + 2 * theApp.m_dStep);
            EXPECT_EQ(theApp.m_bLag, tick == 1 && c.jump > 0);
        }
        // Caught up: five seconds and the second that ticks, no more.
        EXPECT_LE(app.steps - steps, 6 * c.speed / theApp.m_dStep + 2);
        EXPECT_LE(app.exchanges - exchanges, 6 / theApp.m_dIOInterval + 2);
        EXPECT_LE(theApp.m_dTime - t, 6 * c.speed + theApp.m_dStep);
        double limit = Paced() * theApp.m_dSpeed;
        EXPECT_LT(limit, theApp.m_dTime);
        EXPECT_LE(theApp.m_dTime, limit + theApp.m_dStep);
        if (c.plant && c.jump > 0) {
            EXPECT_GT(app.exchanges, exchanges);
        }

        // The next wall second runs one second's worth, with LAG off.
        const double t1 = theApp.m_dTime;
        h.Advance(1);
        h.Tick();
        EXPECT_GT(theApp.m_dTime, t1 + c.speed - 2 * theApp.m_dStep);
        EXPECT_LE(theApp.m_dTime, t1 + c.speed + 2 * theApp.m_dStep);
        EXPECT_FALSE(theApp.m_bLag);
        limit = Paced() * theApp.m_dSpeed;
        EXPECT_LT(limit, theApp.m_dTime);
        EXPECT_LE(theApp.m_dTime, limit + theApp.m_dStep);

        theApp.m_bExitRequest = true;
        h.Tick();
        app.steps = app.exchanges = 0;
    }
}

TEST_F(TimerLoop, BackwardStepWhileHeldBringsNoBurstAfterRelease)
{
    SelectFake();
    h.RunSeconds(3);
    theApp.m_dHold = theApp.m_dTime;
    h.RunSeconds(2);
    h.Advance(-120);
    h.Tick();
    h.RunSeconds(2);
    double held = theApp.m_dTime;
    theApp.m_dHold = 9e99;
    h.RunSeconds(1);
    EXPECT_DOUBLE_EQ(theApp.m_dTime, held + 10.0);
    EXPECT_FALSE(theApp.m_bLag);
}

// Whatever the speed and however late the ticks come, a tick runs at most one second's worth,
// stops just past the paced time unless that bound cut it, and every interval simulated time
// passes gets its log line and trend sample.
TEST_F(TimerLoop, PacingPropertyOverRandomClockJumpsAndSpeeds)
{
    std::mt19937 rng(20240305);
    for (int run = 0; run < 20; ++run) {
        app.speed = std::uniform_real_distribution<double>(1.0, 1000.0)(rng);
        app.logInterval = 100.0;
        app.trendInterval = 2.0;
        SelectFake();
        theApp.m_bLogging = true;
        theApp.OpenRunLog();
        int lines0 = app.printLines, trends0 = app.trends;
        for (int tick = 0; tick < 60; ++tick) {
            SCOPED_TRACE(testing::Message() << "run " << run << " tick " << tick);
            h.Advance(std::uniform_int_distribution<int>(0, 3)(rng));
            const double before = theApp.m_dTime;
            h.Tick();
            const double ran = theApp.m_dTime - before;
            ASSERT_LE(ran, theApp.m_dSpeed + 2 * theApp.m_dStep);
            const double limit = Paced() * theApp.m_dSpeed;
            ASSERT_LE(theApp.m_dTime, limit + theApp.m_dStep);
            if (!(limit < theApp.m_dTime)) {
                ASSERT_GE(ran, theApp.m_dSpeed - theApp.m_dStep);   // cut by the tick's bound
            }
            // One call per interval that simulated time has passed (intervals start at 0).
            ASSERT_EQ(app.printLines - lines0, static_cast<int>(std::ceil(theApp.m_dTime / 100.0)));
            ASSERT_EQ(app.trends - trends0, static_cast<int>(std::ceil(theApp.m_dTime / 2.0)));
        }
        // Ticks within one second make up the backlog.
        for (int tick = 0; tick < 5; ++tick)
            h.Tick();
        ASSERT_LT(Paced() * theApp.m_dSpeed, theApp.m_dTime) << "run " << run;
        theApp.m_bExitRequest = true;
        h.Tick();
        ASSERT_EQ(theApp.GetAppIndex(), 0);
    }
}

TEST_F(TimerLoop, LogCatchUpWritesOneLinePerIntervalUpToTheCap)
{
    app.speed = 1000;
    app.step = 5;
    app.logInterval = 1;
    SelectFake();
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    std::string name = h.LogName();
    h.Tick();
    h.RunSeconds(1);   // t = 1005: one line for each of the 1005 intervals begun
    EXPECT_EQ(app.printLines, 1005);
    h.RunSeconds(8);   // past 8640 lines: the log closes
    EXPECT_FALSE(theApp.m_bLogging);
    EXPECT_EQ(theApp.m_pLog, nullptr);
    EXPECT_EQ(app.printLines, 8640);
    auto lines = ShellHarness::ReadLines(name);
    ASSERT_EQ(lines.size(), 8641u);
    EXPECT_EQ(lines[0], "  hh   mm   ss     time");
    EXPECT_EQ(lines[1], "  10    0    5        5");
}

TEST_F(TimerLoop, TrendCatchUpRunsPerElapsedInterval)
{
    app.step = 1;
    app.trendInterval = 0.25;
    SelectFake();
    h.Tick();
    EXPECT_EQ(app.trends, 4);   // t = 1: samples at 0, 0.25, 0.5, 0.75
    h.RunSeconds(1);
    EXPECT_EQ(app.trends, 4 * 11);
}

TEST_F(TimerLoop, IoRunsOnlyUnderPlantFeedbackAndFirstReconfigures)
{
    app.ioInterval = 3;
    SelectFake();
    h.RunSeconds(5);
    EXPECT_EQ(app.exchanges, 0);
    EXPECT_TRUE(theApp.m_bIOIdle);
    EXPECT_DOUBLE_EQ(theApp.m_dNextIO, theApp.m_dTime);

    theApp.m_bModelFb = false;
    theApp.m_bPlantFb = true;
    h.RunSeconds(1);   // 10 s of simulated time: intervals begun at t0, t0+3, t0+6, t0+9
    ASSERT_EQ(app.exchanges, 4);
    EXPECT_TRUE(app.idleAtExchange[0]);
    EXPECT_FALSE(app.idleAtExchange[1]);
    EXPECT_FALSE(theApp.m_bIOIdle);

    theApp.m_bPlantFb = false;
    theApp.m_bEntryFb = true;
    h.RunSeconds(2);
    EXPECT_EQ(app.exchanges, 4);
    theApp.m_bEntryFb = false;
    theApp.m_bPlantFb = true;
    h.RunSeconds(1);
    ASSERT_GT(app.exchanges, 4);
    EXPECT_TRUE(app.idleAtExchange[4]);
}

int g_nestedSteps = -1;
cFakeApp* g_app = nullptr;
void TickInsideMessageBox(const char* text)
{
    shelltest::RecordMessage(text);
    int before = g_app->steps;
    shelltest::Advance(5);
    RunTimerTick();   // a timer message delivered by the message box's own event loop
    g_nestedSteps = g_app->steps - before;
}

// The program says a board's failure after the tick (BoardFailureTest.cpp); a box raised inside
// one all the same (here by the board layer's own report, which says it at once) holds the
// timer messages its event loop delivers.
TEST_F(TimerLoop, TickDoesNotRunInsideAMessageBoxItRaised)
{
    edrsim::SetIsaBoard(0x700, 7);
    edrsim::SetAllocFailures(1);
    g_app = &app;
    SetMessageBoxHandler(TickInsideMessageBox);
    SetBoardReport(nullptr);
    SelectFake();
    theApp.m_bModelFb = false;
    theApp.m_bPlantFb = true;
    h.Tick();   // the first exchange configures the boards: the open fails with a message
    EXPECT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_EQ(g_nestedSteps, 0);
    h.Advance(1);
    h.Tick();
    EXPECT_GT(app.steps, 1);
}

class TrendRebuild : public TimerLoop {
protected:
    void RequestSpan(double span)
    {
        theApp.m_dTrendSpanReq = span;
        theApp.m_dTrendSpanStamp = theApp.m_dWallElapsed;
    }
    int Documents() const { return theApp.m_pMainWnd->DocumentCount(); }
};

TEST_F(TrendRebuild, WaitsUntilTheRequestIsMoreThanFourSecondsOld)
{
    SelectFake();
    h.RunSeconds(3);
    PageHandle page = theApp.m_hPage;
    RequestSpan(1200);
    h.RunSeconds(4);
    EXPECT_EQ(Documents(), 1);
    EXPECT_TRUE(theApp.m_bRunning);
    h.Advance(1);
    h.Tick();
    EXPECT_EQ(Documents(), 2);   // the old view stays, hidden, until EXIT
    EXPECT_FALSE(IsPageValid(page));
    EXPECT_FALSE(theApp.m_bRunning);
    EXPECT_DOUBLE_EQ(theApp.m_dTrendSpan, 1200);
    EXPECT_EQ(app.Count("Start 0 1"), 1);   // no restart

    double t = theApp.m_dTime;
    h.RunSeconds(1);
    EXPECT_DOUBLE_EQ(theApp.m_dTime, t);   // idle until the new panel is built
    int panels = app.panels;
    h.BuildPanel();
    EXPECT_EQ(app.panels, panels + 1);
    h.RunSeconds(1);
    EXPECT_GT(theApp.m_dTime, t);
}

TEST_F(TrendRebuild, NoneWhenMovedBackWithinFourSeconds)
{
    SelectFake();
    h.RunSeconds(2);
    RequestSpan(1200);
    h.RunSeconds(2);
    RequestSpan(600);
    h.RunSeconds(10);
    EXPECT_EQ(Documents(), 1);
    EXPECT_TRUE(theApp.m_bRunning);
}

TEST_F(TrendRebuild, ResetRestartsTheWallElapsedCount)
{
    SelectFake();
    h.RunSeconds(10);
    RequestSpan(1200);   // stamped at 9 s
    h.RunSeconds(2);
    app.Start(false, false);
    h.RunSeconds(13);   // elapsed 12 after the restart: 12 - 9 is not more than 4
    EXPECT_EQ(Documents(), 1);
    h.RunSeconds(2);
    EXPECT_EQ(Documents(), 2);
}

TEST_F(TrendRebuild, SpanAndRangeDueTogetherCloseOnceAndOpenOneView)
{
    SelectFake();
    theApp.m_dTrendRange = theApp.m_dTrendRangeReq = 100;
    h.RunSeconds(2);
    RequestSpan(1200);
    theApp.m_dTrendRangeReq = 50;
    theApp.m_dTrendRangeStamp = theApp.m_dWallElapsed;
    int displays = app.displays;
    h.RunSeconds(5);
    EXPECT_EQ(Documents(), 2);
    EXPECT_DOUBLE_EQ(theApp.m_dTrendSpan, 1200);
    EXPECT_DOUBLE_EQ(theApp.m_dTrendRange, 50);
    // The rebuilding tick does not refresh the closed page; idle ticks follow.
    EXPECT_EQ(app.displays, displays + 4 * 5);
    h.BuildPanel();
    EXPECT_TRUE(IsPageValid(theApp.m_hPage));
}

TEST_F(TimerLoop, ExitRequestStopsTheApplicationAtTheNextTick)
{
    SelectFake();
    h.RunSeconds(1);
    EXPECT_FALSE(theApp.m_pMainWnd->isVisible());
    theApp.m_bExitRequest = true;
    int steps = app.steps;
    h.Tick();
    EXPECT_EQ(theApp.GetAppIndex(), 0);
    EXPECT_FALSE(theApp.m_bExitRequest);
    EXPECT_EQ(theApp.m_pMainWnd->DocumentCount(), 0);
    EXPECT_TRUE(theApp.m_pMainWnd->isVisible());
    h.RunSeconds(2);
    EXPECT_EQ(app.steps, steps);
    theApp.StepApp();   // no application: nothing is dispatched
    EXPECT_EQ(app.steps, steps);
}

TEST_F(TimerLoop, NothingRunsWithoutAnApplicationOrBeforeThePanel)
{
    theApp.SelectApplication(2);   // page not painted yet
    h.RunSeconds(3);
    EXPECT_EQ(app.steps, 0);
    EXPECT_EQ(app.displays, 0);
}

} // namespace

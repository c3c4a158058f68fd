// The harness owns time: however long a test spins the event loop, no tick runs but the
// harness's own, so what a test counts per tick is that tick's alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "FakeApp.h"
#include "ShellHarness.h"

using shelltest::ShellHarness;

namespace {

TEST(HarnessTime, TheEventLoopRunsNoTickOfItsOwn)
{
    cFakeApp app;
    ShellHarness h;
    HideRegisteredApps(true);
    h.InstallFake(2, app, "PID", 32769);
    h.Select(2);
    h.RunSeconds(2);
    ASSERT_TRUE(theApp.m_pMainWnd->IsTimerActive()) << "the frame's timer is on, as in the program";
    const int steps = app.steps, displays = app.displays;
    const double time = theApp.m_dTime;
    h.Advance(1);   // a second due at the next tick
    // Three of the frame's timer intervals of event loop, as a test's processEvents, a
    // dialog's exec or a slow machine give it.
    QTest::qWait(3 * theApp.m_pMainWnd->m_nTimerInterval);
    EXPECT_EQ(app.displays, displays) << "a tick ran in the event loop";
    EXPECT_EQ(app.steps, steps);
    EXPECT_EQ(theApp.m_dTime, time);
    // The harness's tick runs what is due.
    h.Tick();
    EXPECT_EQ(app.displays, displays + 1);
    EXPECT_DOUBLE_EQ(theApp.m_dTime, time + app.speed);
}

// The program's own ticks, outside the harness: a timer that runs the tick once started, and
// none once stopped (a zero interval, so that no wall time is waited for).
TEST(HarnessTime, TheProgramsTicksComeFromItsTimer)
{
    shelltest::EnsureQApp();
    int ticks = 0;
    const std::unique_ptr<CTickSource> source = CMainFrame::MakeTimerTicks([&] { ++ticks; });
    EXPECT_FALSE(source->IsActive());
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0) << "a tick before the start";
    source->Start(0);
    EXPECT_TRUE(source->IsActive());
    QCoreApplication::processEvents();
    EXPECT_GE(ticks, 1);
    source->Stop();
    EXPECT_FALSE(source->IsActive());
    const int stopped = ticks;
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, stopped) << "a tick after the stop";
}

} // namespace

// The standard operations and controls, exercised through the PID application and the shell.
#include <cstdio>

#include "PidFixture.h"   // tests/apps/single_loop
#include "apps/common/StandardOps.h"

namespace {

using StandardOps = TwoLoopAppTest;

// RESET restarts simulated time and the process values (setpoint and measurement back to 40) but
// keeps what the user set: speed, trend span, step and log intervals, the second loop's
// auto/manual choice and Kc. Logging goes on under a new run id, into a log that holds only its
// header.
TEST_F(StandardOps, ResetKeepsTheUserSettingsAndStartsANewLogWhileLogging)
{
    SelectApp();
    SlideSpeed(50);
    theApp.m_dTrendSpanReq = 900;
    theApp.m_dStepInterval = 20;
    theApp.m_dLogInterval = 5;
    Press(cb.standard.autoManual[1], Ids().autoManual[1], 1);
    Slide(kSliderKc1, 1.5);
    Slide(kSliderSp1, 55);
    Press(cb.standard.log, Ids().log, 1);
    const double firstRun = theApp.m_dRunId;
    h.RunSeconds(3);
    // Three wall seconds must carry simulated time well past 0, so the reset to 0.0 below shows.
    ASSERT_GT(theApp.m_dTime, 100.0);

    Press(cb.standard.reset, Ids().reset, 1);
    EXPECT_EQ(theApp.m_dTime, 0.0);
    EXPECT_EQ(theApp.m_dSpeed, 50.0);
    EXPECT_EQ(theApp.m_dTrendSpanReq, 900.0);
    EXPECT_EQ(theApp.m_dStepInterval, 20.0);
    EXPECT_EQ(theApp.m_dLogInterval, 5.0);
    EXPECT_FALSE(app->autoMode[1]);
    EXPECT_EQ(app->Kc[0], 1.5);
    EXPECT_EQ(app->setpoint[0], 40.0);   // process values restart
    EXPECT_EQ(app->meas[0], 40.0);
    EXPECT_TRUE(theApp.m_bLogging);
    EXPECT_TRUE(theApp.m_bFirstStep);
    EXPECT_NE(theApp.m_dRunId, firstRun);
    // The header may still sit in the stream's buffer; without the flush, ReadLines could find an
    // empty file.
    std::fflush(theApp.m_pLog);
    const auto lines = h.ReadLines(h.LogName());
    // Exactly one line: the new log's header, with no data line carried over from the run before
    // RESET.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 30), "   h    m    s  t_elapsed[s]  ");
}

// The input filter blends each exchange half and half with the previous value, but the first
// exchange has no previous value and takes the raw reading. Here 6000000 µV reads as 60 %, then
// 2000000 as 20 %, giving 0.5·60 + 0.5·20 = 40.
TEST_F(StandardOps, FirstExchangeTakesRawValuesTheSecondBlends)
{
    edrsim::AddEdreBoard(4711, 8, 2);
    edrsim::SetEdreMicrovolts(4711, 0, 6000000);   // A 60 %
    edrsim::SetEdreMicrovolts(4711, 1, 3000000);   // L 30 %
    SelectApp();
    h.RunSeconds(2);
    Source(2);
    h.RunSeconds(1);                                // first exchange
    EXPECT_NEAR(app->meas[0], 60.0, 1e-9);
    EXPECT_NEAR(app->meas[1], 30.0, 1e-9);
    // Outputs go out as fractions: the valve percentages V1 and V2 divided by 100.
    EXPECT_NEAR(theApp.m_dOut[0], app->V1 / 100, 1e-12);
    EXPECT_NEAR(theApp.m_dOut[1], app->V2 / 100, 1e-12);

    edrsim::SetEdreMicrovolts(4711, 0, 2000000);
    edrsim::SetEdreMicrovolts(4711, 1, 1000000);
    h.RunSeconds(3);                                // second exchange
    EXPECT_NEAR(app->meas[0], 0.5 * 60 + 0.5 * 20, 1e-9);
    EXPECT_NEAR(app->meas[1], 0.5 * 30 + 0.5 * 10, 1e-9);
}

// With NO FILTER pressed, the second reading (20 %) is taken whole where the filter would give 40.
// Releasing the button (state 0) turns the filter on again.
TEST_F(StandardOps, NoFilterTakesRawValuesAtEveryExchange)
{
    edrsim::AddEdreBoard(4711, 8, 2);
    edrsim::SetEdreMicrovolts(4711, 0, 6000000);
    SelectApp();
    Source(2);
    Press(cb.standard.noFilter, Ids().noFilter, 1);
    EXPECT_FALSE(theApp.m_bFilter);
    h.RunSeconds(2);
    edrsim::SetEdreMicrovolts(4711, 0, 2000000);
    h.RunSeconds(3);
    EXPECT_NEAR(app->meas[0], 20.0, 1e-9);
    Press(cb.standard.noFilter, Ids().noFilter, 0);
    EXPECT_TRUE(theApp.m_bFilter);
}

// Under MODEL f/b the PV slider only mirrors the model's measurement, so a drag is overwritten at
// the next tick. Under ENTRY f/b (source 1) the slid value becomes the measurement and stays
// through 5 s of running.
TEST_F(StandardOps, EntryFeedbackLeavesTheMeasurementSlidersAlone)
{
    SelectApp();
    h.RunSeconds(1);
    SetSliderValue(Panel(), app->idSlider[kSliderPv1], 10.0);   // dragged without effect
    h.Tick();
    EXPECT_NEAR(SliderShows(app->idSlider[kSliderPv1]), app->meas[0], 1e-9);   // MODEL f/b: follows A

    Source(1);
    Slide(kSliderPv1, 30.0);
    h.RunSeconds(5);
    EXPECT_EQ(app->meas[0], 30.0);
    EXPECT_EQ(SliderShows(app->idSlider[kSliderPv1]), 30.0);
}

TEST_F(StandardOps, PlantFeedbackPinsTheSpeedAndSimulatedTimeGoesOnAtRealTime)
{
    SelectApp();
    h.RunSeconds(60);                  // speed 10: about 600 s simulated
    const double t = theApp.m_dTime;
    Source(2);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    // The pacing is re-based so that wall time since m_tPaceStart equals the simulated time
    // already run; after that, simulated time advances one second per wall second.
    EXPECT_EQ(theApp.m_tPaceStart, shelltest::FakeNow() - static_cast<wall_time_t>(t));
    h.RunSeconds(30);
    const double t0 = theApp.m_dTime;

    SlideSpeed(200);                   // nudged during the plant run
    h.RunSeconds(60);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    EXPECT_EQ(SliderShows(Ids().speed), 1.0);
    EXPECT_NEAR(theApp.m_dTime, t0 + 60, 2.0);

    // A speed change that reaches the display refresh (the slider's own re-basing at the new
    // speed): forcing it back to 1 re-bases the pacing again, so the run goes on at real time
    // after at most one burst at the passing speed, instead of standing still.
    const double t1 = theApp.m_dTime;
    theApp.m_dSpeed = 50;
    // The upper bound of 112 allows one burst at speed 50 beyond the 60 real seconds. Falling
    // below 59 would mean the run stood still.
    RebasePacing();
    h.RunSeconds(60);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    EXPECT_GE(theApp.m_dTime, t1 + 59);
    EXPECT_LE(theApp.m_dTime, t1 + 112);
}

TEST_F(StandardOps, TrendRebuildRestoresTheStandardControlsFromTheState)
{
    SelectApp();
    h.RunSeconds(2);
    Press(cb.standard.log, Ids().log, 1);
    SetControlState(Panel(), Ids().stepMode, 0);
    Press(cb.standard.stepMode, Ids().stepMode, 1);
    Source(2);
    double span = 612.4;
    // The callback receives the requested span by address, cast to an integer. The request 612.4
    // is stored rounded, as 612.
    cb.standard.setTrendSpan(Panel(), Ids().trendSpan, reinterpret_cast<std::intptr_t>(&span), 0);
    EXPECT_EQ(theApp.m_dTrendSpanReq, 612.0);
    h.RunSeconds(6);                   // the request rests 4 s, then the page is rebuilt
    // The rebuilt page must take its control states and colours from the application state (source
    // at position 2, log and step mode pressed), not from defaults.
    h.BuildPanel();
    EXPECT_EQ(theApp.m_dTrendSpan, 612.0);
    EXPECT_EQ(GetControlState(Panel(), Ids().source), 2);
    EXPECT_EQ(display_test::ControlColour(Panel(), Ids().source, 2), RGB(223, 88, 230));
    EXPECT_EQ(display_test::ControlColour(Panel(), Ids().source, 0), RGB(204, 204, 255));
    EXPECT_EQ(GetControlState(Panel(), Ids().log), 1);   // pressed
    EXPECT_EQ(display_test::ControlColour(Panel(), Ids().log, 0), RGB(255, 255, 0));
    EXPECT_EQ(GetControlState(Panel(), Ids().stepMode), 1);
    EXPECT_EQ(display_test::ControlColour(Panel(), Ids().stepMode, 0), RGB(255, 0, 0));
}

TEST(TrendTimeTick, FirstTickWhoseMeanWithTheNextExceedsASpanFraction)
{
    // 67.5: the mean of 10 and 20 equals span / 4.5, which does not qualify.
    const struct { double span, tick; } cases[] = {
        {600, 120}, {612, 120}, {300, 60}, {3600, 600}, {45, 10}, {67.5, 20}, {1e6, 14400}};
    for (const auto& c : cases)
        EXPECT_EQ(TrendTimeTick(c.span), c.tick) << c.span;
}

TEST(TrendTimeTick, PanelsFollowingTheRangeChooseAgainstSpanOver3_8)
{
    // 57 s: the mean of 10 and 20 (15) does not exceed 57 / 3.8 = 15, so 20; 56 s gives 10.
    const struct { double span, tick; } cases[] = {{10, 10},   {56, 10},    {57, 20},     {180, 60},
                                                   {200, 60},  {400, 120},  {3600, 1200}, {47879, 10800},
                                                   {47880, 14400}};
    // The switch to 14400 falls exactly at 47880 s: 47880 / 3.8 = 12600, the mean of 10800 and
    // 14400. That mean exceeds 47879 / 3.8, so 10800 is kept there, but it no longer exceeds 47880
    // / 3.8.
    for (const auto& c : cases)
        EXPECT_EQ(TrendTimeTick(c.span, 3.8), c.tick) << c.span;
}

TEST(RangeValueTick, TruncatingRuleWithItsLabelDecimals)
{
    // R 1 gives 0.125, not 0.1: the exponent is cut toward zero, not rounded down.
    const struct { double range, tick; int decimals; } cases[] = {
        {12, 1, 1}, {100, 10, 0}, {30, 2, 1}, {50, 5, 0}, {1, 0.125, 2}, {1000, 100, 0}, {0.3, 0.025, 3},
        {7.9, 0.5, 1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RangeValueTick(c.range), c.tick) << c.range;
        EXPECT_EQ(RangeLabelDecimals(RangeValueTick(c.range)), c.decimals) << c.range;
    }
    EXPECT_EQ(RangeValueTick(0.0), 10.0);   // a garbled state still gets a usable axis
    EXPECT_EQ(RangeValueTick(-5.0), 10.0);

    // Following a range of 12 sets the value axis from RangeValueTick and RangeLabelDecimals (tick
    // 1, one decimal). It also sets the 3.8 time-tick divisor checked above.
    cTrendFrame frame{};
    FollowTrendRange(frame, 12.0);
    EXPECT_EQ(frame.valueTop, 12.0);
    EXPECT_EQ(frame.valueTick, 1.0);
    EXPECT_EQ(frame.valueDecimals, 1);
    EXPECT_EQ(frame.timeTickDivisor, 3.8);
}

TEST(StandardOnSetTrendRange, RequestsTheValueUnroundedAndStampsIt)
{
    theApp.m_dWallElapsed = 42.0;
    theApp.m_dTrendRangeReq = 0.0;
    double value = 12.35;
    // Unlike the trend span, the range request keeps 12.35 unrounded. m_dWallElapsed stamps when
    // it was made.
    StandardOnSetTrendRange(reinterpret_cast<std::intptr_t>(&value));
    EXPECT_EQ(theApp.m_dTrendRangeReq, 12.35);
    EXPECT_EQ(theApp.m_dTrendRangeStamp, 42.0);
}

TEST_F(StandardOps, LogButtonShownReleasedAfterTheLineLimitClosedTheLog)
{
    // With one line left before the limit, five seconds of logging reach it and close the log. The
    // button must then show released, in the released colour, not the yellow it shows pressed.
    SelectApp(9);
    SetControlState(Panel(), Ids().log, 0);
    Press(cb.standard.log, Ids().log, 1);
    theApp.m_nLogLines = 8639;         // one line left
    h.RunSeconds(5);
    EXPECT_FALSE(theApp.m_bLogging);
    EXPECT_EQ(theApp.m_pLog, nullptr);
    EXPECT_EQ(GetControlState(Panel(), Ids().log), 0);
    EXPECT_EQ(display_test::ControlColour(Panel(), Ids().log, 0), RGB(255, 204, 102));
}

} // namespace

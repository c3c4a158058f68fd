// The shell's run rules on the fake clock: speed, pacing and feedback source.
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "shell/RunControl.h"
#include "shell/kestrel.h"

namespace {

using shelltest::ShellHarness;

class RunControl : public ::testing::Test {
protected:
    ShellHarness h{false};
    // Simulated time `time` at `speed` under MODEL f/b, nothing asked of the next tick.
    void At(double time, double speed)
    {
        theApp.m_dTime = time;
        theApp.m_dSpeed = speed;
        theApp.m_tPaceStart = 0;
        theApp.m_bModelFb = true;
        theApp.m_bEntryFb = theApp.m_bPlantFb = theApp.m_bRebaseOnTick = false;
    }
    // Simulated seconds the pacing clock stands for now, at the present speed.
    double Paced() const
    {
        return static_cast<double>(shelltest::FakeNow() - theApp.m_tPaceStart) * theApp.m_dSpeed;
    }
};

TEST_F(RunControl, EachSourceSetsOneFlagAndOnlyThePlantPinsTheSpeed)
{
    const struct { int position; bool model, entry, plant; double speed; int shown; } cases[] = {
        {0, true, false, false, 50, 0}, {1, false, true, false, 50, 1},
        {2, false, false, true, 1, 2},  {3, false, false, true, 1, 2},   // beyond the switch: plant
    };
    for (const auto& c : cases) {
        At(600.5, 50);
        SelectFeedbackSource(c.position);
        EXPECT_EQ(theApp.m_bModelFb, c.model) << c.position;
        EXPECT_EQ(theApp.m_bEntryFb, c.entry) << c.position;
        EXPECT_EQ(theApp.m_bPlantFb, c.plant) << c.position;
        EXPECT_EQ(theApp.m_dSpeed, c.speed) << c.position;
        EXPECT_EQ(FeedbackSourcePosition(), c.shown) << c.position;
        if (c.plant) {   // re-based: simulated time goes on from 600 at real time
            EXPECT_EQ(Paced(), 600.0) << c.position;
        }
    }
}

TEST_F(RunControl, SpeedTakesEffectFromThePresentTimeAndStaysOneUnderPlantFeedback)
{
    At(1000.0, 10);
    SelectFeedbackSource(0);
    SetSpeed(200);
    EXPECT_EQ(theApp.m_dSpeed, 200.0);
    EXPECT_EQ(Paced(), 1000.0);   // 5 wall seconds back at 200

    SelectFeedbackSource(2);
    SetSpeed(200);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    EXPECT_EQ(Paced(), 1000.0);
    EXPECT_FALSE(HoldPlantSpeed()) << "already 1";

    theApp.m_dSpeed = 40;         // however it got there
    EXPECT_TRUE(HoldPlantSpeed());
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    EXPECT_EQ(Paced(), 1000.0);
}

// The real plant keeps real time: under PLANT f/b the slider, and the choice of the source
// that is on, leave the speed and the pacing as they are; MODEL and ENTRY f/b ask nothing of
// the next tick, PLANT f/b newly chosen asks it to place the pacing.
TEST_F(RunControl, UnderPlantFeedbackTheSliderAndTheSameSourceChangeNothing)
{
    const struct { int from, to; bool asks; } cases[] = {
        {0, 1, false}, {1, 0, false}, {2, 0, false}, {2, 1, false}, {0, 0, false}, {1, 1, false},
        {0, 2, true},  {1, 2, true},  {2, 2, false}, {2, 3, false},
    };
    for (const auto& c : cases) {
        At(600.5, 1.5);
        SelectFeedbackSource(c.from);
        theApp.m_bRebaseOnTick = false;   // the tick after the first choice placed the pacing
        theApp.m_tPaceStart = 17;
        SelectFeedbackSource(c.to);
        EXPECT_EQ(theApp.m_bRebaseOnTick, c.asks) << c.from << " to " << c.to;
        if (c.from == 2 && c.to >= 2) {
            EXPECT_EQ(theApp.m_tPaceStart, 17) << "the pacing kept, " << c.from << " to " << c.to;
            EXPECT_EQ(theApp.m_dSpeed, 1.0);
        }
    }
    At(600.5, 1.5);
    SelectFeedbackSource(2);
    theApp.m_bRebaseOnTick = false;
    theApp.m_tPaceStart = 17;
    for (double v : {1.5, 2.0, 10.0, 1.0}) {
        SetSpeed(v);
        EXPECT_EQ(theApp.m_dSpeed, 1.0) << v;
        EXPECT_EQ(theApp.m_tPaceStart, 17) << v;
        EXPECT_FALSE(theApp.m_bRebaseOnTick) << v;
    }
}

TEST_F(RunControl, FirstTimeAndRestartBlocks)
{
    const cShellDefaults d{20, 900, 30, 15, 2, 0.25, 4};
    theApp.m_bPlantFb = theApp.m_bLag = theApp.m_bStepMode = theApp.m_bLogging = true;
    theApp.m_dTime = theApp.m_dNextLog = 77;
    StartFirstTime(d);
    StartRestart(d);
    EXPECT_EQ(theApp.m_dSpeed, 20.0);
    EXPECT_EQ(theApp.m_dTrendSpan, 900.0);
    EXPECT_EQ(theApp.m_dTrendSpanReq, 900.0);
    EXPECT_EQ(theApp.m_dStepInterval, 30.0);
    EXPECT_EQ(theApp.m_dLogInterval, 15.0);
    EXPECT_EQ(FeedbackSourcePosition(), 0);
    EXPECT_FALSE(theApp.m_bPlantFb || theApp.m_bLag || theApp.m_bStepMode || theApp.m_bLogging);
    EXPECT_EQ(theApp.m_dHold, 9e99);
    EXPECT_EQ(theApp.m_tLastTick, shelltest::FakeNow());
    EXPECT_EQ(theApp.m_dTime, 0.0);
    EXPECT_EQ(theApp.m_dNextLog, 0.0);
    EXPECT_EQ(theApp.m_dTrendInterval, 2.0);
    EXPECT_EQ(theApp.m_dStep, 0.25);
    EXPECT_EQ(theApp.m_dIOInterval, 4.0);
    EXPECT_TRUE(theApp.m_bFilter && theApp.m_bIOIdle && theApp.m_bFirstStep);
    EXPECT_EQ(theApp.m_pLog, nullptr);
}

} // namespace

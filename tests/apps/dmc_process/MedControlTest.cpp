// MED's controllers: the three clocks and their resync, PID loops together and the selector,
// the on/off band, random set-point stepping, the DMC's move history in MANUAL, the DMC on the
// generated step responses, and the LP after a restart with a valve shut.
#include <cmath>

#include "MedFixture.h"

namespace {

using MedControl = MedTest;

// Loops with gains of the sign that holds their tank (valve 1 fills tank 1, valves 2..4 drain
// theirs); the defaults drive loops 1, 2 and 4 to a limit.
void RightGains(cMED& m)
{
    const double Kc[4] = {2.0, -2.0, -2.0, -2.0};
    for (int i = 0; i < 4; ++i)
        m.dKc[i] = Kc[i];
}

TEST_F(MedControl, ClocksRunOnTheirPeriodsAndAResyncRunsEachOnceAtOnce)
{
    cMED& m = App();
    StepTo(125.0);
    ExpectClocks(124.0, 125.0, 120.0);
    theApp.m_bResync = true;
    StepTo(126.5);
    // All re-based at the resync; the next PID pass at 127.5.
    ExpectClocks(125.5, 125.5, 125.5);
    EXPECT_FALSE(theApp.m_bResync);
    EXPECT_FALSE(m.bPidResync || m.bDmcResync || m.bNewCResync);
}

TEST_F(MedControl, TwoPidLoopsRunTogetherAndDmcStopsThem)
{
    cMED& m = App();
    RightGains(m);
    Select(0);
    Select(2);
    Mode(0);
    EXPECT_TRUE(m.bPid[0] && m.bPid[2]);
    EXPECT_FALSE(m.bPid[1] || m.bPid[3] || m.bDmc || m.bNewC);
    StepTo(600.0);
    EXPECT_NE(m.dX[0], 50.0);
    EXPECT_NE(m.dX[2], 50.0);
    EXPECT_EQ(m.dX[1], 50.0);
    EXPECT_EQ(m.dX[3], 50.0);
    EXPECT_NEAR(m.dL[0], 40.0, 2.0);

    Select(4);
    EXPECT_TRUE(m.bDmc);
    EXPECT_FALSE(m.bPid[0] || m.bPid[2]);
    EXPECT_EQ(display_test::ControlColour(m.m_hPanel, m.idSelector, 0), 0xccffffu);
    EXPECT_EQ(display_test::ControlColour(m.m_hPanel, m.idSelector, 4), 0x66ffffu);
    m.dLam[0] = m.dLam[2] = 1e9;   // the DMC now moves valves 1 and 3 by next to nothing
    const double x0 = m.dX[0];
    StepTo(700.0);
    EXPECT_NEAR(m.dX[0], x0, 1e-3);
}

// Inside the band (edge included) the on/off valve stays; beyond it the valve goes to a limit.
TEST_F(MedControl, OnOffBandEdge)
{
    cMED& m = App();
    Select(5);
    Mode(0);
    struct Case {
        double L;
        double x;   // valve 1 after the run
    };
    for (const Case c : {Case{50.0, 33.0}, Case{30.0, 33.0}, Case{50.000001, 100.0}, Case{29.999999, 0.0}}) {
        SCOPED_TRACE(c.L);
        m.dX[0] = 33.0;
        m.dL[0] = c.L;
        m.dLsp[0] = 40.0;
        m.bNewCResync = true;
        m.Step();
        EXPECT_EQ(m.dX[0], c.x);
    }
}

// A set-point at 100 whose steps go down stays at 100: every toggle up is taken back.
TEST_F(MedControl, SetpointStepsStayInTheRange)
{
    cMED& m = App();
    m.dLsp[0] = 100.0;
    m.bSpUp[0] = false;
    m.dLsp[1] = 0.0;
    m.bSpUp[1] = true;
    m.bSpStepping = true;
    bool moved = false;
    for (int pass = 1; pass <= 30; ++pass) {
        StepTo(60.0 * pass);
        EXPECT_EQ(m.dLsp[0], 100.0);
        EXPECT_EQ(m.dLsp[1], 0.0);
        moved = moved || m.dLsp[2] != 80.0 || m.dLsp[3] != 30.0;
        for (int i = 2; i < 4; ++i)
            EXPECT_EQ(std::fmod(m.dLsp[i], 10.0), 0.0);
    }
    EXPECT_TRUE(moved);
}

TEST_F(MedControl, SteppingSwitchedOnAfterTenMinutesCatchesUpTenPasses)
{
    cMED& m = App();
    StepTo(600.0);
    EXPECT_EQ(m.dTLastSpStep, 0.0);
    m.bSpStepping = true;
    StepTo(600.5);
    EXPECT_EQ(m.dTLastSpStep, 600.0);
}

// In MANUAL the DMC's history records the manual moves at every sample.
TEST_F(MedControl, ManualMovesEnterTheDmcHistory)
{
    cMED& m = App();
    StepTo(7.0);
    m.dX[1] = 55.0;
    m.dX[3] = 40.0;
    StepTo(10.0);
    EXPECT_EQ(m.m_dmc.mHist.At(38), 5.0);
    EXPECT_EQ(m.m_dmc.mHist.At(40), -10.0);
    EXPECT_EQ(m.dX[1], 55.0);
    StepTo(15.0);
    EXPECT_EQ(m.m_dmc.mHist.At(34), 5.0);   // one sample older
    EXPECT_EQ(m.m_dmc.mHist.At(38), 0.0);
}

// The DMC on "Dynamic_Matrix.dat" brings the levels from a first-time start (all at 50)
// towards the default set-points 40, 30, 80, 30.
TEST_F(MedControl, DmcTakesTheLevelsTowardsTheSetpoints)
{
    cMED& m = App();
    Select(4);
    Mode(0);
    double before = 0.0;
    for (int i = 0; i < 4; ++i)
        before += std::fabs(m.dL[i] - m.dLsp[i]);
    StepTo(1800.0);
    double after = 0.0;
    for (int i = 0; i < 4; ++i) {
        after += std::fabs(m.dL[i] - m.dLsp[i]);
        EXPECT_GE(m.dX[i], 0.0);
        EXPECT_LE(m.dX[i], 100.0);
    }
    EXPECT_LT(after, 0.2 * before) << m.dL[0] << " " << m.dL[1] << " " << m.dL[2] << " " << m.dL[3];
}

// A valve shut at the restart gives the LP's cost reference 0; the DMC core takes 1 for it, so
// the LP (switched on) and the valves stay numbers.
TEST_F(MedControl, LpAfterARestartWithAValveShutStaysFinite)
{
    cMED& m = App();
    m.dX[2] = 0.0;
    Reset();
    StepTo(0.5);
    EXPECT_EQ(m.m_dmc.mCost.At(3), 1.0);
    EXPECT_EQ(m.m_dmc.mCost.At(1), 1.0 / 50.0);
    Rig::OnConstrained(m.m_hPanel, 0, 1, 0);
    EXPECT_FALSE(m.m_dmc.bLpOff);
    Select(4);
    Mode(0);
    StepTo(300.0);
    for (unsigned j = 1; j <= 4; ++j)
        EXPECT_TRUE(std::isfinite(m.m_dmc.mCost.At(j))) << j;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(m.dX[i])) << i;
        EXPECT_TRUE(std::isfinite(m.dL[i])) << i;
    }
    EXPECT_FALSE(m.m_dmc.bNoSolution);
}

} // namespace

// OSP through the shell: defaults and RESET, the rig's edges as the plant runs them, the three
// controller clocks, the scheduler in the application (seeding, MANUAL, weights from the
// dialog's fields, the applied plan) and the zero LP reference after a restart.
#include <array>
#include <cmath>

#include "OspFixture.h"

namespace {

using OspApp = OspTest;

TEST_F(OspApp, DefaultsAfterSelectionAndReset)
{
    cOSP& o = App();
    const CKestrelApp& a = theApp;
    app_test::ExpectShellValues({1.0, 100.0, 60.0, 3.0, 0.5, 0.5, 1.0});
    EXPECT_EQ(a.m_dTrendRange, 100.0);
    EXPECT_TRUE(o.bManual && !o.bAuto && !o.bDmc && !o.bNewC);
    EXPECT_TRUE(o.m_dmc.bLpOff);
    EXPECT_EQ(o.m_dmc.dAlpha, 0.0);
    EXPECT_EQ(o.m_dmc.dT, 30.0);
    EXPECT_EQ(o.pidClock.T, 2.0);
    EXPECT_EQ(o.newClock.T, 20.0);
    const double W[4] = {7, 18, 20, 7}, Kc[4] = {-2, 4, -2, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(o.dL[i], 50.0);
        EXPECT_EQ(o.dLsp[i], 50.0);
        EXPECT_EQ(o.dX[i], 50.0);
        EXPECT_EQ(o.dW[i], W[i]);
        EXPECT_EQ(o.dLam[i], 10.0);
        EXPECT_EQ(o.dKc[i], Kc[i]);
        EXPECT_EQ(o.pwm[i].dCredit, 0.0);
        EXPECT_EQ(o.pwm[i].dPeriod, 4.0);
    }
    EXPECT_TRUE(o.sched.bFirstSchedule);
    EXPECT_EQ(o.m_dmc.mK.Rows(), 4u);
    EXPECT_EQ(o.m_dmc.mK.Cols(), 40u);
    EXPECT_EQ(o.nDmcNumbersRead, 160);

    // RESET after a level was entered: that level becomes the setpoint; valves stay.
    SelectFeedbackSource(1);
    o.dL[2] = 71.5;
    o.dX[0] = 12.0;
    StepTo(40.0);
    Reset();
    EXPECT_EQ(theApp.m_dTime, 0.0);
    EXPECT_EQ(o.dLsp[2], 71.5);
    EXPECT_EQ(o.dX[0], 12.0);
    EXPECT_EQ(o.dU0[0], 12.0);
}

TEST_F(OspApp, PlantEdgesAsTheStepRunsThem)
{
    cOSP& o = App();
    struct Case {
        const char* what;
        int source;         // 0 MODEL, 1 ENTRY, 2 PLANT f/b
        double L[4], X[4];
        int zeroFlow;       // F1..F5 that is 0 after a model step (0: none)
        bool integrated;    // the levels moved
    } cases[] = {
        {"valve 1 shut: no feed", 0, {50, 50, 50, 50}, {0, 50, 50, 50}, 1, true},
        {"tanks 2 and 3 at -H3 apart: no pipe flow", 0, {50, 1.4549, 0, 50}, {50, 0, 0, 50}, 3, true},
        {"ENTRY f/b: flows only", 1, {50, 50, 50, 50}, {100, 100, 100, 100}, 0, false},
        {"PLANT f/b: flows only", 2, {50, 50, 50, 50}, {100, 100, 100, 100}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectFeedbackSource(c.source);
        theApp.m_bFileIO = true;   // PLANT f/b: no board
        for (int i = 0; i < 4; ++i) {
            o.dL[i] = c.L[i];
            o.dX[i] = c.X[i];
        }
        const double t = theApp.m_dTime;
        StepTo(t + 1.0);
        if (c.zeroFlow) {
            EXPECT_EQ(o.dF[c.zeroFlow - 1], 0.0);
        }
        EXPECT_EQ(o.dL[0] != c.L[0] || o.dL[3] != c.L[3], c.integrated);
        if (!c.integrated) {
            EXPECT_GT(o.dF[0], 0.0);
            EXPECT_GT(o.dF[4], 0.0);
        }
    }
}

TEST_F(OspApp, SolenoidsFollowTheValvesInFourSecondPeriods)
{
    cOSP& o = App();
    o.dX[0] = 0.0;
    o.dX[1] = 50.0;
    o.dX[2] = 100.0;
    o.dX[3] = 50.0;
    int open[4] = {};
    const int steps = 40;   // 20 s, five periods
    for (int k = 0; k < steps; ++k) {
        StepTo(theApp.m_dTime + 0.5);
        for (int i = 0; i < 4; ++i)
            open[i] += o.bS[i];
    }
    EXPECT_EQ(open[0], 0);
    EXPECT_EQ(open[1], steps / 2) << "2 s open in every 4 s";
    EXPECT_EQ(open[2], steps);
}

TEST_F(OspApp, ClocksAndOneResyncRunOfEach)
{
    cOSP& o = App();
    StepTo(125.0);
    ExpectClocks(124.0, 120.0, 120.0);
    theApp.m_bResync = true;
    StepTo(125.5);
    ExpectClocks(125.5, 125.5, 125.5);
    EXPECT_FALSE(theApp.m_bResync);
    // The next samples 2, 30 and 20 s later.
    StepTo(145.0);
    EXPECT_EQ(o.pidClock.tc, 143.5);
    EXPECT_EQ(o.newClock.tc, 125.5);
    StepTo(145.5);
    EXPECT_EQ(o.newClock.tc, 145.5);
    StepTo(155.0);
    EXPECT_EQ(o.m_dmc.dTLastDmc, 125.5);
    StepTo(155.5);
    EXPECT_EQ(o.m_dmc.dTLastDmc, 155.5);
}

TEST_F(OspApp, DmcOrNewDeselectEveryPidAndTheHorizonStaysOne)
{
    cOSP& o = App();
    Select(0);
    Select(2);
    EXPECT_TRUE(o.bPid[0] && o.bPid[2]);
    Select(4);
    EXPECT_TRUE(o.bDmc);
    EXPECT_FALSE(o.bPid[0] || o.bPid[2]);
    Select(1);
    Select(5);
    EXPECT_TRUE(o.bNewC && !o.bDmc && !o.bPid[1]);
    ExpectHorizonOneAfterRebuild(1, 19.0);
}

// Two selections in the same second seed the generator alike: the same plan, the same valves.
TEST_F(OspApp, SelectionsInTheSameSecondPlanAlike)
{
    cOSP& o = App();
    auto run = [&] {
        h.Select(kOSP);
        Select(5);
        Mode(0);
        StepTo(20.0);   // the first computation
        unsigned code = 0;
        for (int p = 1; p <= 4; ++p)
            for (int v = 1; v <= 4; ++v)
                code = code * 2 + o.sched.bSchedule[p][v];
        return std::array<double, 6>{double(code), o.dX[0], o.dX[1], o.dX[2], o.dX[3], o.sched.dEend};
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    for (int v = 0; v < 4; ++v)
        EXPECT_TRUE(first[1 + v] == 0.0 || first[1 + v] == 100.0);
    // A selection one second later draws another schedule (the seed is the clock).
    h.Advance(1);
    EXPECT_NE(run(), first);
}

TEST_F(OspApp, ManualWithNewShowsNoCostAndLeavesTheValves)
{
    cOSP& o = App();
    Select(5);
    Mode(0);
    StepTo(20.0);
    EXPECT_GT(o.sched.dEend, 0.0);
    Mode(1);
    o.dX[1] = 33.0;
    StepTo(40.0);
    EXPECT_EQ(o.sched.dEstart, 0.0);
    EXPECT_EQ(o.sched.dEend, 0.0);
    EXPECT_EQ(o.dX[1], 33.0);
    o.UpdateTrends();
    EXPECT_EQ(o.dTrendRecord[23], 0.0);
    EXPECT_EQ(o.dTrendRecord[24], 0.0);
}

// The applied valves are the first period of the best plan found; levels below the range make
// every plan infeasible, and 9e9 shows at the top of the trend range.
TEST_F(OspApp, AppliedPlanAndInfeasibleCosts)
{
    cOSP& o = App();
    Select(5);
    Mode(0);
    StepTo(20.0);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(o.dX[v], o.sched.bSchedule[1][v + 1] ? 100.0 : 0.0);
    EXPECT_LT(o.sched.dEend, 9e9);
    // Levels as PLANT f/b reads 0 V, below the range: every schedule is infeasible.
    SelectFeedbackSource(1);
    for (int i = 0; i < 4; ++i)
        o.dL[i] = -76.19;
    StepTo(40.0);
    EXPECT_EQ(o.sched.dEstart, 9e9);
    EXPECT_EQ(o.sched.dEend, 9e9);
    o.UpdateTrends();
    EXPECT_EQ(o.dTrendRecord[23], 100.0);
    EXPECT_EQ(o.dTrendRecord[24], 100.0);
}

// W3 changed (as the dialog's Update does) changes the next computation's costs: selections in
// the same second draw the same random numbers, from levels held under ENTRY.
TEST_F(OspApp, AWeightChangeActsAtTheNextComputation)
{
    cOSP& o = App();
    auto firstCost = [&](double w3) {
        h.Select(kOSP);
        Select(5);
        Mode(0);
        SelectFeedbackSource(1);
        const double L[4] = {30, 60, 20, 70};
        for (int i = 0; i < 4; ++i)
            o.dL[i] = L[i];
        o.dW[2] = w3;
        StepTo(20.0);
        return o.sched.dEend;
    };
    const double before = firstCost(20.0);
    EXPECT_LT(before, 9e9);
    EXPECT_NE(firstCost(80.0), before);
    EXPECT_EQ(firstCost(20.0), before);
}

// A valve shut at the restart gives the LP's cost reference 0; the DMC core takes 1 for it.
TEST_F(OspApp, LpAfterARestartWithAValveShutStaysFinite)
{
    cOSP& o = App();
    o.dX[1] = 0.0;
    Reset();
    StepTo(0.5);
    EXPECT_EQ(o.m_dmc.mCost.At(2), 1.0);
    Rig::OnConstrained(o.m_hPanel, 0, 1, 0);
    Select(4);
    Mode(0);
    StepTo(300.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(o.dX[i])) << i;
        EXPECT_TRUE(std::isfinite(o.dL[i])) << i;
    }
}

} // namespace

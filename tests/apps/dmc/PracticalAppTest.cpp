// The practicals LLE, STR and SRE stepped through the shell: their plant models from the
// default step responses, the selector, the DMC's first move against a gain computed here,
// the LP's ramps and limits, the exchanges with the rig and the run-log lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PracticalTestSupport.h"
#include "platform/display/DisplayTest.h"

namespace {

using namespace practical_test;
using shelltest::ShellHarness;

const std::vector<double> kLlePspd = {0.05, 0.1, 0.17, 0.25, 0.32, 0.37, 0.41, 0.44, 0.46, 0.47};
const std::vector<double> kLleSspd = {0, 0.03, 0.05, 0.09, 0.13, 0.17, 0.2, 0.22, 0.23, 0.23};
const std::vector<double> kStrL1V1 = {-0.02, -0.05, -0.18, -0.3, -0.4, -0.44, -0.47, -0.5, -0.5, -0.5};
const std::vector<double> kStrL1V2 = {0, -0.01, -0.02, -0.04, -0.06, -0.075, -0.086, -0.093, -0.099, -0.1};
const std::vector<double> kStrL2V1 = {-0.01, -0.025, -0.09, -0.15, -0.2, -0.22, -0.24, -0.25, -0.25, -0.25};
const std::vector<double> kStrL2V2 = {0, 0.01, 0.02, 0.04, 0.06, 0.075, 0.086, 0.093, 0.099, 0.1};
const std::vector<double> kSreF5V5 = {0, 0.21, 0.49, 0.74, 0.95, 1.12, 1.24, 1.34, 1.39, 1.4};

// ---- plant models (MANUAL, MODEL f/b) ----

TEST_F(StrTest, StepOfV1SettlesAfterTenSamplesAndV3FollowsV2)
{
    cSTR& x = X();
    EXPECT_STREQ(x.m_pTitle, "STR : Step Response practical");
    // The derived V3 responses: 0.1 and -0.3 times V2's.
    const double l1v3[] = {0, -0.001, -0.002, -0.004, -0.006, -0.0075, -0.0086, -0.0093, -0.0099, -0.01};
    const double l2v3[] = {0, -0.003, -0.006, -0.012, -0.018, -0.0225, -0.0258, -0.0279, -0.0297, -0.03};
    for (unsigned i = 1; i <= 10; ++i) {
        EXPECT_NEAR(x.m_dmc.mStepData.At(i, 5), l1v3[i - 1], 1e-15);
        EXPECT_NEAR(x.m_dmc.mStepData.At(i, 6), l2v3[i - 1], 1e-15);
    }
    StepTo(0.5);
    x.dV1 += 10.0;
    StepTo(150.0);
    EXPECT_GT(x.dL1, 55.0) << "not yet settled after 50 fine steps";
    EXPECT_LT(x.dL1, 60.0);
    StepTo(300.0);
    EXPECT_NEAR(x.dL1, 55.0, 1e-9);
    EXPECT_NEAR(x.dL2, 37.5, 1e-9);
    const double l1 = x.dL1, l2 = x.dL2;
    StepTo(900.0);
    EXPECT_EQ(x.dL1, l1);
    EXPECT_EQ(x.dL2, l2);
}

TEST_F(SreTest, StepOfV5WaitsOneSampleThenRisesBy13955)
{
    cSRE& x = X();
    StepTo(0.5);
    x.dV5 += 10.0;
    StepTo(10.0);
    EXPECT_EQ(x.dF5, 50.0) << "the first coefficient is 0: ten fine steps without effect";
    StepTo(100.0);
    EXPECT_NEAR(x.dF5, 50.0 + 13.955, 1e-9);
    const double f5 = x.dF5;
    StepTo(400.0);
    EXPECT_EQ(x.dF5, f5);
}

TEST_F(LleTest, HupStillHundredSecondsAfterTheLastMove)
{
    cLLE& x = X();
    StepTo(0.5);
    x.dPspd += 5.0;
    x.dSspd -= 3.0;
    StepTo(100.0);
    // The fine model ends each response with 0.45 of its last increment left out.
    EXPECT_NEAR(x.dHup, 40.0 + 5.0 * (0.47 - 0.45 * (0.47 - 0.46)) - 3.0 * 0.23, 1e-9);
    const double hup = x.dHup;
    StepTo(400.0);
    EXPECT_EQ(x.dHup, hup);
}

// ---- selector: positions x AUTO/MANUAL -> which valves move ----

template <class Fixture, class App>
void CheckSelector(Fixture& f, App& x, std::vector<double*> valves, std::vector<double*> setpoints, double until,
                   const std::vector<std::vector<bool>>& movedInAuto)
{
    for (int position = 0; position < static_cast<int>(movedInAuto.size()); ++position)
        for (const bool automatic : {true, false}) {
            SCOPED_TRACE(std::to_string(position) + (automatic ? " AUTO" : " MANUAL"));
            x.Start(false, false);
            x.Select(App::Table(), position);
            x.bAuto = automatic;
            x.m_dmc.bLpOff = true;
            std::vector<double> before;
            for (double* v : valves) before.push_back(*v);
            for (double* sp : setpoints) *sp += 4.0;
            f.StepTo(until);
            for (std::size_t j = 0; j < valves.size(); ++j)
                EXPECT_EQ(*valves[j] != before[j], automatic && movedInAuto[position][j]) << "valve " << j;
        }
}

TEST_F(LleTest, SelectorDecidesWhichPumpsMove)
{
    cLLE& x = X();
    CheckSelector(*this, x, {&x.dPspd, &x.dSspd}, {&x.dHupsp}, 10.0, {{true, false}, {false, true}, {true, true}});
}

TEST_F(StrTest, SelectorDecidesWhichValvesMove)
{
    cSTR& x = X();
    CheckSelector(*this, x, {&x.dV1, &x.dV2}, {&x.dL1sp, &x.dL2sp}, 30.0,
                  {{true, false}, {false, true}, {true, true}, {true, true}});
}

TEST_F(SreTest, SelectorDecidesWhetherTheValveMoves)
{
    cSRE& x = X();
    CheckSelector(*this, x, {&x.dV5}, {&x.dF5sp}, 10.0, {{true}, {true}});
}

// Switching from MANUAL to a PID loop is bumpless: the loop tracked, so its first move comes
// from the present error alone; a value the LP-less DMC left above 100 stays while the loop
// only tracks.
TEST_F(LleTest, PidTakesOverBumplesslyAndTrackingLeavesPumpsAlone)
{
    cLLE& x = X();
    SelectFeedbackSource(1);   // ENTRY f/b: Hup stays where it is
    StepTo(20.0);
    x.dPspd = 130.0;   // as the DMC may leave it with the LP off
    StepTo(30.0);
    EXPECT_EQ(x.dPspd, 130.0);
    x.dPspd = 50.0;
    StepTo(31.0);   // one more tracking sample at the user's value
    x.bAuto = true;
    StepTo(32.0);
    EXPECT_NEAR(x.dPspd, 50.0, 1e-12) << "no error: no move";
    x.dHupsp = 41.0;
    StepTo(33.0);
    // Velocity form with the histories at the present values: Kc (1 + T/Ti) e.
    EXPECT_NEAR(x.dPspd, 50.0 + 5.0 * (1.0 + 1.0 / 100.0) * 1.0, 1e-9);
}

// ---- the DMC's first move ----

TEST_F(LleTest, FirstDmcMoveWithTheLpOffIsTheGainTimesTheError)
{
    cLLE& x = X();
    x.m_dmc.bLpOff = true;
    x.bAuto = true;
    x.Select(cLLE::Table(), 2);
    x.dHupsp = 42.0;
    StepTo(10.0);
    const auto du = FirstMove({{kLlePspd}, {kLleSspd}}, {2.0}, {50.0}, {50.0, 50.0});
    EXPECT_NEAR(x.dPspd, 50.0 + du[0], 1e-9);
    EXPECT_NEAR(x.dSspd, 30.0 + du[1], 1e-9);
    EXPECT_EQ(x.m_dmc.dLpCorrection, 0.0);
    EXPECT_FALSE(x.m_dmc.bLpCorrected);
}

TEST_F(StrTest, FirstDmcMoveWithTheLpOffIsTheGainTimesTheError)
{
    cSTR& x = X();
    EXPECT_TRUE(x.m_dmc.bLpOff) << "first start: LP off";
    x.bAuto = true;
    x.Select(cSTR::Table(), 3);
    x.dL1sp = 62.0;
    StepTo(30.0);
    const auto du = FirstMove({{kStrL1V1, kStrL2V1}, {kStrL1V2, kStrL2V2}}, {2.0, 0.0}, {100.0, 100.0}, {10.0, 10.0});
    EXPECT_NEAR(x.dV1, 55.0 + du[0], 1e-9);
    EXPECT_NEAR(x.dV2, 45.0 + du[1], 1e-9);
}

TEST_F(SreTest, FirstDmcMoveWithTheLpOffIsTheGainTimesTheError)
{
    cSRE& x = X();
    x.bAuto = true;
    x.Select(cSRE::Table(), 1);
    x.dF5sp = 55.0;
    StepTo(10.0);
    const auto du = FirstMove({{kSreF5V5}}, {5.0}, {10.0}, {100.0});
    EXPECT_NEAR(x.dV5, 50.0 + du[0], 1e-9);
}

// With the LP on, a ramp (LLE) or a high limit (SRE) stops the move and lights the lamp with
// the correction's percentage; contradictory limits give no solution and keep the valves.
TEST_F(LleTest, LpStopsTheMoveAtTheRampAndFindsNoSolutionForContradictoryLimits)
{
    cLLE& x = X();
    EXPECT_FALSE(x.m_dmc.bLpOff) << "first start: LP on";
    x.bAuto = true;
    x.Select(cLLE::Table(), 2);
    x.dPspdRamp = x.dSspdRamp = 0.5;
    x.dHupsp = 45.0;
    StepTo(10.0);
    EXPECT_NEAR(std::fabs(x.dPspd - 50.0), 0.5, 1e-9);
    EXPECT_LE(std::fabs(x.dSspd - 30.0), 0.5 + 1e-9);
    EXPECT_TRUE(x.m_dmc.bLpCorrected);
    EXPECT_GT(x.m_dmc.dLpCorrection, 0.0);
    x.UpdateDisplay();
    EXPECT_EQ(display_test::ControlColour(x.m_hPanel, x.idConstrained, 0), RGB(255, 0, 255));

    x.dPspdMin = 80.0;   // above its maximum of 100? no: above Pspd by more than the ramp
    const double p = x.dPspd, s = x.dSspd;
    StepTo(20.0);
    EXPECT_TRUE(x.m_dmc.bNoSolution);
    EXPECT_EQ(x.dPspd, p);
    EXPECT_EQ(x.dSspd, s);
    x.UpdateDisplay();
    EXPECT_EQ(display_test::ControlColour(x.m_hPanel, x.idNoSolution, 0), RGB(255, 0, 255));
}

TEST_F(SreTest, LpBringsTheValveToItsHighLimitAndShowsTheCorrection)
{
    cSRE& x = X();
    x.m_dmc.bLpOff = false;
    x.bAuto = true;
    x.Select(cSRE::Table(), 1);
    x.dV5Max = 52.0;
    x.dF5sp = 60.0;
    StepTo(10.0);
    EXPECT_NEAR(x.dV5, 52.0, 1e-9);
    EXPECT_TRUE(x.m_dmc.bLpCorrected) << "the lamp lights in this practical too";
    EXPECT_GT(x.m_dmc.dLpCorrection, 0.0);
    x.dV5Max = 40.0;   // V5 further above its maximum than its ramp allows? ramp 100: reachable
    x.dV5Ramp = 5.0;   // now not within one move
    StepTo(20.0);
    EXPECT_TRUE(x.m_dmc.bNoSolution);
    EXPECT_NEAR(x.dV5, 52.0, 1e-9);
}

// STR clamps the DMC's valves to 0..100; LLE leaves its pumps where the DMC puts them.
TEST_F(StrTest, DmcValvesAreClampedToTheirRange)
{
    cSTR& x = X();
    x.bAuto = true;
    x.Select(cSTR::Table(), 3);
    x.dLam[0] = x.dLam[1] = 0.001;
    x.dL1sp = 0.0;
    x.dL2sp = 100.0;
    StepTo(30.0);
    EXPECT_GE(x.dV1, 0.0);
    EXPECT_LE(x.dV1, 100.0);
    EXPECT_TRUE(x.dV1 == 100.0 || x.dV2 == 100.0 || x.dV1 == 0.0 || x.dV2 == 0.0);
}

TEST_F(LleTest, DmcPumpsMayLeaveTheirRangeWithTheLpOff)
{
    cLLE& x = X();
    x.m_dmc.bLpOff = true;
    x.bAuto = true;
    x.Select(cLLE::Table(), 2);
    x.dLam[0] = x.dLam[1] = 0.001;
    x.dHupsp = 100.0;
    StepTo(10.0);
    EXPECT_GT(std::max(x.dPspd, x.dSspd), 100.0);
    const double p = x.dPspd;
    StepTo(19.5);
    EXPECT_EQ(x.dPspd, p) << "the tracking loops do not clip it";
}

// RESET keeps modes, tunings and the typed period; the process values go back.
TEST_F(StrTest, ResetKeepsTuningsAndPeriodAndStartsTheDelayLineAfresh)
{
    cSTR& x = X();
    x.bAuto = true;
    x.Select(cSTR::Table(), 2);
    x.dT = 12.0;
    x.dKc[0] = -3.0;
    StepTo(40.0);
    x.Start(false, false);
    EXPECT_TRUE(x.bAuto);
    EXPECT_TRUE(x.bLoop[0] && x.bLoop[1]);
    EXPECT_EQ(x.dKc[0], -3.0);
    EXPECT_EQ(x.dT, 12.0);
    EXPECT_EQ(x.dL1, 60.0);
    EXPECT_EQ(x.dV1, 55.0);
    EXPECT_EQ(x.m_l1Delay.nDelayIndex, -1);
    h.Select(kSTR);
    EXPECT_EQ(x.dT, 12.0) << "a new selection keeps the period too";
    EXPECT_FALSE(x.bAuto);
    x.dT = 30.0;   // the object outlives the test
}

// RESET in step mode raises the shell's resync: the next step runs the PID loops and the DMC
// at once, re-bases both clocks on that step and clears the resync; the fine model keeps its
// own clock.
TEST_F(StrTest, ResyncRunsLoopsAndDmcAtOnceAndRebasesTheirClocks)
{
    cSTR& x = X();
    StepTo(7.0);
    theApp.m_bResync = true;
    StepTo(7.5);
    EXPECT_EQ(x.m_loopClock.tc, 7.5);
    EXPECT_EQ(x.m_dmc.dTLastDmc, 7.5);
    EXPECT_FALSE(theApp.m_bResync);
    EXPECT_EQ(theApp.m_dModelTime, 6.0);
    StepTo(9.5);
    EXPECT_EQ(x.m_loopClock.tc, 9.5) << "every 2 s from the resync";
    StepTo(37.5);
    EXPECT_EQ(x.m_dmc.dTLastDmc, 37.5) << "every 30 s from the resync";
}

// ---- exchanges ----

TEST_F(LleTest, ExchangeReadsHupThroughItsOffsetAndWritesSspdThenPspd)
{
    cLLE& x = X();
    theApp.m_bFileIO = true;
    theApp.m_bIOIdle = false;
    theApp.m_bFilter = false;
    x.dPspd = 20.0;
    x.dSspd = 130.0;
    for (auto [in, hup] : {std::pair{0.4, 0.0}, {0.2, 100.0}, {0.0, 200.0}, {1.0, -300.0}}) {
        theApp.m_dIn[0] = in;
        x.ExchangeIO();
        EXPECT_NEAR(x.dHup, hup, 1e-9) << in;
    }
    EXPECT_EQ(theApp.m_nFileInputs, 1);
    EXPECT_EQ(theApp.m_nFileOutputs, 2);
    EXPECT_EQ(theApp.m_dOut[0], 1.3) << "no clamp";
    EXPECT_EQ(theApp.m_dOut[1], 0.2);
    theApp.m_bFilter = true;
    theApp.m_dIn[0] = 0.4;
    x.ExchangeIO();
    EXPECT_NEAR(x.dHup, 0.97 * -300.0, 1e-9);
}

TEST_F(StrTest, L1ReachesTheControllersFourExchangesLate)
{
    cSTR& x = X();
    theApp.m_bFileIO = true;
    theApp.m_bFilter = false;
    struct Exchange {
        bool idle;
        double l1in, l2in;
        double l1, l2;
    };
    // Every 3 s: the step of L1 at the second exchange arrives at the sixth, 12 s later.
    const Exchange seq[] = {{false, 0.6, 0.4, 60, 40}, {false, 0.7, 0.5, 60, 50}, {false, 0.7, 0.5, 60, 50},
                            {false, 0.7, 0.5, 60, 50}, {false, 0.7, 0.5, 60, 50}, {false, 0.7, 0.5, 70, 50},
                            // the line goes on where it was
                            {false, 0.2, 0.5, 70, 50}};
    int n = 0;
    for (const Exchange& e : seq) {
        SCOPED_TRACE(++n);
        theApp.m_bIOIdle = e.idle;
        theApp.m_dIn[0] = e.l1in;
        theApp.m_dIn[1] = e.l2in;
        x.ExchangeIO();
        EXPECT_NEAR(x.dL1, e.l1, 1e-9);
        EXPECT_NEAR(x.dL2, e.l2, 1e-9);
    }
    EXPECT_EQ(theApp.m_nFileInputs, 3);
    EXPECT_EQ(theApp.m_nFileOutputs, 2);
    // Filtered: 0.95 old, 0.05 of the delayed reading.
    theApp.m_bIOIdle = false;
    theApp.m_bFilter = true;
    x.ExchangeIO();
    EXPECT_NEAR(x.dL1, 0.95 * 70.0 + (1.0 - 0.95) * 70.0, 1e-9);
}

TEST_F(SreTest, FlowFromThePressureDelayedOnlyWithTheFilterOn)
{
    cSRE& x = X();
    theApp.m_bFileIO = true;
    theApp.m_bFilter = false;
    struct Case {
        double dpIn;
        double dp, f5;
    };
    const Case cases[] = {{25.0 / 95.0, 25.0, 50.0}, {1.0, 95.0, 97.46794344808963}, {-0.1, -9.5, 0.0}};
    theApp.m_bIOIdle = false;
    for (const Case& c : cases) {
        theApp.m_dIn[1] = c.dpIn;
        x.ExchangeIO();
        theApp.m_bIOIdle = false;
        EXPECT_NEAR(x.dDP, c.dp, 1e-9);
        EXPECT_NEAR(x.dF5, c.f5, 1e-9);
    }
    // The line took every reading; with the filter on it hands on the one four exchanges back.
    theApp.m_bFilter = true;
    x.dFilterWeight = 0.0;
    theApp.m_dIn[1] = 0.5;
    x.ExchangeIO();   // readings so far: 25, 95, -9.5, now 47.5: four back is the first one
    EXPECT_NEAR(x.dDP, 25.0, 1e-9);
    theApp.m_dIn[0] = 0.2;
    x.dV2 = 30.0;
    x.dV5 = 80.0;
    x.ExchangeIO();
    EXPECT_NEAR(x.dL1, 50.0, 1e-9) << "250 x the level input";
    EXPECT_EQ(theApp.m_nFileInputs, 2);
    EXPECT_EQ(theApp.m_nFileOutputs, 2);
    EXPECT_NEAR(theApp.m_dOut[0], 0.3, 1e-15);
    EXPECT_NEAR(theApp.m_dOut[1], 0.2, 1e-15) << "V5 driven inverted";
}

// ---- run logs ----

TEST_F(LleTest, RunLogHeaderAndLine)
{
    cLLE& x = X();
    x.dHup = 41.25;
    x.dPspd = 52.5;
    x.dSspd = 29.125;
    x.dHupsp = 42.0;
    EXPECT_EQ(AutoLog(x, 2, 13, 5, 9, 1201.0),
              "   h    m    s  t_elapsed[s] AUTO LC1 LC2 DMC      Hup          Pspd          Sspd          Hupsp\n"
              "  13    5    9     1201       1    0   0   1     41.250      52.500      29.125      42.000\n");
}

TEST_F(StrTest, RunLogHeaderAndLine)
{
    cSTR& x = X();
    EXPECT_EQ(AutoLog(x, 2, 9, 0, 30, 60.0),
              "   h    m    s  t_elapsed[s] AUTO LC1 LC2 DMC      L1          L2          V1          V2          V3"
              "          L1sp        L2sp\n"
              "   9    0   30       60       1    1   1   0     60.000      40.000      55.000      45.000      "
              "50.000      60.000      40.000\n");
}

TEST_F(SreTest, RunLogHeaderAndLine)
{
    cSRE& x = X();
    EXPECT_EQ(AutoLog(x, 1, 8, 15, 0, 5.0),
              "   h    m    s  t_elapsed[s] AUTO LC1  DMC        F5sp        F5          V5          V2          L1"
              "          Kc          tauI          tauD\n"
              "   8   15    0        5       1    0   1        50.000      50.000      50.000        0.000      "
              "50.000       1.300      20.000       5.000 \n");
}

} // namespace

// TIS controllers: the DMC's first move after a setpoint change against a hand-solved
// least-squares move, the LP holding the ramp, the ratio band without a solution, the horizon
// and alpha changes, resync, and the PID loops under the selector and AUTO/MANUAL.
#include <cmath>

#include "TisFixture.h"

namespace {

class TisControl : public TisTest {
protected:
    // DMC in AUTO, settled through the first step.
    void DmcInAuto()
    {
        Select(3);
        Mode(0);
        StepTo(1.0);
    }
};

// The unconstrained first move of horizon 1 for setpoint errors (e2, e3) with zero history:
// (A'QA + R) du = A'Q e, A the 20 x 2 dynamic matrix of the table, Q = 100 I, R = 100 I,
// solved by Cramer's rule (independent of the matrix code).
void HandMove(const cTIS& t, double e2, double e3, double du[2])
{
    double H[2][2] = {{100.0, 0.0}, {0.0, 100.0}}, g[2] = {0.0, 0.0};
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 2; ++k) {
            const double a[2] = {t.dStepResp[k][0][i], t.dStepResp[k][1][i]};
            const double e = k == 0 ? e2 : e3;
            for (int p = 0; p < 2; ++p) {
                g[p] += 100.0 * a[p] * e;
                for (int q = 0; q < 2; ++q)
                    H[p][q] += 100.0 * a[p] * a[q];
            }
        }
    const double d = H[0][0] * H[1][1] - H[0][1] * H[1][0];
    du[0] = (H[1][1] * g[0] - H[0][1] * g[1]) / d;
    du[1] = (H[0][0] * g[1] - H[1][0] * g[0]) / d;
}

TEST_F(TisControl, FirstDmcSampleAfterASetpointRaiseIsTheLeastSquaresMove)
{
    double du[2];
    HandMove(App(), 10.0, 0.0, du);
    ASSERT_GT(du[0], 2.0);
    ASSERT_GT(du[1], 0.0);

    double moved[2][2];
    for (bool lpOff : {false, true}) {
        SCOPED_TRACE(lpOff ? "LP off" : "LP on");
        cTIS& t = App();
        t.Start(false, false);
        t.m_dmc.bLpOff = lpOff;
        DmcInAuto();
        t.dC2sp = 60.0;
        StepTo(39.5);
        EXPECT_EQ(t.dVS1, 0.0) << "no sample before 40 s";
        StepTo(40.0);
        moved[lpOff][0] = t.dVS1;
        moved[lpOff][1] = t.dVS2;
        EXPECT_NEAR(t.dVS1, du[0], 1e-9);
        EXPECT_NEAR(t.dVS2, du[1], 1e-9);
        EXPECT_EQ(t.m_dmc.dLpCorrection, 0.0);
        EXPECT_FALSE(t.m_dmc.bLpCorrected);
        EXPECT_FALSE(t.m_dmc.bNoSolution);
    }
    EXPECT_EQ(moved[0][0], moved[1][0]);
    EXPECT_EQ(moved[0][1], moved[1][1]);
}

// A VS1 ramp below the unconstrained move: the LP moves VS1 by exactly the ramp, leaves VS2's
// move as it was (correcting it would cost more), and the percentage is that correction.
TEST_F(TisControl, LpHoldsTheRampAndReportsTheCorrection)
{
    cTIS& t = App();
    double du[2];
    HandMove(t, 10.0, 0.0, du);
    t.dVS1Ramp = 2.0;
    DmcInAuto();
    t.dC2sp = 60.0;
    StepTo(40.0);
    EXPECT_NEAR(t.dVS1, 2.0, 1e-9);
    EXPECT_NEAR(t.dVS2, du[1], 1e-9);
    const double expected = 100.0 * std::sqrt(std::pow((2.0 - du[0]) / 50.0, 2) / 2.0);
    EXPECT_NEAR(t.m_dmc.dLpCorrection, expected, 1e-9);
    EXPECT_TRUE(t.m_dmc.bLpCorrected);
}

TEST_F(TisControl, RatioBandThatCannotCloseGivesNoSolutionAndKeepsTheValves)
{
    cTIS& t = App();
    t.dRatioBand = 0.0;
    t.dVS1 = 70.0;   // 50 apart: the ramps of 20 cannot close it in one move
    t.dVS2 = 20.0;
    DmcInAuto();
    const double correction = t.m_dmc.dLpCorrection;
    StepTo(40.0);
    EXPECT_TRUE(t.m_dmc.bNoSolution);
    EXPECT_FALSE(t.m_dmc.bLpCorrected);
    EXPECT_EQ(t.dVS1, 70.0);
    EXPECT_EQ(t.dVS2, 20.0);
    EXPECT_EQ(t.m_dmc.dLpCorrection, correction);
    // 40 apart closes by the two ramps: VS1 = VS2 after the move.
    t.dVS1 = 60.0;
    StepTo(80.0);
    EXPECT_FALSE(t.m_dmc.bNoSolution);
    EXPECT_NEAR(t.dVS1, t.dVS2, 1e-9);
}

// Limits of -1e308 typed into the dialog: the LP's sums lose every other term, and an answer
// that breaks its rows is no solution; the valves stay and every value stays a number. A
// step-response coefficient of 1e308 leaves the fine model's outputs finite.
TEST_F(TisControl, FarOutLimitsAndCoefficientsLeaveEveryValueFinite)
{
    struct Case {
        const char* name;
        void (*set)(cTIS&);
        bool dmc;
    };
    const Case cases[] = {
        {"VS2 max -1e308", [](cTIS& t) { t.dVS2Max = -1e308; }, true},
        {"VS1 max -1e308", [](cTIS& t) { t.dVS1Max = -1e308; }, true},
        {"C2 max -1e308", [](cTIS& t) { t.dC2Max = -1e308; }, true},
        {"VS2 ramp -1e308", [](cTIS& t) { t.dVS2Ramp = -1e308; }, true},
        {"ratio band -1e308", [](cTIS& t) { t.dRatioBand = -1e308; }, true},
        {"C2 by VS2, sample 1, 1e308", [](cTIS& t) { t.dStepResp[0][1][0] = 1e308; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Select(kTIS);
        cTIS& t = App();
        c.set(t);
        t.Start(false, false);   // RESET: the model is rebuilt from the table
        if (c.dmc) {
            Select(3);
        } else {
            Select(2);   // both PIDs
        }
        Mode(0);
        t.dC2sp = 60.0;
        const double vs1 = t.dVS1, vs2 = t.dVS2;
        StepTo(200.0);
        for (double v : {t.dVS1, t.dVS2, t.dC2, t.dC3, t.m_dmc.dLpCorrection})
            EXPECT_TRUE(std::isfinite(v)) << v;
        if (c.dmc) {
            EXPECT_TRUE(t.m_dmc.bNoSolution);
            EXPECT_EQ(t.dVS1, vs1);
            EXPECT_EQ(t.dVS2, vs2);
        }
    }
}

TEST_F(TisControl, HorizonChangeResizesInTheSameStep)
{
    cTIS& t = App();
    DmcInAuto();
    t.nM = 3;
    StepTo(1.5);
    EXPECT_EQ(t.m_dmc.nM, 3);
    EXPECT_EQ(t.m_dmc.mCost.Rows(), 6u);
    EXPECT_DOUBLE_EQ(t.m_dmc.mCost.At(6), 1.0 / 50.0);
    EXPECT_EQ(t.m_dmc.mA.Cols(), 6u);
    EXPECT_EQ(t.m_dmc.mK.Rows(), 6u);
    EXPECT_EQ(t.m_dmc.mR.Rows(), 6u);
    t.dC2sp = 60.0;
    StepTo(40.0);
    EXPECT_EQ(t.m_dmc.mDU.Rows(), 6u);
    EXPECT_GT(t.dVS1, 0.0);
}

TEST_F(TisControl, NewAlphaBlendsTheCostAtTheNextSample)
{
    cTIS& t = App();
    DmcInAuto();
    t.dAlpha = 0.25;
    StepTo(1.5);
    EXPECT_EQ(t.shadow.dAlpha, 0.25);
    EXPECT_DOUBLE_EQ(t.m_dmc.mCost.At(1), 1.0 / 50.0) << "nothing blended before the sample";
    t.dC2sp = 60.0;
    StepTo(40.0);
    EXPECT_EQ(t.m_dmc.dAlpha, 0.25);
    const double g = t.m_dmc.mGWG.At(1, 1) * t.m_dmc.mDU.At(1) + t.m_dmc.mGWG.At(1, 2) * t.m_dmc.mDU.At(2);
    EXPECT_NEAR(t.m_dmc.mCost.At(1), 0.25 / 50.0 + 0.75 * std::fabs(g), 1e-12);
}

TEST_F(TisControl, ResyncRunsTheLoopsAndTheDmcAtOnce)
{
    cTIS& t = App();
    Select(2);
    StepTo(41.0);
    EXPECT_EQ(t.loopClock.tc, 40.0);
    EXPECT_EQ(t.m_dmc.dTLastDmc, 40.0);
    theApp.m_bResync = true;
    StepTo(41.5);
    EXPECT_EQ(t.loopClock.tc, 41.5);
    EXPECT_EQ(t.m_dmc.dTLastDmc, 41.5);
    EXPECT_FALSE(theApp.m_bResync);
    EXPECT_FALSE(t.bLoopResync || t.bDmcResync);
    StepTo(81.5);
    EXPECT_EQ(t.m_dmc.dTLastDmc, 81.5) << "the DMC clock counts on from the resync";
}

// Which valves the PID loops move under each selector position in AUTO; in MANUAL none.
TEST_F(TisControl, SelectorDecidesWhichLoopsAct)
{
    struct Case {
        int position;
        bool autoMode;
        bool vs1Moves, vs2Moves;
    };
    const Case cases[] = {
        {0, true, true, false}, {1, true, false, true}, {2, true, true, true},
        {3, true, false, false}, {2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        cTIS& t = App();
        t.Start(false, false);
        t.dVS1 = t.dVS2 = 30.0;
        Select(c.position);
        Mode(c.autoMode ? 0 : 1);
        t.dC2sp = 40.0;   // loop 1's gain is negative: a lower C2 opens VS1
        t.dC3sp = 60.0;
        StepTo(10.0);
        EXPECT_EQ(t.dVS1 != 30.0, c.vs1Moves);
        EXPECT_EQ(t.dVS2 != 30.0, c.vs2Moves);
        if (c.vs1Moves) {
            EXPECT_GT(t.dVS1, 30.0);
        }
        if (c.vs2Moves) {
            EXPECT_GT(t.dVS2, 30.0);
        }
    }
}

TEST_F(TisControl, ManualMovesEnterTheDmcHistoryAndAutoIsBumpless)
{
    cTIS& t = App();
    Select(2);
    Mode(1);
    theApp.m_bModelFb = false;   // ENTRY f/b: the tanks stay at their setpoints
    theApp.m_bEntryFb = true;
    StepTo(1.0);
    t.dVS1 = 35.0;
    t.dVW = 45.0;
    StepTo(40.0);
    EXPECT_EQ(t.m_dmc.mDeltaIn.At(1), 35.0);
    EXPECT_EQ(t.m_dmc.mDeltaIn.At(3), -5.0);
    EXPECT_EQ(t.m_dmc.mHist.At(30 - 2), 35.0) << "the newest block";
    EXPECT_EQ(t.pid.loops[0].u1, 35.0);
    Mode(0);
    StepTo(50.0);
    EXPECT_NEAR(t.dVS1, 35.0, 1e-9) << "C2 on its setpoint: no bump";
    EXPECT_NEAR(t.dVS2, 0.0, 1e-9);
}

} // namespace

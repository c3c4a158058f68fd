// TIS start-up: the first selection's values, the first step's rebuild, RESET, the rebuild
// that touches no state, and the fine step-response plant model against its closed form.
#include <cmath>

#include "TisFixture.h"

namespace {

// The response table as the plant test gave it (C2 by VS1, C2 by VS2, C3 by VS1, C3 by VS2).
constexpr double kTable[2][2][10] = {
    {{0.1308, 0.5914, 1.037, 1.3704, 1.5741, 1.7732, 1.8623, 1.9016, 1.9097, 1.9097},
     {0.0712, 0.179, 0.3015, 0.3748, 0.4895, 0.4552, 0.4867, 0.5182, 0.5114, 0.5357}},
    {{-0.0593, 0.096, 0.3169, 0.6692, 0.8282, 0.9962, 1.1338, 1.2816, 1.2172, 1.2171},
     {0.0116, 0.1072, 0.169, 0.7352, 0.2211, 0.2171, 0.2412, 0.257, 0.2778, 0.2778}},
};

using TisStart = TisTest;

TEST_F(TisStart, FirstSelectionLoadsTheDefaults)
{
    const cTIS& t = App();
    const CKestrelApp& a = theApp;
    app_test::ExpectShellValues({30.0, 600.0, 60.0, 10.0, 0.5, 1.0, 3.0});
    EXPECT_TRUE(a.m_bModelFb);
    EXPECT_FALSE(t.bAuto);
    EXPECT_TRUE(t.bLoop1);
    EXPECT_FALSE(t.bLoop2 || t.bDmc);
    EXPECT_EQ(t.m_dmc.dLpCorrection, 999.0);
    EXPECT_FALSE(t.m_dmc.bLpOff || t.m_dmc.bLpCorrected || t.m_dmc.bNoSolution);
    EXPECT_EQ(t.dKc[0], -2.0);
    EXPECT_EQ(t.dKc[1], 4.0);
    EXPECT_EQ(t.dTi[1], 100.0);
    EXPECT_EQ(t.dTd[0], 0.1);
    EXPECT_EQ(t.dTf[1], 0.1);
    EXPECT_FALSE(t.derivOnError[0] || t.derivOnError[1]);
    for (double v : {t.dC1, t.dC2, t.dC3, t.dC1sp, t.dC2sp, t.dC3sp, t.dVW})
        EXPECT_EQ(v, 50.0);
    EXPECT_EQ(t.dVS1, 0.0);
    EXPECT_EQ(t.dVS2, 0.0);
    EXPECT_EQ(t.dRatioBand, 100.0);
    EXPECT_EQ(t.dVS1Ramp, 20.0);
    EXPECT_EQ(t.dStepResp[1][1][3], 0.7352) << "sample 4 of C3 by VS2 as listed";
    // The first selection already builds horizon 1 with the default weights.
    EXPECT_EQ(t.m_dmc.nM, 1);
    EXPECT_EQ(t.m_dmc.mK.Rows(), 2u);
    EXPECT_EQ(t.m_dmc.mK.Cols(), 20u);
    EXPECT_EQ(t.m_dmc.mFineImpulse.Cols(), 300u);
    EXPECT_EQ(t.m_dmc.mStepData.Cols(), 8u);
}

TEST_F(TisStart, FirstStepRebuildsFromTheDefaultsBeforeAnyController)
{
    cTIS& t = App();
    // As at program launch: nothing seen yet.
    t.shadow = {};
    for (cPidTuning& s : t.pid.lastSeen)
        s = {};
    t.dW1 = 150.0;   // moved on the panel before the first step
    StepTo(0.5);
    EXPECT_EQ(t.shadow.dW1, 150.0);
    EXPECT_EQ(t.shadow.nM, 1);
    EXPECT_EQ(t.shadow.dLam2, 100.0);
    EXPECT_EQ(t.working.dW1, 150.0);
    EXPECT_EQ(t.m_dmc.mQ.At(1, 1), 150.0);
    EXPECT_EQ(t.m_dmc.mQ.At(2, 2), 100.0);
    EXPECT_EQ(t.m_dmc.mR.At(2, 2), 100.0);
    EXPECT_EQ(t.pid.loops[0].Kc, -2.0);
    EXPECT_EQ(t.pid.loops[1].Kc, 4.0);
    ASSERT_EQ(t.m_dmc.mCost.Rows(), 2u);
    EXPECT_DOUBLE_EQ(t.m_dmc.mCost.At(1), 1.0 / 50.0);
    EXPECT_EQ(t.m_dmc.mUPrev.At(3), 50.0);
    EXPECT_FALSE(theApp.m_bFirstStep);
}

TEST_F(TisStart, ResetKeepsTheSettingsAndRestoresTheProcess)
{
    cTIS& t = App();
    StepTo(100);
    t.dW1 = 120;
    t.nM = 2;
    t.dKc[0] = -3;
    t.dVS1Max = 80;
    t.dStepResp[0][0][0] = 0.2;
    t.bAuto = true;
    Select(2);
    theApp.m_dSpeed = 100;
    t.dVS1 = 33;
    t.dVS2 = 44;
    t.dVW = 70;
    t.dC2 = 61;
    t.Start(false, false);
    EXPECT_EQ(t.dW1, 120.0);
    EXPECT_EQ(t.nM, 2);
    EXPECT_EQ(t.dKc[0], -3.0);
    EXPECT_EQ(t.dVS1Max, 80.0);
    EXPECT_EQ(t.dStepResp[0][0][0], 0.2);
    EXPECT_TRUE(t.bAuto);
    EXPECT_TRUE(t.bLoop1 && t.bLoop2);
    EXPECT_EQ(theApp.m_dSpeed, 100.0);
    EXPECT_EQ(theApp.m_dTime, 0.0);
    for (double v : {t.dC1, t.dC2, t.dC3, t.dVW})
        EXPECT_EQ(v, 50.0);
    EXPECT_EQ(t.dVS1, 0.0);
    EXPECT_EQ(t.dVS2, 0.0);
    EXPECT_EQ(t.m_dmc.mStepData.At(1, 1), 0.2) << "the model is built from the table in force";
}

TEST_F(TisStart, RebuildTouchesNoHistoryClockOrValve)
{
    cTIS& t = App();
    t.bAuto = true;
    Select(2);
    t.dC2sp = 60;
    StepTo(123);
    const cMatrix hist = t.m_dmc.mHist, fine = t.m_dmc.mFineHist, uPrev = t.m_dmc.mUPrev;
    const double loopTc = t.loopClock.tc, dmcTc = t.m_dmc.dTLastDmc, vs1 = t.dVS1, vs2 = t.dVS2;
    const double model = theApp.m_dModelTime, r1 = t.pid.loops[0].r1, u2 = t.pid.loops[1].u2;
    t.Start(true, false);
    for (unsigned i = 1; i <= hist.Rows(); ++i)
        EXPECT_EQ(t.m_dmc.mHist.At(i), hist.At(i));
    for (unsigned i = 1; i <= fine.Rows(); ++i)
        ASSERT_EQ(t.m_dmc.mFineHist.At(i), fine.At(i));
    EXPECT_EQ(t.m_dmc.mUPrev.At(1), uPrev.At(1));
    EXPECT_EQ(t.loopClock.tc, loopTc);
    EXPECT_EQ(t.m_dmc.dTLastDmc, dmcTc);
    EXPECT_EQ(theApp.m_dModelTime, model);
    EXPECT_EQ(t.dVS1, vs1);
    EXPECT_EQ(t.dVS2, vs2);
    EXPECT_EQ(t.pid.loops[0].r1, r1);
    EXPECT_EQ(t.pid.loops[1].u2, u2);
    EXPECT_EQ(theApp.m_dTime, 123.0);
}

TEST_F(TisStart, WaterColumnsFollowTheVS2ColumnsAtEveryStart)
{
    cTIS& t = App();
    t.dStepResp[0][1][3] = 0.5;
    t.dStepResp[1][1][3] = 0.3;
    t.Start(true, false);
    const cMatrix& S = t.m_dmc.mStepData;
    for (unsigned i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(S.At(i, 5), 0.1 * t.dStepResp[0][1][i - 1]);
        EXPECT_DOUBLE_EQ(S.At(i, 6), -0.3 * t.dStepResp[1][1][i - 1]);
        EXPECT_EQ(S.At(i, 7), 0.0);
        EXPECT_EQ(S.At(i, 8), 0.0);
    }
    EXPECT_DOUBLE_EQ(S.At(4, 5), 0.05);
    EXPECT_DOUBLE_EQ(S.At(4, 6), -0.09);
}

// A step of one input recorded at one fine step: after nP N = 100 fine steps the outputs have
// moved by S_10 - (N - 1) / (2N) (S_10 - S_9), and no further after that; nothing clamps them.
TEST_F(TisStart, FineModelAnswersAStepWithItsClosedForm)
{
    struct Case {
        const char* input;
        double* (*member)(cTIS&);
        double gain[2];   // response of C2, C3 relative to the table column
        int column;       // 0 VS1, 1 VS2 (VW is derived from VS2)
    };
    const Case cases[] = {
        {"VS1", [](cTIS& t) { return &t.dVS1; }, {1.0, 1.0}, 0},
        {"VW", [](cTIS& t) { return &t.dVW; }, {0.1, -0.3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        cTIS& t = App();
        t.Start(false, false);
        StepTo(10);                  // fine steps at 4 and 8; all loops track (MANUAL)
        double* u = c.member(t);
        *u += 100.0;
        const double c2 = t.dC2, c3 = t.dC3;
        StepTo(408);                 // fine steps 12 .. 408: 100 of them
        const double N = 10.0;
        double expected[2];
        for (int k = 0; k < 2; ++k) {
            const double s10 = kTable[k][c.column][9], s9 = kTable[k][c.column][8];
            expected[k] = 100.0 * c.gain[k] * (s10 - (N - 1) / (2 * N) * (s10 - s9));
        }
        EXPECT_NEAR(t.dC2 - c2, expected[0], 1e-9);
        EXPECT_NEAR(t.dC3 - c3, expected[1], 1e-9);
        const double settled2 = t.dC2, settled3 = t.dC3;
        StepTo(600);
        EXPECT_EQ(t.dC2, settled2);
        EXPECT_EQ(t.dC3, settled3);
        if (c.column == 0) {
            EXPECT_GT(t.dC2, 100.0) << "not clamped";
        }
    }
}

} // namespace

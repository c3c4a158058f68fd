// KAL stepped alone from a Sunday midnight: its restart values, the level control, the
// estimator finding a wrong decay rate, the adaptive controller's moves and limits, and
// runs at the model's edges, which must never turn the plant or the filter into NaN.
#include "KalFixture.h"

namespace {

using kaltest::KalTest;

TEST_F(KalTest, StartGivesTheNoiseCovariancesAndTheAmplitudes)
{
    const cKAL& a = k();
    EXPECT_DOUBLE_EQ(a.mRn.At(1, 1), 6.25);
    EXPECT_NEAR(a.mRn.At(2, 2), 0.000625, 1e-15);
    EXPECT_EQ(a.mRn.At(1, 2), 0.0);
    EXPECT_NEAR(a.mQn.At(1, 1), 0.075625, 1e-12);
    EXPECT_NEAR(a.mQn.At(2, 2), 0.0000075625, 1e-15);
    EXPECT_NEAR(a.mQn.At(3, 3), 0.000625, 1e-15);
    EXPECT_EQ(a.mQn.At(1, 3), 0.0);
    EXPECT_DOUBLE_EQ(a.mP.At(2, 2), 1e-5);
    EXPECT_DOUBLE_EQ(a.dF2Amp, 125);
    EXPECT_DOUBLE_EQ(a.dkAmp, 1.25);
    EXPECT_EQ(a.m_dmc.nFine, 40);
}

TEST_F(KalTest, LevelControlSwingsTheInflowBetweenTheThresholds)
{
    cKAL& a = k();
    bool fell = false, refilled = false;
    double lowest = 1e9, highest = 0;
    while (theApp.m_dTime < 7 * 86400.0) {
        const double before = a.dF1;
        StepOnce();
        ASSERT_TRUE(AllFinite());
        lowest = std::min(lowest, a.dV);
        if (fell) highest = std::max(highest, a.dV);
        if (a.dF1 != before) {
            if (!fell) {
                EXPECT_LE(a.dV, 40.0);
                EXPECT_EQ(a.dF1, 150.0);
                fell = true;
            } else if (!refilled) {
                EXPECT_GE(a.dV, 170.0);
                EXPECT_EQ(a.dF1, 50.0);
                refilled = true;
            }
        }
    }
    EXPECT_TRUE(fell && refilled);
    // One fine step moves the volume by far less than 1.
    EXPECT_GT(lowest, 39.0);
    EXPECT_LT(highest, 171.0);
}

TEST_F(KalTest, WithEnteredValuesTheVolumeStaysAndTheLevelControlNeverSwitches)
{
    theApp.m_bModelFb = false;
    theApp.m_bEntryFb = true;
    StepTo(3 * 86400.0);
    EXPECT_EQ(k().dV, 124.0);
    EXPECT_EQ(k().dF1, 50.0);
}

TEST_F(KalTest, FilterFindsTheDecayRateFromAWrongStart)
{
    cKAL& a = k();
    a.dkAmp = 0;      // a constant true decay rate of 0.6
    a.bAuto = false;  // the dosing stays
    StepTo(10.0);
    a.dkEst = 1.8;
    StepTo(2 * 86400.0);
    EXPECT_NEAR(a.dkEst, a.dkTrue, 0.05);
    EXPECT_NEAR(a.dCEst, a.dC, 0.02);
    EXPECT_NEAR(a.dVEst, a.dV, 2.0);
}

TEST_F(KalTest, NoMoveBeforeTheFirstSampleAtSixHundredSeconds)
{
    cKAL& a = k();
    a.dCsp = 1.5;
    StepTo(590.0);
    EXPECT_EQ(a.dFc, 200.0);
    StepTo(600.0);
    EXPECT_NE(a.dFc, 200.0);
}

TEST_F(KalTest, ControllerHoldsTheSetpointOverDays)
{
    cKAL& a = k();
    a.dCsp = 1.2;
    StepTo(86400.0);
    double worst = 0;
    while (theApp.m_dTime < 4 * 86400.0) {
        StepOnce();
        ASSERT_TRUE(AllFinite());
        worst = std::max(worst, std::fabs(a.dC - a.dCsp));
    }
    EXPECT_LT(worst, 0.15);
}

TEST_F(KalTest, LpOffGivesTheUnconstrainedMove)
{
    cKAL& a = k();
    a.m_dmc.bLpOff = true;
    a.dCsp = 1.05;
    StepTo(600.0);
    EXPECT_DOUBLE_EQ(a.dFc, 200.0 + a.m_dmc.mDU.At(1));
    EXPECT_FALSE(a.m_dmc.bLpCorrected);
    EXPECT_EQ(a.m_dmc.dLpCorrection, 0.0);
}

TEST_F(KalTest, LargeSetpointStepIsHeldToTheLargestMove)
{
    cKAL& a = k();
    a.dCsp = 2.4;
    StepTo(600.0);
    ASSERT_GT(a.m_dmc.mDU.At(1), 20.0) << "the step needs more than 20";
    EXPECT_NEAR(a.dFc, 220.0, 1e-9);
    EXPECT_TRUE(a.m_dmc.bLpCorrected);
    EXPECT_NEAR(a.m_dmc.dLpCorrection, a.m_dmc.mDU.At(1) - 20.0, 1e-9);
    EXPECT_FALSE(a.m_dmc.bNoSolution);
}

TEST_F(KalTest, ManualMakesNoMoveWhileTheFilterAndTheHistoryRun)
{
    cKAL& a = k();
    a.bAuto = false;
    a.dCsp = 2.0;
    const double p11 = a.mP.At(1, 1);
    StepTo(300.0);
    a.dFc = 180.0;   // the panel moves the dosing
    StepTo(1200.0);
    EXPECT_EQ(a.dFc, 180.0);
    EXPECT_NE(a.mP.At(1, 1), p11);
    // The move of the sample at 600 s is in the newest block of the history (Fc first).
    const unsigned newest = static_cast<unsigned>(3 * 23 + 1);
    EXPECT_EQ(a.m_dmc.mHist.At(newest - 3), -20.0);
    EXPECT_EQ(a.m_dmc.mHist.At(newest), 0.0);
}

TEST_F(KalTest, HorizonThreeResizesTheControllerAtTheNextStep)
{
    cKAL& a = k();
    StepOnce();
    a.nMSet = 3;
    StepOnce();
    EXPECT_EQ(a.m_dmc.mA.Rows(), 24u);
    EXPECT_EQ(a.m_dmc.mA.Cols(), 3u);
    EXPECT_EQ(a.m_dmc.mR.Rows(), 3u);
    EXPECT_EQ(a.m_dmc.mR.Cols(), 3u);
    EXPECT_EQ(a.m_dmc.mK.Rows(), 3u);
    EXPECT_EQ(a.m_dmc.mK.Cols(), 24u);
    StepTo(1200.0);
    EXPECT_EQ(a.m_dmc.mK.Rows(), 3u) << "kept by the samples' model builds";
}

TEST_F(KalTest, ResetKeepsTheCovarianceAndRestoresThePanelValues)
{
    cKAL& a = k();
    a.dKalmanFactor = 0.5;
    a.dF2Base = 140;
    StepTo(3600.0);
    double P[9];
    for (unsigned i = 0; i < 9; ++i) P[i] = a.mP.At(i / 3 + 1, i % 3 + 1);
    ASSERT_NE(P[0], 1e-5);
    a.Start(false, false);
    for (unsigned i = 0; i < 9; ++i) EXPECT_EQ(a.mP.At(i / 3 + 1, i % 3 + 1), P[i]);
    EXPECT_EQ(a.dKalmanFactor, 0.9);
    EXPECT_EQ(a.dF2Base, 100.0);
    EXPECT_EQ(a.dV, 124.0);
    EXPECT_EQ(theApp.m_dTime, 0.0);
}

// Runs that would divide by zero without the guards of the model and the filter.
struct Fault {
    const char* name;
    void (*set)(cKAL&);
    double days;
    bool drains;
};
const Fault kFaults[] = {
    {"no outflow and no decay",
     [](cKAL& a) {
         a.bAutoLC = false;
         a.dF1 = 0;
         a.dF2Base = a.dF2Amp = 0;
         a.dk0 = a.dkAmp = 0;
     },
     1.0, false},
    {"drained reservoir",
     [](cKAL& a) {
         a.bAutoLC = false;
         a.dF1 = 10;
         a.dF2Base = 200;
     },
     3.0, true},
};

class KalFault : public KalTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(KalFault, EveryValueStaysFiniteAndControlResumesAfterReset)
{
    cKAL& a = k();
    GetParam().set(a);
    StepTo(GetParam().days * 86400.0);
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().drains) {
        EXPECT_LE(a.dV, 1e-7);
        EXPECT_LE(a.dVEst, 1.0);
        // Refilled by hand: the controller takes up its work again without a RESET.
        a.dF1 = 150;
        a.dF2Base = 50;
        StepTo(theApp.m_dTime + 1.5 * 86400.0);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(a.dV, 40.0);
        EXPECT_FALSE(a.m_dmc.bNoSolution);
        EXPECT_NEAR(a.dVEst, a.dV, 2.0);
        EXPECT_NEAR(a.dC, a.dCsp, 0.15);
    }
    // RESET: the defaults with the kept covariance, and normal control.
    a.bAutoLC = true;
    a.Start(false, false);
    a.dCsp = 1.2;
    StepTo(86400.0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(a.dC, 1.2, 0.15);
    EXPECT_FALSE(a.m_dmc.bNoSolution);
}

INSTANTIATE_TEST_SUITE_P(Runs, KalFault, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string s = info.param.name;
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
});

} // namespace

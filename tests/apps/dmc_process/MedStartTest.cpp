// MED's start-up: the defaults after a selection, what RESET keeps and restarts, the control
// horizon field, and "Dynamic_Matrix.dat" missing or short (told once per selection or RESET,
// rebuilds silent, an edited file taken at the next rebuild).
#include <algorithm>
#include <string>

#include "MedFixture.h"
#include "control/DynamicMatrix.h"

namespace {

using MedStart = MedTest;

TEST_F(MedStart, DefaultsAfterSelection)
{
    const cMED& m = App();
    const CKestrelApp& a = theApp;
    const double sp[4] = {40, 30, 80, 30};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.dL[i], 50.0);
        EXPECT_EQ(m.dX[i], 50.0);
        EXPECT_EQ(m.dLsp[i], sp[i]);
        EXPECT_FALSE(m.bPid[i]);
        EXPECT_EQ(m.dW[i], 10.0);
        EXPECT_EQ(m.dLam[i], 10.0);
        EXPECT_EQ(m.dMult[i], 1.0);
        EXPECT_EQ(m.pwm[i].dPeriod, 4.0);
        EXPECT_EQ(m.dU0[i], 50.0);
    }
    EXPECT_TRUE(m.bManual);
    EXPECT_FALSE(m.bAuto || m.bDmc || m.bNewC || m.bSpStepping);
    EXPECT_TRUE(m.m_dmc.bLpOff);
    EXPECT_EQ(m.m_dmc.dAlpha, 0.0);
    EXPECT_EQ(m.nDmcNumbersRead, kDynamicMatrixNumbers);
    app_test::ExpectShellValues({5.0, 180.0, 60.0, 5.0, 0.5, 0.5, 1.0});
    EXPECT_EQ(a.m_dTrendRange, 100.0);
    EXPECT_EQ(a.m_dTrendRangeReq, 100.0);
    EXPECT_TRUE(a.m_bModelFb);
    EXPECT_EQ(m.m_dmc.mK.Rows(), 4u);
    EXPECT_EQ(m.m_dmc.mK.Cols(), 40u);
    h.DeliverLaterMessages();
    EXPECT_TRUE(shelltest::Messages().empty());
}

// RESET keeps levels, valves, setpoints, tunings and the pulse-width state, and restarts
// simulated time, the clocks and the DMC's move history.
TEST_F(MedStart, ResetKeepsThePlantAndRestartsTheClocks)
{
    cMED& m = App();
    m.dLsp[2] = 65.0;
    m.dX[1] = 20.0;
    m.dLam[3] = 4.0;
    StepTo(37.0);
    const double L0 = m.dL[0], credit = m.pwm[1].dCredit;
    Reset();
    EXPECT_EQ(theApp.m_dTime, 0.0);
    EXPECT_EQ(m.dL[0], L0);
    EXPECT_EQ(m.dX[1], 20.0);
    EXPECT_EQ(m.dU0[1], 20.0);
    EXPECT_EQ(m.dLsp[2], 65.0);
    EXPECT_EQ(m.dLam[3], 4.0);
    EXPECT_EQ(m.pwm[1].dCredit, credit);
    EXPECT_EQ(m.pidClock.tc, 0.0);
    EXPECT_EQ(m.m_dmc.dTLastDmc, 0.0);
    EXPECT_EQ(m.newClock.tc, 0.0);
    EXPECT_EQ(m.dTLastSpStep, 0.0);
    for (unsigned k = 1; k <= 40; ++k)
        EXPECT_EQ(m.m_dmc.mHist.At(k), 0.0);
    EXPECT_TRUE(m.bRedraw);
}

TEST_F(MedStart, ControlHorizonFieldReadsOneAfterEveryStart)
{
    ExpectHorizonOneAfterRebuild(2, 12.0);
}

// Missing and short files: one message per selection or RESET with the file's name and the
// numbers read; the model goes on with zeros. A rebuild that reads the same count says
// nothing; one that reads another short count keeps the model it had and says so once.
TEST_F(MedStart, MissingOrShortFileIsToldOncePerStart)
{
    cMED& m = App();
    std::filesystem::remove("Dynamic_Matrix.dat");
    h.Select(kMED);
    EXPECT_TRUE(shelltest::Messages().empty()) << "said once the selection has finished";
    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_NE(shelltest::Messages()[0].find("\"Dynamic_Matrix.dat\": 0 of 160"), std::string::npos);
    EXPECT_EQ(m.m_dmc.mStepData.At(1, 1), 0.0);
    m.dW[0] = 11.0;
    StepTo(1.0);   // rebuild: silent
    h.DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages().size(), 1u);

    h.WriteFile("Dynamic_Matrix.dat", "0.5 0.25\n");
    m.dW[0] = 12.0;
    StepTo(1.5);   // rebuild: a short file, the model kept, told once the step has finished
    EXPECT_EQ(m.m_dmc.mStepData.At(1, 2), 0.0);
    EXPECT_EQ(m.nDmcNumbersRead, 0);
    EXPECT_EQ(shelltest::Messages().size(), 1u);
    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages().size(), 2u);
    EXPECT_NE(shelltest::Messages()[1].find("\"Dynamic_Matrix.dat\": 2 of 160"), std::string::npos);
    m.dW[0] = 13.0;
    StepTo(2.0);
    h.DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages().size(), 2u);
    Reset();
    EXPECT_EQ(shelltest::Messages().size(), 2u);
    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages().size(), 3u);
    EXPECT_NE(shelltest::Messages()[2].find("2 of 160"), std::string::npos);
    EXPECT_EQ(m.m_dmc.mStepData.At(1, 2), 0.25) << "a restart takes what the file has";
}

} // namespace

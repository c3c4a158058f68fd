// The DMC fractionator: start-up, the step schedule, the LP-constrained move on the running
// application, setpoint tracking on its own model, the run log and the File-IO exchange.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "DmcTestSupport.h"

namespace {

using dmc_test::DmcTest;
using shelltest::ShellHarness;

constexpr double kTA0 = 19.7955, kTB0 = 41.6461, kR0 = 68.369, kQ0 = 14.2, kF0 = 61.476;

TEST_F(DmcTest, SelectionLoadsTheDesignPointAndTheClockDefaults)
{
    const cDMC& d = App();
    EXPECT_STREQ(d.m_pTitle, "DMC : Dynamic Matrix Control of a partitioned fractionator");
    h.DeliverLaterMessages();
    EXPECT_TRUE(shelltest::Messages().empty());
    EXPECT_EQ(d.nResponseNumbers, 192);
    for (auto [value, expected] : {std::pair{d.dTA, kTA0}, {d.dTAsp, kTA0}, {d.dTB, kTB0}, {d.dTBsp, kTB0},
                                   {d.dR, kR0}, {d.dQ, kQ0}, {d.dF, kF0}, {d.dR0, kR0}, {d.dQ0, kQ0}})
        EXPECT_EQ(value, expected);
    for (auto [value, expected] : {std::pair{theApp.m_dSpeed, 300.0}, {theApp.m_dTrendSpan, 28800.0},
                                   {theApp.m_dStepInterval, 600.0}, {theApp.m_dLogInterval, 600.0},
                                   {theApp.m_dTrendInterval, 10.0}, {theApp.m_dStep, 0.5},
                                   {theApp.m_dIOInterval, 3.0}, {d.m_dmc.dT, 600.0}})
        EXPECT_EQ(value, expected);
    EXPECT_EQ(d.m_dmc.nFine, 40);
    EXPECT_EQ(d.m_dmc.mA.Rows(), 48u);
    EXPECT_EQ(d.m_dmc.mA.Cols(), 2u);
    EXPECT_TRUE(d.bAuto);
    EXPECT_FALSE(d.m_dmc.bLpOff);
    EXPECT_TRUE(theApp.m_bModelFb);
    // The step table as the file holds it: row 24 of R's dTA response, the spare block unread.
    const auto S = dmc_test::ReadResponses("Column_Response.txt");
    EXPECT_EQ(d.m_dmc.mStepData.At(24, 1), S[23][0]);
    EXPECT_EQ(d.m_dmc.mStepData.At(24, 4), S[23][3]);
}

// The response file deleted while DMC runs, then a tuning moved: the rebuild keeps the model
// it had (the controller goes on moving) and says once which file and how many numbers it read.
TEST_F(DmcTest, ARebuildWithoutTheResponseFileKeepsTheModel)
{
    cDMC& d = App();
    StepTo(600.0);
    const cMatrix steps = d.m_dmc.mStepData;
    std::filesystem::remove("Column_Response.txt");
    d.dLam1 = 0.1;
    d.dTAsp += 2.0;
    StepTo(1200.0);
    EXPECT_TRUE(shelltest::Messages().empty()) << "said once the step has finished";
    h.DeliverLaterMessages();
    d.dLam1 = 0.2;   // a second rebuild: nothing more to say
    StepTo(3000.0);
    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_EQ(shelltest::Messages()[0], "\"Column_Response.txt\": 0 of 192 numbers read; the model it gave before is kept.");
    EXPECT_EQ(d.nResponseNumbers, 192);
    for (unsigned i = 1; i <= steps.Rows(); ++i)
        for (unsigned j = 1; j <= steps.Cols(); ++j)
            ASSERT_EQ(d.m_dmc.mStepData.At(i, j), steps.At(i, j));
    EXPECT_EQ(d.dLam1C, 0.2) << "the new tuning is in force";
    EXPECT_NE(d.dR, kR0) << "the controller still moves";
    EXPECT_TRUE(std::isfinite(d.dR) && std::isfinite(d.dQ));
}

TEST_F(DmcTest, ModelHoldsTheDesignPointWithUnchangedInputs)
{
    StepTo(4 * 3600);
    EXPECT_EQ(App().dTA, kTA0);
    EXPECT_EQ(App().dTB, kTB0);
    EXPECT_EQ(App().dR, kR0);
    EXPECT_EQ(App().dQ, kQ0);
}

TEST_F(DmcTest, ControllerEvery600sFineModelEvery15s)
{
    cDMC& d = App();
    StepTo(0.5);   // the first step takes the inputs as they are
    d.dF += 5.0;   // the feed moves; the controller answers at its samples only
    StepTo(599.5);
    EXPECT_EQ(d.m_dmc.dTLastDmc, 0.0);
    EXPECT_EQ(theApp.m_dModelTime, 585.0);
    EXPECT_EQ(d.dR, kR0) << "no move before the first sample";
    StepTo(600.0);
    EXPECT_EQ(d.m_dmc.dTLastDmc, 600.0);
    EXPECT_EQ(theApp.m_dModelTime, 600.0);
    EXPECT_NE(d.dR, kR0);
    const double r600 = d.dR;
    StepTo(1199.5);
    EXPECT_EQ(d.dR, r600);
    EXPECT_NE(d.dTA, kTA0) << "the moves show through the fine model";
    StepTo(1200.0);
    EXPECT_EQ(d.m_dmc.dTLastDmc, 1200.0);
    EXPECT_NE(d.dR, r600);

    // RESET puts the design point back.
    theApp.StartApp(false, false);
    for (auto [value, expected] : {std::pair{d.dTA, kTA0}, {d.dTB, kTB0}, {d.dR, kR0}, {d.dQ, kQ0}, {d.dF, kF0}})
        EXPECT_EQ(value, expected);
    EXPECT_TRUE(d.bRedraw);
    EXPECT_EQ(theApp.m_dTime, 0.0);
}

TEST_F(DmcTest, UnconstrainedMoveIsTheGainTimesTheSetpointError)
{
    cDMC& d = App();
    d.m_dmc.bLpOff = true;
    d.dTAsp = kTA0 + 2.0;
    StepTo(600.0);
    const double e[2] = {2.0, 0.0}, w[2] = {1.0, 1.0}, lam[2] = {0.05, 2.0};
    const auto du = dmc_test::FirstMove(dmc_test::ReadResponses("Column_Response.txt"), e, w, lam);
    EXPECT_LT(du[0], 0.0) << "dTA falls with R";
    EXPECT_NEAR(d.dR, kR0 + du[0], 1e-9);
    EXPECT_NEAR(d.dQ, kQ0 + du[1], 1e-9);
    EXPECT_EQ(d.m_dmc.dLpCorrection, 0.0);
    EXPECT_FALSE(d.m_dmc.bLpCorrected);
}

// With the LP on, a setpoint step too large for one sample stops R at its ramp, either way.
struct RampCase {
    double step;   // of the dTA setpoint
    double dR;     // R's move at the first sample
};
class DmcRamp : public DmcTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(DmcRamp, LargeStepStopsAtTheRamp)
{
    cDMC& d = App();
    d.dTAsp = kTA0 + GetParam().step;
    StepTo(600.0);
    EXPECT_NEAR(d.dR, kR0 + GetParam().dR, 1e-9);
    EXPECT_LE(std::fabs(d.dQ - kQ0), d.dQramp + 1e-9);
    EXPECT_TRUE(d.m_dmc.bLpCorrected);
    EXPECT_GT(d.m_dmc.dLpCorrection, 0.0);
    EXPECT_FALSE(d.m_dmc.bNoSolution);
    d.UpdateDisplay();
    EXPECT_EQ(display_test::ControlColour(d.m_hPanel, d.idConstrained, 0), RGB(255, 0, 255));
    EXPECT_EQ(display_test::ControlColour(d.m_hPanel, d.idNoSolution, 0), cDMC::kNormalColour);
}

INSTANTIATE_TEST_SUITE_P(BothWays, DmcRamp, ::testing::Values(RampCase{5.0, -10.0}, RampCase{-5.0, 10.0}));

TEST_F(DmcTest, ContradictoryOutputLimitsGiveNoSolutionAndKeepTheMoves)
{
    cDMC& d = App();
    d.dTAsp = kTA0 + 2.0;
    d.dTAmin = 50.0;
    d.dTAmax = 40.0;
    StepTo(600.0);
    EXPECT_TRUE(d.m_dmc.bNoSolution);
    EXPECT_EQ(d.dR, kR0);
    EXPECT_EQ(d.dQ, kQ0);
    d.UpdateDisplay();
    EXPECT_EQ(display_test::ControlColour(d.m_hPanel, d.idNoSolution, 0), RGB(255, 0, 255));

    // Limits mended: the next sample moves.
    d.dTAmin = 10.0;
    d.dTAmax = 100.0;
    StepTo(1200.0);
    EXPECT_FALSE(d.m_dmc.bNoSolution);
    EXPECT_LT(d.dR, kR0);
}

TEST_F(DmcTest, SetpointStepsAreTrackedOnTheModel)
{
    cDMC& d = App();
    d.dTAsp = kTA0 + 2.0;
    d.dTBsp = kTB0 - 1.0;
    double highest = 0.0;
    while (theApp.m_dTime < 6 * 3600) {
        StepTo(theApp.m_dTime + 15.0);
        highest = std::max(highest, d.dTA);
        ASSERT_TRUE(std::isfinite(d.dTA) && std::isfinite(d.dTB));
        ASSERT_GE(d.dR, d.dRmin - 1e-9);
        ASSERT_LE(d.dR, d.dRmax + 1e-9);
        ASSERT_GE(d.dQ, d.dQmin - 1e-9);
        ASSERT_LE(d.dQ, d.dQmax + 1e-9);
    }
    EXPECT_NEAR(d.dTA, d.dTAsp, 0.02);
    EXPECT_NEAR(d.dTB, d.dTBsp, 0.02);
    EXPECT_LT(highest, d.dTAsp + 0.1) << "no overshoot worth the name";
}

TEST_F(DmcTest, HorizonThreeResizesTheModelAndKeepsTheProcess)
{
    cDMC& d = App();
    StepTo(1.0);
    d.dTAsp = kTA0 + 1.0;
    d.nMSet = 3;
    StepTo(1.5);
    EXPECT_EQ(d.m_dmc.mA.Rows(), 48u);
    EXPECT_EQ(d.m_dmc.mA.Cols(), 6u);
    EXPECT_EQ(d.m_dmc.mK.Rows(), 6u);
    EXPECT_EQ(d.m_dmc.mK.Cols(), 48u);
    EXPECT_EQ(d.m_dmc.mCost.Rows(), 6u);
    EXPECT_EQ(d.nMC, 3);
    EXPECT_EQ(d.dTA, kTA0);
    EXPECT_EQ(d.dR, kR0);
    StepTo(600.0);
    EXPECT_EQ(d.m_dmc.mDU.Rows(), 6u);
    EXPECT_LT(d.dR, kR0);
}

TEST_F(DmcTest, RunLogHeaderAndLine)
{
    cDMC& d = App();
    d.dTAStep = 20.25;
    d.dTBStep = 40.5;
    d.dR = 70.125;
    d.dQ = 15.5;
    d.dF = 60.75;
    d.dTAsp = 21.375;
    d.dTBsp = 42.625;
    EXPECT_EQ(dmc_kit::HeaderAndLine(d, 13, 5, 9, 1200.5),
              "   h    m    s  t_elapsed[s]    dTA          dTB            R            Q            F         "
              "dTAsp        dTBsp     \n"
              "  13    5    9     1201       20.250       40.500       70.125       15.500       60.750       "
              "21.375       42.625\n");
}

TEST_F(DmcTest, FileIoExchangesDtaDtbFeedAndRQ)
{
    cDMC& d = App();
    theApp.m_bFileIO = true;
    ShellHarness::WriteFile("FileInput.txt", "0.2\n0.4\n0.6\n");
    SelectFeedbackSource(2);
    theApp.m_bFilter = false;
    d.bAuto = false;   // R and Q as set, so the outputs are known
    d.dR = 50.0;
    d.dQ = 15.0;
    h.RunSeconds(4, 1);
    EXPECT_EQ(theApp.m_nFileInputs, 3);
    EXPECT_EQ(theApp.m_nFileOutputs, 2);
    EXPECT_NEAR(d.dTA, 20.0, 1e-5);
    EXPECT_NEAR(d.dTB, 40.0, 1e-5);
    EXPECT_NEAR(d.dF, 60.0, 1e-5);
    std::istringstream out(ShellHarness::ReadFile("FileOutput.txt"));
    double r = 0.0, q = 0.0;
    ASSERT_TRUE(out >> r >> q);
    EXPECT_NEAR(r, 0.5, 1e-6);
    EXPECT_NEAR(q, 0.5, 1e-6);
}

// A missing or short response file: one message per selection or RESET naming the file and
// the count read; the unread responses are zero, so a setpoint step moves nothing.
struct ShortFileCase {
    const char* name;
    int numbers;   // written from the committed file; -1: no file
};
class DmcShortFile : public ::testing::TestWithParam<ShortFileCase> {};

TEST_P(DmcShortFile, IsToldAndLeavesTheMovesAtZero)
{
    const ShortFileCase& c = GetParam();
    ShellHarness h;
    ShellHarness::CopyData("DistCol5.wmf");
    if (c.numbers >= 0) {
        std::istringstream all(ShellHarness::ReadFile((shelltest::DataDir() / "Column_Response.txt").string()));
        std::ostringstream part;
        std::string word;
        for (int i = 0; i < c.numbers && all >> word; ++i) part << word << "\n";
        ShellHarness::WriteFile("Column_Response.txt", part.str());
    }
    h.Select(dmc_test::kDmcIndex);
    EXPECT_TRUE(shelltest::Messages().empty()) << "said once the selection has finished";
    h.DeliverLaterMessages();
    const std::string count = std::to_string(c.numbers < 0 ? 0 : c.numbers) + " of 192";
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_NE(shelltest::Messages()[0].find("\"Column_Response.txt\""), std::string::npos);
    EXPECT_NE(shelltest::Messages()[0].find(count), std::string::npos) << shelltest::Messages()[0];

    cDMC& d = theApp.m_DMC;
    d.dTAsp += 2.0;
    while (theApp.m_dTime < 1800.0) {
        theApp.m_dTime += theApp.m_dStep;
        d.Step();
    }
    h.DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages().size(), 1u) << "rebuilds read again without a word";
    if (c.numbers < 0) {
        EXPECT_EQ(d.dR, 68.369);
        EXPECT_EQ(d.dQ, 14.2);
    }
    EXPECT_TRUE(std::isfinite(d.dR) && std::isfinite(d.dQ) && std::isfinite(d.dTA));
    theApp.StartApp(false, false);   // RESET tells again, once it has finished
    EXPECT_EQ(shelltest::Messages().size(), 1u);
    h.DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Files, DmcShortFile,
                         ::testing::Values(ShortFileCase{"missing", -1}, ShortFileCase{"half", 96}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// CRA start-up: the first selection's values, RESET keeping the level, the loop histories and
// the pulse-width credits, and the coefficient rebuild that touches nothing else.
#include "CraFixture.h"
#include "apps/common/StandardPanel.h"

namespace {

using CraStart = CraTest;

TEST_F(CraStart, FirstSelectionLoadsTheDefaults)
{
    // The fixture has just selected CRA, so these values come from its first start.
    const cCRA& c = App();
    const CKestrelApp& a = theApp;
    app_test::ExpectShellValues({10.0, 300.0, 20.0, 5.0, 1.0, 1.0, 1.0});
    EXPECT_EQ(a.m_dTrendSpanReq, 300.0);
    EXPECT_TRUE(a.m_bModelFb);
    EXPECT_FALSE(a.m_bLag || a.m_bLogging || a.m_bStepMode);

    // Only the level loop starts in AUTO.
    const bool autoMode[4] = {false, false, true, false};
    const double Kc[4] = {240, -470, -3.52, 0}, Ti[4] = {300, 100, 66.67, 100};
    for (int l = 0; l < 4; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(c.bAuto[l], autoMode[l]);
        EXPECT_EQ(c.dKc[l], Kc[l]);
        EXPECT_EQ(c.dTi[l], Ti[l]);
        EXPECT_EQ(c.dTd[l], 0.0);
        EXPECT_EQ(c.dTf[l], 0.1);
        EXPECT_FALSE(c.derivOnError[l]);
        EXPECT_EQ(c.pid.loops[l].Kc, Kc[l]);
    }
    // At start, each pulse-width output has a 4 s period and no carried credit or accumulation.
    for (const cPulseWidthOutput& p : c.pulse) {
        EXPECT_EQ(p.dPeriod, 4.0);
        EXPECT_EQ(p.dCredit, 0.0);
        EXPECT_EQ(p.dAcc, 0.0);
    }
    EXPECT_EQ(c.dmcSettings.dDmcYMax, 10.0);
    EXPECT_EQ(c.dmcSettings.dDmcStep1[9], 0.47);
    EXPECT_EQ(c.dmcSettings.dDmcStep2[5], 0.17);
    EXPECT_EQ(c.dmcSettings.nStep, 1);
    EXPECT_EQ(c.loopClock.T, 1.0);
}

// RESET: the restart values, while the level, the loops' histories and the pulse-width
// state carry over.
TEST_F(CraStart, ResetRestoresTheProcessValuesAndKeepsLevelHistoriesAndCredits)
{
    cCRA& c = App();
    // Running to 30 s first makes the time and the loop clock non-zero, so the zero checks after
    // RESET mean something.
    StepTo(30.0);
    c.dLevel = 42.0;
    c.dPHtop = 6.9;
    c.dPHbotSP = 7.3;
    c.dVNH3 = 80.0;
    c.dVrecycle = 10.0;
    c.dVstirrer = 90.0;
    // Moving the pH axis limit and clearing bRedraw shows that RESET restores the chart's range
    // and asks for a redraw.
    c.dPhHigh = 8.0;
    c.bRedraw = false;
    // Loop history and pulse-width state are set to odd values that RESET must leave as they are.
    c.pid.loops[2].y0 = 12.5;
    c.pulse[1].dCredit = 1.5;
    c.pulse[1].dAcc = 3.0;

    using Std = cStandardCallbacks<&CKestrelApp::m_CRA, RGB(221, 221, 221)>;
    // RESET is called directly through the standard panel callback, with the panel's own reset id.
    Std::OnReset(c.m_hPanel, theApp.m_CRA.m_ids.reset, 1, 0);

    EXPECT_EQ(theApp.m_dTime, 0.0);
    EXPECT_EQ(c.loopClock.tc, 0.0);
    EXPECT_EQ(c.dPHtop, 7.0);
    EXPECT_EQ(c.dPHbot, 7.0);
    EXPECT_EQ(c.dPHtopSP, 7.15);
    EXPECT_EQ(c.dPHbotSP, 7.0);
    EXPECT_EQ(c.dLevelSP, 75.0);
    EXPECT_EQ(c.dVNH3, 0.0);
    EXPECT_EQ(c.dVCO2, 0.0);
    EXPECT_EQ(c.dVrecycle, 50.0);
    EXPECT_EQ(c.dVbot, 50.0);
    EXPECT_EQ(c.dVstirrer, 50.0);
    EXPECT_EQ(c.dPhLow, 6.5);
    EXPECT_EQ(c.dPhHigh, 7.5);
    EXPECT_TRUE(c.bRedraw);
    EXPECT_EQ(c.dLevel, 42.0);
    EXPECT_EQ(c.pid.loops[2].y0, 12.5);
    EXPECT_EQ(c.pulse[1].dCredit, 1.5);
    EXPECT_EQ(c.pulse[1].dAcc, 3.0);
    EXPECT_TRUE(c.bAuto[2]) << "modes are kept";
}

TEST_F(CraStart, RebuildOnlyRecomputesTheCoefficients)
{
    cCRA& c = App();
    // Running to 5 s gives a non-zero clock and built coefficients to compare against.
    StepTo(5.0);
    c.dPHtop = 7.3;
    c.dVNH3 = 12.0;
    c.dLevel = 20.0;
    c.pid.loops[0].y1 = 7.25;
    c.pulse[2].dCredit = 0.5;
    // The default Kc of 240 becomes 120.
    c.dKc[0] = 120.0;
    const double time = theApp.m_dTime, tc = c.loopClock.tc, a0 = c.pid.loops[0].a0, b0 = c.pid.loops[0].b0;

    c.Start(true, false);

    EXPECT_EQ(c.pid.loops[0].Kc, 120.0);
    // Halving Kc from 240 to 120 halves b0. a0 does not change.
    EXPECT_DOUBLE_EQ(c.pid.loops[0].b0, b0 / 2);
    EXPECT_EQ(c.pid.loops[0].a0, a0);
    // Start(true, false) leaves the time, clock, process values, setpoints and pulse credits as
    // they were.
    EXPECT_EQ(theApp.m_dTime, time);
    EXPECT_EQ(c.loopClock.tc, tc);
    EXPECT_EQ(c.dPHtop, 7.3);
    EXPECT_EQ(c.dVNH3, 12.0);
    EXPECT_EQ(c.dLevel, 20.0);
    EXPECT_EQ(c.dPHtopSP, 7.15);
    EXPECT_EQ(c.pid.loops[0].y1, 7.25);
    EXPECT_EQ(c.pulse[2].dCredit, 0.5);
}

} // namespace

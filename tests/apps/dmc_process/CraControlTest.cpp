// CRA's loops: MANUAL tracking, the first AUTO output and the integral ramp against the
// closed forms of the PID recurrence, the clamps, and a gain changed in the dialog acting at
// the next step.
#include "CraFixture.h"

namespace {

using CraLoops = CraTest;

// The recurrence's first output after a bumpless change to AUTO with a constant error e is
// u + b0 e / a0; with r and y constant after that the increments settle at Kc e T / Ti.
double FirstMove(double Kc, double Ti, double Tf, double T, double e)
{
    return Kc * (Tf * T + T * T + Ti * T + Tf * Ti) / ((T + Tf) * Ti) * e;
}

TEST_F(CraLoops, ManualLeavesTheValveAndAutoStartsBumplessThenRamps)
{
    cCRA& c = App();
    c.dVNH3 = 30.0;           // set on the slider
    c.dPHtop = 7.0;
    StepTo(5.0);
    EXPECT_EQ(c.dVNH3, 30.0);
    const cPidLoop& loop = c.pid.loops[0];
    for (double v : {loop.r0, loop.r1, loop.r2, loop.y0, loop.y1, loop.y2})
        EXPECT_EQ(v, 7.0);
    EXPECT_EQ(loop.u1, 30.0);
    EXPECT_EQ(loop.u2, 30.0);

    Mode(0, 0);
    ASSERT_TRUE(c.bAuto[0]);
    StepTo(6.0);
    const double e = c.dPHtopSP - c.dPHtop;   // 0.15
    EXPECT_NEAR(c.dVNH3, 30.0 + FirstMove(240.0, 300.0, 0.1, 1.0, e), 1e-9);
    StepTo(30.0);
    const double before = c.dVNH3;
    StepTo(31.0);
    EXPECT_NEAR(c.dVNH3 - before, 240.0 * e * 1.0 / 300.0, 1e-9);

    // Back to MANUAL: the valve stays where the user puts it.
    Mode(0, 1);
    c.dVNH3 = 10.0;
    StepTo(40.0);
    EXPECT_EQ(c.dVNH3, 10.0);
}

// The outputs stay within 0..span: the CO2 valve runs up to its span, the bottom valve of the
// level loop (AUTO from the first start, level 0 under setpoint 75) closes at once.
TEST_F(CraLoops, OutputsClampAtZeroAndAtTheSpan)
{
    cCRA& c = App();
    c.dPHbot = 7.2;   // above its setpoint 7.0: negative gain opens CO2
    Mode(1, 0);
    StepTo(1.0);
    EXPECT_NEAR(c.dVCO2, FirstMove(-470.0, 100.0, 0.1, 1.0, -0.2), 1e-9);
    EXPECT_EQ(c.dVbot, 0.0);
    StepTo(20.0);
    EXPECT_EQ(c.dVCO2, c.dVCO2Span);
    EXPECT_EQ(c.dVbot, 0.0);
    // Loop 3 has no output and stays at zero histories.
    for (double v : {c.pid.loops[3].y0, c.pid.loops[3].r0, c.pid.loops[3].u1})
        EXPECT_EQ(v, 0.0);
}

// A gain typed in the dialog takes effect at the next Step: the ramp follows the new gain.
TEST_F(CraLoops, AGainChangedInTheDialogActsAtTheNextStep)
{
    cCRA& c = App();
    c.dPHtop = 7.0;
    Mode(0, 0);
    StepTo(20.0);
    c.dKc[0] = 480.0;   // as "Update" copies it back
    EXPECT_EQ(c.pid.loops[0].Kc, 240.0);
    StepTo(21.0);
    EXPECT_EQ(c.pid.loops[0].Kc, 480.0);
    StepTo(40.0);
    const double before = c.dVNH3;
    StepTo(41.0);
    EXPECT_NEAR(c.dVNH3 - before, 480.0 * 0.15 / 300.0, 1e-9);
}

// One pass per second: a step of the shell runs at most one sample.
TEST_F(CraLoops, OnePassPerLoopPeriod)
{
    cCRA& c = App();
    StepTo(3.0);
    EXPECT_EQ(c.loopClock.tc, 3.0);
    theApp.m_dTime += 2.5;   // a late step
    c.Step();
    EXPECT_EQ(c.loopClock.tc, 4.0);
}

} // namespace

// The PID loop: coefficients, recurrence, controller clock, tuning check, MANUAL tracking, clamp.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "control/PidLoop.h"

namespace {

cPidLoop MakeLoop(double Kc, double Ti, double Td, double Tf, bool onError, double T = 1.0)
{
    cPidLoop l;
    l.SetTuning(Kc, Ti, Td, Tf, onError);
    l.ComputeCoefficients(T);
    return l;
}

TEST(PidLoop, CoefficientsWithoutFilterAtUnitInterval)
{
    const double Kc = 0.8, Ti = 100, Td = 2;
    for (bool onError : {false, true}) {
        const double f = onError ? 1 : 0;
        const cPidLoop l = MakeLoop(Kc, Ti, Td, 0.0, onError);
        EXPECT_DOUBLE_EQ(l.a0, Ti);
        EXPECT_DOUBLE_EQ(l.a1, -Ti);
        EXPECT_DOUBLE_EQ(l.a2, 0.0);
        EXPECT_DOUBLE_EQ(l.b0, Kc * (1 + Ti + Ti * Td * f));
        EXPECT_DOUBLE_EQ(l.b1, Kc * (-Ti - 2 * Ti * Td * f));
        EXPECT_DOUBLE_EQ(l.b2, Kc * Ti * Td * f);
        // The measurement always carries the derivative.
        EXPECT_DOUBLE_EQ(l.c0, Kc * (1 + Ti + Ti * Td));
        EXPECT_DOUBLE_EQ(l.c2, Kc * Ti * Td);
    }
}

TEST(PidLoop, WithoutDerivativeTheDerivativeModeChangesNothing)
{
    const cPidLoop a = MakeLoop(-40, 40, 0.0, 0.1, true);
    const cPidLoop b = MakeLoop(-40, 40, 0.0, 0.1, false);
    EXPECT_EQ(a.b0, b.b0);
    EXPECT_EQ(a.b1, b.b1);
    EXPECT_EQ(a.b2, b.b2);
    EXPECT_EQ(a.b0, a.c0);
    EXPECT_EQ(a.b1, a.c1);
    EXPECT_EQ(a.b2, a.c2);
    EXPECT_NEAR(a.a0 + a.a1 + a.a2, 0.0, 1e-12);
}

// The same law computed independently in parallel form with backward differences:
// u = u0 + Kc (e + I/Ti + Td D), I += T e, (T + Tf) D = Tf D' + x - x', x = f r - y.
TEST(PidLoop, RecurrenceMatchesParallelBackwardDifferences)
{
    struct Case { double Kc, Ti, Td, Tf, T; bool onError; };
    const Case cases[] = {{0.8, 100, 2, 0.1, 1.0, true}, {0.8, 100, 2, 0.1, 1.0, false},
                          {-40, 40, 2, 0.3, 0.5, true}, {-1.0, 30, 0, 0.1, 5.0, false}};
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> v(0, 100);
    for (const Case& c : cases) {
        cPidLoop loop = MakeLoop(c.Kc, c.Ti, c.Td, c.Tf, c.onError, c.T);
        const double f = c.onError ? 1 : 0;
        double y = 40, r = 40, u = 50;
        loop.Track(y, u);
        double I = 0, D = 0, xPrev = f * r - y;
        const double u0 = u;
        for (int k = 0; k < 50; ++k) {
            r = (k % 10 == 0) ? v(rng) : r;
            y = v(rng);
            u = loop.Update(r, y, u);
            const double e = r - y;
            I += c.T * e;
            const double x = f * r - y;
            D = (c.Tf * D + x - xPrev) / (c.T + c.Tf);
            xPrev = x;
            const double expected = u0 + c.Kc * (e + I / c.Ti + c.Td * D);
            ASSERT_NEAR(u, expected, 1e-9 * (1 + std::fabs(expected))) << "case Kc " << c.Kc << " step " << k;
        }
    }
}

TEST(PidLoop, ClampSendsNanAndInfinitiesToTheLimits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct { double in, out; } cases[] = {{50, 50}, {150, 100}, {-5, 0}, {nan, 100}, {inf, 100}, {-inf, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cPidLoop::Clamp(c.in, 100.0), c.out) << c.in;
}

TEST(PidLoop, ClampedOutputLeavesTheLimitAtOnceWhenTheErrorReverses)
{
    cPidLoop loop = MakeLoop(0.8, 20, 0, 0.1, true);
    double V = 50;
    loop.Track(40, V);
    for (int k = 0; k < 500; ++k) {
        const cPidBinding io{&loop, true, 90.0, 40.0, &V, 100.0};
        RunPidPass(&io, 1);
    }
    EXPECT_EQ(V, 100.0);
    const cPidBinding io{&loop, true, 10.0, 40.0, &V, 100.0};
    RunPidPass(&io, 1);
    EXPECT_LT(V, 100.0);
}

// Ti = 0 is no integral action: the parallel form without its integral term, filter included.
TEST(PidLoop, ZeroIntegralTimeIsProportionalAndDerivativeOnly)
{
    for (bool onError : {false, true}) {
        const double Kc = 0.8, Td = 2, Tf = 0.3, T = 0.5, f = onError ? 1 : 0;
        cPidLoop loop = MakeLoop(Kc, 0.0, Td, Tf, onError, T);
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> v(0, 100);
        double y = 40, r = 40, u = 50;
        loop.Track(y, u);
        double D = 0, xPrev = f * r - y;
        for (int k = 0; k < 50; ++k) {
            r = (k % 10 == 0) ? v(rng) : r;
            y = v(rng);
            u = loop.Update(r, y, u);
            const double x = f * r - y;
            D = (Tf * D + x - xPrev) / (T + Tf);
            xPrev = x;
            const double expected = 50 + Kc * ((r - y) - 0.0 + Td * D) - Kc * (40 - 40);
            ASSERT_NEAR(u, expected, 1e-9 * (1 + std::fabs(expected))) << "step " << k;
        }
    }
}

// Ti going to 0 and back in the middle of a run, compared with the incremental form
// du = Kc (de + T/Ti e + Td dD), whose integral term is simply absent while Ti is 0.
// (Without the derivative filter the recurrence is first order, so the two agree exactly
// across a change of Ti.)
TEST(PidLoop, IntegralTimeToZeroAndBackFollowsTheIncrementalForm)
{
    const double Kc = 1.5, Td = 1, T = 2;
    const double tis[] = {50, 0, 20, 0, 50};
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> v(30, 70);
    cPidLoop loop;
    double u = 50, ref = 50, ePrev = 0, xPrev = -40, dPrev = 0;
    loop.Track(40, u);
    for (int k = 0; k < 100; ++k) {
        const double ti = tis[k / 20];
        if (k % 20 == 0) {
            loop.SetTuning(Kc, ti, Td, 0.0, false);
            loop.ComputeCoefficients(T);
        }
        const double r = v(rng), y = v(rng);
        u = loop.Update(r, y, u);
        const double e = r - y, x = -y, d = (x - xPrev) / T;
        ref += Kc * ((e - ePrev) + (ti == 0 ? 0.0 : T / ti * e) + Td * (d - dPrev));
        ASSERT_NEAR(u, ref, 1e-9 * (1 + std::fabs(ref))) << "Ti " << ti << ", sample " << k;
        ePrev = e;
        xPrev = x;
        dPrev = d;
    }
}

// At rest, with the derivative filter, the output does not move when Ti goes to 0 and back.
TEST(PidLoop, IntegralTimeToZeroAndBackAtRestKeepsTheOutput)
{
    cPidLoop loop = MakeLoop(-40, 40, 2, 0.1, true, 0.5);
    double V = 63;
    loop.Track(45, V);
    for (double ti : {40.0, 0.0, 40.0, 0.0, 1e-3, 0.0}) {
        loop.SetTuning(-40, ti, 2, 0.1, true);
        loop.ComputeCoefficients(0.5);
        for (int k = 0; k < 10; ++k) {
            const cPidBinding io{&loop, true, 45.0, 45.0, &V, 100.0};
            RunPidPass(&io, 1);
            ASSERT_NEAR(V, 63.0, 1e-9) << "Ti " << ti;
        }
    }
}

// A constant error: with Ti = 0 the output stays where proportional action put it (no
// integral ramp and no limit); with Ti back the ramp Kc T/Ti e per sample returns.
TEST(PidLoop, ZeroIntegralTimeHoldsAConstantErrorAndRecovers)
{
    cPidLoop loop = MakeLoop(0.8, 0.0, 2, 0.1, true);
    double V = 50;
    loop.Track(40, V);
    const cPidBinding io{&loop, true, 45.0, 40.0, &V, 100.0};
    RunPidPass(&io, 1);
    const double first = V;
    EXPECT_GT(first, 50.0);
    EXPECT_LT(first, 100.0);
    for (int k = 0; k < 100; ++k)
        RunPidPass(&io, 1);
    EXPECT_NEAR(V, 50 + 0.8 * 5, 1e-9) << "proportional action only, once the derivative has died out";
    loop.SetTuning(0.8, 100, 2, 0.1, true);
    loop.ComputeCoefficients(1.0);
    double before = V;
    RunPidPass(&io, 1);
    EXPECT_GT(V - before, 0.0);
    EXPECT_LT(V - before, 0.8 * 5 / 100 + 1e-9) << "no jump when Ti comes back";
    for (int k = 0; k < 50; ++k)
        RunPidPass(&io, 1);
    before = V;
    RunPidPass(&io, 1);
    EXPECT_NEAR(V - before, 0.8 * 5 / 100, 1e-9) << "the integral ramp is back";
}

TEST(PidLoop, ManualToAutoIsBumpless)
{
    cPidLoop loop = MakeLoop(-40, 40, 2, 0.1, true);
    double V2 = 55;
    for (double manual : {55.0, 70.0, 63.0}) {   // the user moves the output in MANUAL
        V2 = manual;
        const cPidBinding io{&loop, false, 45.0, 45.0, &V2, 100.0};
        RunPidPass(&io, 1);
        EXPECT_EQ(V2, manual);
    }
    const cPidBinding io{&loop, true, 45.0, 45.0, &V2, 100.0};
    RunPidPass(&io, 1);
    EXPECT_NEAR(V2, 63.0, 1e-9);
}

// A MANUAL loop re-clamps the output it tracks unless its binding says it only tracks: then
// a value another controller left outside the range stays, and the loop tracks that value.
TEST(PidLoop, TrackingOnlyLoopLeavesAnOutputOutsideItsRange)
{
    for (const bool clamp : {true, false}) {
        cPidLoop loop = MakeLoop(5, 100, 0, 0.1, false);
        double V = 130.0;
        cPidBinding io{&loop, false, 40.0, 42.0, &V, 100.0};
        io.clampWhenManual = clamp;
        RunPidPass(&io, 1);
        EXPECT_EQ(V, clamp ? 100.0 : 130.0);
        EXPECT_EQ(loop.u1, 130.0) << "the loop tracks the value as it stood";
        EXPECT_EQ(loop.y0, 42.0);
    }
}

TEST(PidLoop, ControllerClockCatchesUpPassByPassAndResyncs)
{
    cPidClock clock;
    clock.Restart(1.0);
    bool resync = false;
    int passes = 0;
    while (clock.Due(3.0, resync)) ++passes;
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(clock.tc, 3.0);

    resync = true;
    passes = 0;
    while (clock.Due(7.5, resync)) ++passes;
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(clock.tc, 7.5);
    EXPECT_FALSE(resync);
}

TEST(PidLoop, TuningCheckReportsEachChangeOnce)
{
    cPidTuning seen;
    EXPECT_TRUE(seen.Check(0.8, 100, 2, 0.1, true));   // copies start at zero
    EXPECT_FALSE(seen.Check(0.8, 100, 2, 0.1, true));
    EXPECT_TRUE(seen.Check(0.8, 100, 2, 0.1, false));
    EXPECT_TRUE(seen.Check(0.8, 100, 2.5, 0.1, false));
    EXPECT_EQ(seen.Td, 2.5);
    EXPECT_FALSE(seen.Check(0.8, 100, 2.5, 0.1, false));
}

TEST(PidLoop, TuningsCheckOfSeveralLoopsUpdatesEveryCopy)
{
    // A change in loop 1 must not keep loop 2's copy from being brought up to date.
    cPidTuning seen[2];
    const double Kc[2] = {0.8, -40}, Ti[2] = {100, 40}, Td[2] = {2, 2}, Tf[2] = {0.1, 0.1};
    const bool onError[2] = {true, false};
    EXPECT_TRUE(PidTuningsChanged(seen, 2, Kc, Ti, Td, Tf, onError));
    EXPECT_EQ(seen[1].Kc, -40);
    EXPECT_FALSE(PidTuningsChanged(seen, 2, Kc, Ti, Td, Tf, onError));
}

TEST(PidLoop, PassReadsEveryOutputBeforeWritingAny)
{
    // Two loops writing the same member: each starts from the value of the previous pass.
    cPidLoop a = MakeLoop(1, 10, 0, 0.1, true), b = MakeLoop(1, 10, 0, 0.1, true);
    double shared = 50;
    a.Track(40, 50);
    b.Track(40, 50);
    const cPidBinding io[2] = {{&a, true, 45.0, 40.0, &shared, 100.0}, {&b, false, 45.0, 40.0, &shared, 100.0}};
    RunPidPass(io, 2);
    EXPECT_EQ(shared, 50.0);   // loop b (MANUAL) re-clamps the value it read, written last
    EXPECT_EQ(b.u1, 50.0);
}

} // namespace

// KAL's reservoir model and estimator against the figures worked out for it, a closed form
// (the linearisation point is an equilibrium) and finite differences.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/dmc/KalFilter.h"
#include "apps/dmc/KalPlant.h"
#include "numerics/MatrixM.h"

namespace {

struct Linear {
    cMatrix A{3, 3}, B{3, 3}, Phi{3, 3}, Gamma{3, 3};
    kal::cLinearPoint p{};
    Linear(double V, double C, double k, double Fa, double Fc) { p = kal::Linearise(V, C, k, Fa, Fc, 15.0, A, B, Phi, Gamma); }
};

// The concentration's rate of change per day.
double Rate(double V, double C, double k, double F, double Fc) { return (Fc - F * C) / V - k * C; }

struct Figure {
    const char* what;
    double value, expected, tolerance;
};

TEST(KalModel, LinearisationStepsAndPatternsWithinHalfTheLastDigit)
{
    // V 124, C 1.0, k 0.6, F1 50, F2 100 (Fa 75), Fc 200.
    Linear l(124, 1.0, 0.6, 75, 200);
    cMatrix steps(24, 3);
    kal::SimulateStepResponses(l.Phi, l.Gamma, 24, 40, steps);
    const double d600 = 0.25 + 1.0 / 86400;
    const Figure figures[] = {
        {"C*", l.p.C, 1.1693, 5e-5},
        {"Fc*", l.p.Fc, 174.70, 5e-3},
        {"A(2,1)", l.A.At(2, 1), -0.005658, 5e-7},
        {"A(2,2)", l.A.At(2, 2), -1.204839, 5e-7},
        {"A(2,3)", l.A.At(2, 3), -1.169344, 5e-7},
        {"Fc at 1", steps.At(1, 1), 5.5776e-05, 5e-10},
        {"F1 at 1", steps.At(1, 2), -6.5354e-05, 5e-10},
        {"F2 at 1", steps.At(1, 3), 1.3267e-07, 5e-12},
        {"Fc at 23", steps.At(23, 1), 1.1718e-03, 5e-8},
        {"F1 at 23", steps.At(23, 2), -1.4380e-03, 5e-8},
        {"F2 at 23", steps.At(23, 3), 6.7693e-05, 5e-10},
        {"Fc at 24", steps.At(24, 1), 1.1718e-03, 5e-8},
        {"F1 at 24", steps.At(24, 2), -1.4380e-03, 5e-8},
        {"F2 at 24", steps.At(24, 3), 6.7693e-05, 5e-10},
        // Patterns with the defaults (k0 0.6, amplitude 1.25, base demand 100, amplitude 125).
        {"k Sunday 00:00", kal::DecayPattern(0, 0, 0.6, 1.25, 2.5), 0.9125, 5e-5},
        {"F2 Sunday 00:00", kal::DemandPattern(0, 0, 100, 125, 250), 51.39, 5e-3},
        {"F2 Sunday 06:00", kal::DemandPattern(0.25, 0.25 / 7, 100, 125, 250), 98.77, 5e-3},
        {"F2 Sunday 06:00:01", kal::DemandPattern(d600, d600 / 7, 100, 125, 250), 48.77, 5e-3},
        {"k below 0", kal::DecayPattern(0, 0, -1, 1.25, 2.5), 0.0, 0.0},
        {"F2 above 250", kal::DemandPattern(0.5, 0.5, 400, 125, 250), 250.0, 0.0},
        {"day fraction", kal::DayFraction(6, 0, 0), 0.25, 0.0},
        {"week fraction", kal::WeekFraction(3, 0.5), 0.5, 0.0},
    };
    for (const Figure& f : figures)
        EXPECT_NEAR(f.value, f.expected, f.tolerance) << f.what;
}

TEST(KalModel, LinearisationIsTheModelsJacobianAboutAnEquilibrium)
{
    struct Point { double V, C, k, Fa, Fc; };
    const Point points[] = {{124, 1.0, 0.6, 75, 200}, {40, 0.3, 1.9, 120, 20}, {230, 2.2, 0.05, 10, 240}};
    for (const Point& q : points) {
        Linear l(q.V, q.C, q.k, q.Fa, q.Fc);
        const double C = l.p.C, V = l.p.V, k = l.p.k;
        // Fc* holds C* steady; C* lies midway between C and the steady state of Fc.
        EXPECT_NEAR(Rate(V, C, k, q.Fa, l.p.Fc), 0.0, 1e-9);
        EXPECT_NEAR(C, (q.C + q.Fc / (q.Fa + q.k * q.V)) / 2, 1e-12);
        // Finite differences of the rate (the flow in the state Jacobian is Fa).
        const double h = 1e-6;
        EXPECT_NEAR(l.A.At(2, 1), (Rate(V + h, C, k, q.Fa, l.p.Fc) - Rate(V - h, C, k, q.Fa, l.p.Fc)) / (2 * h), 1e-6);
        EXPECT_NEAR(l.A.At(2, 2), (Rate(V, C + h, k, q.Fa, l.p.Fc) - Rate(V, C - h, k, q.Fa, l.p.Fc)) / (2 * h), 1e-6);
        EXPECT_NEAR(l.A.At(2, 3), (Rate(V, C, k + h, q.Fa, l.p.Fc) - Rate(V, C, k - h, q.Fa, l.p.Fc)) / (2 * h), 1e-6);
        EXPECT_NEAR(l.B.At(2, 3), (Rate(V, C, k, q.Fa, l.p.Fc + h) - Rate(V, C, k, q.Fa, l.p.Fc - h)) / (2 * h), 1e-6);
        EXPECT_DOUBLE_EQ(l.B.At(2, 1), -C / V);
        EXPECT_DOUBLE_EQ(l.B.At(1, 1), 1.0);
        EXPECT_DOUBLE_EQ(l.B.At(1, 2), -1.0);
        // Phi = I + A 15 / 86400, Gamma = B 15 / 86400; the volume row and the decay rate row
        // are the identity.
        for (unsigned i = 1; i <= 3; ++i)
            for (unsigned j = 1; j <= 3; ++j) {
                EXPECT_DOUBLE_EQ(l.Phi.At(i, j), l.A.At(i, j) * 15 / 86400 + (i == j ? 1 : 0));
                EXPECT_DOUBLE_EQ(l.Gamma.At(i, j), l.B.At(i, j) * 15 / 86400);
                if (i != 2) {
                    EXPECT_EQ(l.A.At(i, j), 0.0);
                }
            }
    }
}

TEST(KalModel, NoOutflowAndNoDecayHoldsTheConcentrationWithZeroDosing)
{
    Linear l(124, 0.8, 0.0, 0.0, 30);
    EXPECT_DOUBLE_EQ(l.p.C, 0.8);
    EXPECT_DOUBLE_EQ(l.p.Fc, 0.0);
    for (unsigned i = 1; i <= 3; ++i)
        for (unsigned j = 1; j <= 3; ++j) {
            EXPECT_TRUE(std::isfinite(l.Phi.At(i, j)));
            EXPECT_TRUE(std::isfinite(l.Gamma.At(i, j)));
        }
}

TEST(KalModel, LevelControlSwitchesOnCrossingsOnly)
{
    struct Case { double V, VPrev, F1, expected; };
    const Case cases[] = {
        {40, 40.1, 50, 150},   // falls to the low threshold
        {39, 38, 50, 50},      // already below: no crossing
        {170, 169.9, 150, 50}, // rises to the high threshold
        {171, 172, 150, 150},  // already above
        {100, 101, 300, 250},  // clamped to the inflow range
    };
    for (const Case& c : cases) {
        double F1 = c.F1;
        kal::LevelControl(c.V, c.VPrev, 40, 170, 50, 150, 250, F1);
        EXPECT_EQ(F1, c.expected) << "V " << c.V << " from " << c.VPrev;
    }
}

} // namespace

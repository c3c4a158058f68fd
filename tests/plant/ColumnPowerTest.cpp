// Many steps of one mode: the transition power and the forced response against
// plain products and sums, against integrating steps, and a mass balance.
#include "ColumnSetup.h"

#include "plant/Plant_Block.h"

#include <gtest/gtest.h>

#include <string>

namespace {

cMatrix Power(const cMatrix& r, int m)
{
    cMatrix p = r;
    for (int j = 2; j <= m; ++j)
        p = p * r;
    return p;
}

cMatrix SequentialSum(const cMatrix& R, const cMatrix& r, int m)
{
    cMatrix g = r;
    for (int j = 2; j <= m; ++j)
        g = R * g + r;
    return g;
}

TEST(ColumnPower, FiveStepsAgainstPlainProducts)
{
    CPlantBlock b;
    NineCells(4).ApplyTo(b);
    cPlantElement& e = b;  // the application drives its columns through the element slots
    e.Simulate(-1.0);
    const cMatrix R = e.GetTransitionPower(1, 1);
    const cMatrix r = e.GetForcedResponse(1, 1);
    ASSERT_EQ(R.Rows(), 30u);
    ASSERT_EQ(r.Rows(), 30u);
    EXPECT_LT(RelativeDifference(b.GetTransitionPower(5, 1), R * R * R * R * R), 1e-13);
    EXPECT_LT(RelativeDifference(b.GetForcedResponse(5, 1), r + R * r + R * R * r + R * R * R * r + R * R * R * R * r),
              1e-13);
    // n and k enter only as their product.
    EXPECT_LT(RelativeDifference(b.GetTransitionPower(3, 4), Power(R, 12)), 1e-12);
    EXPECT_LT(RelativeDifference(b.GetForcedResponse(4, 3), SequentialSum(R, r, 12)), 1e-12);
}

// n k of 1 or less: one step, which a real step from the same state reproduces before clamping.
TEST(ColumnPower, OneStepPairIsTheStep)
{
    for (int mode = 1; mode <= 7; ++mode) {
        CPlantBlock b;
        NineCells(mode).ApplyTo(b);
        b.Simulate(-1.0);
        ASSERT_EQ(b.Prop[15], mode);
        const cMatrix z0 = Reduced(b.Xvec, 9);
        const cMatrix R = b.GetTransitionPower(1, 1);
        const cMatrix r = b.GetForcedResponse(1, 1);
        for (int m : {0, -1}) {
            EXPECT_EQ(b.GetTransitionPower(m, 1).IsEqual(R), 1) << mode;
            EXPECT_EQ(b.GetForcedResponse(1, m).IsEqual(r), 1) << mode;
        }
        b.Simulate(1.0);
        EXPECT_LT(RelativeDifference(Reduced(b.Xvec, 9), R * z0 + r), 1e-14) << mode;
    }
}

TEST(ColumnPower, ForcedResponseByDoublingAgreesWithTheSequentialSum)
{
    for (int mode = 1; mode <= 7; ++mode) {
        CPlantBlock b;
        NineCells(mode).ApplyTo(b);
        b.Simulate(-2.0);
        const cMatrix R = b.GetTransitionPower(1, 1);
        const cMatrix r = b.GetForcedResponse(1, 1);
        for (int m : {2, 37, 1000}) {
            EXPECT_LT(RelativeDifference(b.GetForcedResponse(m, 1), SequentialSum(R, r, m)), 1e-10)
                << "mode " << mode << " m " << m;
        }
        EXPECT_LT(RelativeDifference(b.GetTransitionPower(37, 1), Power(R, 37)), 1e-10) << mode;
    }
}

// MLD's order of requests: 20 multiples of one duration, then a shorter one again.
TEST(ColumnPower, GrowingHorizonsAgreeWithPlainProducts)
{
    CPlantBlock b;
    NineCells(7).ApplyTo(b);
    b.Simulate(-2.0);
    const cMatrix R = b.GetTransitionPower(1, 1);
    const cMatrix r = b.GetForcedResponse(1, 1);
    cMatrix power = R, sum = r;
    int steps = 1;
    for (int d = 1; d <= 20; ++d) {
        for (; steps < 5 * 3 * d; ++steps) {
            power = R * power;
            sum = R * sum + r;
        }
        EXPECT_LT(RelativeDifference(b.GetTransitionPower(5, 3 * d), power), 1e-10) << d;
        EXPECT_LT(RelativeDifference(b.GetForcedResponse(5, 3 * d), sum), 1e-10) << d;
    }
    EXPECT_LT(RelativeDifference(b.GetTransitionPower(7, 1), Power(R, 7)), 1e-12);
    EXPECT_LT(RelativeDifference(b.GetForcedResponse(7, 1), SequentialSum(R, r, 7)), 1e-12);
    EXPECT_LT(RelativeDifference(b.GetForcedResponse(9, 1), SequentialSum(R, r, 9)), 1e-12);
    EXPECT_LT(RelativeDifference(b.GetTransitionPower(9, 1), Power(R, 9)), 1e-12);
    // A new step starts afresh.
    b.Set[6] = 0;
    b.Simulate(-2.0);
    const cMatrix R6 = b.GetTransitionPower(1, 1);
    EXPECT_LT(RelativeDifference(b.GetTransitionPower(10, 1), Power(R6, 10)), 1e-12);
}

// 4096 steps and more use every binary digit.
TEST(ColumnPower, PowersBeyondTwelveDigits)
{
    CPlantBlock b;
    NineCells(1).ApplyTo(b);
    b.Simulate(-1.0);
    const cMatrix R = b.GetTransitionPower(1, 1);
    cMatrix sq = R;
    for (int j = 0; j < 12; ++j)
        sq = sq * sq;  // R^4096
    EXPECT_LT(RelativeDifference(b.GetTransitionPower(4096, 1), sq), 1e-10);
    EXPECT_LT(RelativeDifference(b.GetTransitionPower(4097, 1), sq * R), 1e-10);
    const cMatrix r = b.GetForcedResponse(1, 1);
    EXPECT_LT(RelativeDifference(b.GetForcedResponse(4097, 1), SequentialSum(R, r, 4097)), 1e-10);
}

// A linear model stepped m times lands where the prediction says; the gas and
// adsorbed amounts together change by exactly what the streams bring and take.
TEST(ColumnPower, StepsFollowThePredictionAndConserveMass)
{
    const int m = 20;
    const double h = 1.0;
    for (int mode = 1; mode <= 7; ++mode) {
        CPlantBlock b;
        ColumnSetup s = NineCells(mode);
        s.ApplyTo(b);
        b.Simulate(-h);
        const cMatrix z0 = Reduced(b.Xvec, 9);
        const cMatrix predicted = b.GetTransitionPower(m, 1) * z0 + b.GetForcedResponse(m, 1);

        auto content = [&b] {
            double w = 0;
            for (int i = 1; i <= 9; ++i)
                w += b.OutStrProp[i][4];
            return b.Prop[1] * 1800.0 + w;
        };
        const double net = s.F1 + s.F3 - s.F2 - s.F4;
        for (int step = 1; step <= m; ++step) {
            const double before = content();
            b.Simulate(h);
            ASSERT_EQ(b.Prop[15], mode) << step;
            EXPECT_NEAR(content() - before, h * net, 1e-9) << "mode " << mode << " step " << step;
        }
        EXPECT_LT(RelativeDifference(Reduced(b.Xvec, 9), predicted), 1e-12) << "mode " << mode;
    }
}

} // namespace

// Stock-blend optimiser: exact solve, MANUAL consistencies and the coordinate search.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/multi_loop/PshOptimiser.h"
#include "apps/multi_loop/PshPlant.h"

namespace {

using psh::BlendProblem;

// The blend the plant computes from the present flows and consistencies, into p.
void SetBlend(BlendProblem& p)
{
    const psh::BlendValues b = psh::Blend(p.F[0], p.F[1], p.F[2], p.F[3], p.C[0], p.C[1], p.C[2], p.C[3]);
    p.f = b.f;
    p.c = b.c;
    p.r1 = b.r1;
    p.r2 = b.r2;
    p.r3 = b.r3;
}

// The restart state of the application: flows, consistencies, setpoints, limits
// and the blend the plant computes from them.
BlendProblem RestartProblem()
{
    BlendProblem p;
    const double F[4] = {10, 20, 20, 50};
    const double C[4] = {4, 4.5, 4.5, 4};
    for (int i = 0; i < 4; ++i) {
        p.F[i] = F[i];
        p.C[i] = C[i];
        p.Csp[i] = C[i];
        p.Cmax[i] = 5;
    }
    p.r1sp = 10;
    p.r2sp = 20;
    p.r3sp = 20;
    p.csp = 3;
    p.fsp = 80;
    p.cLow = 2;
    p.r1Low = 5;
    p.r2Low = 5;
    p.r3Low = 10;
    p.cHigh = 4.5;
    p.r1High = 20;
    p.r2High = 20;
    p.r3High = 40;
    p.fSpan = 100;
    p.L = 70;
    p.Lsp = 70;
    const double w[7] = {5, 5, 5, 50, 25, 5, 0.25};
    for (int i = 0; i < 7; ++i)
        p.w[i] = w[i];
    SetBlend(p);
    return p;
}

// Independent solution of the blend balance: stock i carries the fibre share
// R_i (R_4 = 100 - R_1 - R_2 - R_3), so F_i*C_i = k*R_i, and the flows add up to fsp.
void ClosedFormFlows(const double R[3], const double C[4], double fsp, double out[4])
{
    const double share[4] = {R[0], R[1], R[2], 100.0 - R[0] - R[1] - R[2]};
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
        sum += share[i] / C[i];
    for (int i = 0; i < 4; ++i)
        out[i] = fsp * (share[i] / C[i]) / sum;
}

bool Admissible(const BlendProblem& p)
{
    const psh::BlendValues b = psh::Blend(p.F[0], p.F[1], p.F[2], p.F[3], p.C[0], p.C[1], p.C[2], p.C[3]);
    return p.r1Low <= b.r1 && b.r1 <= p.r1High && p.r2Low <= b.r2 && b.r2 <= p.r2High
        && p.r3Low <= b.r3 && b.r3 <= p.r3High && p.cLow <= b.c && b.c <= p.cHigh
        && 0.0 <= b.f && b.f <= p.fSpan;
}

TEST(PshOptimiser, ManualTakesConsistencySetpointsWithinMaxima)
{
    BlendProblem p = RestartProblem();
    p.Csp[1] = 6;   // above its maximum of 5
    p.Csp[2] = 3.25;
    p.unconverged = true;
    psh::RunManual(p);
    EXPECT_FALSE(p.unconverged);
    EXPECT_DOUBLE_EQ(p.C[0], 4);
    EXPECT_DOUBLE_EQ(p.C[1], 5);
    EXPECT_DOUBLE_EQ(p.C[2], 3.25);
    const double F[4] = {10, 20, 20, 50};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.F[i], F[i]);
}

struct SolveCase {
    double R[3];
    double Csp[4];
    double fsp;
};

TEST(PshOptimiser, AutoOldMatchesIndependentSolveWithinSpans)
{
    const SolveCase cases[] = {
        {{10, 20, 20}, {4, 4, 4, 4}, 80},       // equal consistencies: 8, 16, 16, 40
        {{10, 20, 20}, {4, 4.5, 4.5, 4}, 80},   // restart consistencies: F4 above its span
        {{15, 5, 30}, {2.5, 3, 4.75, 3.5}, 60},
        {{25, 25, 25}, {1, 2, 3, 4}, 100},      // stock 1 wants more than its span
    };
    for (const SolveCase& sc : cases) {
        BlendProblem p = RestartProblem();
        for (int i = 0; i < 4; ++i)
            p.Csp[i] = sc.Csp[i];
        p.r1sp = sc.R[0];
        p.r2sp = sc.R[1];
        p.r3sp = sc.R[2];
        p.fsp = sc.fsp;
        p.unconverged = true;
        psh::RunAutoOld(p);
        EXPECT_FALSE(p.unconverged);
        double expected[4];
        ClosedFormFlows(sc.R, sc.Csp, sc.fsp, expected);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(p.C[i], sc.Csp[i]);
            EXPECT_NEAR(p.F[i], std::fmin(40.0, std::fmax(0.0, expected[i])), 1e-9) << "stock " << i + 1;
        }
    }
}

TEST(PshOptimiser, AutoOldSplitsEqualConsistenciesByFraction)
{
    BlendProblem p = RestartProblem();
    for (double& c : p.Csp)
        c = 4;
    psh::RunAutoOld(p);
    const double F[4] = {8, 16, 16, 40};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(p.F[i], F[i], 1e-9);

    BlendProblem q = RestartProblem();   // 4, 4.5, 4.5, 4: F4 = 41.860 limited to 40
    psh::RunAutoOld(q);
    EXPECT_NEAR(q.F[0], 8.372, 5e-4);
    EXPECT_NEAR(q.F[1], 14.884, 5e-4);
    EXPECT_NEAR(q.F[2], 14.884, 5e-4);
    EXPECT_EQ(q.F[3], 40.0);
}

TEST(PshOptimiser, AutoOldWithSingularBalanceStopsAllFlows)
{
    // Shares 0, 100, 100 leave -100 for stock 4; with these consistencies the
    // fibre balance has no scale (the sum of share/C is 0).
    BlendProblem p = RestartProblem();
    const double Csp[4] = {1, 2, 2, 1};
    for (int i = 0; i < 4; ++i)
        p.Csp[i] = Csp[i];
    p.r1sp = 0;
    p.r2sp = 100;
    p.r3sp = 100;
    psh::RunAutoOld(p);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.F[i], 0.0);
}

TEST(PshOptimiser, AutoNewFromAdmissibleBlendEndsAdmissibleAndBetter)
{
    BlendProblem p = RestartProblem();
    const double F[4] = {10, 14, 14, 40};
    for (int i = 0; i < 4; ++i) {
        p.F[i] = F[i];
        p.C[i] = 4;
    }
    SetBlend(p);
    ASSERT_TRUE(Admissible(p));
    const double y0[5] = {p.r1, p.r2, p.r3, p.c, p.f};
    const double start = psh::SearchObjective(p, y0, p.C);
    for (int run = 0; run < 3; ++run) {
        psh::RunAutoNew(p);
        ASSERT_FALSE(p.unconverged) << "run " << run;
        EXPECT_TRUE(Admissible(p));
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(p.F[i], 0.0);
            EXPECT_LE(p.F[i], 40.0);
            EXPECT_GE(p.C[i], 0.0);
            EXPECT_LE(p.C[i], 5.0);
        }
        SetBlend(p);
    }
    const double y1[5] = {p.r1, p.r2, p.r3, p.c, p.f};
    EXPECT_LT(psh::SearchObjective(p, y1, p.C), start);
}

// A problem in exact binary arithmetic: flow steps of 0.25 (spans 50), wide limits,
// only the flow error weighted.
BlendProblem FlowOnlyProblem(double fsp)
{
    BlendProblem p = RestartProblem();
    const double F[4] = {10, 20, 20, 30};
    for (int i = 0; i < 4; ++i) {
        p.F[i] = F[i];
        p.C[i] = 4;
        p.Csp[i] = 4;
        p.FSpan[i] = 50;
    }
    p.r1Low = p.r2Low = p.r3Low = p.cLow = 0;
    p.r1High = p.r2High = p.r3High = 100;
    p.cHigh = 10;
    for (double& w : p.w)
        w = 0;
    p.w[5] = 1;
    p.fsp = fsp;
    SetBlend(p);
    p.f = 80;
    return p;
}

TEST(PshOptimiser, AutoNewTiesTakeLowestVariableFirst)
{
    // f is one step above fsp: lowering any flow removes the error exactly, and
    // the first candidate met (F1 down) is the one taken.
    BlendProblem p = FlowOnlyProblem(79.75);
    psh::RunAutoNew(p);
    EXPECT_FALSE(p.unconverged);
    const double down[4] = {9.75, 20, 20, 30};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.F[i], down[i]) << "stock " << i + 1;

    // One step below: only increases help; again F1 is taken.
    BlendProblem q = FlowOnlyProblem(80.25);
    psh::RunAutoNew(q);
    const double up[4] = {10.25, 20, 20, 30};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(q.F[i], up[i]) << "stock " << i + 1;
}

TEST(PshOptimiser, AutoNewDropsNegligibleLastMove)
{
    BlendProblem p = FlowOnlyProblem(79.75);
    p.w[5] = 1e-9;   // one move gains 2.5e-10 < 1e-08
    psh::RunAutoNew(p);
    EXPECT_FALSE(p.unconverged);
    EXPECT_EQ(p.F[0], 10.0);
}

TEST(PshOptimiser, AutoNewPullsOutOfBoundValuesAndKeepsThem)
{
    // No weight at all: no candidate improves, the search converges at once;
    // F4 (50, above its span 40) and C2 (6, above Cmax 5) stay on their bounds.
    BlendProblem p = RestartProblem();
    p.r1Low = p.r2Low = p.r3Low = p.cLow = 0;
    p.r1High = p.r2High = p.r3High = 100;
    p.cHigh = 10;
    p.C[1] = 6;
    for (double& w : p.w)
        w = 0;
    psh::RunAutoNew(p);
    EXPECT_FALSE(p.unconverged);
    const double F[4] = {10, 20, 20, 40};
    const double C[4] = {4, 5, 4.5, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.F[i], F[i]);
        EXPECT_EQ(p.C[i], C[i]);
    }
}

TEST(PshOptimiser, AutoNewFallsBackToSolve)
{
    // From the restart blend (r2 and r3 above their high limits) no single step
    // reaches an admissible blend.
    BlendProblem r = RestartProblem();
    BlendProblem rs = r;
    psh::SolveBlend(rs);
    psh::RunAutoNew(r);
    EXPECT_TRUE(r.unconverged);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.F[i], rs.F[i]);

    // No fraction of stock 3 reaches 101 %: no admissible neighbour at all.
    BlendProblem p = RestartProblem();
    p.r3Low = 101;
    BlendProblem solved = p;
    psh::SolveBlend(solved);
    psh::RunAutoNew(p);
    EXPECT_TRUE(p.unconverged);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.F[i], solved.F[i]);
        EXPECT_EQ(p.C[i], solved.C[i]);
    }

    // Far from the target: 1000 single steps are not enough to get there.
    BlendProblem q = RestartProblem();
    q.r1Low = q.r2Low = q.r3Low = q.cLow = 0;
    q.r1High = q.r2High = q.r3High = 100;
    q.cHigh = 10;
    for (int i = 0; i < 4; ++i) {
        q.F[i] = 0;
        q.C[i] = 0;
        q.Csp[i] = 10;
        q.Cmax[i] = 10;
    }
    q.f = q.c = q.r1 = q.r2 = q.r3 = 0;
    q.fsp = 100;
    for (double& w : q.w)
        w = 0;
    q.w[4] = 1;
    q.w[5] = 1;
    BlendProblem qs = q;
    psh::SolveBlend(qs);
    psh::RunAutoNew(q);
    EXPECT_TRUE(q.unconverged);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(q.F[i], qs.F[i]);
}

} // namespace

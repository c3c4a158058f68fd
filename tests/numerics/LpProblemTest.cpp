// The linear-program object: row order handed to cSimplex, the solution and the
// slacks read back, and the same object through lp_solve.
#include "numerics/LpProblem.h"
#include "numerics/LpSolve.h"
#include "numerics/Simplex.h"

#include "LpProblems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Rows added out of kind order: maximise 3 + x1 + 2 x2 with
//   r0: x1 + x2 >= 1   r1: x1 <= 3   r2: x2 <= 2   r3: x1 - x2 = 1   r4: x1 + x2 <= 10
// Optimum x = (3, 2), z = 10; slacks: r0 4, r1 0, r2 0, r4 5.
LpProblem Mixed()
{
    LpProblem p(2);
    p.c0 = 3.0;
    p.c = {1.0, 2.0};
    p.Add({1, 1}, LpRowKind::GreaterEq, 1);
    p.Add({1, 0}, LpRowKind::LessEq, 3);
    p.Add({0, 1}, LpRowKind::LessEq, 2);
    p.Add({1, -1}, LpRowKind::Equal, 1);
    p.Add({1, 1}, LpRowKind::LessEq, 10);
    return p;
}

TEST(LpProblem, SolverOrderAndSlacks)
{
    const LpProblem p = Mixed();
    // The <= rows come first, then >=, then =, each kind in the order added: r1, r2, r4, r0, r3.
    const std::vector<int> order = {1, 2, 4, 0, 3};
    EXPECT_EQ(p.SolverOrder(), order);
    // Indexed by solver row: r1 and r2 are tight at (3, 2), r4 has 10 - 5 = 5, r0 has 5 - 1 = 4,
    // and the equality has none.
    const double slack[] = {0.0, 0.0, 5.0, 4.0, 0.0};

    // Both solvers must agree on the solver order and report slacks in it; SCOPED_TRACE tags each
    // failure with the solution's code.
    for (const LpSolution& s : {p.SolveSimplex(1e-12), SolveLpSolve(p)}) {
        SCOPED_TRACE(s.code);
        ASSERT_EQ(s.status, LpStatus::Optimal);
        EXPECT_NEAR(s.z, 10.0, 1e-12);
        ASSERT_EQ(s.x.size(), 2u);
        EXPECT_NEAR(s.x[0], 3.0, 1e-12);
        EXPECT_NEAR(s.x[1], 2.0, 1e-12);
        EXPECT_EQ(s.solverRow, order);
        ASSERT_EQ(s.slack.size(), 5u);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(s.slack[k], slack[k], 1e-12) << "solver row " << k + 1;
    }
}

TEST(LpProblem, NormaliseFlipsNegativeRightHandSides)
{
    LpProblem p(2);
    // A row with b below zero is multiplied by -1 and, if an inequality, its kind is flipped: x1 -
    // 2 x2 <= -1 becomes -x1 + 2 x2 >= 1.
    p.Add({1, -2}, LpRowKind::LessEq, -1);
    p.Add({-1, 0}, LpRowKind::GreaterEq, -4);
    // -0.0 does not compare below zero, so this row keeps its coefficients.
    p.Add({1, 1}, LpRowKind::Equal, -0.0);
    p.Add({2, 1}, LpRowKind::Equal, -3);
    p.Normalise();
    EXPECT_EQ(p.rows[0].kind, LpRowKind::GreaterEq);
    EXPECT_EQ(p.rows[0].a, (std::vector<double>{-1, 2}));
    EXPECT_EQ(p.rows[0].b, 1.0);
    EXPECT_EQ(p.rows[1].kind, LpRowKind::LessEq);
    EXPECT_EQ(p.rows[1].b, 4.0);
    EXPECT_EQ(p.rows[2].a, (std::vector<double>{1, 1})); // -0.0 stays
    EXPECT_EQ(p.rows[3].kind, LpRowKind::Equal);
    EXPECT_EQ(p.rows[3].a, (std::vector<double>{-2, -1}));
    EXPECT_EQ(p.rows[3].b, 3.0);
}

TEST(LpProblem, OutcomesOtherThanOptimumLeaveZeros)
{
    struct Case
    {
        const char* name;
        LpProblem p;
        LpStatus status;
        int code;
    };
    LpProblem infeasible(1);
    infeasible.c = {1};
    infeasible.Add({1}, LpRowKind::LessEq, 1);
    infeasible.Add({1}, LpRowKind::GreaterEq, 2);
    LpProblem unbounded(1);
    unbounded.c = {1};
    unbounded.Add({1}, LpRowKind::GreaterEq, 1);
    LpProblem negative(1);
    // Left un-normalised, so SolveSimplex itself meets b = -1 and stops with kNegativeRhs.
    negative.Add({1}, LpRowKind::LessEq, -1);
    // 300 columns with no rows, and 300 rows of one column, are both refused with kTooLarge.
    LpProblem tooWide(300);
    LpProblem tooTall(1);
    for (int i = 0; i < 300; ++i)
        tooTall.Add({1}, LpRowKind::LessEq, 1);
    for (const Case& c : {Case{"infeasible", infeasible, LpStatus::Infeasible, cSimplex::kInfeasible},
                          Case{"unbounded", unbounded, LpStatus::Unbounded, cSimplex::kUnbounded},
                          Case{"negative rhs", negative, LpStatus::Other, cSimplex::kNegativeRhs},
                          Case{"300 variables", tooWide, LpStatus::Other, cSimplex::kTooLarge},
                          Case{"300 rows", tooTall, LpStatus::Other, cSimplex::kTooLarge}}) {
        SCOPED_TRACE(c.name);
        const LpSolution s = c.p.SolveSimplex();
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.code, c.code);
        // A solve that stops short still fills x with n zeros and slack with one zero per row.
        EXPECT_EQ(s.x, std::vector<double>(static_cast<size_t>(c.p.n), 0.0));
        EXPECT_EQ(s.slack, std::vector<double>(c.p.rows.size(), 0.0));
    }
}

TEST(LpProblem, ExchangeBoundReachesTheSolver)
{
    LpProblem p(2);
    p.c = {1, 1};
    p.Add({1, 0}, LpRowKind::LessEq, 1);
    p.Add({0, 1}, LpRowKind::LessEq, 2);
    // Reaching (1, 2) from the origin needs more than one exchange, so a bound of 1 stops early
    // while 0 lets the solver reach the optimum.
    EXPECT_EQ(p.SolveSimplex(1e-12, 1).code, cSimplex::kExchangeLimit);
    EXPECT_EQ(p.SolveSimplex(1e-12, 0).code, cSimplex::kOptimal);
}

// The slacks read from the basis agree with the rows at the point found, on
// generated problems of the DMC and network shapes (every row kind, degenerate
// rows, flipped rows).
TEST(LpProblem, SlacksMatchTheRowsAtTheOptimum)
{
    // A fixed seed keeps the sixty problems, and any failure, reproducible.
    std::mt19937 gen(71);
    int optimal = 0;
    for (int t = 0; t < 60; ++t) {
        // t modulo 3 cycles through network, DMC and degenerate shapes, twenty of each.
        const LpProblem p = t % 3 == 0 ? lptest::NetworkShaped(gen, 6, 10, false)
                            : t % 3 == 1 ? lptest::DmcShaped(gen, 2, 3, 2, 6)
                                         : lptest::Degenerate(gen, 4);
        const LpSolution s = p.SolveSimplex();
        if (s.status != LpStatus::Optimal)
            continue;
        ++optimal;
        for (size_t k = 0; k < s.solverRow.size(); ++k) {
            // solverRow[k] names the problem row behind solver row k, so the check follows the
            // solver's order.
            const LpRow& r = p.rows[static_cast<size_t>(s.solverRow[k])];
            double ax = 0.0;
            for (int j = 0; j < p.n; ++j)
                ax += r.a[static_cast<size_t>(j)] * s.x[static_cast<size_t>(j)];
            // Slack is b - ax for <=, ax - b for >= and zero for =; the tolerance grows with |b|
            // above 1.
            const double want = r.kind == LpRowKind::LessEq ? r.b - ax : r.kind == LpRowKind::GreaterEq ? ax - r.b : 0.0;
            EXPECT_NEAR(s.slack[k], want, 1e-9 * std::max(1.0, std::fabs(r.b))) << p.name << " case " << t << " row " << k;
        }
    }
    // More than half the problems must be optimal, so the check cannot pass by skipping most of
    // them.
    EXPECT_GT(optimal, 30);
}

} // namespace

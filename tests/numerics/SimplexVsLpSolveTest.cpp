// cSimplex against lp_solve on generated problems of the shapes the applications build.
#include "LpProblems.h"
#include "numerics/LpSolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

using namespace lptest;

// Solves with both and compares status, optimum and feasibility of the point.
void Compare(const LpProblem& p, std::map<LpStatus, int>* tally = nullptr);

// Takes the map by non-const reference because operator[] inserts a zero count for any outcome
// that never occurred, so a run with no infeasible problems still prints "0 infeasible".
std::string Tally(std::map<LpStatus, int>& t)
{
    return testing::PrintToString(t[LpStatus::Optimal]) + " optimal, " + testing::PrintToString(t[LpStatus::Unbounded]) +
           " unbounded, " + testing::PrintToString(t[LpStatus::Infeasible]) + " infeasible";
}

void Compare(const LpProblem& p, std::map<LpStatus, int>* tally)
{
    // lp_solve is the reference: its status decides what is expected, and a status of Other stops
    // the comparison through the fatal assertion, with its raw code in the message.
    const LpSolution ref = SolveLpSolve(p);
    const LpSolution got = p.SolveSimplex();
    SCOPED_TRACE(testing::Message() << p.name << " n=" << p.n << " m=" << p.rows.size() << " (le "
                                    << p.Count(LpRowKind::LessEq) << ", ge " << p.Count(LpRowKind::GreaterEq) << ", eq "
                                    << p.Count(LpRowKind::Equal) << ")\n"
                                    << Describe(p));
    ASSERT_NE(ref.status, LpStatus::Other) << "lp_solve code " << ref.code;
    // Statuses are compared as their names so that a mismatch prints readable outcomes rather than
    // enum values.
    ASSERT_EQ(ToString(got.status), std::string(ToString(ref.status))) << "cSimplex code " << got.code;
    // The tally is only counted once both solvers agree, so it holds only agreed outcomes.
    if (tally)
        ++(*tally)[ref.status];
    if (ref.status != LpStatus::Optimal)
        return;
    // Relative tolerance with a floor of 1: for ref.z = 5000 the bound is 5e-6, and for |ref.z|
    // below 1 it is an absolute 1e-9.
    EXPECT_NEAR(got.z, ref.z, 1e-9 * std::max(1.0, std::fabs(ref.z)));
    EXPECT_LT(MaxViolation(p, got.x), 1e-9);
    // Recomputing c·x from the returned point catches a solver whose reported optimum and point
    // disagree, which the check against lp_solve alone would miss.
    double z = 0.0;
    for (int k = 0; k < p.n; ++k)
        z += p.c[static_cast<size_t>(k)] * got.x[static_cast<size_t>(k)];
    EXPECT_NEAR(z, got.z, 1e-9 * std::max(1.0, std::fabs(got.z))) << "point does not give the reported optimum";
}

TEST(SimplexVsLpSolve, RandomDenseSmall)
{
    std::mt19937 gen(11);
    std::map<LpStatus, int> tally;
    for (int t = 0; t < 300; ++t) {
        // n and m each fall in 1..8.
        const int n = 1 + static_cast<int>(gen() % 8);
        const int m = 1 + static_cast<int>(gen() % 8);
        // Even and odd t alternate the generator's last flag, so half the problems are built each
        // way.
        const LpProblem p = RandomDense(gen, n, m, t % 2 == 0);
        Compare(p, &tally);
        // An ASSERT inside Compare only returns from Compare, so the loop must stop itself or one
        // failure would repeat for every remaining problem.
        if (HasFatalFailure())
            return;
    }
    // Records the outcome counts in the test report even when the test passes.
    RecordProperty("outcomes", Tally(tally));
    // The generator must reach all three outcomes often.
    EXPECT_GT(tally[LpStatus::Optimal], 50) << Tally(tally);
    EXPECT_GT(tally[LpStatus::Unbounded], 15) << Tally(tally);
    EXPECT_GT(tally[LpStatus::Infeasible], 15) << Tally(tally);
}

TEST(SimplexVsLpSolve, Degenerate)
{
    std::mt19937 gen(23);
    for (int t = 0; t < 250; ++t) {
        Compare(Degenerate(gen, 2 + static_cast<int>(gen() % 6)));
        if (HasFatalFailure())
            return;
    }
}

TEST(SimplexVsLpSolve, DmcShaped)
{
    std::mt19937 gen(37);
    struct Shape
    {
        int inputs, horizon, outputs, points;
    };
    std::map<LpStatus, int> tally;
    // Five shapes with 20 problems each gives 100 comparisons, and at least 21 of them must be
    // optimal.
    for (const Shape s : {Shape{1, 1, 1, 5}, Shape{2, 3, 2, 8}, Shape{3, 5, 3, 12}, Shape{4, 6, 5, 10}, Shape{5, 6, 4, 15}}) {
        for (int t = 0; t < 20; ++t) {
            Compare(DmcShaped(gen, s.inputs, s.horizon, s.outputs, s.points), &tally);
            if (HasFatalFailure())
                return;
        }
    }
    RecordProperty("outcomes", Tally(tally));
    EXPECT_GT(tally[LpStatus::Optimal], 20) << Tally(tally);
}

TEST(SimplexVsLpSolve, NetworkShaped)
{
    std::mt19937 gen(41);
    std::map<LpStatus, int> tally;
    for (int t = 0; t < 100; ++t) {
        const int nodes = 3 + static_cast<int>(gen() % 10);
        // Between nodes - 1 and nodes + 10 arcs.
        const int arcs = nodes - 1 + static_cast<int>(gen() % 12);
        // Every third problem is built with the flag set.
        Compare(NetworkShaped(gen, nodes, arcs, t % 3 == 0), &tally);
        if (HasFatalFailure())
            return;
    }
    RecordProperty("outcomes", Tally(tally));
    EXPECT_GT(tally[LpStatus::Optimal], 30) << Tally(tally);
}

// DMC problems on which rounding noise could decide: a noise pivot of -1.3e-12 in
// a column of magnitude 4e3 (tableau blown up to 1e15) and a phase-one objective of
// +7e-11 that kept exchanging on noise until the exchange bound.
TEST(SimplexVsLpSolve, DmcNoiseCases)
{
    struct Case
    {
        int inputs, horizon, outputs, points;
        unsigned seed;
    };
    // Each case seeds its own generator, so it rebuilds one fixed problem regardless of any other
    // test.
    for (const Case& c : {Case{5, 6, 4, 15, 4}, Case{5, 6, 4, 15, 6}, Case{5, 6, 4, 15, 35}, Case{2, 3, 4, 12, 5376},
                          Case{3, 2, 5, 10, 3954}}) {
        std::mt19937 gen(c.seed);
        Compare(DmcShaped(gen, c.inputs, c.horizon, c.outputs, c.points));
    }
}

TEST(SimplexVsLpSolve, NearTheSizeLimit)
{
    std::mt19937 gen(53);
    // Problems near 300 rows and columns.
    Compare(RandomDense(gen, 290, 295, false));
    Compare(FeasibleDense(gen, 299, 299));
    Compare(FeasibleDense(gen, 150, 150));
    Compare(NetworkShaped(gen, 100, 170, false)); // 99 balances, caps and minimum flows
    Compare(NetworkShaped(gen, 100, 160, true));
    Compare(DmcShaped(gen, 4, 12, 2, 25));
}

} // namespace

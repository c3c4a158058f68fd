#include "numerics/Simplex.h"

#include "LpProblems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

// Builds a solver over the given rows 1..m + 1 of the tableau.
cSimplex Make(int n, int m1, int m2, int m3, const Rows& rows)
{
    cSimplex s;
    s.n = n;
    s.m1 = m1;
    s.m2 = m2;
    s.m3 = m3;
    s.m = m1 + m2 + m3;
    s.AllocTableau();
    for (unsigned i = 1; i <= rows.size(); ++i)
        for (unsigned k = 1; k <= rows[i - 1].size(); ++k)
            s.tableau.At(i, k) = rows[i - 1][k - 1];
    return s;
}

double Value(const cSimplex& s, int var)
{
    for (int i = 1; i <= s.m; ++i)
        if (s.iposv[i] == var)
            return s.tableau.At(static_cast<unsigned>(i + 1), 1);
    return 0.0;
}

TEST(Simplex, ConstructorDefaults)
{
    cSimplex s;
    EXPECT_EQ(s.n, 0);
    EXPECT_EQ(s.m, 0);
    EXPECT_EQ(s.m1 + s.m2 + s.m3, 0);
    EXPECT_EQ(s.eps, 1e-12);
    EXPECT_TRUE(s.tableau.IsInvalid());
    EXPECT_EQ(s.tableau.Rows(), 0u);
}

TEST(Simplex, AllocTableauShape)
{
    cSimplex s;
    s.n = 4;
    s.m1 = 1;
    s.m2 = 2;
    s.m3 = 3;
    s.AllocTableau();
    EXPECT_EQ(s.tableau.Rows(), 8u);
    EXPECT_EQ(s.tableau.Cols(), 5u);
    EXPECT_EQ(s.tableau.Sum(), 0.0);
}

TEST(Simplex, TwoUpperBounds)
{
    cSimplex s = Make(2, 2, 0, 0, {{0, 1, 1}, {1, -1, 0}, {2, 0, -1}});
    // Only <= rows: the phase-one row is never touched.
    s.tableau.At(4, 1) = 123.0;
    s.tableau.At(4, 3) = -7.0;
    ASSERT_EQ(s.Solve(), cSimplex::kOptimal);
    EXPECT_EQ(s.tableau.At(1, 1), 3.0);
    EXPECT_EQ(s.iposv[1], 1);
    EXPECT_EQ(s.iposv[2], 2);
    EXPECT_EQ(s.tableau.At(2, 1), 1.0);
    EXPECT_EQ(s.tableau.At(3, 1), 2.0);
    EXPECT_EQ(s.izrov[1], 3);
    EXPECT_EQ(s.izrov[2], 4);
    EXPECT_EQ(s.tableau.At(4, 1), 123.0);
    EXPECT_EQ(s.tableau.At(4, 3), -7.0);
}

TEST(Simplex, EqualityAndBound)
{
    cSimplex s = Make(2, 1, 0, 1, {{0, 1, 2}, {1, 0, -1}, {3, -1, -1}});
    ASSERT_EQ(s.Solve(), cSimplex::kOptimal);
    EXPECT_DOUBLE_EQ(s.tableau.At(1, 1), 4.0);
    EXPECT_EQ(s.iposv[1], 2);
    EXPECT_EQ(s.iposv[2], 1);
    EXPECT_DOUBLE_EQ(s.tableau.At(2, 1), 1.0);
    EXPECT_DOUBLE_EQ(s.tableau.At(3, 1), 2.0);
}

struct CodeCase
{
    const char* name;
    int n, m1, m2, m3;
    Rows rows;
    int code;
};

TEST(Simplex, ResultCodes)
{
    const std::vector<CodeCase> cases = {
        {"x1 <= 1 and x1 >= 2", 1, 1, 1, 0, {{0, 1}, {1, -1}, {2, -1}}, cSimplex::kInfeasible},
        {"x1 >= 1 only", 1, 0, 1, 0, {{0, 1}, {1, -1}}, cSimplex::kUnbounded},
        {"negative rhs in a <= row", 2, 2, 0, 0, {{0, 1, 1}, {1, -1, 0}, {-1, 0, -1}}, cSimplex::kNegativeRhs},
        {"negative rhs in a >= row", 1, 0, 1, 0, {{0, 1}, {-1, -1}}, cSimplex::kNegativeRhs},
        {"negative rhs in an equality", 2, 0, 0, 1, {{0, 1, 1}, {-1, -1, -1}}, cSimplex::kNegativeRhs},
        {"x1 + x2 = 2, x1 - x2 = 4", 2, 0, 0, 2, {{0, 1, 1}, {2, -1, -1}, {4, -1, 1}}, cSimplex::kInfeasible},
        {"no constraints, positive objective", 1, 0, 0, 0, {{0, 1}}, cSimplex::kUnbounded},
        {"no constraints, negative objective", 1, 0, 0, 0, {{0, -1}}, cSimplex::kOptimal},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        cSimplex s = Make(c.n, c.m1, c.m2, c.m3, c.rows);
        const cMatrix before = s.tableau;
        EXPECT_EQ(s.Solve(), c.code);
        EXPECT_EQ(s.m, c.m1 + c.m2 + c.m3);
        if (c.code == cSimplex::kNegativeRhs) {
            EXPECT_EQ(s.tableau.IsEqual(before), 1);
            EXPECT_EQ(s.exchanges, 0);
        }
    }
}

// Every admissible column leaves in phase one: phase two then has no column to
// bring in and the basis reached is the optimum.
TEST(Simplex, NoAdmissibleColumnLeft)
{
    cSimplex one = Make(1, 0, 0, 1, {{0, 1}, {2, -1}});
    ASSERT_EQ(one.Solve(), cSimplex::kOptimal);
    EXPECT_DOUBLE_EQ(one.tableau.At(1, 1), 2.0);
    EXPECT_DOUBLE_EQ(Value(one, 1), 2.0);

    // x1 + x2 = 3, x1 - x2 = 1, maximise x2 - x1: only x = (2, 1) is feasible.
    cSimplex two = Make(2, 0, 0, 2, {{0, -1, 1}, {3, -1, -1}, {1, -1, 1}});
    ASSERT_EQ(two.Solve(), cSimplex::kOptimal);
    EXPECT_DOUBLE_EQ(two.tableau.At(1, 1), -1.0);
    EXPECT_DOUBLE_EQ(Value(two, 1), 2.0);
    EXPECT_DOUBLE_EQ(Value(two, 2), 1.0);
}

// Maximise x2 - x1 with x2 <= 4, -2 x1 + x2 >= 0 and 2 x1 - x2 = 0 (optimum x = (2, 4),
// z = 2). Phase one ends at zero with the equality's artificial variable basic and its
// largest coefficient negative. Left basic, phase two raises x2 alone and reports z = 4
// at x = (0, 4), which breaks the equality; it has to leave the basis first.
TEST(Simplex, ArtificialAtZeroLeavesTheBasis)
{
    cSimplex s = Make(2, 1, 1, 1, {{0, -1, 1}, {4, 0, -1}, {0, 2, -1}, {0, -2, 1}});
    ASSERT_EQ(s.Solve(), cSimplex::kOptimal);
    EXPECT_DOUBLE_EQ(s.tableau.At(1, 1), 2.0);
    EXPECT_DOUBLE_EQ(Value(s, 1), 2.0);
    EXPECT_DOUBLE_EQ(Value(s, 2), 4.0);
    for (int i = 1; i <= s.m; ++i)
        EXPECT_NE(s.iposv[i], s.n + 3) << "artificial variable still basic";
}

// Problems whose outcome rounding noise could decide: a reduced cost of 2e-16 on
// a free column taken as "unbounded"; a ratio test won by a noise coefficient of a
// redundant equality row (tableau blown up to 1e15, wrong optimum); a phase-one
// objective of -3e-9 on right-hand sides near 1e6 taken as "no feasible point"; a
// phase-one column of 4e-12 on entries near 1e4 without a leaving row taken as "no
// feasible point" although the objective was already zero.
TEST(Simplex, RoundingNoiseDoesNotDecideTheResult)
{
    struct Case
    {
        const char* name;
        LpProblem p;
        int code;
        double z;
    };
    std::vector<Case> cases;
    {
        LpProblem p;
        p.n = 3;
        p.c = {0, 4, 2};
        p.Add({0, 2, 3}, LpRowKind::Equal, 3);
        p.Add({0, 4, 6}, LpRowKind::Equal, 6);
        p.Add({1, 1, 3}, LpRowKind::GreaterEq, 1);
        p.Add({0, 1, -1}, LpRowKind::LessEq, 0);
        p.Add({0, 1, 0}, LpRowKind::LessEq, 5);
        p.Add({0, 0, 1}, LpRowKind::LessEq, 5);
        cases.push_back({"noise reduced cost on a free column", p, cSimplex::kOptimal, 3.6});
    }
    {
        LpProblem p;
        p.n = 5;
        p.c = {0, 0, -2, 0, -2};
        p.Add({3, 0, 0, -1, 2}, LpRowKind::Equal, 6);
        p.Add({-1, 1, -3, -2, 2}, LpRowKind::Equal, 1);
        p.Add({4, -1, 3, 1, 0}, LpRowKind::Equal, 5); // first minus second
        p.Add({-1, 1, -1, 2, 2}, LpRowKind::GreaterEq, 1);
        p.Add({3, -3, -3, -2, 2}, LpRowKind::LessEq, 0);
        p.Add({2, -1, -3, 1, -1}, LpRowKind::LessEq, 0);
        for (int k = 0; k < 4; ++k) {
            std::vector<double> a(5, 0.0);
            a[static_cast<size_t>(k)] = 1.0;
            p.Add(a, LpRowKind::LessEq, 5);
        }
        cases.push_back({"noise pivot in a redundant equality", p, cSimplex::kOptimal, -1.0 / 6.0});
    }
    {
        LpProblem p;
        p.n = 2;
        p.c = {0.144, -0.792};
        p.Add({0.729, 2.9}, LpRowKind::GreaterEq, 492545.68);
        p.Add({1.917, 0.973}, LpRowKind::GreaterEq, 556518.685);
        p.Add({1.219, 1.118}, LpRowKind::GreaterEq, 626566.697);
        p.Add({1.794, 2.722}, LpRowKind::GreaterEq, 713783.923);
        p.Add({2.794, 2.584}, LpRowKind::GreaterEq, 991890.68);
        p.Add({1.794, 0.306}, LpRowKind::Equal, 587589.348);
        p.Add({1, 0}, LpRowKind::LessEq, 1e7);
        p.Add({0, 1}, LpRowKind::LessEq, 1e7);
        cases.push_back({"phase-one noise on large right-hand sides", p, cSimplex::kOptimal, -156785.92354067613});
    }
    {
        LpProblem p;
        p.n = 5;
        p.c = {2.0713035160642042, 2.3747998280709437, -1.359564934061626, 4.9964201271803024, -0.42087351345702473};
        p.Add({0.35652678042064334, 0, 5.5301665834179179, 0, 4.6341015741283123}, LpRowKind::GreaterEq, 8.0293387316465772);
        p.Add({-2.9626363411093486, 0, 5.7485610300927164, -3.1411213771242723, 0.91678481730425432}, LpRowKind::LessEq,
              9.6352591792345663);
        p.Add({-2.9671835025051578, 2.1702879777601005, 0, -2.5516619025536302, 2.0571580837463834}, LpRowKind::LessEq,
              0.049069951789276395);
        p.Add({0, -3.8358115539617725, -2.8925589128768161, 0, 0.60475194223802742}, LpRowKind::GreaterEq, 9.3399140645450256);
        p.Add({-3.0788827762184914, 0, 2.9002608369086023, 5.9916099572324963, 1.0656680504385001}, LpRowKind::LessEq,
              7.4711665927905004);
        p.Add({0, 2.1443514812403945, 2.5528753607603587, -0.90011432274659153, 0}, LpRowKind::LessEq, 6.9037295744919289);
        p.Add({-3.0165798033909534, 3.7807167388051921, 1.2688030783134323, 3.6180558671486658, 2.1370924346313673},
              LpRowKind::Equal, 1.6372061726003255);
        p.Add({0, 4.7918293848721891, -0.61861175162927218, 0.92185811966858555, -1.4443806986875627}, LpRowKind::GreaterEq,
              6.0185594967010463);
        cases.push_back({"phase-one column without leaving row at a zero objective", p, cSimplex::kUnbounded, 0.0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LpSolution r = c.p.SolveSimplex();
        ASSERT_EQ(r.code, c.code);
        if (c.code == cSimplex::kOptimal) {
            EXPECT_NEAR(r.z, c.z, 1e-9 * std::max(1.0, std::fabs(c.z)));
            EXPECT_LT(lptest::MaxViolation(c.p, r.x), 1e-9);
        }
    }
}

TEST(Simplex, ExchangeBoundReturnsItsOwnCode)
{
    // Needs two exchanges; a bound of one stops it.
    const Rows rows = {{0, 1, 1}, {1, -1, 0}, {2, 0, -1}};
    cSimplex limited = Make(2, 2, 0, 0, rows);
    limited.maxExchanges = 1;
    EXPECT_EQ(limited.Solve(), cSimplex::kExchangeLimit);
    EXPECT_EQ(limited.exchanges, 1);

    cSimplex free = Make(2, 2, 0, 0, rows);
    EXPECT_EQ(free.Solve(), cSimplex::kOptimal);
    EXPECT_EQ(free.exchanges, 2);
}

TEST(Simplex, SizeLimits)
{
    struct Case
    {
        int n, m1, m2, m3;
        int code;
    };
    for (const Case& c : std::vector<Case>{{300, 1, 0, 0, cSimplex::kTooLarge},
                                           {1, 100, 100, 100, cSimplex::kTooLarge},
                                           {-1, 1, 0, 0, cSimplex::kTooLarge},
                                           {2, -1, 1, 0, cSimplex::kTooLarge},
                                           {299, 299, 0, 0, cSimplex::kOptimal}}) {
        SCOPED_TRACE(testing::Message() << c.n << " x " << c.m1 + c.m2 + c.m3);
        cSimplex s;
        s.n = c.n;
        s.m1 = c.m1;
        s.m2 = c.m2;
        s.m3 = c.m3;
        if (c.code != cSimplex::kTooLarge) {
            s.AllocTableau();
            for (unsigned i = 2; i <= s.tableau.Rows() - 1; ++i) {
                s.tableau.At(i, 1) = 1.0;
                s.tableau.At(i, i) = -1.0;
                s.tableau.At(1, i) = 1.0;
            }
        }
        EXPECT_EQ(s.Solve(), c.code);
        if (c.code == cSimplex::kOptimal) {
            EXPECT_DOUBLE_EQ(s.tableau.At(1, 1), 299.0);
        }
    }
}

} // namespace

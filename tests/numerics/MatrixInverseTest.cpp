/*
 * Runs one set of inversion checks against both cMatrix::Inverse and cMatrix::InverseSafe, passed
 * in as member-function pointers through a value-parameterised suite. Fixed cases pin down the
 * special results for singular, zero and non-square input, and each one confirms that the operand
 * is not changed. Random matrices with a boosted diagonal must give A times its inverse close to
 * the identity. Permutation matrices must invert exactly to their transposes.
 */
#include "numerics/MatrixM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace {

// The input must have at least one row, and every row must be as long as the first, since the
// column count is read from rows[0]; cMatrix indices are 1-based.
cMatrix FromRows(const std::vector<std::vector<double>>& rows)
{
    cMatrix m;
    m.Create(static_cast<unsigned>(rows.size()), static_cast<unsigned>(rows[0].size()));
    for (unsigned i = 1; i <= m.Rows(); ++i)
        for (unsigned j = 1; j <= m.Cols(); ++j)
            m.At(i, j) = rows[i - 1][j - 1];
    return m;
}

using InverseFn = cMatrix (cMatrix::*)() const;

class InverseBoth : public ::testing::TestWithParam<InverseFn> {};

TEST_P(InverseBoth, SpecialResults)
{
    const InverseFn inv = GetParam();
    struct Case
    {
        const char* name;
        cMatrix a;
        cMatrix expected;
    };
    const std::vector<Case> cases = {
        {"swap", FromRows({{0, 1}, {1, 0}}), FromRows({{0, 1}, {1, 0}})},
        {"scalar", FromRows({{2}}), FromRows({{0.5}})},
        {"zero scalar", FromRows({{0}}), FromRows({{9e+20}})},
        {"singular", FromRows({{1, 2}, {2, 4}}), FromRows({{0, 0}, {0, 0}})},
        {"zero 3x3", cMatrix(3, 3), cMatrix(3, 3)},
        {"rank two 3x3", FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), cMatrix(3, 3)},
        {"not square", FromRows({{1, 2, 3}, {4, 5, 6}}), FromRows({{1, 2, 3}, {4, 5, 6}})},
        {"diagonal", FromRows({{4, 0}, {0, -0.5}}), FromRows({{0.25, 0}, {0, -2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cMatrix copy = c.a;
        // Calls whichever inversion method this instance was given.
        const cMatrix r = (c.a.*inv)();
        EXPECT_EQ(r.IsEqual(c.expected), 1) << r.ToString();
        EXPECT_EQ(c.a.IsEqual(copy), 1) << "operand changed";
    }
}

TEST_P(InverseBoth, SingularKeepsOperandValidity)
{
    cMatrix a = FromRows({{1, 1}, {1, 1}});
    // Marks the operand invalid so the test can check that the flag reaches the result of a
    // singular inversion.
    a.SetValid(0);
    const cMatrix r = (a.*GetParam())();
    EXPECT_TRUE(r.IsInvalid());
    EXPECT_EQ(r.IsEqual(cMatrix(2, 2)), 1);
}

TEST_P(InverseBoth, RandomWellConditionedUpTo100)
{
    std::mt19937 gen(2024);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (unsigned n : {2u, 3u, 7u, 20u, 50u, 100u}) {
        SCOPED_TRACE(n);
        cMatrix a(n, n);
        for (unsigned i = 1; i <= n; ++i)
            for (unsigned j = 1; j <= n; ++j)
                a.At(i, j) = u(gen) + (i == j ? 0.5 * n : 0.0);
        const cMatrix r = a * (a.*GetParam())();
        cMatrix id;
        id.Identity(n);
        const cMatrix d = r - id;
        // The larger of |Max| and |Min| is the largest absolute entry of A·A⁻¹ − I; the bound
        // grows with size, so for n = 100 it is 1e-10.
        EXPECT_LT(std::max(std::fabs(d.Max()), std::fabs(d.Min())), 1e-12 * n);
    }
}

TEST_P(InverseBoth, PermutationsInvertExactlyToTheirTransposes)
{
    std::mt19937 gen(7);
    for (unsigned n : {2u, 5u, 16u, 100u}) {
        std::vector<unsigned> perm(n);
        std::iota(perm.begin(), perm.end(), 1u);
        std::shuffle(perm.begin(), perm.end(), gen);
        cMatrix p(n, n);
        for (unsigned i = 1; i <= n; ++i)
            p.At(i, perm[i - 1]) = 1.0;
        EXPECT_EQ((p.*GetParam())().IsEqual(p.Transpose()), 1) << "n = " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, InverseBoth, ::testing::Values(&cMatrix::Inverse, &cMatrix::InverseSafe));

} // namespace

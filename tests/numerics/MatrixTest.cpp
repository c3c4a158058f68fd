/*
 * Checks the behaviour of cMatrix through its public interface: construction and shapes, deep
 * copies, fills, arithmetic, reductions, sub-matrices, text forms and file input and output. Much
 * of it pins down how the validity flag and size mismatches pass through operations, which mostly
 * give a 1 x 1 zero instead of failing. The load tests show that a file whose dimension line does
 * not match its contents is refused and the target is left invalid and empty. The last test
 * requires MultiplyInto and AssignInto to match operator* and operator= bit for bit on any prior
 * target.
 */
#include "numerics/MatrixM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

cMatrix FromRows(const std::vector<std::vector<double>>& rows)
{
    cMatrix m;
    // An empty input gives zero columns instead of reading rows[0].
    m.Create(static_cast<unsigned>(rows.size()), rows.empty() ? 0u : static_cast<unsigned>(rows[0].size()));
    for (unsigned i = 1; i <= m.Rows(); ++i)
        for (unsigned j = 1; j <= m.Cols(); ++j)
            m.At(i, j) = rows[i - 1][j - 1];
    return m;
}

void ExpectMatrix(const cMatrix& m, const std::vector<std::vector<double>>& rows)
{
    // ASSERT inside a helper returns only from the helper, so later checks in the calling test
    // still run.
    ASSERT_EQ(m.Rows(), rows.size());
    for (unsigned i = 1; i <= m.Rows(); ++i) {
        ASSERT_EQ(m.Cols(), rows[i - 1].size());
        for (unsigned j = 1; j <= m.Cols(); ++j)
            EXPECT_EQ(m.At(i, j), rows[i - 1][j - 1]) << "at (" << i << ", " << j << ")";
    }
}

// Takes its argument by value and returns a copy with the validity flag cleared.
cMatrix Invalid(cMatrix m)
{
    m.SetValid(0);
    return m;
}

TEST(Matrix, ConstructionShapesAndValidity)
{
    cMatrix def;
    EXPECT_EQ(def.Rows(), 0u);
    EXPECT_EQ(def.Cols(), 0u);
    EXPECT_TRUE(def.IsInvalid());

    cMatrix zero(0, 0);
    EXPECT_FALSE(zero.IsInvalid());
    // A 0 x 0 construction reads as a valid 1 x 1 zero, while Create(0, 5) below keeps its
    // zero-row shape.
    ExpectMatrix(zero, {{0.0}});

    const double x = 2.5;
    cMatrix filled;
    filled.Create(2, 3, &x);
    ExpectMatrix(filled, {{2.5, 2.5, 2.5}, {2.5, 2.5, 2.5}});

    cMatrix empty;
    empty.Create(0, 5);
    EXPECT_FALSE(empty.IsInvalid());
    EXPECT_EQ(empty.Rows(), 0u);
    EXPECT_EQ(empty.Cols(), 5u);

    // Column vectors: the one-index form reads column 1.
    cMatrix v(3, 1);
    v.At(2) = 7.0;
    EXPECT_EQ(v.At(2, 1), 7.0);
}

TEST(Matrix, CopiesAreDeepAndCarryValidity)
{
    cMatrix a = FromRows({{1, 2}, {3, 4}});
    a.SetValid(0);
    cMatrix b(a);
    b.At(1, 1) = 9;
    EXPECT_EQ(a.At(1, 1), 1.0);
    EXPECT_TRUE(b.IsInvalid());

    cMatrix c;
    c = a;
    c.At(2, 2) = 8;
    EXPECT_EQ(a.At(2, 2), 4.0);
    EXPECT_TRUE(c.IsInvalid());

    cMatrix& self = c;
    // Self-assignment through a reference must leave the contents intact.
    c = self;
    ExpectMatrix(c, {{1, 2}, {3, 8}});

    // Free keeps dimensions and validity; Copy re-creates the storage.
    cMatrix d = FromRows({{5, 6}});
    d.Free();
    EXPECT_EQ(d.Rows(), 1u);
    EXPECT_EQ(d.Cols(), 2u);
    EXPECT_FALSE(d.IsInvalid());
    d.Copy(a);
    ExpectMatrix(d, {{1, 2}, {3, 4}});
    EXPECT_TRUE(d.IsInvalid());
}

TEST(Matrix, DiagonalFillSetBlockAndIdentity)
{
    cMatrix d;
    // Arguments are size, diagonal value and off-diagonal value.
    d.Diagonal(3, 2.0, -1.0);
    ExpectMatrix(d, {{2, -1, -1}, {-1, 2, -1}, {-1, -1, 2}});

    d.Fill(0.5);
    // Nine entries of 0.5 sum to 4.5.
    EXPECT_EQ(d.Sum(), 4.5);

    cMatrix big(3, 3);
    // The block's top-left corner goes at the 1-based position (2, 2).
    big.SetBlock(2, 2, FromRows({{1, 2}, {3, 4}}));
    ExpectMatrix(big, {{0, 0, 0}, {0, 1, 2}, {0, 3, 4}});

    const double seven = 7.0;
    cMatrix id;
    id.Identity(2, &seven);
    ExpectMatrix(id, {{7, 0}, {0, 7}});
    id.Identity(2);
    ExpectMatrix(id, {{1, 0}, {0, 1}});
}

struct BinaryCase
{
    const char* name;
    cMatrix a;
    cMatrix b;
    char op;
    unsigned rows;
    unsigned cols;
    bool invalid;
};

TEST(Matrix, TwoOperandSizeAndValidityRules)
{
    const cMatrix a23(2, 3), a32(3, 2), a34(3, 4);
    // Mismatched sizes give a valid 1 x 1 zero and an invalid operand gives an invalid 1 x 1 zero;
    // every result sums to 0, since all operands start at zero.
    const std::vector<BinaryCase> cases = {
        {"sum of mismatched sizes", a23, a32, '+', 1, 1, false},
        {"sum with invalid left", Invalid(a23), a32, '+', 1, 1, true},
        {"sum with invalid right", a23, Invalid(a23), '+', 1, 1, true},
        {"difference of mismatched sizes", a23, a32, '-', 1, 1, false},
        {"difference with invalid operand", Invalid(a23), a23, '-', 1, 1, true},
        {"product of unfit sizes", a23, a23, '*', 1, 1, false},
        {"product of fit sizes", a23, a34, '*', 2, 4, false},
        {"product with invalid operand", a23, Invalid(a34), '*', 1, 1, true},
        {"sum of equal sizes", a23, a23, '+', 2, 3, false},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const cMatrix r = c.op == '+' ? c.a + c.b : c.op == '-' ? c.a - c.b : c.a * c.b;
        EXPECT_EQ(r.Rows(), c.rows);
        EXPECT_EQ(r.Cols(), c.cols);
        EXPECT_EQ(r.IsInvalid(), c.invalid);
        EXPECT_EQ(r.Sum(), 0.0);
    }
}

TEST(Matrix, ArithmeticValues)
{
    const cMatrix a = FromRows({{1, 2, 3}, {4, 5, 6}});
    const cMatrix b = FromRows({{1, 0}, {0, 1}, {2, -1}});
    // Row 1 times column 1 is 1·1 + 2·0 + 3·2 = 7 and times column 2 is 0 + 2 − 3 = −1.
    ExpectMatrix(a * b, {{7, -1}, {16, -1}});
    ExpectMatrix(a + a, {{2, 4, 6}, {8, 10, 12}});
    ExpectMatrix(a - a, {{0, 0, 0}, {0, 0, 0}});
    ExpectMatrix(-a, {{-1, -2, -3}, {-4, -5, -6}});
    ExpectMatrix(2.0 * a, {{2, 4, 6}, {8, 10, 12}});
    ExpectMatrix(a * 0.5, {{0.5, 1, 1.5}, {2, 2.5, 3}});
    ExpectMatrix(a / 2.0, {{0.5, 1, 1.5}, {2, 2.5, 3}});
    // The scalar is divided by each entry, so 12 / 5 gives 2.4.
    ExpectMatrix(12.0 / a, {{12, 6, 4}, {3, 2.4, 2}});
    ExpectMatrix(a.Transpose(), {{1, 4}, {2, 5}, {3, 6}});

    // Unary minus and transpose of an invalid matrix give an invalid 1 x 1 zero.
    for (const cMatrix& r : {-Invalid(a), Invalid(a).Transpose()}) {
        EXPECT_TRUE(r.IsInvalid());
        ExpectMatrix(r, {{0}});
    }
    // Scalar operators test nothing: an invalid operand gives a valid result.
    EXPECT_FALSE((Invalid(a) * 3.0).IsInvalid());
    cMatrix empty;
    const cMatrix scaled = empty * 2.0;
    EXPECT_FALSE(scaled.IsInvalid());
    EXPECT_EQ(scaled.Rows(), 0u);
}

TEST(Matrix, CompoundOperatorsMarkSizeMismatch)
{
    cMatrix a = FromRows({{1, 2}, {3, 4}});
    a += 1.0;
    a *= 2.0;
    a -= 1.0;
    a /= 0.5;
    // Each entry goes through (x + 1)·2 − 1 and then / 0.5; for 1 that is 3 and then 6.
    ExpectMatrix(a, {{6, 10}, {14, 18}});
    EXPECT_TRUE(a.IsOk());

    // A mismatched operand leaves the values alone and clears IsOk; the next successful operation
    // sets it again.
    a += cMatrix(1, 2);
    EXPECT_FALSE(a.IsOk());
    ExpectMatrix(a, {{6, 10}, {14, 18}});
    a -= FromRows({{1, 1}, {1, 1}});
    EXPECT_TRUE(a.IsOk());
    ExpectMatrix(a, {{5, 9}, {13, 17}});

    cMatrix p = FromRows({{1, 2}, {3, 4}});
    // In-place product with itself: [[1,2],[3,4]] squared is [[7,10],[15,22]].
    p *= p;
    ExpectMatrix(p, {{7, 10}, {15, 22}});
    p *= cMatrix(3, 1);
    EXPECT_FALSE(p.IsOk());
    ExpectMatrix(p, {{7, 10}, {15, 22}});
}

TEST(Matrix, ReductionsAndQueries)
{
    const cMatrix a = FromRows({{3, -1, 3}, {0, 5, 5}});
    EXPECT_EQ(a.Sum(), 15.0);
    // A −1 index takes the whole row or column: row 2 sums to 0 + 5 + 5 = 10, column 3 to 3 + 5 =
    // 8, and row 1 multiplies to 3·(−1)·3 = −9.
    EXPECT_EQ(a.Sum(2, -1), 10.0);
    EXPECT_EQ(a.Sum(-1, 3), 8.0);
    EXPECT_EQ(a.Product(1, -1), -9.0);
    EXPECT_EQ(a.Product(), 0.0);
    EXPECT_EQ(a.Min(), -1.0);
    EXPECT_EQ(a.Max(), 5.0);
    EXPECT_EQ(a.Max(1, -1), 3.0);
    EXPECT_TRUE(a.HasZero());
    EXPECT_FALSE(a.HasZero(1, -1));
    EXPECT_TRUE(a.AllEqual(-1, 3) == false);
    EXPECT_TRUE(a.AllEqual(2, 2) && FromRows({{4, 4}, {4, 4}}).AllEqual());
    // On a non-square matrix the diagonal stops at the shorter side: 3 · 5 = 15.
    EXPECT_EQ(a.DiagProduct(), 15.0);
    EXPECT_EQ(a.IsEqual(a), 1);
    // IsEqual returns 1 for equal, −1 for different shapes and 0 for same shape with different
    // values.
    EXPECT_EQ(a.IsEqual(a.Transpose()), -1);
    EXPECT_EQ(a.IsEqual(a * 2.0), 0);
}

TEST(Matrix, SubMatrixAndResize)
{
    const cMatrix a = FromRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Arguments are first and last row, then first and last column; a zero pair takes the whole
    // range.
    ExpectMatrix(a.SubMatrix(2, 3, 1, 2), {{4, 5}, {7, 8}});
    ExpectMatrix(a.SubMatrix(0, 0, 3, 3), {{3}, {6}, {9}});
    ExpectMatrix(a.SubMatrix(0, 0, 0, 0), {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // A start beyond the matrix and a reversed row or column range each give an invalid 1 x 1
    // zero.
    for (const cMatrix& bad : {a.SubMatrix(4, 4, 1, 1), a.SubMatrix(3, 2, 1, 1), a.SubMatrix(1, 1, 3, 2)}) {
        EXPECT_TRUE(bad.IsInvalid());
        ExpectMatrix(bad, {{0}});
    }
    // A last index beyond the matrix stops at its last row or column.
    ExpectMatrix(a.SubMatrix(3, 9, 2, 9), {{8, 9}});

    cMatrix r = FromRows({{1, 2}, {3, 4}});
    // Overlapping entries are kept and the new row is filled with −1.
    r.Resize(3, 1, -1.0);
    ExpectMatrix(r, {{1}, {3}, {-1}});
}

TEST(Matrix, TextForms)
{
    const cMatrix a = FromRows({{1, -2}});
    EXPECT_EQ(a.ToString(), "[[ +1.000, -2.000 ]]");
    char small[8];
    // An eight-byte buffer holds seven characters and the terminator.
    EXPECT_STREQ(a.ToString(small, sizeof small), "[[ +1.0");

    const cMatrix b = FromRows({{1, 2}, {3, 4}});
    // Rows are separated by CR LF in the text form.
    EXPECT_EQ(b.ToString("%g"), "[[ 1, 2 ],\r\n [ 3, 4 ]]");

    cMatrix parsed;
    parsed.FromString(b.ToString().c_str());
    EXPECT_EQ(parsed.IsEqual(b), 1);
    parsed.FromString(nullptr);
    ExpectMatrix(parsed, {{0}});
    // Text before the opening brackets is skipped.
    parsed.FromString("x = [[1.5, -2e3, 0.25]]");
    ExpectMatrix(parsed, {{1.5, -2000, 0.25}});
}

TEST(Matrix, SaveLoadAndPrint)
{
    const cMatrix a = FromRows({{1.5, -2}, {0.1, 1e6}});
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    a.Save(f);
    std::rewind(f);
    char text[256] = {};
    const size_t len = std::fread(text, 1, sizeof text - 1, f);
    // Save writes the row count, the column count, then each element in row order in %e form, one
    // per line.
    EXPECT_EQ(std::string(text, len), "2\n2\n1.500000e+00\n-2.000000e+00\n1.000000e-01\n1.000000e+06\n");

    std::rewind(f);
    cMatrix back;
    ASSERT_TRUE(back.Load(f));
    EXPECT_FALSE(back.IsInvalid());
    // Elements come back through single precision.
    ExpectMatrix(back, {{1.5, -2}, {static_cast<double>(0.1f), 1e6}});
    std::fclose(f);

    FILE* garbled = std::tmpfile();
    std::fputs("rows?", garbled);
    std::rewind(garbled);
    // A failed load leaves the matrix invalid with zero rows.
    EXPECT_FALSE(back.Load(garbled));
    EXPECT_TRUE(back.IsInvalid());
    EXPECT_EQ(back.Rows(), 0u);
    std::fclose(garbled);

    FILE* out = std::tmpfile();
    FromRows({{1, -2.5}}).Print(out, 0.5);
    std::rewind(out);
    const size_t n = std::fread(text, 1, sizeof text - 1, out);
    // Print writes the given scalar first and then the entries.
    EXPECT_EQ(std::string(text, n), " 0.500      1.0000     -2.5000\n");
    std::fclose(out);
}

// A dimension line is not believed: a file with fewer numbers than it announces is refused
// (nothing allocated for the announced size, nothing read past the end), matrix invalid.
TEST(Matrix, LoadRefusesAFileWithFewerNumbersThanItsDimensions)
{
    struct Case {
        const char* text;
        bool loads;
    };
    const Case cases[] = {
        {"55\n7555757", false},             // 415 million elements announced, none there
        {"60000 60000", false},
        {"555\n55555", false},
        {"2000000000 2000000000\n", false},  // beyond what a matrix can hold
        {"2 2\n1 2 3", false},
        {"2 2\n1 2 x 4", false},
        {"2 2\n1 2 nan 4", false},
        {"2 2\n1 2 inf 4", false},
        {"2 2\n1 2 3 4", true},
        {"2 2\n1 2 3 4 5", true},           // what follows the matrix is left in the file
        {"0 5\n", true},
    };
    for (const Case& c : cases) {
        FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fputs(c.text, f);
        std::rewind(f);
        // The target starts as a valid 3 x 3 matrix, so each case shows what Load leaves behind.
        cMatrix m(3, 3);
        EXPECT_EQ(m.Load(f), c.loads) << c.text;
        EXPECT_EQ(m.IsInvalid(), !c.loads) << c.text;
        if (!c.loads) {
            // After a refusal no storage of the announced size remains.
            EXPECT_EQ(m.Rows() * m.Cols(), 0u) << c.text;
        }
        std::fclose(f);
    }
}

TEST(Matrix, LoadReadsMatricesOneAfterAnother)
{
    const cMatrix a = FromRows({{1, 2, 3}});
    const cMatrix b = FromRows({{4}, {5}});
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    a.Save(f);
    b.Save(f);
    std::rewind(f);
    cMatrix x, y;
    // Each Load starts reading where the previous one stopped.
    ASSERT_TRUE(x.Load(f));
    ASSERT_TRUE(y.Load(f));
    ExpectMatrix(x, {{1, 2, 3}});
    ExpectMatrix(y, {{4}, {5}});
    std::fclose(f);
}

} // namespace

// MultiplyInto and AssignInto reuse storage but must give operator*'s and operator='s
// results bit for bit, whatever the target held before.
TEST(Matrix, IntoFormsMatchTheOperators)
{
    cMatrix a(7, 5), b(5, 3);
    for (unsigned i = 1; i <= 7; ++i)
        for (unsigned j = 1; j <= 5; ++j)
            a.At(i, j) = 0.1 * i - 0.37 * j + 1.0 / (i + j);
    for (unsigned i = 1; i <= 5; ++i)
        for (unsigned j = 1; j <= 3; ++j)
            b.At(i, j) = 1.3 / (i * j) - 0.21 * i;
    const cMatrix expected = a * b;
    // Targets: wrong shape, right shape with stale values, invalid, empty.
    cMatrix stale(7, 3, std::vector<double>{9.5}.data());
    // Each target is copied into out, so every iteration starts from its own prior state.
    for (cMatrix out : {cMatrix(2, 2), stale, Invalid(stale), cMatrix()}) {
        MultiplyInto(out, a, b);
        EXPECT_FALSE(out.IsInvalid());
        ASSERT_EQ(out.Rows(), 7u);
        ASSERT_EQ(out.Cols(), 3u);
        // Bytewise comparison of the 7 x 3 = 21 doubles demands identical results, not just close
        // ones.
        EXPECT_EQ(std::memcmp(out.Data(), expected.Data(), 21 * sizeof(double)), 0);
        cMatrix copy(7, 3);
        AssignInto(copy, out);
        EXPECT_EQ(copy.IsEqual(expected), 1);
    }
    // Shapes around the tiles (1..9 rows and columns), zero rows and columns in a, and
    // an infinite b whose zero products must still give NaN as operator*'s do.
    for (unsigned r = 1; r <= 9; ++r)
        for (unsigned c = 1; c <= 9; ++c)
            for (bool infinite : {false, true}) {
                cMatrix x(r, 6), y(6, c), z;
                for (unsigned i = 1; i <= r; ++i)
                    for (unsigned k = 1; k <= 6; ++k)
                        x.At(i, k) = (i + k) % 3 == 0 || k == 2 ? 0.0 : 0.3 * i - 1.1 / k;
                for (unsigned k = 1; k <= 6; ++k)
                    for (unsigned j = 1; j <= c; ++j)
                        y.At(k, j) = 0.7 * j - 0.45 * k + 1e-3 * k * j;
                if (infinite)
                    y.At(2, c) = HUGE_VAL;
                const cMatrix want = x * y;
                MultiplyInto(z, x, y);
                EXPECT_EQ(std::memcmp(z.Data(), want.Data(), r * c * sizeof(double)), 0)
                    << r << " x " << c << (infinite ? " with inf" : "");
            }
    // What operator* rejects, MultiplyInto rejects alike.
    cMatrix out(7, 3);
    // A 7 x 5 times 7 x 5 product does not fit, so out must become the same 1 x 1 zero that
    // operator* gives.
    MultiplyInto(out, a, a);
    ExpectMatrix(out, {{0}});
    MultiplyInto(out, Invalid(a), b);
    EXPECT_TRUE(out.IsInvalid());
}

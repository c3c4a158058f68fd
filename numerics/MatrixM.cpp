/*
 * Implements cMatrix, a dense row-major matrix of doubles indexed from 1, with storage,
 * arithmetic, Gauss-Jordan inversion, reductions and text and file forms. Indexed access goes
 * through the bounds-testing At, which ends the program on a bad index, and the non-const At
 * records the cell it returned in pLast. Operators that meet an invalid operand return a 1x1
 * matrix flagged invalid, while mismatched shapes give a valid 1x1 zero matrix, so callers must
 * check both the flag and the shape. MultiplyInto and AssignInto reuse the destination's storage
 * when they can and otherwise fall back to the value-returning operators.
 */
#include "numerics/MatrixM.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace {

// Ends the program with code after writing message to stdout; callers use 1 for dimension errors,
// 55 for bad indices and 25 for failed allocation.
[[noreturn]] void Fail(const char* message, int code)
{
    std::fputs(message, stdout);
    std::fflush(stdout);
    std::exit(code);
}

// Iteration range of a reduction: one row/column (index >= 1) or all of them (-1).
struct Range
{
    unsigned first;
    unsigned last;
};

// Example: MakeRange(-1, 3) gives 1..3, MakeRange(2, 3) gives 2..2.
Range MakeRange(int index, unsigned count)
{
    if (index == -1)
        return {1u, count};
    // 0 and other out-of-range values reach the bounds-testing At and stop there.
    return {static_cast<unsigned>(index), static_cast<unsigned>(index)};
}

} // namespace

// ---------------------------------------------------------------- storage

cMatrix::cMatrix() = default;

// A zero dimension is raised to 1, so cMatrix(0, 5) is 1x5; Create itself accepts zero.
cMatrix::cMatrix(unsigned rows, unsigned cols, const double* init)
{
    Create(rows == 0 ? 1 : rows, cols == 0 ? 1 : cols, init);
}

cMatrix::cMatrix(const cMatrix& src)
{
    Copy(src);
}

// The source is left with no storage, 0x0 and invalid, so its destructor frees nothing.
cMatrix::cMatrix(cMatrix&& src) noexcept
    : nRows(src.nRows), nCols(src.nCols), nSize(src.nSize), pMatrix(src.pMatrix),
      pLast(src.pLast), pErrorCell(src.pErrorCell), bValid(src.bValid)
{
    src.nRows = src.nCols = src.nSize = 0;
    src.pMatrix = src.pLast = src.pErrorCell = nullptr;
    src.bValid = false;
}

cMatrix::~cMatrix()
{
    Release();
}

// Leaves nRows, nCols, nSize and bValid alone; Create, Copy, move assignment and Load set them
// afterwards.
void cMatrix::Release()
{
    delete[] pMatrix;
    delete pErrorCell;
    pMatrix = nullptr;
    pErrorCell = nullptr;
    pLast = nullptr;
}

void cMatrix::Free()
{
    Release();
}

cMatrix& cMatrix::Create(unsigned rows, unsigned cols, const double* init)
{
    // init is read before Release, so it may point into this matrix's own storage.
    const double value = init ? *init : 0.0;
    Release();
    // The product is taken in 64 bits, so an oversized request such as 70000 x 70000 (4.9e9 cells)
    // throws std::bad_alloc instead of wrapping.
    const std::uint64_t size = static_cast<std::uint64_t>(rows) * cols;
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    nRows = rows;
    nCols = cols;
    nSize = static_cast<std::uint32_t>(size);
    pMatrix = new double[nSize];
    for (std::uint32_t k = 0; k < nSize; ++k)
        pMatrix[k] = value;
    pErrorCell = new double(0.0);
    bValid = true;
    return *this;
}

cMatrix& cMatrix::Create(unsigned rows, unsigned cols, double value)
{
    return Create(rows, cols, &value);
}

// The copy gets its own error cell, and pLast stays null after Release rather than pointing into
// the source.
cMatrix& cMatrix::Copy(const cMatrix& src)
{
    if (&src == this)
        return *this;
    Release();
    nRows = src.nRows;
    nCols = src.nCols;
    nSize = src.nSize;
    bValid = src.bValid;
    // A source without storage (default-constructed or freed) gives a copy without storage.
    if (src.pMatrix) {
        pMatrix = new double[nSize];
        if (nSize)
            std::memcpy(pMatrix, src.pMatrix, nSize * sizeof(double));
        pErrorCell = new double(0.0);
    }
    return *this;
}

cMatrix& cMatrix::operator=(const cMatrix& src)
{
    if (&src != this) {
        Free();
        Copy(src);
    }
    return *this;
}

cMatrix& cMatrix::operator=(cMatrix&& src) noexcept
{
    if (&src != this) {
        Release();
        nRows = src.nRows;
        nCols = src.nCols;
        nSize = src.nSize;
        pMatrix = src.pMatrix;
        pLast = src.pLast;
        pErrorCell = src.pErrorCell;
        bValid = src.bValid;
        src.nRows = src.nCols = src.nSize = 0;
        src.pMatrix = src.pLast = src.pErrorCell = nullptr;
        src.bValid = false;
    }
    return *this;
}

void cMatrix::Fill(double v)
{
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            At(i, j) = v;
}

// Example: Diagonal(3, 2.0, 0.5) gives 2 on the diagonal and 0.5 elsewhere; n of 0 gives a 0x0
// matrix, since Create does not raise zero.
cMatrix& cMatrix::Diagonal(unsigned n, double diag, double off)
{
    Create(n, n, &off);
    for (unsigned k = 1; k <= n; ++k)
        At(k, k) = diag;
    return *this;
}

cMatrix& cMatrix::Identity(unsigned n, const double* diag)
{
    return Diagonal(n, diag ? *diag : 1.0, 0.0);
}

cMatrix& cMatrix::Resize(unsigned rows, unsigned cols, double fill)
{
    // Same shape with storage returns at once, keeping the contents and the validity flag.
    if (rows == nRows && cols == nCols && pMatrix)
        return *this;
    // The overlapping top-left block is copied into a new matrix filled with fill: 2x3 to 3x2
    // keeps the 2x2 block and fills row 3; the result is always valid.
    cMatrix r;
    r.Create(rows, cols, &fill);
    const unsigned rr = rows < nRows ? rows : nRows;
    const unsigned cc = cols < nCols ? cols : nCols;
    if (pMatrix)
        for (unsigned i = 1; i <= rr; ++i)
            for (unsigned j = 1; j <= cc; ++j)
                r.At(i, j) = At(i, j);
    return *this = std::move(r);
}

void cMatrix::SetBlock(unsigned row, unsigned col, const cMatrix& b)
{
    // Tested in signed 64 bits so that row - 1 + b.nRows cannot wrap. Example: a 2x2 block at (3,
    // 3) fits a 4x4 matrix, since 3 - 1 + 2 = 4, while at (4, 3) it ends the program with code 1.
    if (static_cast<std::int64_t>(nRows) < static_cast<std::int64_t>(row) - 1 + b.nRows ||
        static_cast<std::int64_t>(nCols) < static_cast<std::int64_t>(col) - 1 + b.nCols)
        Fail("cMatrix dimension problem \n", 1);
    for (unsigned i = 1; i <= b.nRows; ++i)
        for (unsigned j = 1; j <= b.nCols; ++j)
            At(row - 1 + i, col - 1 + j) = b.At(i, j);
}

cMatrix cMatrix::SubMatrix(unsigned r1, unsigned r2, unsigned c1, unsigned c2) const
{
    // A first index of 0 means from the first row or column, and with a last index of 0 as well it
    // means through the last: SubMatrix(0, 0, 2, 3) takes every row and columns 2..3.
    if (r1 == 0) {
        r1 = 1;
        if (r2 == 0)
            r2 = nRows;
    }
    if (c1 == 0) {
        c1 = 1;
        if (c2 == 0)
            c2 = nCols;
    }
    // A request that starts past the matrix or ends before it starts gives a 1x1 invalid matrix.
    if (r1 > nRows || r2 < r1 || c1 > nCols || c2 < c1) {
        cMatrix bad(1, 1);
        bad.bValid = false;
        return bad;
    }
    // A last index beyond the matrix is taken as the last row or column.
    if (r2 > nRows)
        r2 = nRows;
    if (c2 > nCols)
        c2 = nCols;
    cMatrix r;
    r.Create(r2 - r1 + 1, c2 - c1 + 1);
    for (unsigned i = r1; i <= r2; ++i)
        for (unsigned j = c1; j <= c2; ++j)
            r.At(i - r1 + 1, j - c1 + 1) = At(i, j);
    // The part takes this matrix's validity flag.
    r.bValid = bValid;
    return r;
}

// ---------------------------------------------------------------- access

void cMatrix::IndexError()
{
    Fail("#### ERROR : cMatrix index out of range ! ####\n", 55);
}

double& cMatrix::At(unsigned i, unsigned j)
{
    // A freed matrix keeps its dimensions but has no storage: that is out of range too.
    if (i == 0 || i > nRows || j == 0 || j > nCols || !pMatrix)
        IndexError();
    // Row-major: in a 3x4 matrix, (2, 3) is element (2 - 1) * 4 + 2 = 6, and pLast is set to it on
    // every call.
    pLast = &pMatrix[static_cast<std::size_t>(i - 1) * nCols + (j - 1)];
    return *pLast;
}

// Unlike the non-const At, this leaves pLast alone.
const double& cMatrix::At(unsigned i, unsigned j) const
{
    if (i == 0 || i > nRows || j == 0 || j > nCols || !pMatrix)
        IndexError();
    return pMatrix[static_cast<std::size_t>(i - 1) * nCols + (j - 1)];
}

// Only 0 and 1 change the flag; any other value just reads it, so SetValid(-1) returns the current
// state.
int cMatrix::SetValid(int v)
{
    if (v == 0)
        bValid = false;
    else if (v == 1)
        bValid = true;
    return bValid;
}

// ---------------------------------------------------------------- operators

namespace {

cMatrix InvalidScalar()
{
    cMatrix r(1, 1);
    r.SetValid(0);
    return r;
}

} // namespace

cMatrix operator+(const cMatrix& a, const cMatrix& b)
{
    // An invalid operand gives the invalid 1x1, a shape mismatch a valid 1x1 zero matrix: the two
    // differ only in the flag.
    if (a.IsInvalid() || b.IsInvalid())
        return InvalidScalar();
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return cMatrix(1, 1);
    cMatrix r;
    r.Create(a.Rows(), a.Cols());
    for (unsigned i = 1; i <= a.Rows(); ++i)
        for (unsigned j = 1; j <= a.Cols(); ++j)
            r.At(i, j) = a.At(i, j) + b.At(i, j);
    return r;
}

cMatrix operator-(const cMatrix& a, const cMatrix& b)
{
    if (a.IsInvalid() || b.IsInvalid())
        return InvalidScalar();
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols())
        return cMatrix(1, 1);
    cMatrix r;
    r.Create(a.Rows(), a.Cols());
    for (unsigned i = 1; i <= a.Rows(); ++i)
        for (unsigned j = 1; j <= a.Cols(); ++j)
            r.At(i, j) = a.At(i, j) - b.At(i, j);
    return r;
}

cMatrix operator-(const cMatrix& a)
{
    if (a.IsInvalid())
        return InvalidScalar();
    cMatrix r;
    r.Create(a.Rows(), a.Cols());
    for (unsigned i = 1; i <= a.Rows(); ++i)
        for (unsigned j = 1; j <= a.Cols(); ++j)
            r.At(i, j) = -a.At(i, j);
    return r;
}

cMatrix operator*(const cMatrix& a, const cMatrix& b)
{
    if (a.IsInvalid() || b.IsInvalid())
        return InvalidScalar();
    if (a.Cols() != b.Rows())
        return cMatrix(1, 1);
    // Create zeroes r, which the accumulation into ri relies on.
    cMatrix r;
    r.Create(a.Rows(), b.Cols());
    const unsigned n = b.Rows();
    for (unsigned i = 1; i <= a.Rows(); ++i) {
        // Accumulate row i of the result as a combination of the rows of b.
        double* ri = r.Data() + static_cast<std::size_t>(i - 1) * r.Cols();
        // For each j the sum runs over k upwards, the order that MultiplyInto keeps so both give
        // the same bits.
        for (unsigned k = 1; k <= n; ++k) {
            const double aik = a.At(i, k);
            // With row-major storage, &b.At(k, 1) is the start of row k.
            const double* bk = &b.At(k, 1);
            for (unsigned j = 0; j < b.Cols(); ++j)
                ri[j] += aik * bk[j];
        }
    }
    return r;
}

namespace {

// Neither the operand's flag is checked nor kept; the result is always a valid matrix of a's
// shape.
template <class Op>
cMatrix ScalarMap(const cMatrix& a, Op op)
{
    cMatrix r;
    r.Create(a.Rows(), a.Cols());
    for (unsigned i = 1; i <= a.Rows(); ++i)
        for (unsigned j = 1; j <= a.Cols(); ++j)
            r.At(i, j) = op(a.At(i, j));
    return r;
}

} // namespace

namespace {

typedef double Pair __attribute__((vector_size(16)));  // two lanes, each its own sum

// Rows i .. i+R-1, columns j .. j+3 of a * b (a: ? x n, b: n x cols) into po, each
// element summed over k upwards from 0 as operator* does. With b finite, a term whose
// a(i, k) is 0 in every row of the tile adds zeros to sums that are never -0: skipped.
template <int R>
void Tile(const double* pa, const double* pb, double* po, unsigned n, unsigned cols, unsigned i, unsigned j,
          bool finite)
{
    // lo holds columns j and j + 1 and hi columns j + 2 and j + 3 of each of the R rows.
    Pair lo[R], hi[R];
    for (int r = 0; r < R; ++r)
        lo[r] = hi[r] = Pair{0.0, 0.0};
    for (unsigned k = 0; k < n; ++k) {
        double x[R];
        // The skip test can only succeed when b is finite: with an infinite or NaN entry, 0 times
        // it is NaN and must still reach the sum.
        bool zero = finite;
        for (int r = 0; r < R; ++r) {
            x[r] = pa[std::size_t(i + r) * n + k];
            zero = zero && x[r] == 0.0;
        }
        // Skipping is exact because the sums start at +0.0, and under round-to-nearest adding a
        // zero product leaves any such sum unchanged.
        if (zero)
            continue;
        const double* bk = pb + std::size_t(k) * cols + j;
        Pair ba, bb;
        // memcpy loads the four b entries with no alignment demand on the row.
        std::memcpy(&ba, bk, sizeof ba);
        std::memcpy(&bb, bk + 2, sizeof bb);
        for (int r = 0; r < R; ++r) {
            const Pair v = {x[r], x[r]};
            lo[r] += v * ba;
            hi[r] += v * bb;
        }
    }
    // Every cell of the tile is written, so out's earlier contents never matter.
    for (int r = 0; r < R; ++r) {
        std::memcpy(po + std::size_t(i + r) * cols + j, &lo[r], sizeof lo[r]);
        std::memcpy(po + std::size_t(i + r) * cols + j + 2, &hi[r], sizeof hi[r]);
    }
}

} // namespace

void MultiplyInto(cMatrix& out, const cMatrix& a, const cMatrix& b)
{
    // Invalid operands, mismatched shapes and an out that is a or b go through operator*, since
    // writing out while reading a or b would change the factors mid-product.
    if (a.IsInvalid() || b.IsInvalid() || a.Cols() != b.Rows() || &out == &a || &out == &b) {
        out = a * b;
        return;
    }
    const unsigned rows = a.Rows(), cols = b.Cols(), n = b.Rows();
    // out keeps its buffer only when its shape matches, it has storage and it is valid; otherwise
    // Create makes a fresh, valid one.
    if (out.Rows() != rows || out.Cols() != cols || !out.Data() || out.IsInvalid())
        out.Create(rows, cols);
    const double* pa = a.Data();
    const double* pb = b.Data();
    double* po = out.Data();
    bool finite = true;
    // The scan stops at the first non-finite entry of b.
    for (std::size_t e = 0, end = std::size_t(n) * cols; e < end && finite; ++e)
        finite = std::isfinite(pb[e]);
    // The same sums as operator*, element by element, where no tile covers.
    auto element = [&](unsigned i, unsigned j) {
        double v = 0.0;
        for (unsigned k = 0; k < n; ++k)
            v += pa[std::size_t(i) * n + k] * pb[std::size_t(k) * cols + j];
        po[std::size_t(i) * cols + j] = v;
    };
    // Example: cols = 10 gives cols4 = 8, so columns 0..7 go through tiles and columns 8 and 9
    // through element.
    const unsigned cols4 = cols - cols % 4;
    unsigned i = 0;
    for (; i < rows; ) {
        // Rows are taken four at a time, then two, then one: rows = 7 gives strips starting at 0,
        // 4 and 6.
        const unsigned take = rows - i >= 4 ? 4 : rows - i >= 2 ? 2 : 1;
        for (unsigned j = 0; j < cols4; j += 4) {
            if (take == 4)
                Tile<4>(pa, pb, po, n, cols, i, j, finite);
            else if (take == 2)
                Tile<2>(pa, pb, po, n, cols, i, j, finite);
            else
                Tile<1>(pa, pb, po, n, cols, i, j, finite);
        }
        for (unsigned r = i; r < i + take; ++r)
            for (unsigned j = cols4; j < cols; ++j)
                element(r, j);
        i += take;
    }
}

void AssignInto(cMatrix& dst, const cMatrix& src)
{
    if (&dst == &src)
        return;
    // Copies in place only when shapes match, both have storage and the validity flags agree, so
    // dst's flag already equals src's; otherwise copy assignment replaces dst's buffer.
    if (dst.Rows() != src.Rows() || dst.Cols() != src.Cols() || !dst.Data() || !src.Data() ||
        dst.IsInvalid() != src.IsInvalid()) {
        dst = src;
        return;
    }
    std::copy(src.Data(), src.Data() + static_cast<std::size_t>(src.Rows()) * src.Cols(), dst.Data());
}

cMatrix operator*(double s, const cMatrix& a)
{
    return ScalarMap(a, [s](double x) { return s * x; });
}

cMatrix operator*(const cMatrix& a, double s)
{
    return ScalarMap(a, [s](double x) { return x * s; });
}

cMatrix operator/(const cMatrix& a, double s)
{
    return ScalarMap(a, [s](double x) { return x / s; });
}

// Elementwise s / x, not an inverse: a zero entry gives an infinity or NaN.
cMatrix operator/(double s, const cMatrix& a)
{
    return ScalarMap(a, [s](double x) { return s / x; });
}

cMatrix cMatrix::Transpose() const
{
    if (!bValid)
        return InvalidScalar();
    cMatrix r;
    r.Create(nCols, nRows);
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            r.At(j, i) = At(i, j);
    return r;
}

// The scalar compound operators ignore the validity flag and go through At, so pLast ends on the
// last cell.
cMatrix& cMatrix::operator+=(double s)
{
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            At(i, j) += s;
    return *this;
}

cMatrix& cMatrix::operator-=(double s)
{
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            At(i, j) -= s;
    return *this;
}

cMatrix& cMatrix::operator*=(double s)
{
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            At(i, j) *= s;
    return *this;
}

cMatrix& cMatrix::operator/=(double s)
{
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            At(i, j) /= s;
    return *this;
}

cMatrix& cMatrix::operator+=(const cMatrix& b)
{
    // A shape mismatch leaves the matrix unchanged and points pLast at the error cell rather than
    // at any cell of the matrix.
    if (nRows != b.nRows || nCols != b.nCols) {
        pLast = pErrorCell;
        return *this;
    }
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            At(i, j) += b.At(i, j);
    return *this;
}

cMatrix& cMatrix::operator-=(const cMatrix& b)
{
    if (nRows != b.nRows || nCols != b.nCols) {
        pLast = pErrorCell;
        return *this;
    }
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            At(i, j) -= b.At(i, j);
    return *this;
}

cMatrix& cMatrix::operator*=(const cMatrix& b)
{
    if (nCols != b.nRows) {
        pLast = pErrorCell;
        return *this;
    }
    // Built aside first so that A *= A reads the old A throughout.
    cMatrix r;
    r.Create(nRows, b.nCols);
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= b.nCols; ++j) {
            double s = 0.0;
            for (unsigned k = 1; k <= b.nRows; ++k)
                s += At(i, k) * b.At(k, j);
            r.At(i, j) = s;
        }
    // The product keeps this matrix's validity flag, not b's.
    r.bValid = bValid;
    return *this = std::move(r);
}

// ---------------------------------------------------------------- inverse

cMatrix cMatrix::Inverse() const
{
    return InvertGaussJordan();
}

cMatrix cMatrix::InverseSafe() const
{
    return InvertGaussJordan();
}

// Gauss-Jordan elimination with full pivoting, on a working copy.
cMatrix cMatrix::InvertGaussJordan() const
{
    cMatrix w(*this);
    // Non-square or storage-less input comes back as an unchanged copy.
    if (nRows != nCols || !pMatrix)
        return w;
    const unsigned n = nRows;
    if (n == 1) {
        const double a = w.At(1, 1);
        // A zero 1x1 gives 9e+20 instead of a division by zero; larger singular matrices come back
        // as zeros.
        w.At(1, 1) = (a != 0.0) ? 1.0 / a : 9e+20;
        return w;
    }
    if (n == 0)
        return w;

    double* a = w.pMatrix;
    auto el = [a, n](unsigned i, unsigned j) -> double& {
        return a[static_cast<std::size_t>(i - 1) * n + (j - 1)];
    };
    // ipiv counts how often each column has served as pivot; indxr and indxc record each step's
    // pivot row and column for the final unscrambling. All are indexed from 1.
    std::vector<int> ipiv(n + 1, 0);
    std::vector<unsigned> indxr(n + 1, 0);
    std::vector<unsigned> indxc(n + 1, 0);
    // A singular matrix comes back filled with zeros, its validity flag unchanged.
    auto singular = [&w]() {
        w.Fill(0.0);
        return w;
    };

    for (unsigned i = 1; i <= n; ++i) {
        double big = 0.0;
        unsigned irow = 0;
        unsigned icol = 0;
        // Searches every row and column not yet pivoted for the largest magnitude; >= lets an
        // all-zero remainder still pick a cell, which the zero-pivot test below rejects.
        for (unsigned r = 1; r <= n; ++r) {
            if (ipiv[r] == 1)
                continue;
            for (unsigned k = 1; k <= n; ++k) {
                if (ipiv[k] == 0) {
                    const double v = std::fabs(el(r, k));
                    if (v >= big) {
                        big = v;
                        irow = r;
                        icol = k;
                    }
                } else if (ipiv[k] > 1) {
                    return singular();
                }
            }
        }
        // No candidate at all (only NaN entries left): treat as singular.
        if (icol == 0)
            return singular();
        ++ipiv[icol];
        // The pivot row is swapped onto row icol so the pivot sits on the diagonal; the column
        // order this disturbs is restored at the end.
        if (irow != icol)
            for (unsigned l = 1; l <= n; ++l)
                std::swap(el(irow, l), el(icol, l));
        indxr[i] = irow;
        indxc[i] = icol;
        if (el(icol, icol) == 0.0)
            return singular();
        const double pivinv = 1.0 / el(icol, icol);
        // Setting the pivot cell to 1 before scaling leaves 1/pivot there, so the inverse builds
        // up in the matrix's own storage.
        el(icol, icol) = 1.0;
        for (unsigned l = 1; l <= n; ++l)
            el(icol, l) *= pivinv;
        for (unsigned r = 1; r <= n; ++r) {
            if (r == icol)
                continue;
            const double d = el(r, icol);
            // Zeroing the column first makes the subtraction leave -d/pivot there, which is the
            // inverse's entry.
            el(r, icol) = 0.0;
            if (d != 0.0)
                for (unsigned l = 1; l <= n; ++l)
                    el(r, l) -= el(icol, l) * d;
        }
    }
    // Column swaps, applied in reverse step order, undo the row interchanges.
    for (unsigned l = n; l >= 1; --l) {
        if (indxr[l] != indxc[l])
            for (unsigned k = 1; k <= n; ++k)
                std::swap(el(k, indxr[l]), el(k, indxc[l]));
    }
    return w;
}

// ---------------------------------------------------------------- reductions

double cMatrix::Sum(int row, int col) const
{
    // row and col each pick one index or -1 for all: Sum(-1, 2) adds column 2, Sum(-1, -1) the
    // whole matrix.
    const Range rr = MakeRange(row, nRows), cr = MakeRange(col, nCols);
    double s = 0.0;
    for (unsigned i = rr.first; i <= rr.last; ++i)
        for (unsigned j = cr.first; j <= cr.last; ++j)
            s += At(i, j);
    return s;
}

double cMatrix::Product(int row, int col) const
{
    const Range rr = MakeRange(row, nRows), cr = MakeRange(col, nCols);
    // An empty range (-1 on a dimension of 0) gives 1.0 here and 0.0 in Sum.
    double p = 1.0;
    for (unsigned i = rr.first; i <= rr.last; ++i)
        for (unsigned j = cr.first; j <= cr.last; ++j)
            p *= At(i, j);
    return p;
}

double cMatrix::Min(int row, int col) const
{
    const Range rr = MakeRange(row, nRows), cr = MakeRange(col, nCols);
    // Min and Max start from the first cell of the range; a NaN there fails every comparison and
    // is returned.
    double m = At(rr.first, cr.first);
    for (unsigned i = rr.first; i <= rr.last; ++i)
        for (unsigned j = cr.first; j <= cr.last; ++j)
            if (At(i, j) < m)
                m = At(i, j);
    return m;
}

double cMatrix::Max(int row, int col) const
{
    const Range rr = MakeRange(row, nRows), cr = MakeRange(col, nCols);
    double m = At(rr.first, cr.first);
    for (unsigned i = rr.first; i <= rr.last; ++i)
        for (unsigned j = cr.first; j <= cr.last; ++j)
            if (At(i, j) > m)
                m = At(i, j);
    return m;
}

bool cMatrix::HasZero(int row, int col) const
{
    const Range rr = MakeRange(row, nRows), cr = MakeRange(col, nCols);
    for (unsigned i = rr.first; i <= rr.last; ++i)
        for (unsigned j = cr.first; j <= cr.last; ++j)
            if (At(i, j) == 0.0)
                return true;
    return false;
}

bool cMatrix::AllEqual(int row, int col) const
{
    const Range rr = MakeRange(row, nRows), cr = MakeRange(col, nCols);
    // Compared against the first cell of the range, so a single cell is always all equal.
    const double first = At(rr.first, cr.first);
    for (unsigned i = rr.first; i <= rr.last; ++i)
        for (unsigned j = cr.first; j <= cr.last; ++j)
            if (At(i, j) != first)
                return false;
    return true;
}

double cMatrix::DiagProduct() const
{
    // Over the leading square part: a 2x3 matrix gives a11 * a22.
    const unsigned n = nRows < nCols ? nRows : nCols;
    double p = 1.0;
    for (unsigned k = 1; k <= n; ++k)
        p *= At(k, k);
    return p;
}

int cMatrix::IsEqual(const cMatrix& b) const
{
    // -1 for different shapes, 0 for any differing element, 1 otherwise; NaN compares unequal to
    // itself, so a matrix holding NaN gives 0 even against its copy.
    if (nRows != b.nRows || nCols != b.nCols)
        return -1;
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            if (At(i, j) != b.At(i, j))
                return 0;
    return 1;
}

// ---------------------------------------------------------------- text and files

void cMatrix::Save(FILE* f) const
{
    // Rows and cols on their own lines, then every element in row-major order, one %e number per
    // line, the layout Load reads.
    std::fprintf(f, "%d\n", static_cast<int>(nRows));
    std::fprintf(f, "%d\n", static_cast<int>(nCols));
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            std::fprintf(f, "%e\n", At(i, j));
}

bool cMatrix::Load(FILE* f)
{
    // Every failure that returns false leaves the matrix 0x0, invalid and without storage.
    Free();
    nRows = nCols = nSize = 0;
    bValid = false;
    int rows = 0;
    int cols = 0;
    if (!f || std::fscanf(f, "%d", &rows) != 1 || std::fscanf(f, "%d", &cols) != 1 || rows < 0 || cols < 0)
        return false;
    // The dimension line is not believed: the numbers are read and counted first, so a few
    // bytes cannot ask for gigabytes, and a file holding fewer numbers than it announces is
    // refused. What is held grows with the numbers the file really has.
    const std::uint64_t size = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols);
    if (size > std::numeric_limits<std::uint32_t>::max())
        return false;
    std::vector<float> values;
    // Values are read as float, so each keeps only single precision; unreadable text or a
    // non-finite value ends the reading, and the count check then refuses the file.
    for (float v = 0.0f; values.size() < size && std::fscanf(f, "%f", &v) == 1 && std::isfinite(v);)
        values.push_back(v);
    if (values.size() != size)
        return false;
    // nothrow lets a failed allocation reach Fail with code 25 instead of throwing.
    double* storage = new (std::nothrow) double[values.size()];
    double* cell = new (std::nothrow) double(0.0);
    if (!storage || !cell) {
        delete[] storage;
        delete cell;
        Fail("\nCould not Allocate pMatrix !", 25);
    }
    nRows = static_cast<std::uint32_t>(rows);
    nCols = static_cast<std::uint32_t>(cols);
    nSize = static_cast<std::uint32_t>(size);
    pMatrix = storage;
    pErrorCell = cell;
    for (std::uint32_t k = 0; k < nSize; ++k)
        pMatrix[k] = static_cast<double>(values[k]);
    bValid = true;
    return true;
}

void cMatrix::Print(FILE* f, double label) const
{
    // label, then every element on one line in row-major order, so rows are not set apart.
    std::fprintf(f, "%6.3f", label);
    for (unsigned i = 1; i <= nRows; ++i)
        for (unsigned j = 1; j <= nCols; ++j)
            std::fprintf(f, " %11.4f", At(i, j));
    std::fprintf(f, "\n");
}

std::string cMatrix::ToString(const char* fmt) const
{
    if (!fmt)
        fmt = "%+6.3lf";
    // Example for [[1, 2], [3, 4]] with the default format: "[[ +1.000, +2.000 ],\r\n [ +3.000,
    // +4.000 ]]"; a matrix without rows gives just "[". snprintf cuts each cell to 127 characters.
    std::string s = "[";
    char cell[128];
    for (unsigned i = 1; i <= nRows; ++i) {
        s += "[ ";
        for (unsigned j = 1; j <= nCols; ++j) {
            if (j > 1)
                s += ", ";
            std::snprintf(cell, sizeof cell, fmt, At(i, j));
            s += cell;
        }
        s += (i == nRows) ? " ]]" : " ],\r\n ";
    }
    return s;
}

char* cMatrix::ToString(char* buf, std::size_t bufSize, const char* fmt) const
{
    // Cuts to bufSize - 1 characters and always terminates; a null buffer or a size of 0 writes
    // nothing.
    if (!buf || bufSize == 0)
        return buf;
    const std::string s = ToString(fmt);
    const std::size_t n = s.size() < bufSize - 1 ? s.size() : bufSize - 1;
    std::memcpy(buf, s.data(), n);
    buf[n] = '\0';
    return buf;
}

cMatrix& cMatrix::FromString(const char* s)
{
    // No string or no '[' gives a 1x1 zero matrix.
    if (!s)
        return Create(1, 1);
    const char* start = std::strchr(s, '[');
    if (!start)
        return Create(1, 1);
    // Each '[' after the first opens a row and the commas of the first row fix the column count:
    // "[[1, 2, 3],[4, 5, 6]]" gives 2x3, while "[1, 2]" has no rows at all.
    unsigned rows = 0;
    for (const char* p = start + 1; *p; ++p)
        if (*p == '[')
            ++rows;
    unsigned cols = 1;
    const char* firstRow = std::strchr(start + 1, '[');
    if (firstRow)
        for (const char* p = firstRow + 1; *p && *p != ']'; ++p)
            if (*p == ',')
                ++cols;
    Create(rows, cols);
    const char* p = start + 1;
    for (unsigned i = 1; i <= rows; ++i) {
        p = std::strchr(p, '[');
        if (!p)
            break;
        ++p;
        // Cells not given stay 0 from Create, values beyond the first row's count are ignored, and
        // text strtod cannot read gives 0.
        for (unsigned j = 1; j <= cols && *p; ++j) {
            At(i, j) = std::strtod(p, nullptr);
            const char* next = std::strpbrk(p, ",]");
            if (!next)
                break;
            const bool rowEnd = (*next == ']');
            p = next + 1;
            if (rowEnd)
                break;
        }
    }
    return *this;
}

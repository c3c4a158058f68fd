// The constrained DMC move: the unconstrained move from the gain, then the
// cheapest cost-weighted correction of the whole move sequence that keeps the
// MVs, their moves, (optionally) the MV ratio and the predicted outputs within
// their limits. The LP is stated on cSimplex in a fixed row order, which decides
// the tie-breaking and nLpActiveIndex. Every sum is taken in the order of the
// matrix product it stands for, so the tableau is the same number for number
// whether it is written here or through CorrectionLp.
#include "control/DmcModel.h"

#include "numerics/LpProblem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

unsigned U(int v) { return v > 0 ? static_cast<unsigned>(v) : 0u; }

bool IsVector(const cMatrix& m, int n) { return !m.IsInvalid() && m.Rows() == U(n) && m.Cols() == 1u && m.Data(); }
bool IsMatrix(const cMatrix& m, int r, int c) { return !m.IsInvalid() && m.Rows() == U(r) && m.Cols() == U(c) && m.Data(); }

// m takes r x c (zeros) unless it already has that shape; the caller then writes every element.
void Shape(cMatrix& m, int r, int c)
{
    if (!IsMatrix(m, r, c))
        m.Create(U(r), U(c));
}

bool AllFinite(const double* d, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(d[i]))
            return false;
    return true;
}

bool AllFinite(const cMatrix& m) { return AllFinite(m.Data(), static_cast<std::size_t>(m.Rows()) * m.Cols()); }

// The slack array of the LP's answer: entries 1..299, 99.0 where no row is.
constexpr int kSlackEntries = 300;

// A row of the answer holds when it misses its right-hand side by no more than
// this fraction of the size of its terms (|b| and every |H_l| (x+_l + x-_l)):
// rounding in the solver stays far below it, while limits so far out that their
// sums swallow the other terms (a limit of -1e308) miss by the terms themselves.
constexpr double kRowTolerance = 1e-8;

} // namespace

int cDmcModel::StateCorrectionRows(const cDmcLpOptions& options, const cMatrix& yfree, LpBlock* blocks)
{
    const int moves = nM * nMV, outputs = nP * nCV;
    Shape(mCum, moves, moves);
    std::fill_n(mCum.Data(), static_cast<std::size_t>(U(moves)) * U(moves), 0.0);
    for (int t = 1; t <= nM; ++t)
        for (int l = 1; l <= t; ++l)
            for (int j = 1; j <= nMV; ++j)
                mCum.At(U((t - 1) * nMV + j), U((l - 1) * nMV + j)) = 1.0;
    if (!IsMatrix(m_identity, moves, moves))
        m_identity.Identity(U(moves));

    MultiplyInto(m_cumMoves, mCum, mDU);
    MultiplyInto(m_outMoves, mA, mDU);
    const int rows = (options.ratioRows ? 6 : 4) * moves + 2 * outputs;
    m_rowB.resize(U(rows));
    double* b = m_rowB.data();
    int n = 0;
    const auto block = [&](const cMatrix& H, LpRowKind kind, int count, auto rhs) {
        blocks[n++] = {&H, b, kind};
        for (int i = 0; i < count; ++i)
            *b++ = rhs(i);
    };
    const double *u = mU.Data(), *cum = m_cumMoves.Data(), *du = mDU.Data(), *dumax = mDUmax.Data();
    const double *umin = mUmin.Data(), *umax = mUmax.Data(), *yf = yfree.Data(), *out = m_outMoves.Data();
    const double *ymin = mYmin.Data(), *ymax = mYmax.Data();
    block(mCum, LpRowKind::GreaterEq, moves, [&](int i) { return (umin[i] - u[i]) - cum[i]; });
    block(mCum, LpRowKind::LessEq, moves, [&](int i) { return (umax[i] - u[i]) - cum[i]; });
    if (options.ratioRows) {
        MultiplyInto(m_ratioCum, mRatio, mCum);
        // mRatio x (mU + mCum x mDU), summed as the product does.
        Shape(m_ratioNow, moves, 1);
        const double* r = mRatio.Data();
        for (int i = 0; i < moves; ++i) {
            double v = 0.0;
            for (int k = 0; k < moves; ++k)
                v += r[i * moves + k] * (u[k] + cum[k]);
            m_ratioNow.Data()[i] = v;
        }
        const double *now = m_ratioNow.Data(), *rmin = mRatioMin.Data(), *rmax = mRatioMax.Data();
        block(m_ratioCum, LpRowKind::GreaterEq, moves, [&](int i) { return rmin[i] - now[i]; });
        block(m_ratioCum, LpRowKind::LessEq, moves, [&](int i) { return rmax[i] - now[i]; });
    }
    block(m_identity, LpRowKind::GreaterEq, moves, [&](int i) { return -(dumax[i] + du[i]); });
    block(m_identity, LpRowKind::LessEq, moves, [&](int i) { return dumax[i] - du[i]; });
    block(mA, LpRowKind::GreaterEq, outputs, [&](int i) { return (ymin[i] - yf[i]) - out[i]; });
    block(mA, LpRowKind::LessEq, outputs, [&](int i) { return (ymax[i] - yf[i]) - out[i]; });
    return n;
}

LpProblem cDmcModel::CorrectionLp(const cDmcLpOptions& options, const cMatrix& yfree)
{
    const int moves = nM * nMV;
    LpBlock blocks[kMaxLpBlocks];
    const int nBlocks = StateCorrectionRows(options, yfree, blocks);

    // Variables x+_k, x-_k of move k are numbers 2k-1 and 2k; the LP minimises
    // the cost-weighted size of the correction (the solver maximises).
    LpProblem problem(2 * moves);
    for (int k = 1; k <= moves; ++k) {
        problem.c[U(2 * k - 2)] = -mCost.At(U(k));
        problem.c[U(2 * k - 1)] = -mCost.At(U(k));
    }
    for (int q = 0; q < nBlocks; ++q) {
        const cMatrix& H = *blocks[q].H;
        for (unsigned e = 1; e <= H.Rows(); ++e) {
            std::vector<double> a(2 * static_cast<std::size_t>(moves), 0.0);
            for (int l = 1; l <= moves; ++l) {
                a[U(2 * (l - 1))] = H.At(e, U(l));
                a[U(2 * (l - 1) + 1)] = -H.At(e, U(l));
            }
            problem.Add(std::move(a), blocks[q].kind, blocks[q].b[e - 1]);
        }
    }
    return problem;
}

bool cDmcModel::SolutionHolds(const LpBlock* blocks, int nBlocks) const
{
    const int moves = nM * nMV;
    const double* x = m_x.data();
    for (int q = 0; q < nBlocks; ++q) {
        const cMatrix& H = *blocks[q].H;
        for (unsigned e = 0; e < H.Rows(); ++e) {
            const double* h = H.Data() + static_cast<std::size_t>(e) * U(moves);
            const double b = blocks[q].b[e];
            double lhs = 0.0, size = std::fabs(b);
            for (int l = 0; l < moves; ++l) {
                lhs += h[l] * (x[2 * l] - x[2 * l + 1]);
                size += std::fabs(h[l]) * (x[2 * l] + x[2 * l + 1]);
            }
            const double miss = blocks[q].kind == LpRowKind::LessEq ? lhs - b : b - lhs;
            if (!(miss <= kRowTolerance * size))
                return false;
        }
    }
    return true;
}

bool cDmcModel::ConstrainedDMC(const cDmcLpOptions& options)
{
    bLpCorrected = false;
    bNoSolution = false;
    const int moves = nM * nMV, outputs = nP * nCV;

    auto fail = [this] {
        Shape(mDULP, nMV, 1);
        mDULP.Fill(0.0);
        nLpActiveIndex = 0;
        bNoSolution = true;
        return false;
    };

    // Inputs of the wrong size would end the program on the first index: a
    // wiring fault is no move.
    const bool lp = !bLpOff;
    if (!IsVector(mY, outputs) || !IsVector(mYsp, outputs) || !IsVector(mHist, nP * nIn) ||
        !IsMatrix(mSfut, outputs, nP * nIn) || !IsMatrix(mSnow, outputs, nP * nIn) ||
        !IsMatrix(mK, moves, outputs) || moves < 1)
        return fail();
    if (lp && (!IsMatrix(mA, outputs, moves) || !IsVector(mCost, moves) || !IsVector(mU, moves) ||
               !IsVector(mUmin, moves) || !IsVector(mUmax, moves) || !IsVector(mDUmax, moves) ||
               !IsVector(mYmin, outputs) || !IsVector(mYmax, outputs) ||
               (options.costBlend && !IsMatrix(mGWG, nMV, nMV)) ||
               (options.ratioRows && (!IsMatrix(mRatio, moves, moves) || !IsVector(mRatioMin, moves) ||
                                      !IsVector(mRatioMax, moves)))))
        return fail();

    // yfree = mY + (mSfut - mSnow) x mHist;  mDU = -(mK x (yfree - mYsp)).
    const int hist = nP * nIn;
    Shape(m_yfree, outputs, 1);
    Shape(mDU, moves, 1);
    {
        const double *sf = mSfut.Data(), *sn = mSnow.Data(), *h = mHist.Data(), *y = mY.Data();
        double* yf = m_yfree.Data();
        for (int i = 0; i < outputs; ++i) {
            double v = 0.0;
            for (int k = 0; k < hist; ++k)
                v += (sf[i * hist + k] - sn[i * hist + k]) * h[k];
            yf[i] = y[i] + v;
        }
        const double *K = mK.Data(), *ysp = mYsp.Data();
        for (int r = 0; r < moves; ++r) {
            double v = 0.0;
            for (int i = 0; i < outputs; ++i)
                v += K[r * outputs + i] * (yf[i] - ysp[i]);
            mDU.Data()[r] = -v;
        }
    }
    // A move that is not a number would reach the MVs for good.
    if (!AllFinite(m_yfree) || !AllFinite(mDU)) {
        mDU.Fill(0.0);
        return fail();
    }
    Shape(mDULP, nMV, 1);
    for (int j = 1; j <= nMV; ++j)
        mDULP.At(U(j)) = mDU.At(U(j));
    if (bLpOff)
        return true;

    if (options.costBlend) {
        MultiplyInto(m_g, mGWG, mDULP);
        for (int t = 1; t <= nM; ++t)
            for (int j = 1; j <= nMV; ++j) {
                double& c = mCost.At(U((t - 1) * nMV + j));
                c = dAlpha * c + (1.0 - dAlpha) * std::fabs(m_g.At(U(j)));
            }
    }

    LpBlock blocks[kMaxLpBlocks];
    const int nBlocks = StateCorrectionRows(options, m_yfree, blocks);
    const int rows = static_cast<int>(m_rowB.size()), n = 2 * moves;

    nLpActiveIndex = 0;
    bool finite = AllFinite(m_rowB.data(), m_rowB.size()) && AllFinite(mCost);
    for (int q = 0; q < nBlocks && finite; ++q)
        finite = AllFinite(*blocks[q].H);
    if (!finite || n > cSimplex::kMaxSize || rows > cSimplex::kMaxSize)
        return fail();

    // The tableau: the objective, then the rows in the solver's order (every <=
    // row, then every >=), each with a negative right-hand side negated (its kind
    // flipped), coefficients stored negated.
    cSimplex& s = m_simplex;
    int lessEq = 0;
    for (int q = 0; q < nBlocks; ++q)
        for (unsigned e = 0; e < blocks[q].H->Rows(); ++e)
            if ((blocks[q].kind == LpRowKind::LessEq) != (blocks[q].b[e] < 0.0))
                ++lessEq;
    s.n = n;
    s.m1 = lessEq;
    s.m2 = rows - lessEq;
    s.m3 = 0;
    s.m = rows;
    s.eps = 1e-12;
    s.maxExchanges = 0;
    // Kept storage: every element is written below (row 1, the rows, the zero last row).
    if (!IsMatrix(s.tableau, rows + 2, n + 1))
        s.AllocTableau();
    double* T = s.tableau.Data();
    const std::size_t stride = U(n + 1);
    T[0] = 0.0;
    std::fill_n(T + stride * U(rows + 1), stride, 0.0);
    for (int k = 0; k < moves; ++k)
        T[1 + 2 * k] = T[2 + 2 * k] = -mCost.Data()[k];
    int nextLe = 0, nextGe = lessEq;
    for (int q = 0; q < nBlocks; ++q) {
        const cMatrix& H = *blocks[q].H;
        for (unsigned e = 0; e < H.Rows(); ++e) {
            const double b = blocks[q].b[e];
            const bool flip = b < 0.0;
            const bool le = (blocks[q].kind == LpRowKind::LessEq) != flip;
            double* row = T + stride * U(1 + (le ? nextLe++ : nextGe++));
            row[0] = flip ? -b : b;
            const double* h = H.Data() + static_cast<std::size_t>(e) * U(moves);
            for (int l = 0; l < moves; ++l) {
                double plus = h[l], minus = -h[l];
                if (flip) {
                    plus = -plus;
                    minus = -minus;
                }
                row[1 + 2 * l] = -plus;
                row[2 + 2 * l] = -minus;
            }
        }
    }
    if (s.Solve() != cSimplex::kOptimal)
        return fail();

    // The answer: variables named in iposv take their rows' values, the rest 0.
    double slack[kSlackEntries];
    for (int r = 0; r < kSlackEntries; ++r)
        slack[r] = r >= 1 && r <= rows ? 0.0 : 99.0;
    m_x.assign(U(n), 0.0);
    for (int i = 1; i <= rows; ++i) {
        const int v = s.iposv[i];
        const double value = T[stride * U(i)];
        if (v >= 1 && v <= n)
            m_x[U(v - 1)] = value;
        else if (v > n && v <= n + rows)
            slack[v - n] = value;
    }
    if (!SolutionHolds(blocks, nBlocks))
        return fail();
    for (int k = 1; 2 * k < kSlackEntries; ++k)
        if (slack[2 * k - 1] == 0.0 && slack[2 * k] == 0.0) {
            nLpActiveIndex = k;
            if (options.markActive)
                bLpCorrected = true;
        }

    for (int j = 1; j <= nMV; ++j)
        mDULP.At(U(j)) = mDU.At(U(j)) + m_x[U(2 * j - 2)] - m_x[U(2 * j - 1)];
    if (!AllFinite(mDULP))
        return fail();
    return true;
}

void cDmcModel::ApplyFineResponse(double* const* outputs) const
{
    double dy[cStepResponseModel::kMaxOutputs];
    FineResponse(dy);
    for (int k = 0; k < nCV; ++k) {
        const double v = *outputs[k] + dy[k];
        if (std::isfinite(v))
            *outputs[k] = v;
    }
}

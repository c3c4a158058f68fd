// The constrained DMC move: the unconstrained move from the gain, then the
// cheapest cost-weighted correction of the whole move sequence that keeps the
// MVs, their moves, (optionally) the MV ratio and the predicted outputs within
// their limits. The LP is stated on cSimplex in a fixed row order, which decides
// the tie-breaking and nLpActiveIndex.
#include "control/DmcModel.h"

#include "numerics/LpProblem.h"

#include <cmath>
#include <vector>

namespace {

unsigned U(int v) { return v > 0 ? static_cast<unsigned>(v) : 0u; }

bool IsVector(const cMatrix& m, int n) { return !m.IsInvalid() && m.Rows() == U(n) && m.Cols() == 1u && m.Data(); }
bool IsMatrix(const cMatrix& m, int r, int c) { return !m.IsInvalid() && m.Rows() == U(r) && m.Cols() == U(c) && m.Data(); }

bool AllFinite(const cMatrix& m)
{
    const double* d = m.Data();
    const std::size_t n = static_cast<std::size_t>(m.Rows()) * m.Cols();
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(d[i]))
            return false;
    return true;
}

bool AllFinite(const LpProblem& lp)
{
    for (const LpRow& r : lp.rows) {
        if (!std::isfinite(r.b))
            return false;
        for (double v : r.a)
            if (!std::isfinite(v))
                return false;
    }
    for (double v : lp.c)
        if (!std::isfinite(v))
            return false;
    return true;
}

// One block of rows: row e reads sum_l H(e, l) (x+_l - x-_l)  (kind)  b_e.
void AddBlock(LpProblem& lp, const cMatrix& H, const cMatrix& b, LpRowKind kind)
{
    const unsigned moves = H.Cols();
    for (unsigned e = 1; e <= H.Rows(); ++e) {
        std::vector<double> a(2 * static_cast<std::size_t>(moves), 0.0);
        for (unsigned l = 1; l <= moves; ++l) {
            a[2 * (l - 1)] = H.At(e, l);
            a[2 * (l - 1) + 1] = -H.At(e, l);
        }
        lp.Add(std::move(a), kind, b.At(e));
    }
}

// The slack array of the LP's answer: entries 1..299, 99.0 where no row is.
constexpr int kSlackEntries = 300;

} // namespace

LpProblem cDmcModel::CorrectionLp(const cDmcLpOptions& options, const cMatrix& yfree)
{
    const int moves = nM * nMV;
    mCum.Create(U(moves), U(moves));
    for (int t = 1; t <= nM; ++t)
        for (int l = 1; l <= t; ++l)
            for (int j = 1; j <= nMV; ++j)
                mCum.At(U((t - 1) * nMV + j), U((l - 1) * nMV + j)) = 1.0;

    // Variables x+_k, x-_k of move k are numbers 2k-1 and 2k; the LP minimises
    // the cost-weighted size of the correction (the solver maximises).
    LpProblem problem(2 * moves);
    for (int k = 1; k <= moves; ++k) {
        problem.c[U(2 * k - 2)] = -mCost.At(U(k));
        problem.c[U(2 * k - 1)] = -mCost.At(U(k));
    }
    cMatrix identity;
    identity.Identity(U(moves));
    const cMatrix cumMoves = mCum * mDU;
    const cMatrix outMoves = mA * mDU;
    AddBlock(problem, mCum, (mUmin - mU) - cumMoves, LpRowKind::GreaterEq);
    AddBlock(problem, mCum, (mUmax - mU) - cumMoves, LpRowKind::LessEq);
    if (options.ratioRows) {
        const cMatrix ratioCum = mRatio * mCum;
        const cMatrix ratioNow = mRatio * (mU + cumMoves);
        AddBlock(problem, ratioCum, mRatioMin - ratioNow, LpRowKind::GreaterEq);
        AddBlock(problem, ratioCum, mRatioMax - ratioNow, LpRowKind::LessEq);
    }
    AddBlock(problem, identity, -(mDUmax + mDU), LpRowKind::GreaterEq);
    AddBlock(problem, identity, mDUmax - mDU, LpRowKind::LessEq);
    AddBlock(problem, mA, (mYmin - yfree) - outMoves, LpRowKind::GreaterEq);
    AddBlock(problem, mA, (mYmax - yfree) - outMoves, LpRowKind::LessEq);
    return problem;
}

bool cDmcModel::ConstrainedDMC(const cDmcLpOptions& options)
{
    bLpCorrected = false;
    bNoSolution = false;
    const int moves = nM * nMV, outputs = nP * nCV;

    auto fail = [this] {
        mDULP.Create(U(nMV), 1);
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

    const cMatrix yfree = mY + (mSfut - mSnow) * mHist;
    mDU = -(mK * (yfree - mYsp));
    // A move that is not a number would reach the MVs for good.
    if (!AllFinite(yfree) || !AllFinite(mDU)) {
        mDU.Fill(0.0);
        return fail();
    }
    mDULP.Create(U(nMV), 1);
    for (int j = 1; j <= nMV; ++j)
        mDULP.At(U(j)) = mDU.At(U(j));
    if (bLpOff)
        return true;

    if (options.costBlend) {
        const cMatrix g = mGWG * mDULP;
        for (int t = 1; t <= nM; ++t)
            for (int j = 1; j <= nMV; ++j) {
                double& c = mCost.At(U((t - 1) * nMV + j));
                c = dAlpha * c + (1.0 - dAlpha) * std::fabs(g.At(U(j)));
            }
    }

    LpProblem problem = CorrectionLp(options, yfree);
    problem.Normalise();

    nLpActiveIndex = 0;
    if (!AllFinite(problem))
        return fail();
    const LpSolution s = problem.SolveSimplex(1e-12);
    if (s.status != LpStatus::Optimal)
        return fail();

    double slack[kSlackEntries];
    for (double& v : slack)
        v = 99.0;
    for (std::size_t r = 0; r < s.slack.size(); ++r)
        if (r + 1 < kSlackEntries)
            slack[r + 1] = s.slack[r];
    for (int k = 1; 2 * k < kSlackEntries; ++k)
        if (slack[2 * k - 1] == 0.0 && slack[2 * k] == 0.0) {
            nLpActiveIndex = k;
            if (options.markActive)
                bLpCorrected = true;
        }

    for (int j = 1; j <= nMV; ++j)
        mDULP.At(U(j)) = mDU.At(U(j)) + s.x[U(2 * j - 2)] - s.x[U(2 * j - 1)];
    if (!AllFinite(mDULP))
        return fail();
    return true;
}

/*
 * Turns a table of step responses into cDmcModel's prediction matrices and gain, and keeps the
 * move histories and clocks that feed each controller sample and fine step. Setup clamps the
 * dimensions and sizes the table. BuildModel fills mA, mSfut, mSnow, the weights and mK from it.
 * ResetHistories and StartMoves prepare the histories, which are references into the two
 * step-response models and are shaped through ShapeHistories. The fillers repeat per-variable
 * values into every horizon block, reusing storage whose shape already fits.
 */
#include "control/DmcModel.h"

#include <algorithm>
#include <cmath>

namespace {

unsigned U(int v) { return v > 0 ? static_cast<unsigned>(v) : 0u; }

// A reference value of 0 divides nothing: 1 stands in for it.
double Reference(double u0) { return u0 != 0.0 ? u0 : 1.0; }

// m holds r x c zeros, in the storage it has when its shape is already that.
void Zeros(cMatrix& m, int r, int c)
{
    if (!m.IsInvalid() && m.Data() && m.Rows() == U(r) && m.Cols() == U(c))
        std::fill_n(m.Data(), static_cast<std::size_t>(m.Rows()) * m.Cols(), 0.0);
    else
        m.Create(U(r), U(c));
}

// v becomes blocks x width elements: values[0..width-1] in every block. A sample's fill
// allocates nothing once the sizes are set.
void Repeat(cMatrix& v, const double* values, int blocks, int width)
{
    Zeros(v, blocks * width, 1);
    for (int b = 0; b < blocks; ++b)
        for (int i = 1; i <= width; ++i)
            v.At(U(b * width + i)) = values[i - 1];
}

// A period that is not a positive number would make the sample loops endless.
bool SamplePeriodRuns(double T) { return T > 0.0 && std::isfinite(T); }

} // namespace

cDmcModel::cDmcModel()
    : dT(m_clock.T), dTLastDmc(m_clock.tc), mImpulse(m_fine.impulse), mFineImpulse(m_fine.fineImpulse),
      mHist(m_coarse.moveHistory), mUPrev(m_coarse.lastInputs), mDeltaIn(m_coarse.moves),
      mFineHist(m_fine.moveHistory), mUFinePrev(m_fine.lastInputs), mDeltaInFine(m_fine.moves)
{
    m_fine.withTail = false;
    m_coarse.withTail = false;
}

void cDmcModel::Setup(int nP_, int nMV_, int nDV_, int nCV_, double dT_, int fineConstant, int nBlocks_)
{
    nP = nP_ > 0 ? nP_ : 0;
    nMV = nMV_ > 0 ? nMV_ : 0;
    nDV = nDV_ > 0 ? nDV_ : 0;
    nCV = nCV_ > 0 ? nCV_ : 0;
    if (nCV > cStepResponseModel::kMaxOutputs)
        nCV = cStepResponseModel::kMaxOutputs;
    // Disturbances give way first: nDV shrinks to the room the MVs leave, or to 0 when the MVs
    // alone exceed the limit, and only then is nMV capped.
    if (nMV + nDV > cStepResponseModel::kMaxInputs)
        nDV = nMV > cStepResponseModel::kMaxInputs ? 0 : cStepResponseModel::kMaxInputs - nMV;
    if (nMV > cStepResponseModel::kMaxInputs)
        nMV = cStepResponseModel::kMaxInputs;
    nIn = nMV + nDV;
    nBlocks = nBlocks_ > nIn ? nBlocks_ : nIn;
    m_clock.Restart(dT_);
    if (fineConstant < 0)
        fineConstant = 0;
    // dT / (dT / fineConstant) equals fineConstant up to rounding, and the + 0.5 before truncation
    // restores the integer; e.g. 600 / 15 + 0.5 gives 40.
    nFine = SamplePeriodRuns(dT_) && fineConstant > 0 ? static_cast<int>(dT_ / (dT_ / fineConstant) + 0.5)
                                                      : fineConstant;
    ShapeHistories();
    mStepData.Create(U(nP), U(nBlocks * nCV));
    mY.Create(U(nP * nCV), 1);
    mYsp.Create(U(nP * nCV), 1);
}

void cDmcModel::ShapeHistories()
{
    // Both models share the dimensions and take dT, the clock's T. They differ only in steps per
    // sample: nFine for the fine model, 1 for the coarse one.
    for (cStepResponseModel* m : {&m_fine, &m_coarse}) {
        m->N = nP;
        m->nMV = nMV;
        m->nDV = nDV;
        m->nIn = nIn;
        m->nOut = nCV;
    }
    m_fine.Ts = dT;
    m_fine.n = nFine;
    m_coarse.Ts = dT;
    m_coarse.n = 1;
}

void cDmcModel::Free()
{
    m_fine.Free();
    m_coarse.Free();
    for (cMatrix* m : {&mStepData, &mA, &mSfut, &mSnow, &mQ, &mR, &mAt, &mHess, &mHessInv, &mAtQ, &mK, &mGWG, &mY,
                       &mYsp, &mU, &mUmin, &mUmax, &mDUmax, &mYmin, &mYmax, &mRatio, &mRatioMin, &mRatioMax, &mCost,
                       &mDU, &mDULP, &mCum})
        m->Free();
}

void cDmcModel::BuildModel(const double* weights, const double* suppressions)
{
    // nM is kept within 1..nP; with nP 0 only the lower bound applies.
    if (nM < 1)
        nM = 1;
    if (nP > 0 && nM > nP)
        nM = nP;
    const int rows = nP * nCV, moves = nM * nMV, hist = nP * nIn;
    // S_i(k, j), i = 1..nP.
    auto S = [this](int i, int k, int j) { return mStepData.At(U(i), U((j - 1) * nCV + k)); };

    mA.Create(U(rows), U(moves));
    mSfut.Create(U(rows), U(hist));
    mSnow.Create(U(rows), U(hist));
    mQ.Create(U(rows), U(rows));
    mR.Create(U(moves), U(moves));
    mK.Create(U(moves), U(rows));

    for (int o = 1; o <= nP; ++o)
        for (int k = 1; k <= nCV; ++k)
            for (int t = 1; t <= nM; ++t)
                for (int j = 1; j <= nMV; ++j) {
                    // A move in block t first shows in output block t and reaches o + t - 1
                    // samples ahead after o samples of its step; rows past the horizon fall away.
                    // E.g. nP 3, nCV 1, nM 2, nMV 1 gives columns (S1, S2, S3) and (0, S1, S2).
                    const int r = (o + t - 2) * nCV + k;
                    if (r <= rows)
                        mA.At(U(r), U((t - 1) * nMV + j)) = S(o, k, j);
                }

    for (int o = 1; o <= nP; ++o)
        for (int k = 1; k <= nCV; ++k)
            for (int t = 1; t <= nP; ++t)
                for (int j = 1; j <= nIn; ++j) {
                    const unsigned r = U((o - 1) * nCV + k), c = U((t - 1) * nIn + j);
                    // History block t has age nP - t + 1 now and age q at o samples ahead, capped
                    // at nP where the table ends. So mSfut - mSnow weighs what each past move has
                    // still to do; e.g. nP 3, o 1: the newest block gives S(2) - S(1), the oldest
                    // S(3) - S(3) = 0.
                    const int q = nP + o - t + 1;
                    mSfut.At(r, c) = S(q < nP ? q : nP, k, j);
                    mSnow.At(r, c) = S(nP - t + 1, k, j);
                }

    if (bFineModel) {
        // The fine model takes the current dimensions before the impulse matrices it holds are
        // sized and built from the step table.
        ShapeHistories();
        mImpulse.Create(U(nCV), U(hist));
        mFineImpulse.Create(U(nCV), U(hist * nFine));
        m_fine.BuildImpulses(mStepData);
    }

    for (int o = 1; o <= nP; ++o)
        for (int k = 1; k <= nCV; ++k)
            mQ.At(U((o - 1) * nCV + k), U((o - 1) * nCV + k)) = weights[k - 1];
    for (int t = 1; t <= nM; ++t)
        for (int j = 1; j <= nMV; ++j)
            mR.At(U((t - 1) * nMV + j), U((t - 1) * nMV + j)) = suppressions[j - 1];

    if (bFineModel) {
        // G holds the steady-state gains (the last table row, S(nP)) and W the first block of mQ's
        // weights; with nP 0 both stay zero.
        cMatrix G(U(nCV), U(nMV)), W(U(nCV), U(nCV));
        for (int k = 1; k <= nCV; ++k) {
            W.At(U(k), U(k)) = nP > 0 ? mQ.At(U(k), U(k)) : 0.0;
            for (int j = 1; j <= nMV; ++j)
                G.At(U(k), U(j)) = nP > 0 ? S(nP, k, j) : 0.0;
        }
        mGWG = G.Transpose() * (W * G);
    }
    mAt = mA.Transpose();
    mHess = (mAt * mQ) * mA + mR;
    mHessInv = mHess.Inverse();
    mAtQ = mAt * mQ;
    mK = mHessInv * mAtQ;
}

void cDmcModel::ResetHistories()
{
    ShapeHistories();
    // New zero vectors of the current sizes; without the fine model the fine ones are left
    // untouched.
    mDULP.Create(U(nMV), 1);
    mDU.Create(U(nM * nMV), 1);
    mDeltaIn.Create(U(nIn), 1);
    mUPrev.Create(U(nIn), 1);
    mHist.Create(U(nP * nIn), 1);
    if (bFineModel) {
        mDeltaInFine.Create(U(nIn), 1);
        mUFinePrev.Create(U(nIn), 1);
        mFineHist.Create(U(nP * nFine * nIn), 1);
    }
    dTLastDmc = 0.0;
}

void cDmcModel::StartMoves(const double* u)
{
    m_coarse.Initialise(u);
    if (bFineModel)
        m_fine.Initialise(u);
}

bool cDmcModel::ControllerSampleDue(double time, bool& resync)
{
    // A period too small to move the clock on would never let the loop end.
    if (!SamplePeriodRuns(dT) || !(dTLastDmc + dT > dTLastDmc))
        return false;
    return m_clock.Due(time, resync);
}

void cDmcModel::PushCoarseMoves(const double* u)
{
    m_coarse.RecordMoves(u);
}

bool cDmcModel::FineStepDue(double& modelTime, double time) const
{
    // The period is read here, so a new dT acts at the next fine step.
    if (!bFineModel || nFine <= 0)
        return false;
    // One fine step per call. With dT 600 and nFine 40, h is 15, so from modelTime 0 at time 40
    // two calls return true (15, 30) and the third returns false, 10 s short.
    const double h = dT / nFine;
    if (!(modelTime + h > modelTime) || !(time - modelTime >= h))
        return false;
    modelTime = modelTime + h;
    return true;
}

void cDmcModel::PushFineMoves(const double* u)
{
    m_fine.RecordMoves(u);
}

void cDmcModel::FineResponse(double* dy) const
{
    m_fine.OutputIncrements(dy);
}

void cDmcModel::InitCost(const double* u0)
{
    mCost.Create(U(nM * nMV), 1);
    for (int t = 1; t <= nM; ++t)
        for (int j = 1; j <= nMV; ++j)
            mCost.At(U((t - 1) * nMV + j)) = 1.0 / Reference(u0[j - 1]);
}

double cDmcModel::LpCorrectionPercent(const double* u0) const
{
    // Root-mean-square of the first moves' LP corrections relative to u0, in percent; e.g. u0 (10,
    // 20) and corrections (1, 0) give 100 sqrt(0.01 / 2), about 7.07.
    double sum = 0.0;
    for (int j = 1; j <= nMV; ++j) {
        const double d = (mDULP.At(U(j)) - mDU.At(U(j))) / Reference(u0[j - 1]);
        sum += d * d / nMV;
    }
    return 100.0 * std::sqrt(sum);
}

void cDmcModel::NoteLpCorrection(const double* u0)
{
    dLpCorrection = LpCorrectionPercent(u0);
    // This overwrites whatever ConstrainedDMC's markActive option left in bLpCorrected.
    bLpCorrected = dLpCorrection > 0.0;
}

void cDmcModel::FillOutputs(const double* y, const double* ysp)
{
    Repeat(mY, y, nP, nCV);
    Repeat(mYsp, ysp, nP, nCV);
}

void cDmcModel::FillMoveLimits(const double* u, const double* umin, const double* umax, const double* dumax)
{
    Repeat(mU, u, nM, nMV);
    Repeat(mUmin, umin, nM, nMV);
    Repeat(mUmax, umax, nM, nMV);
    Repeat(mDUmax, dumax, nM, nMV);
}

void cDmcModel::FillOutputLimits(const double* ymin, const double* ymax)
{
    Repeat(mYmin, ymin, nP, nCV);
    Repeat(mYmax, ymax, nP, nCV);
}

void cDmcModel::FillRatio(const double* u0, double tolerance)
{
    // Unless there are exactly two MVs, the rows and bounds stay zero, so every ratio row reads 0
    // within 0..0.
    Zeros(mRatio, nM * nMV, nM * nMV);
    Zeros(mRatioMin, nM * nMV, 1);
    Zeros(mRatioMax, nM * nMV, 1);
    if (nMV != 2)
        return;
    const double u1 = Reference(u0[0]), u2 = Reference(u0[1]);
    // Row a of each block bounds x1 - x2 / rho and row b bounds x2 - rho x1; both are 0 at u0, and
    // the bounds reduce to plus or minus tolerance times u1 and u2. E.g. u0 (10, 20) and tolerance
    // 0.05: rho 2, x1 - x2 / 2 within 0.5, x2 - 2 x1 within 1.
    const double rho = u2 / u1;
    for (int t = 1; t <= nM; ++t) {
        const unsigned a = U((t - 1) * 2 + 1), b = a + 1;
        mRatio.At(a, a) = 1.0;
        mRatio.At(a, b) = -1.0 / rho;
        mRatio.At(b, a) = -rho;
        mRatio.At(b, b) = 1.0;
        mRatioMax.At(a) = (1.0 + tolerance) * u1 - u2 / rho;
        mRatioMax.At(b) = (1.0 + tolerance) * u2 - rho * u1;
        mRatioMin.At(a) = (1.0 - tolerance) * u1 - u2 / rho;
        mRatioMin.At(b) = (1.0 - tolerance) * u2 - rho * u1;
    }
}

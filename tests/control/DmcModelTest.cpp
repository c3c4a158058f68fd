// The DMC prediction model: sizes, the dynamic matrix, the effect matrices on
// recorded moves, the fine convolution plant model, the clocks, costs and the
// ratio band, checked against the definitions on a small hand-made table.
#include "DmcTestModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace dmctest;

unsigned U(int v) { return static_cast<unsigned>(v); }

void ExpectSize(const cMatrix& m, int rows, int cols, const char* name)
{
    EXPECT_EQ(m.Rows(), U(rows)) << name;
    EXPECT_EQ(m.Cols(), U(cols)) << name;
}

TEST(DmcModel, SizesFollowTheControlHorizon)
{
    for (int nM : {1, 3}) {
        SCOPED_TRACE(nM);
        cDmcModel m;
        BuildSmall(m, nM);
        EXPECT_EQ(m.nIn, 3);
        EXPECT_EQ(m.nFine, 3);
        ExpectSize(m.mStepData, 4, 8, "mStepData");
        ExpectSize(m.mA, 8, 2 * nM, "mA");
        ExpectSize(m.mSfut, 8, 12, "mSfut");
        ExpectSize(m.mSnow, 8, 12, "mSnow");
        ExpectSize(m.mImpulse, 2, 12, "mImpulse");
        ExpectSize(m.mFineImpulse, 2, 36, "mFineImpulse");
        ExpectSize(m.mQ, 8, 8, "mQ");
        ExpectSize(m.mR, 2 * nM, 2 * nM, "mR");
        ExpectSize(m.mHessInv, 2 * nM, 2 * nM, "mHessInv");
        ExpectSize(m.mK, 2 * nM, 8, "mK");
        ExpectSize(m.mGWG, 2, 2, "mGWG");
        ExpectSize(m.mHist, 12, 1, "mHist");
        ExpectSize(m.mFineHist, 36, 1, "mFineHist");
        ExpectSize(m.mDU, 2 * nM, 1, "mDU");
        ExpectSize(m.mDULP, 2, 1, "mDULP");
        for (const cMatrix* v : {&m.mUPrev, &m.mDeltaIn, &m.mUFinePrev, &m.mDeltaInFine})
            ExpectSize(*v, 3, 1, "previous inputs and moves");
    }
}

// A rebuild at another horizon re-sizes what it fills and keeps the histories.
TEST(DmcModel, RebuildKeepsTheHistories)
{
    cDmcModel m;
    BuildSmall(m, 1);
    const double u0[3] = {0, 0, 0}, u1[3] = {1, -2, 3};
    m.StartMoves(u0);
    m.PushCoarseMoves(u1);
    m.PushFineMoves(u1);
    m.nM = 3;
    m.BuildModel(kWeights, kSuppressions);
    ExpectSize(m.mA, 8, 6, "mA");
    ExpectSize(m.mK, 6, 8, "mK");
    ExpectSize(m.mR, 6, 6, "mR");
    EXPECT_EQ(m.mHist.At(10), 1.0);
    EXPECT_EQ(m.mHist.At(11), -2.0);
    EXPECT_EQ(m.mFineHist.At(36), 3.0);
    EXPECT_EQ(m.mUPrev.At(3), 3.0);
    // The panel horizon is kept within the prediction horizon.
    m.nM = 9;
    m.BuildModel(kWeights, kSuppressions);
    EXPECT_EQ(m.nM, 4);
    m.nM = 0;
    m.BuildModel(kWeights, kSuppressions);
    EXPECT_EQ(m.nM, 1);
}

// Element ((r-1) nCV + k, (t-1) nMV + j) = S_{r-t+1}(k, j) for r >= t, else 0;
// the weights and suppressions on the diagonals.
TEST(DmcModel, DynamicMatrixAndWeights)
{
    cDmcModel m;
    BuildSmall(m, 3);
    for (int r = 1; r <= kP; ++r)
        for (int k = 1; k <= kCV; ++k)
            for (int t = 1; t <= 3; ++t)
                for (int j = 1; j <= kMV; ++j)
                    EXPECT_EQ(m.mA.At(U((r - 1) * kCV + k), U((t - 1) * kMV + j)), r >= t ? S(r - t + 1, k, j) : 0.0)
                        << r << k << t << j;
    for (int i = 1; i <= 8; ++i)
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(m.mQ.At(U(i), U(c)), i == c ? kWeights[(i - 1) % 2] : 0.0);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(m.mR.At(U(i), U(i)), kSuppressions[(i - 1) % 2]);
    // G'WG over the settled gains of the two MVs.
    for (int a = 1; a <= 2; ++a)
        for (int b = 1; b <= 2; ++b) {
            double want = 0.0;
            for (int k = 1; k <= kCV; ++k)
                want += S(kP, k, a) * kWeights[k - 1] * S(kP, k, b);
            EXPECT_DOUBLE_EQ(m.mGWG.At(U(a), U(b)), want);
        }
}

// A unit move of input j at this sample: mSnow x mHist counts S_1 in every
// block, mSfut x mHist counts S_min(o+1, nP) in block o; nP samples later the
// move has left the history.
TEST(DmcModel, UnitMoveInTheNewestBlock)
{
    for (int j = 1; j <= kIn; ++j) {
        SCOPED_TRACE(j);
        cDmcModel m;
        BuildSmall(m, 1);
        double u[3] = {10, 20, 30};
        m.StartMoves(u);
        EXPECT_EQ(m.mHist.Sum(), 0.0);
        u[j - 1] += 1.0;
        m.PushCoarseMoves(u);
        EXPECT_EQ(m.mDeltaIn.At(U(j)), 1.0);
        const cMatrix now = m.mSnow * m.mHist, fut = m.mSfut * m.mHist;
        for (int o = 1; o <= kP; ++o)
            for (int k = 1; k <= kCV; ++k) {
                const unsigned e = U((o - 1) * kCV + k);
                EXPECT_EQ(now.At(e), S(1, k, j));
                EXPECT_EQ(fut.At(e), S(o + 1 < kP ? o + 1 : kP, k, j));
            }
        for (int s = 1; s < kP; ++s)
            m.PushCoarseMoves(u);
        EXPECT_EQ(m.mHist.At(U(j)), 1.0) << "oldest block";
        m.PushCoarseMoves(u);
        EXPECT_EQ(m.mHist.Sum(), 0.0) << "left the history";
    }
}

// With any history, (mSfut - mSnow) x mHist is the effect still to come of the
// recorded moves; with none, the free response is the measurement itself.
TEST(DmcModel, FreeResponseFromTheHistory)
{
    cDmcModel m;
    BuildSmall(m, 2);
    const double y[2] = {3.0, -1.0};
    double u[3] = {0, 0, 0};
    m.StartMoves(u);
    const double moves[4][3] = {{1.0, -0.5, 2.0}, {0.0, 0.7, -1.0}, {-0.3, 0.0, 0.0}, {0.4, 0.2, 0.1}};
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        const cMatrix ymeas = [&] {
            cMatrix v(8, 1);
            for (int o = 1; o <= kP; ++o)
                for (int k = 1; k <= kCV; ++k)
                    v.At(U((o - 1) * kCV + k)) = y[k - 1];
            return v;
        }();
        const cMatrix free = ymeas + (m.mSfut - m.mSnow) * m.mHist;
        const std::vector<double> want = FreeResponse(m, y);
        for (unsigned e = 1; e <= 8; ++e)
            EXPECT_NEAR(free.At(e), want[e - 1], 1e-12);
        if (step == 4)
            break;
        for (int i = 0; i < 3; ++i)
            u[i] += moves[step][i];
        m.PushCoarseMoves(u);
    }
}

// A unit step of input j recorded at one fine step: (N + 1) / (2N) S_1 after N
// fine steps, S_nP - (N - 1) / (2N) (S_nP - S_nP-1) after nP N, then no change.
TEST(DmcModel, FineModelAnswersAUnitStep)
{
    for (int j = 1; j <= kIn; ++j) {
        SCOPED_TRACE(j);
        cDmcModel m;
        BuildSmall(m, 1);
        double u[3] = {5, 6, 7};
        m.StartMoves(u);
        u[j - 1] += 1.0;
        double y[2] = {0, 0};
        double time = 0.0, modelTime = 0.0;
        int steps = 0;
        // A fine step works in the storage it has.
        const double* storage[3] = {m.mFineHist.Data(), m.mUFinePrev.Data(), m.mDeltaInFine.Data()};
        const int N = kFine;
        while (steps < kP * N + 5) {
            time += 1.0;
            while (m.FineStepDue(modelTime, time)) {
                m.PushFineMoves(u);
                double dy[2];
                m.FineResponse(dy);
                y[0] += dy[0];
                y[1] += dy[1];
                ++steps;
                for (int k = 1; k <= kCV; ++k) {
                    if (steps == N) {
                        EXPECT_NEAR(y[k - 1], (N + 1.0) / (2.0 * N) * S(1, k, j), 1e-12);
                    }
                    if (steps >= kP * N) {
                        EXPECT_NEAR(y[k - 1], S(kP, k, j) - (N - 1.0) / (2.0 * N) * (S(kP, k, j) - S(kP - 1, k, j)),
                                    1e-12)
                            << steps;
                    }
                    if (steps > kP * N) {
                        EXPECT_EQ(dy[k - 1], 0.0);
                    }
                }
            }
        }
        EXPECT_EQ(modelTime, steps * kT / kFine);
        EXPECT_EQ(m.mFineHist.Data(), storage[0]);
        EXPECT_EQ(m.mUFinePrev.Data(), storage[1]);
        EXPECT_EQ(m.mDeltaInFine.Data(), storage[2]);
    }
}

// A step-response coefficient of 1e308 (a typed table entry): the fine model's increments
// overflow, and each output is kept where its next value would not be a finite number,
// while the other output goes on.
TEST(DmcModel, HugeCoefficientLeavesTheOutputsFinite)
{
    cDmcModel m;
    m.Setup(kP, kMV, kDV, kCV, kT, kFine, kBlocks);
    for (int i = 1; i <= kP; ++i)
        for (int j = 1; j <= kBlocks; ++j)
            for (int k = 1; k <= kCV; ++k)
                m.mStepData.At(U(i), U((j - 1) * kCV + k)) = S(i, k, j);
    m.mStepData.At(1, 1) = 1e308;   // output 1 by input 1, first sample
    m.ResetHistories();
    m.BuildModel(kWeights, kSuppressions);
    double u[3] = {0, 0, 0};
    m.StartMoves(u);
    double y[2] = {0, 0};
    double* out[2] = {&y[0], &y[1]};
    double time = 0.0, modelTime = 0.0;
    bool overflowed = false;
    for (int s = 0; s < 40; ++s) {
        time += kT / kFine;
        u[0] = s % 2 ? -50.0 : 50.0;
        u[1] = s;
        while (m.FineStepDue(modelTime, time)) {
            m.PushFineMoves(u);
            double dy[2];
            m.FineResponse(dy);
            const double before[2] = {y[0], y[1]};
            overflowed = overflowed || !std::isfinite(y[0] + dy[0]);
            m.ApplyFineResponse(out);
            for (int k = 0; k < kCV; ++k) {
                ASSERT_TRUE(std::isfinite(y[k])) << s;
                if (!std::isfinite(before[k] + dy[k])) {
                    EXPECT_EQ(y[k], before[k]);
                } else {
                    EXPECT_EQ(y[k], before[k] + dy[k]);
                }
            }
        }
    }
    EXPECT_TRUE(overflowed) << "the case must reach the guard";
    EXPECT_NE(y[1], 0.0);

    // The controller on the same model answers with a finite move or none.
    const double ysp[2] = {1, 1}, lo[2] = {-1e3, -1e3}, hi[2] = {1e3, 1e3}, ramp[2] = {10, 10};
    m.PushCoarseMoves(u);
    m.InitCost(hi);
    m.FillOutputs(y, ysp);
    m.FillMoveLimits(u, lo, hi, ramp);
    m.FillOutputLimits(lo, hi);
    m.FillRatio(hi, 1.0);
    m.ConstrainedDMC(kDmcFull);
    for (unsigned j = 1; j <= m.mDULP.Rows(); ++j)
        EXPECT_TRUE(std::isfinite(m.mDULP.At(j)));
    for (unsigned j = 1; j <= m.mDU.Rows(); ++j)
        EXPECT_TRUE(std::isfinite(m.mDU.At(j)));
}

TEST(DmcModel, ControllerClock)
{
    cDmcModel m;
    BuildSmall(m, 1);
    bool resync = false;
    EXPECT_FALSE(m.ControllerSampleDue(29.5, resync));
    EXPECT_TRUE(m.ControllerSampleDue(30.0, resync));
    EXPECT_FALSE(m.ControllerSampleDue(30.0, resync));
    // A late step runs every elapsed sample in turn.
    int due = 0;
    while (m.ControllerSampleDue(125.0, resync))
        ++due;
    EXPECT_EQ(due, 3);
    EXPECT_EQ(m.dTLastDmc, 120.0);
    resync = true;
    EXPECT_TRUE(m.ControllerSampleDue(131.0, resync));
    EXPECT_FALSE(resync);
    EXPECT_EQ(m.dTLastDmc, 131.0);
    m.ResetHistories();
    EXPECT_EQ(m.dTLastDmc, 0.0);
}

// A sample period that is not a positive number makes no sample and no fine
// step due, so the sample loops end (they never would with 0 or less).
TEST(DmcModel, PeriodsThatWouldNeverEnd)
{
    for (double T : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(T);
        cDmcModel m;
        BuildSmall(m, 1);
        m.dT = T;
        bool resync = true;
        double modelTime = 0.0;
        EXPECT_FALSE(m.ControllerSampleDue(100.0, resync));
        EXPECT_FALSE(m.FineStepDue(modelTime, 100.0));
        EXPECT_EQ(modelTime, 0.0);

        cDmcModel fresh;
        fresh.Setup(kP, kMV, kDV, kCV, T, kFine);
        EXPECT_FALSE(fresh.ControllerSampleDue(100.0, resync));
        EXPECT_FALSE(fresh.FineStepDue(modelTime, 100.0));
    }
    // Too small a period to move a late clock on.
    cDmcModel m;
    BuildSmall(m, 1);
    bool resync = false;
    double modelTime = 1e20;
    m.dT = 1e-6;
    EXPECT_FALSE(m.FineStepDue(modelTime, 2e20));
    m.dTLastDmc = 1e20;
    EXPECT_FALSE(m.ControllerSampleDue(2e20, resync));
    // A new period acts at the next fine step.
    m.dT = 60.0;
    modelTime = 0.0;
    EXPECT_FALSE(m.FineStepDue(modelTime, 19.0));
    EXPECT_TRUE(m.FineStepDue(modelTime, 20.0));
    EXPECT_EQ(modelTime, 20.0);
}

TEST(DmcModel, CostAndCorrectionPercent)
{
    cDmcModel m;
    BuildSmall(m, 3);
    const double u0[2] = {4.0, 0.0}; // 0: 1 stands in
    m.InitCost(u0);
    ExpectSize(m.mCost, 6, 1, "mCost");
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(m.mCost.At(U(2 * t + 1)), 0.25);
        EXPECT_EQ(m.mCost.At(U(2 * t + 2)), 1.0);
    }
    m.mDU.Fill(1.0);
    m.mDULP.At(1) = 0.0;  // (0 - 1) / 4
    m.mDULP.At(2) = 1.25; // (1.25 - 1) / 1
    EXPECT_DOUBLE_EQ(m.LpCorrectionPercent(u0), 25.0);
    m.NoteLpCorrection(u0);
    EXPECT_TRUE(m.bLpCorrected);
    m.mDULP.At(1) = 1.0;
    m.mDULP.At(2) = 1.0;
    m.NoteLpCorrection(u0);
    EXPECT_EQ(m.dLpCorrection, 0.0);
    EXPECT_FALSE(m.bLpCorrected);
}

// The band keeps u1 - u2/rho and u2 - rho u1 within tolerance x u0 of their
// restart values (0), in every move block.
TEST(DmcModel, RatioBand)
{
    cDmcModel m;
    BuildSmall(m, 2);
    const double u0[2] = {68.369, 14.2};
    m.FillRatio(u0, 0.05);
    ExpectSize(m.mRatio, 4, 4, "mRatio");
    const double rho = 14.2 / 68.369;
    for (int t = 0; t < 2; ++t) {
        const unsigned a = U(2 * t + 1), b = a + 1;
        EXPECT_EQ(m.mRatio.At(a, a), 1.0);
        EXPECT_DOUBLE_EQ(m.mRatio.At(a, b), -1.0 / rho);
        EXPECT_DOUBLE_EQ(m.mRatio.At(b, a), -rho);
        EXPECT_NEAR(m.mRatioMax.At(a), 0.05 * 68.369, 1e-12);
        EXPECT_NEAR(m.mRatioMax.At(b), 0.05 * 14.2, 1e-12);
        EXPECT_NEAR(m.mRatioMin.At(a), -0.05 * 68.369, 1e-12);
        EXPECT_NEAR(m.mRatioMin.At(b), -0.05 * 14.2, 1e-12);
    }
    EXPECT_EQ(m.mRatio.At(1, 3), 0.0);
    EXPECT_EQ(m.mRatio.At(3, 2), 0.0);
}

TEST(DmcModel, FillersRepeatEveryBlock)
{
    cDmcModel m;
    BuildSmall(m, 3);
    const double u[2] = {1, 2}, lo[2] = {-1, -2}, hi[2] = {10, 20}, ramp[2] = {0.5, 0.7};
    m.FillMoveLimits(u, lo, hi, ramp);
    const double y[2] = {3, 4}, ysp[2] = {5, 6}, ylo[2] = {0, 1}, yhi[2] = {9, 8};
    m.FillOutputs(y, ysp);
    m.FillOutputLimits(ylo, yhi);
    for (int t = 0; t < 3; ++t)
        for (int j = 0; j < 2; ++j) {
            const unsigned e = U(2 * t + j + 1);
            EXPECT_EQ(m.mU.At(e), u[j]);
            EXPECT_EQ(m.mUmin.At(e), lo[j]);
            EXPECT_EQ(m.mUmax.At(e), hi[j]);
            EXPECT_EQ(m.mDUmax.At(e), ramp[j]);
        }
    for (int o = 0; o < kP; ++o)
        for (int k = 0; k < 2; ++k) {
            const unsigned e = U(2 * o + k + 1);
            EXPECT_EQ(m.mY.At(e), y[k]);
            EXPECT_EQ(m.mYsp.At(e), ysp[k]);
            EXPECT_EQ(m.mYmin.At(e), ylo[k]);
            EXPECT_EQ(m.mYmax.At(e), yhi[k]);
        }
}

// KAL's use: no fine model, no fine history, no G'WG; the gain as usual.
TEST(DmcModel, WithoutTheFineModel)
{
    cDmcModel m;
    m.bFineModel = false;
    BuildSmall(m, 1);
    EXPECT_EQ(m.mFineImpulse.Rows(), 0u);
    EXPECT_EQ(m.mFineHist.Rows(), 0u);
    EXPECT_EQ(m.mGWG.Rows(), 0u);
    ExpectSize(m.mK, 2, 8, "mK");
    double modelTime = 0.0;
    EXPECT_FALSE(m.FineStepDue(modelTime, 1000.0));
    const double u[3] = {1, 2, 3};
    m.StartMoves(u);
    m.PushCoarseMoves(u);
    EXPECT_EQ(m.mUPrev.At(2), 2.0);
}

} // namespace

/*
 * Keeps 200-slot rings of levels, valve positions and prediction errors, and slides a
 * least-squares fit over them. AfterModelStep fixes the order: an optional refill, then it
 * advances the ring, records, and re-runs the model for the error. It then builds the sums when
 * the ring first reaches slot 200 and slides them at every step after that. The slide needs each
 * leaving sample's raw and centred values, so a slot is read before it is overwritten.
 */
#include "apps/dmc_process/MedEstimator.h"

#include <cmath>

namespace {
constexpr double kRidge = 2e-8;
}

void cMedEstimator::AfterModelStep(const cMedModelInputs& in)
{
    if (bRingInit)
        Refill(in);
    // Cycles through 1..200: slot 200 becomes 1 and slot 5 becomes 6. After Refill, the next
    // sample lands in slot 1.
    nRing = nRing % kSlots + 1;
    for (int i = 0; i < kTanks; ++i) {
        dLHist[nRing][i] = in.L[i];
        // Saved before the overwrite so that UpdateSums can take the leaving sample out of the
        // running sum.
        dXOut[i] = dXHist[nRing][i];
        dXHist[nRing][i] = in.X[i];
    }
    Rerun(in);
    for (int i = 0; i < kTanks; ++i) {
        dEp[i] = dLpred[i] - in.L[i];
        dEpOut[i] = dEpHist[nRing][i];
        dEpHist[nRing][i] = dEp[i];
    }
    // BuildSums does not set dCoef; the first coefficients come from the next step's UpdateSums.
    if (bRegInit)
        UpdateSums();
    else if (nRing == kSlots)
        BuildSums();
}

void cMedEstimator::Refill(const cMedModelInputs& in)
{
    dBackTime = 10.0;
    const double back = std::floor(dBackTime / in.modelStep + 0.5);
    // Rounds to whole steps back, held to 1..199: a 1 s step gives 10, and a 0.02 s step gives
    // 500, so 199.
    nBack = back >= 1.0 && back < kSlots ? static_cast<int>(back) : (back >= kSlots ? kSlots - 1 : 1);
    for (int s = 1; s <= kSlots; ++s)
        for (int i = 0; i < kTanks; ++i) {
            dLHist[s][i] = in.L[i];
            dXHist[s][i] = in.X[i];
        }
    nRing = kSlots;
    bRingInit = false;
}

void cMedEstimator::Rerun(const cMedModelInputs& in)
{
    int b = nRing - nBack;
    // Wraps into 1..200: nRing 3 with nBack 10 gives 193, and the loop below then replays slots
    // 194..200 and 1..3.
    if (b < 1)
        b += kSlots;
    double Lp[kTanks];
    for (int i = 0; i < kTanks; ++i)
        Lp[i] = dLHist[b][i];
    // Under ENTRY and PLANT f/b the prediction stays at the levels nBack steps ago.
    if (in.modelFb)
        for (int k = 1; k <= nBack; ++k) {
            int s = b + k;
            if (s > kSlots)
                s -= kSlots;
            double p[kTanks];
            for (int j = 0; j < kTanks; ++j)
                p[j] = (dXHist[s][j] - in.Xmin[j]) / (in.Xmax[j] - in.Xmin[j]);
            const double mult[kTanks] = {in.mult[0], in.mult[1], in.mult[2], in.mult[3]};
            double F[6];
            MedRigStep(*in.constants, p, mult, in.Lmin, in.Lmax, in.modelStep, Lp, F);
        }
    for (int i = 0; i < kTanks; ++i)
        dLpred[i] = Lp[i];
}

void cMedEstimator::Accumulate(int slot, double sign)
{
    for (int j = 0; j < kTanks; ++j)
        mReg.At(static_cast<unsigned>(j + 1)) = dXc[slot][j];
    for (int i = 0; i < kTanks; ++i)
        mEpVec.At(static_cast<unsigned>(i + 1)) = dEpc[slot][i];
    for (unsigned r = 1; r <= kCoefs; ++r) {
        for (unsigned c = 1; c <= kCoefs; ++c)
            mXtX.At(r, c) += sign * mReg.At(r) * mReg.At(c);
        for (unsigned i = 1; i <= kTanks; ++i)
            mXtY.At(r, i) += sign * mReg.At(r) * mEpVec.At(i);
    }
}

void cMedEstimator::BuildSums()
{
    mTheta.Create(kCoefs, 1);
    mXtX.Create(kCoefs, kCoefs);
    mXtXInv.Create(kCoefs, kCoefs);
    mXtY.Create(kCoefs, kTanks);
    mReg.Create(kCoefs, 1);
    mEpVec.Create(kTanks, 1);
    mRidge.Diagonal(kCoefs, kRidge, 0.0);
    mReg.At(kCoefs) = 1.0;
    for (int i = 0; i < kTanks; ++i) {
        dSumX[i] = dSumEp[i] = 0.0;
        for (int s = 1; s <= kSlots; ++s) {
            dSumX[i] += dXHist[s][i];
            dSumEp[i] += dEpHist[s][i];
        }
    }
    for (int s = 1; s <= kSlots; ++s) {
        for (int i = 0; i < kTanks; ++i) {
            dXc[s][i] = dXHist[s][i] - dSumX[i] / kSlots;
            dEpc[s][i] = dEpHist[s][i] - dSumEp[i] / kSlots;
        }
        Accumulate(s, 1.0);
    }
    bRegInit = true;
}

void cMedEstimator::UpdateSums()
{
    // Reset because the solve below reuses mReg as a column of mXtY and overwrites element 5.
    mReg.At(kCoefs) = 1.0;
    for (int i = 0; i < kTanks; ++i) {
        dSumX[i] += dXHist[nRing][i] - dXOut[i];
        dSumEp[i] += dEpHist[nRing][i] - dEpOut[i];
    }
    // Slot nRing's dXc and dEpc still hold the leaving sample's centred values, so this removes
    // exactly what was once added.
    Accumulate(nRing, -1.0);
    for (int i = 0; i < kTanks; ++i) {
        dXc[nRing][i] = dXHist[nRing][i] - dSumX[i] / kSlots;
        dEpc[nRing][i] = dEpHist[nRing][i] - dSumEp[i] / kSlots;
    }
    Accumulate(nRing, 1.0);
    // The ridge keeps the inverse defined when a valve sat still for the whole window and its
    // centred column is zero.
    mXtXInv = (mXtX + mRidge).InverseSafe();
    for (int i = 0; i < kTanks; ++i) {
        for (unsigned r = 1; r <= kCoefs; ++r)
            mReg.At(r) = mXtY.At(r, static_cast<unsigned>(i + 1));
        mTheta = mXtXInv * mReg;
        for (int j = 0; j < kCoefs; ++j)
            dCoef[i][j] = mTheta.At(static_cast<unsigned>(j + 1));
    }
}

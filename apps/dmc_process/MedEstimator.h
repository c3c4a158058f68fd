#pragma once
// MED's model-error detection. After every model step the rig model, its valves scaled by the
// user's multipliers, is run again over the last nBack model steps from the levels recorded
// then with the valve positions recorded since; the predicted levels minus the present ones
// are the errors Ep1..Ep4. A least-squares fit over the last 200 model steps regresses each
// error on the four valve positions: dCoef[i][0..3] = dEp_i/dX_1..4, dCoef[i][4] the offset.
// Each sample is centred with the window means of the moment it enters, and the same centred
// values leave with it, so the sums are updated, never rebuilt.
//
// Usage (MED): first-time start: bRingInit = true (the sums are kept: see Refill);
//              after each model step: AfterModelStep(inputs).
#include "apps/dmc_process/MedPlant.h"
#include "numerics/MatrixM.h"

struct cMedModelInputs {
    const cMedRigConstants* constants;
    const double* L;       // levels after the model step (4)
    const double* X;       // valve positions of the model step (4)
    const double* Xmin;
    const double* Xmax;
    const double* Lmin;
    const double* Lmax;
    const double* mult;    // the model's valve multipliers (4)
    double modelStep;      // s
    bool modelFb;          // the re-run integrates only under MODEL f/b
};

class cMedEstimator {
public:
    static constexpr int kSlots = 200;
    static constexpr int kTanks = 4;
    static constexpr int kCoefs = 5;   // four valves and the offset

    // Slots 1..200 (element 0 unused); tank and valve indices 0..3.
    double dLHist[kSlots + 1][kTanks] = {};
    double dXHist[kSlots + 1][kTanks] = {};
    double dEpHist[kSlots + 1][kTanks] = {};
    double dXc[kSlots + 1][kTanks] = {};
    double dEpc[kSlots + 1][kTanks] = {};
    double dXOut[kTanks] = {}, dEpOut[kTanks] = {};
    double dSumX[kTanks] = {}, dSumEp[kTanks] = {};
    int nRing = kSlots;
    int nBack = 10;
    double dBackTime = 10.0;
    double dLpred[kTanks] = {};
    double dEp[kTanks] = {};
    bool bRingInit = true;     // refill the histories at the next model step
    bool bRegInit = false;     // the sums are built (once per program run)
    cMatrix mTheta, mXtX, mXtXInv, mXtY, mReg, mEpVec, mRidge;
    double dCoef[kTanks][kCoefs] = {};

    // Refill (when bRingInit), record, re-run, errors, regression.
    void AfterModelStep(const cMedModelInputs& in);

private:
    void Refill(const cMedModelInputs& in);
    void Rerun(const cMedModelInputs& in);
    void BuildSums();
    void UpdateSums();
    // mReg[1..4] and mEpVec from slot k's centred values; sign +1 adds, -1 removes the sample.
    void Accumulate(int slot, double sign);
};

#pragma once
// Dynamic matrix control: the prediction model and gain built from a table of
// step responses, the move histories at the controller rate and at the fine
// plant-model rate, the fine convolution plant model, and the LP-corrected move
// (ConstrainedDMC). Each DMC application embeds one and fills its inputs.
//
// Usage (DMC: inputs R, Q (moved), F (watched); outputs dTA, dTB):
//   Start(0, .):  m_dmc.Setup(24, 2, 1, 2, 600.0, 40, 4);   // nP, nMV, nDV, nCV, dT, fine constant, blocks
//                 fill m_dmc.mStepData;  m_dmc.ResetHistories();
//   Start(., .):  m_dmc.nM = nMInUse;  m_dmc.BuildModel(weights, suppressions);
//   Step:         if (first step or horizon changed) m_dmc.InitCost(u0);
//                 if (first step) m_dmc.StartMoves(u);
//                 while (m_dmc.ControllerSampleDue(theApp.m_dTime, theApp.m_bResync)) {
//                     m_dmc.PushCoarseMoves(u);
//                     if (AUTO) {
//                         m_dmc.FillOutputs(y, ysp);  m_dmc.FillMoveLimits(...);  m_dmc.FillOutputLimits(...);
//                         m_dmc.FillRatio(u0, tolerance);
//                         if (m_dmc.ConstrainedDMC(kDmcFull)) { u_j = mUPrev_j + mDULP_j; m_dmc.NoteLpCorrection(u0); }
//                     }
//                 }
//                 while (m_dmc.FineStepDue(theApp.m_dModelTime, theApp.m_dTime)) {
//                     m_dmc.PushFineMoves(u);
//                     if (theApp.m_bModelFb) { double dy[2]; m_dmc.FineResponse(dy); y_k += dy[k]; }
//                 }
//
// Layouts (all vectors n x 1, elements from 1): stacked outputs, block o = 1..nP
// holds the nCV outputs o samples ahead, element (o-1)*nCV+k; moves, block t =
// 1..nM holds every MV's t-th move, element (t-1)*nMV+j; histories, block 1
// oldest and the last block newest, element (t-1)*nIn+j. Step table: response
// of output k, i samples after a unit step of input j, is mStepData(i, (j-1)*nCV+k).
#include "control/PidLoop.h"
#include "control/StepResponseModel.h"
#include "numerics/LpProblem.h"
#include "numerics/MatrixM.h"
#include "numerics/Simplex.h"

#include <vector>

// How ConstrainedDMC states its LP. The applications' variants are settings:
//   full (DMC, LLE, STR, TIS, tank networks) ratio rows and cost blend;
//   SRE cost blend; MED, OSP cost blend and marking; KAL none.
struct cDmcLpOptions
{
    bool ratioRows = true;    // the two ratio-band blocks
    bool costBlend = true;    // blend mCost with |G'WG x first move| by dAlpha
    bool markActive = false;  // every active constraint pair also sets bLpCorrected
};

inline constexpr cDmcLpOptions kDmcFull{true, true, false};
inline constexpr cDmcLpOptions kDmcSlimBlend{false, true, false};
inline constexpr cDmcLpOptions kDmcSlimMarking{false, true, true};
inline constexpr cDmcLpOptions kDmcSlimNoBlend{false, false, false};

class cDmcModel
{
    // The fine plant model, and the coarse history kept by the same shift at one
    // step per controller sample. Declared first: members below refer to them.
    cStepResponseModel m_fine;
    cStepResponseModel m_coarse;
    cPidClock m_clock;

public:
    cDmcModel();
    cDmcModel(const cDmcModel&) = delete;
    cDmcModel& operator=(const cDmcModel&) = delete;

    // Dimensions (Setup; nM by the caller before each BuildModel).
    int nP = 0;        // prediction horizon, controller samples
    int nM = 1;        // control horizon: future moves per MV (kept within 1..nP)
    int nMV = 0;       // manipulated inputs (first)
    int nDV = 0;       // measured disturbances (after them)
    int nCV = 0;       // controlled outputs
    int nIn = 0;       // nMV + nDV
    int nFine = 0;     // fine plant-model steps per controller sample
    int nBlocks = 0;   // input blocks of mStepData (>= nIn; further blocks are not read)
    double& dT;        // controller sample period, s (the controller clock's interval)
    double& dTLastDmc; // simulated time of the last controller sample

    // Without the fine model (KAL) BuildModel leaves out mImpulse, mFineImpulse
    // and mGWG, and ResetHistories the fine history.
    bool bFineModel = true;

    // Model and gain (BuildModel).
    cMatrix mStepData;       // nP x (nBlocks*nCV), filled by the application
    cMatrix mA;              // (nP*nCV) x (nM*nMV) dynamic matrix
    cMatrix mSfut;           // (nP*nCV) x (nP*nIn) effect of the history on the predicted outputs
    cMatrix mSnow;           // (nP*nCV) x (nP*nIn) effect of the history on the outputs now
    cMatrix& mImpulse;       // nCV x (nP*nIn) impulse coefficients, block t of age nP-t+1
    cMatrix& mFineImpulse;   // nCV x (nP*nFine*nIn) the same spread over the fine steps
    cMatrix mQ;              // (nP*nCV) output weights, diagonal
    cMatrix mR;              // (nM*nMV) move suppressions, diagonal
    cMatrix mAt, mHess, mHessInv, mAtQ;
    cMatrix mK;              // (nM*nMV) x (nP*nCV) gain (A'QA + R)^-1 A'Q
    cMatrix mGWG;            // nMV x nMV, G'WG over the steady-state gains of the MVs

    // Histories (ResetHistories).
    cMatrix& mHist;          // nP*nIn coarse moves
    cMatrix& mUPrev;         // nIn inputs at the last controller sample
    cMatrix& mDeltaIn;       // nIn moves pushed last into mHist
    cMatrix& mFineHist;      // nP*nFine*nIn fine moves
    cMatrix& mUFinePrev;     // nIn inputs at the last fine step
    cMatrix& mDeltaInFine;   // nIn moves pushed last into mFineHist

    // Inputs of ConstrainedDMC (the fillers size them).
    cMatrix mY, mYsp;              // nP*nCV measured outputs, setpoints in every block
    cMatrix mU;                    // nM*nMV MV values at this sample in every block
    cMatrix mUmin, mUmax, mDUmax;  // nM*nMV MV limits and largest move
    cMatrix mYmin, mYmax;          // nP*nCV output limits
    cMatrix mRatio;                // (nM*nMV) square ratio-band rows
    cMatrix mRatioMin, mRatioMax;  // nM*nMV ratio-band bounds
    cMatrix mCost;                 // nM*nMV LP cost per unit correction (InitCost; blended in place)
    bool bLpOff = false;           // the LP correction is switched off
    double dAlpha = 1.0;           // cost-blend factor

    // Results of ConstrainedDMC.
    cMatrix mDU;                   // nM*nMV unconstrained move sequence
    cMatrix mDULP;                 // nMV applied first move after the LP
    cMatrix mCum;                  // (nM*nMV) square work matrix: accumulated moves
    bool bNoSolution = false;
    int nLpActiveIndex = 0;
    bool bLpCorrected = false;
    double dLpCorrection = 0.0;    // percent, for display

    // Dimensions, sample clock and fine-step count (nearest integer to
    // dT / (dT / fineConstant)). mStepData becomes nP x (nBlocks*nCV) zeros
    // (nBlocks 0: nIn), mY and mYsp nP*nCV zeros. While dT is not a positive
    // number no sample and no fine step is ever due.
    void Setup(int nP, int nMV, int nDV, int nCV, double dT, int fineConstant, int nBlocks = 0);
    // Every matrix released (the application's Destroy).
    void Free();

    // Sizes and fills mA, mSfut, mSnow, mImpulse, mFineImpulse, mQ, mR, mGWG, mK
    // (and the kept products) from mStepData, nCV output weights and nMV move
    // suppressions. The histories are left alone.
    void BuildModel(const double* weights, const double* suppressions);

    // Every restart: histories, previous inputs, moves, mDU, mDULP at zero; dTLastDmc 0.
    void ResetHistories();
    // First step after a restart: both previous-input vectors take u (nIn values).
    void StartMoves(const double* u);

    // Controller clock: true when a sample is due at `time` (every dT, each late
    // sample in turn; at once on resync, which it clears and re-bases on).
    bool ControllerSampleDue(double time, bool& resync);
    // The moves of all nIn inputs since the last sample enter mHist as its newest block.
    void PushCoarseMoves(const double* u);

    // Fine clock: true when a fine step is due (advances modelTime by dT / nFine).
    bool FineStepDue(double& modelTime, double time) const;
    // The same per fine step into mFineHist. Allocates nothing.
    void PushFineMoves(const double* u);
    // dy (nCV values) = mFineImpulse x mFineHist: the outputs' increment over one
    // fine step, pure convolution of the recorded moves. Allocates nothing.
    void FineResponse(double* dy) const;

    // mCost = 1 / u0_j for every move of MV j (nM*nMV elements).
    void InitCost(const double* u0);
    // 100 sqrt( sum_j ((mDULP_j - mDU_j) / u0_j)^2 / nMV ) over the first moves.
    double LpCorrectionPercent(const double* u0) const;
    // After a successful move: dLpCorrection and bLpCorrected (> 0) from it.
    void NoteLpCorrection(const double* u0);

    // Fillers of ConstrainedDMC's inputs from per-variable values.
    // mY, mYsp from nCV measured outputs and setpoints.
    void FillOutputs(const double* y, const double* ysp);
    // mU, mUmin, mUmax, mDUmax from nMV values each, in every move block.
    void FillMoveLimits(const double* u, const double* umin, const double* umax, const double* dumax);
    // mYmin, mYmax from nCV values each, in every output block.
    void FillOutputLimits(const double* ymin, const double* ymax);
    // mRatio, mRatioMin, mRatioMax keeping u2/u1 near u0_2/u0_1 (MVs 1 and 2)
    // within tolerance (a fraction, per cent / 100). Zero rows unless nMV is 2.
    void FillRatio(const double* u0, double tolerance);

    // One controller sample's move: mDU unconstrained, mDULP its first move of
    // each MV corrected by the LP on cSimplex. False ("no solution": bNoSolution,
    // mDULP 0) when the LP has no optimum, when the inputs do not have their
    // sizes, when the free response or a move is not a finite number, or when the
    // solver's answer breaks one of the LP's rows by more than rounding (limits so
    // far out that their sums lose the other terms). The work data (the tableau
    // included) is kept between calls: a sample of unchanged sizes allocates nothing.
    bool ConstrainedDMC(const cDmcLpOptions& options);
    // The LP that ConstrainedDMC solves, before its negative right-hand sides are
    // flipped: variables x+_k, x-_k (numbers 2k-1, 2k) per move k, objective
    // -mCost_k (x+_k + x-_k), then the blocks MV lower and upper limits, ratio
    // lower and upper bounds (with ratioRows), move lower and upper limits, output
    // lower and upper limits, each a >= then a <= block. Fills mCum; reads the
    // inputs above, mDU and the free response yfree.
    LpProblem CorrectionLp(const cDmcLpOptions& options, const cMatrix& yfree);

    // The fine model's increment added to the nCV outputs, each output kept where
    // its new value would not be a finite number (a huge step-response coefficient
    // or move). Allocates nothing.
    void ApplyFineResponse(double* const* outputs) const;

private:
    void ShapeHistories();

    // The LP's rows, block by block: coefficients (row e of H, per move) and
    // right-hand sides (into m_rowB), in the order CorrectionLp states them.
    struct LpBlock {
        const cMatrix* H;
        const double* b;
        LpRowKind kind;
    };
    static constexpr int kMaxLpBlocks = 8;
    int StateCorrectionRows(const cDmcLpOptions& options, const cMatrix& yfree, LpBlock* blocks);
    bool SolutionHolds(const LpBlock* blocks, int nBlocks) const;

    // ConstrainedDMC's work data, sized at the first call and when a dimension changes.
    cMatrix m_yfree, m_cumMoves, m_outMoves, m_ratioCum, m_ratioNow, m_identity, m_g;
    std::vector<double> m_rowB;
    std::vector<double> m_x;       // the LP's variables at its optimum
    cSimplex m_simplex;
};

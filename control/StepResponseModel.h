#pragma once
// Finite step-response plant model: step responses read from a text file, turned
// into impulse coefficients spread over sub-steps of the model interval, run on
// the shell's model clock. Moves that leave the history window are summed in
// tailMoves, so integrating responses keep ramping.
//
// Usage (PID shape: inputs V1, V2; F -> outputs A, L):
//   Start(0, .):  m_model.Setup(24, 2, 1, 2, 10.0, 10);           // N, nMV, nDV, nOut, Ts, K
//                 m_model.ReadResponseFile("Tank_Response.txt");   // missing file: flat model
//                 m_model.BuildImpulses();
//   Step:         m_model.LoadOutputs({A, L}) at the start of the step;
//                 first step: m_model.Initialise(inputs);
//                 after the controllers:
//                   double in[] = {V1, V2, F};  double* meas[] = {&A, &L};  double span[] = {100, 100};
//                   m_model.Advance(theApp.m_dModelTime, theApp.m_dTime, theApp.m_bModelFb, in, meas, span);
// Applications that apply the outputs their own way (accumulate into the
// measurements, never reload, only keep the history, or custom sums) use
// AdvanceWith with a function receiving each sub-step's increments, or the
// separate steps SubStepDue / RecordMoves / OutputIncrements.
// The DMC-style plant model (pure convolution of the recorded moves: no tail,
// no clamp) sets withTail = false and applies OutputIncrements itself.
#include <cstddef>

#include "numerics/MatrixM.h"

class cStepResponseModel {
public:
    static constexpr int kMaxOutputs = 8;
    static constexpr int kMaxInputs = 16;

    int N = 0;        // coefficients per input/output pair
    int nMV = 0;      // manipulated inputs (first)
    int nDV = 0;      // disturbance inputs (after them)
    int nIn = 0;      // nMV + nDV
    int nOut = 0;
    double Ts = 0.0;  // model interval: spacing of the file's coefficients, s
    int n = 0;        // sub-steps per model interval

    cMatrix stepData;      // N x (nOut*nIn): response of output k at i*Ts to a unit step of input j, column (j-1)*nOut+k
    cMatrix impulse;       // nOut x (N*nIn): block e holds the impulse coefficient of lag N-e+1
    cMatrix fineImpulse;   // nOut x (N*n*nIn): impulse coefficients spread onto sub-steps
    cMatrix moveHistory;   // (N*n*nIn) x 1: moves of the last N*n sub-steps, block 1 oldest
    cMatrix tailMoves;     // nIn x 1: sum of the moves that have left moveHistory
    cMatrix lastInputs;    // nIn x 1: inputs at the previous sub-step
    cMatrix moves;         // nIn x 1: moves of the current sub-step

    double modelOutputs[kMaxOutputs] = {};   // outputs before clamping

    // Moves that leave the history count on in tailMoves (false: they are
    // dropped, and tailMoves is neither read nor written).
    bool withTail = true;

    // Dimensions and zero-filled matrices (empty history). K is the sub-step
    // constant: n = integer part of Ts / (Ts / K) + 0.5. Leaves modelOutputs alone.
    void Setup(int N, int nMV, int nDV, int nOut, double Ts, int K);
    // Releases every matrix (the application's Destroy).
    void Free();

    // Reads N*nIn*nOut numbers with "%f" (single precision) into stepData.
    // A missing file reads nothing (all coefficients stay zero); a short or
    // garbled file leaves the coefficients after the last number read at zero:
    // a text, "nan", "inf" or a value beyond single precision ends the reading,
    // and the file's name goes to the report set with SetResponseFileReport.
    // Returns false when the file could not be opened.
    bool ReadResponseFile(const char* fileName);

    // impulse and fineImpulse from stepData.
    void BuildImpulses();
    // The same from another table laid out like stepData (N rows, column
    // (j-1)*nOut+k; further columns are not read); impulse and fineImpulse
    // must already have their sizes.
    void BuildImpulses(const cMatrix& steps);

    // lastInputs = inputs (nIn values): the first sub-step then records no move.
    void Initialise(const double* inputs);

    // modelOutputs = the current measurements (nOut values); done at the start of every Step.
    void LoadOutputs(const double* measurements);

    // True when a sub-step is due (time - modelTime >= Ts/n); advances modelTime by Ts/n.
    bool SubStepDue(double& modelTime, double time) const;
    // Moves of one sub-step: moves, lastInputs, tailMoves, shift, newest block.
    void RecordMoves(const double* inputs);
    // Output increments of the present history, nOut values: fineImpulse x moveHistory
    // plus the longest-lag coefficients applied to tailMoves.
    void OutputIncrements(double* dy) const;

    // Runs every due sub-step; while modelFb, calls apply(dy) after each one.
    // Returns the number of sub-steps run.
    template <class Apply>
    int AdvanceWith(double& modelTime, double time, bool modelFb, const double* inputs, Apply&& apply)
    {
        int steps = 0;
        while (SubStepDue(modelTime, time)) {
            RecordMoves(inputs);
            if (modelFb) {
                double dy[kMaxOutputs];
                OutputIncrements(dy);
                apply(static_cast<const double*>(dy));
            }
            ++steps;
        }
        return steps;
    }

    // The usual form: modelOutputs(k) += dy(k) and *measurements[k] =
    // clamp of modelOutputs(k) to [0, spans[k]], per sub-step, only while modelFb.
    int Advance(double& modelTime, double time, bool modelFb, const double* inputs,
                double* const* measurements, const double* spans);
};

// The largest response file read, in bytes. The largest table a file fills holds 1344 numbers
// (16 KB as shipped; under 30 KB with every number written in 20 characters): 4 MiB leaves a
// wide margin for hand-made files, and a start reads no more than that however large the file.
inline constexpr std::size_t kResponseFileBytes = 4 * 1024 * 1024;

// The "%f" reader of the response files: numbers in the order time i = 1..N, input
// j = 1..nIn, output k = 1..nOut (fastest) into table(i, (j-1)*nOut+k), each read as a
// single-precision value. Reading ends at the first number that does not read or is not
// finite ("nan", "inf", beyond single precision); later numbers of the file are never read.
// Elements not reached keep their values. Returns how many numbers were read, or -1 when
// the file could not be read (missing, not a regular file: a pipe there is never waited on, or
// larger than kResponseFileBytes: refused whole, as a file that is not there).
int ReadResponseNumbers(const char* fileName, cMatrix& table, int N, int nIn, int nOut);

// Told the name of a response file whose reading ended before every coefficient was read.
// The model stays headless: the shell installs a report that shows it; nullptr tells nobody.
using ResponseFileReport = void (*)(const char* fileName);
void SetResponseFileReport(ResponseFileReport report);

#pragma once
// CPlantBlock: one packed adsorber bed as a column of N well-mixed cells (N 1..20;
// N = 0 makes a pass-through end element). Configured entirely through its value
// families: parameters in Set 1..16 ("N", "c", "k", "F1".."F4", "y1", "y3", "Tau",
// "Lin", "Pmin", "Pmax", "ymax", "Nstep", "Phold"), state and results in Prop 1..18,
// cell i in output stream i ("Fu", "Fd", "y", "w", "ys"). Gas amounts are in the
// model's unit: the column holds P x 1800.
//
// Usage (prediction of one mode, then a real step):
//   write the mode's flows and "Phold";  col.Simulate(-h);   // matrices only, Prop 15 = mode
//   cMatrix Phi = col.GetTransitionPower(n, k);              // R^(n k), copied before the next call
//   cMatrix Gam = col.GetForcedResponse(n, k);               // sum of R^j r, j < n k
//   write the real flows;  col.Simulate(h);                  // one step of h seconds
//
// Simulate builds x' = A x + B u + f over the full state (11 (N+2) + 17 entries);
// a linear model ("Lin") at the operating point of the last assembly keeps A, B and f.
// The reduced state z (2N + 12 entries) of the predictions has its R, r built once per
// Simulate (after a real step, when first asked for); they and their squarings serve
// every later GetTransitionPower and GetForcedResponse until the next Simulate; a
// request for more steps than the last one goes on from the last result.
// Ranges (typed values outside are refused): N 0..20, c and k 0..1e3, F1..F4 0..1e4, y1, y3
// and a cell's y and ys 0..1, "Tau" 1e-3..1e12 s, Pmin 0.1..1e3, Pmax and P 0..1e3, "Phold" 0..2.
// The results of a step (TotAds, F2a, F4a, TotAgas, TotNgas, Mode; a cell's Fu, Fd, ys; an end
// element's stream 1) are read-only: written by the step, never read by it. An element built
// as an end element (BuildEnd) holds its "N" at 0, as a typed N would make a column of it; a
// column's "N" stays typeable whatever it is typed to, 0 included.
// A call outside the column's preconditions (N outside 1..20, dt or "Tau" 0, a
// value that is not finite) changes nothing and is reported once per element; so
// does a step whose result is not finite (the bed keeps its last state) and a
// prediction whose one-step model is not (the reduced model stays the last sound one).
#include "plant/Plant_MixSplit.h"
#include "plant/ReducedPowers.h"

#include <cstdint>
#include <vector>

class CPlantBlock : public CPlantMixSplit
{
public:
    static constexpr int kMaxCells = 20;
    static constexpr double kFlowThreshold = 1e-10;  // a flow "runs" from here

    CPlantBlock();
    ~CPlantBlock() override;

    void InitDefaults() override;
    void ShowDialog(int index) override;
    cValueRange SetRange(int i) const override;
    cValueRange PropRange(int i) const override;
    cValueRange OutStrPropRange(int s, int j) const override;
    void Simulate(double dt) override;
    cMatrix& GetTransitionPower(int n, int k) override;
    cMatrix& GetForcedResponse(int n, int k) override;
    // The one-step model on the reduced state that those two raise to powers: equal
    // steps give equal powers and responses.
    const cMatrix& ReducedStep() { return Reduced().R; }
    const cMatrix& ReducedForcing() { return Reduced().r; }
    // The last Simulate was refused and changed nothing: the powers and responses still
    // describe the last prediction accepted (after a refused real step, no step at all).
    bool Refused() const { return refused; }
    // This column made a working copy of source, for a computation that must not write
    // source (the controller's mode predictions): its values, cells and mode. A fault source
    // has reported counts as reported by the copy too.
    void CopyFrom(const CPlantBlock& source);
    // Builds this element as a pass-through end element: "N" 0, held there for good.
    void BuildEnd();
    bool IsEnd() const { return endElement; }

    // The state-space model of the last step built (sized once per N, refilled each call).
    cMatrix Amat;
    cMatrix Bmat;
    cMatrix Xvec;
    cMatrix Uvec;
    cMatrix Fvec;
    cMatrix PhiPow;
    cMatrix GamSum;
    int Ncell = 0;
    int NcellState = 11;
    int NglobState = 17;
    int iMode = 1;
    bool bPredictOnly = false;

    // The operating point of one step (outflow limit, direction, mode, nominal flows).
    struct OperatingPoint
    {
        int N = 0, Phold = 0, mode = 0;
        double c = 0, k = 0, F1 = 0, F2 = 0, F3 = 0, F4 = 0, y1 = 0, y3 = 0, Tau = 0;
        bool Lin = false, predict = false, towardN = true;
        double Pmin = 0, Pmax = 0, h = 0;
        double G = 0, Gmin = 0, Gmax = 0, F2e = 0, F4e = 0;
        double G0 = 0, y0 = 0, a0 = 0, s1 = 1, s3 = 1;
        double a[kMaxCells + 2] = {}, w[kMaxCells + 2] = {};
        double FN[kMaxCells + 2] = {}, FNA[kMaxCells + 2] = {};  // b = 0..N
        double FL[kMaxCells + 2] = {}, FLA[kMaxCells + 2] = {};  // j = 1..N+1
    };
    // First half of Simulate, exposed for its tests: reads Set and Prop, sets iMode.
    OperatingPoint FindOperatingPoint(double dt);

private:
    // Reports a broken precondition once per element; false when the call must not run.
    bool Admissible(double dt);
    void AssembleStep(const OperatingPoint& op);
    // Everything but the state and the inputs that A, B and f are assembled from.
    struct AssemblyKey
    {
        int N, Phold, towardN, Lin;  // no padding: keys compare byte for byte
        double scalars[9];  // h, c, k, Tau, G0, Gmin, a0, s1, s3
        double FN[kMaxCells + 2], FNA[kMaxCells + 2], FL[kMaxCells + 2], FLA[kMaxCells + 2];
    };
    static AssemblyKey KeyOf(const OperatingPoint& op);
    // Amat sized n x n with every entry 0, clearing only what the last assembly wrote.
    void ClearA(int n);
    // Reports a fault once per element.
    void Report(unsigned fault);
    // The stepped state into Xvec; false (nothing changed) when it is not finite.
    bool TakeStep();
    void WriteBack();
    // R and r from the step just assembled; false (the last ones kept) when not finite.
    bool BuildReduced();

    // R and r of the last step, built when first asked for after a real step (a
    // prediction builds them at once: it is made for them).
    cReducedPowers& Reduced();

    cReducedPowers powers;  // R, r of the last step built and their powers
    bool reducedPending = false;  // the last real step's R, r not built yet
    // A, B and f hold the linear model of assembledKey (false: none kept).
    bool assembled = false;
    AssemblyKey assembledKey{};
    std::vector<double> scratch;  // the stepped state before it replaces Xvec
    // The columns of each row of Amat written by the last assembly, a bit each.
    std::vector<std::uint64_t> aCols;
    int aWords = 0;
    unsigned reported = 0;
    bool refused = false;
    bool endElement = false;  // built by BuildEnd, not an N that happens to be 0
};

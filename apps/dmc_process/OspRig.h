#pragma once
// OSP's series rig: four tanks in a row. Valve 1 admits the feed into tank 1, valve 2 passes
// tank 1 into tank 2, an open pipe joins tanks 2 and 3 (flow either way, by their level
// difference), valve 3 passes tank 3 into tank 4 and valve 4 drains tank 4.
//
// One model step serves the plant and the scheduler's prediction; they differ only in what
// they give as valve fractions (the valve positions, or a schedule's 0/1) and in the level
// clamp, which only the plant applies. The pipe correction acts in both.
//
// Usage (arrays 0-based like the rig shell's: tank, valve i+1 at i; flows F1..F5 at 0..4):
//   cOspRig rig;                                   // the rig's constants
//   rig.Flows(L, f, F);                            // flows only (ENTRY and PLANT f/b)
//   rig.Step(L, f, F, Lmin, Lmax);                 // plant: one 1 s step, levels clamped
//   rig.Step(L, f, F, nullptr, nullptr);           // prediction: not clamped

struct cOspRig {
    static constexpr int kFlows = 5;
    // Flow coefficients C1..C5 and head terms H1..H5.
    double dC[kFlows] = {0.6211, 0.1523, 0.0486, 0.2778, 0.2037};
    double dH[kFlows] = {2.2336, -4.4654, -1.4549, -0.2701, -7.1349};
    double dDt = 1.0; // s, one model step

    // F1..F5 from levels L1..L4 and valve fractions f1..f4. A negative head gives no flow;
    // the pipe's flow F3 carries the sign of its head.
    void Flows(const double L[4], const double f[4], double F[kFlows]) const;

    // One model step: flows into F, levels integrated, clamped to [lmin, lmax] when both are
    // given, then the pipe's overshoot taken back (tanks 2 and 3 meet at their balance).
    void Step(double L[4], const double f[4], double F[kFlows], const double* lmin, const double* lmax) const;

    // Head across the pipe, L2 - L3 + H3 (positive: flow from tank 2 to tank 3).
    double PipeHead(const double L[4]) const { return L[1] - L[2] + dH[2]; }
};

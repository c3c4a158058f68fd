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
//   rig.RunFor(L, f, steps);                       // prediction: that many unclamped steps
//   rig.RunPair(La, fa, Lb, fb, steps);            // two predictions, stepped together
//
// Inline: the scheduler's prediction takes tens of thousands of steps per computation, and a
// call per step costs it a third of its time. RunPair, called once per period, has a file of
// its own (OspRigPair.cpp): its steps are RunFor's, two at once in SSE2 lanes at the 1 s step.

#include <algorithm>
#include <cmath>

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

    // The prediction's steps at fixed valves: `steps` unclamped steps (the arithmetic of Step,
    // the levels kept in registers).
    void RunFor(double L[4], const double f[4], int steps) const;
    // Two predictions at once, each at its own valves, `steps` steps each: for each the
    // arithmetic of RunFor, bit for bit (RunFor for each where the model step is not 1 s or the
    // machine has no SSE2: the portable form). A step waits for the
    // square roots of the step before; the two predictions never meet, so they share that wait
    // and their roots are taken in pairs.
    void RunPair(double La[4], const double fa[4], double Lb[4], const double fb[4], int steps) const;

    // Head across the pipe, L2 - L3 + H3 (positive: flow from tank 2 to tank 3).
    double PipeHead(const double L[4]) const { return L[1] - L[2] + dH[2]; }

private:
    // f C sqrt(max(0, head)); a shut valve passes exactly 0 without the root (the scheduler's
    // prediction takes most of its steps with some valves shut).
    static double ValveFlow(double f, double c, double head)
    {
        return f == 0.0 ? 0.0 : f * c * std::sqrt(std::max(0.0, head));
    }
    // The flows from the pipe's head d and levels L1, L3, L4; F1 (the feed, which depends on
    // no level) given as q0.
    void FlowsAt(double d, double l1, double l3, double l4, double q0, const double f[4], double F[kFlows]) const
    {
        const double s = d > 0.0 ? 1.0 : (d < 0.0 ? -1.0 : 0.0);
        F[0] = q0;
        F[1] = ValveFlow(f[1], dC[1], l1 + dH[1]);
        F[2] = s * dC[2] * std::sqrt(std::fabs(d));
        F[3] = ValveFlow(f[2], dC[3], l3 + dH[3]);
        F[4] = ValveFlow(f[3], dC[4], l4 + dH[4]);
    }
    void FlowsAt(double d, double l1, double l3, double l4, const double f[4], double F[kFlows]) const
    {
        FlowsAt(d, l1, l3, l4, ValveFlow(f[0], dC[0], dH[0]), f, F);
    }
    // One step of levels x with pipe head d = x2 - x3 + H3 (flows into q, F1 given as q0),
    // clamped when lmin and lmax are given; returns the new levels' head. kUnitStep: dDt is 1,
    // and a product by 1 is left out (it changes no value).
    template <bool kUnitStep>
    double Advance(double x[4], double d, double q0, const double f[4], double q[kFlows], const double* lmin,
                   const double* lmax) const;
    // RunFor's steps (the head each step ends with carried to the next).
    template <bool kUnitStep>
    void Run(double L[4], const double f[4], int steps) const;
};

template <bool kUnitStep>
inline double cOspRig::Advance(double x[4], double d, double q0, const double f[4], double q[kFlows],
                               const double* lmin, const double* lmax) const
{
    FlowsAt(d, x[0], x[2], x[3], q0, f, q);
    const bool clamped = lmin && lmax;
    // Tank k gains F(k) and loses F(k+1) (flows F1..F5 at 0..4).
    const auto integrate = [&](int k) {
        const double v = kUnitStep ? x[k] + (q[k] - q[k + 1]) : x[k] + (q[k] - q[k + 1]) * dDt;
        return clamped ? std::clamp(v, lmin[k], lmax[k]) : v;
    };
    const double x0 = integrate(0), x3 = integrate(3);
    double x1 = integrate(1), x2 = integrate(2);
    // The explicit step can carry the pipe past the balance; meet it there instead.
    double d1 = x1 - x2 + dH[2];
    if ((d > 0.0 && d1 < 0.0) || (d < 0.0 && d1 > 0.0)) {
        x1 -= d1 / 2.0;
        x2 += d1 / 2.0;
        d1 = x1 - x2 + dH[2];
    }
    x[0] = x0;
    x[1] = x1;
    x[2] = x2;
    x[3] = x3;
    return d1;
}

template <bool kUnitStep>
inline void cOspRig::Run(double L[4], const double f[4], int steps) const
{
    double x[4] = {L[0], L[1], L[2], L[3]}, q[kFlows];
    const double q0 = ValveFlow(f[0], dC[0], dH[0]);
    double d = PipeHead(x);
    for (int k = 0; k < steps; ++k)
        d = Advance<kUnitStep>(x, d, q0, f, q, nullptr, nullptr);
    for (int k = 0; k < 4; ++k)
        L[k] = x[k];
}

inline void cOspRig::RunFor(double L[4], const double f[4], int steps) const
{
    if (dDt == 1.0)
        Run<true>(L, f, steps);
    else
        Run<false>(L, f, steps);
}

inline void cOspRig::Flows(const double L[4], const double f[4], double F[kFlows]) const
{
    FlowsAt(PipeHead(L), L[0], L[2], L[3], f, F);
}

inline void cOspRig::Step(double L[4], const double f[4], double F[kFlows], const double* lmin,
                          const double* lmax) const
{
    // Levels and flows held in registers and written once at the end: storing the levels one
    // by one and reading two of them back for the pipe stalls the step. Same arithmetic.
    double x[4] = {L[0], L[1], L[2], L[3]}, q[kFlows];
    Advance<false>(x, PipeHead(x), ValveFlow(f[0], dC[0], dH[0]), f, q, lmin, lmax);
    for (int k = 0; k < 4; ++k)
        L[k] = x[k];
    for (int j = 0; j < kFlows; ++j)
        F[j] = q[j];
}

#pragma once
// Stock-blend optimiser of the PSH application. It decides the four stock
// flows (and in AUTO-NEW the stock consistencies) every optimiser interval.
// The application copies its members into a BlendProblem, runs one of the
// modes and copies F, C and unconverged back.

namespace psh {

struct BlendProblem {
    // Manipulated values, read as they stand and written back.
    double F[4] = {0, 0, 0, 0};   // stock flows F1..F4
    double C[4] = {0, 0, 0, 0};   // stock consistencies C1..C4
    // Stock data.
    double Csp[4] = {0, 0, 0, 0};   // consistency setpoints
    double Cmax[4] = {0, 0, 0, 0};  // highest consistency each stock can be delivered at
    double FSpan[4] = {40, 40, 40, 40};
    double CSpan[4] = {10, 10, 10, 10};
    // Setpoints of the blend.
    double r1sp = 0, r2sp = 0, r3sp = 0, csp = 0, fsp = 0;
    // Blend values of the last step (start point of the search).
    double r1 = 0, r2 = 0, r3 = 0, c = 0, f = 0;
    // Limits of the search.
    double cLow = 0, r1Low = 0, r2Low = 0, r3Low = 0;
    double cHigh = 0, r1High = 0, r2High = 0, r3High = 0;
    double fSpan = 100;
    // Chest level and setpoint: weight of the flow error.
    double L = 0, Lsp = 0;
    double w[7] = {0, 0, 0, 0, 0, 0, 0};
    bool unconverged = false;
};

// Stock consistency as the stock can deliver it: min(Cmax, Csp).
double DeliveredConsistency(double Cmax, double Csp);

// MANUAL: consistencies follow their setpoints within the maxima; flows stay.
void RunManual(BlendProblem& p);

// Exact solve of the fraction and flow balance (4x4 inverse); flows limited
// to 0..span. Leaves unconverged alone.
void SolveBlend(BlendProblem& p);

// AUTO-OLD: unconverged cleared, then SolveBlend.
void RunAutoOld(BlendProblem& p);

// AUTO-NEW: coordinate search with fixed steps on the weighted absolute-error
// objective; falls back to SolveBlend (unconverged stays set) when it meets no
// admissible point or does not converge within the iteration limit.
void RunAutoNew(BlendProblem& p);

// Objective of the search at blend values y1..y5 (r1, r2, r3, c, f) and stock
// consistencies x5..x8.
double SearchObjective(const BlendProblem& p, const double y[5], const double xC[4]);

constexpr int kMaxSearchIterations = 1000;

} // namespace psh

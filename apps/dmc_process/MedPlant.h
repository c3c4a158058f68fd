#pragma once
// MED's four-tank rig, one Euler step. Tank 1 is fed through valve 1 from a supply of head H1,
// joined to tank 2 by an open pipe (F5, either way) and drains into tank 4 (F6); tank 2 drains
// through valve 2 into tank 3 (F2); valve 3 joins tanks 3 and 4 (F3, either way); valve 4
// drains tank 4 (F4). Levels and valve positions in per cent, flows in per cent of level per
// second. The same step serves the plant (multipliers 1) and the model-error detection's
// re-run, so a model that agrees with the plant predicts it exactly.
struct cMedRigConstants {
    double C[6];   // flow coefficients C1..C6
    double H[6];   // head terms H1..H6
};

inline constexpr cMedRigConstants kMedRigDefaults{{0.123, 0.187, 0.0632, 0.202, 0.122, 0.09},
                                                  {200.0, 3.629, 4.25, 2.268, -4.6, 0.0}};

// One step of h seconds: valve openings p (0..1) of valves 1..4, their flows F1..F4 scaled by
// mult; levels L limited to [Lmin, Lmax] after the Euler step, then each two-way pipe whose
// flow would have reversed within the step brings its two tanks to the pipe's balance point
// (the levels are not limited again). F receives F1..F6.
void MedRigStep(const cMedRigConstants& k, const double (&p)[4], const double (&mult)[4], const double* Lmin,
                const double* Lmax, double h, double (&L)[4], double (&F)[6]);

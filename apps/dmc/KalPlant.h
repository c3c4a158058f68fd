#pragma once
// KAL's reservoir: the daily and weekly patterns of demand and chlorine decay, the
// linearisation of the reservoir model that the plant and the filter both use, and the
// on/off level control of the inflow. Headless; time in the model is the day.
//
// State (V, C, k), inputs (F1, F2, Fc). V' = F1 - F2, C' = (Fc - F C) / V - k C, k' = 0.
#include "numerics/MatrixM.h"

namespace kal {

constexpr double kPi = 3.1415926;
constexpr double kSecondsPerDay = 86400.0;
// The smallest volume the model divides by.
constexpr double kVolumeFloor = 1e-7;

// 0 at or below 0, max at or above max, else v.
double Clamp(double v, double max);

// Day fraction of a clock of day, and week fraction with weekday 0 = Sunday.
double DayFraction(int hour, int minute, int second);
double WeekFraction(int weekday, double day);

// Decay rate k0 + amp (0.1 cos 2πd + 0.15 cos 2πw), clamped to [0, kMax].
double DecayPattern(double d, double w, double k0, double amp, double kMax);
// Demand base + night + amp (0.4 sin 2π(d - 0.375) + 0.15 sin 2π(w - 0.375)), the night
// term 0.4 amp after midnight up to 06:00; clamped to [0, fMax].
double DemandPattern(double d, double w, double base, double amp, double fMax);

// The point a linearisation is taken at.
struct cLinearPoint {
    double V;       // V_L
    double C;       // C*: midway between C and the steady state of the present dosing
    double k;       // k_L
    double Fc;      // Fc*: the dosing that holds C* steady
};

// The model linearised about (V, C, k) with the mean flow Fa and dosing Fc: A and B per
// day, Phi = I + A Δ / 86400 and Gamma = B Δ / 86400 over a step of `seconds`. The four
// matrices are 3 x 3 and written in place. With no outflow and no decay (Fa / V + k = 0)
// every concentration is held by zero dosing, so C* is C itself.
cLinearPoint Linearise(double V, double C, double k, double Fa, double Fc, double seconds, cMatrix& A, cMatrix& B,
                       cMatrix& Phi, cMatrix& Gamma);

// x <- Phi x + Gamma u on plain 3-vectors (Phi, Gamma 3 x 3).
void Transition(const cMatrix& Phi, const cMatrix& Gamma, double (&x)[3], const double (&u)[3]);

// On/off level control: the inflow goes to high when the volume falls through low, to
// low when it rises through high; then it is clamped to [0, f1Max].
void LevelControl(double V, double VPrev, double vLow, double vHigh, double f1Low, double f1High, double f1Max,
                  double& F1);

} // namespace kal

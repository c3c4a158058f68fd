/*
 * Models the reservoir that the KAL application simulates and estimates. It builds daily and
 * weekly patterns of decay rate and demand from clock fractions, and clamps both to a range.
 * Linearise turns the nonlinear model into one-step matrices Phi and Gamma about a chosen point.
 * Transition and the filter use those matrices, and LevelControl switches the inflow. All
 * functions are free and stateless; Linearise writes its four matrices in place, and Transition
 * and LevelControl write through their reference arguments.
 */
#include "apps/dmc/KalPlant.h"

#include <cmath>

namespace kal {

// Only an upper bound is passed; the lower bound is always 0, so negative patterns become zero
// flow or zero decay.
double Clamp(double v, double max)
{
    if (v <= 0.0)
        return 0.0;
    if (v >= max)
        return max;
    return v;
}

double DayFraction(int hour, int minute, int second)
{
    // For example, 12:00:00 gives 43200 / 86400 = 0.5.
    return (3600.0 * hour + 60.0 * minute + second) / kSecondsPerDay;
}

// For example, Wednesday (3) at noon gives (3 + 0.5) / 7 = 0.5.
double WeekFraction(int weekday, double day) { return (weekday + day) / 7.0; }

double DecayPattern(double d, double w, double k0, double amp, double kMax)
{
    const double kp = k0 + amp * (0.1 * std::cos(2 * kPi * d) + 0.15 * std::cos(2 * kPi * w));
    return Clamp(kp, kMax);
}

double DemandPattern(double d, double w, double base, double amp, double fMax)
{
    // At d = 0.125 (03:00) the daily sine is at its trough, -0.4 amp, and the night term cancels
    // it exactly. At d = 0.625 (15:00) the daily term peaks at +0.4 amp.
    const double night = d > 0.0 && d <= 0.25 ? 0.4 * amp : 0.0;
    const double fp =
        base + night + amp * (0.4 * std::sin(2 * kPi * (d - 0.375)) + 0.15 * std::sin(2 * kPi * (w - 0.375)));
    return Clamp(fp, fMax);
}

cLinearPoint Linearise(double V, double C, double k, double Fa, double Fc, double seconds, cMatrix& A, cMatrix& B,
                       cMatrix& Phi, cMatrix& Gamma)
{
    // Divides by V, so V must be non-zero.
    const double r = Fa / V + k;
    cLinearPoint p;
    p.V = V;
    p.k = k;
    // For example, with V = 100, Fa = 10, k = 0.1 we get r = 0.2. With Fc = 4 the steady state is
    // 4 / (100 · 0.2) = 0.2, and with C = 0.4 the midpoint C* is 0.3. Then Fc* = 100 · 0.2 · 0.3 =
    // 6.
    p.C = r != 0.0 ? (Fc / V + r * C) / (2 * r) : C;
    p.Fc = V * r * p.C;

    A.Fill(0.0);
    A.At(2, 1) = (Fa * p.C - p.Fc) / (V * V);
    A.At(2, 2) = -(Fa / V + k);
    A.At(2, 3) = -p.C;
    B.Fill(0.0);
    B.At(1, 1) = 1.0;
    B.At(1, 2) = -1.0;
    B.At(2, 1) = -p.C / V;
    B.At(2, 3) = 1.0 / V;

    for (unsigned i = 1; i <= 3; ++i)
        for (unsigned j = 1; j <= 3; ++j) {
            // This is a one-step Euler discretisation: A and B are per day, so a 60 s step scales
            // them by 60 / 86400 ≈ 6.9e-4.
            Phi.At(i, j) = A.At(i, j) * seconds / kSecondsPerDay + (i == j ? 1.0 : 0.0);
            Gamma.At(i, j) = B.At(i, j) * seconds / kSecondsPerDay;
        }
    return p;
}

void Transition(const cMatrix& Phi, const cMatrix& Gamma, double (&x)[3], const double (&u)[3])
{
    const double* F = Phi.Data();
    const double* G = Gamma.Data();
    // The buffer keeps the old x for all three rows; writing into x directly would feed the new
    // x[0] into rows 1 and 2.
    double y[3];
    for (int i = 0; i < 3; ++i)
        y[i] = F[3 * i] * x[0] + F[3 * i + 1] * x[1] + F[3 * i + 2] * x[2] + G[3 * i] * u[0] + G[3 * i + 1] * u[1] +
               G[3 * i + 2] * u[2];
    x[0] = y[0];
    x[1] = y[1];
    x[2] = y[2];
}

void LevelControl(double V, double VPrev, double vLow, double vHigh, double f1Low, double f1High, double f1Max,
                  double& F1)
{
    // The level control is edge-triggered: F1 changes only on the sample where V crosses a
    // threshold, and between thresholds it keeps its last value.
    if (V <= vLow && VPrev > vLow)
        F1 = f1High;
    if (V >= vHigh && VPrev < vHigh)
        F1 = f1Low;
    F1 = Clamp(F1, f1Max);
}

} // namespace kal

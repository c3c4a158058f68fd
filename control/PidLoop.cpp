#include "control/PidLoop.h"

#include <cmath>
#include <initializer_list>

void cPidLoop::SetTuning(double kc, double ti, double td, double tf, bool onError)
{
    Kc = kc;
    Ti = ti;
    Td = td;
    Tf = tf;
    derivOnError = onError;
}

namespace {

bool AllFinite(std::initializer_list<double> v)
{
    for (double x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

} // namespace

void cPidLoop::ComputeCoefficients(double T)
{
    const double D = std::pow(T, 2.0);
    const double f = derivOnError ? 1.0 : 0.0;

    a0 = (T + Tf) * Ti / D;
    a1 = (-T - 2 * Tf) * Ti / D;
    a2 = Tf * Ti / D;

    b0 = (Tf * T + D + Ti * T + Tf * Ti + Ti * Td * f) * Kc / D;
    b1 = (-Tf * T - Ti * T - 2 * Tf * Ti - 2 * Ti * Td * f) * Kc / D;
    b2 = (Tf * Ti + Ti * Td * f) * Kc / D;

    c0 = (Tf * T + D + Ti * T + Tf * Ti + Ti * Td) * Kc / D;
    c1 = (-Tf * T - Ti * T - 2 * Tf * Ti - 2 * Ti * Td) * Kc / D;
    c2 = (Tf * Ti + Ti * Td) * Kc / D;

    if (a0 != 0 && AllFinite({a0, a1, a2, b0, b1, b2, c0, c1, c2}))
        return;

    // No integral action: Ti = 0 (or a Ti whose coefficients are not numbers). The same
    // recurrence divided by Ti, with 1/Ti = 0: Ti -> infinity. The output coefficients keep
    // their ratios, so the velocity form goes on from the histories without a jump, and the
    // output holds where it was while the error stays 0 (P and D act about it).
    a0 = (T + Tf) / D;
    a1 = (-T - 2 * Tf) / D;
    a2 = Tf / D;

    b0 = (T + Tf + Td * f) * Kc / D;
    b1 = (-T - 2 * Tf - 2 * Td * f) * Kc / D;
    b2 = (Tf + Td * f) * Kc / D;

    c0 = (T + Tf + Td) * Kc / D;
    c1 = (-T - 2 * Tf - 2 * Td) * Kc / D;
    c2 = (Tf + Td) * Kc / D;
}

void cPidLoop::Track(double y, double u)
{
    r0 = r1 = r2 = y;
    y0 = y1 = y2 = y;
    u1 = u2 = u;
}

double cPidLoop::Update(double r, double y, double u)
{
    r2 = r1;
    r1 = r0;
    r0 = r;
    y2 = y1;
    y1 = y0;
    y0 = y;
    u2 = u1;
    u1 = u;
    return (-a1 * u1 - a2 * u2 + b0 * r0 + b1 * r1 + b2 * r2 - c0 * y0 - c1 * y1 - c2 * y2) / a0;
}

double cPidLoop::Clamp(double u, double span)
{
    const double m = (u < span) ? u : span;
    return (m > 0) ? m : 0;
}

bool cPidTuning::Check(double kc, double ti, double td, double tf, bool onError)
{
    bool changed = false;
    if (Kc != kc) { Kc = kc; changed = true; }
    if (Ti != ti) { Ti = ti; changed = true; }
    if (Td != td) { Td = td; changed = true; }
    if (Tf != tf) { Tf = tf; changed = true; }
    if (derivOnError != onError) { derivOnError = onError; changed = true; }
    return changed;
}

void ApplyPidTunings(cPidLoop* loops, int n, const double* Kc, const double* Ti, const double* Td,
                     const double* Tf, const bool* derivOnError, double T)
{
    for (int i = 0; i < n; ++i) {
        loops[i].SetTuning(Kc[i], Ti[i], Td[i], Tf[i], derivOnError[i]);
        loops[i].ComputeCoefficients(T);
    }
}

bool PidTuningsChanged(cPidTuning* lastSeen, int n, const double* Kc, const double* Ti, const double* Td,
                       const double* Tf, const bool* derivOnError)
{
    bool changed = false;
    for (int i = 0; i < n; ++i)
        changed |= lastSeen[i].Check(Kc[i], Ti[i], Td[i], Tf[i], derivOnError[i]);
    return changed;
}

bool cPidClock::Due(double time, bool& resync)
{
    if (!(time - tc >= T) && !resync)
        return false;
    if (resync) {
        tc = time;
        resync = false;
    } else {
        tc = tc + T;
    }
    return true;
}

void RunPidPass(const cPidBinding* io, int n)
{
    // Every output is read before any is written, so loops that share a member
    // see the values of the previous pass.
    double u[kMaxPidPassLoops];
    if (n > kMaxPidPassLoops)
        n = kMaxPidPassLoops;
    for (int i = 0; i < n; ++i)
        u[i] = *io[i].output;
    for (int i = 0; i < n; ++i) {
        const cPidBinding& b = io[i];
        if (b.autoMode)
            u[i] = b.loop->Update(b.setpoint, b.measurement, u[i]);
        else
            b.loop->Track(b.measurement, u[i]);
    }
    for (int i = 0; i < n; ++i)
        if (io[i].autoMode || io[i].clampWhenManual)
            *io[i].output = cPidLoop::Clamp(u[i], io[i].span);
}

#include "apps/multi_loop/PshPlant.h"

#include <cmath>

#include "control/PidLoop.h"

namespace psh {

BlendValues Blend(double F1, double F2, double F3, double F4,
                  double C1, double C2, double C3, double C4)
{
    BlendValues b;
    b.f = F1 + F2 + F3 + F4;
    b.c = (F1 * C1 + F2 * C2 + F3 * C3 + F4 * C4) / (b.f + kGuard);
    const double fibre = b.f * b.c + kGuard;
    b.r1 = 100.0 * F1 * C1 / fibre;
    b.r2 = 100.0 * F2 * C2 / fibre;
    b.r3 = 100.0 * F3 * C3 / fibre;
    return b;
}

double FilterDemandNoise(double noise, double a, int r, double amplitude)
{
    return a * noise + (1.0 - a) * (r / 32767.0 - 0.5) * 100.0 * amplitude;
}

void ChestSubStep(Chest& chest, const ChestInputs& in)
{
    // Chest stock leaving to the machine; the rest of the demand is dilution water.
    double out = in.F - in.Fdil;
    if (out <= 0.0)
        out = 0.0;
    const double h = in.dt / 60.0;
    chest.L = chest.L + h * (in.f - out) / 2.0;
    chest.cChest = chest.cChest + h * (in.f * in.c - out * chest.cChest) / (10.0 * chest.L + kGuard);
    const double Cin = out * chest.cChest / (in.F + kGuard);
    chest.C = in.b * chest.C + (1.0 - in.b) * Cin;
    // The plant limits are the loop clamp: at least span gives span, then 0 or less gives 0.
    chest.L = cPidLoop::Clamp(chest.L, in.LSpan);
    chest.C = cPidLoop::Clamp(chest.C, in.CSpan);
}

LimitFlags EvaluateLimits(double value, double lo, double hi, double span)
{
    const double tol = 0.0005 * span;
    LimitFlags fl;
    if (std::fabs(value - lo) < tol)
        fl.atLow = true;
    else if (value < lo - tol)
        fl.belowLow = true;
    if (std::fabs(value - hi) < tol)
        fl.atHigh = true;
    else if (value > hi + tol)
        fl.aboveHigh = true;
    return fl;
}

} // namespace psh

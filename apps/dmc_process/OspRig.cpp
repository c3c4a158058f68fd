#include "apps/dmc_process/OspRig.h"

#include <algorithm>
#include <cmath>

namespace {

// f C sqrt(max(0, head)); a shut valve passes exactly 0 without the root (the scheduler's
// prediction takes most of its steps with some valves shut).
double ValveFlow(double f, double c, double head)
{
    return f == 0.0 ? 0.0 : f * c * std::sqrt(std::max(0.0, head));
}

} // namespace

void cOspRig::Flows(const double L[4], const double f[4], double F[kFlows]) const
{
    const double d = PipeHead(L);
    const double s = d > 0.0 ? 1.0 : (d < 0.0 ? -1.0 : 0.0);
    F[0] = ValveFlow(f[0], dC[0], dH[0]);
    F[1] = ValveFlow(f[1], dC[1], L[0] + dH[1]);
    F[2] = s * dC[2] * std::sqrt(std::fabs(d));
    F[3] = ValveFlow(f[2], dC[3], L[2] + dH[3]);
    F[4] = ValveFlow(f[3], dC[4], L[3] + dH[4]);
}

void cOspRig::Step(double L[4], const double f[4], double F[kFlows], const double* lmin, const double* lmax) const
{
    const double d = PipeHead(L);
    Flows(L, f, F);
    // Tank k gains F(k) and loses F(k+1) (flows F1..F5 at 0..4).
    for (int k = 0; k < 4; ++k) {
        L[k] += (F[k] - F[k + 1]) * dDt;
        if (lmin && lmax)
            L[k] = std::clamp(L[k], lmin[k], lmax[k]);
    }
    // The explicit step can carry the pipe past the balance; meet it there instead.
    const double d1 = PipeHead(L);
    if ((d > 0.0 && d1 < 0.0) || (d < 0.0 && d1 > 0.0)) {
        L[1] -= d1 / 2.0;
        L[2] += d1 / 2.0;
    }
}

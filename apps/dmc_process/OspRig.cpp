#include "apps/dmc_process/OspRig.h"

#include <algorithm>
#include <cmath>

void cOspRig::Flows(const double L[5], const double f[5], double F[6]) const
{
    const double d = PipeHead(L);
    const double s = d > 0.0 ? 1.0 : (d < 0.0 ? -1.0 : 0.0);
    F[1] = f[1] * dC[1] * std::sqrt(std::max(0.0, dH[1]));
    F[2] = f[2] * dC[2] * std::sqrt(std::max(0.0, L[1] + dH[2]));
    F[3] = s * dC[3] * std::sqrt(std::fabs(d));
    F[4] = f[3] * dC[4] * std::sqrt(std::max(0.0, L[3] + dH[4]));
    F[5] = f[4] * dC[5] * std::sqrt(std::max(0.0, L[4] + dH[5]));
}

void cOspRig::Step(double L[5], const double f[5], double F[6], const double* lmin, const double* lmax) const
{
    const double d = PipeHead(L);
    Flows(L, f, F);
    for (int k = 1; k <= 4; ++k) {
        L[k] += (F[k] - F[k + 1]) * dDt;
        if (lmin && lmax)
            L[k] = std::clamp(L[k], lmin[k], lmax[k]);
    }
    // The explicit step can carry the pipe past the balance; meet it there instead.
    const double d1 = PipeHead(L);
    if ((d > 0.0 && d1 < 0.0) || (d < 0.0 && d1 > 0.0)) {
        L[2] -= d1 / 2.0;
        L[3] += d1 / 2.0;
    }
}

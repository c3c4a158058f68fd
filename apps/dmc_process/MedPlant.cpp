#include "apps/dmc_process/MedPlant.h"

#include <algorithm>
#include <cmath>

namespace {

double Sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }
double Root(double x) { return std::sqrt(std::max(0.0, x)); }

// A pipe whose flow direction s was taken before the step and whose head difference d is now
// of the other sign: both tanks to the balance point.
void Equalise(double s, double& La, double& Lb, double headDifference)
{
    const double d = La - Lb + headDifference;
    if ((s > 0.0 && d < 0.0) || (s < 0.0 && d > 0.0)) {
        La -= d / 2.0;
        Lb += d / 2.0;
    }
}

} // namespace

void MedRigStep(const cMedRigConstants& k, const double (&p)[4], const double (&mult)[4], const double* Lmin,
                const double* Lmax, double h, double (&L)[4], double (&F)[6])
{
    const double* C = k.C;
    const double* H = k.H;
    const double d12 = L[0] - L[1] + H[4];
    const double d34 = L[2] - L[3] + H[2];
    const double s12 = Sign(d12), s34 = Sign(d34);
    F[0] = mult[0] * p[0] * C[0] * Root(H[0]);
    F[1] = mult[1] * p[1] * C[1] * Root(L[1] + H[1]);
    F[2] = mult[2] * p[2] * C[2] * std::sqrt(std::fabs(d34)) * s34;
    F[3] = mult[3] * p[3] * C[3] * Root(L[3] + H[3]);
    F[4] = C[4] * std::sqrt(std::fabs(d12)) * s12;
    F[5] = C[5] * Root(L[0] + H[5]);
    const double rate[4] = {F[0] - F[4] - F[5], F[4] - F[1], F[1] - F[2], F[2] + F[5] - F[3]};
    for (int i = 0; i < 4; ++i)
        L[i] = std::clamp(L[i] + rate[i] * h, Lmin[i], Lmax[i]);
    Equalise(s12, L[0], L[1], H[4]);
    Equalise(s34, L[2], L[3], H[2]);
}

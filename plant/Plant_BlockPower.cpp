// The column's reduced state z (the 2N + 12 entries that carry over from step to
// step) and its one-step model R, r, built once per Simulate; many steps of one mode
// are raised from them by the column's cReducedPowers.
#include "plant/Plant_Block.h"

#include <cmath>

namespace {

// The full-state entry behind each reduced entry p = 1..2N+12.
int FullIndex(int p, int N)
{
    const int g0 = 11 * (N + 2);
    if (p <= 2 * N)
        return 11 * ((p + 1) / 2) + ((p - 1) % 2 + 1);  // cell (p+1)/2, slot 1 or 2
    const int j = p - (2 * N + 1);
    if (j == 0)
        return g0 + 1;       // G
    if (j <= 8)
        return g0 + 4 + j;   // cumulative totals, globals 5..12
    return g0 + 6 + j;       // trackers and model time, globals 15..17
}

} // namespace

bool CPlantBlock::BuildReduced()
{
    const int N = Ncell;
    const int n = static_cast<int>(Amat.Rows());
    const int nz = 2 * N + 12;
    int full[2 * kMaxCells + 12];
    for (int p = 0; p < nz; ++p)
        full[p] = FullIndex(p + 1, N) - 1;
    const double* a = Amat.Data();
    const double* b = Bmat.Data();
    const double* u = Uvec.Data();
    const double* f = Fvec.Data();
    // r = B u + f, restricted; R and r must be finite before they replace the last ones.
    double r[2 * kMaxCells + 12];
    bool finite = true;
    for (int p = 0; p < nz; ++p) {
        const int fp = full[p];
        double v = 0.0;
        for (int j = 0; j < 6; ++j)
            v += b[fp * 6 + j] * u[j];
        r[p] = v + f[fp];
        finite = finite && std::isfinite(r[p]);
        for (int q = 0; q < nz; ++q)
            finite = finite && std::isfinite(a[fp * n + full[q]]);
    }
    if (!finite)
        return false;
    // Every entry is written below: sized once per N, never cleared.
    cMatrix& Rred = powers.R;
    cMatrix& rred = powers.r;
    if (Rred.Rows() != unsigned(nz) || !Rred.Data()) {
        Rred.Create(nz, nz);
        rred.Create(nz, 1);
    }
    double* R = Rred.Data();
    for (int p = 0; p < nz; ++p) {
        const int fp = full[p];
        for (int q = 0; q < nz; ++q)
            R[p * nz + q] = a[fp * n + full[q]];
        rred.Data()[p] = r[p];
    }
    powers.Reset();
    return true;
}

cReducedPowers& CPlantBlock::Reduced()
{
    if (reducedPending) {
        reducedPending = false;
        if (!BuildReduced())
            powers = cReducedPowers{};
    }
    return powers;
}

cMatrix& CPlantBlock::GetTransitionPower(int n, int k)
{
    if (Reduced().Loaded())   // else no step built yet
        powers.Power(static_cast<long long>(n) * k, PhiPow);
    return PhiPow;
}

cMatrix& CPlantBlock::GetForcedResponse(int n, int k)
{
    if (Reduced().Loaded())
        powers.Forced(static_cast<long long>(n) * k, GamSum);
    return GamSum;
}

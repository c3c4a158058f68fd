// Many steps of one mode on the column's reduced state z (the 2N + 12 entries that
// carry over from step to step): z_m = R^m z_0 + (r + R r + ... + R^(m-1) r).
// R, r and the squarings R^(2^j) are built once per Simulate and shared by both
// operations; the forced response doubles along the same squarings, so m steps
// cost about log2 m products whatever m is.
#include "plant/Plant_Block.h"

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

// Highest binary digit of m > 1.
int TopBit(long long m)
{
    int top = 0;
    while (m >> (top + 1))
        ++top;
    return top;
}

} // namespace

void CPlantBlock::BuildReduced()
{
    const int N = Ncell;
    const int nz = 2 * N + 12;
    Rred.Create(nz, nz);
    rred.Create(nz, 1);
    // r = B u + f over the full state, restricted.
    const cMatrix v = Bmat * Uvec + Fvec;
    for (int p = 1; p <= nz; ++p) {
        const int fp = FullIndex(p, N);
        for (int q = 1; q <= nz; ++q)
            Rred.At(p, q) = Amat.At(fp, FullIndex(q, N));
        rred.At(p) = v.At(fp);
    }
    nSquared = 0;
    nSummed = 0;
}

void CPlantBlock::EnsureSquarings(int top)
{
    if (SqPow.size() < static_cast<std::size_t>(top + 1))
        SqPow.resize(top + 1);
    if (nSquared == 0) {
        SqPow[0] = Rred;
        nSquared = 1;
    }
    for (; nSquared <= top; ++nSquared)
        SqPow[nSquared] = SqPow[nSquared - 1] * SqPow[nSquared - 1];
}

void CPlantBlock::EnsureSums(int top)
{
    EnsureSquarings(top);
    if (SumPow.size() < static_cast<std::size_t>(top + 1))
        SumPow.resize(top + 1);
    if (nSummed == 0) {
        SumPow[0] = rred;
        nSummed = 1;
    }
    // The sum over 2^(j+1) steps: the first 2^j, then the same again 2^j steps later.
    for (; nSummed <= top; ++nSummed)
        SumPow[nSummed] = SumPow[nSummed - 1] + SqPow[nSummed - 1] * SumPow[nSummed - 1];
}

cMatrix& CPlantBlock::GetTransitionPower(int n, int k)
{
    if (!Rred.Data())
        return PhiPow;  // no step built yet
    long long m = static_cast<long long>(n) * k;
    if (m <= 1) {
        PhiPow = Rred;
        return PhiPow;
    }
    const int top = TopBit(m);
    EnsureSquarings(top);
    PhiPow.Identity(Rred.Rows());
    for (int j = 0; j <= top; ++j, m >>= 1)
        if (m & 1)
            PhiPow = SqPow[j] * PhiPow;
    return PhiPow;
}

cMatrix& CPlantBlock::GetForcedResponse(int n, int k)
{
    if (!rred.Data())
        return GamSum;
    long long m = static_cast<long long>(n) * k;
    if (m <= 1) {
        GamSum = rred;
        return GamSum;
    }
    const int top = TopBit(m);
    EnsureSums(top);
    // Blocks of 2^j steps, lowest first: the new block runs first, the steps so far after it.
    GamSum.Create(rred.Rows(), 1);
    for (int j = 0; j <= top; ++j, m >>= 1)
        if (m & 1)
            GamSum = SumPow[j] + SqPow[j] * GamSum;
    return GamSum;
}

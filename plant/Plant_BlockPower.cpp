// Many steps of one mode on the column's reduced state z (the 2N + 12 entries that
// carry over from step to step): z_m = R^m z_0 + (r + R r + ... + R^(m-1) r).
// R, r and the squarings R^(2^j) are built once per Simulate and shared by both
// operations; the forced response doubles along the same squarings, so m steps
// cost about log2 m products whatever m is. A request for more steps than the
// last one of the same operation goes on from that result by the difference,
// whose power and sum are kept while the difference repeats.
#include "plant/Plant_Block.h"

#include <cmath>
#include <utility>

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

// out = s + P v, summed as operator+ of operator* would; out is none of the operands.
void CPlantBlock::AddProduct(cMatrix& out, const cMatrix& s, const cMatrix& P, const cMatrix& v)
{
    MultiplyInto(out, P, v);
    if (out.Rows() != s.Rows() || out.Cols() != s.Cols() || out.IsInvalid() || s.IsInvalid()) {
        out = s + out;
        return;
    }
    double* o = out.Data();
    const double* a = s.Data();
    for (std::size_t i = 0, e = std::size_t(out.Rows()) * out.Cols(); i < e; ++i)
        o[i] = a[i] + o[i];
}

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
    nSquared = 0;
    nSummed = 0;
    phiSteps = gamSteps = jumpSteps = 0;
    jumpPowReady = jumpSumReady = false;
    return true;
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
        MultiplyInto(SqPow[nSquared], SqPow[nSquared - 1], SqPow[nSquared - 1]);
}

void CPlantBlock::EnsureSums(int top)
{
    EnsureSquarings(top);
    if (SumPow.size() < static_cast<std::size_t>(top + 1))
        SumPow.resize(top + 1);
    if (nSummed == 0) {
        AssignInto(SumPow[0], rred);
        nSummed = 1;
    }
    // The sum over 2^(j+1) steps: the first 2^j, then the same again 2^j steps later.
    for (; nSummed <= top; ++nSummed)
        AddProduct(SumPow[nSummed], SumPow[nSummed - 1], SqPow[nSummed - 1], SumPow[nSummed - 1]);
}

void CPlantBlock::PowerOf(long long m, cMatrix& out)
{
    const int top = TopBit(m);
    EnsureSquarings(top);
    out.Identity(Rred.Rows());
    for (int j = 0; j <= top; ++j, m >>= 1)
        if (m & 1) {
            MultiplyInto(product, SqPow[j], out);
            std::swap(out, product);
        }
}

void CPlantBlock::SumOf(long long m, cMatrix& out)
{
    const int top = TopBit(m);
    EnsureSums(top);
    // Blocks of 2^j steps, lowest first: the new block runs first, the steps so far after it.
    out.Create(rred.Rows(), 1);
    for (int j = 0; j <= top; ++j, m >>= 1)
        if (m & 1) {
            AddProduct(product, SumPow[j], SqPow[j], out);
            std::swap(out, product);
        }
}

const cMatrix& CPlantBlock::Jump(long long d, bool sum)
{
    if (d != jumpSteps)
        jumpSteps = d, jumpPowReady = jumpSumReady = false;
    bool& ready = sum ? jumpSumReady : jumpPowReady;
    cMatrix& value = sum ? jumpSum : jumpPow;
    if (!ready) {
        if (d == 1)
            AssignInto(value, sum ? rred : Rred);
        else if (sum)
            SumOf(d, value);
        else
            PowerOf(d, value);
        ready = true;
    }
    return value;
}

cMatrix& CPlantBlock::GetTransitionPower(int n, int k)
{
    if (!Rred.Data())
        return PhiPow;  // no step built yet
    const long long m = static_cast<long long>(n) * k;
    if (m <= 1) {
        AssignInto(PhiPow, Rred);
        return PhiPow;
    }
    if (phiSteps > 1 && m > phiSteps)
        MultiplyInto(PhiPow, Jump(m - phiSteps, false), phiLast);
    else
        PowerOf(m, PhiPow);
    phiSteps = m;
    AssignInto(phiLast, PhiPow);
    return PhiPow;
}

cMatrix& CPlantBlock::GetForcedResponse(int n, int k)
{
    if (!rred.Data())
        return GamSum;
    const long long m = static_cast<long long>(n) * k;
    if (m <= 1) {
        AssignInto(GamSum, rred);
        return GamSum;
    }
    // m = last + d steps: the d steps run first, the last result after them.
    if (gamSteps > 1 && m > gamSteps) {
        const long long d = m - gamSteps;
        const cMatrix& sum = Jump(d, true);
        AddProduct(GamSum, sum, Jump(d, false), gamLast);
    } else {
        SumOf(m, GamSum);
    }
    gamSteps = m;
    AssignInto(gamLast, GamSum);
    return GamSum;
}

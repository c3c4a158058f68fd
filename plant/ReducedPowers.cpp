// The powers and forced responses of one affine step (ReducedPowers.h).
#include "plant/ReducedPowers.h"

#include <utility>

namespace {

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
void cReducedPowers::AddProduct(cMatrix& out, const cMatrix& s, const cMatrix& P, const cMatrix& v)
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

void cReducedPowers::Reset()
{
    nSquared = 0;
    nSummed = 0;
    phiSteps = gamSteps = jumpSteps = 0;
    jumpPowReady = jumpSumReady = false;
}

void cReducedPowers::Load(const cMatrix& step, const cMatrix& forcing)
{
    AssignInto(R, step);
    AssignInto(r, forcing);
    Reset();
}

void cReducedPowers::EnsureSquarings(int top)
{
    if (SqPow.size() < static_cast<std::size_t>(top + 1))
        SqPow.resize(top + 1);
    if (nSquared == 0) {
        SqPow[0] = R;
        nSquared = 1;
    }
    for (; nSquared <= top; ++nSquared)
        MultiplyInto(SqPow[nSquared], SqPow[nSquared - 1], SqPow[nSquared - 1]);
}

void cReducedPowers::EnsureSums(int top)
{
    EnsureSquarings(top);
    if (SumPow.size() < static_cast<std::size_t>(top + 1))
        SumPow.resize(top + 1);
    if (nSummed == 0) {
        AssignInto(SumPow[0], r);
        nSummed = 1;
    }
    // The sum over 2^(j+1) steps: the first 2^j, then the same again 2^j steps later.
    for (; nSummed <= top; ++nSummed)
        AddProduct(SumPow[nSummed], SumPow[nSummed - 1], SqPow[nSummed - 1], SumPow[nSummed - 1]);
}

void cReducedPowers::PowerOf(long long m, cMatrix& out)
{
    const int top = TopBit(m);
    EnsureSquarings(top);
    out.Identity(R.Rows());
    for (int j = 0; j <= top; ++j, m >>= 1)
        if (m & 1) {
            MultiplyInto(product, SqPow[j], out);
            std::swap(out, product);
        }
}

void cReducedPowers::SumOf(long long m, cMatrix& out)
{
    const int top = TopBit(m);
    EnsureSums(top);
    // Blocks of 2^j steps, lowest first: the new block runs first, the steps so far after it.
    out.Create(r.Rows(), 1);
    for (int j = 0; j <= top; ++j, m >>= 1)
        if (m & 1) {
            AddProduct(product, SumPow[j], SqPow[j], out);
            std::swap(out, product);
        }
}

const cMatrix& cReducedPowers::Jump(long long d, bool sum)
{
    if (d != jumpSteps)
        jumpSteps = d, jumpPowReady = jumpSumReady = false;
    bool& ready = sum ? jumpSumReady : jumpPowReady;
    cMatrix& value = sum ? jumpSum : jumpPow;
    if (!ready) {
        if (d == 1)
            AssignInto(value, sum ? r : R);
        else if (sum)
            SumOf(d, value);
        else
            PowerOf(d, value);
        ready = true;
    }
    return value;
}

void cReducedPowers::Power(long long m, cMatrix& out)
{
    if (m <= 1) {
        AssignInto(out, R);
        return;
    }
    if (phiSteps > 1 && m > phiSteps)
        MultiplyInto(out, Jump(m - phiSteps, false), phiLast);
    else
        PowerOf(m, out);
    phiSteps = m;
    AssignInto(phiLast, out);
}

void cReducedPowers::Forced(long long m, cMatrix& out)
{
    if (m <= 1) {
        AssignInto(out, r);
        return;
    }
    // m = last + d steps: the d steps run first, the last result after them.
    if (gamSteps > 1 && m > gamSteps) {
        const long long d = m - gamSteps;
        const cMatrix& sum = Jump(d, true);
        AddProduct(out, sum, Jump(d, false), gamLast);
    } else {
        SumOf(m, out);
    }
    gamSteps = m;
    AssignInto(gamLast, out);
}

#pragma once
// Many steps of one affine step z' = R z + r at once: z_m = R^m z_0 + (r + R r + ...
// + R^(m-1) r). The squarings R^(2^j) are made once per model and shared by both
// operations; the forced response doubles along the same squarings, so m steps cost
// about log2 m products whatever m is. A request for more steps than the last one of
// the same operation goes on from that result by the difference, whose power and sum
// are kept while the difference repeats: the results depend on the sequence of
// requests since the model was loaded, so a caller that repeats the sequence gets the
// same bits.
//
// The adsorber column holds one for its last step; a caller may hold others, one per
// model, and ask for their results later.
#include "numerics/MatrixM.h"

#include <vector>

class cReducedPowers
{
public:
    cMatrix R;  // the one-step model: R square, r one column of R's size
    cMatrix r;

    // Forgets every result: call after R or r changed.
    void Reset();
    // R and r copied in, and Reset.
    void Load(const cMatrix& step, const cMatrix& forcing);
    bool Loaded() const { return R.Data() != nullptr; }
    // out = R^m (R for m <= 1).
    void Power(long long m, cMatrix& out);
    // out = the sum of R^i r over i < m (r for m <= 1).
    void Forced(long long m, cMatrix& out);

    // SqPow[j] = R^(2^j): R, R^2, R^4 ... as far as the largest power asked since the last Reset.
    std::vector<cMatrix> SqPow;

private:
    void EnsureSquarings(int top);
    void EnsureSums(int top);
    // R^m and the sum of R^i r over i < m (m > 1) along the binary digits of m.
    void PowerOf(long long m, cMatrix& out);
    void SumOf(long long m, cMatrix& out);
    // R^d (or, with sum, the sum of R^i r over i < d) for the distance d between
    // successive requests, kept while d repeats.
    const cMatrix& Jump(long long d, bool sum);
    // out = s + P v without temporaries.
    static void AddProduct(cMatrix& out, const cMatrix& s, const cMatrix& P, const cMatrix& v);

    std::vector<cMatrix> SumPow;  // SumPow[j] = sum of R^i r over i < 2^j
    int nSquared = 0;             // valid entries of SqPow since the last Reset
    int nSummed = 0;              // valid entries of SumPow since the last Reset
    long long phiSteps = 0, gamSteps = 0;
    cMatrix phiLast, gamLast;
    long long jumpSteps = 0;
    bool jumpPowReady = false, jumpSumReady = false;
    cMatrix jumpPow, jumpSum;
    cMatrix product;  // the other half of a product that replaces its operand
};

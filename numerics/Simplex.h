// cSimplex: two-phase tableau simplex method for
//   maximise z = c0 + sum c_k x_k,  x >= 0,
// under m1 less-or-equal, m2 greater-or-equal and m3 equality rows (in that order),
// each with a non-negative right-hand side.
//
// Tableau ((m + 2) x (n + 1), 1-based), filled by the caller:
//   row 1:          c0, c1 .. cn
//   row i + 1:      b_i, then the NEGATED coefficients of constraint i
//   row m + 2:      zeros (phase-one objective, used by Solve)
// On result 0: tableau(1, 1) is the maximum; variable iposv[i] has the value
// tableau(i + 1, 1); the variables izrov[1..n] are 0. Index n + i names the slack
// (or artificial) variable of constraint i.
#pragma once

#include "numerics/MatrixM.h"

class cSimplex
{
public:
    // Result codes of Solve.
    static constexpr int kOptimal = 0;
    static constexpr int kUnbounded = 1;
    static constexpr int kInfeasible = -1;
    static constexpr int kNegativeRhs = -2;
    static constexpr int kTooLarge = -3;       // n or m beyond kMaxSize, or a negative count
    static constexpr int kExchangeLimit = 2;   // gave up after too many exchanges (cycling)

    static constexpr int kMaxSize = 299;

    cSimplex();
    ~cSimplex() = default;

    // tableau becomes a (m1 + m2 + m3 + 2) x (n + 1) matrix of zeros.
    void AllocTableau();
    int Solve();

    int n = 0;
    int m = 0;
    int m1 = 0;
    int m2 = 0;
    int m3 = 0;
    double eps = 1e-12;
    int izrov[300] = {};
    int iposv[300] = {};
    cMatrix tableau;

    // Bound on the exchanges of one Solve (both phases); 0 selects a generous
    // bound from the problem size. Reaching it returns kExchangeLimit.
    long maxExchanges = 0;
    // Exchanges made by the last Solve.
    long exchanges = 0;
};

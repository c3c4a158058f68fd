// LpProblem: a linear program as plain data, apart from the solver that takes it.
//
//   maximise c0 + sum c_k x_k   subject to   a_i . x (<=, >=, =) b_i,   x >= 0
//
// Callers state rows in their own order and never touch cSimplex's tableau
// (negated coefficients, rows grouped <=, >=, =, the answer in iposv/izrov).
//
// Usage:
//   LpProblem lp(2);                              // variables x1, x2
//   lp.c = {1.0, 1.0};
//   lp.Add({1.0, 0.0}, LpRowKind::LessEq, 4.0);
//   lp.Add({1.0, -1.0}, LpRowKind::GreaterEq, -2.0);
//   lp.Normalise();                               // right-hand sides >= 0, kinds flipped
//   const LpSolution s = lp.SolveSimplex(1e-12);
//   if (s.status == LpStatus::Optimal) use(s.z, s.x[0], s.x[1]);
//
// The second solver, lp_solve, takes the same object (numerics/LpSolve.h).
#pragma once

#include <string>
#include <vector>

enum class LpRowKind { LessEq, GreaterEq, Equal };

struct LpRow
{
    std::vector<double> a; // coefficients of x1..xn
    LpRowKind kind;
    double b;
};

enum class LpStatus { Optimal, Unbounded, Infeasible, Other };

const char* ToString(LpStatus s);

struct LpSolution
{
    LpStatus status = LpStatus::Other;
    int code = 0;            // the solver's own result code
    double z = 0.0;          // optimum (Optimal only)
    std::vector<double> x;   // x[0..n-1]; zeros unless Optimal
    // The solver's row order: every <= row in the order added, then every >=
    // row, then every = row. solverRow[s] is the index (into rows) of solver
    // row s + 1; slack[s] its slack or surplus at the optimum (0 when not basic).
    std::vector<int> solverRow;
    std::vector<double> slack;
};

struct LpProblem
{
    std::string name;            // label for messages, optional
    int n = 0;                   // variables
    double c0 = 0.0;             // objective constant
    std::vector<double> c;       // objective coefficients of x1..xn
    std::vector<LpRow> rows;     // in the caller's order

    LpProblem() = default;
    explicit LpProblem(int variables) : n(variables), c(static_cast<size_t>(variables), 0.0) {}

    // Appends a row (a padded or cut to n coefficients); returns its index.
    int Add(std::vector<double> a, LpRowKind kind, double b);
    // Brings every right-hand side below 0 to >= 0: the row is negated and <=
    // and >= swap. Rows at 0 (also -0.0) are left alone.
    void Normalise();
    int Count(LpRowKind k) const;

    // Indices of the rows in the solver's order (<= rows, then >=, then =).
    std::vector<int> SolverOrder() const;

    // Solves with cSimplex at tolerance eps; maxExchanges 0 lets the solver pick
    // its bound. Every result but cSimplex::kOptimal leaves x, slack at 0.
    LpSolution SolveSimplex(double eps = 1e-12, long maxExchanges = 0) const;
};

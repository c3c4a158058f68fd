// Linear programs in a neutral form, solved both by cSimplex and by lp_solve,
// and generators of the problem shapes the applications produce.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct _lprec; // lp_solve's model type (lprec)

namespace lptest {

enum class Kind { LessEq, GreaterEq, Equal };

struct Row
{
    std::vector<double> a; // coefficients of x1..xn
    Kind kind;
    double b;
};

// maximise c0 + c.x subject to rows, x >= 0.
struct Problem
{
    std::string name;
    int n = 0;
    std::vector<double> c;
    std::vector<Row> rows;

    void Add(std::vector<double> a, Kind kind, double b);
    // Brings every right-hand side to >= 0 (negating the row, flipping <= and >=).
    void Normalise();
    int Count(Kind k) const;
};

enum class Status { Optimal, Unbounded, Infeasible, Other };

const char* ToString(Status s);
// Readable listing of the problem, for failure messages.
std::string Describe(const Problem& p);

struct Result
{
    Status status = Status::Other;
    int code = 0;          // solver's own result code
    double z = 0.0;
    std::vector<double> x; // x[0..n-1]
};

// cSimplex: rows are put in kind order, the point is read from iposv/izrov.
Result SolveSimplex(const Problem& p);
// lp_solve 5.5 with default settings.
Result SolveLpSolve(const Problem& p);
// The lp_solve model of p, built but not solved (the caller deletes it with delete_lp).
::_lprec* BuildLpSolve(const Problem& p);

// Largest violation of the constraints and of x >= 0 by the point, scaled by
// max(1, |b|, sum |a_k x_k|) per row.
double MaxViolation(const Problem& p, const std::vector<double>& x);

// Generators (deterministic for a given engine state).
Problem RandomDense(std::mt19937& gen, int n, int m, bool integral);
// Feasible and bounded by construction: rows hold at a known point, the objective
// is a non-negative combination of <= rows minus a non-negative vector.
Problem FeasibleDense(std::mt19937& gen, int n, int m);
Problem Degenerate(std::mt19937& gen, int n);
Problem DmcShaped(std::mt19937& gen, int inputs, int horizon, int outputs, int points);
Problem NetworkShaped(std::mt19937& gen, int nodes, int arcs, bool closed);

} // namespace lptest

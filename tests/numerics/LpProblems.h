// Generators of the linear programs the applications produce (as LpProblem, to
// be solved by cSimplex and lp_solve alike), and checks of a solution.
#pragma once

#include "numerics/LpProblem.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lptest {

// Readable listing of the problem, for failure messages.
std::string Describe(const LpProblem& p);

// Largest violation of the constraints and of x >= 0 by the point, scaled by
// max(1, |b|, sum |a_k x_k|) per row.
double MaxViolation(const LpProblem& p, const std::vector<double>& x);

// Generators (deterministic for a given engine state).
LpProblem RandomDense(std::mt19937& gen, int n, int m, bool integral);
// Feasible and bounded by construction: rows hold at a known point, the objective
// is a non-negative combination of <= rows minus a non-negative vector.
LpProblem FeasibleDense(std::mt19937& gen, int n, int m);
LpProblem Degenerate(std::mt19937& gen, int n);
LpProblem DmcShaped(std::mt19937& gen, int inputs, int horizon, int outputs, int points);
LpProblem NetworkShaped(std::mt19937& gen, int nodes, int arcs, bool closed);

} // namespace lptest

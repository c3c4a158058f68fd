// LpSolveModel: the lp_solve 5.5 model of an LpProblem, deleted with the object,
// so no return path leaks it. lp_solve is our second solver (tests, benchmarks)
// and the solver of the integer programs.
//
// Usage:
//   const LpSolution s = SolveLpSolve(problem);          // build, solve, free
//   LpSolveModel model(problem);                         // or in two steps,
//   set_int(model.Get(), 1, TRUE);                       //   with lp_solve's own
//   const LpSolution r = model.Solve();                  //   settings in between
#pragma once

#include "numerics/LpProblem.h"

struct _lprec; // lp_solve's model type (lprec)

class LpSolveModel
{
public:
    // Rows in the problem's order, objective maximised, messages off.
    explicit LpSolveModel(const LpProblem& p);
    ~LpSolveModel();
    LpSolveModel(const LpSolveModel&) = delete;
    LpSolveModel& operator=(const LpSolveModel&) = delete;

    // Null only when lp_solve could not make the model (Solve then gives Other).
    ::_lprec* Get() const { return m_lp; }

    // solve() and the answer in LpSolution's terms: slack in the solver order
    // of LpProblem::SolverOrder, from the row activities. A column lp_solve
    // reports at its infinity counts as unbounded.
    LpSolution Solve();

private:
    LpProblem m_problem;   // a copy: the model outlives any temporary it was made from
    ::_lprec* m_lp = nullptr;
};

LpSolution SolveLpSolve(const LpProblem& p);

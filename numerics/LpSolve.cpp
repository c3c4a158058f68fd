/*
 * Builds an lp_solve model from an LpProblem and reads its answer back as an LpSolution. The
 * constructor adds every row in the caller's order, then sets the maximised objective and its
 * constant. Solve runs lp_solve, maps its result code to LpStatus, turns answers near lp_solve's
 * infinity into Unbounded and recomputes each slack from the rows and x in SolverOrder's order.
 * The model lives as long as the object; when make_lp fails, Solve returns Other with zero
 * results.
 */
#include "numerics/LpSolve.h"

#include <lp_lib.h>

#include <algorithm>
#include <cmath>

LpSolveModel::LpSolveModel(const LpProblem& p) : m_problem(p)
{
    m_lp = make_lp(0, p.n);
    if (!m_lp)
        return;
    set_verbose(m_lp, CRITICAL);
    set_add_rowmode(m_lp, TRUE);
    // Entries 1..n carry coefficients in lp_solve's 1-based column numbering; the vector is
    // cleared before each row, so a short a leaves zeros.
    std::vector<double> row(static_cast<size_t>(p.n) + 1, 0.0);
    for (const LpRow& r : p.rows) {
        std::fill(row.begin(), row.end(), 0.0);
        std::copy_n(r.a.begin(), std::min(r.a.size(), static_cast<size_t>(p.n)), row.begin() + 1);
        const int type = r.kind == LpRowKind::LessEq ? LE : r.kind == LpRowKind::GreaterEq ? GE : EQ;
        add_constraint(m_lp, row.data(), type, r.b);
    }
    set_add_rowmode(m_lp, FALSE);
    std::fill(row.begin(), row.end(), 0.0);
    std::copy_n(p.c.begin(), std::min(p.c.size(), static_cast<size_t>(p.n)), row.begin() + 1);
    set_obj_fn(m_lp, row.data());
    // Row 0 is lp_solve's objective row, so its right-hand side carries the constant c0.
    set_rh(m_lp, 0, p.c0);
    set_maxim(m_lp);
}

LpSolveModel::~LpSolveModel()
{
    if (m_lp)
        delete_lp(m_lp);
}

LpSolution LpSolveModel::Solve()
{
    const LpProblem& p = m_problem;
    LpSolution res;
    res.solverRow = p.SolverOrder();
    res.x.assign(static_cast<size_t>(std::max(p.n, 0)), 0.0);
    res.slack.assign(p.rows.size(), 0.0);
    if (!m_lp)
        return res;
    res.code = solve(m_lp);
    // PRESOLVED is taken as an answer too and read the same way as OPTIMAL.
    res.status = res.code == OPTIMAL || res.code == PRESOLVED ? LpStatus::Optimal
                 : res.code == UNBOUNDED                     ? LpStatus::Unbounded
                 : res.code == INFEASIBLE                    ? LpStatus::Infeasible
                                                             : LpStatus::Other;
    if (res.status != LpStatus::Optimal)
        return res;
    res.z = get_objective(m_lp);
    get_variables(m_lp, res.x.data());
    // lp_solve reports a column without constraint entries and a positive cost
    // as "optimal" at its infinity (1e30).
    const double inf = get_infinite(m_lp);
    // Anything within a factor 10 of the infinity, 1e29 at the default, counts as unbounded.
    if (std::fabs(res.z) >= inf / 10 ||
        std::any_of(res.x.begin(), res.x.end(), [inf](double v) { return std::fabs(v) >= inf / 10; })) {
        res.status = LpStatus::Unbounded;
        return res;
    }
    for (size_t s = 0; s < res.solverRow.size(); ++s) {
        const LpRow& r = p.rows[static_cast<size_t>(res.solverRow[s])];
        double ax = 0.0;
        for (int k = 0; k < p.n; ++k)
            ax += r.a[static_cast<size_t>(k)] * res.x[static_cast<size_t>(k)];
        // Example: a <= row with b = 4 and a.x = 3 gets slack 1; a >= row gets a.x - b; an
        // equality row always gets 0.
        res.slack[s] = r.kind == LpRowKind::LessEq ? r.b - ax : r.kind == LpRowKind::GreaterEq ? ax - r.b : 0.0;
    }
    return res;
}

LpSolution SolveLpSolve(const LpProblem& p)
{
    return LpSolveModel(p).Solve();
}

/*
 * Converts an LpProblem into cSimplex's tableau and reads the answer back. SolveSimplex fills
 * tableau row 1 with the objective and rows 2..m+1 with the constraints in SolverOrder's grouping,
 * each as its right-hand side followed by its negated coefficients. After Solve it reads the
 * optimum from the first column and maps each basic variable named in iposv either to x or to the
 * slack of its solver row. Normalise is left to the caller.
 */
#include "numerics/LpProblem.h"

#include "numerics/Simplex.h"

#include <algorithm>

const char* ToString(LpStatus s)
{
    switch (s) {
    case LpStatus::Optimal: return "optimal";
    case LpStatus::Unbounded: return "unbounded";
    case LpStatus::Infeasible: return "infeasible";
    default: return "other";
    }
}

int LpProblem::Add(std::vector<double> a, LpRowKind kind, double b)
{
    // Missing coefficients become 0 and extra ones are dropped, so every row holds exactly n
    // entries, which SolveSimplex reads without a size check.
    a.resize(static_cast<size_t>(n), 0.0);
    rows.push_back({std::move(a), kind, b});
    return static_cast<int>(rows.size()) - 1;
}

void LpProblem::Normalise()
{
    for (LpRow& r : rows) {
        // The negated test also skips a NaN right-hand side; an Equal row is negated but keeps its
        // kind.
        if (!(r.b < 0.0))
            continue;
        r.b = -r.b;
        for (double& v : r.a)
            v = -v;
        if (r.kind == LpRowKind::LessEq)
            r.kind = LpRowKind::GreaterEq;
        else if (r.kind == LpRowKind::GreaterEq)
            r.kind = LpRowKind::LessEq;
    }
}

int LpProblem::Count(LpRowKind k) const
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [k](const LpRow& r) { return r.kind == k; }));
}

std::vector<int> LpProblem::SolverOrder() const
{
    std::vector<int> order;
    order.reserve(rows.size());
    // Example: rows LessEq, Equal, GreaterEq, LessEq give the order {0, 3, 2, 1}.
    for (LpRowKind kind : {LpRowKind::LessEq, LpRowKind::GreaterEq, LpRowKind::Equal})
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == kind)
                order.push_back(static_cast<int>(i));
    return order;
}

LpSolution LpProblem::SolveSimplex(double eps, long maxExchanges) const
{
    LpSolution res;
    res.solverRow = SolverOrder();
    res.x.assign(static_cast<size_t>(std::max(n, 0)), 0.0);
    res.slack.assign(rows.size(), 0.0);

    cSimplex s;
    s.n = n;
    s.m1 = Count(LpRowKind::LessEq);
    s.m2 = Count(LpRowKind::GreaterEq);
    s.m3 = Count(LpRowKind::Equal);
    s.m = s.m1 + s.m2 + s.m3;
    s.eps = eps;
    s.maxExchanges = maxExchanges;
    // Checked before AllocTableau, so a negative or oversized problem returns kTooLarge with x and
    // slack still all zero.
    if (n < 0 || n > cSimplex::kMaxSize || s.m > cSimplex::kMaxSize) {
        res.code = cSimplex::kTooLarge;
        return res;
    }
    s.AllocTableau();
    s.tableau.At(1, 1) = c0;
    for (int k = 1; k <= n && k <= static_cast<int>(c.size()); ++k)
        s.tableau.At(1, static_cast<unsigned>(k + 1)) = c[static_cast<size_t>(k - 1)];
    unsigned row = 2;
    // Solver row s + 1 sits in tableau row s + 2: with a >= row at index 0 and a <= row at index
    // 1, tableau row 2 holds rows[1].
    for (int i : res.solverRow) {
        const LpRow& r = rows[static_cast<size_t>(i)];
        s.tableau.At(row, 1) = r.b;
        for (int k = 1; k <= n; ++k)
            s.tableau.At(row, static_cast<unsigned>(k + 1)) = -r.a[static_cast<size_t>(k - 1)];
        ++row;
    }

    res.code = s.Solve();
    res.status = res.code == cSimplex::kOptimal      ? LpStatus::Optimal
                 : res.code == cSimplex::kUnbounded  ? LpStatus::Unbounded
                 : res.code == cSimplex::kInfeasible ? LpStatus::Infeasible
                                                     : LpStatus::Other;
    if (res.code != cSimplex::kOptimal)
        return res;
    res.z = s.tableau.At(1, 1);
    for (int i = 1; i <= s.m; ++i) {
        // iposv[i] names the basic variable of tableau row i + 1: 1..n are x1..xn, n+1..n+m the
        // slack of solver row v - n; any other value is skipped.
        const int v = s.iposv[i];
        const double value = s.tableau.At(static_cast<unsigned>(i + 1), 1);
        if (v >= 1 && v <= n)
            res.x[static_cast<size_t>(v - 1)] = value;
        else if (v > n && v <= n + s.m)
            res.slack[static_cast<size_t>(v - n - 1)] = value;
    }
    return res;
}

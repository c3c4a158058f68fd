/*
 * Builds random linear programs for the numerics tests, plus two helpers: Describe prints a
 * problem as text and MaxViolation scores a point against it. Each generator draws only from the
 * mt19937 it is passed, so a seed fixes the problem, and fills name, n, c and rows through Add.
 * FeasibleDense, Degenerate, DmcShaped and NetworkShaped build most rows around a known point and
 * end with Normalise, which flips rows whose right-hand side came out negative. RandomDense draws
 * right-hand sides in [0, 10] and may be infeasible or unbounded.
 */
#include "LpProblems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lptest {

// %.17g gives back each double exactly, so a failing case's text reproduces it; c = {1, 2} with
// one row x1 + x2 <= 3 prints "max 1 2" then "1 1 <= 3".
std::string Describe(const LpProblem& p)
{
    std::string s = "max";
    char buf[64];
    for (double v : p.c) {
        std::snprintf(buf, sizeof buf, " %.17g", v);
        s += buf;
    }
    s += "\n";
    for (const LpRow& r : p.rows) {
        for (double v : r.a) {
            std::snprintf(buf, sizeof buf, "%.17g ", v);
            s += buf;
        }
        std::snprintf(buf, sizeof buf, "%s %.17g\n", r.kind == LpRowKind::LessEq ? "<=" : r.kind == LpRowKind::GreaterEq ? ">=" : "=", r.b);
        s += buf;
    }
    return s;
}

// Returns zero when x meets every row; otherwise the worst of any negative coordinate's size and
// each row's excess over max(1, |b|, sum |a_k x_k|). For x1 + x2 <= 1 at x = (1, 1), lhs and mag
// are 2, giving 0.5.
double MaxViolation(const LpProblem& p, const std::vector<double>& x)
{
    double worst = 0.0;
    for (double v : x)
        worst = std::max(worst, -v);
    for (const LpRow& r : p.rows) {
        double lhs = 0.0;
        double scale = std::max(1.0, std::fabs(r.b));
        double mag = 0.0;
        for (int k = 0; k < p.n; ++k) {
            lhs += r.a[static_cast<size_t>(k)] * x[static_cast<size_t>(k)];
            mag += std::fabs(r.a[static_cast<size_t>(k)] * x[static_cast<size_t>(k)]);
        }
        scale = std::max(scale, mag);
        double v = 0.0;
        if (r.kind == LpRowKind::LessEq)
            v = lhs - r.b;
        else if (r.kind == LpRowKind::GreaterEq)
            v = r.b - lhs;
        else
            v = std::fabs(lhs - r.b);
        worst = std::max(worst, v / scale);
    }
    return worst;
}

namespace {

double Uniform(std::mt19937& gen, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(gen);
}

int UniformInt(std::mt19937& gen, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(gen);
}

} // namespace

LpProblem RandomDense(std::mt19937& gen, int n, int m, bool integral)
{
    LpProblem p;
    p.name = "dense";
    p.n = n;
    auto value = [&](double lo, double hi) {
        // With integral set, the bounds are cast to int and a whole number is drawn with both ends
        // included, so c lies in -3..5 and b in 0..10.
        return integral ? static_cast<double>(UniformInt(gen, static_cast<int>(lo), static_cast<int>(hi)))
                        : Uniform(gen, lo, hi);
    };
    for (int k = 0; k < n; ++k)
        p.c.push_back(value(-3, 5));
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        for (int k = 0; k < n; ++k)
            a.push_back(UniformInt(gen, 0, 3) == 0 ? 0.0 : value(-4, 6));
        // Draws 0..2 give <= (a half), 3..4 give >= (a third) and 5 gives = (a sixth).
        const int kind = UniformInt(gen, 0, 5);
        // Mostly <= rows keep a fair share of bounded, feasible problems.
        const LpRowKind k = kind <= 2 ? LpRowKind::LessEq : kind <= 4 ? LpRowKind::GreaterEq : LpRowKind::Equal;
        p.Add(std::move(a), k, value(0, 10));
    }
    return p;
}

LpProblem FeasibleDense(std::mt19937& gen, int n, int m)
{
    LpProblem p;
    p.name = "feasible-dense";
    p.n = n;
    std::vector<double> x0;
    // x0 lies in [0, 2) in every coordinate, so it meets x >= 0, and each row below is built to
    // hold at it.
    for (int k = 0; k < n; ++k)
        x0.push_back(Uniform(gen, 0.0, 2.0));
    std::vector<double> c(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < m; ++i) {
        std::vector<double> a;
        double ax = 0.0;
        for (int k = 0; k < n; ++k) {
            a.push_back(UniformInt(gen, 0, 2) == 0 ? 0.0 : Uniform(gen, -1.0, 1.0));
            ax += a.back() * x0[static_cast<size_t>(k)];
        }
        const int kind = UniformInt(gen, 0, 19);
        // Draws 0..11 (12 in 20) give <=, 12..16 give >= and 17..19 give =; each <= row also adds
        // w times its coefficients to c.
        if (kind < 12) {
            const double w = Uniform(gen, 0.0, 1.0);
            for (int k = 0; k < n; ++k)
                c[static_cast<size_t>(k)] += w * a[static_cast<size_t>(k)];
            // b = a·x0 plus a margin in [0, 1) keeps x0 strictly or exactly inside.
            p.Add(std::move(a), LpRowKind::LessEq, ax + Uniform(gen, 0.0, 1.0));
        } else if (kind < 17) {
            p.Add(std::move(a), LpRowKind::GreaterEq, ax - Uniform(gen, 0.0, 1.0));
        } else {
            p.Add(std::move(a), LpRowKind::Equal, ax);
        }
    }
    // c is a non-negative mix of <= row coefficients minus a small non-negative amount per
    // variable, so for x >= 0, c·x <= Σ w_i b_i and the maximum is bounded.
    for (int k = 0; k < n; ++k)
        c[static_cast<size_t>(k)] -= Uniform(gen, 0.0, 0.2);
    p.c = c;
    p.Normalise();
    return p;
}

LpProblem Degenerate(std::mt19937& gen, int n)
{
    LpProblem p;
    p.name = "degenerate";
    p.n = n;
    for (int k = 0; k < n; ++k)
        p.c.push_back(UniformInt(gen, -2, 4));
    auto randomRow = [&]() {
        std::vector<double> a;
        for (int k = 0; k < n; ++k)
            a.push_back(UniformInt(gen, -3, 3));
        return a;
    };
    // A known point with several coordinates at zero makes many right-hand sides zero.
    std::vector<double> x0;
    for (int k = 0; k < n; ++k)
        x0.push_back(UniformInt(gen, 0, 1) ? UniformInt(gen, 1, 3) : 0.0);
    auto at = [&](const std::vector<double>& a) {
        double s = 0;
        for (int k = 0; k < n; ++k)
            s += a[static_cast<size_t>(k)] * x0[static_cast<size_t>(k)];
        return s;
    };
    std::vector<std::vector<double>> eqs;
    // One to three equalities, each passing through x0.
    const int neq = UniformInt(gen, 1, 3);
    for (int e = 0; e < neq; ++e) {
        auto a = randomRow();
        eqs.push_back(a);
        p.Add(a, LpRowKind::Equal, at(a));
    }
    // Adds one row that repeats what the equalities already say, or a homogeneous one.
    switch (UniformInt(gen, 0, 2)) {
    case 0: // duplicated equality
        p.Add(eqs[0], LpRowKind::Equal, at(eqs[0]));
        break;
    // With a single equality, eqs.back() is eqs[0], so the added row is twice it and still
    // redundant.
    case 1: { // redundant equality: sum of two
        std::vector<double> s = eqs[0];
        for (int k = 0; k < n; ++k)
            s[static_cast<size_t>(k)] += eqs.back()[static_cast<size_t>(k)];
        p.Add(s, LpRowKind::Equal, at(s));
        break;
    }
    // b = 0 here need not hold at x0.
    default: // homogeneous equality through the origin
        p.Add(randomRow(), LpRowKind::Equal, 0.0);
        break;
    }
    const int nineq = UniformInt(gen, 1, 5);
    for (int e = 0; e < nineq; ++e) {
        auto a = randomRow();
        // A tight row holds with equality at x0, so x0 sits on it; a loose one leaves a slack of 1
        // to 4.
        const bool tight = UniformInt(gen, 0, 1);
        const double slack = tight ? 0.0 : UniformInt(gen, 1, 4);
        if (UniformInt(gen, 0, 1))
            p.Add(a, LpRowKind::LessEq, at(a) + slack);
        else
            p.Add(a, LpRowKind::GreaterEq, at(a) - slack);
    }
    // Zero-rhs rows on their own.
    if (UniformInt(gen, 0, 1))
        p.Add(randomRow(), LpRowKind::LessEq, 0.0);
    // Box keeps most problems bounded.
    for (int k = 0; k < n; ++k)
        if (UniformInt(gen, 0, 3))
            p.Add([&] { std::vector<double> a(static_cast<size_t>(n), 0.0); a[static_cast<size_t>(k)] = 1; return a; }(),
                  LpRowKind::LessEq, 5.0);
    p.Normalise();
    return p;
}

LpProblem DmcShaped(std::mt19937& gen, int inputs, int horizon, int outputs, int points)
{
    // Move variables du(j, l), shifted by their lower rate limit so that x >= 0.
    LpProblem p;
    p.name = "dmc";
    // Variable j * horizon + l is input j's move at step l.
    const int n = inputs * horizon;
    p.n = n;
    std::vector<double> dlo(static_cast<size_t>(n)), dhi(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v) {
        // dlo lies in (-2, -0.5] and dhi in [0.5, 2), so a zero move meets both rate limits.
        dlo[static_cast<size_t>(v)] = -Uniform(gen, 0.5, 2.0);
        dhi[static_cast<size_t>(v)] = Uniform(gen, 0.5, 2.0);
    }
    // Objective: push the moves towards an unconstrained target direction.
    for (int v = 0; v < n; ++v)
        p.c.push_back(Uniform(gen, -1.0, 1.0));
    // Substitutes du = x + dlo, turning a·du (kind) b into a·x (kind) b - a·dlo; with dlo = -1.5,
    // du <= 1 becomes x <= 2.5.
    auto shifted = [&](std::vector<double> a, LpRowKind k, double b) {
        for (int v = 0; v < n; ++v)
            b -= a[static_cast<size_t>(v)] * dlo[static_cast<size_t>(v)];
        p.Add(std::move(a), k, b);
    };
    // Rate limits: dlo <= du <= dhi, the lower one as a >= row in pair with the upper.
    for (int v = 0; v < n; ++v) {
        std::vector<double> a(static_cast<size_t>(n), 0.0);
        a[static_cast<size_t>(v)] = 1.0;
        shifted(a, LpRowKind::LessEq, dhi[static_cast<size_t>(v)]);
        // After the shift this lower rate limit reads x >= 0, repeating the sign bound as a
        // zero-rhs row.
        shifted(a, LpRowKind::GreaterEq, dlo[static_cast<size_t>(v)]);
    }
    // Input limits on cumulative moves: ulo - u0 <= sum_{l<=L} du(j, l) <= uhi - u0.
    for (int j = 0; j < inputs; ++j) {
        const double room = Uniform(gen, 0.5, 4.0);
        // Because |u0| < room, zero cumulative moves stay inside both input limits.
        const double u0 = Uniform(gen, -room, room) * 0.9;
        for (int l = 0; l < horizon; ++l) {
            std::vector<double> a(static_cast<size_t>(n), 0.0);
            for (int q = 0; q <= l; ++q)
                a[static_cast<size_t>(j * horizon + q)] = 1.0;
            shifted(a, LpRowKind::LessEq, room - u0);
            shifted(a, LpRowKind::GreaterEq, -room - u0);
        }
    }
    // Output limits over the prediction points through a step-response dynamic matrix.
    std::vector<std::vector<double>> gain(static_cast<size_t>(outputs), std::vector<double>(static_cast<size_t>(inputs)));
    std::vector<double> tau(static_cast<size_t>(outputs));
    for (auto& g : gain)
        for (double& v : g)
            v = Uniform(gen, -2.0, 2.0);
    for (double& t : tau)
        t = Uniform(gen, 1.0, 6.0);
    for (int o = 0; o < outputs; ++o) {
        // |y0| <= 0.5 < band, so zero moves keep each output in its band, and x = -dlo meets every
        // row.
        const double y0 = Uniform(gen, -0.5, 0.5);
        const double band = Uniform(gen, 1.0, 3.0);
        for (int t = 1; t <= points; ++t) {
            std::vector<double> a(static_cast<size_t>(n), 0.0);
            for (int j = 0; j < inputs; ++j)
                for (int l = 0; l < horizon && l < t; ++l) {
                    // This is the step response at t of a move made at step l < t; at t - l = tau
                    // it is about 0.63.
                    const double s = 1.0 - std::exp(-(t - l) / tau[static_cast<size_t>(o)]);
                    a[static_cast<size_t>(j * horizon + l)] = gain[static_cast<size_t>(o)][static_cast<size_t>(j)] * s;
                }
            shifted(a, LpRowKind::LessEq, band - y0);
            shifted(a, LpRowKind::GreaterEq, -band - y0);
        }
    }
    // Shifted right-hand sides such as -band - y0 - a·dlo can come out negative.
    p.Normalise();
    return p;
}

LpProblem NetworkShaped(std::mt19937& gen, int nodes, int arcs, bool closed)
{
    // Flows on arcs between tanks and junctions; node 0 is the outside world
    // unless the network is closed, in which case every node balances and one
    // balance is redundant.
    LpProblem p;
    p.name = closed ? "network-closed" : "network";
    p.n = arcs;
    std::vector<int> from(static_cast<size_t>(arcs)), to(static_cast<size_t>(arcs));
    std::vector<double> flow(static_cast<size_t>(arcs)), cap(static_cast<size_t>(arcs));
    for (int e = 0; e < arcs; ++e) {
        // A spanning chain first keeps the network connected.
        if (e < nodes - 1) {
            from[static_cast<size_t>(e)] = e;
            to[static_cast<size_t>(e)] = e + 1;
        } else {
            from[static_cast<size_t>(e)] = UniformInt(gen, 0, nodes - 1);
            // Redrawn until the ends differ, so no arc is a loop.
            do
                to[static_cast<size_t>(e)] = UniformInt(gen, 0, nodes - 1);
            while (to[static_cast<size_t>(e)] == from[static_cast<size_t>(e)]);
        }
        // A quarter of arcs carry no flow; cap adds 0..5, so the known flow never exceeds it.
        flow[static_cast<size_t>(e)] = UniformInt(gen, 0, 3) ? std::round(Uniform(gen, 0.0, 10.0)) : 0.0;
        cap[static_cast<size_t>(e)] = flow[static_cast<size_t>(e)] + std::round(Uniform(gen, 0.0, 5.0));
    }
    for (int e = 0; e < arcs; ++e)
        p.c.push_back(std::round(Uniform(gen, -3.0, 5.0)));
    // An open network has no balance row for node 0, leaving it free to supply or absorb flow.
    const int firstBalanced = closed ? 0 : 1;
    for (int v = firstBalanced; v < nodes; ++v) {
        std::vector<double> a(static_cast<size_t>(arcs), 0.0);
        double net = 0.0;
        for (int e = 0; e < arcs; ++e) {
            // The row gets +1 per arc into v and -1 per arc out, with b the same sum over known
            // flows; inflow 4 and outflow 3 give b = 1.
            if (to[static_cast<size_t>(e)] == v) {
                a[static_cast<size_t>(e)] += 1.0;
                net += flow[static_cast<size_t>(e)];
            }
            if (from[static_cast<size_t>(e)] == v) {
                a[static_cast<size_t>(e)] -= 1.0;
                net -= flow[static_cast<size_t>(e)];
            }
        }
        // Inflow minus outflow equals the tank's net accumulation (a known feasible flow).
        p.Add(std::move(a), LpRowKind::Equal, net);
    }
    for (int e = 0; e < arcs; ++e) {
        std::vector<double> a(static_cast<size_t>(arcs), 0.0);
        a[static_cast<size_t>(e)] = 1.0;
        // Upper bounds go on 7 arcs in 8; lower bounds go on a fifth of flowing arcs, at most 1
        // below the known flow.
        if (UniformInt(gen, 0, 7))
            p.Add(a, LpRowKind::LessEq, cap[static_cast<size_t>(e)]);
        if (flow[static_cast<size_t>(e)] > 0.0 && UniformInt(gen, 0, 4) == 0)
            p.Add(a, LpRowKind::GreaterEq, std::max(0.0, flow[static_cast<size_t>(e)] - 1.0));
    }
    p.Normalise();
    return p;
}

} // namespace lptest

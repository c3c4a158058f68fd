/*
 * Computes the four stock flows, and in AUTO-NEW the stock consistencies, for a blend that should
 * meet fibre-fraction, consistency and flow setpoints. RunManual only resets consistencies.
 * SolveBlend solves the fraction and flow balance as a 4x4 linear system and clips the flows.
 * RunAutoNew runs a fixed-step coordinate search over four flows and four consistencies, scoring
 * admissible neighbours with SearchObjective, and falls back to SolveBlend when it cannot finish.
 * Every mode works in place on one BlendProblem, and the search starts from the F and C already
 * stored there.
 */
#include "apps/multi_loop/PshOptimiser.h"

#include <cmath>

#include "apps/multi_loop/PshPlant.h"
#include "numerics/MatrixM.h"

namespace psh {

double DeliveredConsistency(double Cmax, double Csp)
{
    // Equal inputs give the same result either way; for example, Cmax 4 and Csp 5 give 4.
    return (Cmax < Csp) ? Cmax : Csp;
}

void RunManual(BlendProblem& p)
{
    p.unconverged = false;
    for (int i = 0; i < 4; ++i)
        p.C[i] = DeliveredConsistency(p.Cmax[i], p.Csp[i]);
}

void SolveBlend(BlendProblem& p)
{
    // C must be set first because every matrix coefficient below is a ratio of these
    // consistencies.
    for (int i = 0; i < 4; ++i)
        p.C[i] = DeliveredConsistency(p.Cmax[i], p.Csp[i]);
    // Stock 4 gets what remains of 100; for example, r1sp 30, r2sp 20 and r3sp 10 give s4 = 40.
    const double s4 = 100.0 - p.r1sp - p.r2sp - p.r3sp;
    const double R[3] = {p.r1sp, p.r2sp, p.r3sp};

    // Rows 1..3: stock i carries the fraction R of the blend's fibre
    // (R*sum(Fj*Cj) = 100*Fi*Ci, divided by Ci). Row 4: the same for stock 4
    // plus 100 times the flow balance F1 + F2 + F3 + F4 = fsp.
    cMatrix A;
    A.Create(4, 4);
    cMatrix b;
    b.Create(4, 1);
    for (unsigned i = 1; i <= 3; ++i) {
        for (unsigned j = 1; j <= 4; ++j)
            A.At(i, j) = (i == j) ? R[i - 1] - 100.0 : R[i - 1] * p.C[j - 1] / p.C[i - 1];
        b.At(i) = 0.0;
    }
    for (unsigned j = 1; j <= 3; ++j)
        A.At(4, j) = s4 * p.C[j - 1] / p.C[3] + 100.0;
    // On the diagonal, s4 - 100 + 100 leaves s4.
    A.At(4, 4) = s4;
    b.At(4) = 100.0 * p.fsp;

    // A singular A inverts to the zero matrix: all flows 0.
    const cMatrix Ainv = A.Inverse();
    cMatrix x = Ainv * b;
    for (unsigned i = 1; i <= 4; ++i) {
        double v = x.At(i);
        // A negative flow becomes 0 and then the result is capped at FSpan; for example, -2 gives
        // 0, and 55 with span 40 gives 40.
        if (v <= 0.0)
            v = 0.0;
        p.F[i - 1] = (p.FSpan[i - 1] < v) ? p.FSpan[i - 1] : v;
    }
}

void RunAutoOld(BlendProblem& p)
{
    p.unconverged = false;
    SolveBlend(p);
}

double SearchObjective(const BlendProblem& p, const double y[5], const double xC[4])
{
    // A chest level away from its setpoint raises the flow-error weight; for example, w[6] 0.5 and
    // |L - Lsp| 4 give a factor of 3.
    return p.w[0] * std::fabs(y[0] - p.r1sp)
         + p.w[1] * std::fabs(y[1] - p.r2sp)
         + p.w[2] * std::fabs(y[2] - p.r3sp)
         + p.w[3] * std::fabs(y[3] - p.csp)
         + p.w[4] * (std::fabs(xC[0] - p.Csp[0]) + std::fabs(xC[1] - p.Csp[1])
                     + std::fabs(xC[2] - p.Csp[2]) + std::fabs(xC[3] - p.Csp[3]))
         + p.w[5] * std::fabs(y[4] - p.fsp) * (1.0 + p.w[6] * std::fabs(p.L - p.Lsp));
}

namespace {

// Derived values y1..y5 (r1, r2, r3, c, f) of a point x1..x8.
void Derive(cMatrix& x, cMatrix& y)
{
    const BlendValues v = Blend(x.At(1), x.At(2), x.At(3), x.At(4),
                                x.At(5), x.At(6), x.At(7), x.At(8));
    y.At(1) = v.r1;
    y.At(2) = v.r2;
    y.At(3) = v.r3;
    y.At(4) = v.c;
    y.At(5) = v.f;
}

bool Admissible(cMatrix& y, cMatrix& ylo, cMatrix& yhi)
{
    // The bounds are inclusive, and any comparison that fails, NaN included, rejects the point.
    for (unsigned j = 1; j <= 5; ++j)
        if (!(ylo.At(j) <= y.At(j) && y.At(j) <= yhi.At(j)))
            return false;
    return true;
}

double Objective(const BlendProblem& p, cMatrix& x, cMatrix& y)
{
    const double yv[5] = {y.At(1), y.At(2), y.At(3), y.At(4), y.At(5)};
    const double xC[4] = {x.At(5), x.At(6), x.At(7), x.At(8)};
    return SearchObjective(p, yv, xC);
}

} // namespace

void RunAutoNew(BlendProblem& p)
{
    cMatrix x, lo, hi, s, y, ylo, yhi;
    x.Create(8, 1);
    lo.Create(8, 1);
    hi.Create(8, 1);
    s.Create(8, 1);
    y.Create(5, 1);
    ylo.Create(5, 1);
    yhi.Create(5, 1);

    for (unsigned k = 1; k <= 4; ++k) {
        x.At(k) = p.F[k - 1];
        x.At(k + 4) = p.C[k - 1];
        hi.At(k) = p.FSpan[k - 1];
        // The upper consistency bound is the smaller of the stock's maximum and its span.
        hi.At(k + 4) = (p.Cmax[k - 1] < p.CSpan[k - 1]) ? p.Cmax[k - 1] : p.CSpan[k - 1];
        // Each step is 1/200 of the span; for example, FSpan 40 gives a step of 0.2.
        s.At(k) = p.FSpan[k - 1] / 200.0;
        s.At(k + 4) = p.CSpan[k - 1] / 200.0;
    }
    ylo.At(1) = p.r1Low;
    ylo.At(2) = p.r2Low;
    ylo.At(3) = p.r3Low;
    ylo.At(4) = p.cLow;
    ylo.At(5) = 0.0;
    yhi.At(1) = p.r1High;
    yhi.At(2) = p.r2High;
    yhi.At(3) = p.r3High;
    yhi.At(4) = p.cHigh;
    yhi.At(5) = p.fSpan;

    // Start from the plant's current blend.
    p.unconverged = true;
    {
        const double y0[5] = {p.r1, p.r2, p.r3, p.c, p.f};
        const double xC[4] = {p.C[0], p.C[1], p.C[2], p.C[3]};
        // The first reference is the plant's last blend, so a neighbour must beat the current
        // state to be kept.
        double best = SearchObjective(p, y0, xC);
        double prev = best;
        bool admissibleSeen = false;
        bool fallBack = false;

        for (int iter = 1; iter <= kMaxSearchIterations; ++iter) {
            unsigned bestK = 0;
            double bestDir = 0.0;
            for (unsigned k = 1; k <= 8; ++k) {
                for (double dir : {-1.0, 1.0}) {
                    // A value found outside its bounds is pulled onto the bound and keeps it.
                    if (x.At(k) < lo.At(k))
                        x.At(k) = lo.At(k);
                    if (x.At(k) > hi.At(k))
                        x.At(k) = hi.At(k);
                    x.At(k) = x.At(k) + dir * s.At(k);
                    if (lo.At(k) <= x.At(k) && x.At(k) <= hi.At(k)) {
                        Derive(x, y);
                        if (Admissible(y, ylo, yhi)) {
                            admissibleSeen = true;
                            const double J = Objective(p, x, y);
                            if (J < best) {  // strict: ties keep the first candidate met
                                best = J;
                                bestK = k;
                                bestDir = dir;
                            }
                        }
                    }
                    // The probe is undone so every candidate starts from the same point; only a
                    // clamp made above persists.
                    x.At(k) = x.At(k) - dir * s.At(k);
                }
            }
            // admissibleSeen accumulates across iterations, so the search falls back only if no
            // admissible point was met in any iteration so far.
            if (!admissibleSeen) {
                fallBack = true;
                break;
            }
            // No probe improved on best, so the current point is a local minimum.
            if (bestK == 0) {
                p.unconverged = false;
                break;
            }
            if (std::fabs(best - prev) < 1e-08) {
                p.unconverged = false;  // the last, negligible move is not taken
                break;
            }
            prev = best;
            // Only the single best coordinate move is taken per iteration.
            x.At(bestK) = x.At(bestK) + bestDir * s.At(bestK);
        }

        // If the iteration limit runs out, unconverged is still true and control reaches the
        // fallback.
        if (!fallBack && !p.unconverged) {
            for (unsigned k = 1; k <= 4; ++k) {
                p.F[k - 1] = x.At(k);
                p.C[k - 1] = x.At(k + 4);
            }
            return;
        }
    }
    // No admissible neighbour or no convergence: the exact solve, flagged.
    SolveBlend(p);
}

} // namespace psh

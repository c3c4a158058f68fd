// PSH: the optimiser step. The members go into a blend problem, the mode runs,
// and the stock flows, consistencies and the convergence flag come back.
#include "apps/multi_loop/PSH.h"
#include "apps/multi_loop/PshOptimiser.h"

void cPSH::Optimise()
{
    // Every member the optimiser uses is copied into one problem record, so the mode functions see
    // the application only through p.
    psh::BlendProblem p;
    const double Fs[4] = {F1, F2, F3, F4};
    const double Cs[4] = {C1, C2, C3, C4};
    const double Csps[4] = {C1sp, C2sp, C3sp, C4sp};
    const double Cmaxs[4] = {Cmax1, Cmax2, Cmax3, Cmax4};
    const double FSpans[4] = {F1Span, F2Span, F3Span, F4Span};
    const double CSpans[4] = {C1Span, C2Span, C3Span, C4Span};
    for (int i = 0; i < 4; ++i) {
        p.F[i] = Fs[i];
        p.C[i] = Cs[i];
        p.Csp[i] = Csps[i];
        p.Cmax[i] = Cmaxs[i];
        p.FSpan[i] = FSpans[i];
        p.CSpan[i] = CSpans[i];
    }
    p.r1sp = r1sp; p.r2sp = r2sp; p.r3sp = r3sp; p.csp = csp; p.fsp = fsp;
    p.r1 = r1; p.r2 = r2; p.r3 = r3; p.c = c; p.f = f;
    p.cLow = cLow; p.r1Low = r1Low; p.r2Low = r2Low; p.r3Low = r3Low;
    p.cHigh = cHigh; p.r1High = r1High; p.r2High = r2High; p.r3High = r3High;
    p.fSpan = fSpan;
    p.L = L;
    p.Lsp = Lsp;
    const double w[7] = {w1, w2, w3, w4, w5, w6, w7};
    for (int i = 0; i < 7; ++i)
        p.w[i] = w[i];
    p.unconverged = unconverged;

    // manualBlend is tested before autoOld, and with both false the new automatic optimiser runs;
    // OptimiserPosition in the panel code maps the flags in the same order.
    if (manualBlend)
        psh::RunManual(p);
    else if (autoOld)
        psh::RunAutoOld(p);
    else
        psh::RunAutoNew(p);

    // Only stock flows, stock consistencies and the convergence flag are copied back, whichever
    // mode ran; setpoints, weights, limits and the blend values stay as they were.
    F1 = p.F[0]; F2 = p.F[1]; F3 = p.F[2]; F4 = p.F[3];
    C1 = p.C[0]; C2 = p.C[1]; C3 = p.C[2]; C4 = p.C[3];
    unconverged = p.unconverged;
}

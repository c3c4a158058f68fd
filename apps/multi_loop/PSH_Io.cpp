// PSH: real-plant exchange and run-log lines.
#include "apps/multi_loop/PSH.h"
#include "apps/common/StandardOps.h"

void cPSH::ExchangeIO()
{
    // Measured: outlet consistency, chest level, machine demand. The demand read here is
    // replaced by the generated one at the start of the next step.
    const cAnalogInput in[] = {{0, &C, CSpan}, {1, &L, LSpan}, {2, &F, FSpan}};
    // Written: the four stock flows and the four stock consistencies.
    const cAnalogOutput out[] = {
        {0, &F1, F1Span}, {1, &F2, F2Span}, {2, &F3, F3Span}, {3, &F4, F4Span},
        {4, &C1, C1Span}, {5, &C2, C2Span}, {6, &C3, C3Span}, {7, &C4, C4Span},
    };
    ExchangeStandardIO(3, 8, in, 3, out, 8, 0.5);
}

void cPSH::PrintHeader(FILE* log)
{
    PrintLogHeader(log,
        "   h    m    s  t_elapsed[s]   C            Csp          L            Lsp          F            c            csp          f            fsp          r1           r1sp         r2           r2sp         r3           r3sp         F1           F2           F3           F4           C1           C1sp          C2           C2sp         C3           C3sp         C4           C4sp\n");
}

void cPSH::PrintLine(FILE* log)
{
    PrintLogLine(log,
        "%4d %4d %4d %8.0f"
        " %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f"
        " %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f"
        " %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f\n",
        C, Csp, L, Lsp, F, c, csp, f, fsp,
        r1, r1sp, r2, r2sp, r3, r3sp, F1, F2, F3,
        F4, C1, C1sp, C2, C2sp, C3, C3sp, C4, C4sp);
}

// PSH: real-plant exchange and run-log lines.
#include "apps/multi_loop/PSH.h"
#include "apps/common/LogColumns.h"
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

namespace {

// The run log's columns at the present values.
auto LogColumns(const cPSH& x)
{
    const cLogColumn c[] = {
        {"   C", x.C, " %12.3f"},
        {"            Csp", x.Csp, " %12.3f"},
        {"          L", x.L, " %12.3f"},
        {"            Lsp", x.Lsp, " %12.3f"},
        {"          F", x.F, " %12.3f"},
        {"            c", x.c, " %12.3f"},
        {"            csp", x.csp, " %12.3f"},
        {"          f", x.f, " %12.3f"},
        {"            fsp", x.fsp, " %12.3f"},
        {"          r1", x.r1, " %12.3f"},
        {"           r1sp", x.r1sp, " %12.3f"},
        {"         r2", x.r2, " %12.3f"},
        {"           r2sp", x.r2sp, " %12.3f"},
        {"         r3", x.r3, " %12.3f"},
        {"           r3sp", x.r3sp, " %12.3f"},
        {"         F1", x.F1, " %12.3f"},
        {"           F2", x.F2, " %12.3f"},
        {"           F3", x.F3, " %12.3f"},
        {"           F4", x.F4, " %12.3f"},
        {"           C1", x.C1, " %12.3f"},
        {"           C1sp", x.C1sp, " %12.3f"},
        {"          C2", x.C2, " %12.3f"},
        {"           C2sp", x.C2sp, " %12.3f"},
        {"         C3", x.C3, " %12.3f"},
        {"           C3sp", x.C3sp, " %12.3f"},
        {"         C4", x.C4, " %12.3f"},
        {"           C4sp", x.C4sp, " %12.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cPSH::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cPSH::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

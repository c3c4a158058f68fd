// KAL: real-plant exchange and run-log lines.
#include "apps/dmc/KAL.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"

void cKAL::ExchangeIO()
{
    // The demand read here holds until the next step puts the pattern in its place.
    const cAnalogInput in[] = {{0, &dC, dCMax}, {1, &dF2, dF2Max}, {2, &dF1, dF1Max}, {3, &dV, dVMax}};
    const cAnalogOutput out[] = {{0, &dFc, dFcMax}};
    ExchangeStandardIO(4, 1, in, 4, out, 1, 0.5);
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cKAL& x)
{
    const cLogColumn c[] = {
        {"    C", x.dC, " %12.3f"},
        {"            k_est", x.dkEst, " %12.3f"},
        {"        Fc", x.dFc, " %12.3f"},
        {"           F2", x.dF2, " %12.3f"},
        {"           F1", x.dF1, " %12.3f"},
        {"           Csp", x.dCsp, " %12.3f"},
        {"          V", x.dV, " %12.3f"},
        {"            ktrue", x.dkTrue, " %12.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cKAL::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cKAL::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

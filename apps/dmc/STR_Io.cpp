// STR: real-plant exchange (L1 through the delay line) and run log.
#include "apps/dmc/STR.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

// Passed to ExchangeStandardIO as the exchange's filter weight.
constexpr double kFilterWeight = 0.95;

double Flag(bool b) { return b ? 1.0 : 0.0; }

// Builds the run log's columns from the present values. The header and each line come from this
// one table, so a column's title and its number format stay paired. The flags print as 0 or 1.
auto LogColumns(const cSTR& x)
{
    const cLogColumn c[] = {
        {" AUTO", Flag(x.bAuto), "       %1.0f"},
        {" LC1", Flag(x.bLoop[0]), "    %1.0f"},
        {" LC2", Flag(x.bLoop[1]), "   %1.0f"},
        {" DMC", Flag(x.bDmc), "   %1.0f"},
        {"      L1", x.dL1, "%11.3f"},
        {"          L2", x.dL2, " %11.3f"},
        {"          V1", x.dV1, " %11.3f"},
        {"          V2", x.dV2, " %11.3f"},
        {"          V3", x.dV3, " %11.3f"},
        {"          L1sp", x.dL1sp, " %11.3f"},
        {"        L2sp", x.dL2sp, " %11.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cSTR::ExchangeIO()
{
    // Channel 2 is read (and counted for File-IO) but not used.
    const cAnalogInput in[] = {{.channel = 0, .value = &dL1, .span = dL1Span, .delay = &m_l1Delay}, {1, &dL2, dL2Span}};
    // Only L1 goes through the delay line m_l1Delay. Only V1 and V2 are written to the plant; V3
    // has no output entry.
    const cAnalogOutput out[] = {{0, &dV1, dV1Span}, {1, &dV2, dV2Span}};
    ExchangeStandardIO(3, 2, in, 2, out, 2, kFilterWeight);
}

void cSTR::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cSTR::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

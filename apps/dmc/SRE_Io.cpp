// SRE: real-plant exchange (the flow from the orifice's differential pressure) and run log.
#include "apps/dmc/SRE.h"

#include <cmath>

#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

// The transmitters' own scales, not the sliders' spans.
constexpr double kLevelScale = 250.0;
constexpr double kPressureScale = 95.0;

double FlowFromPressure(double dp) { return dp >= 0.0 ? 10.0 * std::sqrt(dp) : 0.0; }

double Flag(bool b) { return b ? 1.0 : 0.0; }

// The line keeps two blanks before V2 and ends with a blank.
auto LogColumns(const cSRE& x)
{
    const cLogColumn c[] = {
        {" AUTO", Flag(x.bAuto), "       %1.0f"},
        {" LC1", Flag(x.bLoop[0]), "    %1.0f"},
        {"  DMC", Flag(x.bDmc), "   %1.0f"},
        {"        F5sp", x.dF5sp, "   %11.3f"},
        {"        F5", x.dF5, " %11.3f"},
        {"          V5", x.dV5, " %11.3f"},
        {"          V2", x.dV2, "  %11.3f"},
        {"          L1", x.dL1, " %11.3f"},
        {"          Kc", x.dKc[0], " %11.3f"},
        {"          tauI", x.dTi[0], " %11.3f"},
        {"          tauD", x.dTd[0], " %11.3f "},
    };
    return WithClockColumns(c);
}

} // namespace

void cSRE::ExchangeIO()
{
    const cAnalogInput in[] = {
        {0, &dL1, kLevelScale},
        {.channel = 1, .value = &dDP, .span = kPressureScale, .delay = &m_dpDelay, .delayOnlyFiltered = true,
         .derived = &dF5, .derive = &FlowFromPressure},
    };
    const cAnalogOutput out[] = {{0, &dV2, dV5Span}, {.channel = 1, .value = &dV5, .span = dV5Span, .inverted = true}};
    ExchangeStandardIO(2, 2, in, 2, out, 2, dFilterWeight);
}

void cSRE::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cSRE::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

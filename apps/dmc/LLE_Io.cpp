// LLE: real-plant exchange and run log.
#include "apps/dmc/LLE.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

// Passed to ExchangeStandardIO as the input filter's weight.
constexpr double kFilterWeight = 0.97;

// The hold-up transmitter reads 4 V at Hup 0 and falls 2 V per 100 (no clamp).
double HupFromScaled(double scaled)
{
    const double span = theApp.m_LLE.dHupSpan;
    // With span 100, a scaled reading of 40 gives Hup 0, 30 gives 50, and 45 gives -25, since
    // nothing is clamped.
    return (span - scaled - 60.0) * 5.0;
}

double Flag(bool b) { return b ? 1.0 : 0.0; }

auto LogColumns(const cLLE& x)
{
    // The header and the line are built from this same list, so each heading's padding must stay
    // matched to its format's width.
    const cLogColumn c[] = {
        {" AUTO", Flag(x.bAuto), "       %1.0f"},
        {" LC1", Flag(x.bLoop[0]), "    %1.0f"},
        {" LC2", Flag(x.bLoop[1]), "   %1.0f"},
        {" DMC", Flag(x.bDmc), "   %1.0f"},
        {"      Hup", x.dHup, "%11.3f"},
        {"          Pspd", x.dPspd, " %11.3f"},
        {"          Sspd", x.dSspd, " %11.3f"},
        {"          Hupsp", x.dHupsp, " %11.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cLLE::ExchangeIO()
{
    const cAnalogInput in[] = {{0, &dHup, dHupSpan, &HupFromScaled}};
    // Output channel 0 carries Sspd and channel 1 carries Pspd, the reverse of their order in Io.
    const cAnalogOutput out[] = {{0, &dSspd, dSspdSpan}, {1, &dPspd, dPspdSpan}};
    ExchangeStandardIO(1, 2, in, 1, out, 2, kFilterWeight);
}

void cLLE::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cLLE::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

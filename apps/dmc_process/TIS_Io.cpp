// TIS: trend record, run log and the real-plant exchange.
#include "apps/dmc_process/TIS.h"

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

constexpr double kFilterWeight = 0.95;

// The analysers' transmitters: C2 reads 0 at 0.65 V and C3 at 0.69 V, both full range at
// 10 V. C1's channel is wired with gain 0, so C1 reads 0 whatever arrives.
double CalibrateC2(double scaled) { return scaled * 1.0695187165775402 - 0.06951871657754011 * theApp.m_TIS.dC2Span; }
double CalibrateC3(double scaled) { return scaled * 1.0741138560687433 - 0.07411385606874328 * theApp.m_TIS.dC3Span; }
double CalibrateC1(double scaled) { return scaled * 0.0 + 0.0; }

// Full open: VS1 5 V, VS2 7 V.
constexpr double kVS1FullScale = 0.5;
constexpr double kVS2FullScale = 0.7;

double Flag(bool b) { return b ? 1.0 : 0.0; }

} // namespace

void cTIS::UpdateTrends()
{
    PushValues(m_trendSet, dTrend, dVW, dVS1, dVS2, dC2, dC3, dC2sp, dC3sp, dC1, dC1sp);
}

std::array<cLogColumn, kClockColumns + 13> cTIS::LogColumns() const
{
    const cLogColumn c[] = {
        {" AUTO", Flag(bAuto), "       %1.0f"},
        {" LC1", Flag(bLoop1), "    %1.0f"},
        {" LC2", Flag(bLoop2), "   %1.0f"},
        {" DMC", Flag(bDmc), "   %1.0f"},
        {"      C1", dC1, "%11.3f"},
        {"          C2", dC2, " %11.3f"},
        {"          C3", dC3, " %11.3f"},
        {"          VS1", dVS1, " %11.3f"},
        {"          VS2", dVS2, " %11.3f"},
        {"          VW", dVW, " %11.3f"},
        {"          C1sp", dC1sp, " %11.3f"},
        {"          C2sp", dC2sp, " %11.3f"},
        {"        C3sp", dC3sp, " %11.3f"},
    };
    return WithClockColumns(c);
}

void cTIS::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns());
}

void cTIS::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns());
}

void cTIS::ExchangeIO()
{
    // Input 0 is read (File-IO counts it) but not used.
    const cAnalogInput in[3] = {
        {3, &dC1, dC1Span, &CalibrateC1},
        {1, &dC2, dC2Span, &CalibrateC2},
        {2, &dC3, dC3Span, &CalibrateC3},
    };
    const cAnalogOutput out[2] = {{0, &dVS1, dVS1Span / kVS1FullScale}, {1, &dVS2, dVS2Span / kVS2FullScale}};
    ExchangeStandardIO(4, 2, in, 3, out, 2, kFilterWeight);
}

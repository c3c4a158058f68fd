// OSP: trend record, run log and the real-plant exchange.
#include "apps/dmc_process/FourTankPanel.h"
#include "apps/dmc_process/OSP.h"

#include <algorithm>

#include "apps/common/StandardOps.h"
#include "apps/dmc_process/FourTankLog.h"
#include "shell/kestrel.h"

namespace {

// The level transmitters read 0 % at 0.64 V and 100 % at 1.48 V.
constexpr double kLevelZero = 6.4;   // per cent of 10 V
constexpr double kLevelSpan = 8.4;
constexpr double kFilterWeight = 0.95;

constexpr const char* kValue = " %11.3f";

} // namespace

void cOSP::UpdateTrends()
{
    const double R = theApp.m_dTrendRange;
    double* t = dTrendRecord;
    FillRigTrends(*this, t, R);
    // The valves in the top quarter of the range.
    for (int i = 0; i < kTanks; ++i)
        t[kRigTrendValves + i] = 0.75 * R + 0.25 * R * dX[i] / dXmax[i];
    // An infeasible plan costs 9e9 and is drawn at the top of the range.
    t[23] = std::min(R, sched.dEstart / 10.0);
    t[24] = std::min(R, sched.dEend / 10.0);
    PushRecord(hTrendSet, t, 0);
}

std::array<cLogColumn, kClockColumns + cOSP::kLogColumns> cOSP::LogColumns() const
{
    static constexpr cLogHeading kRigHeadings[kRigLogColumns] = {
        {" AUTO", "       %1.0f"}, {" DMC", "    %1.0f"},
        {"  C1", "%4.0f"},          {"  C2", "%4.0f"},         {"  C3", "%4.0f"},         {"  C4", "%4.0f"},
        {"  S1", "%4.0f"},          {"  S2", "%4.0f"},         {"  S3", "%4.0f"},         {"  S4", "%4.0f"},
        {"       X1", kValue},      {"          X2", kValue},  {"          X3", kValue},  {"           X4", kValue},
        {"          L1", kValue},   {"          L2", kValue},  {"          L3", kValue},  {"          L4", kValue},
        {"        L1sp", kValue},   {"       L2sp", kValue},   {"        L3sp", kValue},  {"        L4sp", kValue},
    };
    static_assert(kRigLogColumns == kLogColumns);
    cLogColumn c[kLogColumns];
    FillRigLogColumns(*this, kRigHeadings, c);
    return WithClockColumns(c);
}

void cOSP::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns());
}

void cOSP::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns());
}

void cOSP::ExchangeIO()
{
    // Not clamped: no signal reads a level of -76.19.
    ExchangeRigIO(*this, kLevelZero, kLevelSpan, kFilterWeight);
}

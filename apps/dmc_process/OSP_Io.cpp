// OSP: trend record, run log and the real-plant exchange.
#include "apps/dmc_process/FourTankPanel.h"
#include "apps/dmc_process/OSP.h"

#include <algorithm>

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

// The level transmitters read 0 % at 0.64 V and 100 % at 1.48 V.
constexpr double kLevelZero = 6.4;   // per cent of 10 V
constexpr double kLevelSpan = 8.4;
constexpr double kFilterWeight = 0.95;

constexpr const char* kValue = " %11.3f";

double Flag(bool b) { return b ? 1.0 : 0.0; }

} // namespace

void cOSP::UpdateTrends()
{
    const double R = theApp.m_dTrendRange;
    double* t = dTrendRecord;
    t[0] = Flag(bAuto) * 0.3 * R;
    t[1] = Flag(bNewC) * 0.25 * R;
    t[2] = Flag(bDmc) * 0.25 * R;
    for (int i = 0; i < kTanks; ++i) {
        t[3 + i] = Flag(bPid[i]) * 0.25 * R;
        t[7 + i] = Flag(bS[i]) * 0.1 * R;
        // The valves in the top quarter of the range.
        t[11 + i] = 0.75 * R + 0.25 * R * dX[i] / dXmax[i];
        t[15 + i] = dL[i];
        t[19 + i] = dLsp[i];
    }
    // An infeasible plan costs 9e9 and is drawn at the top of the range.
    t[23] = std::min(R, sched.dEstart / 10.0);
    t[24] = std::min(R, sched.dEend / 10.0);
    PushRecord(hTrendSet, t, 0);
}

std::array<cLogColumn, kClockColumns + cOSP::kLogColumns> cOSP::LogColumns() const
{
    const cLogColumn c[] = {
        {" AUTO", Flag(bAuto), "       %1.0f"},
        {" DMC", Flag(bDmc), "    %1.0f"},
        {"  C1", Flag(bPid[0]), "%4.0f"},
        {"  C2", Flag(bPid[1]), "%4.0f"},
        {"  C3", Flag(bPid[2]), "%4.0f"},
        {"  C4", Flag(bPid[3]), "%4.0f"},
        {"  S1", Flag(bS[0]), "%4.0f"},
        {"  S2", Flag(bS[1]), "%4.0f"},
        {"  S3", Flag(bS[2]), "%4.0f"},
        {"  S4", Flag(bS[3]), "%4.0f"},
        {"       X1", dX[0], kValue},
        {"          X2", dX[1], kValue},
        {"          X3", dX[2], kValue},
        {"           X4", dX[3], kValue},
        {"          L1", dL[0], kValue},
        {"          L2", dL[1], kValue},
        {"          L3", dL[2], kValue},
        {"          L4", dL[3], kValue},
        {"        L1sp", dLsp[0], kValue},
        {"       L2sp", dLsp[1], kValue},
        {"        L3sp", dLsp[2], kValue},
        {"        L4sp", dLsp[3], kValue},
    };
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

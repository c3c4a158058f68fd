// MED: trend record, run log and the real-plant exchange.
#include "apps/dmc_process/FourTankPanel.h"
#include "apps/dmc_process/MED.h"

#include <algorithm>
#include <iterator>

#include "apps/common/StandardOps.h"
#include "apps/dmc_process/FourTankLog.h"
#include "shell/kestrel.h"

namespace {

// The level transmitters read 0 % at 0.63 V and 100 % at 1.49 V.
constexpr double kLevelZero = 6.3;   // per cent of 10 V
// The 0.63 V zero is 6.3 % of 10 V, and the span is 1.49 − 0.63 = 0.86 V, which is 8.6 %.
constexpr double kLevelSpan = 8.6;
constexpr double kFilterWeight = 0.9;

// Leading space, 11 wide, 3 decimals: the format of every value column in the run log.
constexpr const char* kValue = " %11.3f";

} // namespace

void cMED::UpdateTrends()
{
    const double R = theApp.m_dTrendRange;
    double* t = dTrendRecord;
    // FillRigTrends fills the channels that the rigs share. MED then writes its valves from
    // kRigTrendValves, predicted levels into 23..26 and errors into 27..30, which ends the 31
    // channels.
    FillRigTrends(*this, t, R);
    for (int i = 0; i < kTanks; ++i) {
        t[kRigTrendValves + i] = dX[i];
        t[23 + i] = m_est.dLpred[i];
        // The errors about the middle of the value axis.
        t[27 + i] = R / 2.0 + m_est.dEp[i];
    }
    PushRecord(hTrendSet, t, 0);
}

std::array<cLogColumn, kClockColumns + cMED::kLogColumns> cMED::LogColumns() const
{
    // Headings for the 22 columns that the rigs share: AUTO, DMC, C1..C4, S1..S4, X, L and Lsp.
    static constexpr cLogHeading kRigHeadings[kRigLogColumns] = {
        {" AUTO", "       %1.0f"}, {" DMC", "    %1.0f"},
        {"    C1", "   %4.0f"},    {"  C2", "%4.0f"},         {"  C3", "%4.0f"},         {"  C4", "%4.0f"},
        {"  S1", "%4.0f"},         {"  S2", "%4.0f"},         {"   S3", "%4.0f"},        {"   S4", "%4.0f"},
        {"      X1", kValue},      {"          X2", kValue},  {"          X3", kValue},  {"          X4", kValue},
        {"          L1", kValue},  {"          L2", kValue},  {"          L3", kValue},  {"          L4", kValue},
        {"          L1sp", kValue}, {"        L2sp", kValue}, {"        L3sp", kValue},  {"        L4sp", kValue},
    };
    // MED's 24 own columns: the four prediction errors, then for each tank its four valve
    // coefficients followed by the offset dCoef[i][4].
    const cLogColumn own[] = {
        {"        Ep1", m_est.dEp[0], kValue},
        {"         Ep2", m_est.dEp[1], kValue},
        {"         Ep3", m_est.dEp[2], kValue},
        {"         Ep4", m_est.dEp[3], kValue},
        {"         dEp1/dX1", m_est.dCoef[0][0], kValue},
        {"    dEp1/dX2", m_est.dCoef[0][1], kValue},
        {"     dEp1/dX3", m_est.dCoef[0][2], kValue},
        {"    dEp1/dX4", m_est.dCoef[0][3], kValue},
        {"    Ep1_offset", m_est.dCoef[0][4], kValue},
        {"  dEp2/dX1", m_est.dCoef[1][0], kValue},
        {"    dEp2/dX2", m_est.dCoef[1][1], kValue},
        {"    dEp2/dX3", m_est.dCoef[1][2], kValue},
        {"    dEp2/dX4", m_est.dCoef[1][3], kValue},
        {"    Ep2_offset", m_est.dCoef[1][4], kValue},
        {"  dEp3/dX1", m_est.dCoef[2][0], kValue},
        {"    dEp3/dX2", m_est.dCoef[2][1], kValue},
        {"    dEp3/dX3", m_est.dCoef[2][2], kValue},
        {"    dEp3/dX4", m_est.dCoef[2][3], kValue},
        {"    Ep3_offset", m_est.dCoef[2][4], kValue},
        {"  dEp4/dX1", m_est.dCoef[3][0], kValue},
        {"    dEp4/dX2", m_est.dCoef[3][1], kValue},
        {"    dEp4/dX3", m_est.dCoef[3][2], kValue},
        {"    dEp4/dX4", m_est.dCoef[3][3], kValue},
        {"    Ep4_offset", m_est.dCoef[3][4], kValue},
    };
    // 22 + 24 = 46 = 2 + 8 + 16 + 20, which keeps the copy below inside c.
    static_assert(kRigLogColumns + std::size(own) == kLogColumns);
    cLogColumn c[kLogColumns];
    FillRigLogColumns(*this, kRigHeadings, c);
    // The rig columns come first and MED's own after them; WithClockColumns then adds the clock
    // columns.
    std::copy(std::begin(own), std::end(own), c + kRigLogColumns);
    return WithClockColumns(c);
}

void cMED::PrintHeader(FILE* log)
{
    // The header and every line come from the same LogColumns, so their column order always
    // matches.
    WriteLogHeader(log, LogColumns());
}

void cMED::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns());
}

void cMED::ExchangeIO()
{
    // Real-plant levels are scaled with MED's transmitter zero and span before they are filtered
    // with this weight.
    ExchangeRigIO(*this, kLevelZero, kLevelSpan, kFilterWeight);
}

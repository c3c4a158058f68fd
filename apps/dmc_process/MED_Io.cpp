// MED: trend record, run log and the real-plant exchange.
#include "apps/dmc_process/FourTankPanel.h"
#include "apps/dmc_process/MED.h"

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

// The level transmitters read 0 % at 0.63 V and 100 % at 1.49 V.
constexpr double kLevelZero = 6.3;   // per cent of 10 V
constexpr double kLevelSpan = 8.6;
constexpr double kFilterWeight = 0.9;

constexpr const char* kValue = " %11.3f";

double Flag(bool b) { return b ? 1.0 : 0.0; }

} // namespace

void cMED::UpdateTrends()
{
    const double R = theApp.m_dTrendRange;
    double* t = dTrendRecord;
    t[0] = Flag(bAuto) * 0.3 * R;
    t[1] = Flag(bNewC) * 0.25 * R;
    t[2] = Flag(bDmc) * 0.25 * R;
    for (int i = 0; i < kTanks; ++i) {
        t[3 + i] = Flag(bPid[i]) * 0.25 * R;
        t[7 + i] = Flag(bS[i]) * 0.1 * R;
        t[11 + i] = dX[i];
        t[15 + i] = dL[i];
        t[19 + i] = dLsp[i];
        t[23 + i] = m_est.dLpred[i];
        // The errors about the middle of the value axis.
        t[27 + i] = R / 2.0 + m_est.dEp[i];
    }
    PushRecord(hTrendSet, t, 0);
}

std::array<cLogColumn, kClockColumns + cMED::kLogColumns> cMED::LogColumns() const
{
    const cLogColumn c[] = {
        {" AUTO", Flag(bAuto), "       %1.0f"},
        {" DMC", Flag(bDmc), "    %1.0f"},
        {"    C1", Flag(bPid[0]), "   %4.0f"},
        {"  C2", Flag(bPid[1]), "%4.0f"},
        {"  C3", Flag(bPid[2]), "%4.0f"},
        {"  C4", Flag(bPid[3]), "%4.0f"},
        {"  S1", Flag(bS[0]), "%4.0f"},
        {"  S2", Flag(bS[1]), "%4.0f"},
        {"   S3", Flag(bS[2]), "%4.0f"},
        {"   S4", Flag(bS[3]), "%4.0f"},
        {"      X1", dX[0], kValue},
        {"          X2", dX[1], kValue},
        {"          X3", dX[2], kValue},
        {"          X4", dX[3], kValue},
        {"          L1", dL[0], kValue},
        {"          L2", dL[1], kValue},
        {"          L3", dL[2], kValue},
        {"          L4", dL[3], kValue},
        {"          L1sp", dLsp[0], kValue},
        {"        L2sp", dLsp[1], kValue},
        {"        L3sp", dLsp[2], kValue},
        {"        L4sp", dLsp[3], kValue},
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
    return WithClockColumns(c);
}

void cMED::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns());
}

void cMED::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns());
}

void cMED::ExchangeIO()
{
    ExchangeRigIO(*this, kLevelZero, kLevelSpan, kFilterWeight);
}

// CRA: the exchange with the rig (three measurements in, four on/off valves out), the trend
// records and the run log.
#include "apps/dmc_process/CRA.h"

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

// The pH transmitters as calibrated on the rig (input in volts, 0..10), kept in this order of
// operations. Nothing limits the result: 0 V reads pH about -4.1 at the top.
double PhTop(double volts) { return ((volts - 1.26) - 6.53) * 1.3640776699029127 + 6.53; }
double PhBottom(double volts) { return ((volts - 1.12) - 6.31) * 1.352941176470588 + 6.31; }

constexpr double kPhWeight = 0.8;      // filter weight of the old pH values
constexpr double kLevelWeight = 0.9;   // and of the old level

// One pulse-width tick of D/A channel Ch at its duty: on (10 V) or off.
double Pulse(int ch, double duty)
{
    cCRA& c = theApp.m_CRA;
    return c.pulse[ch].Tick(duty, 1.0, theApp.m_dIOInterval) ? 1.0 : 0.0;
}
double RecycleOut() { const cCRA& c = theApp.m_CRA; return Pulse(0, c.dVrecycle / c.dVrecycleSpan); }
// The bottom valve is driven inverted: open at 0 %.
double BottomOut() { const cCRA& c = theApp.m_CRA; return Pulse(1, 1.0 - c.dVbot / c.dVbotSpan); }
double NH3Out() { const cCRA& c = theApp.m_CRA; return Pulse(2, c.dVNH3 / c.dVNH3Span); }
double CO2Out() { const cCRA& c = theApp.m_CRA; return Pulse(3, c.dVCO2 / c.dVCO2Span); }

double Flag(bool b) { return b ? 1.0 : 0.0; }

} // namespace

void cCRA::ExchangeIO()
{
    const cAnalogInput in[3] = {
        {.channel = 1, .value = &dPHtop, .span = 10.0, .convert = &PhTop, .filterWeight = kPhWeight},
        {.channel = 2, .value = &dPHbot, .span = 10.0, .convert = &PhBottom, .filterWeight = kPhWeight},
        {.channel = 0, .value = &dLevel, .span = 300.0, .filterWeight = kLevelWeight},
    };
    // Ticked in channel order, one tick of the I/O interval per exchange; the stirrer is not sent.
    const cAnalogOutput out[kPulseOutputs] = {
        {0, nullptr, 1.0, &RecycleOut},
        {1, nullptr, 1.0, &BottomOut},
        {2, nullptr, 1.0, &NH3Out},
        {3, nullptr, 1.0, &CO2Out},
    };
    ExchangeStandardIO(3, 4, in, 3, out, kPulseOutputs, kPhWeight);
}

void cCRA::UpdateTrends()
{
    const double autoFlag[3] = {10.0 * Flag(bAuto[0]), 20.0 * Flag(bAuto[1]), 30.0 * Flag(bAuto[2])};
    PushValues(m_trendSet, dTrend, OnPhAxis(dVNH3), OnPhAxis(dVCO2), dPHtop, dPHtopSP, dPHbot, dPHbotSP,
               OnPhAxis(dLevel), OnPhAxis(dLevelSP), OnPhAxis(dVrecycle), OnPhAxis(dVbot), OnPhAxis(dVstirrer),
               OnPhAxis(autoFlag[0]), OnPhAxis(autoFlag[1]), OnPhAxis(autoFlag[2]));
    PushValues(m_trendRawSet, dTrendRaw, dVNH3, dVCO2, dPHtop, dPHtopSP, dPHbot, dPHbotSP, dLevel, dLevelSP,
               dVrecycle, dVbot, dVstirrer, autoFlag[0], autoFlag[1], autoFlag[2]);
}

std::array<cLogColumn, kClockColumns + 14> cCRA::LogColumns() const
{
    // The log counts the loops from 0, the trend's labels from 1.
    const cLogColumn c[] = {
        {" auto0", Flag(bAuto[0]), "       %1.0f"},
        {" auto1", Flag(bAuto[1]), "    %1.0f"},
        {" auto2", Flag(bAuto[2]), "    %1.0f"},
        {"      pHtop", dPHtop, " %10.3f"},
        {"     pHtop_sp", dPHtopSP, " %10.3f"},
        {"   pHbot", dPHbot, " %10.3f"},
        {"      pHbot_sp", dPHbotSP, " %10.3f"},
        {"   Level", dLevel, " %10.3f"},
        {"      Level_sp", dLevelSP, " %10.3f"},
        {"   VNH3", dVNH3, " %10.3f"},
        {"       VCO2", dVCO2, " %10.3f"},
        {"       Vrecycle", dVrecycle, " %10.3f"},
        {"   Vbot", dVbot, " %10.3f"},
        {"       Vstirrer", dVstirrer, " %10.3f"},
    };
    return WithClockColumns(c);
}

void cCRA::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns());
}

void cCRA::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns());
}

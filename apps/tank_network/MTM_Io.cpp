#include "apps/tank_network/MTM.h"

#include "apps/common/StandardOps.h"
#include "apps/tank_network/TankNetworkLog.h"

namespace {

constexpr double kFilterWeight = 0.8;

auto Columns(const cMTM& m)
{
    constexpr const char* kFlagHeaders[] = {" AUTO", " LC1", " LC2", " DMC", " S1", "  S2"};
    const bool solenoids[2] = {m.S1, m.S2};
    cLogColumn c[6 + 11];
    FlagColumns(c, m.AUTO, m.LC1, m.LC2, m.DMC, solenoids, 2, kFlagHeaders);
    const cLogColumn values[11] = {
        {"    L1", m.L1, "%11.3f"},
        {"          L2", m.L2, " %11.3f"},
        {"          L3", m.L3, " %11.3f"},
        {"          Feed1sp", m.Feed1sp, " %11.3f"},
        {"          BypassT2sp", m.BypassT2sp, " %11.3f"},
        {"          Valve_SplitT1", m.Valve_SplitT1, " %11.3f"},
        {"          L1sp", m.L1sp, " %11.3f"},
        {"        L2sp", m.L2sp, " %11.3f"},
        {"        L3sp", m.L3sp, " %11.3f"},
        {"        Fprod", m.Fprod, " %11.3f"},
        {"          FOverflow", m.FOverflow, " %11.3f"},
    };
    for (int i = 0; i < 11; ++i)
        c[6 + i] = values[i];
    return WithClockColumns(c);
}

} // namespace

void cMTM::ExchangeIO()
{
    const cAnalogInput in[3] = {{3, &L1, L1span}, {4, &L2, L2span}, {5, &L3, L3span}};
    const cAnalogOutput out[3] = {{0, &Feed1sp, F1max}, {1, &BypassT2sp, F2max}, {2, &Valve_SplitT1, SplitMax}};
    ExchangeStandardIO(6, 3, in, 3, out, 3, kFilterWeight);
}

void cMTM::PrintHeader(FILE* log)
{
    WriteLogHeader(log, Columns(*this));
}

void cMTM::PrintLine(FILE* log)
{
    WriteLogLine(log, Columns(*this));
}

#include "apps/tank_network/DFS.h"

#include "apps/common/StandardOps.h"
#include "apps/tank_network/TankNetworkLog.h"

namespace {

constexpr double kFilterWeight = 0.8;

double Solenoid1Output() { return 1.0 - theApp.m_DFS.S1; }
double Solenoid2Output() { return theApp.m_DFS.S2; }
double Solenoid3Output() { return theApp.m_DFS.S3; }

auto Columns(const cDFS& d)
{
    constexpr const char* kFlagHeaders[] = {" AUTO", " LC1", " LC2", " DMC", " S1", "  S2", "  S3"};
    const bool solenoids[3] = {d.S1, d.S2, d.S3};
    cLogColumn c[7 + 13];
    FlagColumns(c, d.AUTO, d.LC1, d.LC2, d.DMC, solenoids, 3, kFlagHeaders);
    const cLogColumn values[13] = {
        {"    L1", d.L1, "%11.3f"},
        {"          L2", d.L2, " %11.3f"},
        {"          L3", d.L3, " %11.3f"},
        {"          F1sp", d.F1sp, " %11.3f"},
        {"        F2sp", d.F2sp, " %11.3f"},
        {"        F3sp", d.F3sp, " %11.3f"},
        {"        Frotameter_sp", d.Frotameter_sp, " %11.3f"},
        {"          L1sp", d.L1sp, " %11.3f"},
        {"        L2sp", d.L2sp, " %11.3f"},
        {"        L3sp", d.L3sp, " %11.3f"},
        {"        Fprod1", d.Fprod1, " %11.3f"},
        {"          Fprod2", d.Fprod2, " %11.3f"},
        {"        Gravity12", d.Gravity12, " %11.3f"},
    };
    for (int i = 0; i < 13; ++i)
        c[7 + i] = values[i];
    return WithClockColumns(c);
}

} // namespace

void cDFS::ExchangeIO()
{
    // Crossed inputs: level 1 on channel 1, level 2 on channel 0; solenoid 1's output is inverted.
    const cAnalogInput in[2] = {{1, &L1, L1span}, {0, &L2, L2span}};
    const cAnalogOutput out[4] = {
        {0, &Frotameter_sp, FrotScale},
        {1, nullptr, 1.0, Solenoid1Output},
        {2, nullptr, 1.0, Solenoid2Output},
        {3, nullptr, 1.0, Solenoid3Output},
    };
    ExchangeStandardIO(2, 4, in, 2, out, 4, kFilterWeight);
}

void cDFS::PrintHeader(FILE* log)
{
    WriteLogHeader(log, Columns(*this));
}

void cDFS::PrintLine(FILE* log)
{
    WriteLogLine(log, Columns(*this));
}

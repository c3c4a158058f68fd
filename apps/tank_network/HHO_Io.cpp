#include "apps/tank_network/HHO.h"

#include "apps/common/StandardOps.h"
#include "apps/tank_network/TankNetworkLog.h"

namespace {

constexpr double kFilterWeight = 0.9;

// The level transmitters' offsets: level = 2 x span x input - offset.
double Level1(double scaled) { return scaled - 1.9962; }
double Level2(double scaled) { return scaled - 2.3228; }
double Level3(double scaled) { return scaled - 2.1916; }

auto Columns(const cHHO& h)
{
    constexpr const char* kFlagHeaders[] = {" AUTO", " LC1", " LC2", " DMC", "  S1", "   S2"};
    const bool solenoids[2] = {h.S1, h.S2};
    cLogColumn c[6 + 15];
    FlagColumns(c, h.AUTO, h.LC1, h.LC2, h.DMC, solenoids, 2, kFlagHeaders);
    // The log's "Feed" column prints the total feed.
    const cLogColumn values[15] = {
        {"\t     L1", h.L1, "%11.3f"},
        {"          L2", h.L2, " %11.3f"},
        {"          L3", h.L3, " %11.3f"},
        {"         F1sp", h.F1sp, " %11.3f"},
        {"         F2sp", h.F2sp, " %11.3f"},
        {"   Frotameter_sp", h.Frotameter_sp, " %11.3f"},
        {"    L1sp", h.L1sp, " %11.3f"},
        {"        L2sp", h.L2sp, " %11.3f"},
        {"        L3sp", h.L3sp, " %11.3f"},
        {"       Fprod", h.Fprod, " %11.3f"},
        {"      Gravity23", h.Gravity23, " %11.3f"},
        {"\t  Out1", h.Out1, ", %11.3f"},
        {"\t      Out2", h.Out2, " %11.3f"},
        {"        Out3", h.Out3, " %11.3f"},
        {"\t\tFeed", h.Feed, ", %11.3f"},
    };
    for (int i = 0; i < 15; ++i)
        c[6 + i] = values[i];
    return WithClockColumns(c);
}

} // namespace

void cHHO::ExchangeIO()
{
    // Outputs 0 and 1 are not written: they keep the 0 of the board configuration.
    const cAnalogInput in[3] = {
        {3, &L1, 2.0 * L1span, Level1},
        {4, &L2, 2.0 * L2span, Level2},
        {5, &L3, 2.0 * L3span, Level3},
    };
    const cAnalogOutput out[2] = {{2, &F1sp, F1max}, {3, &F2sp, F2max}};
    ExchangeStandardIO(6, 4, in, 3, out, 2, kFilterWeight);
    Out1 = theApp.m_dIn[3];
    Out2 = theApp.m_dIn[4];
    Out3 = theApp.m_dIn[5];
}

void cHHO::PrintHeader(FILE* log)
{
    WriteLogHeader(log, Columns(*this));
}

void cHHO::PrintLine(FILE* log)
{
    WriteLogLine(log, Columns(*this));
}

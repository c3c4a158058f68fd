/*
 * Maps the discrete flow system onto the analog board and the run log. DfsExchangeIO reads two
 * level inputs and writes four outputs through ExchangeStandardIO, and DfsLogColumns lays out
 * thirteen value columns after seven flag headers.
 */
#include "apps/tank_network/DFS.h"

#include "apps/common/StandardOps.h"
#include "apps/tank_network/TankNetworkLog.h"

namespace {

// Filter weight passed to ExchangeStandardIO.
constexpr double kFilterWeight = 0.8;

// Inverted: this output reads 0 while S1 is true and 1 while it is false.
double Solenoid1Output() { return 1.0 - theApp.m_DFS.S1; }
double Solenoid2Output() { return theApp.m_DFS.S2; }
double Solenoid3Output() { return theApp.m_DFS.S3; }

} // namespace

std::size_t DfsLogColumns(const cTankNetworkApp& base, cLogColumn* out)
{
    const cDFS& d = static_cast<const cDFS&>(base);
    constexpr const char* kFlagHeaders[] = {" AUTO", " LC1", " LC2", " DMC", " S1", "  S2", "  S3"};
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
    // The value count passed here must match the thirteen entries of values.
    return TankNetworkLogColumns(out, base, 3, kFlagHeaders, values, 13);
}

void DfsExchangeIO(cTankNetworkApp& base)
{
    cDFS& app = static_cast<cDFS&>(base);
    // Crossed inputs: level 1 on channel 1, level 2 on channel 0; solenoid 1's output is inverted.
    const cAnalogInput in[2] = {{1, &app.L1, app.L1span}, {0, &app.L2, app.L2span}};
    // Output 0 carries the rotameter entry scaled by FrotScale; outputs 1 to 3 carry the solenoid
    // states, read through the functions above at scale 1.
    const cAnalogOutput out[4] = {
        {0, &app.Frotameter_sp, app.FrotScale},
        {1, nullptr, 1.0, Solenoid1Output},
        {2, nullptr, 1.0, Solenoid2Output},
        {3, nullptr, 1.0, Solenoid3Output},
    };
    ExchangeStandardIO(2, 4, in, 2, out, 4, kFilterWeight);
}


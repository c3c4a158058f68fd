/*
 * Supplies MTM's run-log columns and its plant I/O exchange, both casting the base application to
 * cMTM. The log lists six flag headers and eleven numeric columns of levels, setpoints, valve
 * values, product flow and program status. The exchange pairs three level inputs and three line
 * outputs with channel numbers and spans.
 */
#include "apps/tank_network/MTM.h"

#include "apps/common/StandardOps.h"
#include "apps/tank_network/TankNetworkLog.h"

namespace {

// Passed to ExchangeStandardIO as its filter weight.
constexpr double kFilterWeight = 0.8;

} // namespace

std::size_t MtmLogColumns(const cTankNetworkApp& base, cLogColumn* out)
{
    const cMTM& m = static_cast<const cMTM&>(base);
    constexpr const char* kFlagHeaders[] = {" AUTO", " LC1", " LC2", " DMC", " S1", "  S2"};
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
    return TankNetworkLogColumns(out, base, 2, kFlagHeaders, values, 11);
}

void MtmExchangeIO(cTankNetworkApp& base)
{
    cMTM& app = static_cast<cMTM&>(base);
    // Each entry pairs a channel number with the application value and its span; levels L1 to L3
    // come in on channels 3 to 5.
    const cAnalogInput in[3] = {{3, &app.L1, app.L1span}, {4, &app.L2, app.L2span}, {5, &app.L3, app.L3span}};
    const cAnalogOutput out[3] = {{0, &app.Feed1sp, app.F1max}, {1, &app.BypassT2sp, app.F2max}, {2, &app.Valve_SplitT1, app.SplitMax}};
    // The outputs are the two line setpoints and the split valve, scaled by F1max, F2max and
    // SplitMax.
    ExchangeStandardIO(6, 3, in, 3, out, 3, kFilterWeight);
}


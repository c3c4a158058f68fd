/*
 * Maps the HHO onto the analog board and the run log. Three level inputs are scaled and offset for
 * each transmitter, and two outputs carry the solenoid-line setpoints. The log has fifteen value
 * columns after six flag headers, and the raw inputs 3 to 5 are kept in Out1 to Out3 for it.
 */
#include "apps/tank_network/HHO.h"

#include "apps/common/StandardOps.h"
#include "apps/tank_network/TankNetworkLog.h"

namespace {

// Filter weight passed to ExchangeStandardIO.
constexpr double kFilterWeight = 0.9;

// The level transmitters' offsets: level = 2 x span x input - offset.
double Level1(double scaled) { return scaled - 1.9962; }
// For example, a scaled reading of 10.0 gives a level 2 of 7.6772.
double Level2(double scaled) { return scaled - 2.3228; }
double Level3(double scaled) { return scaled - 2.1916; }

} // namespace

std::size_t HhoLogColumns(const cTankNetworkApp& base, cLogColumn* out)
{
    const cHHO& h = static_cast<const cHHO&>(base);
    constexpr const char* kFlagHeaders[] = {" AUTO", " LC1", " LC2", " DMC", "  S1", "   S2"};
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
    // The count passed here must match the fifteen entries of values.
    return TankNetworkLogColumns(out, base, 2, kFlagHeaders, values, 15);
}

void HhoExchangeIO(cTankNetworkApp& base)
{
    // The inputs are scaled by twice each span before the offset: an input of 0.5 for level 1
    // gives 15.7733 - 1.9962 = 13.7771.
    cHHO& app = static_cast<cHHO&>(base);
    // Outputs 0 and 1 are not written: they keep the 0 of the board configuration.
    const cAnalogInput in[3] = {
        {3, &app.L1, 2.0 * app.L1span, Level1},
        {4, &app.L2, 2.0 * app.L2span, Level2},
        {5, &app.L3, 2.0 * app.L3span, Level3},
    };
    // Outputs 2 and 3 carry F1sp and F2sp, scaled by F1max and F2max.
    const cAnalogOutput out[2] = {{2, &app.F1sp, app.F1max}, {3, &app.F2sp, app.F2max}};
    ExchangeStandardIO(6, 4, in, 3, out, 2, kFilterWeight);
    // The raw readings are taken after the exchange call.
    app.Out1 = theApp.m_dIn[3];
    app.Out2 = theApp.m_dIn[4];
    app.Out3 = theApp.m_dIn[5];
}


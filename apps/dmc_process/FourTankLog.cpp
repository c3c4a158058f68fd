/*
 * Binds the rig's present values to the application's header table: AUTO and DMC as flags, then
 * per-tank blocks of PID selections, solenoids, valves, levels and setpoints, each flag written as
 * 1.0 or 0.0.
 */
#include "apps/dmc_process/FourTankLog.h"

void FillRigLogColumns(const cFourTankRig& rig, const cLogHeading (&headings)[kRigLogColumns], cLogColumn* out)
{
    constexpr int n = cFourTankRig::kTanks;
    auto flag = [](bool b) { return b ? 1.0 : 0.0; };
    double v[kRigLogColumns];
    v[0] = flag(rig.bAuto);
    v[1] = flag(rig.bDmc);
    for (int i = 0; i < n; ++i) {
        v[2 + i] = flag(rig.bPid[i]);
        v[2 + n + i] = flag(rig.bS[i]);
        v[2 + 2 * n + i] = rig.dX[i];
        v[2 + 3 * n + i] = rig.dL[i];
        v[2 + 4 * n + i] = rig.dLsp[i];
    }
    for (std::size_t k = 0; k < kRigLogColumns; ++k)
        out[k] = {headings[k].header, v[k], headings[k].format};
}

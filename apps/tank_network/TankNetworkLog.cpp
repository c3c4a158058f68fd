#include "apps/tank_network/TankNetworkLog.h"

#include "apps/tank_network/TankNetworkApp.h"

std::size_t TankNetworkLogColumns(cLogColumn* out, const cTankNetworkApp& a, int nSolenoids,
                                  const char* const* flagHeaders, const cLogColumn* values, std::size_t nValues)
{
    FillClockColumns(out, kLogClockStandard);
    std::size_t n = kClockColumns;
    // "%8.0f       %1d    %1d   %1d ...": the first flag seven blanks after the time, the next four, then three.
    const bool flags[7] = {a.AUTO, a.LC1, a.LC2, a.DMC, a.S1, a.S2, a.S3};
    for (int i = 0; i < 4 + nSolenoids && i < 7; ++i)
        out[n++] = {flagHeaders[i], flags[i] ? 1.0 : 0.0, i == 0 ? "       %1.0f" : i == 1 ? "    %1.0f" : "   %1.0f"};
    for (std::size_t i = 0; i < nValues; ++i)
        out[n++] = values[i];
    return n;
}

#include "apps/tank_network/TankNetworkLog.h"

std::size_t FlagColumns(cLogColumn* out, bool AUTO, bool LC1, bool LC2, bool DMC, const bool* solenoids,
                        int nSolenoids, const char* const* headers)
{
    // "%8.0f       %1d    %1d   %1d ...": the first flag seven blanks after the time, the next four, then three.
    const bool flags[7] = {AUTO, LC1, LC2, DMC, nSolenoids > 0 && solenoids[0], nSolenoids > 1 && solenoids[1],
                           nSolenoids > 2 && solenoids[2]};
    const std::size_t n = static_cast<std::size_t>(4 + nSolenoids);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = {headers[i], flags[i] ? 1.0 : 0.0, i == 0 ? "       %1.0f" : i == 1 ? "    %1.0f" : "   %1.0f"};
    return n;
}

#pragma once
// The run-log columns of the tank networks: the clock, the flags AUTO, LC1, LC2,
// DMC and the solenoids as single digits in the spacing of their header, then
// the application's value columns.
#include <cstddef>

#include "apps/common/LogColumns.h"

class cTankNetworkApp;

// Fills out (room for kClockColumns + 4 + nSolenoids + nValues) and returns the
// count. flagHeaders carries the header line's text up to each flag's name.
std::size_t TankNetworkLogColumns(cLogColumn* out, const cTankNetworkApp& a, int nSolenoids,
                                  const char* const* flagHeaders, const cLogColumn* values, std::size_t nValues);

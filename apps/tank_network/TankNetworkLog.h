#pragma once
// The run-log pieces the three tank networks share: the flag columns after the
// clock, printed as single digits in the spacing of their header.
#include <cstddef>

#include "apps/common/LogColumns.h"

// Columns AUTO, LC1, LC2, DMC and then the solenoids (2 or 3) into out; the
// headers carry the header line's text up to each name. Returns the count.
std::size_t FlagColumns(cLogColumn* out, bool AUTO, bool LC1, bool LC2, bool DMC, const bool* solenoids,
                        int nSolenoids, const char* const* headers);

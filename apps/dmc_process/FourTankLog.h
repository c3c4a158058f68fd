#pragma once
// The run-log columns every four-tank rig writes first: AUTO, DMC, C1..C4 (PID loops
// selected), S1..S4 (solenoids), X1..X4, L1..L4, L1sp..L4sp. Each application spaces its
// header its own way, so the headers and formats are its table; the values are bound here.
//
// Usage (CODE_Io.cpp):
//   constexpr cLogHeading kRigHeadings[kRigLogColumns] = {{" AUTO", "       %1.0f"}, ...};
//   cLogColumn c[kLogColumns];
//   FillRigLogColumns(*this, kRigHeadings, c);   // then the application's own from c + kRigLogColumns
//   return WithClockColumns(c);
#include <cstddef>

#include "apps/common/LogColumns.h"
#include "apps/dmc_process/FourTankRig.h"

constexpr std::size_t kRigLogColumns = 2 + 5 * cFourTankRig::kTanks;

// A column's text in the header line and its format, with the spacing before each.
struct cLogHeading {
    const char* header;
    const char* format;
};

// out[0 .. kRigLogColumns) from the rig's present values under headings.
void FillRigLogColumns(const cFourTankRig& rig, const cLogHeading (&headings)[kRigLogColumns], cLogColumn* out);

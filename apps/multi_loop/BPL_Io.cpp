// BPL: real-plant exchange and run log.
#include "apps/multi_loop/BPL.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

// Passed to ExchangeFiredIO alongside the six analog inputs below.
constexpr int kFileInputs = 6;
constexpr double kFilterWeight = 0.5;

} // namespace

void cBPL::ExchangeIO()
{
    // The third field is 100 for the flows, level and pressure and 10 for the oxygen, matching the
    // first-time spanFlow and spanO2.
    const cAnalogInput in[] = {
        {0, &Fair, 100.0},  {1, &Lboiler, 100.0}, {2, &Pboiler, 100.0},
        {3, &Ffuel, 100.0}, {4, &Fbfw, 100.0},    {5, &Ao2, 10.0},
    };
    // The valves go to the boards on channels 4..6 and fill slots 0..2, the three values
    // "FileOutput.txt" carries.
    const cFiredOutput out[] = {
        {4, 0, &Vbfw, 100.0},
        {5, 1, &Vfuel, 100.0},
        {6, 2, &Vair, 100.0},
    };
    // The counts are taken from the arrays, so adding an entry needs no further change here.
    ExchangeFiredIO(kFileInputs, in, sizeof in / sizeof in[0], out, sizeof out / sizeof out[0], kFilterWeight);
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cBPL& x)
{
    // The column order is the log's order. The header and every line are built from this list, so
    // they stay aligned.
    const cLogColumn c[] = {
        {"  Fbfw", x.Fbfw, " %7.2f"},
        {"    Fbfwsp", x.Fbfwsp, " %7.2f"},
        {"  Ffuel", x.Ffuel, " %7.2f"},
        {"    Ffuelsp", x.Ffuelsp, " %7.2f"},
        {" Fair", x.Fair, " %7.2f"},
        {"    Fair_sp", x.Fair_sp, " %7.2f"},
        {" Lboiler", x.Lboiler, " %7.2f"},
        {" Lblr_sp", x.Lblr_sp, " %7.2f"},
        {" Pboiler", x.Pboiler, " %7.2f"},
        {" Pblr_sp", x.Pblr_sp, " %7.2f"},
        {" Ao2", x.Ao2, " %7.2f"},
        {"    Ao2_sp", x.Ao2_sp, " %7.2f"},
        {" Vbfw", x.Vbfw, " %7.2f"},
        {"    Vfuel", x.Vfuel, " %7.2f"},
        {"   Vair", x.Vair, " %7.2f"},
        {"    Fsteam", x.Fsteam, " %7.2f"},
        {"  Rairfuel", x.Rairfuel, " %7.2f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cBPL::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cBPL::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

// FFA: real-plant exchange and run log.
#include "apps/multi_loop/FFA.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

constexpr int kFileInputs = 4;
constexpr double kFilterWeight = 0.5;

} // namespace

void cFFA::ExchangeIO()
{
    const cAnalogInput in[] = {
        {0, &Fair, span},
        {1, &Tproc, span},
        {2, &Pfuel, span},
        {3, &Ffuel, span},
    };
    // The valve and the damper go to the boards on channels 4 and 5 and fill slots 0 and 1,
    // the two values "FileOutput.txt" carries.
    const cFiredOutput out[] = {
        {4, 0, &Vfuel, span},
        {5, 1, &Vair, span},
    };
    ExchangeFiredIO(kFileInputs, in, sizeof in / sizeof in[0], out, sizeof out / sizeof out[0], kFilterWeight);
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cFFA& x)
{
    const cLogColumn c[] = {
        {"  Ffuel", x.Ffuel, " %7.2f"},
        {"    Ffuelsp", x.Ffuelsp, " %7.2f"},
        {" Fair", x.Fair, " %7.2f"},
        {"    Fair_sp", x.Fair_sp, " %7.2f"},
        {" Tproc", x.Tproc, " %7.2f"},
        {"   Tproc_sp", x.Tproc_sp, " %7.2f"},
        {" Pfuel", x.Pfuel, " %7.2f"},
        {" Pfuel_sp", x.Pfuel_sp, " %7.2f"},
        {"  Vfuel", x.Vfuel, " %7.2f"},
        {"   Vair", x.Vair, " %7.2f"},
        {"    Fproc", x.Fproc, " %7.2f"},
        {"  Rairfuel", x.Rairfuel, " %7.2f"},
        {" Rairfuel_sp", x.Rairfuel_sp, " %7.2f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cFFA::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cFFA::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

// FFA: real-plant exchange and run log.
#include "apps/multi_loop/FFA.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

constexpr int kFileInputs = 4;
constexpr int kFileOutputs = 2;
constexpr double kFilterWeight = 0.5;

const char kHeader[] =
    "   h    m    s  t_elapsed[s]  Ffuel    Ffuelsp Fair    Fair_sp Tproc   Tproc_sp Pfuel Pfuel_sp  Vfuel   "
    "Vair    Fproc  Rairfuel Rairfuel_sp\n";

const char kLineFormat[] = "%4d %4d %4d %8.0f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f "
                           "%7.2f %7.2f\n";

} // namespace

void cFFA::ExchangeIO()
{
    const cAnalogInput in[] = {
        {0, &Fair, span},
        {1, &Tproc, span},
        {2, &Pfuel, span},
        {3, &Ffuel, span},
    };
    // The valve and the damper go to the boards on channels 4 and 5. With File-IO on they
    // also fill slots 0 and 1, the two values "FileOutput.txt" carries; otherwise those
    // slots stay 0.
    static const double zero = 0.0;
    const bool fileIO = theApp.m_bFileIO;
    const cAnalogOutput out[] = {
        {4, &Vfuel, span},
        {5, &Vair, span},
        {0, fileIO ? &Vfuel : &zero, span},
        {1, fileIO ? &Vair : &zero, span},
    };
    ExchangeStandardIO(kFileInputs, kFileOutputs, in, sizeof in / sizeof in[0], out, sizeof out / sizeof out[0],
                       kFilterWeight);
}

void cFFA::PrintHeader(FILE* log)
{
    PrintLogHeader(log, kHeader);
}

void cFFA::PrintLine(FILE* log)
{
    PrintLogLine(log, kLineFormat, Ffuel, Ffuelsp, Fair, Fair_sp, Tproc, Tproc_sp, Pfuel, Pfuel_sp, Vfuel, Vair,
                 Fproc, Rairfuel, Rairfuel_sp);
}

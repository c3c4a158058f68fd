// DMC: real-plant exchange and run log.
#include "apps/dmc/DMC.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

constexpr int kFileInputs = 3;
constexpr int kFileOutputs = 2;
constexpr double kFilterWeight = 0.5;

// The run log's columns: dTA and dTB as the last Step saw them, the rest as the panel has them.
auto LogColumns(const cDMC& x)
{
    const cLogColumn c[] = {
        {"    dTA", x.dTAStep, " %12.3f"},
        {"          dTB", x.dTBStep, " %12.3f"},
        {"            R", x.dR, " %12.3f"},
        {"            Q", x.dQ, " %12.3f"},
        {"            F", x.dF, " %12.3f"},
        {"         dTAsp", x.dTAsp, " %12.3f"},
        {"        dTBsp     ", x.dTBsp, " %12.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cDMC::ExchangeIO()
{
    const cAnalogInput in[] = {{0, &dTA, dTASpan}, {1, &dTB, dTBSpan}, {2, &dF, dFSpan}};
    const cAnalogOutput out[] = {{0, &dR, dRSpan}, {1, &dQ, dQSpan}};
    ExchangeStandardIO(kFileInputs, kFileOutputs, in, 3, out, 2, kFilterWeight);
}

void cDMC::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cDMC::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

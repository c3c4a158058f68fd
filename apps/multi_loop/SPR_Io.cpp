// SPR: real-plant exchange and run-log lines.
#include "apps/multi_loop/SPR.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"

void cSPR::ExchangeIO()
{
    // T08 is not measured. The disturbances read here hold until the next step recomputes
    // them from base and noise; Kappa, T00 and T26 keep the measured values.
    const cAnalogInput in[] = {
        {0, &Kappa, spanKappa}, {1, &F01, spanF01}, {2, &F05, spanF05}, {3, &F11, spanF11},
        {4, &C30, spanC30},     {5, &T00, spanT00}, {6, &T12, spanT12}, {7, &T26, spanT26},
    };
    const cAnalogOutput out[] = {{0, &FHS, spanFHS}};
    ExchangeStandardIO(8, 1, in, 8, out, 1, 0.5);
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cSPR& x)
{
    const cLogColumn c[] = {
        {"     Kappa", x.Kappa, " %12.3f"},
        {"        Kappa_sp", x.Kappa_sp, " %12.3f"},
        {"     Kappa_raw", x.Kappa_raw, " %12.3f"},
        {"    Kappa_corr", x.Kappa_corr, " %12.3f"},
        {"   Kappa_ult_corr", x.Kappa_ult_corr, " %12.3f"},
        {" Kappa_samp", x.Kappa_samp, " %12.3f"},
        {"  Error", x.Error, " %12.3f"},
        {"        Error_smooth", x.Error_smooth, " %12.3f"},
        {" C30", x.C30, " %12.3f"},
        {"         F01", x.F01, " %12.3f"},
        {"           F05", x.F05, " %12.3f"},
        {"          F11", x.F11, " %12.3f"},
        {"           T00", x.T00, " %12.3f"},
        {"          T08", x.T08, " %12.3f"},
        {"          T12", x.T12, " %12.3f"},
        {"          T26", x.T26, " %12.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cSPR::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cSPR::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

// SPR: real-plant exchange and run-log lines.
#include "apps/multi_loop/SPR.h"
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

void cSPR::PrintHeader(FILE* log)
{
    PrintLogHeader(log,
        "   h    m    s  t_elapsed[s]     Kappa        Kappa_sp     Kappa_raw    Kappa_corr   Kappa_ult_corr Kappa_samp  Error        Error_smooth C30         F01           F05          F11           T00          T08          T12          T26\n");
}

void cSPR::PrintLine(FILE* log)
{
    PrintLogLine(log,
        "%4d %4d %4d %8.0f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f\n",
        Kappa, Kappa_sp, Kappa_raw, Kappa_corr, Kappa_ult_corr, Kappa_samp, Error, Error_smooth, C30, F01, F05, F11,
        T00, T08, T12, T26);
}

// SCD: real-plant exchange and run log.
#include "apps/multi_loop/SCD.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

constexpr int kFileInputs = 16;
constexpr int kFileOutputs = 8;
constexpr double kFilterWeight = 0.95;
constexpr double kF3FilterWeight = 0.5;

// Transmitters with their own offsets and ranges.
double FlowF1(double scaled) { return scaled + 2.0; }          // m_dIn[9] x 100 + 2
double LevelL1(double scaled) { return scaled + 127.2; }       // m_dIn[0] x 780 + 127.2
double LevelL2(double scaled) { return -26.56 - scaled; }      // -26.56 - m_dIn[1] x 770.2
// The measurements the plant has no input channel for: raw value 0.
double NoChannel(double) { return 0.0; }

} // namespace

void cSCD::ExchangeIO()
{
    CKestrelApp& a = theApp;
    // Decided before the exchange: the first exchange after configuration and NO FILTER
    // take raw values.
    const bool raw = a.m_bIOIdle || !a.m_bFilter;

    const cAnalogInput in[] = {
        {9, &F1, 100.0, &FlowF1},
        {0, &L1, 780.0, &LevelL1},
        {1, &L2, 770.2, &LevelL2},
        {0, &L3, 1.0, &NoChannel},
        {0, &T2, 1.0, &NoChannel},
        {0, &T11, 1.0, &NoChannel},
        {0, &T12, 1.0, &NoChannel},
        {0, &T14, 1.0, &NoChannel},
        {0, &T19, 1.0, &NoChannel},
        {0, &T20, 1.0, &NoChannel},
        {0, &T30, 1.0, &NoChannel},
        {0, &T31, 1.0, &NoChannel},
    };

    // The on/off output advances once per exchange; it depends on V4 and the time only.
    m_tp.Advance(a.m_dTime, V4 / V4Span);

    const double one = 1.0;
    const double v3Inverted = 1.0 - V3 / V3Span;
    const double tpOutput = 1.0 - (m_tp.tpOn ? 1.0 : 0.0);
    const double vt12Inverted = 1.0 - VT12 / VT12Span;
    const cAnalogOutput out[] = {
        {0, &V1, V1Span},   {1, &V11, V11Span}, {2, &VT31, VT31Span}, {3, &v3Inverted, 1.0},
        {4, &one, 1.0},     {5, &V2, V2Span},   {6, &tpOutput, 1.0},  {7, &vt12Inverted, 1.0},
    };
    ExchangeStandardIO(kFileInputs, kFileOutputs, in, sizeof in / sizeof in[0], out, sizeof out / sizeof out[0],
                       kFilterWeight);

    // F3 has no input channel either, but its own filter weight.
    F3 = raw ? 0.0 : kF3FilterWeight * F3 + (1.0 - kF3FilterWeight) * 0.0;
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cSCD& x)
{
    const cLogColumn c[] = {
        {"  F01", x.F1, "  %7.2f"},
        {"      F01sp", x.F1sp, "  %7.2f"},
        {"   L01", x.L1, "  %7.2f"},
        {"      L01_sp", x.L1sp, "  %7.2f"},
        {"   L02", x.L2, "  %7.2f"},
        {"     L02_sp", x.L2sp, "  %7.2f"},
        {"   V01", x.V1, "  %7.2f"},
        {"     V01_SIG", x.Fss, "  %7.2f"},   // V01_SIG is Fss: logged under both names
        {"   V11", x.V11, "  %7.2f"},
        {"      Fss", x.Fss, "  %7.2f"},
    };
    return WithClockColumns(c, kLogClockWide);
}

} // namespace

void cSCD::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cSCD::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

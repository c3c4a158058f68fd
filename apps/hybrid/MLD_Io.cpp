// MLD's plant exchange and run log.
#include "apps/hybrid/MLD.h"

#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"

namespace {

// This is passed as ExchangeStandardIO's last argument.
constexpr double kFilterWeight = 0.8;

// Header and line both use this one list, so their columns stay in the same order.
auto Columns(const cMLD& m)
{
    constexpr int A = cMLD::A;
    // Only bed A and the tank are logged. Totals[A][0..3] become wwA1..wwA4 and Totals[A][4..7]
    // become WWA1..WWA4.
    const cLogColumn c[] = {
        {" autoA", double(m.AutoA), "        %1.0f"},
        {"    PA", m.BedP[A], "    %5.3f"},
        {"      WA", m.TotAds[A], "  %6.0f"},
        {"      YA4", m.yFeedEnd[A], "   %6.2f"},
        {"     YAm", m.yMid[A], "  %6.2f"},
        {"     YA2", m.yProdEnd[A], "  %6.2f"},
        {"     wwA1", m.Totals[A][0], "  %6.0f"},
        {"    wwA2", m.Totals[A][1], "  %6.0f"},
        {"    wwA3", m.Totals[A][2], "  %6.0f"},
        {"    wwA4", m.Totals[A][3], "  %6.0f"},
        {"    WWA1", m.Totals[A][4], "  %6.0f"},
        {"    WWA2", m.Totals[A][5], "  %6.0f"},
        {"    WWA3", m.Totals[A][6], "  %6.0f"},
        {"    WWA4", m.Totals[A][7], "  %6.0f"},
        {"    T_C_SP", m.TankYsp, "  %6.2f"},
        {"  T_C", m.TankY, "  %6.2f"},
        {"     T_L_SP", m.TankLsp, "  %6.0f"},
        {"  T_L", m.TankL, "  %6.0f"},
        {"     ModeA", double(m.Mode[A]), "  %6.0f"},
        {"   LPResA", double(m.NoPlan[A]), "  %6.0f  "},
    };
    return WithClockColumns(c, kLogClockNarrow);
}

} // namespace

void cMLD::ExchangeIO()
{
    // Channels 0..3 read bed A's product and feed ends, then bed B's, with IoSpan[10..13].
    const cAnalogInput in[4] = {
        {0, &yProdEnd[A], IoSpan[10]},
        {1, &yFeedEnd[A], IoSpan[11]},
        {2, &yProdEnd[B], IoSpan[12]},
        {3, &yFeedEnd[B], IoSpan[13]},
    };
    // The flow settings of the entry gauges, whatever the valve states.
    const cAnalogOutput out[4] = {
        {0, &ManualFlow[1][A], IoSpan[2]},
        {1, &ManualFlow[1][B], IoSpan[3]},
        {2, &ManualFlow[3][A], IoSpan[6]},
        {3, &ManualFlow[3][B], IoSpan[7]},
    };
    // The counts match the four inputs and four outputs defined above.
    ExchangeStandardIO(4, 4, in, 4, out, 4, kFilterWeight);
}

void cMLD::PrintHeader(FILE* log)
{
    WriteLogHeader(log, Columns(*this));
}

void cMLD::PrintLine(FILE* log)
{
    WriteLogLine(log, Columns(*this));
}

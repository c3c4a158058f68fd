/*
 * Stateless helpers map flow demand to valve position and test the trip; cTimeProportionedOutput
 * keeps its accumulators between calls, so Advance runs once per exchange.
 */
#include "apps/multi_loop/SCD_Protections.h"

double ValvePositionForFlow(double u, double previousDemand, double span)
{
    // Example: u = 100 after 90 takes the opening curve, (100 + 58.96) / 1.992 ≈ 79.8, which is
    // then clamped to [0, span].
    const double v = (u >= previousDemand) ? (u + 58.96) / 1.992 : (u + 31.05) / 1.962;
    const double m = (v < span) ? v : span;
    return (m > 0.0) ? m : 0.0;
}

double FlowAtValvePosition(double v)
{
    return 0.5 * ((1.962 * v - 31.45) + (1.992 * v - 58.96));
}

bool OverTemperature(const double* temperatures, int n)
{
    for (int i = 0; i < n; ++i)
        if (temperatures[i] > kTripTemperature)
            return true;
    return false;
}

void cTimeProportionedOutput::Advance(double t, double duty)
{
    const double sinceOn = t - tpOnTime;
    const double sinceOff = t - tpOffTime;
    tpDemand += duty;
    if (tpOn)
        tpOnCount += 1.0;
    if (tpOnCount < tpDemand && !tpOn && sinceOff > kMinPeriod) {
        tpOn = true;
        tpOnTime = t;
    }
    if (tpOnCount > tpDemand && tpOn && sinceOn > kMinPeriod) {
        tpOn = false;
        tpOffTime = t;
    }
}

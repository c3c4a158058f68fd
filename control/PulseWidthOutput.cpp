/*
 * Turns a demand into on/off ticks: each tick that is on adds dt to dCredit, and each wrapped
 * period takes the duty's share of the period back out of it.
 */
#include "control/PulseWidthOutput.h"

#include <cmath>

bool cPulseWidthOutput::Tick(double x, double xmax, double dt)
{
    dDuty = x / xmax;
    // An infinite duty is also set to 0, not only a duty that is not a number.
    if (!std::isfinite(dDuty))
        dDuty = 0.0;
    dAcc += dt;
    if (dAcc > dPeriod) {
        dAcc -= dPeriod;
        dCredit -= dDuty * dPeriod;
    }
    if (dDuty * dPeriod > dCredit) {
        dCredit += dt;
        return true;
    }
    return false;
}

void cPulseWidthOutput::Reset()
{
    StartPeriod();
    dDuty = 0.0;
}

void cPulseWidthOutput::StartPeriod()
{
    dAcc = 0.0;
    dCredit = 0.0;
}

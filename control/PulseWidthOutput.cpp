#include "control/PulseWidthOutput.h"

#include <cmath>

bool cPulseWidthOutput::Tick(double x, double xmax, double dt)
{
    dDuty = x / xmax;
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
    dAcc = 0.0;
    dCredit = 0.0;
    dDuty = 0.0;
}

void cPulseWidthOutput::StartPeriod()
{
    // A wrap charges a whole period; a period cut short owes only its share of it.
    dCredit -= dDuty * dAcc;
    dAcc = 0.0;
}

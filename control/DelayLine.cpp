/*
 * A five-slot ring: Push fills every slot when the index is out of range, otherwise overwrites the
 * next slot.
 */
#include "control/DelayLine.h"

double cDelayLine::Push(double reading)
{
    if (nDelayIndex < 0 || nDelayIndex >= kSlots) {
        for (double& v : dValue)
            v = reading;
        nDelayIndex = 0;
        return reading;
    }
    nDelayIndex = (nDelayIndex + 1) % kSlots;
    dValue[nDelayIndex] = reading;
    // Four slots back is one slot on.
    return dValue[(nDelayIndex + 1) % kSlots];
}

/*
 * Laboratory sample slots form a ring, each passing from requested to drawing to analysing; Run
 * advances them once per step, RequestNext claims the next slot not Busy after sampleSlot, and
 * hand requests pass HandRequestRefusal first. sampleSlot of -1 means none used since Clear.
 */
#include "apps/multi_loop/SprSamples.h"

void cLabSamples::Clear()
{
    for (int i = 0; i < kSlots; ++i) {
        sampleRequested[i] = false;
        sampleDrawing[i] = false;
        sampleAnalysing[i] = false;
        sampleTime[i] = 0.0;
    }
    sampleSlot = -1;
    lockOn = true;
}

bool cLabSamples::RequestNext()
{
    int slot = sampleSlot;
    for (int tries = 0; tries < kSlots; ++tries) {
        // From -1 the first try is slot 0; after kSlots busy slots it fails and sampleSlot stays.
        slot = (slot + 1) % kSlots;
        if (Busy(slot))
            continue;
        sampleSlot = slot;
        sampleRequested[slot] = true;
        sampleDrawing[slot] = false;
        sampleAnalysing[slot] = false;
        sampleTime[slot] = 0.0;
        return true;
    }
    return false;
}

const char* cLabSamples::HandRequestRefusal() const
{
    if (lockOn)
        return "SAMPLE refused: LOCK is on, samples are taken automatically";
    if (sampleSlot != -1 && sampleRequested[sampleSlot])
        return "SAMPLE refused: the sample requested last has not been taken yet";
    if (sampleSlot != -1 && sampleDrawing[sampleSlot])
        return "SAMPLE refused: a sample is still being drawn";
    for (int i = 0; i < kSlots; ++i)
        if (!Busy(i))
            return nullptr;
    return "SAMPLE refused: all ten sample slots are waiting for their results";
}

bool cLabSamples::RequestByHand()
{
    return HandRequestRefusal() == nullptr && RequestNext();
}

void cLabSamples::Run(double t, double kappaBias, double Kappa, double& Kappa_samp, double& Error)
{
    // With LOCK on, a request is made when no slot has been used yet or kLockInterval has passed
    // since the current slot's time.
    if (lockOn && (sampleSlot == -1 || t - sampleTime[sampleSlot] >= kLockInterval))
        RequestNext();

    if (sampleSlot != -1) {
        const int s = sampleSlot;
        // Zero Kappa_samp means no draw in progress; kappaBias at this moment is stored as the
        // slot's error, delivered when its analysis ends.
        if (sampleRequested[s] && Kappa_samp == 0.0) {
            sampleError[s] = kappaBias;
            sampleTime[s] = t;
            sampleDrawing[s] = true;
            sampleRequested[s] = false;
        }
        if (sampleDrawing[s]) {
            if (Kappa_samp == 0.0)
                Kappa_samp = Kappa;
            if (t - sampleTime[s] > kDrawTime) {
                sampleDrawing[s] = false;
                sampleAnalysing[s] = true;
                Kappa_samp = 0.0;
            }
        }
    }

    for (int i = 0; i < kSlots; ++i)
        if (sampleAnalysing[i] && t - sampleTime[i] >= kAnalysisTime) {
            Error = sampleError[i];
            sampleAnalysing[i] = false;
        }
}

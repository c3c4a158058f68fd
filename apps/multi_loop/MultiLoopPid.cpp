/*
 * Holds a faceplate copy of one selected loop's ranges, tunings and mode flags, takes user entries
 * from the faceplate callbacks, and writes them into the loop group at the next display refresh.
 * Entry callbacks only record a fraction, a value, a pending flag and the loop the entry was made
 * for. Tuning setters instead write the selected loop's arrays at once. Each display pass calls
 * RefreshFaceplateValues, then FillFaceplateReadouts, then RefreshFaceplate. That last call
 * colours the buttons, redraws the switch and sliders when the selection changed or a refresh was
 * requested, and finally applies the pending entries through the bound pointers.
 */
#include "apps/multi_loop/MultiLoopPid.h"

#include "platform/display/Panel.h"

namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);

} // namespace

void cMultiLoopPid::Configure(int loops, const cMultiLoopPolicy& p)
{
    cLoopGroup::Configure(loops, p.rules);
    policy = p;
}

// ---- modes ---------------------------------------------------------------------------------

void cMultiLoopPid::SetLoopMode(int position, int previous)
{
    const int s = selLoop;
    // The position being left turns off before any branch runs, so a refused AUTO R press still
    // leaves it off until the next refresh.
    SetControlColour(hPanel, idMode, policy.offColour, previous);

    // A loop the faceplate shows in AUTO R follows its master: the switch refuses it.
    if (position == kAutoLocal && !fpAutoRemote) {
        SwitchMode(s, kAutoLocal);
        fpAutoLocal = true;
        fpAutoRemote = false;
        SetControlColour(hPanel, idMode, kYellow, kAutoLocal);
    } else if (position == kManual && !fpAutoRemote) {
        SwitchMode(s, kManual);
        fpAutoLocal = false;
        fpAutoRemote = false;
        SetControlColour(hPanel, idMode, policy.manualColour, kManual);
    }
    // AUTO R is entered only through a master; the switch is put back at the next refresh.
    faceplateRefresh = true;
}

// ---- entries -------------------------------------------------------------------------------

void cMultiLoopPid::SelectLoop(int k)
{
    // Out-of-range indexes are ignored, so selLoop always stays a valid loop index.
    if (k >= 0 && k < nLoops)
        selLoop = k;
}

void cMultiLoopPid::RecordEntry(double fraction, double hi, double& frac, double& value, bool& entered, int& loop)
{
    frac = fraction;
    // Scales by hi alone: fraction 0.4 of hi 100 records 40. Recording selLoop ties the entry to
    // the loop shown now.
    value = fraction * hi;
    entered = true;
    loop = selLoop;
}

void cMultiLoopPid::EnterPV(double fraction, bool entryFb)
{
    // With ENTRY f/b off, the move is dropped and each refresh puts the PV slider back.
    if (policy.pvEntry && entryFb)
        RecordEntry(fraction, fpPvHi, fpPvFrac, fpPvValue, pvEntered, pvEntryLoop);
}

void cMultiLoopPid::EnterSP(double fraction)
{
    // While AUTO R is shown the master owns the setpoint, and refresh overwrites the SP slider. SP
    // uses the PV range.
    if (!fpAutoRemote)
        RecordEntry(fraction, fpPvHi, fpSpFrac, fpSpValue, spEntered, spEntryLoop);
}

void cMultiLoopPid::EnterOutput(double fraction)
{
    // Output is entered only in MANUAL. In either AUTO mode, refresh moves the slider to the
    // computed output.
    if (!fpAutoLocal && !fpAutoRemote)
        RecordEntry(fraction, fpOutHi, fpOutFrac, fpOutValue, outEntered, outEntryLoop);
}

// Tunings are not pending entries: they reach the loop's arrays immediately.
void cMultiLoopPid::SetKc(double v) { fpKc = Kc[selLoop] = v; }
void cMultiLoopPid::SetTi(double v) { fpTi = Ti[selLoop] = v; }
void cMultiLoopPid::SetTd(double v) { fpTd = Td[selLoop] = v; }
void cMultiLoopPid::SetTf(double v) { fpTf = Tf[selLoop] = v; }

void cMultiLoopPid::SetDerivMode(bool pressed)
{
    SetControlColour(hPanel, idDiff, pressed ? RGB(255, 102, 255) : policy.offColour, 0);
    fpDerivOnError = pressed;
    derivOnError[selLoop] = pressed;
}

double cMultiLoopPid::OutFraction(int k, double v) const
{
    // For example, lo 0, hi 200 and v 50 give 0.25.
    return (v - outLo[k]) / (outHi[k] - outLo[k]);
}

double cMultiLoopPid::PvFraction(int k, double v) const
{
    return (v - pvLo[k]) / (pvHi[k] - pvLo[k]);
}

void cMultiLoopPid::LoadFaceplate(int k)
{
    fpOutHi = outHi[k];
    fpOutLo = outLo[k];
    fpPvHi = pvHi[k];
    fpPvLo = pvLo[k];
    fpKc = Kc[k];
    fpTi = Ti[k];
    fpTd = Td[k];
    fpTf = Tf[k];
    fpDerivOnError = derivOnError[k];
    fpAutoLocal = autoLocal[k];
    fpAutoRemote = autoRemote[k];
}

void cMultiLoopPid::StartFaceplate(int loop, bool raisePvEntry)
{
    // An invalid loop falls back to 0. Setting shownLoop to -1 forces the first refresh to redraw
    // the switch and sliders.
    selLoop = (loop >= 0 && loop < nLoops) ? loop : 0;
    shownLoop = -1;
    const int k = selLoop;
    LoadFaceplate(k);
    fpOutValue = *OutEntryTarget(k);
    fpPvValue = *bind[k].pv;
    fpSpValue = *bind[k].sp;
    fpOutFrac = OutFraction(k, fpOutValue);
    fpPvFrac = PvFraction(k, fpPvValue);
    fpSpFrac = PvFraction(k, fpSpValue);
    // Marking the present values as entries makes the first refresh write them back unchanged (the
    // output goes to outEntry when it is bound, else out).
    spEntered = true;
    outEntered = true;
    pvEntered = raisePvEntry;
    spEntryLoop = outEntryLoop = pvEntryLoop = k;
}

// ---- faceplate refresh -----------------------------------------------------------------------

void cMultiLoopPid::RefreshFaceplateValues()
{
    const int k = selLoop;
    LoadFaceplate(k);
    // While an OUT entry waits under outFromFraction, the user's fraction is kept rather than
    // replaced by the live output.
    if (!(policy.outFromFraction && outEntered))
        fpOutFrac = OutFraction(k, outNow[k]);
    fpPvFrac = PvFraction(k, pvNow[k]);
    fpSpFrac = PvFraction(k, spNow[k]);
}

void cMultiLoopPid::FillFaceplateReadouts(double* record) const
{
    const int k = selLoop;
    // Loop 2 with base 1 reads 3.
    record[1] = k + policy.loopNumberBase;
    if (policy.readoutsFromFractions) {
        // A fraction of 0.5 with hi 200 shows 100.
        record[13] = fpOutFrac * fpOutHi;
        record[14] = fpPvFrac * fpPvHi;
        record[15] = fpSpFrac * fpPvHi;
    } else {
        record[13] = outNow[k];
        record[14] = pvNow[k];
        record[15] = spNow[k];
    }
    record[16] = fpKc;
    record[17] = fpTi;
    record[18] = fpTd;
    record[19] = fpTf;
}

void cMultiLoopPid::RefreshFaceplate(bool entryFb, wall_time_t now)
{
    const COLORREF off = policy.offColour;

    // Blink: with whole seconds the phase flips once per wall second.
    if (static_cast<double>(now) - blinkStamp > 0.333) {
        blinkPhase = !blinkPhase;
        blinkStamp = static_cast<double>(now);
    }

    for (int k = 0; k < nLoops; ++k) {
        COLORREF c = policy.buttonColour;
        // Precedence: the selected loop blinks red in the off phase, otherwise AUTO L is yellow,
        // AUTO R green, and anything else gets the button colour.
        if (k == selLoop && !blinkPhase)
            c = RGB(255, 0, 0);
        else if (autoLocal[k])
            c = kYellow;
        else if (autoRemote[k])
            c = RGB(0, 255, 0);
        SetControlColour(hPanel, idLoop[k], c, 0);
    }

    // Redrawing only on a selection change or a requested refresh keeps a slider the user is
    // dragging from being overwritten every pass.
    if (selLoop != shownLoop || faceplateRefresh) {
        // The switch at the loop's mode: that position in the mode's colour, the others off.
        const eLoopMode mode = FaceplateMode();
        const COLORREF modeColour[3] = {kYellow, RGB(0, 255, 0), policy.manualColour};
        SetControlState(hPanel, idMode, mode);
        for (int p = kAutoLocal; p <= kManual; ++p)
            SetControlColour(hPanel, idMode, p == mode ? modeColour[p] : off, p);
        // DIFF state 0 means pressed and 1 released. The state is set only when the shown state
        // disagrees.
        const int shown = GetControlState(hPanel, idDiff);
        if (fpDerivOnError && shown == 0)
            SetControlState(hPanel, idDiff, 0);        // show pressed
        else if (!fpDerivOnError && shown == 1)
            SetControlState(hPanel, idDiff, 1);        // show released
        SetControlColour(hPanel, idDiff, fpDerivOnError ? RGB(255, 102, 255) : off, 0);
        SetSliderValue(hPanel, idSP, fpSpFrac);
        SetSliderValue(hPanel, idOut, fpOutFrac);
        SetSliderValue(hPanel, idKc, fpKc);
        SetSliderValue(hPanel, idTi, fpTi);
        SetSliderValue(hPanel, idTd, fpTd);
        SetSliderValue(hPanel, idTf, fpTf);
        faceplateRefresh = false;
        shownLoop = selLoop;
    }

    // Under ENTRY f/b the PV slider is the user's input and stays where it was put.
    if (!entryFb)
        SetSliderValue(hPanel, idPV, fpPvFrac);
    if (fpAutoRemote)
        SetSliderValue(hPanel, idSP, fpSpFrac);
    if (fpAutoLocal || fpAutoRemote)
        SetSliderValue(hPanel, idOut, fpOutFrac);

    // A just-entered setpoint shows at the old place until a pass has copied it.
    if (policy.spReadBack) {
        // A tolerance of 0.001 in fraction units avoids resetting the slider for rounding
        // differences.
        GetSliderValue(hPanel, idSP, &spSliderValue);
        const double d = spSliderValue - fpSpFrac;
        if (d > 0.001 || d < -0.001)
            SetSliderValue(hPanel, idSP, fpSpFrac);
    }

    // Each entry lands on the loop it was recorded for, even if the selection has changed since.
    if (spEntered) {
        *bind[spEntryLoop].sp = fpSpValue;
        spEntered = false;
    }
    if (outEntered) {
        // The output is recomputed from the held fraction: 0.3 with hi 100 writes 30.
        if (policy.outFromFraction)
            fpOutValue = fpOutFrac * fpOutHi;
        *OutEntryTarget(outEntryLoop) = fpOutValue;
        outEntered = false;
    }
    // pvNow is updated as well, so the next RefreshFaceplateValues computes a PV fraction matching
    // the entry.
    if (pvEntered && entryFb) {
        pvNow[pvEntryLoop] = fpPvValue;
        *bind[pvEntryLoop].pv = fpPvValue;
        pvEntered = false;
    }
}

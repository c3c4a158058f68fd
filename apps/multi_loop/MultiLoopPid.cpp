#include "apps/multi_loop/MultiLoopPid.h"

#include "platform/display/Panel.h"

namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);

} // namespace

// ---- configuration -------------------------------------------------------------------------

void cMultiLoopPid::Configure(int loops, const cMultiLoopPolicy& p)
{
    nLoops = (loops < 0) ? 0 : (loops > kMaxLoops ? kMaxLoops : loops);
    policy = p;
}

void cMultiLoopPid::BindLoop(int k, const cLoopBinding& b)
{
    if (k < 0 || k >= kMaxLoops)
        return;
    bind[k] = b;
    // The ranges are captured again at every first step; set here so that the faceplate
    // never divides by an empty range before the first step.
    pvLo[k] = 0.0;
    pvHi[k] = b.pvSpan;
    outLo[k] = b.outLo;
    outHi[k] = b.outHi;
}

void cMultiLoopPid::ClearCascade()
{
    for (auto& row : cascadeMatrix)
        for (int& v : row)
            v = 0;
}

void cMultiLoopPid::SetMaster(int master, int slave)
{
    cascadeMatrix[master][slave] = 1;
    cascadeMatrix[slave][master] = -1;
}

void cMultiLoopPid::SetLoopDefaults(int k, const cLoopDefaults& d)
{
    Kc[k] = d.Kc;
    Ti[k] = d.Ti;
    Td[k] = d.Td;
    Tf[k] = d.Tf;
    derivOnError[k] = false;
    autoLocal[k] = d.autoLocal;
    autoRemote[k] = false;
}

// ---- tunings -------------------------------------------------------------------------------

bool cMultiLoopPid::CheckTunings()
{
    bool changed = false;
    for (int k = 0; k < nLoops; ++k)
        if (lastSeen[k].Check(Kc[k], Ti[k], Td[k], Tf[k], derivOnError[k]))
            changed = true;
    return changed;
}

void cMultiLoopPid::ComputeCoefficients()
{
    for (int k = 0; k < nLoops; ++k) {
        loops[k].SetTuning(Kc[k], Ti[k], Td[k], Tf[k], derivOnError[k]);
        loops[k].ComputeCoefficients(clock.T);
    }
}

// ---- running -------------------------------------------------------------------------------

void cMultiLoopPid::InitialiseLoops()
{
    for (int k = 0; k < nLoops; ++k) {
        const cLoopBinding& b = bind[k];
        loops[k].Track(*b.pv, *b.out);
        if (b.trackSetpoint)
            loops[k].r0 = loops[k].r1 = loops[k].r2 = *b.sp;
        pvLo[k] = 0.0;
        pvHi[k] = b.pvSpan;
        outLo[k] = b.outLo;
        outHi[k] = b.outHi;
        // The faceplate shows the loop's present values until the first pass.
        pvNow[k] = *b.pv;
        spNow[k] = *b.sp;
        outNow[k] = *b.out;
    }

    for (int k = 0; k < nLoops; ++k)
        autoRemote[k] = false;

    // In index order: a slave in AUTO L takes its master out of AUTO L, a master in
    // AUTO L puts its slaves into AUTO R. A slave visited before its master wins.
    for (int i = 0; i < nLoops; ++i) {
        if (autoLocal[i]) {
            for (int j = 0; j < nLoops; ++j) {
                if (cascadeMatrix[i][j] < 0)
                    autoLocal[j] = false;
                if (cascadeMatrix[i][j] > 0)
                    autoRemote[j] = true;
            }
        } else if (policy.firstStepFreesSlaves) {
            for (int j = 0; j < nLoops; ++j)
                if (cascadeMatrix[i][j] > 0 && autoRemote[j]) {
                    autoRemote[j] = false;
                    autoLocal[j] = true;
                }
        }
    }
}

int cMultiLoopPid::RunDuePasses(double time, bool& resync)
{
    int passes = 0;
    while (clock.Due(time, resync)) {
        RunControlPass();
        ++passes;
    }
    return passes;
}

void cMultiLoopPid::RunControlPass()
{
    if (SetCascadeSetpoints)
        SetCascadeSetpoints();

    for (int k = 0; k < nLoops; ++k) {
        pvNow[k] = *bind[k].pv;
        spNow[k] = *bind[k].sp;
        outNow[k] = *bind[k].out;
    }

    for (int k = 0; k < nLoops; ++k) {
        if (!IsAutomatic(k)) {
            if (ManualOutput)
                if (std::optional<double> v = ManualOutput(k))
                    outNow[k] = *v;
            loops[k].Track(pvNow[k], outNow[k]);
            if (AfterManualTrack)
                AfterManualTrack(k);
            continue;
        }
        outNow[k] = loops[k].Update(spNow[k], pvNow[k], outNow[k]);
        if (StoreOutput && StoreOutput(k, outNow[k]))
            continue;
        *bind[k].out = LimitRange(outNow[k], outLo[k], outHi[k]);
    }

    if (AfterControlPass)
        AfterControlPass();
}

// ---- modes ---------------------------------------------------------------------------------

void cMultiLoopPid::SetLoopMode(int position, int previous)
{
    const int s = selLoop;
    SetControlColour(hPanel, idMode, policy.offColour, previous);

    if (position == kAutoLocal && !fpAutoRemote) {
        autoLocal[s] = true;
        fpAutoLocal = true;
        for (int j = 0; j < nLoops; ++j) {
            if (cascadeMatrix[s][j] < 0) {            // j excludes s (its master, in SCD also a rival)
                autoLocal[j] = false;
                for (int k = 0; k < nLoops; ++k)
                    if (cascadeMatrix[j][k] > 0)      // every slave of j
                        autoRemote[k] = false;
            }
        }
        for (int j = 0; j < nLoops; ++j)
            if (cascadeMatrix[s][j] > 0) {            // a slave of s
                autoRemote[j] = true;
                autoLocal[j] = false;
            }
        autoRemote[s] = false;
        fpAutoRemote = false;
        SetControlColour(hPanel, idMode, kYellow, kAutoLocal);
    } else if (position == kManual && !fpAutoRemote) {
        for (int j = 0; j < nLoops; ++j)
            if (cascadeMatrix[s][j] > 0) {
                if (policy.manualFreesSlaves) {
                    if (autoRemote[j]) {
                        autoRemote[j] = false;
                        autoLocal[j] = true;
                    }
                } else {
                    autoRemote[j] = false;
                }
            }
        autoLocal[s] = false;
        autoRemote[s] = false;
        fpAutoLocal = false;
        fpAutoRemote = false;
        SetControlColour(hPanel, idMode, policy.manualColour, kManual);
    }
    // AUTO R is entered only through a master; a loop in AUTO R follows its master.
    faceplateRefresh = true;
}

// ---- entries -------------------------------------------------------------------------------

void cMultiLoopPid::SelectLoop(int k)
{
    if (k >= 0 && k < nLoops)
        selLoop = k;
}

void cMultiLoopPid::RecordEntry(double fraction, double hi, double& frac, double& value, bool& entered, int& loop)
{
    frac = fraction;
    value = fraction * hi;
    entered = true;
    loop = selLoop;
}

void cMultiLoopPid::EnterPV(double fraction, bool entryFb)
{
    if (policy.pvEntry && entryFb)
        RecordEntry(fraction, fpPvHi, fpPvFrac, fpPvValue, pvEntered, pvEntryLoop);
}

void cMultiLoopPid::EnterSP(double fraction)
{
    if (!fpAutoRemote)
        RecordEntry(fraction, fpPvHi, fpSpFrac, fpSpValue, spEntered, spEntryLoop);
}

void cMultiLoopPid::EnterOutput(double fraction)
{
    if (!fpAutoLocal && !fpAutoRemote)
        RecordEntry(fraction, fpOutHi, fpOutFrac, fpOutValue, outEntered, outEntryLoop);
}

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
    if (!(policy.outFromFraction && outEntered))
        fpOutFrac = OutFraction(k, outNow[k]);
    fpPvFrac = PvFraction(k, pvNow[k]);
    fpSpFrac = PvFraction(k, spNow[k]);
}

void cMultiLoopPid::FillFaceplateReadouts(double* record) const
{
    const int k = selLoop;
    record[1] = k + policy.loopNumberBase;
    if (policy.readoutsFromFractions) {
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
        if (k == selLoop && !blinkPhase)
            c = RGB(255, 0, 0);
        else if (autoLocal[k])
            c = kYellow;
        else if (autoRemote[k])
            c = RGB(0, 255, 0);
        SetControlColour(hPanel, idLoop[k], c, 0);
    }

    if (selLoop != shownLoop || faceplateRefresh) {
        // The switch at the loop's mode: that position in the mode's colour, the others off.
        const eLoopMode mode = FaceplateMode();
        const COLORREF modeColour[3] = {kYellow, RGB(0, 255, 0), policy.manualColour};
        SetControlState(hPanel, idMode, mode);
        for (int p = kAutoLocal; p <= kManual; ++p)
            SetControlColour(hPanel, idMode, p == mode ? modeColour[p] : off, p);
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
        GetSliderValue(hPanel, idSP, &spSliderValue);
        const double d = spSliderValue - fpSpFrac;
        if (d > 0.001 || d < -0.001)
            SetSliderValue(hPanel, idSP, fpSpFrac);
    }

    if (spEntered) {
        *bind[spEntryLoop].sp = fpSpValue;
        spEntered = false;
    }
    if (outEntered) {
        if (policy.outFromFraction)
            fpOutValue = fpOutFrac * fpOutHi;
        *OutEntryTarget(outEntryLoop) = fpOutValue;
        outEntered = false;
    }
    if (pvEntered && entryFb) {
        pvNow[pvEntryLoop] = fpPvValue;
        *bind[pvEntryLoop].pv = fpPvValue;
        pvEntered = false;
    }
}

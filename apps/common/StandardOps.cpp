/*
 * Carries out the application side of the shell verbs on theApp: it clears the data set handles
 * before the shell's first-time start, exchanges analog channels with the plant, fills the shell's
 * readout slots and finishes each display update. ExchangeStandardIO lets an observer, if one is
 * set, see the channel tables first. It then reads, converts, optionally delays and filters each
 * input into the application's variable, and scales and writes the outputs.
 */
#include "apps/common/StandardOps.h"

#include "apps/common/StandardPanel.h"
#include "control/DelayLine.h"
#include "platform/display/Panel.h"

void StartFirstTime(const cShellDefaults& d, DataSetHandle& trendSet, DataSetHandle& readoutSet)
{
    // Both handles are zeroed before the shell's first-time block runs.
    trendSet = 0;
    readoutSet = 0;
    StartFirstTime(d);
}

namespace {
ExchangeTableObserver g_tableObserver = nullptr;
} // namespace

void SetExchangeTableObserver(ExchangeTableObserver observer) { g_tableObserver = observer; }

void ExchangeStandardIO(int nFileInputs, int nFileOutputs, const cAnalogInput* inputs, int nInputs,
                        const cAnalogOutput* outputs, int nOutputs, double w)
{
    // The observer sees the tables before any configuration or read.
    if (g_tableObserver) g_tableObserver(nFileInputs, nFileOutputs, inputs, nInputs, outputs, nOutputs);
    CKestrelApp& a = theApp;
    if (a.m_bIOIdle)
        a.ConfigureIO();
    a.m_nFileInputs = nFileInputs;
    a.m_nFileOutputs = nFileOutputs;
    a.ReadInputs();
    // Values go in unfiltered while I/O is idle or the filter is off.
    const bool raw = a.m_bIOIdle || !a.m_bFilter;
    for (int i = 0; i < nInputs; ++i) {
        const cAnalogInput& in = inputs[i];
        // Example: a reading of 0.5 on a span of 100, with offset 0 and scale 1, gives 50;
        // convert, when set, replaces the offset and scale step.
        const double scaled = a.m_dIn[in.channel] * in.span;
        double value = in.convert ? in.convert(scaled) : (scaled - in.offset) * in.scale;
        if (in.delay) {
            const double delayed = in.delay->Push(value);
            // The delay line is pushed on every exchange; with delayOnlyFiltered, its output
            // replaces the value only while filtering.
            if (!in.delayOnlyFiltered || a.m_bFilter)
                value = delayed;
        }
        // A negative filterWeight selects the common w. Example: weight 0.5, old value 40 and new
        // value 50 store 45.
        const double weight = in.filterWeight >= 0.0 ? in.filterWeight : w;
        *in.value = raw ? value : weight * *in.value + (1.0 - weight) * value;
        if (in.derived && in.derive)
            *in.derived = in.derive(*in.value);
    }
    for (int i = 0; i < nOutputs; ++i) {
        const cAnalogOutput& out = outputs[i];
        // A flag channel writes 1 or 0 and skips scaling.
        if (out.flag) {
            a.m_dOut[out.channel] = *out.flag ? 1.0 : 0.0;
            continue;
        }
        // Example: value 30 on span 100 gives 0.3, or 0.7 when inverted.
        const double fraction = out.compute ? out.compute() : *out.value / out.span;
        a.m_dOut[out.channel] = out.inverted ? 1.0 - fraction : fraction;
    }
    a.WriteOutputs();
}

void FillShellReadouts(double* r)
{
    const CKestrelApp& a = theApp;
    r[4] = a.m_dSpeed;
    r[5] = a.m_dTime;
    r[6] = a.m_nClockHour;
    r[7] = a.m_nClockMinute;
    r[8] = a.m_nClockSecond;
    r[9] = a.m_dTrendSpanReq;
    r[10] = a.m_dStepInterval;
    r[12] = a.m_dRunId;
    r[20] = a.m_dLogInterval;
}

void FillTwoLoopReadouts(double* r, const double* Kc, const double* Ti, const double* Td, const double* Tf,
                         const double (&process)[7])
{
    FillShellReadouts(r);
    r[0] = Kc[0];
    r[1] = Kc[1];
    r[2] = Ti[0];
    r[3] = Ti[1];
    r[11] = Tf[0];
    r[23] = Tf[1];
    r[24] = Td[0];
    r[25] = Td[1];
    for (int k = 0; k < 7; ++k)
        r[13 + k] = process[k];
}

void UpdateDisplayTail(PanelHandle panel, const cStandardIds& ids, const bool* derivOnError, int nLoops,
                       COLORREF normalColour, bool& redrawAll)
{
    UpdateDisplayTail(
        {panel, ids.speed, ids.derivMode, derivOnError, nLoops, ids.lag, ids.log, normalColour, ids.noFilter},
        redrawAll);
}

void UpdateDisplayTail(const cDisplayTail& t, bool& redrawAll)
{
    CKestrelApp& a = theApp;
    // Under PLANT f/b the speed is held on every update, and the speed slider, if present, is set
    // back to 1.
    if (a.m_bPlantFb) {
        HoldPlantSpeed();
        if (t.speedSlider)
            SetSliderValue(t.panel, t.speedSlider, 1.0);
    }
    for (int k = 0; k < t.nLoops; ++k)
        SetControlColour(t.panel, t.derivButtons[k],
                         t.derivOnError[k] ? RGB(255, 0, 255) : RGB(254, 160, 225), 0);
    if (t.lagButton)
        SetControlColour(t.panel, t.lagButton, a.m_bLag ? RGB(255, 0, 0) : t.normalColour, 0);
    if (t.logButton && !a.m_bLogging && GetControlState(t.panel, t.logButton) == 1) {
        SetControlState(t.panel, t.logButton, 1);
        SetControlColour(t.panel, t.logButton, t.normalColour, 0);
    }
    // A restart turns the filter on again: the button is released to say so.
    if (t.filterButton)
        ShowFilterState(t.panel, t.filterButton, t.normalColour);
    redrawAll = false;
}

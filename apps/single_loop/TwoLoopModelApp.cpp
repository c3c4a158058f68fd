/*
 * Runs two PID loops against a step-response plant model, with every application-specific value
 * taken from the cTwoLoopTable passed to Construct. Construct must come first, since Start,
 * LogColumns and CreatePanel dereference m_table. A full Start loads the table's restart values
 * and rebuilds the model. Step seeds loops and model on the first step, runs a PID pass each time
 * the control clock is due, then advances the model from V1, V2 and dist into meas. ExchangeIO
 * swaps the model for the real plant's two inputs and two outputs, and the log, trend and display
 * methods read the same fields.
 */
#include "apps/single_loop/TwoLoopModelApp.h"

#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "apps/single_loop/ModelLoopsCommon.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

void cTwoLoopModelApp::Construct(const cTwoLoopTable* table)
{
    m_table = table;
    m_pTitle = table->title;
}

// With rebuildOnly true, only the final Apply runs; Step uses this to push changed tunings into
// the loops. Tunings are loaded from the table only when firstTime is set, so later restarts keep
// the values the user has moved.
void cTwoLoopModelApp::Start(bool rebuildOnly, bool firstTime)
{
    const cTwoLoopTable& s = *m_table;
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(s.defaults, m_trendSet, m_readoutSet);
            LoadTableTunings(*this, s);
        }
        StartRestart(s.defaults);

        clock.Restart(1.0);
        inputSpan[0] = inputSpan[1] = 100.0;
        outputSpan[0] = outputSpan[1] = 100.0;
        dist = s.dist;
        setpoint[0] = s.setpoint[0];
        setpoint[1] = s.setpoint[1];
        meas[0] = s.meas[0];
        meas[1] = s.meas[1];
        V1 = s.V1;
        V2 = s.V2;
        redrawAll = true;

        // Two manipulated inputs, one disturbance and two outputs, matching the three-element
        // input arrays {V1, V2, dist} and the two output pointers in Step.
        model.Setup(kModelN, 2, 1, 2, s.Ts, kSubStepConstant);
        model.ReadResponseFile(s.responseFile);
        model.BuildImpulses();
    }
    // Runs on every Start, including rebuildOnly, so the loops always hold the present Kc, Ti, Td,
    // Tf and derivOnError at the clock's interval.
    pid.Apply({Kc, Ti, Td, Tf, derivOnError}, clock.T);
}

void cTwoLoopModelApp::Step()
{
    CKestrelApp& a = theApp;
    model.LoadOutputs(meas);

    // A slider move changes the tunings; the next Step sees the difference and reapplies them
    // without resetting plant values.
    if (pid.Changed({Kc, Ti, Td, Tf, derivOnError}))
        Start(true, false);

    const double inputsNow[3] = {V1, V2, dist};
    // After each restart, both loops start from the present measurement and valve position, and
    // the model starts from the present inputs.
    if (a.m_bFirstStep) {
        pid.loops[0].Track(meas[0], V1);
        pid.loops[1].Track(meas[1], V2);
        model.Initialise(inputsNow);
        a.m_bFirstStep = false;
    }

    // Due is polled until it returns false, so one Step can run several passes when simulated time
    // has moved more than one control interval.
    while (clock.Due(a.m_dTime, a.m_bResync)) {
        const cPidBinding io[2] = {
            {.loop = &pid.loops[0], .autoMode = autoMode[0], .setpoint = setpoint[0], .measurement = meas[0],
             .output = &V1, .span = outputSpan[0]},
            {.loop = &pid.loops[1], .autoMode = autoMode[1], .setpoint = setpoint[1], .measurement = meas[1],
             .output = &V2, .span = outputSpan[1]},
        };
        RunPidPass(io, 2);
    }

    // Built after the passes rather than reusing inputsNow, so the model sees the valve positions
    // the loops have just set.
    const double inputs[3] = {V1, V2, dist};
    double* const outputs[2] = {&meas[0], &meas[1]};
    model.Advance(a.m_dModelTime, a.m_dTime, a.m_bModelFb, inputs, outputs, inputSpan);
}

void cTwoLoopModelApp::ExchangeIO()
{
    // Channel 0 carries loop 1 and channel 1 carries loop 2 in both directions; each value is
    // scaled by its own span.
    const cAnalogInput in[2] = {{0, &meas[0], inputSpan[0]}, {1, &meas[1], inputSpan[1]}};
    const cAnalogOutput out[2] = {{0, &V1, outputSpan[0]}, {1, &V2, outputSpan[1]}};
    ExchangeStandardIO(2, 2, in, 2, out, 2, kFilterWeight);
}

// Seven columns follow the clock columns, headed by the table's logHeaders in this order. The
// first two log the model's outputs, not meas, so under plant feedback they differ from the
// measurements.
std::array<cLogColumn, kClockColumns + 7> cTwoLoopModelApp::LogColumns() const
{
    const char* const* h = m_table->logHeaders;
    const cLogColumn c[] = {
        {h[0], model.modelOutputs[0], " %12.3f"}, {h[1], model.modelOutputs[1], " %12.3f"},
        {h[2], V1, " %12.3f"}, {h[3], V2, " %12.3f"}, {h[4], dist, " %12.3f"},
        {h[5], setpoint[0], " %12.3f"}, {h[6], setpoint[1], " %12.3f"},
    };
    return WithClockColumns(c);
}

void cTwoLoopModelApp::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns());
}

void cTwoLoopModelApp::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns());
}

void cTwoLoopModelApp::UpdateTrends()
{
    PushValues(m_trendSet, trendRecord, dist, V1, V2, meas[0], meas[1], setpoint[0], setpoint[1]);
}

void cTwoLoopModelApp::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    FillTwoLoopReadouts(readoutRecord, Kc, Ti, Td, Tf, {dist, V1, V2, meas[0], meas[1], setpoint[0], setpoint[1]});
    PushRecord(m_readoutSet, readoutRecord, 0);

    const PanelHandle p = m_hPanel;
    // In MANUAL the user's slider sets the valve, so its slider follows V1 or V2 only when the
    // loop moves it; redrawAll forces every slider to its value.
    if (autoMode[0] || redrawAll)
        SetSliderValue(p, idSlider[kSliderV1], V1);
    if (autoMode[1] || redrawAll)
        SetSliderValue(p, idSlider[kSliderV2], V2);
    if (a.m_bModelFb || a.m_bPlantFb || redrawAll) {
        SetSliderValue(p, idSlider[kSliderPv1], meas[0]);
        SetSliderValue(p, idSlider[kSliderPv2], meas[1]);
    }
    if (redrawAll) {
        SetSliderValue(p, idSlider[kSliderDist], dist);
        SetSliderValue(p, idSlider[kSliderSp1], setpoint[0]);
        SetSliderValue(p, idSlider[kSliderSp2], setpoint[1]);
    }

    UpdateDisplayTail(p, idStandard, derivOnError, 2, m_table->normalColour, redrawAll);
}

void cTwoLoopModelApp::CreatePanel(PanelHandle panel, DrawContext dc)
{
    const cTwoLoopTable& s = *m_table;
    CreateStandardPanel(panel, dc, s.frame, m_trendSet, m_readoutSet);

    // Order must match eTwoLoopSlider, since initial[i] goes to slider i together with setters[i].
    const double initial[kTwoLoopSliders] = {dist,  V1,    V2,    setpoint[0], setpoint[1], meas[0], meas[1],
                                             Kc[0], Kc[1], Ti[0], Ti[1],       Td[0],       Td[1],   Tf[0], Tf[1]};
    cSliderRow rows[kTwoLoopSliders];
    for (int i = 0; i < kTwoLoopSliders; ++i) {
        rows[i] = s.sliders.row[i];
        rows[i].callback = s.callbacks.setters[i];
        rows[i].initial = initial[i];
        rows[i].id = &idSlider[i];
    }
    // The first kSliderKc1 rows are the process sliders; the tuning sliders are created after the
    // fonts are defined again, with the table's tuningFontPoints as the second font.
    CreateSliderGroup(panel, m_readoutSet, rows, kSliderKc1);
    DefineFont(0, "Arial", 10, 0);
    DefineFont(0, "Arial", s.tuningFontPoints, 0);
    CreateSliderGroup(panel, m_readoutSet, rows + kSliderKc1, kTwoLoopSliders - kSliderKc1);

    CreateStandardControls(panel, m_readoutSet, s.layout, s.callbacks.standard, autoMode, derivOnError, idStandard);
}

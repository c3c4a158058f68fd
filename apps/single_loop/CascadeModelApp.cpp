/*
 * Runs the shared cascade cycle for the applications that fill a cCascadeTable and supply
 * Values(). Start applies restart values, configures the plant model, reads the response file and
 * calls RestartExtra before the impulses are built; tunings are applied on every call. Step calls
 * BeforeStep, loads the measurements into the model and re-applies changed tunings. On the first
 * step it seeds the loops and the model, then runs every controller pass that is due and advances
 * the model. UpdateDisplay fills the readouts and moves only the sliders whose values the program
 * changed, then calls the application's extras.
 */
#include "apps/single_loop/CascadeModelApp.h"

#include "apps/common/StandardOps.h"
#include "apps/single_loop/ModelLoopsCommon.h"
#include "apps/single_loop/Cascade.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

void cCascadeModelApp::Construct(const cCascadeTable* table)
{
    m_table = table;
    m_pTitle = table->title;
}

void cCascadeModelApp::Start(bool rebuildOnly, bool firstTime)
{
    const cCascadeTable& s = *m_table;
    // With rebuildOnly set, only the tunings are reapplied. Step uses this path when a tuning
    // changes.
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(s.defaults, m_trendSet, m_readoutSet);
            LoadTableTunings(*this, s);
            StartFirstTimeExtra();
        }
        StartRestart(s.defaults);

        clock.Restart(1.0);
        inputSpan[0] = inputSpan[1] = 100.0;
        outputSpan[0] = outputSpan[1] = 100.0;
        trendSpanSliderTop = 10800.0;
        const cCascadeValues v = Values();
        *v.dist = s.dist;
        *v.modelDist = s.dist;
        for (int i = 0; i < 2; ++i) {
            *v.setpoint[i] = s.setpoint[i];
            *v.meas[i] = s.meas[i];
        }
        V1 = s.V1;
        V2 = s.V2;
        redrawAll = true;

        // The model computes 2 − firstModelled outputs. firstModelled 0 models both measurements;
        // 1 models only the inner one.
        model.Setup(kModelN, 1, 1, 2 - s.firstModelled, s.Ts, kSubStepConstant);
        model.ReadResponseFile(s.responseFile);
        // RestartExtra runs between reading the file and building the impulses, so a hook can use
        // the raw step data.
        RestartExtra();
        model.BuildImpulses();
    }
    pid.Apply({Kc, Ti, Td, Tf, derivOnError}, clock.T);
}

void cCascadeModelApp::Step()
{
    CKestrelApp& a = theApp;
    const int first = m_table->firstModelled;
    BeforeStep();
    const cCascadeValues v = Values();
    const double measured[2] = {*v.meas[0], *v.meas[1]};
    // Offsetting by first skips a measurement that the model does not compute.
    model.LoadOutputs(measured + first);

    if (pid.Changed({Kc, Ti, Td, Tf, derivOnError}))
        Start(true, false);

    if (a.m_bFirstStep) {
        // Loop 1's output is loop 2's setpoint: it starts at loop 2's measurement.
        V1 = *v.meas[1];
        // Tracking both loops at their current measurements and outputs seeds their histories
        // before the first pass.
        pid.loops[0].Track(*v.meas[0], V1);
        pid.loops[1].Track(*v.meas[1], V2);
        const double inputs[2] = {V2, *v.modelDist};
        model.Initialise(inputs);
        a.m_bFirstStep = false;
    }

    // Runs as many passes as the clock reports due: none on some steps, several after a lag.
    while (clock.Due(a.m_dTime, a.m_bResync))
        Pass();

    const double inputs[2] = {V2, *v.modelDist};
    double* const outputs[2] = {v.meas[first], v.meas[1]};
    // Writes the model outputs into the measurements from firstModelled on. The span pointer is
    // offset the same way.
    model.Advance(a.m_dModelTime, a.m_dTime, a.m_bModelFb, inputs, outputs, &inputSpan[first]);
}

bool cCascadeModelApp::Couple()
{
    return CoupleCascade(autoMode[0], autoMode[1], *Values().setpoint[1], V1);
}

cPidBinding cCascadeModelApp::Binding(int i)
{
    const cCascadeValues v = Values();
    return {.loop = &pid.loops[i], .autoMode = autoMode[i], .setpoint = *v.setpoint[i], .measurement = *v.meas[i],
            .output = i == 0 ? &V1 : &V2, .span = outputSpan[i]};
}

void cCascadeModelApp::ExchangeIO()
{
    // Only the valve goes out; V1 and the disturbance never leave the program.
    const cCascadeValues v = Values();
    const cAnalogInput in[2] = {{0, v.meas[0], inputSpan[0]}, {1, v.meas[1], inputSpan[1]}};
    const cAnalogOutput out[1] = {{0, &V2, outputSpan[1]}};
    ExchangeStandardIO(2, 1, in, 2, out, 1, kFilterWeight);
}

void cCascadeModelApp::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    const cCascadeValues v = Values();
    FillTwoLoopReadouts(readoutRecord, Kc, Ti, Td, Tf,
                        {*v.dist, V1, V2, *v.meas[0], *v.meas[1], *v.setpoint[0], *v.setpoint[1]});
    ExtraReadouts();
    PushRecord(m_readoutSet, readoutRecord, 0);

    const PanelHandle p = m_hPanel;
    const int* id = idSlider;
    // The program moves V1 and loop 2's setpoint only in AUTO. In MANUAL those sliders are left to
    // the user unless the whole panel is redrawn.
    if (autoMode[0] || redrawAll) {
        SetSliderValue(p, id[kCascadeV1], V1);
        SetSliderValue(p, id[kCascadeSp2], *v.setpoint[1]);   // the setpoint loop 1 writes
    }
    if (autoMode[1] || redrawAll)
        SetSliderValue(p, id[kCascadeV2], V2);
    // Measurement sliders follow the values whenever model or plant feedback is on.
    const bool feedback = a.m_bModelFb || a.m_bPlantFb || redrawAll;
    if (feedback) {
        SetSliderValue(p, id[kCascadePv1], *v.meas[0]);
        SetSliderValue(p, id[kCascadePv2], *v.meas[1]);
    }
    if (redrawAll) {
        SetSliderValue(p, id[kCascadeDist], *v.dist);
        SetSliderValue(p, id[kCascadeSp1], *v.setpoint[0]);
    }
    ExtraSliders(feedback);
    // Runs after the application's sliders, so the inner switch is corrected once the passes have
    // coupled the loops.
    ShowCoupledMode(p, idStandard.autoManual[1], autoMode[1], m_table->modeSwitch);

    UpdateDisplayTail(p, idStandard, derivOnError, 2, m_table->normalColour, redrawAll);
}

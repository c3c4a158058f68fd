/*
 * Runs a one-loop level-control exercise in which two sine generators excite a PID loop on a
 * simulated chain of three tanks, and builds and refreshes its panel. Start resets the generators
 * and the plant and applies the tunings. Step then takes the generator outputs from the clock of
 * day, runs the controller passes the clock reports due and integrates the tanks. ExchangeIO, the
 * log writers, UpdateTrends and UpdateDisplay all read those same members. The static panel
 * callbacks reach this state through the application's single cFRP object, and the frequency and
 * preset callbacks share the springingBack and preset-active flags so that a preset's frequency
 * stays locked on its slider.
 */
#include "apps/single_loop/FRP.h"

#include <cmath>

#include "apps/common/LabelBlock.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

// ---- generators ----------------------------------------------------------------------------

double FrpSine(double frequency, double amplitude, double bias, double d)
{
    // Worked example: frequency 0.01 at d = 25 gives an angle of 6.2831852 × 0.25 ≈ 1.5708, a sine
    // of about 1, so with amplitude 10 and bias 45 the result is about 55. Frequency 0 always
    // gives exactly the bias.
    return amplitude * std::sin(6.2831852 * frequency * d) + bias;
}

double FrpLimit(double value, double span)
{
    // Clamps below first, then above: with span 100, -5 gives 0, 120 gives 100 and 37.5 passes
    // unchanged.
    double v = value > 0.0 ? value : 0.0;
    v = v < span ? v : span;
    return v;
}

double FrpPresetFrequency(int position)
{
    static const double kPresets[5] = {0.04, 0.02, 0.01, 0.005, 0.0};
    // Any position outside 0..4, including kSliderPosition (5), yields 0.0, the same as the "0.000
    // Hz" preset, so the returned frequency alone cannot tell a preset from the slider.
    return position >= 0 && position < 5 ? kPresets[position] : 0.0;
}

// ---- the application -----------------------------------------------------------------------

namespace {

constexpr COLORREF kNormal = RGB(234, 234, 234);
constexpr COLORREF kPresetOn = RGB(0, 204, 0);
constexpr COLORREF kBreakOpen = RGB(255, 0, 0);
constexpr cShellDefaults kDefaults{.speed = 30.0, .trendSpan = 300.0, .stepInterval = 400.0, .logInterval = 5.0,
                                   .trendInterval = 1.0, .step = 0.5, .ioInterval = 2.0};
constexpr double kFilterWeight = 0.7;
// The five preset frequencies plus "SLIDER", whose index is cFRP::kSliderPosition.
constexpr int kPresetPositions = 6;

constexpr const char* kLabels[] = {"Valve  ", "Level  ", "LevelSP"};
constexpr int kColours[] = {10, 12, 14};
constexpr int kStyles[] = {0, 0, 0};
constexpr int kWidths[] = {2, 2, 2};

constexpr auto kPresetLabels = LabelBlock("0.040 Hz", "0.020 Hz", "0.010 Hz", "0.005 Hz", "0.000 Hz", "SLIDER");
// The label block holds one fixed-width label per switch position, so a position added without a
// label fails to compile.
static_assert(kPresetLabels.size() == kPresetPositions * kLabelWidth);

// The static panel callbacks get no object argument, so they reach the state through the
// application's FRP member.
cFRP& App() { return theApp.m_FRP; }

using Callbacks = cStandardCallbacks<&CKestrelApp::m_FRP, kNormal>;
// Set<&cFRP::X> instantiates the shared OnSetValue callback for member X. The amplitude, bias,
// LevelSeen and tuning sliders use it directly, while the frequency and setpoint sliders have
// their own callbacks.
template <auto Field>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_FRP, Field>;

// The level transmitter: 3 % of span is its zero, 37/87 of the span its range.
double LevelFromInput(double scaled) { return (scaled - 3.0) * 2.3513513513513513; }

// A preset switch shows exactly the position its generator is in.
void ShowPreset(PanelHandle panel, int id, int position)
{
    // Every position is recoloured, not just the new one, so a highlight left at an older position
    // is cleared too.
    for (int k = 0; k < kPresetPositions; ++k)
        SetControlColour(panel, id, k == position ? kPresetOn : kNormal, k);
    // The switch state is set as well, so the drawn position and the green highlight agree.
    SetControlState(panel, id, position);
}

// A frequency slider moved while its preset is in force springs back to the
// generator's frequency; putting it back must not count as another move.
int OnSetFrequency(PanelHandle panel, int id, double value, bool presetActive, double& frequency)
{
    cFRP& f = App();
    // A call made while the slider is being put back leaves the frequency untouched. The flag
    // lives on the shared object, so it covers both frequency sliders.
    if (f.springingBack)
        return 1;
    if (presetActive) {
        // The flag brackets the slider update. If setting the slider fires this callback again,
        // that inner call returns at once instead of taking the restored value as a user move.
        f.springingBack = true;
        SetSliderValue(panel, id, frequency);
        f.springingBack = false;
    } else {
        // With no preset in force the slider owns the frequency. For example, sliding to 0.025
        // makes the generator run at 0.025 Hz from the next Step.
        frequency = value;
    }
    return 1;
}

int OnPreset(PanelHandle panel, int id, int position, int previous, int sliderId, double& frequency,
             bool& presetActive, int& storedPosition)
{
    MoveSwitch(panel, id, position, previous, kNormal, &kPresetOn, 1);
    // Positions 0..4 are presets: the frequency is replaced, the slider is locked and moved to
    // show it. For example, position 1 sets 0.02.
    if (position >= 0 && position < cFRP::kSliderPosition) {
        frequency = FrpPresetFrequency(position);
        presetActive = true;
        SetSliderValue(panel, sliderId, frequency);
    } else {
        // "SLIDER", or any other position, only unlocks the slider. The frequency keeps the last
        // preset's value until the slider is moved.
        presetActive = false;
    }
    // UpdateDisplay redraws the switch from this stored position after a restart.
    storedPosition = position;
    return 1;
}

cStandardLayout Layout()
{
    // Only the fields set here are changed. CreatePanel fills in the trend span's upper end from
    // trendSpanSliderTop.
    cStandardLayout l;
    l.normalColour = kNormal;
    // The speed slider runs 1..100 and the log interval slider runs 1..300.
    l.speed.end1 = 1.0;
    l.speed.end2 = 100.0;
    l.logInterval.end1 = 1.0;
    l.logInterval.end2 = 300.0;
    l.source = {true, {0.425, 0.875, 0.48, 0.98}, kNormalColour};
    l.sourceLayout = 0;
    // There is one loop, so only index 0 of autoManual and derivMode is placed.
    l.nLoops = 1;
    l.autoManual[0] = {0.642, 0.115, 0.727, 0.145};
    l.derivMode[0] = {0.703, 0.395, 0.728, 0.42};
    l.reset.colour = RGB(255, 255, 0);
    l.noFilter.rect = {0.43, 0.8, 0.495, 0.84};
    return l;
}

} // namespace

void cFRP::Construct()
{
    // Only the title is set here; every runtime value comes from Start.
    m_pTitle = "FRP : Frequency Response practical";
}

void cFRP::Destroy()
{
    // Nothing of its own to release.
}

int cFRP::OnSetValveFreq(PanelHandle panel, int id, std::intptr_t value, int)
{
    cFRP& f = App();
    // Each frequency slider passes its own preset flag and frequency, so the two generators lock
    // and unlock independently.
    return OnSetFrequency(panel, id, PanelDouble(value), f.valvePresetActive, f.ValveFreq);
}

int cFRP::OnSetSpFreq(PanelHandle panel, int id, std::intptr_t value, int)
{
    cFRP& f = App();
    return OnSetFrequency(panel, id, PanelDouble(value), f.spPresetActive, f.SpFreq);
}

int cFRP::OnSetLevelSP(PanelHandle, int, std::intptr_t value, int)
{
    // The setpoint generator replaces it at the next step.
    App().LevelSP = PanelDouble(value);
    return 1;
}

int cFRP::OnLoopBreak(PanelHandle panel, int id, std::intptr_t state, int)
{
    // ShowToggle's result becomes loopOpen, and the button turns kBreakOpen while the loop is
    // open. Step reads the flag at its next controller pass.
    App().loopOpen = ShowToggle(panel, id, state, kBreakOpen, kNormal);
    return 1;
}

int cFRP::OnSpPreset(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    cFRP& f = App();
    // The setpoint switch drives SpFreq and locks the setpoint frequency slider idSpFreq.
    return OnPreset(panel, id, static_cast<int>(position), previous, f.idSpFreq, f.SpFreq, f.spPresetActive,
                    f.SpPreset);
}

int cFRP::OnValvePreset(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    cFRP& f = App();
    return OnPreset(panel, id, static_cast<int>(position), previous, f.idValveFreq, f.ValveFreq,
                    f.valvePresetActive, f.ValvePreset);
}

int cFRP::OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    // The shared AUTO/MANUAL handler writes autoMode, which decides in Step whether the valve
    // generator or the controller sets Valve.
    return StandardOnAutoManual(panel, id, position, previous, App().autoMode);
}

int cFRP::OnDerivMode(PanelHandle, int, std::intptr_t state, int)
{
    // derivOnError is among the tunings Step watches, so a change reaches the controller through
    // pid.Changed and Start(true, false).
    return StandardOnDerivMode(state, App().derivOnError);
}

void cFRP::Start(bool rebuildOnly, bool firstTime)
{
    // A rebuild skips every reset below and only reapplies the tunings at the end.
    if (!rebuildOnly) {
        if (firstTime) {
            // Only the first start sets the shell defaults and the loop's starting mode: MANUAL,
            // with the feedback line open.
            StartFirstTime(kDefaults, m_trendSet, m_readoutSet);
            autoMode = false;
            loopOpen = true;
            // These are the entered tunings; pid.Apply at the end copies them into the loop.
            Kc = 3.0, Ti = 200.0, Td = 0.1, Tf = 0.1, derivOnError = false;
        }
        // Every full restart, first or not, resets the shell state from the same defaults.
        StartRestart(kDefaults);

        // The clock is restarted before pid.Apply, so Apply reads clock.T as this restart leaves
        // it.
        clock.Restart(1.0);
        LevelSpan = 100.0;
        spAmpSliderTop = 30.0;
        spFreqSliderTop = 0.1;
        valveFreqSliderTop = 0.1;
        ValveSpan = 100.0;
        valveAmpSliderTop = 30.0;
        trendSpanSliderTop = 1800.0;
        // Valve equals ValveBias and ValveAmp is 0, so in MANUAL the valve generator reproduces
        // the starting Valve of 40 on the first step.
        Valve = 40.0;
        ValveFreq = 0.0;
        ValveBias = 40.0;
        ValveAmp = 0.0;
        Level = 40.0;
        // LevelSeen starts equal to Level, so the open loop first sees the true level.
        LevelSeen = Level;
        SpFreq = 0.0;
        SpAmp = 0.0;
        SpBias = 45.0;
        // With SpAmp at 0 the setpoint generator returns SpBias, so LevelSP stays at 45 until a
        // generator control is moved.
        LevelSP = SpBias;
        // Both generators restart still, on "SLIDER": a preset left in force would
        // show a frequency the generator no longer has and keep its slider locked.
        ValvePreset = kSliderPosition;
        SpPreset = kSliderPosition;
        valvePresetActive = false;
        spPresetActive = false;
        // This makes the next UpdateDisplay put every generator control and both preset switches
        // back to these values.
        redrawAll = true;
    }
    // This runs on every call, rebuilds included; clock.T is the controller interval the tunings
    // are applied for.
    pid.Apply({&Kc, &Ti, &Td, &Tf, &derivOnError}, clock.T);
}

void cFRP::Step()
{
    CKestrelApp& a = theApp;

    // The generators change once per second of the simulated clock of day.
    const double d = a.m_nClockHour * 3600 + a.m_nClockMinute * 60 + a.m_nClockSecond;
    // d counts whole seconds of the day, so 01:00:30 gives 3630. The setpoint is recomputed and
    // clamped to 0..LevelSpan on every step.
    LevelSP = FrpLimit(FrpSine(SpFreq, SpAmp, SpBias, d), LevelSpan);
    // In AUTO the controller owns Valve, so the valve generator is evaluated only in MANUAL.
    if (!autoMode)
        Valve = FrpLimit(FrpSine(ValveFreq, ValveAmp, ValveBias, d), ValveSpan);

    // A tuning moved on the panel triggers a rebuild, which skips all resets and only reapplies
    // the tunings.
    if (pid.Changed({&Kc, &Ti, &Td, &Tf, &derivOnError}))
        Start(true, false);

    if (a.m_bFirstStep) {
        // The loop is given the present Level and Valve before its first pass.
        pid.loops[0].Track(Level, Valve);
        // The tanks start on a straight line from full down to Level. With span 100 and Level 40
        // they are 100, 70 and 40.
        h1 = LevelSpan;
        h2 = (LevelSpan + Level) / 2;
        h3 = Level;
        a.m_bFirstStep = false;
    }

    // The pass repeats for as long as clock.Due reports one due, so a single Step can run several
    // passes or none.
    while (clock.Due(a.m_dTime, a.m_bResync)) {
        // With the loop open the controller sees the hand-set LevelSeen. While the loop is closed
        // LevelSeen is kept equal to Level, so reopening starts from the true level.
        const double measurement = loopOpen ? LevelSeen : Level;
        if (!loopOpen)
            LevelSeen = Level;
        // The binding gives the loop its mode, setpoint and measurement, plus the address of Valve
        // with ValveSpan, through which the pass writes its output.
        const cPidBinding io{&pid.loops[0], autoMode, LevelSP, measurement, &Valve, ValveSpan};
        RunPidPass(&io, 1);
    }

    // Three tanks in series, explicit Euler on the controller interval, the flows
    // from the levels before the pass.
    const double T = clock.T;
    // Model time catches up with m_dTime in whole steps of T, so a long gap runs many Euler steps.
    while (a.m_dTime - a.m_dModelTime >= T) {
        a.m_dModelTime = a.m_dModelTime + T;
        // With model feedback off, model time still advances but the tanks stay frozen.
        if (!a.m_bModelFb)
            continue;
        // Worked steady state: Valve 40 gives an inflow of 0.07 × 40 = 2.8. Every flow equals
        // that, so h3 = 2.8 / 0.05 = 56, h2 = 112 and h1 = 168.
        const double q1 = 0.05 * (h1 - h2);
        const double q2 = 0.05 * (h2 - h3);
        const double q3 = 0.05 * h3;
        h1 = h1 + (0.07 * Valve - q1) * 1.0 * T;
        h2 = h2 + (q1 - q2) * 1.0 * T;
        h3 = h3 + (q2 - q3) * 1.0 * T;
        // Only Level is clamped to 0..LevelSpan. h1..h3 are not clamped, so h1 can exceed the
        // span, as in the example above.
        double level = h3 < LevelSpan ? h3 : LevelSpan;
        Level = level > 0.0 ? level : 0.0;
    }
}

void cFRP::ExchangeIO()
{
    // Level is read through LevelFromInput: a scaled input of 3 gives 0, and 40 gives (40 − 3) ×
    // 2.35135… = 87.
    const cAnalogInput in[1] = {{0, &Level, LevelSpan, &LevelFromInput}};
    const cAnalogOutput out[1] = {{0, &Valve, ValveSpan}};
    // There is one analog input and one analog output (Valve at full scale ValveSpan), filtered
    // with weight kFilterWeight.
    ExchangeStandardIO(1, 1, in, 1, out, 1, kFilterWeight);
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cFRP& x)
{
    const cLogColumn c[] = {
        {"   Valve", x.Valve, " %12.3f"},
        {"        Level", x.Level, " %12.3f"},
        {"      LevelSP", x.LevelSP, " %12.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cFRP::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cFRP::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

void cFRP::UpdateTrends()
{
    // The order Valve, Level, LevelSP must match kLabels and kColours.
    PushValues(m_trendSet, trendRecord, Valve, Level, LevelSP);
}

void cFRP::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    double* r = readoutRecord;
    // The shell's readouts are filled first, then the slots below are written. Each index is the
    // .slot of the slider or large readout in CreatePanel that shows it, e.g. 13 is the valve
    // frequency and 17 the large Valve readout.
    FillShellReadouts(r);
    r[0] = Kc;
    r[1] = SpAmp;
    r[2] = Ti;
    r[3] = SpBias;
    r[11] = Tf;
    r[13] = ValveFreq;
    r[14] = ValveBias;
    r[15] = ValveAmp;
    r[16] = Level;
    r[17] = Valve;
    r[18] = LevelSP;
    r[19] = SpFreq;
    r[21] = LevelSeen;
    r[24] = Td;
    PushRecord(m_readoutSet, r, 0);

    const PanelHandle p = m_hPanel;
    SetSliderValue(p, idLevelSP, LevelSP);
    // In AUTO the valve bias slider is moved to follow the controller's output Valve.
    if (autoMode || redrawAll)
        SetSliderValue(p, idValveBias, Valve);
    // While the loop is closed, LevelSeen follows Level whenever model or plant feedback is on, so
    // its slider shows what the controller sees.
    if ((a.m_bModelFb || a.m_bPlantFb || redrawAll) && !loopOpen) {
        LevelSeen = Level;
        SetSliderValue(p, idLevelSeen, LevelSeen);
    }
    if (redrawAll) {
        // After a restart every generator control shows what the generators now run with.
        SetSliderValue(p, idLevelSeen, LevelSeen);
        SetSliderValue(p, idValveFreq, ValveFreq);
        SetSliderValue(p, idValveAmp, ValveAmp);
        SetSliderValue(p, idSpFreq, SpFreq);
        SetSliderValue(p, idSpAmp, SpAmp);
        SetSliderValue(p, idSpBias, SpBias);
        // The preset switches are redrawn from the stored positions, which Start put on "SLIDER".
        ShowPreset(p, idSpPreset, SpPreset);
        ShowPreset(p, idValvePreset, ValvePreset);
    }

    // The standard tail gets redrawAll and the single derivOnError flag of the one loop.
    UpdateDisplayTail(p, idStandard, &derivOnError, 1, kNormal, redrawAll);
}

void cFRP::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Three trend channels from the kLabels arrays, with kReadoutSlots readout slots that the
    // .slot values below index.
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "FRP_02.wmf", kReadoutSlots};
    frame.scaleFontPoints = 8;
    frame.valueColumn = {0.322, 0.75, 0.358, 0.85};
    frame.legend = {0.358, 0.75, 0.416, 0.85};
    frame.columnFontPoints = 7;
    frame.endFontPoints = 10;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    using namespace slider_colour;   // the tuning sliders'
    constexpr COLORREF kFrequency = RGB(0, 204, 0), kAmplitude = RGB(51, 153, 255), kBias = RGB(255, 102, 204),
                       kLevelSetpoint = RGB(255, 51, 0), kSeen = RGB(255, 255, 102);
    // The three large readouts use the frame's bold font; the sliders' font comes back after each.
    auto largeReadout = [&](int slot, const cRect& r) {
        DefineFont(4, "Arial", 10, 1);
        CreateValueReadout(panel, m_readoutSet, slot, r, 5, 2, true);
        DefineFont(0, "Arial", 6, 0);
    };

    // Font 0 is the small slider font before each slider group; largeReadout restores it after
    // switching fonts.
    DefineFont(0, "Arial", 6, 0);
    // The valve generator's readouts stay inside its frame (0.894..0.994), each under its slider.
    const cSliderRow valveGenerator[] = {
        {.rect = {0.898, 0.45, 0.918, 0.69}, .colour = kFrequency, .end1 = valveFreqSliderTop, .end2 = 0,
         .resolution = 0.001, .divisions = 0.01, .initial = ValveFreq, .callback = &cFRP::OnSetValveFreq, .slot = 13,
         .readout = {0.895, 0.695, 0.921, 0.725}, .width = 5, .decimals = 3, .processValue = true, .id = &idValveFreq},
        {.rect = {0.932, 0.45, 0.952, 0.69}, .colour = kAmplitude, .end1 = valveAmpSliderTop, .end2 = 0,
         .resolution = 0.1, .divisions = 5, .initial = ValveAmp, .callback = Set<&cFRP::ValveAmp>, .slot = 15,
         .readout = {0.929, 0.695, 0.955, 0.725}, .width = 5, .decimals = 2, .processValue = true, .id = &idValveAmp},
        {.rect = {0.966, 0.45, 0.986, 0.69}, .colour = kBias, .end1 = ValveSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = ValveBias, .callback = Set<&cFRP::ValveBias>, .slot = 14,
         .readout = {0.963, 0.695, 0.989, 0.725}, .width = 5, .decimals = 2, .processValue = true, .id = &idValveBias},
    };
    // The valve generator's three sliders (frequency, amplitude, bias) take their upper ends from
    // members that Start sets.
    CreateSliderGroup(panel, m_readoutSet, valveGenerator, 3);
    // Slot 17 is Valve, which UpdateDisplay writes.
    largeReadout(17, {0.746, 0.23, 0.806, 0.27});   // right of the controller's faceplate (to 0.742)
    const cSliderRow setpointGenerator[] = {
        {.rect = {0.343, 0.35, 0.363, 0.59}, .colour = kFrequency, .end1 = spFreqSliderTop, .end2 = 0,
         .resolution = 0.001, .divisions = 0.01, .initial = SpFreq, .callback = &cFRP::OnSetSpFreq, .slot = 19,
         .readout = {0.337, 0.595, 0.369, 0.625}, .width = 5, .decimals = 3, .processValue = true, .id = &idSpFreq},
        {.rect = {0.377, 0.35, 0.397, 0.59}, .colour = kAmplitude, .end1 = spAmpSliderTop, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = SpAmp, .callback = Set<&cFRP::SpAmp>, .slot = 1,
         .readout = {0.371, 0.595, 0.403, 0.625}, .width = 5, .decimals = 2, .processValue = true, .id = &idSpAmp},
        {.rect = {0.411, 0.35, 0.431, 0.59}, .colour = kBias, .end1 = LevelSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = SpBias, .callback = Set<&cFRP::SpBias>, .slot = 3,
         .readout = {0.405, 0.595, 0.437, 0.625}, .width = 5, .decimals = 2, .processValue = true, .id = &idSpBias},
        {.rect = {0.445, 0.35, 0.465, 0.59}, .colour = kLevelSetpoint, .end1 = LevelSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = LevelSP, .callback = &cFRP::OnSetLevelSP, .slot = 18,
         .readout = {0.439, 0.595, 0.471, 0.625}, .width = 5, .decimals = 2, .processValue = true, .id = &idLevelSP},
    };
    CreateSliderGroup(panel, m_readoutSet, setpointGenerator, 4);
    // Slot 18 is LevelSP, the same slot as the setpoint slider's own readout.
    largeReadout(18, {0.355, 0.29, 0.415, 0.33});
    const cSliderRow seen[] = {
        {.rect = {0.479, 0.35, 0.499, 0.59}, .colour = kSeen, .end1 = LevelSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = LevelSeen, .callback = Set<&cFRP::LevelSeen>, .slot = 21,
         .readout = {0.473, 0.595, 0.505, 0.625}, .width = 5, .decimals = 2, .processValue = true, .id = &idLevelSeen},
    };
    CreateSliderGroup(panel, m_readoutSet, seen, 1);
    // Slot 16 is Level.
    largeReadout(16, {0.45, 0.71, 0.51, 0.75});

    DefineFont(0, "Arial", 7, 0);
    // The tuning sliders get no id and processValue false. The filter slider runs from 0.01 at
    // end1 to 0.49 at end2.
    const cSliderRow tunings[] = {
        {.rect = {0.618, 0.15, 0.648, 0.33}, .colour = kGain, .end1 = 10, .end2 = 0, .resolution = 0.001,
         .divisions = 0.5, .initial = Kc, .callback = Set<&cFRP::Kc>, .slot = 0,
         .readout = {0.617, 0.335, 0.649, 0.365}, .width = 5, .decimals = 2, .processValue = false, .id = nullptr},
        {.rect = {0.658, 0.15, 0.688, 0.33}, .colour = kIntegral, .end1 = 500, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = Ti, .callback = Set<&cFRP::Ti>, .slot = 2, .readout = {0.657, 0.335, 0.689, 0.365},
         .width = 5, .decimals = 0, .processValue = false, .id = nullptr},
        {.rect = {0.698, 0.15, 0.728, 0.33}, .colour = kDerivative, .end1 = 20, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = Td, .callback = Set<&cFRP::Td>, .slot = 24, .readout = {0.697, 0.335, 0.729, 0.365},
         .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.648, 0.395, 0.703, 0.42}, .colour = kFilter, .end1 = 0.01, .end2 = 0.49, .resolution = 0.01,
         .divisions = 0.1, .initial = Tf, .callback = Set<&cFRP::Tf>, .slot = 11,
         .readout = {0.617, 0.394, 0.646, 0.42}, .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
    };
    CreateSliderGroup(panel, m_readoutSet, tunings, 4);

    cStandardLayout layout = Layout();
    // The trend span slider's top comes from trendSpanSliderTop, which is 1800 after Start.
    layout.trendSpan.end2 = trendSpanSliderTop;
    cStandardCallbackSet callbacks = Callbacks::Set();
    // The standard callback set is used, except for the one loop's AUTO/MANUAL and derivative-mode
    // handlers, which write this object's flags.
    callbacks.autoManual[0] = &cFRP::OnAutoManual;
    callbacks.derivMode[0] = &cFRP::OnDerivMode;
    CreateStandardControls(panel, m_readoutSet, layout, callbacks, &autoMode, &derivOnError, idStandard);

    DefineFont(0, "Arial", 30, 1);
    idLoopBreak = CreateButton(panel, &cFRP::OnLoopBreak, 1, 0, 0.522, 0.45, 0.552, 0.5, kNormal, "|", 0);
    // The button is created unpressed; if the loop is open it is then shown as opened.
    if (loopOpen) {
        SetControlState(panel, idLoopBreak, 0);
        SetControlColour(panel, idLoopBreak, kBreakOpen, 0);
    }
    DefineFont(0, "Arial", 6, 0);
    idSpPreset = CreateSwitch(panel, &cFRP::OnSpPreset, 0, 0.33, 0.105, 0.395, 0.285, kNormal, kPresetPositions, 0,
                              kPresetLabels.data(), 0);
    // Each preset switch is created showing its stored position, which is kSliderPosition after a
    // restart.
    SetControlColour(panel, idSpPreset, kPresetOn, SpPreset);
    SetControlState(panel, idSpPreset, SpPreset);
    idValvePreset = CreateSwitch(panel, &cFRP::OnValvePreset, 0, 0.93, 0.815, 0.992, 0.988, kNormal,
                                 kPresetPositions, 0, kPresetLabels.data(), 0);
    SetControlColour(panel, idValvePreset, kPresetOn, ValvePreset);
    SetControlState(panel, idValvePreset, ValvePreset);
}

// SRE: panel, trends, readouts and callbacks. No STEP, no Step Mode, no ENTRY f/b.
#include "apps/dmc/SRE.h"

#include <iterator>

#include "apps/common/StandardOps.h"
#include "apps/dmc/DmcPracticalPanel.h"
#include "platform/display/Chart.h"

namespace {

// kApp points at the app's SRE member so that the static callbacks and OnSetValue can reach it.
constexpr auto kApp = &CKestrelApp::m_SRE;
constexpr COLORREF kOff = cSRE::kNormalColour;
using Standard = cStandardCallbacks<kApp, kOff>;
using Own = cPracticalCallbacks<kApp, kOff>;

// The trend arrays are parallel in the order F5sp, F5, V5, V2, L1, which is the order UpdateTrends
// pushes them.
constexpr const char* kLabels[cSRE::kTrendChannels] = {"F5sp", "F5  ", "V5  ", "V2  ", "L1  "};
constexpr int kStyles[cSRE::kTrendChannels] = {0, 0, 0, 0, 0};
constexpr int kWidths[cSRE::kTrendChannels] = {3, 3, 3, 3, 3};
constexpr int kColours[cSRE::kTrendChannels] = {12, 14, 13, 10, 15};
// kLogIntervalSlot is shared by Layout and UpdateDisplay, so the log-interval control and its
// readout use the same slot.
constexpr int kLogIntervalSlot = 16;

// This layout hides STEP and Step Mode and shows a source button with a model/plant choice.
// trendSpanMax caps the trend span.
cStandardLayout Layout(double trendSpanMax)
{
    cStandardLayout l;
    l.normalColour = kOff;
    l.trendSpan.end2 = trendSpanMax;
    l.logInterval.slot = kLogIntervalSlot;
    l.source = {true, {0.60, 0.56, 0.72, 0.60}, kNormalColour};
    l.sourceModelPlant = true;
    l.step.present = false;
    l.stepMode.present = false;
    l.noFilter = {true, {0.76, 0.56, 0.81, 0.60}, kNormalColour};
    return l;
}

// Only the first derivMode entry is placed, because SRE has one PID loop; the second is left
// empty. The LP lamps use slots 17 and 18, which UpdateDisplay fills.
const cPracticalPlace kPlace{
    .selector = {0.76, 0.40, 0.86, 0.50},
    .autoManual = {0.60, 0.62, 0.72, 0.66},
    .lamps = {.noSolution = {0.88, 0.40, 0.94, 0.44}, .constrained = {0.88, 0.46, 0.94, 0.50},
              .activeIndex = {0.945, 0.405, 0.97, 0.435}, .correction = {0.945, 0.465, 0.98, 0.495},
              .activeSlot = 17, .correctionSlot = 18, .correctionWidth = 3, .correctionDecimals = 1,
              .buttonStyle = 3, .buttonFlag = 1, .constrainedLabel = "constrained"},
    .settings = {0.83, 0.56, 0.88, 0.60},
    .derivMode = {PidDerivPlace(0.78, 0.10), {}},
};

// SRE's weight is drawn as a valve, its suppression as a setpoint, both up to 100.
constexpr cDmcTuningScale kScale{.wColour = slider_colour::kValve, .lamColour = slider_colour::kSetpoint, .end = 100.0,
                                 .wDivisions = 10.0, .lamDivisions = 10.0};
// Slots 0, 2 and 11 match the readouts UpdateDisplay writes for dW[0], dLam[0] and nM.
const cTuningSlider kTuning[] = {
    {cTuningSlider::kW0, {0.80, 0.80, 0.92, 0.83}, 0},
    {cTuningSlider::kLam0, {0.80, 0.84, 0.92, 0.87}, 2},
    {cTuningSlider::kM, {0.80, 0.88, 0.92, 0.91}, 11},
};

} // namespace

void cSRE::CreatePanel(PanelHandle panel, DrawContext dc)
{
    m_hPanel = panel;
    const cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "SRE_Prac_01.wmf", kReadoutSlots};
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet);

    // Slots 13, 26, 14, 25 and 24 are the readout slots UpdateDisplay writes for V5, V2, L1, F5sp
    // and F5. V2's slider sets its divisions to 5.
    const cProcessSlider process[] = {
        {.kind = cProcessSlider::kValve, .r = {0.50, 0.62, 0.512, 0.84}, .span = dV5Span, .value = dV5,
         .cb = &OnSetValue<kApp, &cSRE::dV5>, .slot = 13, .id = &idV5},
        {.kind = cProcessSlider::kValve, .r = {0.68, 0.28, 0.692, 0.46}, .span = dV2Span, .value = dV2,
         .cb = &OnSetValue<kApp, &cSRE::dV2>, .slot = 26, .id = &idV2, .divisions = 5.0},
        {.kind = cProcessSlider::kMeasured, .r = {0.62, 0.28, 0.632, 0.46}, .span = dL1Span, .value = dL1,
         .cb = &OnSetValue<kApp, &cSRE::dL1>, .slot = 14, .id = &idL1},
        {.kind = cProcessSlider::kSetpoint, .r = {0.425, 0.04, 0.437, 0.26}, .span = dF5Span, .value = dF5sp,
         .cb = &OnSetValue<kApp, &cSRE::dF5sp>, .slot = 25, .id = &idF5sp},
        {.kind = cProcessSlider::kMeasured, .r = {0.46, 0.04, 0.472, 0.26}, .span = dF5Span, .value = dF5,
         .cb = &OnSetValue<kApp, &cSRE::dF5>, .slot = 24, .id = &idF5},
    };
    // One PID group is placed, with slots 20 to 23, which UpdateDisplay fills with Kc, Ti, Td and
    // Tf. The second group is empty, and the tuning sliders use kScale instead of the shared DMC
    // scale.
    CreatePracticalSliders<kApp>(panel, hReadoutSet,
                                 {process, std::size(process), kTuning, std::size(kTuning), kScale,
                                  {{0.78, 0.10, {20, 21, 22, 23}, 2}, {}}});

    // The standard callbacks are copied so that only the feedback-source handler is replaced, by
    // the model/plant one that matches sourceModelPlant in Layout.
    cStandardCallbackSet callbacks = Standard::Set();
    callbacks.feedbackSource = &Standard::OnModelPlantSource;
    CreatePracticalTail(panel, *this, Layout(dSpanMax), callbacks, kPlace, Own::Set(), kOff);
}

void cSRE::UpdateTrends()
{
    // The order must match kLabels.
    PushValues(hTrendSet, dTrend, dF5sp, dF5, dV5, dV2, dL1);
}

void cSRE::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    double* r = dReadout;
    FillShellReadouts(r);
    r[0] = dW[0];
    r[1] = dFilterWeight;
    r[2] = dLam[0];
    // Slot 3 is written with a fixed value, because SRE has no second suppression weight.
    r[3] = 99.0;
    r[11] = nM;
    r[13] = dV5;
    r[14] = dL1;
    r[kLogIntervalSlot] = a.m_dLogInterval;
    // The LP readouts start at slot 17, which is kPlace's activeSlot.
    FillLpReadouts(r, 17, *this);
    r[20] = dKc[0];
    r[21] = dTi[0];
    r[22] = dTd[0];
    r[23] = dTf[0];
    r[24] = dF5;
    r[25] = dF5sp;
    r[26] = dV2;
    PushRecord(hReadoutSet, r, 0);

    // The sliders are grouped as valves (V5, V2), measured values (L1, F5) and the setpoint
    // (F5sp).
    ShowProcessSliders(m_hPanel, bAuto, bRedraw, {{idV5, dV5}, {idV2, dV2}}, {{idL1, dL1}, {idF5, dF5}},
                       {{idF5sp, dF5sp}});
    ShowPracticalTail(*this, kOff);
}

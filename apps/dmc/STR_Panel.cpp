// STR: panel, trends, readouts and callbacks.
#include "apps/dmc/STR.h"

#include <iterator>

#include "apps/common/StandardOps.h"
#include "apps/dmc/DmcPracticalPanel.h"
#include "platform/display/Chart.h"

namespace {

// A pointer to the app's STR member, through which the callback templates reach this instance.
// kOff is the normal colour those templates are given.
constexpr auto kApp = &CKestrelApp::m_STR;
constexpr COLORREF kOff = cSTR::kNormalColour;
using Standard = cStandardCallbacks<kApp, kOff>;
using Own = cPracticalCallbacks<kApp, kOff>;

// The labels are in the order UpdateTrends pushes its values (V3, V1, V2, L1, L2, L1sp, L2sp), and
// every array here is indexed by the same channel.
constexpr const char* kLabels[cSTR::kTrendChannels] = {"V3 ", "V1   ", "V2   ", "L1  ", "L2  ", "L1sp", "L2sp"};
constexpr int kStyles[cSTR::kTrendChannels] = {0, 0, 0, 0, 0, 0, 0};
// The two setpoint traces are drawn thinner (2) than the other traces (3).
constexpr int kWidths[cSTR::kTrendChannels] = {3, 3, 3, 3, 3, 2, 2};
constexpr int kColours[cSTR::kTrendChannels] = {10, 9, 13, 14, 12, 3, 5};

// Rectangles are given as left, top, right, bottom, with smaller y higher on the panel.
// trendSpanMax becomes the upper end of the trend-span slider.
cStandardLayout Layout(double trendSpanMax)
{
    cStandardLayout l;
    l.normalColour = kOff;
    l.trendSpan.end2 = trendSpanMax;
    // Above the PID groups' frames (their top at 0.065).
    l.reset = {true, {0.70, 0.012, 0.77, 0.058}, RGB(234, 234, 234)};
    l.exit = {true, {0.79, 0.012, 0.86, 0.058}, RGB(255, 0, 0)};
    l.noFilter = {true, {0.58, 0.38, 0.64, 0.42}, kNormalColour};
    l.source = {true, {0.67, 0.40, 0.83, 0.44}, kNormalColour};
    l.stepMode = {true, {0.923, 0.80, 0.994, 0.84}, kNormalColour};
    l.step = {true, {0.923, 0.86, 0.994, 0.92}, RGB(0, 255, 0)};
    return l;
}

// The derivMode places use the same origins, (0.66, 0.11) and (0.80, 0.11), as the two PID groups
// given to CreatePracticalSliders, so each pair has to move together.
const cPracticalPlace kPlace{
    .selector = {0.87, 0.38, 0.97, 0.58},
    .autoManual = {0.67, 0.47, 0.79, 0.51},
    .lamps = {.noSolution = {0.80, 0.66, 0.87, 0.70}, .constrained = {0.80, 0.72, 0.87, 0.76},
              .activeIndex = {0.875, 0.665, 0.90, 0.695}, .correction = {0.875, 0.725, 0.91, 0.755},
              .activeSlot = 21, .correctionSlot = 22, .correctionWidth = 3, .correctionDecimals = 1,
              .buttonStyle = 3, .buttonFlag = 1},
    .settings = {0.58, 0.44, 0.64, 0.48},
    .derivMode = {PidDerivPlace(0.66, 0.11), PidDerivPlace(0.80, 0.11)},
};

// The last number is the readout slot. Slots 0 to 3 and 11 are filled in UpdateDisplay from dW,
// dLam and nM.
const cTuningSlider kTuning[] = {
    {cTuningSlider::kW0, {0.60, 0.62, 0.72, 0.65}, 0},
    {cTuningSlider::kW1, {0.60, 0.66, 0.72, 0.69}, 1},
    {cTuningSlider::kLam0, {0.60, 0.70, 0.72, 0.73}, 2},
    {cTuningSlider::kLam1, {0.60, 0.74, 0.72, 0.77}, 3},
    {cTuningSlider::kM, {0.60, 0.78, 0.72, 0.81}, 11},
    {cTuningSlider::kAlpha, {0.60, 0.82, 0.72, 0.85}, 23},
};

} // namespace

void cSTR::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Kept for UpdateDisplay, which refreshes the sliders on this panel.
    m_hPanel = panel;
    const cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "STR_Tanks.wmf", kReadoutSlots};
    // Builds the chart and the readout frame. hTrendSet and hReadoutSet are the sets that
    // UpdateTrends and UpdateDisplay later push to.
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet);

    // Each slider's callback writes its own field through OnSetValue. Each slot matches the index
    // UpdateDisplay fills (V3 at 13 through L2sp at 19), and each id is stored for later
    // refreshes. The measured L1 and L2 sliders take entries from the user too.
    const cProcessSlider process[] = {
        {.kind = cProcessSlider::kValve, .r = {0.53, 0.30, 0.542, 0.48}, .span = dV3Span, .value = dV3,
         .cb = &OnSetValue<kApp, &cSTR::dV3>, .slot = 13, .id = &idV3},
        {.kind = cProcessSlider::kValve, .r = {0.44, 0.62, 0.452, 0.84}, .span = dV1Span, .value = dV1,
         .cb = &OnSetValue<kApp, &cSTR::dV1>, .slot = 14, .id = &idV1},
        {.kind = cProcessSlider::kValve, .r = {0.49, 0.62, 0.502, 0.84}, .span = dV2Span, .value = dV2,
         .cb = &OnSetValue<kApp, &cSTR::dV2>, .slot = 15, .id = &idV2},
        {.kind = cProcessSlider::kSetpoint, .r = {0.425, 0.03, 0.437, 0.22}, .span = dL1Span, .value = dL1sp,
         .cb = &OnSetValue<kApp, &cSTR::dL1sp>, .slot = 18, .id = &idL1sp},
        {.kind = cProcessSlider::kMeasured, .r = {0.46, 0.03, 0.472, 0.22}, .span = dL1Span, .value = dL1,
         .cb = &OnSetValue<kApp, &cSTR::dL1>, .slot = 16, .id = &idL1},
        {.kind = cProcessSlider::kSetpoint, .r = {0.425, 0.30, 0.437, 0.49}, .span = dL2Span, .value = dL2sp,
         .cb = &OnSetValue<kApp, &cSTR::dL2sp>, .slot = 19, .id = &idL2sp},
        {.kind = cProcessSlider::kMeasured, .r = {0.46, 0.30, 0.472, 0.49}, .span = dL2Span, .value = dL2,
         .cb = &OnSetValue<kApp, &cSTR::dL2>, .slot = 17, .id = &idL2},
    };
    // Each PID group gives its origin and the four readout slots that show its values.
    CreatePracticalSliders<kApp>(panel, hReadoutSet,
                                 {process, std::size(process), kTuning, std::size(kTuning), kDmcTuningScale,
                                  {{0.66, 0.11, {24, 26, 28, 30}, 2}, {0.80, 0.11, {25, 27, 29, 31}, 0}}});

    CreatePracticalTail(panel, *this, Layout(dSpanMax), Standard::Set(), kPlace, Own::Set(), kOff);
}

void cSTR::UpdateTrends()
{
    // The values must follow kLabels' order, starting with V3.
    PushValues(hTrendSet, dTrend, dV3, dV1, dV2, dL1, dL2, dL1sp, dL2sp);
}

void cSTR::UpdateDisplay()
{
    // r is dReadout itself. The shell values go in first, then the app's slots, then the lamps
    // from slot 21 and the PID groups, and the filled array is pushed as one record.
    double* r = dReadout;
    FillShellReadouts(r);
    r[0] = dW[0];
    r[1] = dW[1];
    r[2] = dLam[0];
    r[3] = dLam[1];
    r[11] = nM;
    r[13] = dV3;
    r[14] = dV1;
    r[15] = dV2;
    r[16] = dL1;
    r[17] = dL2;
    r[18] = dL1sp;
    r[19] = dL2sp;
    FillLpReadouts(r, 21, *this);
    FillPidReadouts(r, *this);
    PushRecord(hReadoutSet, r, 0);

    // V1 and V2, the outputs sent to the plant, and the measured L1 and L2 go in their own lists
    // along with bAuto and bRedraw. V3 and the two setpoints form the third list.
    ShowProcessSliders(m_hPanel, bAuto, bRedraw, {{idV1, dV1}, {idV2, dV2}}, {{idL1, dL1}, {idL2, dL2}},
                       {{idV3, dV3}, {idL1sp, dL1sp}, {idL2sp, dL2sp}});
    ShowPracticalTail(*this, kOff);
}

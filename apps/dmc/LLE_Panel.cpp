// LLE: panel, trends, readouts and callbacks.
#include "apps/dmc/LLE.h"

#include <iterator>

#include "apps/common/StandardOps.h"
#include "apps/dmc/DmcPracticalPanel.h"
#include "platform/display/Chart.h"

namespace {

// kApp is a pointer to the CKestrelApp member that holds this practical. The callback templates
// and OnSetValue take it as a template argument, so a static callback can reach the one LLE
// instance without a this pointer.
constexpr auto kApp = &CKestrelApp::m_LLE;
// kOff is the normal colour handed to both callback sets, the layout and the tail. A control that
// is switched off is drawn in this panel colour.
constexpr COLORREF kOff = cLLE::kNormalColour;
using Standard = cStandardCallbacks<kApp, kOff>;
using Own = cPracticalCallbacks<kApp, kOff>;

// The four trend arrays are parallel, one entry per channel, in the order UpdateTrends pushes
// values: Pspd, Sspd, Hup, Hupsp. Each array is sized by kTrendChannels, so adding a channel means
// adding an entry to all four arrays and to the PushValues call.
constexpr const char* kLabels[cLLE::kTrendChannels] = {"Pspd   ", "Sspd   ", "Hup  ", "Hupsp"};
constexpr int kStyles[cLLE::kTrendChannels] = {0, 0, 0, 0};
constexpr int kWidths[cLLE::kTrendChannels] = {3, 3, 3, 3};
constexpr int kColours[cLLE::kTrendChannels] = {10, 9, 12, 14};

// Layout starts from a default cStandardLayout and overrides only the controls this panel places.
// trendSpanMax becomes the top of the trend-span range; CreatePanel passes dSpanMax.
cStandardLayout Layout(double trendSpanMax)
{
    cStandardLayout l;
    l.normalColour = kOff;
    l.trendSpan.end2 = trendSpanMax;
    // Each button entry is a present flag, a rectangle and a colour. STEP is drawn green, EXIT red
    // and RESET light grey.
    l.source = {true, {0.45, 0.67, 0.61, 0.71}, kNormalColour};
    // NO FILTER and SETTINGS right of the PID groups, clear of their frames.
    l.noFilter = {true, {0.75, 0.38, 0.81, 0.42}, kNormalColour};
    l.stepMode = {true, {0.84, 0.80, 0.91, 0.84}, kNormalColour};
    l.step = {true, {0.84, 0.86, 0.91, 0.92}, RGB(0, 255, 0)};
    l.exit = {true, {0.923, 0.80, 0.994, 0.86}, RGB(255, 0, 0)};
    l.reset = {true, {0.923, 0.88, 0.994, 0.94}, RGB(234, 234, 234)};
    return l;
}

const cPracticalPlace kPlace{
    .selector = {0.74, 0.03, 0.84, 0.19},
    .autoManual = {0.64, 0.67, 0.76, 0.71},
    .lamps = {.noSolution = {0.80, 0.62, 0.87, 0.66}, .constrained = {0.80, 0.68, 0.87, 0.72},
              .activeIndex = {0.875, 0.625, 0.90, 0.655}, .correction = {0.875, 0.685, 0.91, 0.715},
              .activeSlot = 21, .correctionSlot = 22, .correctionWidth = 3, .correctionDecimals = 1,
              .buttonStyle = 3, .buttonFlag = 1},
    .settings = {0.75, 0.44, 0.81, 0.48},
    .derivMode = {PidDerivPlace(0.46, 0.38), PidDerivPlace(0.62, 0.38)},
};

const cTuningSlider kTuning[] = {
    {cTuningSlider::kM, {0.49, 0.75, 0.61, 0.78}, 11},
    {cTuningSlider::kAlpha, {0.49, 0.79, 0.61, 0.82}, 23},
    {cTuningSlider::kLam0, {0.49, 0.83, 0.61, 0.86}, 2},
    {cTuningSlider::kW0, {0.49, 0.87, 0.61, 0.90}, 0},
    {cTuningSlider::kLam1, {0.49, 0.91, 0.61, 0.94}, 3},
};

} // namespace

void cLLE::CreatePanel(PanelHandle panel, DrawContext dc)
{
    m_hPanel = panel;
    // CreateStandardPanel fills hTrendSet and hReadoutSet. UpdateTrends and UpdateDisplay push
    // into those handles, so CreatePanel has to run before either of them.
    const cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "LLE_04.wmf", kReadoutSlots};
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet);

    // Each process slider binds a span, the current value, a setter that writes straight into the
    // named member, a readout slot and an id member. The id member receives the control's id,
    // which ShowProcessSliders uses later. Slots 18, 16, 15 and 14 are the same slots
    // UpdateDisplay writes for Hupsp, Hup, Sspd and Pspd.
    const cProcessSlider process[] = {
        {.kind = cProcessSlider::kSetpoint, .r = {0.425, 0.04, 0.437, 0.26}, .span = dHupSpan, .value = dHupsp,
         .cb = &OnSetValue<kApp, &cLLE::dHupsp>, .slot = 18, .id = &idHupsp},
        {.kind = cProcessSlider::kMeasured, .r = {0.47, 0.04, 0.482, 0.26}, .span = dHupSpan, .value = dHup,
         .cb = &OnSetValue<kApp, &cLLE::dHup>, .slot = 16, .id = &idHup},
        {.kind = cProcessSlider::kValve, .r = {0.87, 0.04, 0.882, 0.26}, .span = dSspdSpan, .value = dSspd,
         .cb = &OnSetValue<kApp, &cLLE::dSspd>, .slot = 15, .id = &idSspd},
        {.kind = cProcessSlider::kValve, .r = {0.953, 0.36, 0.965, 0.70}, .span = dPspdSpan, .value = dPspd,
         .cb = &OnSetValue<kApp, &cLLE::dPspd>, .slot = 14, .id = &idPspd},
    };
    // The last argument places the two PID derivative-mode groups at the same points as
    // kPlace.derivMode. Each group lists four readout slots: 24 to 27 and 28 to 31 interleaved
    // between the two groups.
    CreatePracticalSliders<kApp>(panel, hReadoutSet,
                                 {process, std::size(process), kTuning, std::size(kTuning), kDmcTuningScale,
                                  {{0.46, 0.38, {24, 26, 28, 30}, 2}, {0.62, 0.38, {25, 27, 29, 31}, 0}}});

    // The tail receives the layout with this practical's maximum trend span, together with the
    // standard callbacks and the practical's own callbacks.
    CreatePracticalTail(panel, *this, Layout(dSpanMax), Standard::Set(), kPlace, Own::Set(), kOff);
}

void cLLE::UpdateTrends()
{
    // The values must follow the order of kLabels, otherwise each value is drawn under the wrong
    // label and colour.
    PushValues(hTrendSet, dTrend, dPspd, dSspd, dHup, dHupsp);
}

void cLLE::UpdateDisplay()
{
    // The shell readouts are filled first and the LLE slots after them. If the two overlap, the
    // LLE value is the one pushed.
    double* r = dReadout;
    FillShellReadouts(r);
    // Slots 0, 2, 3 and 11 are the slots kTuning gives to W0, Lam0, Lam1 and M, so each tuning
    // slider shows its current value.
    r[0] = dW[0];
    r[2] = dLam[0];
    r[3] = dLam[1];
    r[11] = nM;
    r[14] = dPspd;
    r[15] = dSspd;
    r[16] = dHup;
    r[18] = dHupsp;
    // The LP readouts start at slot 21, which is kPlace's activeSlot; correctionSlot 22 follows
    // it.
    FillLpReadouts(r, 21, *this);
    FillPidReadouts(r, *this);
    PushRecord(hReadoutSet, r, 0);

    // The sliders are grouped as valves, measured values and setpoints, matching the kinds
    // declared in CreatePanel.
    ShowProcessSliders(m_hPanel, bAuto, bRedraw, {{idPspd, dPspd}, {idSspd, dSspd}}, {{idHup, dHup}},
                       {{idHupsp, dHupsp}});
    ShowPracticalTail(*this, kOff);
}

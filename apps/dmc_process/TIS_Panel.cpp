// TIS: the panel over the tanks-in-series picture, the display refresh and the callbacks.
#include <cstdint>

#include "apps/common/LabelBlock.h"
#include "apps/common/LpLamps.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "apps/dmc_process/TIS.h"
#include "apps/dmc_process/ProcessSliders.h"
#include "apps/common/SettingsButton.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

// Colour of controls at rest. OnControllerSelect repaints every unselected selector position with
// it, and the Constrained lamp is drawn in it when the LP made no correction.
constexpr COLORREF kNormal = RGB(255, 153, 51);
// Lit colour of a pressed a/d button and of the Constrained and No Solution lamps.
constexpr COLORREF kLamp = RGB(255, 0, 255);
constexpr COLORREF kDerivOff = RGB(254, 160, 225);
// Indexed by switch position in the label order: 0 is AUTO and 1 is MANUAL, matching
// OnAutoManual's test for position 0.
constexpr COLORREF kAutoManual[2] = {RGB(255, 153, 102), RGB(255, 204, 0)};
// PID C2/VS1, PID C3/VS2, both PIDs, DMC C2+C3
constexpr COLORREF kSelector[4] = {RGB(255, 0, 102), RGB(51, 204, 51), RGB(50, 0, 255), RGB(255, 255, 102)};

// VS1, VS2, VW and the two DMC suppression sliders share kValve; the weights use kWeight, and the
// horizon and alpha use kGreen.
constexpr COLORREF kValve = RGB(102, 102, 255);
constexpr COLORREF kSetpoint = RGB(243, 111, 7);
constexpr COLORREF kMeasured = RGB(234, 234, 234);
constexpr COLORREF kWeight = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Every callback here is static and reaches the single cTIS through the application object, not
// through the panel handle.
cTIS& App() { return theApp.m_TIS; }

using Std = cStandardCallbacks<&CKestrelApp::m_TIS, kNormal>;
// Callback that stores the slider's value into the cTIS member Field. Index picks an array
// element, as for the per-loop PID tunings; scalar members use the default.
template <auto Field, int Index = -1>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_TIS, Field, Index>;

// nM is an int, so it gets its own callback. The slider's double is truncated; with resolution 1
// over 1..3 this gives 1, 2 or 3. At the next Step the new nM differs from the shadow tuning, so
// the model is rebuilt and the LP cost resized.
int OnSetM(PanelHandle, int, std::intptr_t value, int)
{
    App().nM = static_cast<int>(PanelDouble(value));
    return 1;
}

// The PID tuning block of loop l (0 top, 1 below): Kc, Ti, Td columns, Tf and "a/d" under them.
constexpr double kLoopTop[2] = {0.13, 0.38};
constexpr double kColumnX[3] = {0.83, 0.885, 0.94};   // left edges of the Kc, Ti, Td sliders

// Slider of column c in loop l's block: 0.02 wide, spanning 0.03..0.16 below the block top. For
// example, Ti of loop 1 (l=1, c=1) covers x 0.885..0.905 and y 0.41..0.54.
cRect Column(int l, int c) { return {kColumnX[c], kLoopTop[l] + 0.03, kColumnX[c] + 0.02, kLoopTop[l] + 0.16}; }
cRect ColumnReadout(int l, int c)
{
    // The readout sits just under its slider and reaches 0.007 past it on each side, so it is
    // centred on the slider.
    return {kColumnX[c] - 0.007, kLoopTop[l] + 0.165, kColumnX[c] + 0.027, kLoopTop[l] + 0.195};
}
// The Tf row lies under the three columns: readout at the left, slider in the middle, a/d button
// at the right, all on the band 0.205..0.23 below the top.
cRect TfSlider(int l) { return {0.865, kLoopTop[l] + 0.205, 0.95, kLoopTop[l] + 0.23}; }
cRect TfReadout(int l) { return {0.83, kLoopTop[l] + 0.205, 0.86, kLoopTop[l] + 0.23}; }
cRect DerivButton(int l) { return {0.955, kLoopTop[l] + 0.205, 0.98, kLoopTop[l] + 0.23}; }

// The DMC tuning rows: readout, then the horizontal slider.
constexpr double kDmcRowY[6] = {0.60, 0.64, 0.68, 0.72, 0.78, 0.82};
// Rows 0..3 are 0.04 apart; rows 4 and 5 (horizon, alpha) leave a 0.06 gap after row 3.
cRect DmcSlider(int r) { return {0.45, kDmcRowY[r], 0.555, kDmcRowY[r] + 0.03}; }
cRect DmcReadout(int r) { return {0.417, kDmcRowY[r], 0.447, kDmcRowY[r] + 0.03}; }

// The trend span's upper end comes from dSpanMax, which is 7200 unless changed. The rectangles
// place RESET, EXIT, the step controls, the source switch and NO FILTER along the right and
// bottom.
cStandardLayout Layout(const cTIS& t)
{
    cStandardLayout l;
    l.normalColour = kNormal;
    l.trendSpan.end2 = t.dSpanMax;
    l.source = {true, {0.585, 0.855, 0.79, 0.89}, kNormalColour};
    l.nLoops = 0;
    l.reset.rect = {0.923, 0.65, 0.994, 0.71};
    l.exit.rect = {0.923, 0.72, 0.994, 0.78};
    l.stepMode.rect = {0.923, 0.82, 0.994, 0.86};
    l.step.rect = {0.923, 0.87, 0.994, 0.92};
    l.noFilter.rect = {0.695, 0.90, 0.79, 0.935};
    return l;
}

// A toggle shown as its flag says: pressed (in colour) or released.
void ShowFlag(PanelHandle panel, int id, bool pressed, COLORREF colour)
{
    // Only a set flag changes the control: it is put in state 0 and painted at position 0. A clear
    // flag leaves the state and colour given at creation.
    if (!pressed)
        return;
    SetControlState(panel, id, 0);
    SetControlColour(panel, id, colour, 0);
}

// Gives the selector position in kSelector's order. bDmc takes precedence over the loop flags.
// With no flag set the result falls to 0, as it also does for the defaults, where only bLoop1 is
// set.
int SelectorPosition(const cTIS& t)
{
    if (t.bDmc)
        return 3;
    if (t.bLoop1 && t.bLoop2)
        return 2;
    return t.bLoop2 ? 1 : 0;
}

} // namespace

// ---- own callbacks ---------------------------------------------------------------------

int cTIS::OnNoSolution(PanelHandle, int, std::intptr_t, int)
{
    // Pressing No Solution does nothing; UpdateDisplay relights it from the DMC's flag.
    return 1;
}

int cTIS::OnConstrained(PanelHandle, int, std::intptr_t state, int)
{
    // Any state other than exactly 1 sets bLpOff. CreatePanel shows the button pressed only while
    // the LP is on.
    App().m_dmc.bLpOff = state != 1;
    return 1;
}

int cTIS::OnSettings(PanelHandle panel, int id, std::intptr_t state, int previous)
{
    // Delegates to the shared SETTINGS-button handler, instantiated for m_TIS and this panel's
    // normal colour.
    return OnSettingsButton<&CKestrelApp::m_TIS, kNormal>(panel, id, state, previous);
}

int cTIS::OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    // bAuto is set exactly when MoveSwitch returns 0, the AUTO position. kAutoManual supplies the
    // two position colours, and 2 is their count.
    App().bAuto = MoveSwitch(panel, id, static_cast<int>(position), previous, kNormal, kAutoManual, 2) == 0;
    return 1;
}

int cTIS::OnControllerSelect(PanelHandle panel, int id, std::intptr_t position, int)
{
    // An out-of-range position falls back to 3, the DMC; for example, -1 or 7 selects DMC C2+C3.
    const int p = position >= 0 && position < 4 ? static_cast<int>(position) : 3;
    // Unselected positions are repainted in the normal colour first, so only the chosen one keeps
    // its own kSelector colour.
    for (int k = 0; k < 4; ++k)
        if (k != p)
            SetControlColour(panel, id, kNormal, k);
    SetControlColour(panel, id, kSelector[p], p);
    cTIS& t = App();
    // Position 0 sets loop 1, 1 sets loop 2, 2 sets both, and 3 sets only the DMC. RunPidPass
    // makes inactive loops track, and RunDmcSample moves the valves only with bDmc and bAuto both
    // true.
    t.bLoop1 = p == 0 || p == 2;
    t.bLoop2 = p == 1 || p == 2;
    t.bDmc = p == 3;
    return 1;
}

// Loop (0 or 1) indexes derivOnError, which takes ShowToggle's result. Step sees the change
// through pid.Changed and reapplies the tunings.
template <int Loop>
int cTIS::OnDerivMode(PanelHandle panel, int id, std::intptr_t state, int)
{
    // Pressed: the derivative acts on the error.
    App().derivOnError[Loop] = ShowToggle(panel, id, state, kLamp, kDerivOff);
    return 1;
}

// Explicit instantiations for the two loops of cPidBank<2>, so both exist as out-of-line
// functions.
template int cTIS::OnDerivMode<0>(PanelHandle, int, std::intptr_t, int);
template int cTIS::OnDerivMode<1>(PanelHandle, int, std::intptr_t, int);

// ---- display -----------------------------------------------------------------------------

void cTIS::UpdateDisplay()
{
    // Slots match the slider slots set in CreatePanel. Slots 0..3 hold the weights and
    // suppressions, 11 the horizon, 13..19 the valves, analysers and setpoints, 23 alpha, and
    // 24..31 the PID tunings. FillShellReadouts runs first, so a slot written here overrides it.
    double* r = dReadout;
    FillShellReadouts(r);
    r[0] = dW1;
    r[1] = dW2;
    r[2] = dLam1;
    r[3] = dLam2;
    r[11] = nM;
    r[13] = dVW;
    r[14] = dVS1;
    r[15] = dVS2;
    r[16] = dC2;
    r[17] = dC3;
    r[18] = dC2sp;
    r[19] = dC3sp;
    // Slots 21 and 22 feed the two LP readouts created at the end of CreatePanel.
    r[21] = m_dmc.nLpActiveIndex;
    r[22] = m_dmc.dLpCorrection;
    r[23] = dAlpha;
    // Loop l's tunings go to slots 24+l, 26+l, 28+l and 30+l; for example, Ti of loop 1 is slot
    // 27, the slot its slider was given.
    for (int l = 0; l < 2; ++l) {
        r[24 + l] = dKc[l];
        r[26 + l] = dTi[l];
        r[28 + l] = dTd[l];
        r[30 + l] = dTf[l];
    }
    PushRecord(m_readoutSet, r, 0);

    const PanelHandle p = m_hPanel;
    // Valve sliders follow only in AUTO. C1..C3 follow under MODEL or PLANT feedback. VW and the
    // three setpoints, which only the user or a restart sets, move only when bRedraw is set.
    RefreshProcessSliders(p, {{idVS1, dVS1, bAuto}, {idVS2, dVS2, bAuto}}, {{idC1, dC1}, {idC2, dC2}, {idC3, dC3}},
                          {{idVW, dVW}, {idC1sp, dC1sp}, {idC2sp, dC2sp}, {idC3sp, dC3sp}}, bRedraw);
    // The lamps follow the last DMC sample whatever their toggle state.
    ShowLpLamps(p, {idNoSolution, idConstrained}, m_dmc.bNoSolution, m_dmc.bLpCorrected, kNormal);

    UpdateDisplayTail({p, m_ids.speed, nullptr, nullptr, 0, m_ids.lag, m_ids.log, kNormal, m_ids.noFilter}, bRedraw);
}

// ---- panel -------------------------------------------------------------------------------

void cTIS::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Channel order matches dTrend and UpdateTrends. Each kColours and kWidths entry belongs to
    // the same channel, with setpoints drawn at width 2 and values at width 4.
    static const char* const kLabels[kTrendChannels] = {"VW ", "VS1   ", "VS2   ", "C2  ", "C3  ",
                                                        "C2sp", "C3sp", "C1",     "C1sp"};
    static const int kColours[kTrendChannels] = {10, 9, 13, 12, 14, 3, 5, 7, 19};
    static const int kStyles[kTrendChannels] = {};
    static const int kWidths[kTrendChannels] = {4, 4, 4, 4, 4, 2, 2, 4, 2};
    // kReadoutSlots (32) matches dReadout's size, covering every slot UpdateDisplay writes.
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "TIS_07.wmf", kReadoutSlots};
    frame.windowMargin = 5.0;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    DefineFont(0, "Arial", 9, 0);
    // Setpoint and value sliders of C1, C2, C3 in pairs along the top; the value readouts in
    // one row beside them, the setpoint readouts in the row below. C1's show the trend set.
    const cSliderRow tanks[] = {
        {.rect = {0.425, 0.02, 0.44, 0.22}, .colour = kSetpoint, .end1 = dC1Span, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dC1sp, .callback = Set<&cTIS::dC1sp>, .slot = -1, .readout = {}, .width = 5,
         .decimals = 2, .processValue = true, .id = &idC1sp},
        {.rect = {0.445, 0.02, 0.46, 0.22}, .colour = kMeasured, .end1 = dC1Span, .end2 = 0, .resolution = 0.001,
         .divisions = 0.1, .initial = dC1, .callback = Set<&cTIS::dC1>, .slot = -1, .readout = {}, .width = 5,
         .decimals = 2, .processValue = true, .id = &idC1, .before = {}, .nBefore = 0,
         .after = {{.set = m_trendSet, .slot = 7, .rect = {0.465, 0.06, 0.505, 0.09}, .style = 7, .width = 5,
                    .decimals = 2},
                   {.set = m_trendSet, .slot = 8, .rect = {0.465, 0.10, 0.505, 0.13}, .style = 7, .width = 5,
                    .decimals = 2}},
         .nAfter = 2},
        {.rect = {0.545, 0.02, 0.56, 0.22}, .colour = kSetpoint, .end1 = dC2Span, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dC2sp, .callback = Set<&cTIS::dC2sp>, .slot = 18,
         .readout = {0.585, 0.10, 0.625, 0.13}, .width = 5, .decimals = 2, .processValue = true, .id = &idC2sp},
        {.rect = {0.565, 0.02, 0.58, 0.22}, .colour = kMeasured, .end1 = dC2Span, .end2 = 0, .resolution = 0.001,
         .divisions = 0.1, .initial = dC2, .callback = Set<&cTIS::dC2>, .slot = 16,
         .readout = {0.585, 0.06, 0.625, 0.09}, .width = 5, .decimals = 2, .processValue = true, .id = &idC2},
        {.rect = {0.665, 0.02, 0.68, 0.22}, .colour = kSetpoint, .end1 = dC3Span, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dC3sp, .callback = Set<&cTIS::dC3sp>, .slot = 19,
         .readout = {0.705, 0.10, 0.745, 0.13}, .width = 5, .decimals = 2, .processValue = true, .id = &idC3sp},
        {.rect = {0.685, 0.02, 0.70, 0.22}, .colour = kMeasured, .end1 = dC3Span, .end2 = 0, .resolution = 0.001,
         .divisions = 0.1, .initial = dC3, .callback = Set<&cTIS::dC3>, .slot = 17,
         .readout = {0.705, 0.06, 0.745, 0.09}, .width = 5, .decimals = 2, .processValue = true, .id = &idC3},
        // VW left of centre, VS1 and VS2 bottom right of centre.
        {.rect = {0.415, 0.30, 0.43, 0.50}, .colour = kValve, .end1 = dVWSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dVW, .callback = Set<&cTIS::dVW>, .slot = 13, .readout = {0.415, 0.51, 0.46, 0.54},
         .width = 5, .decimals = 2, .processValue = true, .id = &idVW},
        {.rect = {0.60, 0.58, 0.615, 0.80}, .colour = kValve, .end1 = dVS1Span, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dVS1, .callback = Set<&cTIS::dVS1>, .slot = 14,
         .readout = {0.5875, 0.81, 0.6275, 0.84}, .width = 5, .decimals = 2, .processValue = true, .id = &idVS1},
        {.rect = {0.66, 0.58, 0.675, 0.80}, .colour = kValve, .end1 = dVS2Span, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dVS2, .callback = Set<&cTIS::dVS2>, .slot = 15,
         .readout = {0.6475, 0.81, 0.6875, 0.84}, .width = 5, .decimals = 2, .processValue = true, .id = &idVS2},
    };
    // Nine rows: the setpoint/value pairs of C1, C2 and C3, then VW, VS1 and VS2. C1's two rows
    // use slot -1 because UpdateDisplay writes no readout slot for them. Each id pointer stores
    // the control id that UpdateDisplay later passes to RefreshProcessSliders.
    CreateSliderGroup(panel, m_readoutSet, tanks, 9);

    // DMC tunings in the lower middle: W1, Lam1, Lam2, W2, the control horizon and alpha.
    cSliderRow dmc[] = {
        {.rect = DmcSlider(0), .colour = kWeight, .end1 = 0, .end2 = 200, .resolution = 0.1, .divisions = 1,
         .initial = dW1, .callback = Set<&cTIS::dW1>, .slot = 0, .readout = DmcReadout(0), .width = 5, .decimals = 1,
         .processValue = false, .id = nullptr},
        {.rect = DmcSlider(1), .colour = kValve, .end1 = 0, .end2 = 200, .resolution = 0.1, .divisions = 10,
         .initial = dLam1, .callback = Set<&cTIS::dLam1>, .slot = 2, .readout = DmcReadout(1), .width = 5,
         .decimals = 1, .processValue = false, .id = nullptr},
        {.rect = DmcSlider(2), .colour = kValve, .end1 = 0, .end2 = 200, .resolution = 0.1, .divisions = 10,
         .initial = dLam2, .callback = Set<&cTIS::dLam2>, .slot = 3, .readout = DmcReadout(2), .width = 5,
         .decimals = 1, .processValue = false, .id = nullptr},
        {.rect = DmcSlider(3), .colour = kWeight, .end1 = 0, .end2 = 200, .resolution = 0.1, .divisions = 1,
         .initial = dW2, .callback = Set<&cTIS::dW2>, .slot = 1, .readout = DmcReadout(3), .width = 5, .decimals = 1,
         .processValue = false, .id = nullptr},
        {.rect = DmcSlider(4), .colour = kGreen, .end1 = 1, .end2 = 3, .resolution = 1, .divisions = 1,
         .initial = static_cast<double>(nM), .callback = &OnSetM, .slot = 11, .readout = DmcReadout(4), .width = 5,
         .decimals = 2, .processValue = false, .id = nullptr},
        {.rect = DmcSlider(5), .colour = kGreen, .end1 = 0, .end2 = 1, .resolution = 0.001, .divisions = 0.01,
         .initial = dAlpha, .callback = Set<&cTIS::dAlpha>, .slot = 23, .readout = DmcReadout(5), .width = 5,
         .decimals = 2, .processValue = false, .id = nullptr},
    };
    // The callbacks write the panel copies dW1..dAlpha. Step compares these with the shadow
    // tuning, so moving any of these sliders, alpha included, rebuilds the model at the next step.
    CreateSliderGroup(panel, m_readoutSet, dmc, 6);

    // PID tunings on the right edge, loop 1 above loop 2. Kc of loop 2 shows no decimals.
    DefineFont(0, "Arial", 8, 0);
    // Per-loop callbacks whose index 0 or 1 selects the element of each PID tuning array.
    const PanelCallback setKc[2] = {Set<&cTIS::dKc, 0>, Set<&cTIS::dKc, 1>};
    const PanelCallback setTi[2] = {Set<&cTIS::dTi, 0>, Set<&cTIS::dTi, 1>};
    const PanelCallback setTd[2] = {Set<&cTIS::dTd, 0>, Set<&cTIS::dTd, 1>};
    const PanelCallback setTf[2] = {Set<&cTIS::dTf, 0>, Set<&cTIS::dTf, 1>};
    for (int l = 0; l < 2; ++l) {
        const cSliderRow tuning[] = {
            {.rect = Column(l, 0), .colour = slider_colour::kGain, .end1 = 10, .end2 = -10, .resolution = 0.01,
             .divisions = 0.1, .initial = dKc[l], .callback = setKc[l], .slot = 24 + l, .readout = ColumnReadout(l, 0),
             .width = 5, .decimals = l == 0 ? 2 : 0, .processValue = false, .id = nullptr},
            {.rect = Column(l, 1), .colour = slider_colour::kIntegral, .end1 = 400, .end2 = 0, .resolution = 1,
             .divisions = 10, .initial = dTi[l], .callback = setTi[l], .slot = 26 + l, .readout = ColumnReadout(l, 1),
             .width = 5, .decimals = 0, .processValue = false, .id = nullptr},
            {.rect = Column(l, 2), .colour = slider_colour::kDerivative, .end1 = 20, .end2 = 0, .resolution = 0.01,
             .divisions = 1, .initial = dTd[l], .callback = setTd[l], .slot = 28 + l, .readout = ColumnReadout(l, 2),
             .width = 5, .decimals = 2, .processValue = false, .id = nullptr},
            {.rect = TfSlider(l), .colour = slider_colour::kFilter, .end1 = 0.01, .end2 = 0.49, .resolution = 0.01,
             .divisions = 0.1, .initial = dTf[l], .callback = setTf[l], .slot = 30 + l, .readout = TfReadout(l),
             .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
        };
        // Four sliders per loop at slots 24+l..30+l. Kc runs from 10 down to -10 so that negative
        // gains, such as loop 0's default of -2, can be reached.
        CreateSliderGroup(panel, m_readoutSet, tuning, 4);
    }

    // The standard controls' ids land in m_ids, which UpdateDisplay hands back to the shell.
    CreateStandardControls(panel, m_readoutSet, Layout(*this), Std::Set(), nullptr, nullptr, m_ids);

    // Switches and small buttons at 6 points.
    DefineFont(0, "Arial", 6, 0);
    static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
    idAutoManual = CreateSwitch(panel, &cTIS::OnAutoManual, 0, 0.585, 0.90, 0.685, 0.935, kNormal, 2, 1,
                                kModeLabels.data(), 0);
    // The switch starts at the present mode: MANUAL (position 1) after the first-time defaults,
    // where bAuto is false.
    const int mode = bAuto ? 0 : 1;
    SetControlState(panel, idAutoManual, mode);
    SetControlColour(panel, idAutoManual, kAutoManual[mode], mode);

    static constexpr auto kSelectorLabels = LabelBlock("PID C2/VS1", "PID C3/VS2", "both PIDs", "DMC C2+C3");
    idController = CreateSwitch(panel, &cTIS::OnControllerSelect, 0, 0.705, 0.58, 0.79, 0.83, kNormal, 4, 0,
                                kSelectorLabels.data(), 0);
    // The selector is painted the way OnControllerSelect would paint it for the present flags; the
    // defaults give position 0.
    const int selected = SelectorPosition(*this);
    SetControlState(panel, idController, selected);
    SetControlColour(panel, idController, kSelector[selected], selected);

    const PanelCallback deriv[2] = {&cTIS::OnDerivMode<0>, &cTIS::OnDerivMode<1>};
    for (int l = 0; l < 2; ++l) {
        const cRect b = DerivButton(l);
        idDerivMode[l] = CreateButton(panel, deriv[l], 1, 3, b.x1, b.y1, b.x2, b.y2, kDerivOff, "a/d", 1);
        // An a/d button is shown pressed in kLamp only if its derivOnError flag is already set;
        // otherwise it keeps kDerivOff.
        ShowFlag(panel, idDerivMode[l], derivOnError[l], kLamp);
    }

    idSettings = CreateButton(panel, &cTIS::OnSettings, 0, 0, 0.585, 0.945, 0.685, 0.985, kNormal, "SETTINGS", 0);

    // The LP's active index and correction above its lamps.
    DefineFont(0, "Arial", 8, 0);
    // Readouts of slot 21 (LP active index) and slot 22 (LP correction), which UpdateDisplay
    // refreshes from the DMC.
    CreateValueReadout(panel, m_readoutSet, 21, {0.831, 0.655, 0.856, 0.685}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 22, {0.861, 0.655, 0.901, 0.685}, 3, 1, false);
    DefineFont(0, "Arial", 6, 0);
    idConstrained = CreateButton(panel, &cTIS::OnConstrained, 1, 3, 0.831, 0.695, 0.901, 0.745, kNormal, "Constrained", 1);
    // Shown pressed while the LP is on, and lit in kLamp if the last DMC sample's LP corrected the
    // move.
    ShowFlag(panel, idConstrained, !m_dmc.bLpOff, m_dmc.bLpCorrected ? kLamp : kNormal);
    idNoSolution = CreateButton(panel, &cTIS::OnNoSolution, 1, 3, 0.831, 0.755, 0.901, 0.805, kNormal, "No Solution", 1);
    // Shown lit only when the last DMC sample found no solution; after this, ShowLpLamps keeps
    // both lamps current.
    ShowFlag(panel, idNoSolution, m_dmc.bNoSolution, kLamp);
    DefineFont(0, "Arial", 8, 0);
}

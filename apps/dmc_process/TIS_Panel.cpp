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

constexpr COLORREF kNormal = RGB(255, 153, 51);
constexpr COLORREF kLamp = RGB(255, 0, 255);
constexpr COLORREF kDerivOff = RGB(254, 160, 225);
constexpr COLORREF kAutoManual[2] = {RGB(255, 153, 102), RGB(255, 204, 0)};
// PID C2/VS1, PID C3/VS2, both PIDs, DMC C2+C3
constexpr COLORREF kSelector[4] = {RGB(255, 0, 102), RGB(51, 204, 51), RGB(50, 0, 255), RGB(255, 255, 102)};

constexpr COLORREF kValve = RGB(102, 102, 255);
constexpr COLORREF kSetpoint = RGB(243, 111, 7);
constexpr COLORREF kMeasured = RGB(234, 234, 234);
constexpr COLORREF kWeight = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

cTIS& App() { return theApp.m_TIS; }

using Std = cStandardCallbacks<&CKestrelApp::m_TIS, kNormal>;
template <auto Field, int Index = -1>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_TIS, Field, Index>;

int OnSetM(PanelHandle, int, std::intptr_t value, int)
{
    App().nM = static_cast<int>(PanelDouble(value));
    return 1;
}

// The PID tuning block of loop l (0 top, 1 below): Kc, Ti, Td columns, Tf and "a/d" under them.
constexpr double kLoopTop[2] = {0.13, 0.38};
constexpr double kColumnX[3] = {0.83, 0.885, 0.94};   // left edges of the Kc, Ti, Td sliders

cRect Column(int l, int c) { return {kColumnX[c], kLoopTop[l] + 0.03, kColumnX[c] + 0.02, kLoopTop[l] + 0.16}; }
cRect ColumnReadout(int l, int c)
{
    return {kColumnX[c] - 0.007, kLoopTop[l] + 0.165, kColumnX[c] + 0.027, kLoopTop[l] + 0.195};
}
cRect TfSlider(int l) { return {0.865, kLoopTop[l] + 0.205, 0.95, kLoopTop[l] + 0.23}; }
cRect TfReadout(int l) { return {0.83, kLoopTop[l] + 0.205, 0.86, kLoopTop[l] + 0.23}; }
cRect DerivButton(int l) { return {0.955, kLoopTop[l] + 0.205, 0.98, kLoopTop[l] + 0.23}; }

// The DMC tuning rows: readout, then the horizontal slider.
constexpr double kDmcRowY[6] = {0.60, 0.64, 0.68, 0.72, 0.78, 0.82};
cRect DmcSlider(int r) { return {0.45, kDmcRowY[r], 0.555, kDmcRowY[r] + 0.03}; }
cRect DmcReadout(int r) { return {0.413, kDmcRowY[r], 0.445, kDmcRowY[r] + 0.03}; }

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
    if (!pressed)
        return;
    SetControlState(panel, id, 0);
    SetControlColour(panel, id, colour, 0);
}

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
    return 1;
}

int cTIS::OnConstrained(PanelHandle, int, std::intptr_t state, int)
{
    App().m_dmc.bLpOff = state != 1;
    return 1;
}

int cTIS::OnSettings(PanelHandle panel, int id, std::intptr_t state, int previous)
{
    return OnSettingsButton<&CKestrelApp::m_TIS, kNormal>(panel, id, state, previous);
}

int cTIS::OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    App().bAuto = MoveSwitch(panel, id, static_cast<int>(position), previous, kNormal, kAutoManual, 2) == 0;
    return 1;
}

int cTIS::OnControllerSelect(PanelHandle panel, int id, std::intptr_t position, int)
{
    const int p = position >= 0 && position < 4 ? static_cast<int>(position) : 3;
    for (int k = 0; k < 4; ++k)
        if (k != p)
            SetControlColour(panel, id, kNormal, k);
    SetControlColour(panel, id, kSelector[p], p);
    cTIS& t = App();
    t.bLoop1 = p == 0 || p == 2;
    t.bLoop2 = p == 1 || p == 2;
    t.bDmc = p == 3;
    return 1;
}

template <int Loop>
int cTIS::OnDerivMode(PanelHandle panel, int id, std::intptr_t state, int)
{
    // Pressed: the derivative acts on the error.
    App().derivOnError[Loop] = ShowToggle(panel, id, state, kLamp, kDerivOff);
    return 1;
}

template int cTIS::OnDerivMode<0>(PanelHandle, int, std::intptr_t, int);
template int cTIS::OnDerivMode<1>(PanelHandle, int, std::intptr_t, int);

// ---- display -----------------------------------------------------------------------------

void cTIS::UpdateDisplay()
{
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
    r[21] = m_dmc.nLpActiveIndex;
    r[22] = m_dmc.dLpCorrection;
    r[23] = dAlpha;
    for (int l = 0; l < 2; ++l) {
        r[24 + l] = dKc[l];
        r[26 + l] = dTi[l];
        r[28 + l] = dTd[l];
        r[30 + l] = dTf[l];
    }
    PushRecord(m_readoutSet, r, 0);

    const PanelHandle p = m_hPanel;
    RefreshProcessSliders(p, {{idVS1, dVS1, bAuto}, {idVS2, dVS2, bAuto}}, {{idC1, dC1}, {idC2, dC2}, {idC3, dC3}},
                          {{idVW, dVW}, {idC1sp, dC1sp}, {idC2sp, dC2sp}, {idC3sp, dC3sp}}, bRedraw);
    // The lamps follow the last DMC sample whatever their toggle state.
    ShowLpLamps(p, {idNoSolution, idConstrained}, m_dmc.bNoSolution, m_dmc.bLpCorrected, kNormal);

    UpdateDisplayTail({p, m_ids.speed, nullptr, nullptr, 0, m_ids.lag, m_ids.log, kNormal}, bRedraw);
}

// ---- panel -------------------------------------------------------------------------------

void cTIS::CreatePanel(PanelHandle panel, DrawContext dc)
{
    static const char* const kLabels[kTrendChannels] = {"VW ", "VS1   ", "VS2   ", "C2  ", "C3  ",
                                                        "C2sp", "C3sp", "C1",     "C1sp"};
    static const int kColours[kTrendChannels] = {10, 9, 13, 12, 14, 3, 5, 7, 19};
    static const int kStyles[kTrendChannels] = {};
    static const int kWidths[kTrendChannels] = {4, 4, 4, 4, 4, 2, 2, 4, 2};
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "TIS_07.wmf", kReadoutSlots};
    frame.windowMargin = 5.0;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    DefineFont(0, "Arial", 9, 0);
    // Setpoint and value sliders of C1, C2, C3 in pairs along the top; the value readouts in
    // one row beside them, the setpoint readouts in the row below. C1's show the trend set.
    const cSliderRow tanks[] = {
        {{0.425, 0.02, 0.44, 0.22}, kSetpoint, dC1Span, 0, 0.1, 10, dC1sp, Set<&cTIS::dC1sp>, -1, {}, 5, 2, true, &idC1sp},
        {{0.445, 0.02, 0.46, 0.22}, kMeasured, dC1Span, 0, 0.001, 0.1, dC1, Set<&cTIS::dC1>, -1, {}, 5, 2, true, &idC1,
         {}, 0, {{m_trendSet, 7, {0.465, 0.06, 0.505, 0.09}, 7, 5, 2}, {m_trendSet, 8, {0.465, 0.10, 0.505, 0.13}, 7, 5, 2}}, 2},
        {{0.545, 0.02, 0.56, 0.22}, kSetpoint, dC2Span, 0, 0.1, 10, dC2sp, Set<&cTIS::dC2sp>, 18, {0.585, 0.10, 0.625, 0.13}, 5, 2, true, &idC2sp},
        {{0.565, 0.02, 0.58, 0.22}, kMeasured, dC2Span, 0, 0.001, 0.1, dC2, Set<&cTIS::dC2>, 16, {0.585, 0.06, 0.625, 0.09}, 5, 2, true, &idC2},
        {{0.665, 0.02, 0.68, 0.22}, kSetpoint, dC3Span, 0, 0.1, 10, dC3sp, Set<&cTIS::dC3sp>, 19, {0.705, 0.10, 0.745, 0.13}, 5, 2, true, &idC3sp},
        {{0.685, 0.02, 0.70, 0.22}, kMeasured, dC3Span, 0, 0.001, 0.1, dC3, Set<&cTIS::dC3>, 17, {0.705, 0.06, 0.745, 0.09}, 5, 2, true, &idC3},
        // VW left of centre, VS1 and VS2 bottom right of centre.
        {{0.415, 0.30, 0.43, 0.50}, kValve, dVWSpan, 0, 0.1, 10, dVW, Set<&cTIS::dVW>, 13, {0.40, 0.51, 0.445, 0.54}, 5, 2, true, &idVW},
        {{0.60, 0.58, 0.615, 0.80}, kValve, dVS1Span, 0, 0.1, 10, dVS1, Set<&cTIS::dVS1>, 14, {0.5875, 0.81, 0.6275, 0.84}, 5, 2, true, &idVS1},
        {{0.66, 0.58, 0.675, 0.80}, kValve, dVS2Span, 0, 0.1, 10, dVS2, Set<&cTIS::dVS2>, 15, {0.6475, 0.81, 0.6875, 0.84}, 5, 2, true, &idVS2},
    };
    CreateSliderGroup(panel, m_readoutSet, tanks, 9);

    // DMC tunings in the lower middle: W1, Lam1, Lam2, W2, the control horizon and alpha.
    cSliderRow dmc[] = {
        {DmcSlider(0), kWeight, 0, 200, 0.1, 1, dW1, Set<&cTIS::dW1>, 0, DmcReadout(0), 5, 1, false, nullptr},
        {DmcSlider(1), kValve, 0, 200, 0.1, 10, dLam1, Set<&cTIS::dLam1>, 2, DmcReadout(1), 5, 1, false, nullptr},
        {DmcSlider(2), kValve, 0, 200, 0.1, 10, dLam2, Set<&cTIS::dLam2>, 3, DmcReadout(2), 5, 1, false, nullptr},
        {DmcSlider(3), kWeight, 0, 200, 0.1, 1, dW2, Set<&cTIS::dW2>, 1, DmcReadout(3), 5, 1, false, nullptr},
        {DmcSlider(4), kGreen, 1, 3, 1, 1, static_cast<double>(nM), &OnSetM, 11, DmcReadout(4), 5, 2, false, nullptr},
        {DmcSlider(5), kGreen, 0, 1, 0.001, 0.01, dAlpha, Set<&cTIS::dAlpha>, 23, DmcReadout(5), 5, 2, false, nullptr},
    };
    CreateSliderGroup(panel, m_readoutSet, dmc, 6);

    // PID tunings on the right edge, loop 1 above loop 2. Kc of loop 2 shows no decimals.
    DefineFont(0, "Arial", 8, 0);
    const PanelCallback setKc[2] = {Set<&cTIS::dKc, 0>, Set<&cTIS::dKc, 1>};
    const PanelCallback setTi[2] = {Set<&cTIS::dTi, 0>, Set<&cTIS::dTi, 1>};
    const PanelCallback setTd[2] = {Set<&cTIS::dTd, 0>, Set<&cTIS::dTd, 1>};
    const PanelCallback setTf[2] = {Set<&cTIS::dTf, 0>, Set<&cTIS::dTf, 1>};
    for (int l = 0; l < 2; ++l) {
        const cSliderRow tuning[] = {
            {Column(l, 0), slider_colour::kGain, 10, -10, 0.01, 0.1, dKc[l], setKc[l], 24 + l, ColumnReadout(l, 0), 5, l == 0 ? 2 : 0, false, nullptr},
            {Column(l, 1), slider_colour::kIntegral, 400, 0, 1, 10, dTi[l], setTi[l], 26 + l, ColumnReadout(l, 1), 5, 0, false, nullptr},
            {Column(l, 2), slider_colour::kDerivative, 20, 0, 0.01, 1, dTd[l], setTd[l], 28 + l, ColumnReadout(l, 2), 5, 2, false, nullptr},
            {TfSlider(l), slider_colour::kFilter, 0.01, 0.49, 0.01, 0.1, dTf[l], setTf[l], 30 + l, TfReadout(l), 3, 2, false, nullptr},
        };
        CreateSliderGroup(panel, m_readoutSet, tuning, 4);
    }

    CreateStandardControls(panel, m_readoutSet, Layout(*this), Std::Set(), nullptr, nullptr, m_ids);

    // Switches and small buttons at 6 points.
    DefineFont(0, "Arial", 6, 0);
    static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
    idAutoManual = CreateSwitch(panel, &cTIS::OnAutoManual, 0, 0.585, 0.90, 0.685, 0.935, kNormal, 2, 1,
                                kModeLabels.data(), 0);
    const int mode = bAuto ? 0 : 1;
    SetControlState(panel, idAutoManual, mode);
    SetControlColour(panel, idAutoManual, kAutoManual[mode], mode);

    static constexpr auto kSelectorLabels = LabelBlock("PID C2/VS1", "PID C3/VS2", "both PIDs", "DMC C2+C3");
    idController = CreateSwitch(panel, &cTIS::OnControllerSelect, 0, 0.705, 0.58, 0.79, 0.84, kNormal, 4, 0,
                                kSelectorLabels.data(), 0);
    const int selected = SelectorPosition(*this);
    SetControlState(panel, idController, selected);
    SetControlColour(panel, idController, kSelector[selected], selected);

    const PanelCallback deriv[2] = {&cTIS::OnDerivMode<0>, &cTIS::OnDerivMode<1>};
    for (int l = 0; l < 2; ++l) {
        const cRect b = DerivButton(l);
        idDerivMode[l] = CreateButton(panel, deriv[l], 1, 3, b.x1, b.y1, b.x2, b.y2, kDerivOff, "a/d", 1);
        ShowFlag(panel, idDerivMode[l], derivOnError[l], kLamp);
    }

    idSettings = CreateButton(panel, &cTIS::OnSettings, 0, 0, 0.585, 0.945, 0.685, 0.985, kNormal, "SETTINGS", 0);

    // The LP's active index and correction above its lamps.
    DefineFont(0, "Arial", 8, 0);
    CreateValueReadout(panel, m_readoutSet, 21, {0.80, 0.65, 0.825, 0.68}, 2, 0, false);
    CreateValueReadout(panel, m_readoutSet, 22, {0.83, 0.65, 0.87, 0.68}, 3, 1, false);
    DefineFont(0, "Arial", 6, 0);
    idConstrained = CreateButton(panel, &cTIS::OnConstrained, 1, 3, 0.80, 0.69, 0.87, 0.74, kNormal, "Constrained", 1);
    ShowFlag(panel, idConstrained, !m_dmc.bLpOff, m_dmc.bLpCorrected ? kLamp : kNormal);
    idNoSolution = CreateButton(panel, &cTIS::OnNoSolution, 1, 3, 0.80, 0.75, 0.87, 0.80, kNormal, "No Solution", 1);
    ShowFlag(panel, idNoSolution, m_dmc.bNoSolution, kLamp);
    DefineFont(0, "Arial", 8, 0);
}

// DMC: panel, trends, readouts and callbacks.
#include "apps/dmc/DMC.h"

#include <cmath>

#include "apps/common/LpLamps.h"
#include "apps/common/SettingsButton.h"
#include "apps/common/LabelBlock.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

// kApp points at the application's cDMC member; the shared templates (Standard, OnSetValue,
// OnSettingsButton) reach the one instance through it, so every callback in this file writes into
// theApp.m_DMC and not into an object handed over by the panel.
constexpr auto kApp = &CKestrelApp::m_DMC;
using Standard = cStandardCallbacks<kApp, cDMC::kNormalColour>;

// The normal panel colour doubles as the off colour of the AUTO/MANUAL switch, the LP lamps and
// the display tail.
constexpr COLORREF kOff = cDMC::kNormalColour;
constexpr COLORREF kAutoColour = kAutoManualColours[0];
constexpr COLORREF kManualColour = kModeLeft;
constexpr COLORREF kMvSlider = slider_colour::kValve;
constexpr COLORREF kSetpointSlider = slider_colour::kSetpoint;
constexpr COLORREF kMeasuredSlider = slider_colour::kMeasured;
constexpr COLORREF kTuningSlider = RGB(0, 255, 0);

// The four trend tables are indexed by channel, and that order (F, R, Q, dTA, dTB, dTAsp, dTBsp)
// must match the argument order of PushValues in UpdateTrends; the two setpoint traces are drawn
// at width 2, the rest at 3.
constexpr const char* kLabels[cDMC::kTrendChannels] = {"Feed ", "R    ", "Q    ", "dTA  ", "dTB  ", "dTAsp", "dTBsp"};
constexpr int kColours[cDMC::kTrendChannels] = {10, 9, 13, 12, 14, 3, 5};
constexpr int kStyles[cDMC::kTrendChannels] = {0, 0, 0, 0, 0, 0, 0};
constexpr int kWidths[cDMC::kTrendChannels] = {3, 3, 3, 3, 3, 2, 2};

// A vertical process slider with its readout underneath.
cSliderRow Vertical(cRect r, COLORREF colour, double top, double resolution, double divisions, double initial,
                    PanelCallback cb, int slot, int width, int decimals, int* id)
{
    // The readout is 0.036 wide, centred under the slider and 0.006 below it: a slider from x
    // 0.335 to 0.350 has mid 0.3425 and a readout from 0.3245 to 0.3605; end1 is the span passed
    // as top and end2 is 0.
    const double mid = (r.x1 + r.x2) / 2;
    return {.rect = r, .colour = colour, .end1 = top, .end2 = 0.0, .resolution = resolution, .divisions = divisions,
            .initial = initial, .callback = cb, .slot = slot,
            .readout = {mid - 0.018, r.y2 + 0.006, mid + 0.018, r.y2 + 0.036}, .width = width, .decimals = decimals,
            .processValue = true, .id = id};
}

// A horizontal tuning slider with its readout on the left, rows 0.04 apart from y.
cSliderRow Tuning(double y, double end2, double resolution, double divisions, double initial, PanelCallback cb,
                  int slot, int width, int decimals)
{
    // Tuning rows pass no id pointer, so no id is kept for them and UpdateDisplay never moves
    // these sliders; their values reach the panel only through their readout slots.
    return {.rect = {0.47, y, 0.60, y + 0.03}, .colour = kTuningSlider, .end1 = 0.0, .end2 = end2,
            .resolution = resolution, .divisions = divisions, .initial = initial, .callback = cb, .slot = slot,
            .readout = {0.435, y, 0.467, y + 0.03}, .width = width, .decimals = decimals, .processValue = false,
            .id = nullptr};
}

// The standard layout with this panel's trend-span maximum and with the source, step-mode, step
// and no-filter controls switched on at their places; kSettings below sits beside no-filter in the
// same row, y 0.55 to 0.59.
cStandardLayout DmcLayout(double trendSpanMax)
{
    cStandardLayout l;
    l.normalColour = cDMC::kNormalColour;
    l.trendSpan.end2 = trendSpanMax;
    l.source = {true, {0.64, 0.64, 0.80, 0.68}, kNormalColour};
    l.stepMode = {true, {0.923, 0.37, 0.994, 0.41}, kNormalColour};
    l.step = {true, {0.923, 0.42, 0.994, 0.47}, RGB(0, 255, 0)};
    l.noFilter = {true, {0.325, 0.55, 0.365, 0.59}, kNormalColour};
    return l;
}

const cRect kNoSolution{0.923, 0.26, 0.970, 0.30};
const cRect kConstrained{0.923, 0.31, 0.970, 0.35};
const cRect kSettings{0.365, 0.55, 0.405, 0.59};
const cRect kAutoManual{0.64, 0.72, 0.75, 0.76};

// Spreads the rectangle into CreateButton's four coordinates and uses the normal colour.
int Button(PanelHandle panel, PanelCallback cb, int kind, int style, const cRect& r, const char* label, int flag)
{
    return CreateButton(panel, cb, kind, style, r.x1, r.y1, r.x2, r.y2, cDMC::kNormalColour, label, flag);
}

} // namespace

// The handle is stored first because UpdateDisplay and the slider moves use m_hPanel; the slot of
// each slider must equal the index UpdateDisplay writes, e.g. dTA slot 16 and r[16], and the id
// pointer receives the control id for later moves.
void cDMC::CreatePanel(PanelHandle panel, DrawContext dc)
{
    m_hPanel = panel;
    const cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "DistCol5.wmf", kReadoutSlots};
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet);

    DefineFont(0, "Arial", 10, 0);
    const cSliderRow process[] = {
        Vertical({0.335, 0.05, 0.350, 0.25}, kSetpointSlider, dTASpan, 0.001, 0.1, dTAsp,
                 &OnSetValue<kApp, &cDMC::dTAsp>, 18, 6, 3, &idTAsp),
        Vertical({0.380, 0.05, 0.395, 0.25}, kMeasuredSlider, dTASpan, 0.001, 0.1, dTA,
                 &OnSetValue<kApp, &cDMC::dTA>, 16, 6, 3, &idTA),
        Vertical({0.335, 0.33, 0.350, 0.50}, kSetpointSlider, dTBSpan, 0.001, 0.1, dTBsp,
                 &OnSetValue<kApp, &cDMC::dTBsp>, 19, 6, 3, &idTBsp),
        Vertical({0.380, 0.33, 0.395, 0.50}, kMeasuredSlider, dTBSpan, 0.001, 0.1, dTB,
                 &OnSetValue<kApp, &cDMC::dTB>, 17, 6, 3, &idTB),
        Vertical({0.545, 0.33, 0.560, 0.53}, kMvSlider, dFSpan, 0.01, 1.0, dF,
                 &OnSetValue<kApp, &cDMC::dF>, 13, 5, 2, &idF),
        Vertical({0.870, 0.06, 0.885, 0.30}, kMvSlider, dRSpan, 0.01, 1.0, dR,
                 &OnSetValue<kApp, &cDMC::dR>, 14, 5, 2, &idR),
        Vertical({0.870, 0.50, 0.885, 0.74}, kMvSlider, dQSpan, 0.01, 1.0, dQ,
                 &OnSetValue<kApp, &cDMC::dQ>, 15, 5, 2, &idQ),
    };
    CreateSliderGroup(panel, hReadoutSet, process, sizeof process / sizeof process[0]);

    DefineFont(0, "Arial", 9, 0);
    // Slots 0 to 3 hold W1, W2, Lam1, Lam2 in record order while the rows run W1, Lam1, Lam2, W2
    // down the panel; M goes from 1 to 3 in whole steps through OnSetM, alpha from 0 to 1 in
    // 0.001.
    const cSliderRow tunings[] = {
        Tuning(0.64, 100.0, 0.01, 1.0, dW1, &OnSetValue<kApp, &cDMC::dW1>, 0, 5, 2),
        Tuning(0.68, 999.9, 0.1, 10.0, dLam1, &OnSetValue<kApp, &cDMC::dLam1>, 2, 5, 1),
        Tuning(0.72, 999.9, 0.1, 10.0, dLam2, &OnSetValue<kApp, &cDMC::dLam2>, 3, 5, 1),
        Tuning(0.76, 100.0, 0.01, 1.0, dW2, &OnSetValue<kApp, &cDMC::dW2>, 1, 5, 2),
        {.rect = {0.47, 0.80, 0.60, 0.83}, .colour = kTuningSlider, .end1 = 1.0, .end2 = 3.0, .resolution = 1.0,
         .divisions = 1.0, .initial = static_cast<double>(nMSet), .callback = &OnSetM, .slot = 11,
         .readout = {0.435, 0.80, 0.467, 0.83}, .width = 1, .decimals = 0, .processValue = false, .id = nullptr},
        {.rect = {0.47, 0.84, 0.60, 0.87}, .colour = kTuningSlider, .end1 = 0.0, .end2 = 1.0, .resolution = 0.001,
         .divisions = 0.01, .initial = dAlpha, .callback = &OnSetValue<kApp, &cDMC::dAlpha>, .slot = 23,
         .readout = {0.435, 0.84, 0.467, 0.87}, .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
    };
    CreateSliderGroup(panel, hReadoutSet, tunings, sizeof tunings / sizeof tunings[0]);

    // The standard controls return their ids in m_ids; speed, lag and log are copied to the named
    // fields.
    CreateStandardControls(panel, hReadoutSet, DmcLayout(dSpanMax), Standard::Set(), nullptr, nullptr, m_ids);
    idSpeed = m_ids.speed;
    idLag = m_ids.lag;
    idLog = m_ids.log;

    static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
    const cRect& m = kAutoManual;
    // The switch is created and then set to bAuto's position (0 AUTO, 1 MANUAL) with its matching
    // colour, so a panel rebuilt in MANUAL shows MANUAL.
    idAutoManual = CreateSwitch(panel, &OnAutoManual, 0, m.x1, m.y1, m.x2, m.y2, kOff, 2, 1,
                                kModeLabels.data(), 0);
    const int position = bAuto ? 0 : 1;
    SetControlState(panel, idAutoManual, position);
    SetControlColour(panel, idAutoManual, bAuto ? kAutoColour : kManualColour, position);

    DefineFont(0, "Arial", 8, 0);
    cLpLampPlace lamps{.noSolution = kNoSolution, .constrained = kConstrained,
                       .activeIndex = {0.972, 0.265, 0.994, 0.295}, .correction = {0.972, 0.315, 0.994, 0.345},
                       .activeSlot = 21, .correctionSlot = 22};
    lamps.buttonStyle = 3;
    lamps.buttonFlag = 1;
    cLpLampIds ids;
    // The lamps start from the model's LP state: the constrained lamp is lit while the LP is on;
    // slots 21 and 22 are the ones UpdateDisplay fills with the active index and the correction.
    CreateLpLamps(panel, hReadoutSet, lamps, &OnNoSolution, &OnConstrained, kOff, !m_dmc.bLpOff, m_dmc.bNoSolution,
                  m_dmc.bLpCorrected, ids);
    idNoSolution = ids.noSolution;
    idConstrained = ids.constrained;
    if (m_dmc.bNoSolution) SetControlState(panel, idNoSolution, 0);
    idSettings = Button(panel, &OnSettings, 0, 0, kSettings, "SETTINGS", 0);
}

void cDMC::UpdateTrends()
{
    // Argument order must follow kLabels: F, R, Q, dTA, dTB, dTAsp, dTBsp.
    PushValues(hTrendSet, dTrendRecord, dF, dR, dQ, dTA, dTB, dTAsp, dTBsp);
}

void cDMC::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    double* r = dReadoutRecord;
    // The shell's slots are filled first and this application's values then overwrite their own
    // slots; integers such as nMSet and nLpActiveIndex are stored as doubles.
    FillShellReadouts(r);
    r[0] = dW1;
    r[1] = dW2;
    r[2] = dLam1;
    r[3] = dLam2;
    r[11] = nMSet;
    r[13] = dF;
    r[14] = dR;
    r[15] = dQ;
    r[16] = dTA;
    r[17] = dTB;
    r[18] = dTAsp;
    r[19] = dTBsp;
    r[21] = m_dmc.nLpActiveIndex;
    r[22] = m_dmc.dLpCorrection;
    r[23] = dAlpha;
    PushRecord(hReadoutSet, r, 0);

    // In AUTO the DMC moves R and Q, so their sliders follow; in MANUAL they are left where the
    // user drags them unless bRedraw is set.
    if (bAuto || bRedraw) {
        SetSliderValue(m_hPanel, idR, dR);
        SetSliderValue(m_hPanel, idQ, dQ);
    }
    // dTA and dTB are computed under model or plant feedback, so their sliders follow only then; F
    // and the setpoints are user inputs and are moved only on a redraw.
    if (a.m_bModelFb || a.m_bPlantFb || bRedraw) {
        SetSliderValue(m_hPanel, idTA, dTA);
        SetSliderValue(m_hPanel, idTB, dTB);
    }
    if (bRedraw) {
        SetSliderValue(m_hPanel, idF, dF);
        SetSliderValue(m_hPanel, idTAsp, dTAsp);
        SetSliderValue(m_hPanel, idTBsp, dTBsp);
    }
    ShowLpLamps(m_hPanel, {idNoSolution, idConstrained}, m_dmc.bNoSolution, m_dmc.bLpCorrected, kOff);
    UpdateDisplayTail(m_hPanel, m_ids, nullptr, 0, kOff, bRedraw);
}

// ---- callbacks ----

int cDMC::OnSetM(PanelHandle, int, std::intptr_t value, int)
{
    // The slider's ends, 1..3, bound the horizon whatever value arrives.
    const double v = PanelDouble(value);
    // Whole horizon from the slider value: 2.4 rounds to 2, 2.5 to 3; 3.0 or more gives 3, 1.0 or
    // less gives 1.
    theApp.m_DMC.nMSet = v >= 3.0 ? 3 : v > 1.0 ? static_cast<int>(std::lround(v)) : 1;
    return 1;
}

int cDMC::OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    static constexpr COLORREF kColours[] = {kAutoColour, kManualColour};
    // bAuto is true only when MoveSwitch leaves the switch at position 0.
    theApp.m_DMC.bAuto = MoveSwitch(panel, id, static_cast<int>(position), previous, kOff, kColours, 2) == 0;
    return 1;
}

int cDMC::OnConstrained(PanelHandle, int, std::intptr_t state, int)
{
    // State 1 turns the LP on; any other state turns it off.
    theApp.m_DMC.m_dmc.bLpOff = state != 1;
    return 1;
}

int cDMC::OnNoSolution(PanelHandle, int, std::intptr_t, int)
{
    // The no-solution lamp only shows the model's flag; a click changes nothing.
    return 1;
}

int cDMC::OnSettings(PanelHandle panel, int id, std::intptr_t state, int previous)
{
    return OnSettingsButton<&CKestrelApp::m_DMC, kOff>(panel, id, state, previous);
}

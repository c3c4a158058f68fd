// KAL: panel over the reservoir picture, trends, display refresh and the panel callbacks.
#include <cstdint>

#include "apps/common/LabelBlock.h"
#include "apps/common/LpLamps.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "apps/dmc/KAL.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

// This is the panel's normal (off) colour. It is handed to the standard callbacks, the layout, the
// mode switch, the AUTO LC button and the LP lamps.
constexpr COLORREF kNormal = RGB(255, 204, 102);
// Indexed by switch position, as returned by MoveSwitch and as set in CreatePanel from bAuto.
constexpr COLORREF kModeColours[2] = {RGB(255, 153, 102), RGB(255, 204, 0)};   // AUTO, MANUAL
// Colour of the AUTO LC button while it is on, both when toggled and when a rebuilt panel restores
// it.
constexpr COLORREF kAutoLCOn = RGB(102, 102, 255);
constexpr COLORREF kShellSlider = RGB(0, 255, 0);
// Flows and the volume on the axis as they are; concentrations and decay rates 100 times.
constexpr double kValueTop = 250.0;
constexpr double kValueTick = 20.0;
// Time ticks up to two days.
constexpr double kTimeTicks[] = {10,   20,   30,   60,    120,   300,   600,   1200,  1800,  3000,
                                 3600, 5400, 7200, 10800, 14400, 21600, 28800, 43200, 86400, 172800};

// The callbacks reach the KAL instance through theApp rather than through a pointer of their own.
cKAL& App() { return theApp.m_KAL; }

using Std = cStandardCallbacks<&CKestrelApp::m_KAL, kNormal>;
// Yields a callback that stores a slider's value straight into the given double member of
// theApp.m_KAL.
template <auto Field>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_KAL, Field>;

// There is one of these per double slider in CreatePanel, each given as that row's callback. nMSet
// is an int, so it has its own callback, OnSetM.
const PanelCallback OnSetF1 = Set<&cKAL::dF1>;
const PanelCallback OnSetFc = Set<&cKAL::dFc>;
const PanelCallback OnSetBaseDemand = Set<&cKAL::dF2Base>;
const PanelCallback OnSetCsp = Set<&cKAL::dCsp>;
const PanelCallback OnSetDemandAmplitude = Set<&cKAL::dF2Amp>;
const PanelCallback OnSetKalmanFactor = Set<&cKAL::dKalmanFactor>;
const PanelCallback OnSetK0 = Set<&cKAL::dk0>;
const PanelCallback OnSetWeight = Set<&cKAL::dWeight>;
const PanelCallback OnSetKAmplitude = Set<&cKAL::dkAmp>;
const PanelCallback OnSetC = Set<&cKAL::dC>;

// Built on each CreatePanel call, so the trend span's upper end follows the current dSpanMax.
cStandardLayout Layout(const cKAL& k)
{
    cStandardLayout l;
    l.normalColour = kNormal;
    l.trendSpan.end2 = k.dSpanMax;
    l.speed.end2 = 2000.0;
    l.logInterval.end2 = 3600.0;
    l.stepInterval.end2 = 3600.0;
    l.source = {true, {0.42, 0.01, 0.6, 0.05}, kNormalColour};
    l.sourceLayout = 1;
    l.nLoops = 0;   // KAL's AUTO/MANUAL has its own colours
    l.step.rect = {0.923, 0.93, 0.994, 0.98};
    l.stepMode.rect = {0.923, 0.88, 0.994, 0.92};
    l.noFilter.rect = {0.835, 0.56, 0.885, 0.6};
    MoveShellSliders(l, kShellSlidersAcross);
    return l;
}

} // namespace

// ---- own callbacks ---------------------------------------------------------------------

int cKAL::OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    // MoveSwitch returns the new position: position 0 (AUTO) sets bAuto and position 1 (MANUAL)
    // clears it.
    const int k = MoveSwitch(panel, id, static_cast<int>(position), previous, kNormal, kModeColours, 2);
    App().bAuto = k == 0;
    return 1;
}

int cKAL::OnConstrained(PanelHandle, int, std::intptr_t state, int)
{
    // Only state 1 keeps the LP running; any other state turns it off. CreatePanel starts the lamp
    // in the matching state from !bLpOff.
    App().m_dmc.bLpOff = state != 1;
    return 1;
}

int cKAL::OnNoSolution(PanelHandle, int, std::intptr_t, int) { return 1; }

int cKAL::OnAutoLC(PanelHandle panel, int id, std::intptr_t state, int)
{
    // While bAutoLC holds, UpdateDisplay writes dF1 back to its slider on every refresh, so the
    // slider follows the level control.
    App().bAutoLC = ShowToggle(panel, id, state, kAutoLCOn, kNormal);
    return 1;
}

int cKAL::OnSetM(PanelHandle, int, std::intptr_t value, int)
{
    // Rounds the slider's 1..3 value to the nearest integer, so 2.4 gives 2 and 2.6 gives 3.
    // Truncation after adding 0.5 is correct because the value is never negative.
    App().nMSet = static_cast<int>(PanelDouble(value) + 0.5);
    return 1;
}

// ---- trends and display ----------------------------------------------------------------

void cKAL::UpdateTrends()
{
    // The argument order must match kLabels in CreatePanel: F1, Fc, F2, C, ktrue, Csp, V, kest.
    // The concentrations and decay rates are multiplied by 100 so they share the flows' axis.
    PushValues(hTrendSet, dTrendRecord, dF1, dFc, dF2, 100 * dC, 100 * dkTrue, 100 * dCsp, dV, 100 * dkEst);
}

// Every slot is cleared and the shell's values are laid down before KAL's own. Each index written
// here must equal the .slot of the slider or readout that shows it in CreatePanel; for example, F1
// is slot 13 and C is slot 16.
void cKAL::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    double* r = dReadoutRecord;
    // dReadoutRecord is a member, so without this clearing any slot not written this time would
    // show the value from the previous refresh.
    for (int i = 0; i < kReadoutSlots; ++i)
        r[i] = 0.0;
    FillShellReadouts(r);
    r[0] = dKalmanFactor; r[1] = dF2Amp;  r[2] = dWeight; r[3] = dk0;
    r[11] = nMSet;        r[13] = dF1;    r[14] = dFc;    r[15] = dF2Base;
    r[16] = dC;           r[17] = dkEst;  r[18] = dCsp;   r[19] = dV;
    // Slots 21 and 22 are the activeSlot and correctionSlot given to CreateLpLamps.
    r[21] = m_dmc.nLpActiveIndex;          r[22] = m_dmc.dLpCorrection;
    r[23] = dkAmp;
    PushRecord(hReadoutSet, r, 0);

    const PanelHandle p = m_hPanel;
    // Only sliders whose values the program itself moves are written back each refresh: Fc when
    // the controller is in AUTO, C under feedback, and F1 under AUTO LC. The rest follow the user
    // and are written only on a redraw.
    if (bAuto || bRedraw)
        SetSliderValue(p, idFc, dFc);
    // Under ENTRY f/b the C slider is the entry.
    if (a.m_bModelFb || a.m_bPlantFb || bRedraw)
        SetSliderValue(p, idC, dC);
    if (bAutoLC || bRedraw)
        SetSliderValue(p, idF1, dF1);
    if (bRedraw) {
        SetSliderValue(p, idF2Base, dF2Base);
        SetSliderValue(p, idCsp, dCsp);
        SetSliderValue(p, idF2Amp, dF2Amp);
        SetSliderValue(p, idk0, dk0);
        SetSliderValue(p, idkAmp, dkAmp);
    }
    UpdateDisplayTail(p, m_ids, nullptr, 0, kNormal, bRedraw);
    ShowLpLamps(p, lpLamps, m_dmc.bNoSolution, m_dmc.bLpCorrected, kNormal);
}

void cKAL::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // The order must match the PushValues arguments in UpdateTrends; the labels are padded to five
    // characters.
    static const char* const kLabels[kTrendChannels] = {"F1   ", "Fc   ", "F2   ", "C    ",
                                                        "ktrue", "Csp  ", "V    ", "kest "};
    static const int kColours[kTrendChannels] = {10, 9, 13, 12, 14, 3, 5, 11};
    // Value-initialised, so every channel gets style 0.
    static const int kStyles[kTrendChannels] = {};
    static const int kWidths[kTrendChannels] = {3, 3, 3, 3, 3, 2, 2, 2};
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "Reservoir2.wmf", kReadoutSlots};
    // In the strip beside the chart's (not over the edge between them).
    frame.valueColumn = {0.327, 0.6, 0.361, 0.85};
    // The legend sits directly right of the value column and spans the same height, 0.6 to 0.85.
    frame.legend = {0.361, 0.6, 0.406, 0.85};
    frame.valueTop = kValueTop;
    frame.valueTick = kValueTick;
    frame.timeTicks = kTimeTicks;
    // Counted from the array itself, so the 20 ticks stay in step if entries are added.
    frame.nTimeTicks = static_cast<int>(sizeof kTimeTicks / sizeof kTimeTicks[0]);
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet);

    // For each row, slot must match the index UpdateDisplay writes that value into, and id
    // receives the control id later used by SetSliderValue. The flow and concentration rows run
    // from their maximum at end1 to 0. The decay rows run from 0 to dkMax.
    const cSliderRow rows[] = {
        // Inflow, dosing, demand.
        {.rect = {0.43, 0.14, 0.445, 0.32}, .colour = RGB(102, 102, 255), .end1 = dF1Max, .end2 = 0, .resolution = 0.01,
         .divisions = 1, .initial = dF1, .callback = OnSetF1, .slot = 13, .readout = {0.418, 0.325, 0.458, 0.355},
         .width = 5, .decimals = 2, .processValue = true, .id = &idF1},
        {.rect = {0.515, 0.14, 0.53, 0.32}, .colour = RGB(255, 255, 0), .end1 = dFcMax, .end2 = 0, .resolution = 0.01,
         .divisions = 1, .initial = dFc, .callback = OnSetFc, .slot = 14, .readout = {0.503, 0.325, 0.543, 0.355},
         .width = 5, .decimals = 2, .processValue = true, .id = &idFc},
        {.rect = {0.8, 0.66, 0.815, 0.84}, .colour = RGB(102, 102, 255), .end1 = dF2Max, .end2 = 0, .resolution = 0.01,
         .divisions = 1, .initial = dF2Base, .callback = OnSetBaseDemand, .slot = 15,
         .readout = {0.788, 0.845, 0.828, 0.875}, .width = 5, .decimals = 2, .processValue = true, .id = &idF2Base},
        {.rect = {0.855, 0.66, 0.87, 0.84}, .colour = RGB(102, 255, 255), .end1 = dF2Max, .end2 = 0, .resolution = 0.01,
         .divisions = 1, .initial = dF2Amp, .callback = OnSetDemandAmplitude, .slot = 1,
         .readout = {0.843, 0.845, 0.883, 0.875}, .width = 5, .decimals = 2, .processValue = true, .id = &idF2Amp},
        // Decay pattern.
        {.rect = {0.46, 0.89, 0.62, 0.92}, .colour = RGB(153, 51, 102), .end1 = 0, .end2 = dkMax, .resolution = 0.01,
         .divisions = 0.1, .initial = dk0, .callback = OnSetK0, .slot = 3, .readout = {0.418, 0.89, 0.455, 0.92},
         .width = 5, .decimals = 2, .processValue = true, .id = &idk0},
        {.rect = {0.46, 0.94, 0.62, 0.97}, .colour = RGB(214, 0, 147), .end1 = 0, .end2 = dkMax, .resolution = 0.01,
         .divisions = 0.1, .initial = dkAmp, .callback = OnSetKAmplitude, .slot = 23,
         .readout = {0.418, 0.94, 0.455, 0.97}, .width = 5, .decimals = 2, .processValue = true, .id = &idkAmp},
        // Setpoint and concentration.
        {.rect = {0.6, 0.14, 0.615, 0.29}, .colour = RGB(255, 0, 0), .end1 = dCMax, .end2 = 0, .resolution = 0.001,
         .divisions = 0.1, .initial = dCsp, .callback = OnSetCsp, .slot = 18, .readout = {0.585, 0.295, 0.63, 0.325},
         .width = 6, .decimals = 3, .processValue = true, .id = &idCsp},
        {.rect = {0.655, 0.14, 0.67, 0.29}, .colour = RGB(234, 234, 234), .end1 = dCMax, .end2 = 0, .resolution = 0.001,
         .divisions = 0.1, .initial = dC, .callback = OnSetC, .slot = 16, .readout = {0.64, 0.295, 0.685, 0.325},
         .width = 6, .decimals = 3, .processValue = true, .id = &idC},
        // Tuning.
        {.rect = {0.7, 0.89, 0.78, 0.92}, .colour = RGB(0, 255, 0), .end1 = 1, .end2 = 3, .resolution = 1,
         .divisions = 1, .initial = static_cast<double>(nMSet), .callback = &cKAL::OnSetM, .slot = 11,
         .readout = {0.785, 0.89, 0.805, 0.92}, .width = 1, .decimals = 0, .processValue = false, .id = &idM},
        {.rect = {0.72, 0.14, 0.735, 0.29}, .colour = RGB(255, 0, 0), .end1 = 1, .end2 = 0, .resolution = 0.001,
         .divisions = 0.01, .initial = dKalmanFactor, .callback = OnSetKalmanFactor, .slot = 0,
         .readout = {0.707, 0.295, 0.747, 0.325}, .width = 5, .decimals = 3, .processValue = false,
         .id = &idKalmanFactor},
        {.rect = {0.775, 0.14, 0.79, 0.29}, .colour = RGB(102, 102, 255), .end1 = 1, .end2 = 0, .resolution = 0.01,
         .divisions = 0.1, .initial = dWeight, .callback = OnSetWeight, .slot = 2,
         .readout = {0.762, 0.295, 0.802, 0.325}, .width = 5, .decimals = 2, .processValue = false, .id = &idWeight},
    };
    // The row count comes from the array, which currently holds 11 rows.
    CreateSliderGroup(panel, hReadoutSet, rows, static_cast<int>(sizeof rows / sizeof rows[0]));
    // The analyser's concentration, the estimated decay rate and the volume.
    CreateValueReadout(panel, hReadoutSet, 16, {0.835, 0.4, 0.88, 0.43}, 6, 3, true);
    CreateValueReadout(panel, hReadoutSet, 17, {0.835, 0.47, 0.88, 0.5}, 6, 3, true);
    CreateValueReadout(panel, hReadoutSet, 19, {0.62, 0.6, 0.665, 0.63}, 6, 2, true);

    CreateStandardControls(panel, hReadoutSet, Layout(*this), Std::Set(), nullptr, nullptr, m_ids);

    static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
    idAutoManual = CreateSwitch(panel, &cKAL::OnAutoManual, 0, 0.62, 0.01, 0.72, 0.05, kNormal, 2, 1,
                                kModeLabels.data(), 0);
    // Sets position and colour exactly as OnAutoManual would, so a rebuilt panel shows the current
    // mode.
    const int mode = bAuto ? 0 : 1;
    SetControlState(panel, idAutoManual, mode);
    SetControlColour(panel, idAutoManual, kModeColours[mode], mode);

    const cLpLampPlace lamps{.noSolution = {0.923, 0.26, 0.97, 0.3}, .constrained = {0.923, 0.31, 0.97, 0.35},
                             .activeIndex = {0.973, 0.26, 0.994, 0.3}, .correction = {0.973, 0.31, 0.994, 0.35},
                             .activeSlot = 21, .correctionSlot = 22};
    // Starts the constrained lamp on when the LP is running; OnConstrained maps a click back with
    // state 1 meaning on.
    CreateLpLamps(panel, hReadoutSet, lamps, &cKAL::OnNoSolution, &cKAL::OnConstrained, kNormal, !m_dmc.bLpOff,
                  m_dmc.bNoSolution, m_dmc.bLpCorrected, lpLamps);

    idAutoLC = CreateButton(panel, &cKAL::OnAutoLC, 1, 0, 0.43, 0.4, 0.48, 0.44, kNormal, "AUTO LC", 0);
    // Restores the on state and colour on a rebuilt panel. When bAutoLC is clear, the button keeps
    // its creation state.
    if (bAutoLC) {
        SetControlState(panel, idAutoLC, 0);
        SetControlColour(panel, idAutoLC, kAutoLCOn, 0);
    }
}

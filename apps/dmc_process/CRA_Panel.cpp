// CRA: the panel over the extraction-rig picture, the display refresh and the callbacks.
// The places here and in tools/pictures/CRA.py (the picture) go together.
#include <cstdint>
#include <iterator>

#include "apps/common/LabelBlock.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "apps/dmc_process/CRA.h"
#include "apps/dmc_process/ProcessSliders.h"
#include "apps/common/SettingsButton.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

// Two greys are in use: switches and buttons are created in kCreated, while the callbacks and the
// display tail restore kNormal.
constexpr COLORREF kCreated = RGB(217, 207, 131);   // switches and buttons as created
constexpr COLORREF kNormal = RGB(221, 221, 221);    // the callbacks' normal colour
// Indexed by switch position, where 0 is AUTO and 1 is MANUAL, as in the label block.
constexpr COLORREF kAutoManual[2] = {RGB(255, 153, 102), RGB(255, 204, 0)};

// Slider colours by role: measurement, setpoint, valve, and the shell sliders under the chart.
constexpr COLORREF kMeasured = RGB(234, 234, 234);
constexpr COLORREF kSetpoint = RGB(255, 0, 0);
constexpr COLORREF kValve = RGB(102, 102, 255);
constexpr COLORREF kShell = RGB(0, 255, 0);

// The static callbacks have no this, so they reach the instance through theApp.
cCRA& App() { return theApp.m_CRA; }

using Std = cStandardCallbacks<&CKestrelApp::m_CRA, kNormal>;
// Set<&cCRA::dX> is the callback that writes slider values into the field dX of theApp.m_CRA.
template <auto Field>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_CRA, Field>;

// One loop's group: setpoint and measurement sliders, the AUTO/MANUAL switch between them and
// the valve, each slider with its readout under it.
struct cLoopPlace {
    // y1 and y2 are the top and bottom of every slider in the group; the readouts and the switch
    // are placed from them.
    double x;   // left edge of the setpoint slider
    double y1, y2;
};
// The top loop ends at y 0.26, and its readouts end at 0.30, clear of the bottom loop, which
// starts at 0.38.
constexpr cLoopPlace kTopLoop{.x = 0.45, .y1 = 0.07, .y2 = 0.26};   // its frame clear of the picture's top edge
constexpr cLoopPlace kBottomLoop{.x = 0.45, .y1 = 0.38, .y2 = 0.58};
constexpr cLoopPlace kLevelLoop{.x = 0.73, .y1 = 0.28, .y2 = 0.48};
constexpr double kSliderWidth = 0.015;
// Offsets from the group's left edge: setpoint, measurement, switch, valve.
constexpr double kSetpointDx = 0.0, kMeasuredDx = 0.045, kSwitchDx = 0.08, kValveDx = 0.15;

// For example, the top loop's measurement slider is {0.495, 0.07, 0.51, 0.26}.
cRect Slider(const cLoopPlace& g, double dx) { return {g.x + dx, g.y1, g.x + dx + kSliderWidth, g.y2}; }
cRect Readout(const cLoopPlace& g, double dx)
{
    // Each readout is 0.013 wider than its slider on each side and sits 0.01 below it. For the top
    // setpoint this gives {0.437, 0.27, 0.465, 0.30}.
    return {g.x + dx - 0.013, g.y2 + 0.01, g.x + dx + kSliderWidth + 0.013, g.y2 + 0.04};
}
// For the top loop the switch is {0.53, 0.12, 0.58, 0.22}, between the measurement slider and the
// valve slider at 0.60.
cRect Switch(const cLoopPlace& g) { return {g.x + kSwitchDx, g.y1 + 0.05, g.x + kSwitchDx + 0.05, g.y1 + 0.15}; }

// Shell sliders in a row of four under the chart: readout, then slider.
cStandardSliderPlace ShellSlider(cStandardSliderPlace s, int k)
{
    // Slot k starts at x = 0.02 + 0.1k. For k = 3 the slider spans 0.357 to 0.415, just left of
    // the LAG and LOG buttons at 0.42.
    const double x = 0.02 + 0.1 * k;
    s.rect = {x + 0.037, 0.895, x + 0.095, 0.925};
    s.readout = {x, 0.895, x + 0.035, 0.925};
    s.colour = kShell;
    return s;
}

// Moves the shell sliders into one row under the chart and drops the parts CRA does without.
cStandardLayout Layout(const cCRA& c)
{
    cStandardLayout l;
    l.normalColour = kCreated;
    l.trendSpan = ShellSlider(l.trendSpan, 0);
    // dSpanMax is 600 after Start, so the trend span can reach 600.
    l.trendSpan.end2 = c.dSpanMax;
    l.speed = ShellSlider(l.speed, 1);
    l.logInterval = ShellSlider(l.logInterval, 2);
    l.stepInterval = ShellSlider(l.stepInterval, 3);
    l.source = {true, {0.70, 0.90, 0.90, 0.94}, kNormalColour};
    // No standard AUTO/MANUAL switches are made; CreatePanel makes three of its own.
    l.nLoops = 0;   // CRA's own AUTO/MANUAL switches
    // CRA has no step mode, so neither step control is created.
    l.step.present = false;
    l.stepMode.present = false;
    l.lag.rect = {0.42, 0.895, 0.445, 0.925};
    l.log.rect = {0.42, 0.935, 0.445, 0.965};
    l.noFilter.rect = {0.815, 0.83, 0.90, 0.87};
    return l;
}

// Shows the switch at the loop's mode and gives it that position's colour. OnAutoManual reads
// position 0 back as AUTO, so both functions use the same convention.
void ShowLoopMode(PanelHandle panel, int id, bool autoMode)
{
    const int position = autoMode ? 0 : 1;
    SetControlState(panel, id, position);
    SetControlColour(panel, id, kAutoManual[position], position);
}

} // namespace

// ---- own callbacks ---------------------------------------------------------------------

template <int Loop>
int cCRA::OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    // Only position 0 (AUTO) sets the loop to AUTO; any other position leaves it in MANUAL.
    App().bAuto[Loop] = MoveSwitch(panel, id, static_cast<int>(position), previous, kNormal, kAutoManual, 2) == 0;
    return 1;
}

// Explicit instantiations, so the three switch callbacks also exist as symbols outside this file.
// Loop 3 has no switch.
template int cCRA::OnAutoManual<0>(PanelHandle, int, std::intptr_t, int);
template int cCRA::OnAutoManual<1>(PanelHandle, int, std::intptr_t, int);
template int cCRA::OnAutoManual<2>(PanelHandle, int, std::intptr_t, int);

int cCRA::OnSettings(PanelHandle panel, int id, std::intptr_t state, int previous)
{
    // Delegates to the shared SETTINGS button handler, bound to m_CRA and restoring kNormal.
    return OnSettingsButton<&CKestrelApp::m_CRA, kNormal>(panel, id, state, previous);
}

// ---- display -----------------------------------------------------------------------------

void cCRA::UpdateDisplay()
{
    // r is dReadout itself. Each index must match the slot its slider was given in CreatePanel;
    // for example, the level measurement is slot 1 and the bottom valve is slot 25.
    double* r = dReadout;
    FillShellReadouts(r);
    // These DMC settings are only displayed here; nothing in the control step reads them.
    r[0] = dmcSettings.dW1;
    r[1] = dLevel;
    r[2] = dmcSettings.dLam1;
    r[3] = dmcSettings.dLam2;
    r[11] = dmcSettings.nStep;
    r[13] = dPHbot;
    r[14] = dVNH3;
    r[15] = dVCO2;
    r[16] = dPHtop;
    r[17] = dPHbotSP;
    r[18] = dPHtopSP;
    r[19] = dLevelSP;
    r[24] = dVrecycle;
    r[25] = dVbot;
    r[26] = dVstirrer;
    PushRecord(m_readoutSet, r, 0);

    const PanelHandle p = m_hPanel;
    // A valve follows its loop in AUTO; in MANUAL the slider is the user's. After a restart
    // every process slider shows the restart value, the recycle valve and the stirrer
    // included: they too are reset.
    RefreshProcessSliders(p, {{idVNH3, dVNH3, bAuto[0]}, {idVCO2, dVCO2, bAuto[1]}, {idVbot, dVbot, bAuto[2]}},
                          {{idPHtop, dPHtop}, {idPHbot, dPHbot}, {idLevel, dLevel}},
                          {{idPHtopSP, dPHtopSP}, {idPHbotSP, dPHbotSP}, {idLevelSP, dLevelSP},
                           {idVrecycle, dVrecycle}, {idVstirrer, dVstirrer}},
                          bRedraw);

    // The speed, LAG, LOG and NO FILTER ids are the ones CreateStandardControls filled into m_ids.
    UpdateDisplayTail({p, m_ids.speed, nullptr, nullptr, 0, m_ids.lag, m_ids.log, kNormal, m_ids.noFilter}, bRedraw);
}

// ---- panel -------------------------------------------------------------------------------

void cCRA::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // There are fourteen labels in the order UpdateTrends pushes both its sets. The AUTO flags are
    // counted from 1 here but from 0 in the run log.
    static const char* const kLabels[kTrendChannels] = {"VNH3   ", "VCO2   ", "pHtop  ", "pHtopSP", "pHbot  ",
                                                        "pHbotSP", "Level  ", "LevelSP", "Vrecyc ", "Vbot   ",
                                                        "Vstir ",  "auto1 ",  "auto2 ",  "auto3 "};
    // Each setpoint shares its measurement's colour and is drawn thinner (1 against 3).
    static const int kColours[kTrendChannels] = {10, 9, 12, 12, 14, 14, 15, 15, 10, 5, 3, 4, 2, 1};
    static const int kStyles[kTrendChannels] = {};
    static const int kWidths[kTrendChannels] = {2, 2, 3, 1, 3, 1, 3, 1, 2, 2, 2, 1, 1, 1};
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "CRA_02.wmf", kReadoutSlots};
    // The value axis in pH units; the column beside the chart shows the engineering values.
    frame.valueBottom = dPhLow;
    // The axis runs from dPhLow to dPhHigh as the pH was at creation. Percent channels are plotted
    // through OnPhAxis: with 6.5 to 7.5, 50 % lands at 7.0 and 100 % at 7.5.
    frame.valueTop = dPhHigh;
    // A tick every 0.1 with one decimal gives ten divisions per pH unit.
    frame.valueTick = 0.1;
    frame.valueDecimals = 1;
    frame.valueColumn = {0.322, 0.45, 0.358, 0.85};
    frame.legend = {0.358, 0.45, 0.406, 0.85};
    // The column beside the chart reads the raw set, which holds the same channels in engineering
    // units.
    frame.columnSet = &m_trendRawSet;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    // Font 0 is set to 9 pt for the slider group that is created next.
    DefineFont(0, "Arial", 9, 0);
    // The pH sliders step in 0.01 pH with divisions every 0.1, the same as the chart's ticks.
    const double ph = 0.01, phDiv = 0.1;
    // end1 is the top of each slider and end2 the bottom, so the pH sliders run from dPhHigh down
    // to dPhLow, as the chart axis does. The level measurement steps ten times finer than the
    // other per-cent sliders.
    const cSliderRow loops[] = {
        // pH at the top: setpoint, measurement, the NH3 valve.
        {.rect = Slider(kTopLoop, kSetpointDx), .colour = kSetpoint, .end1 = dPhHigh, .end2 = dPhLow, .resolution = ph,
         .divisions = phDiv, .initial = dPHtopSP, .callback = Set<&cCRA::dPHtopSP>, .slot = 18,
         .readout = Readout(kTopLoop, kSetpointDx), .width = 6, .decimals = 2, .processValue = true, .id = &idPHtopSP},
        {.rect = Slider(kTopLoop, kMeasuredDx), .colour = kMeasured, .end1 = dPhHigh, .end2 = dPhLow, .resolution = ph,
         .divisions = phDiv, .initial = dPHtop, .callback = Set<&cCRA::dPHtop>, .slot = 16,
         .readout = Readout(kTopLoop, kMeasuredDx), .width = 6, .decimals = 2, .processValue = true, .id = &idPHtop},
        {.rect = Slider(kTopLoop, kValveDx), .colour = kValve, .end1 = dVNH3Span, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dVNH3, .callback = Set<&cCRA::dVNH3>, .slot = 14,
         .readout = Readout(kTopLoop, kValveDx), .width = 5, .decimals = 2, .processValue = true, .id = &idVNH3},
        // pH at the bottom and the CO2 valve.
        {.rect = Slider(kBottomLoop, kSetpointDx), .colour = kSetpoint, .end1 = dPhHigh, .end2 = dPhLow,
         .resolution = ph, .divisions = phDiv, .initial = dPHbotSP, .callback = Set<&cCRA::dPHbotSP>, .slot = 17,
         .readout = Readout(kBottomLoop, kSetpointDx), .width = 6, .decimals = 2, .processValue = true,
         .id = &idPHbotSP},
        {.rect = Slider(kBottomLoop, kMeasuredDx), .colour = kMeasured, .end1 = dPhHigh, .end2 = dPhLow,
         .resolution = ph, .divisions = phDiv, .initial = dPHbot, .callback = Set<&cCRA::dPHbot>, .slot = 13,
         .readout = Readout(kBottomLoop, kMeasuredDx), .width = 6, .decimals = 2, .processValue = true, .id = &idPHbot},
        {.rect = Slider(kBottomLoop, kValveDx), .colour = kValve, .end1 = dVCO2Span, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dVCO2, .callback = Set<&cCRA::dVCO2>, .slot = 15,
         .readout = Readout(kBottomLoop, kValveDx), .width = 5, .decimals = 2, .processValue = true, .id = &idVCO2},
        // The level and the bottom valve.
        {.rect = Slider(kLevelLoop, kSetpointDx), .colour = kSetpoint, .end1 = dLevelSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dLevelSP, .callback = Set<&cCRA::dLevelSP>, .slot = 19,
         .readout = Readout(kLevelLoop, kSetpointDx), .width = 6, .decimals = 2, .processValue = true,
         .id = &idLevelSP},
        {.rect = Slider(kLevelLoop, kMeasuredDx), .colour = kMeasured, .end1 = dLevelSpan, .end2 = 0,
         .resolution = 0.001, .divisions = 0.1, .initial = dLevel, .callback = Set<&cCRA::dLevel>, .slot = 1,
         .readout = Readout(kLevelLoop, kMeasuredDx), .width = 6, .decimals = 2, .processValue = true, .id = &idLevel},
        {.rect = Slider(kLevelLoop, kValveDx), .colour = kValve, .end1 = dVbotSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dVbot, .callback = Set<&cCRA::dVbot>, .slot = 25,
         .readout = Readout(kLevelLoop, kValveDx), .width = 5, .decimals = 2, .processValue = true, .id = &idVbot},
        // The recycle valve under the loops, the stirrer at the upper right.
        {.rect = {0.60, 0.66, 0.615, 0.86}, .colour = kValve, .end1 = dVrecycleSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dVrecycle, .callback = Set<&cCRA::dVrecycle>, .slot = 24,
         .readout = {0.555, 0.745, 0.595, 0.775}, .width = 5, .decimals = 2, .processValue = true, .id = &idVrecycle},
        // Above the level loop's frame.
        {.rect = {0.86, 0.025, 0.875, 0.18}, .colour = kValve, .end1 = dVstirrerSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 10, .initial = dVstirrer, .callback = Set<&cCRA::dVstirrer>, .slot = 26,
         .readout = {0.847, 0.185, 0.888, 0.215}, .width = 5, .decimals = 2, .processValue = true, .id = &idVstirrer},
    };
    // Creates every slider and readout in the list, and stores each control's id through its id
    // pointer.
    CreateSliderGroup(panel, m_readoutSet, loops, static_cast<int>(std::size(loops)));

    // Created after the slider group; it fills m_ids for UpdateDisplay.
    CreateStandardControls(panel, m_readoutSet, Layout(*this), Std::Set(), nullptr, nullptr, m_ids);

    // Font 0 is redefined to 8 pt for the switch labels and the SETTINGS button.
    DefineFont(0, "Arial", 8, 0);
    static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
    const PanelCallback modes[3] = {&cCRA::OnAutoManual<0>, &cCRA::OnAutoManual<1>, &cCRA::OnAutoManual<2>};
    const cLoopPlace* groups[3] = {&kTopLoop, &kBottomLoop, &kLevelLoop};
    for (int l = 0; l < 3; ++l) {
        const cRect s = Switch(*groups[l]);
        // Each switch is created in kCreated and then shown at once at the loop's present mode, so
        // after a restart the panel matches bAuto.
        idAutoManual[l] = CreateSwitch(panel, modes[l], 0, s.x1, s.y1, s.x2, s.y2, kCreated, 2, 0, kModeLabels.data(), 0);
        ShowLoopMode(panel, idAutoManual[l], bAuto[l]);
    }

    // The SETTINGS button sits in the same row as NO FILTER (0.83 to 0.87), just left of it.
    idSettings = CreateButton(panel, &cCRA::OnSettings, 0, 0, 0.70, 0.83, 0.80, 0.87, kCreated, "SETTINGS", 0);
}

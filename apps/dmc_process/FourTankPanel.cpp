/*
 * Builds the four-tank panel controls, handles their clicks and writes the rig back to them at
 * each display update. The callbacks change the rig's mode flags and the valve positions, then
 * recolour their switches. The Create functions build the controls and keep their ids in the rig
 * for later refreshes. bSolenoidGuard is cleared while the display itself sets a solenoid switch,
 * so a RigSolenoid call made meanwhile moves no valve. bSolenoidMoved carries a click on to the
 * next RefreshTankGroups.
 */
#include "apps/dmc_process/FourTankPanel.h"

#include <cstdio>

#include "apps/common/LabelBlock.h"
#include "apps/common/StandardOps.h"
#include "apps/dmc_process/ProcessSliders.h"
#include "platform/display/FontMap.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

constexpr int kTanks = cFourTankRig::kTanks;

// Positions 0..3 take the PID colour, 4 the DMC colour, and any other the New colour.
COLORREF SelectedColour(int position)
{
    return position < kTanks ? rig_colour::kPidSelected
                             : (position == kSelectorDmc ? rig_colour::kDmcSelected : rig_colour::kNewSelected);
}

bool Selected(const cFourTankRig& rig, int position)
{
    return position < kTanks ? rig.bPid[position] : (position == kSelectorDmc ? rig.bDmc : rig.bNewC);
}

// The ends of a slider at r so that it runs min..max as every panel's sliders do: left to
// right when it lies flat, bottom to top when it stands (its (x1, y1) end is the top).
struct cEnds {
    double end1, end2;
};
// Width and height are scaled to reference pixels before they are compared, so a rect narrower
// than it is tall on the reference screen counts as standing. A standing slider gets end1 = max,
// so its top end reads max.
cEnds MinMaxEnds(const cRect& r, double min, double max)
{
    const bool upright =
        (r.x2 - r.x1) * kestrel::display::kReferenceWidth < (r.y2 - r.y1) * kestrel::display::kReferenceHeight;
    return upright ? cEnds{max, min} : cEnds{min, max};
}

} // namespace

void ShowRigSelector(const cFourTankRig& rig, PanelHandle panel, int id)
{
    // The first active controller, or no position while none is.
    int shown = -1;
    // The loop stops at the first selected position. With PID2 and PID4 selected, shown = 1; with
    // nothing selected it stays -1.
    for (int p = 0; p <= kSelectorNew && shown < 0; ++p)
        if (Selected(rig, p))
            shown = p;
    SetControlState(panel, id, shown);
    // Every selected position is coloured, because several PID loops can be selected at once while
    // the control state shows only one of them.
    for (int p = 0; p <= kSelectorNew; ++p)
        if (Selected(rig, p))
            SetControlColour(panel, id, SelectedColour(p), p);
}

void RigControllerSelect(cFourTankRig& rig, PanelHandle panel, int id, int position, COLORREF normal)
{
    // A position outside 0..5 is ignored, and the flags and colours are left as they are.
    if (position < 0 || position > kSelectorNew)
        return;
    // A PID click adds that loop to those already selected. With PID1 on, a click on PID3 leaves
    // bPid = {true, false, true, false} and turns DMC and New off.
    if (position < kTanks) {
        rig.bPid[position] = true;
        rig.bDmc = rig.bNewC = false;
    } else {
        // DMC or New clears every PID loop and the other of the two, so exactly one of them
        // remains selected.
        for (bool& b : rig.bPid)
            b = false;
        rig.bDmc = position == kSelectorDmc;
        rig.bNewC = position == kSelectorNew;
    }
    // Every position is recoloured, so the ones that were just deselected go back to normal.
    for (int p = 0; p <= kSelectorNew; ++p)
        SetControlColour(panel, id, Selected(rig, p) ? SelectedColour(p) : normal, p);
}

void ShowRigSolenoid(cFourTankRig& rig, PanelHandle panel, int i, COLORREF normal)
{
    const int id = rig.idS[i];
    // Cleared so that a RigSolenoid reached while the switch state is set leaves dX alone. It is
    // set again at the end.
    rig.bSolenoidGuard = false;
    // OPEN is position 0. The active position gets green or red and the other one gets normal.
    const int position = rig.bS[i] ? 0 : 1;
    SetControlState(panel, id, position);
    SetControlColour(panel, id, normal, 1 - position);
    SetControlColour(panel, id, rig.bS[i] ? rig_colour::kOpen : rig_colour::kShut, position);
    rig.bSolenoidGuard = true;
}

void RigSolenoid(cFourTankRig& rig, PanelHandle panel, int id, int i, int position, COLORREF normal)
{
    // A solenoid index outside 0..3 is ignored.
    if (i < 0 || i >= kTanks)
        return;
    // Under PLANT f/b bS is what the last exchange sent: the click moves the valve, which the
    // next exchange modulates, and the switch goes on showing what the rig was sent.
    if (theApp.m_bPlantFb) {
        // Under PLANT f/b only the valve moves, and only while the guard is set. bS is untouched,
        // so the redraw may put the switch back to what was last sent.
        if (rig.bSolenoidGuard)
            rig.dX[i] = position == 0 ? rig.dXmax[i] : rig.dXmin[i];
        rig.bSolenoidMoved = true;
        ShowRigSolenoid(rig, panel, i, normal);
        return;
    }
    // Clicking OPEN (0) returns position 1 to normal and paints position 0 kOpen; clicking SHUT
    // does the mirror image.
    SetControlColour(panel, id, normal, position == 0 ? 1 : 0);
    if (position == 0) {
        rig.bS[i] = true;
        if (rig.bSolenoidGuard)
            rig.dX[i] = rig.dXmax[i];
        SetControlColour(panel, id, rig_colour::kOpen, 0);
    } else {
        rig.bS[i] = false;
        if (rig.bSolenoidGuard)
            rig.dX[i] = rig.dXmin[i];
        SetControlColour(panel, id, rig_colour::kShut, 1);
    }
    // Set in both branches, so the next refresh moves the valve slider even in MANUAL.
    rig.bSolenoidMoved = true;
}

void RigAutoManual(cFourTankRig& rig, PanelHandle panel, int id, int position, int previous, COLORREF normal)
{
    static constexpr COLORREF kColours[2] = {rig_colour::kAuto, rig_colour::kManual};
    // AUTO is the switch position 0 reported by MoveSwitch; bManual is always kept as its
    // complement.
    rig.bAuto = MoveSwitch(panel, id, position, previous, normal, kColours, 2) == 0;
    rig.bManual = !rig.bAuto;
}

void CreateTankGroups(PanelHandle panel, cFourTankRig& rig, const cTankGroupTable& t, COLORREF normal)
{
    for (int i = 0; i < kTanks; ++i) {
        const cTankGroupPlace& p = t.place[i];
        const cTankCallbacks& cb = t.callbacks[i];
        const int w = t.readoutWidth, d = t.readoutDecimals;
        // Each slider's ends come from the rig's ranges and its own rect, so min..max follows each
        // rect's shape.
        const cEnds level = MinMaxEnds(p.level, rig.dLmin[i], rig.dLmax[i]);
        const cEnds setpoint = MinMaxEnds(p.setpoint, rig.dLmin[i], rig.dLmax[i]);
        const cEnds valve = MinMaxEnds(p.valve, rig.dXmin[i], rig.dXmax[i]);
        // Three rows per tank: level, setpoint and valve. Each readout reads its base slot plus i,
        // so with RigTankGroupTable the level readout of tank 3 (i = 2) is trend slot 17.
        const cSliderRow rows[] = {
            {.rect = p.level, .colour = rig_colour::kLevel, .end1 = level.end1, .end2 = level.end2, .resolution = 0.01,
             .divisions = 1, .initial = rig.dL[i], .callback = cb.setL, .slot = -1, .readout = {}, .width = w,
             .decimals = d, .processValue = true, .id = &rig.idL[i], .before = {}, .nBefore = 0,
             .after = {{.set = t.trendSet, .slot = t.levelSlot + i, .rect = p.levelReadout, .style = 7, .width = w,
                        .decimals = d}},
             .nAfter = 1},
            {.rect = p.setpoint, .colour = rig_colour::kSetpoint, .end1 = setpoint.end1, .end2 = setpoint.end2,
             .resolution = t.setpointResolution, .divisions = t.setpointDivision, .initial = rig.dLsp[i],
             .callback = cb.setLsp, .slot = -1, .readout = {}, .width = w, .decimals = d, .processValue = true,
             .id = &rig.idLsp[i], .before = {}, .nBefore = 0,
             .after = {{.set = t.trendSet, .slot = t.setpointSlot + i, .rect = p.setpointReadout, .style = 7,
                        .width = w, .decimals = d}},
             .nAfter = 1},
            {.rect = p.valve, .colour = rig_colour::kValve, .end1 = valve.end1, .end2 = valve.end2, .resolution = 0.01,
             .divisions = 1, .initial = rig.dX[i], .callback = cb.setX, .slot = -1, .readout = {}, .width = w,
             .decimals = d, .processValue = true, .id = &rig.idX[i], .before = {}, .nBefore = 0,
             .after = {{.set = t.valveSet, .slot = t.valveSlot + i, .rect = p.valveReadout, .style = 7, .width = w,
                        .decimals = d}},
             .nAfter = 1},
        };
        CreateSliderGroup(panel, 0, rows, 3);

        // The two labels sit kLabelWidth apart in one zeroed buffer. For i = 0, tank is '1',
        // giving "S1 OPEN" and "S1 SHUT".
        char labels[2 * kLabelWidth] = {};
        const char tank = static_cast<char>('1' + i);
        std::snprintf(labels, kLabelWidth, "S%c OPEN", tank);
        std::snprintf(labels + kLabelWidth, kLabelWidth, "S%c SHUT", tank);
        const cRect& s = p.solenoid;
        // The guard is cleared while the switch is created. ShowRigSolenoid sets it again, so it
        // ends up set.
        rig.bSolenoidGuard = false;
        // The id is kept in idS[i], where ShowRigSolenoid and every refresh look the switch up.
        rig.idS[i] = CreateSwitch(panel, cb.solenoid, 0, s.x1, s.y1, s.x2, s.y2, rig_colour::kSolenoid, 2, 1, labels, 0);
        ShowRigSolenoid(rig, panel, i, normal);
    }
}

int CreateControllerSelector(PanelHandle panel, const cFourTankRig& rig, PanelCallback cb, const cRect& r,
                             COLORREF normal)
{
    static constexpr auto kLabels = LabelBlock("PID1", "PID2", "PID3", "PID4", "DMC", "New");
    const int id = CreateSwitch(panel, cb, 0, r.x1, r.y1, r.x2, r.y2, normal, 6, 1, kLabels.data(), 0);
    ShowRigSelector(rig, panel, id);
    return id;
}

int CreateRigAutoManual(PanelHandle panel, const cFourTankRig& rig, PanelCallback cb, const cRect& r, COLORREF normal)
{
    static constexpr auto kLabels = LabelBlock("AUTO", "MANUAL");
    const int id = CreateSwitch(panel, cb, 0, r.x1, r.y1, r.x2, r.y2, normal, 2, 1, kLabels.data(), 0);
    // The state comes from bAuto, and only the active position is coloured.
    const int position = rig.bAuto ? 0 : 1;
    SetControlState(panel, id, position);
    SetControlColour(panel, id, rig.bAuto ? rig_colour::kAuto : rig_colour::kManual, position);
    return id;
}

void RefreshTankGroups(cFourTankRig& rig, COLORREF normal)
{
    const PanelHandle p = rig.m_hPanel;
    // The valve slider is moved only in AUTO or after a solenoid click; manual slider moves
    // already show on the panel.
    for (int i = 0; i < kTanks; ++i)
        RefreshProcessSliders(p, {{rig.idX[i], rig.dX[i], rig.bAuto || rig.bSolenoidMoved}},
                              {{rig.idL[i], rig.dL[i]}}, {{rig.idLsp[i], rig.dLsp[i]}}, rig.bRedraw);
    // Redrawn every refresh because the pulse-width outputs change bS each step or exchange.
    for (int i = 0; i < kTanks; ++i)
        ShowRigSolenoid(rig, p, i, normal);
    // Cleared only after the valve sliders above have used it.
    rig.bSolenoidMoved = false;
    UpdateDisplayTail(p, rig.m_ids, nullptr, 0, normal, rig.bRedraw);
}

void FillRigTrends(const cFourTankRig& rig, double* t, double R)
{
    auto flag = [](bool b) { return b ? 1.0 : 0.0; };
    // Flags are scaled to fractions of R so their traces sit at distinct heights. With R = 100:
    // AUTO 30, New, DMC and PID 25, an open solenoid 10. Slots 11..14 are left to the caller.
    t[0] = flag(rig.bAuto) * 0.3 * R;
    t[1] = flag(rig.bNewC) * 0.25 * R;
    t[2] = flag(rig.bDmc) * 0.25 * R;
    for (int i = 0; i < kTanks; ++i) {
        t[3 + i] = flag(rig.bPid[i]) * 0.25 * R;
        t[7 + i] = flag(rig.bS[i]) * 0.1 * R;
        t[15 + i] = rig.dL[i];
        t[19 + i] = rig.dLsp[i];
    }
}

void ExchangeRigIO(cFourTankRig& rig, double zero, double span, double w)
{
    // Ticked first so that the bS values sent below belong to this exchange.
    rig.PulseSolenoidsAtExchange();
    // The span maps to 100. With span 8.6 the scale is about 11.63, so an input 8.6 above zero
    // reads 100.
    const double scale = 100.0 / span;
    const cAnalogInput in[kTanks] = {
        {0, &rig.dL[0], 100.0, nullptr, zero, scale},
        {1, &rig.dL[1], 100.0, nullptr, zero, scale},
        {2, &rig.dL[2], 100.0, nullptr, zero, scale},
        {3, &rig.dL[3], 100.0, nullptr, zero, scale},
    };
    // The outputs run in reverse: S1 goes to D/A channel 3 and S4 to channel 0.
    const cAnalogOutput out[kTanks] = {
        {3, nullptr, 1.0, nullptr, &rig.bS[0]},
        {2, nullptr, 1.0, nullptr, &rig.bS[1]},
        {1, nullptr, 1.0, nullptr, &rig.bS[2]},
        {0, nullptr, 1.0, nullptr, &rig.bS[3]},
    };
    ExchangeStandardIO(kTanks, kTanks, in, kTanks, out, kTanks, w);
}

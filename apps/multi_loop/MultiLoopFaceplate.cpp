/*
 * Builds the faceplate controls of a cMultiLoopPid on a panel and stores the panel handle and each
 * control id in the group, where the group's refresh and callbacks use them. Seven sliders run
 * left to right from the layout origin, each with a readout slot beneath it, followed by the
 * loop-number readout, the three-position mode switch, the DIFF button and one select button per
 * loop. Initial values come from the group's faceplate copies, so StartFaceplate must have loaded
 * the selected loop first. A DefineFont call precedes each group of controls, since each group
 * takes the font defined last.
 */
#include "apps/multi_loop/MultiLoopFaceplate.h"

#include <cstdio>

#include "apps/common/LabelBlock.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

namespace {

// Geometry relative to the PV slider's top-left corner (x, y).
constexpr double kSliderPitch = 0.031;    // between the seven sliders
constexpr double kSliderWidth = 0.02;
constexpr double kSliderHeight = 0.098;
constexpr double kButtonWidth = 0.01;
// Select buttons are stacked at this pitch and are as tall as it, so neighbouring buttons touch.
constexpr double kButtonPitch = 0.025;

// Readout format of one slider: its slot in the readout set, then the field width and decimals.
// The slots are the ones FillFaceplateReadouts writes: 13 output, 14 PV, 15 SP, 16 to 19 tunings.
struct cFaceplateSlider {
    int slot;          // readout slot below the slider
    int width, decimals;
};

// PV, SP, OUT, Kc, Ti, Td, Tf in creation order.
constexpr cFaceplateSlider kSliders[7] = {
    {14, 5, 2}, {15, 5, 2}, {13, 5, 2}, {16, 5, 2}, {17, 4, 0}, {18, 4, 1}, {19, 4, 2},
};

} // namespace

void CreateFaceplate(PanelHandle panel, DataSetHandle readoutSet, cMultiLoopPid& g,
                     const cFaceplateLayout& L, const cFaceplateCallbackSet& cb)
{
    g.hPanel = panel;
    const double x = L.x;
    const double y = L.y;

    struct Row {
        PanelCallback callback;
        COLORREF colour;
        double top, bottom, resolution, divisions, initial;
        int* id;
    };
    // Same order as kSliders, so index i pairs them. PV, SP and OUT are fraction sliders from 0 to
    // 1, and the tunings use the layout's scales. The id pointer lets the loop store each created
    // control's id directly in the group.
    const Row rows[7] = {
        {.callback = cb.setPV, .colour = RGB(255, 0, 0), .top = 1.0, .bottom = 0.0, .resolution = 0.01,
         .divisions = 0.1, .initial = g.fpPvFrac, .id = &g.idPV},
        {.callback = cb.setSP, .colour = RGB(255, 255, 0), .top = 1.0, .bottom = 0.0, .resolution = 0.01,
         .divisions = 0.1, .initial = g.fpSpFrac, .id = &g.idSP},
        {.callback = cb.setOutput, .colour = L.outColour, .top = 1.0, .bottom = 0.0, .resolution = 0.01,
         .divisions = 0.1, .initial = g.fpOutFrac, .id = &g.idOut},
        {.callback = cb.setKc, .colour = RGB(49, 174, 213), .top = L.kc.top, .bottom = L.kc.bottom,
         .resolution = L.kc.resolution, .divisions = L.kc.divisions, .initial = g.fpKc, .id = &g.idKc},
        {.callback = cb.setTi, .colour = RGB(201, 164, 61), .top = L.ti.top, .bottom = L.ti.bottom,
         .resolution = L.ti.resolution, .divisions = L.ti.divisions, .initial = g.fpTi, .id = &g.idTi},
        {.callback = cb.setTd, .colour = RGB(200, 90, 127), .top = L.td.top, .bottom = L.td.bottom,
         .resolution = L.td.resolution, .divisions = L.td.divisions, .initial = g.fpTd, .id = &g.idTd},
        {.callback = cb.setTf, .colour = RGB(204, 236, 255), .top = L.tf.top, .bottom = L.tf.bottom,
         .resolution = L.tf.resolution, .divisions = L.tf.divisions, .initial = g.fpTf, .id = &g.idTf},
    };

    DefineFont(0, "Arial", L.fontSliders, 0);
    for (int i = 0; i < 7; ++i) {
        // With BPL's x = 0.769, the Kc slider (i = 3) starts at 0.769 + 0.093 = 0.862.
        const double x1 = x + kSliderPitch * i;
        const Row& r = rows[i];
        *r.id = CreateSlider(panel, r.callback, x1, y, x1 + kSliderWidth, y + kSliderHeight, r.colour, r.top,
                             r.bottom, r.resolution, r.divisions, r.initial);
        // The readout overhangs the 0.02-wide slider by 0.005 on each side and starts just below
        // the slider's bottom edge at y + 0.098.
        CreateValueReadout(panel, readoutSet, kSliders[i].slot, {x1 - 0.005, y + 0.099, x1 + 0.025, y + 0.121},
                           kSliders[i].width, kSliders[i].decimals, false);
    }

    DefineFont(0, "Arial", L.fontNumber, 0);
    // Slot 1 carries the loop number from FillFaceplateReadouts: two digits, no decimals.
    CreateValueReadout(panel, readoutSet, 1, {x - 0.02, y, x - 0.006, y + 0.025}, 2, 0, false);

    DefineFont(0, "Arial", L.fontSwitch, 0);
    char modeLabels[3 * kLabelWidth];
    FillLabelBlock(modeLabels, L.modeLabels, 3);
    g.idMode = CreateSwitch(panel, cb.loopMode, 0, x - 0.035, y + 0.028, x - 0.005, y + kSliderHeight, L.switchColour,
                            3, 0, modeLabels, 0);
    // Created at the loop's mode; its position coloured as on creation (not as a refresh does).
    const eLoopMode mode = g.FaceplateMode();
    const COLORREF createdColour[3] = {RGB(255, 255, 0), RGB(153, 102, 255), RGB(223, 88, 230)};
    SetControlState(panel, g.idMode, mode);
    // Only the current position is recoloured. The other positions keep L.switchColour until the
    // first RefreshFaceplate turns them to the policy's off colour, which happens because
    // shownLoop starts at -1.
    SetControlColour(panel, g.idMode, createdColour[mode], mode);

    DefineFont(0, "Arial", L.fontDiff, 0);
    g.idDiff = CreateButton(panel, cb.derivMode, 1, 0, x - 0.035, y + 0.099, x - 0.005, y + 0.125, L.diffColour,
                            L.diffLabel, 0);
    // In RefreshFaceplate's convention, state 0 shows DIFF pressed. A loop with derivative on
    // error therefore starts pressed and yellow.
    if (g.fpDerivOnError) {
        SetControlState(panel, g.idDiff, 0);
        SetControlColour(panel, g.idDiff, RGB(255, 255, 0), 0);
    }

    DefineFont(0, "Arial", L.fontButtons, 0);
    // One button per configured loop. The label is k plus the base, so with base 1 loop 0 reads
    // "1". With BPL's buttonY of 0.8, loop 2 spans 0.85 to 0.875.
    for (int k = 0; k < g.nLoops; ++k) {
        char label[8];
        std::snprintf(label, sizeof label, "%d", k + g.policy.loopNumberBase);
        const double y1 = L.buttonY + kButtonPitch * k;
        g.idLoop[k] = CreateButton(panel, cb.selectLoop[k], 0, 0, L.buttonX, y1, L.buttonX + kButtonWidth,
                                   y1 + kButtonPitch, g.policy.buttonColour, label, 0);
    }
}

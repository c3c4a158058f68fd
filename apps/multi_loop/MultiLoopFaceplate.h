#pragma once
// The faceplate of a cMultiLoopPid: PV, SP and OUT sliders, the four tuning sliders, each
// with its readout below, the loop-number readout, the mode switch, the DIFF toggle and
// the column of loop-select buttons. One builder for every application: the layout gives
// the origin (top-left of the PV slider), the origin of the button column, the slider
// ranges, colours, labels and fonts; the geometry between them is fixed.
//
// Usage (in CreatePanel, after the frame):
//   static cMultiLoopPid& Group() { return theApp.m_BPL.m_group; }
//   cFaceplateLayout fp = kBplFaceplate;
//   CreateFaceplate(panel, m_readoutSet, m_group, fp, cFaceplateCallbacks<&Group>::Set());
// The callbacks of an application are cFaceplateCallbacks<&Group>::OnSetPV ... (Group: a
// function returning the application's group); RESET stays the application's own.
#include <cstdint>
#include <utility>

#include "apps/multi_loop/MultiLoopPid.h"

struct cTuningScale {
    double top, bottom;          // values at the top and the bottom of the slider
    double resolution, divisions;
};

struct cFaceplateLayout {
    double x, y;                 // top-left corner of the PV slider
    double buttonX, buttonY;     // top-left corner of the first loop-select button
    COLORREF outColour;          // OUT slider: the application's normal colour
    COLORREF switchColour;       // mode switch as created
    COLORREF diffColour;         // DIFF toggle as created
    const char* modeLabels[3];   // "AUTO L", "AUTO R", "MANUAL"
    const char* diffLabel;       // "DIFFERR"
    cTuningScale kc, ti, td, tf;
    int fontSliders;             // font of the sliders and their readouts
    int fontNumber;              // loop-number readout
    int fontSwitch;
    int fontDiff;
    int fontButtons;
};

// BPL's faceplate.
inline constexpr cFaceplateLayout kBplFaceplate{
    .x = 0.769, .y = 0.657, .buttonX = 0.74, .buttonY = 0.8,
    .outColour = RGB(221, 221, 221), .switchColour = RGB(221, 221, 221), .diffColour = RGB(255, 204, 153),
    .modeLabels = {"AUTO L", "AUTO R", "MANUAL"}, .diffLabel = "DIFFERR",
    // top, bottom, resolution, divisions
    .kc = {5.0, 0.0, 0.01, 0.1}, .ti = {300.0, 0.0, 1.0, 10.0},
    .td = {20.0, 0.0, 0.1, 1.0}, .tf = {1.0, 0.0, 0.01, 0.1},
    .fontSliders = 5, .fontNumber = 7, .fontSwitch = 5, .fontDiff = 5, .fontButtons = 5};

// A faceplate like `layout` at other origins, with the OUT slider and the mode switch in
// the application's normal colour.
constexpr cFaceplateLayout PlacedFaceplate(cFaceplateLayout layout, double x, double y, double buttonX,
                                           double buttonY, COLORREF normal)
{
    layout.x = x;
    layout.y = y;
    layout.buttonX = buttonX;
    layout.buttonY = buttonY;
    layout.outColour = normal;
    layout.switchColour = normal;
    return layout;
}

// FFA's differs from BPL's only by its origins and its normal colour.
inline constexpr cFaceplateLayout kFfaFaceplate = PlacedFaceplate(kBplFaceplate, 0.469, 0.012, 0.44, 0.15,
                                                                  RGB(255, 204, 153));
inline constexpr cFaceplateLayout kScdFaceplate{
    .x = 0.449, .y = 0.012, .buttonX = 0.435, .buttonY = 0.27,
    .outColour = RGB(160, 228, 207), .switchColour = RGB(255, 204, 204), .diffColour = RGB(255, 204, 153),
    .modeLabels = {"AUT L", "AUT R", "MAN"}, .diffLabel = "DIFF",
    // top, bottom, resolution, divisions
    .kc = {9.0, -9.0, 0.01, 0.1}, .ti = {600.0, 0.0, 1.0, 10.0},
    .td = {30.0, 0.0, 0.1, 1.0}, .tf = {1.0, 0.0, 0.01, 0.1},
    .fontSliders = 7, .fontNumber = 7, .fontSwitch = 6, .fontDiff = 7, .fontButtons = 6};

struct cFaceplateCallbackSet {
    PanelCallback setPV, setSP, setOutput, setKc, setTi, setTd, setTf, loopMode, derivMode;
    PanelCallback selectLoop[cMultiLoopPid::kMaxLoops];
};

// Creates the faceplate on the panel (each control set from the group's faceplate state)
// and keeps the panel and the control ids in the group.
void CreateFaceplate(PanelHandle panel, DataSetHandle readoutSet, cMultiLoopPid& group,
                     const cFaceplateLayout& layout, const cFaceplateCallbackSet& callbacks);

// The faceplate callbacks of the group that Group() returns.
template <cMultiLoopPid& (*Group)()>
struct cFaceplateCallbacks {
    static int OnSetPV(PanelHandle, int, std::intptr_t v, int)
    {
        cMultiLoopPid& g = Group();
        g.EnterPV(PanelDouble(v), g.pEntryFb && *g.pEntryFb);
        return 1;
    }
    static int OnSetSP(PanelHandle, int, std::intptr_t v, int) { Group().EnterSP(PanelDouble(v)); return 1; }
    static int OnSetOutput(PanelHandle, int, std::intptr_t v, int) { Group().EnterOutput(PanelDouble(v)); return 1; }
    static int OnSetKc(PanelHandle, int, std::intptr_t v, int) { Group().SetKc(PanelDouble(v)); return 1; }
    static int OnSetTi(PanelHandle, int, std::intptr_t v, int) { Group().SetTi(PanelDouble(v)); return 1; }
    static int OnSetTd(PanelHandle, int, std::intptr_t v, int) { Group().SetTd(PanelDouble(v)); return 1; }
    static int OnSetTf(PanelHandle, int, std::intptr_t v, int) { Group().SetTf(PanelDouble(v)); return 1; }
    static int OnLoopMode(PanelHandle, int, std::intptr_t position, int previous)
    {
        Group().SetLoopMode(static_cast<int>(position), previous);
        return 1;
    }
    static int OnDerivMode(PanelHandle, int, std::intptr_t state, int)
    {
        Group().SetDerivMode(state == 1);
        return 1;
    }
    template <int K>
    static int OnSelectLoop(PanelHandle, int, std::intptr_t, int)
    {
        Group().SelectLoop(K);
        return 1;
    }

    static cFaceplateCallbackSet Set()
    {
        return Make(std::make_index_sequence<cMultiLoopPid::kMaxLoops>{});
    }

private:
    template <std::size_t... K>
    static cFaceplateCallbackSet Make(std::index_sequence<K...>)
    {
        return cFaceplateCallbackSet{&OnSetPV, &OnSetSP, &OnSetOutput, &OnSetKc, &OnSetTi, &OnSetTd,
                                     &OnSetTf, &OnLoopMode, &OnDerivMode,
                                     {&OnSelectLoop<static_cast<int>(K)>...}};
    }
};

#pragma once
// The panels of the tank networks, one builder for DFS, HHO and MTM from tables: the standard
// frame following the trend range (two readout sets of 32), the application's process
// controls, the shell-facing controls of the standard set with the trend-range slider, then
// AUTO/MANUAL, the controller selector, "DMC settings", MODELVIEW, the element buttons and the
// solenoid switches. UpdateDisplay and UpdateTrends read the same tables.
//
// Each application's panel file (DFS_Panel.cpp ...) gives its cTankPanelTable and its process
// controls; the application's cTankNetworkTable names it, and CreatePanel builds from it.
// Include only from .cpp files.
#include <vector>

#include "apps/common/StandardPanel.h"
#include "apps/tank_network/TankNetworkApp.h"
#include "apps/tank_network/TankNetworkCallbacks.h"

using TankValue = double (*)(const cTankNetworkApp&);

// One trend channel: label as stored, palette colour, line width, value plotted.
struct cTankChannel {
    const char* label;
    int colour;
    int width;
    TankValue value;
};

// Where a readout's value lives.
enum eTankSet { kTrendSet = 0, kReadoutSet1 = 1, kReadoutSet2 = 2 };

// A process readout: framed in rect, or text at (x1, y1) when x2 is 0.
struct cTankReadout {
    eTankSet set;
    int slot;
    cRect rect;
    int width, decimals, style;
};

// One process control in creation order: a slider (first value at its (x1, y1) end, the other
// end 0), a readout or a font definition.
struct cTankControl {
    enum Kind { kSlider, kReadout, kFont } kind;
    cRect rect{};
    COLORREF colour = 0;
    double end1 = 0.0, step = 0.0, page = 0.0, initial = 0.0;
    PanelCallback callback = nullptr;
    int* id = nullptr;
    cTankReadout readout{};
    int fontSlot = 0, fontPoints = 0;
    bool fontBold = false;
};

inline cTankControl TankSlider(const cRect& r, COLORREF colour, double end1, double step, double page, double initial,
                               PanelCallback cb, int* id)
{
    return {.kind = cTankControl::kSlider, .rect = r, .colour = colour, .end1 = end1, .step = step, .page = page,
            .initial = initial, .callback = cb, .id = id};
}
inline cTankControl TankReadout(eTankSet set, int slot, const cRect& r, int width, int decimals, int style)
{
    cTankControl c{.kind = cTankControl::kReadout};
    c.readout = {.set = set, .slot = slot, .rect = r, .width = width, .decimals = decimals, .style = style};
    return c;
}
inline cTankControl TankFont(int slot, int points, bool bold)
{
    cTankControl c{.kind = cTankControl::kFont};
    c.fontSlot = slot;
    c.fontPoints = points;
    c.fontBold = bold;
    return c;
}

// The places of the shell-facing and mode controls, the element buttons and the switches.
struct cTankPlaces {
    cRect trendRange, trendRangeReadout;
    cRect source, autoManual, selector;
    cRect reset, exit, step, stepMode, noFilter, settings, modelView;
    cRect elements[7];      // e1 .. e7 (nElements of them)
    cRect solenoids[3];     // S1 .. S3 (nSolenoids of them)
};

struct cTankPanelTable {
    const char* picture;
    int nChannels;
    const cTankChannel* channels;
    double* (*trendRecord)(cTankNetworkApp&);   // the application's TrendValues
    TankValue set1[3];       // readout set 1 slots 13..15
    TankValue set2[10];      // readout set 2 slots 0..9 (null: left 0)
    TankValue flow[4];       // what the flow sliders (idPanel.flow) are moved to
    void (*beforeFlowRefresh)(cTankNetworkApp&);   // or null
    int nLevels;             // level and setpoint sliders L1.., L1sp..
    int nSetpoints;
    int nSolenoids;
    int nElements;
    const char* const* selectorLabels;   // five
    cTankPlaces places;
    // The process controls at the present values, in creation order.
    std::vector<cTankControl> (*processControls)(cTankNetworkApp&);
    // The element buttons' and solenoid switches' callbacks.
    PanelCallback elementCallbacks[7];
    PanelCallback solenoidCallbacks[3];
    cStandardCallbackSet standard;
    PanelCallback autoManual, selector, settings, modelView;
};

// The three panels (DFS_Panel.cpp, HHO_Panel.cpp, MTM_Panel.cpp).
const cTankPanelTable& DfsPanelTable();
const cTankPanelTable& HhoPanelTable();
const cTankPanelTable& MtmPanelTable();

// HHO's rotameter slider: the reading, and the rotameter line's setpoint (reading + 1.2854) x 0.54.
int HhoOnSetRotameter(PanelHandle panel, int id, std::intptr_t value, int previous);

// The panel of app from its table (its ids into app.idStandard and app.idPanel).
void BuildTankNetworkPanel(cTankNetworkApp& app, PanelHandle panel, DrawContext dc, const cTankPanelTable& table);

// The callbacks every table names, for the application at theApp.*AppMember.
template <auto AppMember>
constexpr void FillTankCallbacks(cTankPanelTable& t)
{
    using Cb = cTankNetworkCallbacks<AppMember>;
    t.standard = Cb::Set();
    t.autoManual = &Cb::OnAutoManual;
    t.selector = &Cb::OnControllerSelect;
    t.settings = &Cb::OnSettings;
    t.modelView = &Cb::OnModelView;
    const PanelCallback elements[7] = {&Cb::template OnElement<1>, &Cb::template OnElement<2>,
                                       &Cb::template OnElement<3>, &Cb::template OnElement<4>,
                                       &Cb::template OnElement<5>, &Cb::template OnElement<6>,
                                       &Cb::template OnElement<7>};
    const PanelCallback solenoids[3] = {&Cb::template OnSolenoid<0>, &Cb::template OnSolenoid<1>,
                                        &Cb::template OnSolenoid<2>};
    for (int k = 0; k < 7; ++k) t.elementCallbacks[k] = elements[k];
    for (int k = 0; k < 3; ++k) t.solenoidCallbacks[k] = solenoids[k];
}

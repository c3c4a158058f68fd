#pragma once
// The MLD panel's callbacks, one behaviour per family: entry gauges and tank sliders, valve
// switches (two and three positions), bed mode, estimator and prediction-plot switches,
// indicator and element buttons, MODELVIEW and EXIT. cMLD's callbacks (cMLD::OnValveA2 ...,
// MLD_Callbacks.cpp) are these bound to their member, valve or indicator. The shell's sliders
// and buttons, MODELVIEW and the element buttons are the tank-network ones bound to MLD
// (mld::Shell): sliders also raise EntriesChanged, EXIT also closes the windows.
//
//   CreateSwitch(panel, &cMLD::OnValveA2, ...);
//   mld::ShowValveSwitch(m, k, panel, id);                     // valve switch k from its state
//   mld::ShowValveSwitches(theApp.m_MLD);                      // all nine (CreatePanel, UpdateDisplay)
//
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cstdint>

#include "apps/common/NetworkCallbacks.h"
#include "apps/common/StandardPanel.h"
#include "apps/hybrid/MLD.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace mld {

// The normal colour of MLD's controls.
constexpr COLORREF kNormal = RGB(255, 255, 204);
using Shell = cNetworkCallbacks<&CKestrelApp::m_MLD, kNormal>;

// Valve switches: position 0 open (":1"), 1 shut (":0"), 2 shut holding the pressure (":P").
constexpr COLORREF kValveColours[3] = {RGB(50, 255, 50), RGB(255, 50, 50), RGB(153, 204, 255)};

// Two-position switches of the beds: position 0 and position 1 in their "on" colours.
constexpr COLORREF kAutoColours[2] = {RGB(102, 255, 51), RGB(255, 153, 51)};        // "x auto", "x manual"
constexpr COLORREF kCombineColours[2] = {RGB(0, 204, 255), RGB(255, 153, 204)};     // combined, uncombined
constexpr COLORREF kEstimatorColours[2] = {RGB(51, 204, 204), RGB(255, 204, 153)};  // Kalman, direct
constexpr COLORREF kPlotColours[3] = {RGB(255, 255, 0), RGB(153, 102, 255), RGB(223, 88, 230)};

// Shows position p of a switch in colours[p].
void ShowSwitch(PanelHandle panel, int id, int position, const COLORREF* colours);

// The nine valve switches, VA1 .. VA4, VB1 .. VB4, VAB: the valve's index into cMLD::Valve
// and, for the three-position switches, that of its ":P" setting (-1: two positions).
struct cValveSwitch {
    int valve;
    int hold;
};
inline constexpr cValveSwitch kValveSwitches[9] = {
    {.valve = cMLD::VA1, .hold = -1}, {.valve = cMLD::VA2, .hold = cMLD::VA2P},
    {.valve = cMLD::VA3, .hold = -1}, {.valve = cMLD::VA4, .hold = cMLD::VA4P},
    {.valve = cMLD::VB1, .hold = -1}, {.valve = cMLD::VB2, .hold = cMLD::VB2P},
    {.valve = cMLD::VB3, .hold = -1}, {.valve = cMLD::VB4, .hold = cMLD::VB4P},
    {.valve = cMLD::VAB, .hold = -1}};

// The position a valve switch shows for its valve's state and ":P" setting.
constexpr int ValvePosition(bool open, bool hold) { return open ? 0 : hold ? 2 : 1; }
// Shows valve switch k (of kValveSwitches, id on panel) from the valve's state: its position
// in its colour, the other positions in the normal colour (whatever it showed before).
void ShowValveSwitch(const cMLD& m, int k, PanelHandle panel, int id);
// Every valve switch of the panel from the valve states.
void ShowValveSwitches(const cMLD& m);

// ---- entries: the member := the new value; EntriesChanged := 1 --------------------------------

template <class T> T& Item(T& v) { return v; }
template <class A, class... I> auto& Item(A& a, int i, I... rest) { return Item(a[i], rest...); }

template <auto Field, int... Index>
int OnSetEntry(PanelHandle, int, std::intptr_t value, int)
{
    cMLD& m = theApp.m_MLD;
    Item(m.*Field, Index...) = PanelDouble(value);
    m.EntriesChanged = true;
    m.Glue().NoteAppEntry(&Item(m.*Field, Index...));   // over an earlier edit of the same value
    return 1;
}

// ---- valves: the state (and ":P" setting) from the position; ValvesChanged := 1 ----------------

// Valve switch K of kValveSwitches.
template <int K>
int OnValve(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    constexpr cValveSwitch v = kValveSwitches[K];
    const int k = MoveSwitch(panel, id, static_cast<int>(position), previous, kNormal, kValveColours, v.hold < 0 ? 2 : 3);
    cMLD& m = theApp.m_MLD;
    m.Valve[v.valve][0] = (k == 0);
    if constexpr (v.hold >= 0)
        m.Valve[v.hold][0] = (k == 2);
    m.ValvesChanged = true;
    return 1;
}

// ---- the remaining families (MLD_Callbacks.cpp) ----------------------------------------------

int OnAutoManualA(PanelHandle panel, int id, std::intptr_t position, int previous);
int OnAutoManualB(PanelHandle panel, int id, std::intptr_t position, int previous);
int OnCombineBeds(PanelHandle panel, int id, std::intptr_t position, int previous);
int OnEstimatorA(PanelHandle panel, int id, std::intptr_t position, int previous);
int OnEstimatorB(PanelHandle panel, int id, std::intptr_t position, int previous);
int OnPredictionPlots(PanelHandle panel, int id, std::intptr_t position, int previous);
int OnPredictionPlotBed(PanelHandle panel, int id, std::intptr_t position, int previous);

// The colour of an indicator button from its flag (index into cMLD::Indicator).
COLORREF IndicatorColour(const cMLD& m, int indicator);
template <int Indicator>
int OnIndicator(PanelHandle panel, int id, std::intptr_t, int)
{
    SetControlColour(panel, id, IndicatorColour(theApp.m_MLD, Indicator), 0);
    return 1;
}

}  // namespace mld

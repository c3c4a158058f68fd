#pragma once
// The display side of a two-loop cascade (the coupling itself: control/CascadeCoupling.h).
// The inner loop's AUTO/MANUAL switch shows the mode the loop really runs in: once a pass
// has coupled the loops, a switch still showing MANUAL is put to AUTO at the next display
// refresh.
//
// Usage (VPC, in UpdateDisplay):
//   ShowCoupledMode(m_hPanel, idAutoManual2, autoMode[1], kSwitchColour);
#include "control/CascadeCoupling.h"
#include "platform/display/Panel.h"

// Colour of a selected AUTO position (as the AUTO/MANUAL callbacks give it).
constexpr COLORREF kCascadeAutoColour = RGB(255, 153, 102);

// innerAuto: the inner loop's mode after the passes. The switch changes only while the loop
// runs in AUTO and the switch shows MANUAL, which only a coupling brings about (the switch's
// callback sets both together). The MANUAL position loses its selected colour, in
// switchColour (that of an unselected position), so that the switch shows one mode only.
inline void ShowCoupledMode(PanelHandle panel, int innerSwitch, bool innerAuto, COLORREF switchColour)
{
    if (!innerAuto || panel == 0 || innerSwitch == 0)
        return;
    const int shown = GetControlState(panel, innerSwitch);
    if (shown == 0)
        return;
    SetControlColour(panel, innerSwitch, switchColour, shown);
    SetControlState(panel, innerSwitch, 0);
    SetControlColour(panel, innerSwitch, kCascadeAutoColour, 0);
}

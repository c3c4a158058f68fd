#pragma once
// The coupling of a two-loop cascade, made at the start of every controller pass
// (before the loops read their values): while the outer loop is in AUTO the inner
// loop runs in AUTO and its setpoint is the outer loop's output of the previous pass.
// The inner loop's AUTO/MANUAL switch then shows the mode the loop really runs in:
// a MANUAL selection lasts only until the next pass.
//
// Usage (VPC: outer loop on the valve position, inner loop on the pressure):
//   if (!CoupleCascade(autoMode[0], autoMode[1], Psp, V1, m_hPanel, idAutoManual2, kSwitchColour))
//       V1 = P;   // outer loop in MANUAL: its application decides what its output tracks
#include "platform/display/Panel.h"

// Colour of a selected AUTO position (as the AUTO/MANUAL callbacks give it).
constexpr COLORREF kCascadeAutoColour = RGB(255, 153, 102);

// Returns true when the outer loop is in AUTO and the coupling was made.
// switchColour: the colour of an unselected position of the inner loop's switch.
inline bool CoupleCascade(bool outerAuto, bool& innerAuto, double& innerSetpoint, double outerOutput,
                          PanelHandle panel, int innerSwitch, COLORREF switchColour)
{
    if (!outerAuto)
        return false;
    innerAuto = true;
    innerSetpoint = outerOutput;
    // Only a switch that still shows MANUAL is redrawn; the MANUAL position loses its
    // selected colour so that the switch shows one mode only.
    if (panel != 0 && innerSwitch != 0 && GetControlState(panel, innerSwitch) != 0) {
        SetControlColour(panel, innerSwitch, switchColour, GetControlState(panel, innerSwitch));
        SetControlState(panel, innerSwitch, 0);
        SetControlColour(panel, innerSwitch, kCascadeAutoColour, 0);
    }
    return true;
}

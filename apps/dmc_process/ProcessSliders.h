#pragma once
// The display refresh's slider rules of the dmc_process panels (CRA, TIS, the four-tank rigs):
// a valve slider follows its controller (moved while the controller acts, or after a
// restart); a measurement slider follows the plant under MODEL or PLANT f/b (under ENTRY f/b
// it is the user's entry) or after a restart; the rest (setpoints, hand valves) moves only
// after a restart, to show the restart values.
//
// Usage (UpdateDisplay):
//   RefreshProcessSliders(p, {{idV1, dV1, bAuto}}, {{idC1, dC1}, {idC2, dC2}}, {{idC1sp, dC1sp}}, bRedraw);
#include <initializer_list>

#include "platform/display/DisplayTypes.h"

// A slider and the value it shows.
struct cSliderValue {
    int id;
    double value;
};
// A valve slider, its value and whether its controller moves it now.
struct cValveSliderValue {
    int id;
    double value;
    bool follows;
};

void RefreshProcessSliders(PanelHandle panel, std::initializer_list<cValveSliderValue> valves,
                           std::initializer_list<cSliderValue> measurements,
                           std::initializer_list<cSliderValue> restartOnly, bool redraw);

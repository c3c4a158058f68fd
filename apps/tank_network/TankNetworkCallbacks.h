#pragma once
// The callbacks of the tank-network panels, bound to one application (theApp.*AppMember):
// the shell-facing ones of cNetworkCallbacks in the tank networks' normal colour, and the
// process ones: value entries, flow setpoints and solenoid switches of the solenoid lines
// (from the application's line table), AUTO/MANUAL, the five-position controller selector
// and "DMC settings". Every callback returns 1. Include only from .cpp files.
#include <cstdint>

#include "apps/common/NetworkCallbacks.h"
#include "apps/common/SettingsButton.h"
#include "apps/tank_network/TankNetworkApp.h"
#include "platform/display/Panel.h"

inline constexpr COLORREF kTankNetworkNormal = RGB(255, 255, 204);

namespace tank_colour {
constexpr COLORREF kOpen = RGB(50, 255, 50);
constexpr COLORREF kShut = RGB(255, 50, 50);
constexpr COLORREF kAuto = RGB(255, 153, 102);
constexpr COLORREF kManual = RGB(255, 204, 0);
// Controller selector: PID L1, PID L2, both PIDs, DMC L1+L2, New Control.
constexpr COLORREF kSelector[5] = {RGB(255, 0, 102), RGB(51, 204, 51), RGB(80, 80, 255), RGB(255, 255, 102),
                                   RGB(255, 200, 150)};
} // namespace tank_colour

// A line flow at or below this is a shut line: line 1 opens above it, the others at it.
inline constexpr double kLineShut = 1e-10;

// The selector position of the present controller flags, tested in order (the last that holds).
int TankSelectorPosition(const cTankNetworkApp& app);
// The flags of a selector position (any other than 0..3: New Control); returns the position used.
int SelectTankController(cTankNetworkApp& app, int position);
// Solenoid line `line` (0-based) opened or shut: flag, and setpoint full flow or 0.
void SetTankLine(cTankNetworkApp& app, int line, bool open);

template <auto AppMember>
struct cTankNetworkCallbacks : cNetworkCallbacks<AppMember, kTankNetworkNormal> {
    static constexpr COLORREF Normal = kTankNetworkNormal;
    static cTankNetworkApp& App() { return theApp.*AppMember; }

    // A value entry: the member `Field` of the application := the slider's value, unclamped.
    template <auto Field>
    static int OnEntry(PanelHandle, int, std::intptr_t value, int)
    {
        theApp.*AppMember.*Field = PanelDouble(value);
        App().EntriesChanged = true;
        App().glue.NoteAppEntry(&(theApp.*AppMember.*Field));
        return 1;
    }

    // The flow setpoint of solenoid line `Line` (0-based): open above the threshold (line 1)
    // or at it (the others), then the full flow; else shut and 0.
    template <int Line>
    static int OnSetFlow(PanelHandle, int, std::intptr_t value, int)
    {
        const double v = PanelDouble(value);
        App().EntriesChanged = true;
        SetTankLine(App(), Line, Line == 0 ? v > kLineShut : v >= kLineShut);
        return 1;
    }

    // The switch of solenoid line `Line`: position 0 OPEN, any other SHUT; only ValvesChanged.
    template <int Line>
    static int OnSolenoid(PanelHandle p, int id, std::intptr_t position, int previous)
    {
        SetControlColour(p, id, Normal, previous);
        const bool open = position == 0;
        SetControlColour(p, id, open ? tank_colour::kOpen : tank_colour::kShut, open ? 0 : 1);
        SetTankLine(App(), Line, open);
        return 1;
    }

    static int OnAutoManual(PanelHandle p, int id, std::intptr_t position, int previous)
    {
        static constexpr COLORREF kColours[2] = {tank_colour::kAuto, tank_colour::kManual};
        cTankNetworkApp& a = App();
        a.AUTO = MoveSwitch(p, id, static_cast<int>(position), previous, Normal, kColours, 2) == 0;
        a.MANUAL = !a.AUTO;
        return 1;
    }

    static int OnControllerSelect(PanelHandle p, int id, std::intptr_t position, int)
    {
        const int chosen = SelectTankController(App(), position >= 0 && position <= 4 ? static_cast<int>(position) : 4);
        for (int k = 0; k < 5; ++k)
            SetControlColour(p, id, k == chosen ? tank_colour::kSelector[k] : Normal, k);
        return 1;
    }

    static int OnSettings(PanelHandle p, int id, std::intptr_t state, int previous)
    {
        return OnSettingsButton<AppMember, Normal>(p, id, state, previous);
    }
};

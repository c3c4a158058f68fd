#pragma once
// The "Settings" button of a panel: pressed, it turns green and opens the
// application's SETTINGS dialog (App::OpenSettings); released, it goes back to normal.
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cstdint>

#include "platform/crt/Rgb.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

constexpr COLORREF kSettingsPressedColour = RGB(0, 255, 0);

template <auto AppMember, COLORREF Normal>
int OnSettingsButton(PanelHandle panel, int id, std::intptr_t state, int)
{
    if (state == 1) {
        SetControlColour(panel, id, kSettingsPressedColour, 0);
        (theApp.*AppMember).OpenSettings();
    } else {
        SetControlColour(panel, id, Normal, 0);
    }
    return 1;
}

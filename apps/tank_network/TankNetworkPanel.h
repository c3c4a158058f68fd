#pragma once
// The provisional panel of the tank networks until their own panels come: the
// standard frame (trend of the three levels) and the standard controls (shell
// sliders, source switch, RESET, EXIT, STEP, Step Mode, LAG, LOG, NO FILTER),
// so the shell's run rules can be operated. Include only from .cpp files.
#include "apps/common/StandardPanel.h"
#include "apps/tank_network/TankNetworkApp.h"

inline constexpr COLORREF kTankNetworkNormal = RGB(255, 255, 204);

// The frame and controls of app with its picture; ids into app.idStandard.
void CreateProvisionalPanel(cTankNetworkApp& app, PanelHandle panel, DrawContext dc, const char* picture,
                            const cStandardCallbackSet& callbacks);

// The panel of the application at theApp.*AppMember (a table entry).
template <auto AppMember>
void CreateTankNetworkPanel(cTankNetworkApp& app, PanelHandle panel, DrawContext dc, const char* picture)
{
    CreateProvisionalPanel(app, panel, dc, picture, cStandardCallbacks<AppMember, kTankNetworkNormal>::Set());
}

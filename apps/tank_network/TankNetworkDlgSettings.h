#pragma once
// The SETTINGS dialog of the tank networks: one table of 51 fields (the DMC's step responses,
// ratio band, level and input limits and move limits) shared by DFS (template 120, bitmap 124),
// HHO (123) and MTM (133, both bitmap 129); only the template id and the picture differ.
// Limits, move limits and the ratio band act at the next DMC interval; the step responses at
// the next rebuild of the DMC model (a tuning change, RESET, a new selection).
#include "apps/tank_network/TankNetworkApp.h"
#include "platform/dialogs/SettingsDialog.h"

// The three uses of the one table: template id and picture of each application's dialog, and
// the names its picture gives the inputs and levels (a refusal names a field by them).
struct cTankSettingsUse {
    int templateId;
    const char* picture;   // resource path
    const char* inputs[2];
    const char* levels[2];
};
inline constexpr cTankSettingsUse CDFSDlgSettings{120, ":/dialogs/DFS_Settings.wmf", {"V1", "V2"}, {"L1", "L2"}};
inline constexpr cTankSettingsUse CHHODlgSettings{123, ":/dialogs/HHO_MTM_Settings.wmf", {"VS1", "VS2"}, {"C2", "C3"}};
inline constexpr cTankSettingsUse CMTMDlgSettings{133, ":/dialogs/HHO_MTM_Settings.wmf", {"VS1", "VS2"}, {"C2", "C3"}};

// The table bound to app's members, over the use's picture.
kestrel::dialogs::SettingsTable TankNetworkSettings(cTankNetworkApp& app, const cTankSettingsUse& use);

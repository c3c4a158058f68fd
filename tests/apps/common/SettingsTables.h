#pragma once
// Every application's SETTINGS table with its application index, and every plant-element
// network an application owns, for the checks that read the fields' and the elements' ranges
// (link kestrel_shell).
//
//     for (const SettingsUse& u : AllSettingsTables()) { h.Select(u.index); for (f : u.table().fields) ... }
//     for (const NetworkUse& n : AllNetworks()) { h.Select(n.index); for (e = 1..*n.count) n.elements[e] ... }
#include <vector>

#include "apps/dmc/DlgSettings.h"
#include "apps/dmc/DmcPracticalSettings.h"
#include "apps/dmc_process/CRA_DlgSettings.h"
#include "apps/dmc_process/MED_DlgSettings.h"
#include "apps/dmc_process/OSP_DlgSettings.h"
#include "apps/dmc_process/TIS_DlgSettings.h"
#include "apps/tank_network/TankNetworkDlgSettings.h"
#include "platform/dialogs/SettingsDialog.h"
#include "shell/kestrel.h"

namespace settings_tables {

struct SettingsUse {
    int index;                                          // application index of the shell
    const char* code;
    const kestrel::dialogs::SettingsTable& (*table)();
};

inline const kestrel::dialogs::SettingsTable& DfsTable()
{
    static const auto t = TankNetworkSettings(theApp.m_DFS, CDFSDlgSettings);
    return t;
}
inline const kestrel::dialogs::SettingsTable& HhoTable()
{
    static const auto t = TankNetworkSettings(theApp.m_HHO, CHHODlgSettings);
    return t;
}
inline const kestrel::dialogs::SettingsTable& MtmTable()
{
    static const auto t = TankNetworkSettings(theApp.m_MTM, CMTMDlgSettings);
    return t;
}

inline const std::vector<SettingsUse>& AllSettingsTables()
{
    static const std::vector<SettingsUse> uses{
        {1, "DMC", &DmcSettings},  {12, "LLE", &LleSettings}, {13, "STR", &StrSettings}, {24, "SRE", &SreSettings},
        {21, "CRA", &CraSettings}, {22, "MED", &MedSettings}, {23, "OSP", &OspSettings}, {15, "TIS", &TisSettings},
        {14, "DFS", &DfsTable},    {18, "HHO", &HhoTable},    {19, "MTM", &MtmTable},
    };
    return uses;
}

struct NetworkUse {
    int index;
    const char* code;
    cPlantElement* const* elements;   // [1..count]
    const int* count;
};

inline const std::vector<NetworkUse>& AllNetworks()
{
    static const std::vector<NetworkUse> uses{
        {14, "DFS", theApp.m_DFS.Elements, &theApp.m_DFS.NElements},
        {18, "HHO", theApp.m_HHO.Elements, &theApp.m_HHO.NElements},
        {19, "MTM", theApp.m_MTM.Elements, &theApp.m_MTM.NElements},
        {20, "MLD", theApp.m_MLD.Elements, &theApp.m_MLD.NElements},
    };
    return uses;
}

}  // namespace settings_tables

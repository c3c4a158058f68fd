#pragma once
// The SETTINGS dialog of the four-tank rigs: MED's template 155 and OSP's template 156 have
// the same fields, ids and places (the DMC column: "nopt", W1..W4, Lam1..Lam4; the PID grid:
// Kc, Ti, Td by PID1..PID4; the empty "New Controller" frame), and differ only in the order
// in which the fields are read:
//   155: nopt, W1..W4, Lam1..Lam4, then Kc, Ti, Td of PID1, PID2, PID3, PID4;
//   156: Kc1..Kc4, Lam1..Lam4, nopt, Td1..Td4, Ti1..Ti4, W1..W4.
//
// Usage:  const SettingsTable& MedSettings() { static const auto t = FourTankSettingsTable(theApp.m_MED, 155); return t; }
//         void cMED::OpenSettings() { kestrel::dialogs::OpenSettingsDialog(pSettingsDlg, MedSettings()); }
#include "apps/dmc_process/FourTankRig.h"
#include "platform/dialogs/SettingsDialog.h"

// The table bound to rig's fields in the read order of template 155 or 156 (any other: 155).
kestrel::dialogs::SettingsTable FourTankSettingsTable(cFourTankRig& rig, int templateId);

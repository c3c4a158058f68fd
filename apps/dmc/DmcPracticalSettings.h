#pragma once
// The practicals' SETTINGS dialogs: the generic table-driven dialog, edits of 40 x 14 units
// (the step responses' points 40 x 12), and the dialogs' tables (LLE template 122, STR 116, SRE 157).
#include "platform/dialogs/SettingsDialog.h"

constexpr kestrel::dialogs::DlgRect PracticalEdit(int x, int y, int cx = 40) { return {x, y, cx, 14}; }
// A point of a step response: its column's rows lie 12 to 15 units apart, so its fields are
// 12 high to stay clear of one another.
constexpr kestrel::dialogs::DlgRect PracticalPoint(int x, int y) { return {x, y, 40, 12}; }

const kestrel::dialogs::SettingsTable& LleSettings();
const kestrel::dialogs::SettingsTable& StrSettings();
const kestrel::dialogs::SettingsTable& SreSettings();

// Opens (or raises) the application's dialog; the dialog goes when the event loop ends,
// while the window system is still whole (slot() names where the application keeps it).
void OpenPracticalSettings(kestrel::dialogs::CSettingsDialog*& dlg, const kestrel::dialogs::SettingsTable& table,
                           kestrel::dialogs::CSettingsDialog** (*slot)());

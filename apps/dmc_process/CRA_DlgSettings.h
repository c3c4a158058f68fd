#pragma once
// CRA's SETTINGS dialog: the table of its fields over bitmap 159, bound to theApp.m_CRA.
// Include only from .cpp files (the table's fields point into theApp).
#include "apps/dmc_process/CRA.h"
#include "platform/dialogs/SettingsDialog.h"

const kestrel::dialogs::SettingsTable& CraSettings();

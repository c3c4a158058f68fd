#pragma once
// TIS's SETTINGS dialog: the table of its 51 fields over bitmap 128, bound to theApp.m_TIS.
// Include only from .cpp files (the table's fields point into theApp).
#include "apps/dmc_process/TIS.h"
#include "platform/dialogs/SettingsDialog.h"

const kestrel::dialogs::SettingsTable& TisSettings();

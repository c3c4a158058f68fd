#pragma once
// OSP's SETTINGS dialog: template 156 of the four-tank rigs (FourTankSettings.h), bound to
// theApp.m_OSP. Include only from .cpp files.
#include "apps/dmc_process/OSP.h"
#include "platform/dialogs/SettingsDialog.h"

const kestrel::dialogs::SettingsTable& OspSettings();

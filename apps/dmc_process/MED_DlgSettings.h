#pragma once
// MED's SETTINGS dialog: template 155 of the four-tank rigs (FourTankSettings.h), bound to
// theApp.m_MED. Include only from .cpp files.
#include "apps/dmc_process/MED.h"
#include "platform/dialogs/SettingsDialog.h"

const kestrel::dialogs::SettingsTable& MedSettings();

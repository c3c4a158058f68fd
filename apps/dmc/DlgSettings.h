#pragma once
// DMC's SETTINGS dialog: limits of R, Q, dTA and dTB, the ramps of R and Q and the ratio
// tolerance, over the picture of the two planes they bound. The values take effect at the
// next controller sample.
#include "platform/dialogs/SettingsDialog.h"

// The dialog's table: 376 x 268 dialog units, the edits in data-exchange order.
const kestrel::dialogs::SettingsTable& DmcSettings();

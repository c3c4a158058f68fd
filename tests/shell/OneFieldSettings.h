#pragma once
// A SETTINGS table of one field for the shell's tests: "limit" (id 121, taking 0..100 and ten
// spans about it) over the test's own value, in a dialog of 200 x 80 units.
//
//     double limit = 50.0;
//     kestrel::dialogs::OpenSettingsDialog(dlg, OneFieldSettings(&limit));
#include "platform/dialogs/SettingsDialog.h"

inline kestrel::dialogs::SettingsTable OneFieldSettings(double* limit)
{
    kestrel::dialogs::SettingsTable table;
    table.cx = 200;
    table.cy = 80;
    table.buttons = {140, 9};
    table.fields = {{121, {9, 29, 40, 14}, limit, "limit", kestrel::dialogs::range::Limit(0.0, 100.0)}};
    return table;
}

// Opening a practical's SETTINGS dialog.
#include "apps/dmc/DmcPracticalSettings.h"

#include <QCoreApplication>

// Opens the dialog or raises the open one, and ties its destruction to the application's
// aboutToQuit.
void OpenPracticalSettings(kestrel::dialogs::CSettingsDialog*& dlg, const kestrel::dialogs::SettingsTable& table,
                           kestrel::dialogs::CSettingsDialog** (*slot)())
{
    // Taken before opening, so only the call that makes the dialog connects the quit hook and a
    // reopen adds none.
    const bool created = !dlg;
    kestrel::dialogs::OpenSettingsDialog(dlg, table);
    // slot() is read at quit time, so what is destroyed is the pointer the application then holds.
    if (created && dlg && QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, dlg,
                         [slot] { kestrel::dialogs::DestroySettingsDialog(*slot()); });
}

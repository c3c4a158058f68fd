// OSP: the SETTINGS dialog (template 156): DMC weights (also the scheduler's tank weights) and
// move suppressions, the control horizon "nopt" (kept, never used) and Kc, Ti, Td of the four
// PID loops. A field that does not read stops the exchange there; the fields before it are
// kept. Step notices a changed value and rebuilds at the next step.
#include "apps/dmc_process/OSP_DlgSettings.h"

#include "apps/dmc_process/FourTankSettings.h"
#include "shell/kestrel.h"

const kestrel::dialogs::SettingsTable& OspSettings()
{
    static const kestrel::dialogs::SettingsTable table = FourTankSettingsTable(theApp.m_OSP, 156);
    return table;
}

void cOSP::OpenSettings()
{
    kestrel::dialogs::OpenSettingsDialog(pSettingsDlg, OspSettings());
}

// MED: the SETTINGS dialog (template 155): DMC weights and move suppressions, the control
// horizon "nopt" (kept, never used: the DMC makes one move per valve), and Kc, Ti, Td of the
// four PID loops. Step notices a changed value and rebuilds at the next step.
#include "apps/dmc_process/MED_DlgSettings.h"

#include "apps/dmc_process/FourTankSettings.h"
#include "shell/kestrel.h"

const kestrel::dialogs::SettingsTable& MedSettings()
{
    static const kestrel::dialogs::SettingsTable table = FourTankSettingsTable(theApp.m_MED, 155);
    return table;
}

void cMED::OpenSettings()
{
    kestrel::dialogs::OpenSettingsDialog(pSettingsDlg, MedSettings());
}

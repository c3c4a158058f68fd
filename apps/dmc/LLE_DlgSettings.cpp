// LLE: the SETTINGS dialog's table (template 122) and its opening. The limits, ramps and
// ratio band act at the next DMC sample, the step responses at the next Start.
#include <QCoreApplication>

#include "apps/dmc/LLE.h"
#include "apps/dmc/DmcPracticalSettings.h"
#include "platform/dialogs/SettingsDialog.h"
#include "shell/kestrel.h"

using kestrel::dialogs::SettingsTable;
namespace range = kestrel::dialogs::range;

// Each field entry holds a control id, where its edit box sits, a pointer into theApp.m_LLE, a
// name and a range. The dialog therefore writes directly into the live application members.
const SettingsTable& LleSettings()
{
    cLLE& x = theApp.m_LLE;
    // A static local, so the table is built once on the first call and reused each time the dialog
    // opens.
    static const SettingsTable table{
        .caption = "SETTINGS",
        .cx = 393,
        .cy = 513,
        .picture = ":/dialogs/LLE_Settings.wmf",
        .pictureRect = {0, 0, 386, 506},
        .frames = {},
        .labels = {{"Pspd ramp:", 78, 209}, {"Sspd ramp:", 45, 42}},
        .buttons = {312, 4},
        .fields =
            {
                {209, PracticalEdit(119, 206), &x.dPspdRamp, "Pspd ramp", range::Move(x.dPspdSpan)},
                {207, PracticalEdit(85, 40), &x.dSspdRamp, "Sspd ramp", range::Move(x.dSspdSpan)},
                {210, PracticalEdit(34, 233), &x.dPspdMin, "Pspd min", range::Limit(0.0, x.dPspdSpan)},
                {211, PracticalEdit(150, 233), &x.dPspdMax, "Pspd max", range::Limit(0.0, x.dPspdSpan)},
                {208, PracticalEdit(7, 170), &x.dSspdMin, "Sspd min", range::Limit(0.0, x.dSspdSpan)},
                {206, PracticalEdit(7, 16), &x.dSspdMax, "Sspd max", range::Limit(0.0, x.dSspdSpan)},
                {212, PracticalEdit(238, 177), &x.dHupMin, "Hup min", range::Limit(0.0, x.dHupSpan)},
                {213, PracticalEdit(343, 178), &x.dHupMax, "Hup max", range::Limit(0.0, x.dHupSpan)},
                {135, PracticalEdit(87, 86), &x.dRatioBand, "ratio band", range::kBandPercent},
                {144, PracticalPoint(97, 263), &x.dStepPspd[0], "Hup by Pspd, point 1", range::Coefficient(x.dHupSpan)},
                {145, PracticalPoint(97, 278), &x.dStepPspd[1], "Hup by Pspd, point 2", range::Coefficient(x.dHupSpan)},
                {147, PracticalPoint(97, 291), &x.dStepPspd[2], "Hup by Pspd, point 3", range::Coefficient(x.dHupSpan)},
                {148, PracticalPoint(97, 304), &x.dStepPspd[3], "Hup by Pspd, point 4", range::Coefficient(x.dHupSpan)},
                {149, PracticalPoint(97, 318), &x.dStepPspd[4], "Hup by Pspd, point 5", range::Coefficient(x.dHupSpan)},
                {150, PracticalPoint(97, 332), &x.dStepPspd[5], "Hup by Pspd, point 6", range::Coefficient(x.dHupSpan)},
                {151, PracticalPoint(97, 346), &x.dStepPspd[6], "Hup by Pspd, point 7", range::Coefficient(x.dHupSpan)},
                {152, PracticalPoint(97, 360), &x.dStepPspd[7], "Hup by Pspd, point 8", range::Coefficient(x.dHupSpan)},
                {154, PracticalPoint(97, 374), &x.dStepPspd[8], "Hup by Pspd, point 9", range::Coefficient(x.dHupSpan)},
                {155, PracticalPoint(97, 388), &x.dStepPspd[9], "Hup by Pspd, point 10", range::Coefficient(x.dHupSpan)},
                {164, PracticalPoint(239, 260), &x.dStepSspd[0], "Hup by Sspd, point 1", range::Coefficient(x.dHupSpan)},
                {165, PracticalPoint(239, 274), &x.dStepSspd[1], "Hup by Sspd, point 2", range::Coefficient(x.dHupSpan)},
                {166, PracticalPoint(239, 287), &x.dStepSspd[2], "Hup by Sspd, point 3", range::Coefficient(x.dHupSpan)},
                {167, PracticalPoint(239, 302), &x.dStepSspd[3], "Hup by Sspd, point 4", range::Coefficient(x.dHupSpan)},
                {168, PracticalPoint(239, 314), &x.dStepSspd[4], "Hup by Sspd, point 5", range::Coefficient(x.dHupSpan)},
                {169, PracticalPoint(239, 329), &x.dStepSspd[5], "Hup by Sspd, point 6", range::Coefficient(x.dHupSpan)},
                {170, PracticalPoint(239, 343), &x.dStepSspd[6], "Hup by Sspd, point 7", range::Coefficient(x.dHupSpan)},
                {171, PracticalPoint(239, 358), &x.dStepSspd[7], "Hup by Sspd, point 8", range::Coefficient(x.dHupSpan)},
                {172, PracticalPoint(239, 370), &x.dStepSspd[8], "Hup by Sspd, point 9", range::Coefficient(x.dHupSpan)},
                {173, PracticalPoint(239, 385), &x.dStepSspd[9], "Hup by Sspd, point 10", range::Coefficient(x.dHupSpan)},
            },
        .positiveSums = {},
    };
    // Every call returns the same static table.
    return table;
}

void cLLE::OpenSettings()
{
    // The lambda gives the helper the address of the application's dialog pointer, looked up
    // through theApp each time rather than captured.
    OpenPracticalSettings(pSettingsDlg, LleSettings(), [] { return &theApp.m_LLE.pSettingsDlg; });
}

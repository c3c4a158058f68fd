// SRE: the SETTINGS dialog's table (template 157) and its opening. The limits act at the next
// DMC sample, the coefficients at the next Start, the period at the next step; a period below
// 1 s or above a day is refused (a period of 0 would stop the program).
#include "apps/dmc/SRE.h"
#include "apps/dmc/DmcPracticalSettings.h"
#include "shell/kestrel.h"

using kestrel::dialogs::SettingsTable;
namespace range = kestrel::dialogs::range;

const SettingsTable& SreSettings()
{
    cSRE& x = theApp.m_SRE;
    static const SettingsTable table{
        .caption = "SETTINGS",
        .cx = 393,
        .cy = 423,
        .picture = ":/dialogs/SRE_Settings.wmf",
        .pictureRect = {7, 7, 385, 407},
        .frames = {},
        .labels = {},
        .buttons = {333, 365},
        .fields =
            {
                {144, PracticalPoint(255, 225), &x.dStepResp[0], "point 1", range::Coefficient(x.dF5Span)},
                {145, PracticalPoint(255, 239), &x.dStepResp[1], "point 2", range::Coefficient(x.dF5Span)},
                {147, PracticalPoint(255, 253), &x.dStepResp[2], "point 3", range::Coefficient(x.dF5Span)},
                {148, PracticalPoint(255, 267), &x.dStepResp[3], "point 4", range::Coefficient(x.dF5Span)},
                {149, PracticalPoint(255, 281), &x.dStepResp[4], "point 5", range::Coefficient(x.dF5Span)},
                {150, PracticalPoint(255, 294), &x.dStepResp[5], "point 6", range::Coefficient(x.dF5Span)},
                {151, PracticalPoint(255, 308), &x.dStepResp[6], "point 7", range::Coefficient(x.dF5Span)},
                {152, PracticalPoint(255, 322), &x.dStepResp[7], "point 8", range::Coefficient(x.dF5Span)},
                {154, PracticalPoint(255, 336), &x.dStepResp[8], "point 9", range::Coefficient(x.dF5Span)},
                {155, PracticalPoint(255, 350), &x.dStepResp[9], "point 10", range::Coefficient(x.dF5Span)},
                {271, PracticalEdit(273, 159), &x.dV5Max, "max V5", range::Limit(0.0, x.dV5Span)},
                {270, PracticalEdit(273, 193), &x.dV5Min, "min V5", range::Limit(0.0, x.dV5Span)},
                {194, PracticalEdit(273, 31), &x.dF5Max, "max F5", range::Limit(0.0, x.dF5Span)},
                {195, PracticalEdit(273, 114), &x.dF5Min, "min F5", range::Limit(0.0, x.dF5Span)},
                {214, PracticalEdit(100, 383, 32), &x.dT, "dt", range::kPeriod},
            },
        .positiveSums = {},
    };
    return table;
}

void cSRE::OpenSettings()
{
    OpenPracticalSettings(pSettingsDlg, SreSettings(), [] { return &theApp.m_SRE.pSettingsDlg; });
}

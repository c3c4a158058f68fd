// STR: the SETTINGS dialog's table (template 116) and its opening. Limits, ramps and the
// ratio tolerance act at the next DMC sample, the coefficients at the next Start, the interval
// at the next step; an interval below 1 s or above a day is refused (a period of 0 would stop
// the program).
#include "apps/dmc/STR.h"
#include "apps/dmc/DmcPracticalSettings.h"
#include "shell/kestrel.h"

using kestrel::dialogs::SettingsTable;
namespace range = kestrel::dialogs::range;

// The table is a function-local static, so it is built on the first call only, and every later
// call returns the same object. Its fields hold addresses of members of theApp.m_STR, so the
// dialog reads and writes those members directly and not copies of them.
const SettingsTable& StrSettings()
{
    // x refers to the app's one STR instance. Every field pointer below points into it, so values
    // typed here are the same ones that Start, Io and the run log read.
    cSTR& x = theApp.m_STR;
    // These local names shorten the indices, with L1 = V1 = 0 and L2 = V2 = 1. For example,
    // dStepResp[L2][V1][3] is dStepResp[1][0][3], the fourth L2-by-V1 sample, which Start places
    // at row 4, column 2 of the step table.
    constexpr int L1 = cSTR::L1, L2 = cSTR::L2, V1 = cSTR::V1, V2 = cSTR::V2;
    // Each field gives a dialog control id, a position, a pointer to the value, a name and the
    // accepted range. The control ids are not contiguous (146 and 153 are skipped in each block of
    // points), so each one is written out. Coefficients are bounded by the span of the output they
    // describe, limits by 0 and the span of their own variable, and ramps by range::Move of their
    // valve's span.
    static const SettingsTable table{
        .caption = "SETTINGS",
        .cx = 393,
        .cy = 513,
        .picture = ":/dialogs/STR_Settings.wmf",
        .pictureRect = {4, 2, 385, 509},
        .frames = {},
        // "V2 ramp:" two units left of the template's 55, so its text ends before its field at 85.
        .labels = {{"V1 ramp:", 87, 216}, {"V2 ramp:", 53, 50}, {"Interval [s]:", 294, 288}},
        .buttons = {312, 3},
        .fields =
            {
                {135, PracticalEdit(87, 92), &x.dRatioTol, "ratio band", range::kBandPercent},
                {144, PracticalPoint(97, 270), &x.dStepResp[L1][V1][0], "L1 by V1, point 1", range::Coefficient(x.dL1Span)},
                {145, PracticalPoint(97, 284), &x.dStepResp[L1][V1][1], "L1 by V1, point 2", range::Coefficient(x.dL1Span)},
                {147, PracticalPoint(97, 298), &x.dStepResp[L1][V1][2], "L1 by V1, point 3", range::Coefficient(x.dL1Span)},
                {148, PracticalPoint(97, 311), &x.dStepResp[L1][V1][3], "L1 by V1, point 4", range::Coefficient(x.dL1Span)},
                {149, PracticalPoint(97, 325), &x.dStepResp[L1][V1][4], "L1 by V1, point 5", range::Coefficient(x.dL1Span)},
                {150, PracticalPoint(97, 339), &x.dStepResp[L1][V1][5], "L1 by V1, point 6", range::Coefficient(x.dL1Span)},
                {151, PracticalPoint(97, 353), &x.dStepResp[L1][V1][6], "L1 by V1, point 7", range::Coefficient(x.dL1Span)},
                {152, PracticalPoint(97, 367), &x.dStepResp[L1][V1][7], "L1 by V1, point 8", range::Coefficient(x.dL1Span)},
                {154, PracticalPoint(97, 381), &x.dStepResp[L1][V1][8], "L1 by V1, point 9", range::Coefficient(x.dL1Span)},
                {155, PracticalPoint(97, 395), &x.dStepResp[L1][V1][9], "L1 by V1, point 10", range::Coefficient(x.dL1Span)},
                {164, PracticalPoint(239, 267), &x.dStepResp[L1][V2][0], "L1 by V2, point 1", range::Coefficient(x.dL1Span)},
                {165, PracticalPoint(239, 281), &x.dStepResp[L1][V2][1], "L1 by V2, point 2", range::Coefficient(x.dL1Span)},
                {166, PracticalPoint(239, 294), &x.dStepResp[L1][V2][2], "L1 by V2, point 3", range::Coefficient(x.dL1Span)},
                {167, PracticalPoint(239, 308), &x.dStepResp[L1][V2][3], "L1 by V2, point 4", range::Coefficient(x.dL1Span)},
                {168, PracticalPoint(239, 321), &x.dStepResp[L1][V2][4], "L1 by V2, point 5", range::Coefficient(x.dL1Span)},
                {169, PracticalPoint(239, 336), &x.dStepResp[L1][V2][5], "L1 by V2, point 6", range::Coefficient(x.dL1Span)},
                {170, PracticalPoint(239, 350), &x.dStepResp[L1][V2][6], "L1 by V2, point 7", range::Coefficient(x.dL1Span)},
                {171, PracticalPoint(239, 364), &x.dStepResp[L1][V2][7], "L1 by V2, point 8", range::Coefficient(x.dL1Span)},
                {172, PracticalPoint(239, 377), &x.dStepResp[L1][V2][8], "L1 by V2, point 9", range::Coefficient(x.dL1Span)},
                {173, PracticalPoint(239, 392), &x.dStepResp[L1][V2][9], "L1 by V2, point 10", range::Coefficient(x.dL1Span)},
                {174, PracticalPoint(150, 369), &x.dStepResp[L2][V1][0], "L2 by V1, point 1", range::Coefficient(x.dL2Span)},
                {175, PracticalPoint(150, 383), &x.dStepResp[L2][V1][1], "L2 by V1, point 2", range::Coefficient(x.dL2Span)},
                {176, PracticalPoint(150, 396), &x.dStepResp[L2][V1][2], "L2 by V1, point 3", range::Coefficient(x.dL2Span)},
                {177, PracticalPoint(150, 410), &x.dStepResp[L2][V1][3], "L2 by V1, point 4", range::Coefficient(x.dL2Span)},
                {178, PracticalPoint(150, 423), &x.dStepResp[L2][V1][4], "L2 by V1, point 5", range::Coefficient(x.dL2Span)},
                {179, PracticalPoint(150, 438), &x.dStepResp[L2][V1][5], "L2 by V1, point 6", range::Coefficient(x.dL2Span)},
                {180, PracticalPoint(150, 452), &x.dStepResp[L2][V1][6], "L2 by V1, point 7", range::Coefficient(x.dL2Span)},
                {181, PracticalPoint(150, 466), &x.dStepResp[L2][V1][7], "L2 by V1, point 8", range::Coefficient(x.dL2Span)},
                {182, PracticalPoint(150, 479), &x.dStepResp[L2][V1][8], "L2 by V1, point 9", range::Coefficient(x.dL2Span)},
                {183, PracticalPoint(150, 494), &x.dStepResp[L2][V1][9], "L2 by V1, point 10", range::Coefficient(x.dL2Span)},
                {184, PracticalPoint(301, 360), &x.dStepResp[L2][V2][0], "L2 by V2, point 1", range::Coefficient(x.dL2Span)},
                {185, PracticalPoint(301, 374), &x.dStepResp[L2][V2][1], "L2 by V2, point 2", range::Coefficient(x.dL2Span)},
                {186, PracticalPoint(301, 387), &x.dStepResp[L2][V2][2], "L2 by V2, point 3", range::Coefficient(x.dL2Span)},
                {187, PracticalPoint(301, 401), &x.dStepResp[L2][V2][3], "L2 by V2, point 4", range::Coefficient(x.dL2Span)},
                {188, PracticalPoint(301, 414), &x.dStepResp[L2][V2][4], "L2 by V2, point 5", range::Coefficient(x.dL2Span)},
                {189, PracticalPoint(301, 428), &x.dStepResp[L2][V2][5], "L2 by V2, point 6", range::Coefficient(x.dL2Span)},
                {190, PracticalPoint(301, 443), &x.dStepResp[L2][V2][6], "L2 by V2, point 7", range::Coefficient(x.dL2Span)},
                {191, PracticalPoint(301, 457), &x.dStepResp[L2][V2][7], "L2 by V2, point 8", range::Coefficient(x.dL2Span)},
                {192, PracticalPoint(301, 470), &x.dStepResp[L2][V2][8], "L2 by V2, point 9", range::Coefficient(x.dL2Span)},
                {193, PracticalPoint(301, 484), &x.dStepResp[L2][V2][9], "L2 by V2, point 10", range::Coefficient(x.dL2Span)},
                {163, PracticalEdit(343, 239), &x.dL1Max, "L1 max", range::Limit(0.0, x.dL1Span)},
                {161, PracticalEdit(209, 29), &x.dL2Max, "L2 max", range::Limit(0.0, x.dL2Span)},
                {195, PracticalEdit(150, 240), &x.dV1Max, "V1 max", range::Limit(0.0, x.dV1Span)},
                {157, PracticalEdit(7, 17), &x.dV2Max, "V2 max", range::Limit(0.0, x.dV2Span)},
                {162, PracticalEdit(238, 238), &x.dL1Min, "L1 min", range::Limit(0.0, x.dL1Span)},
                {160, PracticalEdit(210, 193), &x.dL2Min, "L2 min", range::Limit(0.0, x.dL2Span)},
                {194, PracticalEdit(34, 240), &x.dV1Min, "V1 min", range::Limit(0.0, x.dV1Span)},
                {158, PracticalEdit(7, 183), &x.dV2Min, "V2 min", range::Limit(0.0, x.dV2Span)},
                {159, PracticalEdit(119, 212), &x.dV1Ramp, "V1 ramp", range::Move(x.dV1Span)},
                {156, PracticalEdit(85, 47), &x.dV2Ramp, "V2 ramp", range::Move(x.dV2Span)},
                {214, PracticalEdit(338, 284), &x.dT, "Interval [s]:", range::kPeriod},
            },
        .positiveSums = {},
    };
    // A reference to the static table is returned, so it stays valid for the rest of the program.
    return table;
}

// Opening the dialog goes through the shared practical helper, with this practical's table.
void cSTR::OpenSettings()
{
    // The helper receives the current dialog pointer, the table and a lambda. The lambda captures
    // nothing and reaches pSettingsDlg through theApp each time it is called, not through this.
    OpenPracticalSettings(pSettingsDlg, StrSettings(), [] { return &theApp.m_STR.pSettingsDlg; });
}

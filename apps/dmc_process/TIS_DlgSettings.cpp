// TIS: the SETTINGS dialog (template 121): valve and output limits, valve ramps, the ratio
// band and the four step responses of C2 and C3 to VS1 and VS2. Limits, ramps and the band
// act at the next DMC sample; the responses at the next model build (RESET or a tuning change).
#include "apps/dmc_process/TIS_DlgSettings.h"

#include <string>

#include "platform/messages/DialogMessage.h"
#include "shell/kestrel.h"

using kestrel::dialogs::SettingsField;
using kestrel::dialogs::SettingsTable;
namespace range = kestrel::dialogs::range;

namespace {

// One step-response row: ten fields down a column at x, ids and tops given per sample. The
// template sets some rows 13 units apart, so these fields are 13 units tall, not 14, to keep
// them apart.
void AddResponseRow(std::vector<SettingsField>& fields, double (&row)[cTIS::kSamples], const int (&ids)[10], int x,
                    const int (&y)[10], const char* name, double outputSpan)
{
    for (int i = 0; i < cTIS::kSamples; ++i)
        fields.push_back({ids[i], {x, y[i], 40, 13}, &row[i],
                          kestrel::dialogs::FieldName(std::string(name) + ", point " + std::to_string(i + 1)),
                          range::Coefficient(outputSpan)});
}

SettingsTable MakeTable()
{
    cTIS& t = theApp.m_TIS;
    SettingsTable s;
    s.cx = 393;
    s.cy = 513;
    s.picture = ":/dialogs/TIS_Settings.wmf";
    s.pictureRect = {7, 7, 379, 499};
    // "V2 ramp:" two units left of the template's 55, so its text ends before its field at 85.
    s.labels = {{"V1 ramp:", 87, 216}, {"V2 ramp:", 53, 50}};
    s.buttons = {312, 3};
    s.fields.push_back({135, {87, 92, 40, 14}, &t.dRatioBand, "ratio band", range::kBandPercent});
    // The first row's ids skip 146 and 153.
    AddResponseRow(s.fields, t.dStepResp[0][0], {144, 145, 147, 148, 149, 150, 151, 152, 154, 155}, 97,
                   {270, 284, 298, 311, 325, 339, 353, 367, 381, 395}, "C2 by VS1", t.dC2Span);
    AddResponseRow(s.fields, t.dStepResp[0][1], {164, 165, 166, 167, 168, 169, 170, 171, 172, 173}, 239,
                   {267, 281, 294, 308, 321, 336, 350, 364, 377, 392}, "C2 by VS2", t.dC2Span);
    AddResponseRow(s.fields, t.dStepResp[1][0], {174, 175, 176, 177, 178, 179, 180, 181, 182, 183}, 150,
                   {369, 383, 396, 410, 423, 438, 452, 466, 479, 494}, "C3 by VS1", t.dC3Span);
    AddResponseRow(s.fields, t.dStepResp[1][1], {184, 185, 186, 187, 188, 189, 190, 191, 192, 193}, 301,
                   {360, 374, 387, 401, 414, 428, 443, 457, 470, 484}, "C3 by VS2", t.dC3Span);
    const SettingsField limits[] = {
        {197, {343, 239, 40, 14}, &t.dC2Max, "C2 max", range::Limit(0.0, t.dC2Span)},
        {198, {209, 29, 40, 14}, &t.dC3Max, "C3 max", range::Limit(0.0, t.dC3Span)},
        {202, {150, 240, 40, 14}, &t.dVS1Max, "VS1 max", range::Limit(0.0, t.dVS1Span)},
        {205, {7, 17, 40, 14}, &t.dVS2Max, "VS2 max", range::Limit(0.0, t.dVS2Span)},
        {196, {238, 238, 40, 14}, &t.dC2Min, "C2 min", range::Limit(0.0, t.dC2Span)},
        {199, {210, 193, 40, 14}, &t.dC3Min, "C3 min", range::Limit(0.0, t.dC3Span)},
        {201, {34, 240, 40, 14}, &t.dVS1Min, "VS1 min", range::Limit(0.0, t.dVS1Span)},
        {204, {7, 183, 40, 14}, &t.dVS2Min, "VS2 min", range::Limit(0.0, t.dVS2Span)},
        {200, {119, 212, 40, 14}, &t.dVS1Ramp, "V1 ramp", range::Move(t.dVS1Span)},
        {203, {85, 47, 40, 14}, &t.dVS2Ramp, "V2 ramp", range::Move(t.dVS2Span)},
    };
    s.fields.insert(s.fields.end(), std::begin(limits), std::end(limits));
    return s;
}

} // namespace

const SettingsTable& TisSettings()
{
    static const SettingsTable table = MakeTable();
    return table;
}

void cTIS::OpenSettings()
{
    kestrel::dialogs::OpenSettingsDialog(pSettingsDlg, TisSettings());
}

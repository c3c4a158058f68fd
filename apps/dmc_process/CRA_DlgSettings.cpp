// CRA: the SETTINGS dialog (template 154): the tunings of the four PID loops, which act at the
// next Step, and the stored DMC settings, which are only kept and shown again.
// The places here and in tools/dialogs/CRA_Settings.py (the picture) go together.
#include "apps/dmc_process/CRA_DlgSettings.h"

#include <string>

#include "platform/messages/DialogMessage.h"
#include "shell/kestrel.h"

using kestrel::dialogs::FieldName;
using kestrel::dialogs::SettingsField;
using kestrel::dialogs::SettingsTable;
namespace range = kestrel::dialogs::range;

namespace {

// The loop table: one row per controller, the columns Kc, Ti, Td, alpha and "diff_err?".
constexpr int kRowTop[cCRA::kLoops] = {28, 46, 64, 82};
constexpr int kColumnX[5] = {140, 190, 240, 290, 345};

// A step-response curve's ten points: fields down a column at x.
// The DMC's output y is a pH: 0..14.
constexpr double kPhScale = 14.0;

constexpr int kPointTop[cCraDmcSettings::kSamples] = {352, 366, 380, 394, 408, 422, 436, 450, 464, 478};
void AddResponse(std::vector<SettingsField>& fields, double (&curve)[cCraDmcSettings::kSamples],
                 const int (&ids)[cCraDmcSettings::kSamples], int x, const char* name)
{
    for (int i = 0; i < cCraDmcSettings::kSamples; ++i)
        fields.push_back({ids[i], {x, kPointTop[i], 40, 13}, &curve[i],
                          FieldName(std::string(name) + ", point " + std::to_string(i + 1)), range::Coefficient(kPhScale)});
}

SettingsTable MakeTable()
{
    cCRA& c = theApp.m_CRA;
    cCraDmcSettings& d = c.dmcSettings;
    SettingsTable s;
    s.cx = 536;
    s.cy = 513;
    s.picture = ":/dialogs/CRA_Settings.wmf";
    s.pictureRect = {7, 7, 515, 492};
    s.buttons = {470, 12};
    s.labels = {{"Kc", 142, 16}, {"Ti", 192, 16}, {"Td", 242, 16}, {"alpha", 292, 16}, {"diff_err?", 343, 16},
                {"Controller 0:  pHtop by VNH3", 14, kRowTop[0] + 3}, {"Controller 1:  pHbot by VCO2", 14, kRowTop[1] + 3},
                {"Controller 2: Level by Vbot", 14, kRowTop[2] + 3}, {"Controller 3: ", 14, kRowTop[3] + 3},
                {"W1", 14, 113}, {"Lam1", 94, 113}, {"Lam2", 180, 113}, {"Nstep", 266, 113},
                {"VCO2 ramp:", 94, 148}, {"VNH3 ramp:", 120, 305}};
    const int ids[cCRA::kLoops][5] = {
        {270, 271, 272, 273, 274}, {275, 276, 277, 278, 279}, {280, 281, 282, 283, 284}, {285, 286, 287, 288, 289}};
    for (int l = 0; l < cCRA::kLoops; ++l) {
        const int y = kRowTop[l];
        // Named by column and by controller, as the rows are labelled ("Controller 0: ...").
        auto name = [l](const char* column) { return FieldName(std::string(column) + ", controller " + std::to_string(l)); };
        s.fields.push_back({ids[l][0], {kColumnX[0], y, 44, 14}, &c.dKc[l], name("Kc"), range::kGain});
        s.fields.push_back({ids[l][1], {kColumnX[1], y, 44, 14}, &c.dTi[l], name("Ti"), range::kPidTime});
        s.fields.push_back({ids[l][2], {kColumnX[2], y, 44, 14}, &c.dTd[l], name("Td"), range::kPidTime});
        s.fields.push_back({ids[l][3], {kColumnX[3], y, 44, 14}, &c.dTf[l], name("alpha"), range::kFraction});
        s.fields.push_back({ids[l][4], {kColumnX[4], y, 30, 14}, &c.derivOnError[l], name("diff_err?"), range::kFlag});
    }
    const SettingsField dmc[] = {
        {290, {120, 110, 40, 14}, &d.dLam1, "Lam1", range::kWeight},
        {291, {206, 110, 40, 14}, &d.dLam2, "Lam2", range::kWeight},
        {292, {34, 110, 40, 14}, &d.dW1, "W1", range::kWeight},
        {293, {294, 110, 30, 14}, &d.nStep, "Nstep", range::kCount},
        {265, {166, 302, 36, 14}, &d.dDmcU1Ramp, "VNH3 ramp", range::Move(c.dVNH3Span)},
        {263, {140, 145, 36, 14}, &d.dDmcU2Ramp, "VCO2 ramp", range::Move(c.dVCO2Span)},
        {268, {66, 322, 40, 14}, &d.dDmcU1Min, "VNH3 min", range::Limit(0.0, c.dVNH3Span)},
        {269, {226, 322, 40, 14}, &d.dDmcU1Max, "VNH3 max", range::Limit(0.0, c.dVNH3Span)},
        {264, {14, 293, 40, 14}, &d.dDmcU2Min, "VCO2 min", range::Limit(0.0, c.dVCO2Span)},
        {262, {14, 159, 40, 14}, &d.dDmcU2Max, "VCO2 max", range::Limit(0.0, c.dVCO2Span)},
        {266, {300, 215, 40, 14}, &d.dDmcYMin, "output min", range::Limit(0.0, kPhScale)},
        {267, {460, 215, 40, 14}, &d.dDmcYMax, "output max", range::Limit(0.0, kPhScale)},
        {135, {100, 195, 36, 14}, &d.dDmcRatioBand, "ratio band", range::kBandPercent},
    };
    s.fields.insert(s.fields.end(), std::begin(dmc), std::end(dmc));
    // The left curve's ids skip 146 and 153.
    AddResponse(s.fields, d.dDmcStep1, {144, 145, 147, 148, 149, 150, 151, 152, 154, 155}, 180, "step response 1");
    AddResponse(s.fields, d.dDmcStep2, {164, 165, 166, 167, 168, 169, 170, 171, 172, 173}, 446, "step response 2");
    return s;
}

} // namespace

const SettingsTable& CraSettings()
{
    static const SettingsTable table = MakeTable();
    return table;
}

void cCRA::OpenSettings()
{
    kestrel::dialogs::OpenSettingsDialog(pSettingsDlg, CraSettings());
}

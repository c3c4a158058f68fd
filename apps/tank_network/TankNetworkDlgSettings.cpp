#include "apps/tank_network/TankNetworkDlgSettings.h"

#include <QCoreApplication>
#include <map>
#include <string>

#include "platform/messages/DialogMessage.h"
#include "shell/kestrel.h"

using kestrel::dialogs::SettingsField;
using kestrel::dialogs::SettingsTable;
namespace range = kestrel::dialogs::range;

namespace {

// One step-response column: ten fields down from the top of each, beside its numbered point;
// named as its graph's title ("L1 by V2").
struct cResponseColumn {
    int output, input;   // 0-based: L1, L2 and input 1, 2
    int ids[10];
    int x;
    int y[10];
};

constexpr cResponseColumn kColumns[4] = {
    {.output = 0, .input = 0, .ids = {144, 145, 147, 148, 149, 150, 151, 152, 154, 155}, .x = 97,
     .y = {270, 284, 298, 311, 325, 339, 353, 367, 381, 395}},
    {.output = 0, .input = 1, .ids = {164, 165, 166, 167, 168, 169, 170, 171, 172, 173}, .x = 239,
     .y = {267, 281, 294, 308, 321, 336, 350, 364, 377, 392}},
    {.output = 1, .input = 0, .ids = {174, 175, 176, 177, 178, 179, 180, 181, 182, 183}, .x = 150,
     .y = {369, 383, 396, 410, 423, 438, 452, 466, 479, 494}},
    {.output = 1, .input = 1, .ids = {184, 185, 186, 187, 188, 189, 190, 191, 192, 193}, .x = 301,
     .y = {360, 374, 387, 401, 414, 428, 443, 457, 470, 484}},
};

// The rigs' levels (limit 15, HHO's sliders up to 12) and flows (pumps of 10 to 17.3) stay within 0..20.
constexpr double kLevelSpan = 20.0, kFlowSpan = 20.0;

const cTankSettingsUse& UseOf(const cTankNetworkApp& app)
{
    if (&app == &theApp.m_HHO) return CHHODlgSettings;
    if (&app == &theApp.m_MTM) return CMTMDlgSettings;
    return CDFSDlgSettings;
}

} // namespace

SettingsTable TankNetworkSettings(cTankNetworkApp& a, const cTankSettingsUse& use)
{
    SettingsTable s;
    s.cx = 393;
    s.cy = 513;
    s.picture = use.picture;
    s.pictureRect = {7, 7, 379, 499};
    // "V2 ramp:" two units left of the template's 55, so its text ends before its field at 85.
    s.labels = {{"V1 ramp:", 87, 216}, {"V2 ramp:", 53, 50}};
    s.buttons = {312, 3};
    s.fields.push_back({135, {87, 92, 40, 14}, &a.RatioTol, "ratio band", range::kBandPercent});
    // Fields are named by the picture's names of the inputs and levels, as the dialog shows them.
    const auto named = [](const char* quantity, const std::string& what) {
        return kestrel::dialogs::FieldName(quantity + what);
    };
    // The template sets some rows 13 units apart: 13-unit fields keep them apart.
    for (const cResponseColumn& c : kColumns)
        for (int i = 0; i < 10; ++i)
            s.fields.push_back({c.ids[i], {c.x, c.y[i], 40, 13}, &a.StepResp[c.output][c.input][i],
                                named(use.levels[c.output],
                                      std::string(" by ") + use.inputs[c.input] + ", point " + std::to_string(i + 1)),
                                range::Coefficient(kLevelSpan)});
    const SettingsField limits[] = {
        {163, {343, 239, 40, 14}, &a.CVhi[0], named(use.levels[0], " max"), range::Limit(0.0, kLevelSpan)},
        {161, {209, 29, 40, 14}, &a.CVhi[1], named(use.levels[1], " max"), range::Limit(0.0, kLevelSpan)},
        {195, {150, 240, 40, 14}, &a.MVhi[0], named(use.inputs[0], " max"), range::Limit(0.0, kFlowSpan)},
        {157, {7, 17, 40, 14}, &a.MVhi[1], named(use.inputs[1], " max"), range::Limit(0.0, kFlowSpan)},
        {162, {238, 238, 40, 14}, &a.CVlo[0], named(use.levels[0], " min"), range::Limit(0.0, kLevelSpan)},
        {160, {210, 193, 40, 14}, &a.CVlo[1], named(use.levels[1], " min"), range::Limit(0.0, kLevelSpan)},
        {194, {34, 240, 40, 14}, &a.MVlo[0], named(use.inputs[0], " min"), range::Limit(0.0, kFlowSpan)},
        {158, {7, 183, 40, 14}, &a.MVlo[1], named(use.inputs[1], " min"), range::Limit(0.0, kFlowSpan)},
        {159, {119, 212, 40, 14}, &a.MVramp[0], "V1 ramp", range::Move(kFlowSpan)},
        {156, {85, 47, 40, 14}, &a.MVramp[1], "V2 ramp", range::Move(kFlowSpan)},
    };
    s.fields.insert(s.fields.end(), std::begin(limits), std::end(limits));
    return s;
}

void cTankNetworkApp::OpenSettings()
{
    // One table per application, kept for the program's life (the dialog copies it).
    static std::map<const cTankNetworkApp*, SettingsTable> tables;
    auto it = tables.find(this);
    if (it == tables.end()) it = tables.emplace(this, TankNetworkSettings(*this, UseOf(*this))).first;
    const bool created = pSettingsDlg == nullptr;
    kestrel::dialogs::OpenSettingsDialog(pSettingsDlg, it->second);
    // Released before the QApplication ends.
    if (created && pSettingsDlg && QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, pSettingsDlg,
                         [this] { kestrel::dialogs::DestroySettingsDialog(pSettingsDlg); });
}

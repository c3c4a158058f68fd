// FFA: panel, trends, readouts and callbacks.
#include "apps/multi_loop/FFA.h"
#include "apps/multi_loop/MultiLoopPanel.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

using Callbacks = cMultiLoopCallbacks<&CKestrelApp::m_FFA, cFFA::kNormalColour>;
using Faceplate = cFaceplateCallbacks<&Callbacks::Group>;

// ---- trend channels and their value boxes over the picture ----
// The boxes of the ratios show them unscaled; those of the two valve demands show the
// demands before the select (slots 23, 24), while the chart plots them after it.
constexpr cTagChannel<cFFA> kChannels[cFFA::kTrendChannels] = {
    {"T_proc   ", &cFFA::Tproc, 1, 0, -1, {0.57, 0.92, 0.6, 0.94}, 12, 3, kMeasuredValue},
    {"T_proc_SP", &cFFA::Tproc_sp, 1, 0, -1, {0.57, 0.94, 0.6, 0.96}, 4, 1, kSetpointValue},
    {"P_fuel   ", &cFFA::Pfuel, 1, 0, -1, {0.745, 0.75, 0.775, 0.77}, 14, 3, kMeasuredValue},
    {"P_fuel_SP", &cFFA::Pfuel_sp, 1, 0, -1, {0.745, 0.77, 0.775, 0.79}, 2, 1, kSetpointValue},
    {"F_air    ", &cFFA::Fair, 1, 0, -1, {0.9, 0.75, 0.93, 0.77}, 9, 3, kMeasuredValue},
    {"F_air_SP ", &cFFA::Fair_sp, 1, 0, -1, {0.9, 0.77, 0.93, 0.79}, 1, 1, kSetpointValue},
    {"F_fuel   ", &cFFA::Ffuel, 1, 0, -1, {0.555, 0.755, 0.585, 0.775}, 11, 3, kMeasuredValue},
    {"F_fuel_SP", &cFFA::Ffuelsp, 1, 0, -1, {0.555, 0.775, 0.585, 0.795}, 3, 1, kSetpointValue},
    {"Fuel_reqd", &cFFA::Fuel_reqd, 1, 0, -1, {0.58, 0.84, 0.61, 0.86}, 14, 1, kMeasuredValue},
    {"Fuel_poss", &cFFA::Fuel_poss, 1, 0, -1, {0.65, 0.755, 0.68, 0.775}, 5, 1, kMeasuredValue},
    {"Fuel_high", &cFFA::Fuel_high, 1, 0, -1, {0.76, 0.91, 0.79, 0.93}, 7, 1, kMeasuredValue},
    {"A/F   *10", &cFFA::Rairfuel, 10, 0, 21, {0.939, 0.805, 0.969, 0.825}, 15, 3, kMeasuredValue},
    {"A/F_SP*10", &cFFA::Rairfuel_sp, 10, 0, 22, {0.939, 0.825, 0.969, 0.845}, 19, 1, kSetpointValue},
    {"V_fuel_P ", &cFFA::V_fuel_P, 1, 0, 24, {0.59, 0.695, 0.62, 0.715}, 12, 1, kOutputValue},
    {"V_fuel_F ", &cFFA::V_fuel_F, 1, 0, 23, {0.55, 0.7, 0.58, 0.72}, 15, 1, kOutputValue},
    {"V_fuel   ", &cFFA::Vfuel, 1, 0, -1, {0.56, 0.55, 0.59, 0.57}, 19, 1, kOutputValue},
    {"V_air    ", &cFFA::Vair, 1, 0, -1, {0.87, 0.63, 0.9, 0.65}, 8, 1, kOutputValue},
    {"F_proc   ", &cFFA::Fproc, 1, 0, -1, {0.535, 0.36, 0.565, 0.38}, 6, 1, kOutputValue},
};

// ---- the places of the clock, LAG, LOG, RESET and EXIT on the FFA panel ----
constexpr cSourcePanelPlaces kPlaces{
    {0.758, 0.01, 0.778, 0.04},   {0.783, 0.01, 0.803, 0.04},   {0.809, 0.01, 0.829, 0.04},
    {0.789, 0.046, 0.829, 0.076}, {0.779, 0.082, 0.829, 0.112}, {0.945, 0.025, 0.995, 0.06},
    {0.945, 0.07, 0.995, 0.105},  {0.945, 0.115, 0.995, 0.15},  {0.945, 0.16, 0.995, 0.195},
};

} // namespace

void cFFA::CreatePanel(PanelHandle panel, DrawContext dc)
{
    const cSliderRow process[] = {
        {.rect = {0.975, 0.825, 0.99, 0.955}, .colour = RGB(0, 255, 0), .end1 = Rairfuel_max, .end2 = 0.0,
         .resolution = 0.01, .divisions = 0.2, .initial = Rairfuel_sp,
         .callback = &OnSetValue<&CKestrelApp::m_FFA, &cFFA::Rairfuel_sp>, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = false, .id = &idRatioSP},
        {.rect = {0.485, 0.3, 0.5, 0.43}, .colour = RGB(0, 255, 0), .end1 = span, .end2 = 0.0, .resolution = 1.0,
         .divisions = 10.0, .initial = Fproc, .callback = &OnSetValue<&CKestrelApp::m_FFA, &cFFA::Fproc>, .slot = -1,
         .readout = {}, .width = 0, .decimals = 0, .processValue = false, .id = &idProcessFlow},
    };
    CreateFiredPanel(*this, panel, dc, kChannels, "FFA_04.wmf", Faceplate::Set(), process);

    CreateMultiLoopControls(panel, m_readoutSet, SourcePanelLayout(kNormalColour, trendSpanMax, kPlaces),
                            Callbacks::Set(), m_ids, RGB(255, 0, 255));
}

void cFFA::UpdateTrends()
{
    FillTrendRecord(*this, kChannels, trendRecord);
    PushRecord(m_trendSet, trendRecord, 0);
}

void cFFA::UpdateDisplay()
{
    double* r = StartDisplay();
    r[21] = Rairfuel;
    r[22] = Rairfuel_sp;
    r[23] = V_fuel_F_pre;
    r[24] = V_fuel_P_pre;
    const cSliderShow sliders[] = {{&idRatioSP, &Rairfuel_sp}, {&idProcessFlow, &Fproc}};
    FinishDisplay(kNormalColour, sliders, 2);
}

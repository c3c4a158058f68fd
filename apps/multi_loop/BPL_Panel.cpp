// BPL: panel, trends, readouts and callbacks.
#include "apps/multi_loop/BPL.h"
#include "apps/multi_loop/MultiLoopPanel.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

using Callbacks = cMultiLoopCallbacks<&CKestrelApp::m_BPL, cBPL::kNormalColour>;
using Faceplate = cFaceplateCallbacks<&Callbacks::Group>;

// ---- trend channels and their value boxes over the picture ----
// The boxes of the scaled channels (10 to 15) show the unscaled member in a readout slot.
constexpr cTagChannel<cBPL> kChannels[cBPL::kTrendChannels] = {
    {"F_bfw         ", &cBPL::Fbfw, 1, 0, -1, {0.875, 0.415, 0.905, 0.435}, 2, 3, kMeasuredValue},
    {"F_bfw_SP      ", &cBPL::Fbfwsp, 1, 0, -1, {0.875, 0.435, 0.905, 0.455}, 3, 1, kSetpointValue},
    {"F_fuel        ", &cBPL::Ffuel, 1, 0, -1, {0.475, 0.8, 0.505, 0.82}, 4, 3, kMeasuredValue},
    {"F_fuel_SP     ", &cBPL::Ffuelsp, 1, 0, -1, {0.475, 0.82, 0.505, 0.84}, 5, 1, kSetpointValue},
    {"F_air         ", &cBPL::Fair, 1, 0, -1, {0.615, 0.645, 0.645, 0.665}, 1, 3, kMeasuredValue},
    {"F_air_SP      ", &cBPL::Fair_sp, 1, 0, -1, {0.615, 0.665, 0.645, 0.685}, 8, 1, kSetpointValue},
    {"L_boiler      ", &cBPL::Lboiler, 1, 0, -1, {0.87, 0.18, 0.9, 0.2}, 9, 3, kMeasuredValue},
    {"L_boiler_SP   ", &cBPL::Lblr_sp, 1, 0, -1, {0.87, 0.2, 0.9, 0.22}, 3, 1, kSetpointValue},
    {"P_boiler      ", &cBPL::Pboiler, 1, 0, -1, {0.5, 0.13, 0.53, 0.15}, 12, 3, kMeasuredValue},
    {"P_boiler_SP   ", &cBPL::Pblr_sp, 1, 0, -1, {0.5, 0.15, 0.53, 0.17}, 4, 1, kSetpointValue},
    {"F_bfw_TRIM+50 ", &cBPL::F_bfw_TRIM, 1, 50, 25, {0.845, 0.31, 0.875, 0.33}, 2, 2, kMeasuredValue},
    {"F_air_TRIM+50 ", &cBPL::F_air_TRIM, 1, 50, 26, {0.61, 0.415, 0.64, 0.435}, 1, 2, kMeasuredValue},
    {"%O2    *10    ", &cBPL::Ao2, 10, 0, 21, {0.595, 0.29, 0.625, 0.31}, 14, 3, kMeasuredValue},
    {"%O2_SP *10    ", &cBPL::Ao2_sp, 10, 0, 22, {0.595, 0.31, 0.625, 0.33}, 12, 1, kSetpointValue},
    {"Air/Fuel   *10", &cBPL::Rairfuel, 10, 0, 23, {0.53, 0.365, 0.56, 0.385}, 15, 3, kMeasuredValue},
    {"Air/Fuel_SP*10", &cBPL::Rairfuel_sp, 10, 0, 24, {0.53, 0.385, 0.56, 0.405}, 19, 1, kSetpointValue},
    {"F_air_TOP     ", &cBPL::F_air_TOP, 1, 0, -1, {0.56, 0.525, 0.59, 0.545}, 3, 2, kSetpointValue},
    {"F_air_BOT     ", &cBPL::F_air_BOT, 1, 0, -1, {0.56, 0.61, 0.59, 0.63}, 5, 2, kSetpointValue},
    {"V_bfw         ", &cBPL::Vbfw, 1, 0, -1, {0.895, 0.55, 0.925, 0.57}, 3, 1, kOutputValue},
    {"V_fuel        ", &cBPL::Vfuel, 1, 0, -1, {0.5, 0.94, 0.53, 0.96}, 6, 1, kOutputValue},
    {"V_air         ", &cBPL::Vair, 1, 0, -1, {0.595, 0.78, 0.625, 0.8}, 7, 1, kOutputValue},
    {"F_steam       ", &cBPL::Fsteam, 1, 0, -1, {0.95, 0.125, 0.98, 0.145}, 19, 2, kOutputValue},
};

// The two air demands shown beside the limits (readout slots 27 and 28).
struct cDemandBox {
    int slot;
    cRect box;
};
constexpr cDemandBox kDemandBoxes[] = {
    {27, {0.56, 0.44, 0.59, 0.46}},
    {28, {0.61, 0.49, 0.64, 0.51}},
};

// ---- the places of the clock, LAG, LOG, RESET and EXIT on the BPL panel ----
constexpr cSourcePanelPlaces kPlaces{
    {0.733, 0.01, 0.753, 0.04},  {0.758, 0.01, 0.778, 0.04},   {0.784, 0.01, 0.804, 0.04},
    {0.764, 0.046, 0.804, 0.076}, {0.754, 0.082, 0.804, 0.112}, {0.945, 0.825, 0.995, 0.86},
    {0.945, 0.87, 0.995, 0.905},  {0.945, 0.915, 0.995, 0.95},  {0.945, 0.96, 0.995, 0.995},
};

} // namespace

void cBPL::CreatePanel(PanelHandle panel, DrawContext dc)
{
    const cSliderRow process[] = {
        {.rect = {0.45, 0.27, 0.465, 0.4}, .colour = RGB(0, 255, 0), .end1 = Rairfuel_max, .end2 = 0.0,
         .resolution = 0.01, .divisions = 0.2, .initial = Rairfuel_sp,
         .callback = &OnSetValue<&CKestrelApp::m_BPL, &cBPL::Rairfuel_sp>, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = false, .id = &idRatioSP},
        {.rect = {0.45, 0.43, 0.465, 0.56}, .colour = RGB(0, 255, 0), .end1 = F_air_limitMax, .end2 = 0.0,
         .resolution = 1.0, .divisions = 10.0, .initial = F_air_TOP,
         .callback = &OnSetValue<&CKestrelApp::m_BPL, &cBPL::F_air_TOP>, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = false, .id = &idAirTop},
        {.rect = {0.45, 0.58, 0.465, 0.71}, .colour = RGB(0, 255, 0), .end1 = F_air_limitMax, .end2 = 0.0,
         .resolution = 1.0, .divisions = 10.0, .initial = F_air_BOT,
         .callback = &OnSetValue<&CKestrelApp::m_BPL, &cBPL::F_air_BOT>, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = false, .id = &idAirBottom},
        {.rect = {0.97, 0.175, 0.985, 0.305}, .colour = RGB(0, 255, 0), .end1 = spanFlow, .end2 = 0.0,
         .resolution = 1.0, .divisions = 10.0, .initial = Fsteam,
         .callback = &OnSetValue<&CKestrelApp::m_BPL, &cBPL::Fsteam>, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = false, .id = &idSteam},
    };
    CreateFiredPanel(*this, panel, dc, kChannels, "BPL_02.wmf", Faceplate::Set(), process);

    DefineFont(0, "Arial", 8, 1);
    for (const cDemandBox& d : kDemandBoxes)
        CreateValueBox(panel, m_readoutSet, d.slot, d.box, kMeasuredValue);

    CreateMultiLoopControls(panel, m_readoutSet, SourcePanelLayout(kNormalColour, trendSpanMax, kPlaces),
                            Callbacks::Set(), m_ids, RGB(255, 0, 255));
}

void cBPL::UpdateTrends()
{
    FillTrendRecord(*this, kChannels, trendRecord);
    PushRecord(m_trendSet, trendRecord, 0);
}

void cBPL::UpdateDisplay()
{
    double* r = StartDisplay();
    r[21] = Ao2;
    r[22] = Ao2_sp;
    r[23] = Rairfuel;
    r[24] = Rairfuel_sp;
    r[25] = F_bfw_TRIM;
    r[26] = F_air_TRIM;
    r[27] = Rairfuel_sp * Ffuel;
    r[28] = Rairfuel_sp * Ffuel + F_air_TRIM;
    const cSliderShow sliders[] = {
        {&idRatioSP, &Rairfuel_sp}, {&idAirTop, &F_air_TOP}, {&idAirBottom, &F_air_BOT}, {&idSteam, &Fsteam}};
    FinishDisplay(kNormalColour, sliders, 4);
}

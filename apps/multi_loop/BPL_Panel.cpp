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
    {.label = "F_bfw         ", .member = &cBPL::Fbfw, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.875, 0.415, 0.905, 0.435}, .colour = 2, .width = 3, .cls = kMeasuredValue},
    {.label = "F_bfw_SP      ", .member = &cBPL::Fbfwsp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.875, 0.435, 0.905, 0.455}, .colour = 3, .width = 1, .cls = kSetpointValue},
    {.label = "F_fuel        ", .member = &cBPL::Ffuel, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.475, 0.8, 0.505, 0.82}, .colour = 4, .width = 3, .cls = kMeasuredValue},
    {.label = "F_fuel_SP     ", .member = &cBPL::Ffuelsp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.475, 0.82, 0.505, 0.84}, .colour = 5, .width = 1, .cls = kSetpointValue},
    {.label = "F_air         ", .member = &cBPL::Fair, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.615, 0.645, 0.645, 0.665}, .colour = 1, .width = 3, .cls = kMeasuredValue},
    {.label = "F_air_SP      ", .member = &cBPL::Fair_sp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.615, 0.665, 0.645, 0.685}, .colour = 8, .width = 1, .cls = kSetpointValue},
    {.label = "L_boiler      ", .member = &cBPL::Lboiler, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.87, 0.18, 0.9, 0.2}, .colour = 9, .width = 3, .cls = kMeasuredValue},
    {.label = "L_boiler_SP   ", .member = &cBPL::Lblr_sp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.87, 0.2, 0.9, 0.22}, .colour = 3, .width = 1, .cls = kSetpointValue},
    {.label = "P_boiler      ", .member = &cBPL::Pboiler, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.5, 0.13, 0.53, 0.15}, .colour = 12, .width = 3, .cls = kMeasuredValue},
    {.label = "P_boiler_SP   ", .member = &cBPL::Pblr_sp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.5, 0.15, 0.53, 0.17}, .colour = 4, .width = 1, .cls = kSetpointValue},
    {.label = "F_bfw_TRIM+50 ", .member = &cBPL::F_bfw_TRIM, .scale = 1, .offset = 50, .slot = 25,
     .box = {0.845, 0.31, 0.875, 0.33}, .colour = 2, .width = 2, .cls = kMeasuredValue},
    {.label = "F_air_TRIM+50 ", .member = &cBPL::F_air_TRIM, .scale = 1, .offset = 50, .slot = 26,
     .box = {0.61, 0.415, 0.64, 0.435}, .colour = 1, .width = 2, .cls = kMeasuredValue},
    {.label = "%O2    *10    ", .member = &cBPL::Ao2, .scale = 10, .offset = 0, .slot = 21,
     .box = {0.595, 0.29, 0.625, 0.31}, .colour = 14, .width = 3, .cls = kMeasuredValue},
    {.label = "%O2_SP *10    ", .member = &cBPL::Ao2_sp, .scale = 10, .offset = 0, .slot = 22,
     .box = {0.595, 0.31, 0.625, 0.33}, .colour = 12, .width = 1, .cls = kSetpointValue},
    {.label = "Air/Fuel   *10", .member = &cBPL::Rairfuel, .scale = 10, .offset = 0, .slot = 23,
     .box = {0.53, 0.365, 0.56, 0.385}, .colour = 15, .width = 3, .cls = kMeasuredValue},
    {.label = "Air/Fuel_SP*10", .member = &cBPL::Rairfuel_sp, .scale = 10, .offset = 0, .slot = 24,
     .box = {0.53, 0.385, 0.56, 0.405}, .colour = 19, .width = 1, .cls = kSetpointValue},
    {.label = "F_air_TOP     ", .member = &cBPL::F_air_TOP, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.56, 0.525, 0.59, 0.545}, .colour = 3, .width = 2, .cls = kSetpointValue},
    {.label = "F_air_BOT     ", .member = &cBPL::F_air_BOT, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.56, 0.61, 0.59, 0.63}, .colour = 5, .width = 2, .cls = kSetpointValue},
    {.label = "V_bfw         ", .member = &cBPL::Vbfw, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.895, 0.55, 0.925, 0.57}, .colour = 3, .width = 1, .cls = kOutputValue},
    {.label = "V_fuel        ", .member = &cBPL::Vfuel, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.5, 0.94, 0.53, 0.96}, .colour = 6, .width = 1, .cls = kOutputValue},
    {.label = "V_air         ", .member = &cBPL::Vair, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.595, 0.78, 0.625, 0.8}, .colour = 7, .width = 1, .cls = kOutputValue},
    {.label = "F_steam       ", .member = &cBPL::Fsteam, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.95, 0.125, 0.98, 0.145}, .colour = 19, .width = 2, .cls = kOutputValue},
};

// The two air demands shown beside the limits (readout slots 27 and 28).
struct cDemandBox {
    // The readout slot that UpdateDisplay fills for this box.
    int slot;
    cRect box;
};
// Slot 27 is the ratio air demand Rairfuel_sp x Ffuel, and slot 28 is that plus the oxygen trim,
// the value SetCascadeSetpoints then limits to BOT..TOP. With ratio 1.0, fuel 45 and trim 5, they
// read 45 and 50.
constexpr cDemandBox kDemandBoxes[] = {
    {27, {0.56, 0.44, 0.59, 0.46}},
    {28, {0.61, 0.49, 0.64, 0.51}},
};

// ---- the places of the clock, LAG, LOG, RESET and EXIT on the BPL panel ----
constexpr cSourcePanelPlaces kPlaces{
    .clockHour = {0.733, 0.01, 0.753, 0.04}, .clockMinute = {0.758, 0.01, 0.778, 0.04},
    .clockSecond = {0.784, 0.01, 0.804, 0.04}, .clockTime = {0.764, 0.046, 0.804, 0.076},
    .clockRun = {0.754, 0.082, 0.804, 0.112}, .lag = {0.945, 0.805, 0.994, 0.84},
    .log = {0.945, 0.85, 0.994, 0.885}, .reset = {0.945, 0.895, 0.994, 0.93},
    .exit = {0.945, 0.94, 0.994, 0.975}, .stepMode = {0.88, 0.85, 0.935, 0.885},
    .step = {0.88, 0.895, 0.935, 0.945},
};

} // namespace

void cBPL::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Sliders for the air/fuel ratio setpoint, the air-flow TOP and BOT, and the steam load. Their
    // ends and starting positions are read from the members now, so Rairfuel_max, F_air_limitMax
    // and spanFlow must be set first. Each callback writes its member, and each id is kept for
    // UpdateDisplay.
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
    // The fired-loop panel is built first, from the channels' value boxes, the picture, the
    // faceplate callbacks and these sliders.
    CreateFiredPanel(*this, panel, dc, kChannels, "BPL_02.wmf", Faceplate::Set(), process);

    // Font slot 0 is defined before the two demand boxes are created.
    DefineFont(0, "Arial", 8, 1);
    for (const cDemandBox& d : kDemandBoxes)
        CreateValueBox(panel, m_readoutSet, d.slot, d.box, kMeasuredValue);

    // The clock, LAG, LOG, RESET, EXIT and step controls are placed at kPlaces, with trendSpanMax
    // passed to the layout; their ids go to m_ids.
    CreateMultiLoopControls(panel, m_readoutSet, SourcePanelLayout(kNormalColour, trendSpanMax, kPlaces),
                            Callbacks::Set(), m_ids, RGB(255, 0, 255));
}

void cBPL::UpdateTrends()
{
    // Each channel's scale and offset apply here: an Ao2 of 5.0 trends as 50, and an F_bfw_TRIM of
    // -10 trends as 40.
    FillTrendRecord(*this, kChannels, trendRecord);
    PushRecord(m_trendSet, trendRecord, 0);
}

void cBPL::UpdateDisplay()
{
    // Slots 21 to 26 hold the unscaled values of the scaled channels, matching their slot in
    // kChannels, so a box shows 5.0 where the trend shows 50.
    double* r = StartDisplay();
    r[21] = Ao2;
    r[22] = Ao2_sp;
    r[23] = Rairfuel;
    r[24] = Rairfuel_sp;
    r[25] = F_bfw_TRIM;
    r[26] = F_air_TRIM;
    // Uses the same formula as SetCascadeSetpoints, before the BOT..TOP limits; slot 28 adds the
    // oxygen trim.
    r[27] = Rairfuel_sp * Ffuel;
    r[28] = Rairfuel_sp * Ffuel + F_air_TRIM;
    // Each slider id is paired with the member it shows.
    const cSliderShow sliders[] = {
        {&idRatioSP, &Rairfuel_sp}, {&idAirTop, &F_air_TOP}, {&idAirBottom, &F_air_BOT}, {&idSteam, &Fsteam}};
    // The count 4 must match the length of the sliders array.
    FinishDisplay(kNormalColour, sliders, 4);
}

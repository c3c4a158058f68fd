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
    {.label = "T_proc   ", .member = &cFFA::Tproc, .scale = 1, .offset = 0, .slot = -1, .box = {0.57, 0.92, 0.6, 0.94},
     .colour = 12, .width = 3, .cls = kMeasuredValue},
    {.label = "T_proc_SP", .member = &cFFA::Tproc_sp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.57, 0.94, 0.6, 0.96}, .colour = 4, .width = 1, .cls = kSetpointValue},
    {.label = "P_fuel   ", .member = &cFFA::Pfuel, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.745, 0.75, 0.775, 0.77}, .colour = 14, .width = 3, .cls = kMeasuredValue},
    {.label = "P_fuel_SP", .member = &cFFA::Pfuel_sp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.745, 0.77, 0.775, 0.79}, .colour = 2, .width = 1, .cls = kSetpointValue},
    {.label = "F_air    ", .member = &cFFA::Fair, .scale = 1, .offset = 0, .slot = -1, .box = {0.895, 0.75, 0.925, 0.77},
     .colour = 9, .width = 3, .cls = kMeasuredValue},
    {.label = "F_air_SP ", .member = &cFFA::Fair_sp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.895, 0.77, 0.925, 0.79}, .colour = 1, .width = 1, .cls = kSetpointValue},
    {.label = "F_fuel   ", .member = &cFFA::Ffuel, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.555, 0.755, 0.585, 0.775}, .colour = 11, .width = 3, .cls = kMeasuredValue},
    {.label = "F_fuel_SP", .member = &cFFA::Ffuelsp, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.555, 0.775, 0.585, 0.795}, .colour = 3, .width = 1, .cls = kSetpointValue},
    {.label = "Fuel_reqd", .member = &cFFA::Fuel_reqd, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.58, 0.84, 0.61, 0.86}, .colour = 14, .width = 1, .cls = kMeasuredValue},
    {.label = "Fuel_poss", .member = &cFFA::Fuel_poss, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.65, 0.755, 0.68, 0.775}, .colour = 5, .width = 1, .cls = kMeasuredValue},
    {.label = "Fuel_high", .member = &cFFA::Fuel_high, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.76, 0.91, 0.79, 0.93}, .colour = 7, .width = 1, .cls = kMeasuredValue},
    {.label = "A/F   *10", .member = &cFFA::Rairfuel, .scale = 10, .offset = 0, .slot = 21,
     .box = {0.943, 0.805, 0.971, 0.825}, .colour = 15, .width = 3, .cls = kMeasuredValue},
    {.label = "A/F_SP*10", .member = &cFFA::Rairfuel_sp, .scale = 10, .offset = 0, .slot = 22,
     .box = {0.943, 0.825, 0.971, 0.845}, .colour = 19, .width = 1, .cls = kSetpointValue},
    {.label = "V_fuel_P ", .member = &cFFA::V_fuel_P, .scale = 1, .offset = 0, .slot = 24,
     .box = {0.59, 0.695, 0.62, 0.715}, .colour = 12, .width = 1, .cls = kOutputValue},
    {.label = "V_fuel_F ", .member = &cFFA::V_fuel_F, .scale = 1, .offset = 0, .slot = 23,
     .box = {0.55, 0.7, 0.58, 0.72}, .colour = 15, .width = 1, .cls = kOutputValue},
    {.label = "V_fuel   ", .member = &cFFA::Vfuel, .scale = 1, .offset = 0, .slot = -1, .box = {0.56, 0.55, 0.59, 0.57},
     .colour = 19, .width = 1, .cls = kOutputValue},
    {.label = "V_air    ", .member = &cFFA::Vair, .scale = 1, .offset = 0, .slot = -1, .box = {0.87, 0.63, 0.9, 0.65},
     .colour = 8, .width = 1, .cls = kOutputValue},
    {.label = "F_proc   ", .member = &cFFA::Fproc, .scale = 1, .offset = 0, .slot = -1,
     .box = {0.535, 0.36, 0.565, 0.38}, .colour = 6, .width = 1, .cls = kOutputValue},
};

// ---- the places of the clock, LAG, LOG, RESET and EXIT on the FFA panel ----
constexpr cSourcePanelPlaces kPlaces{
    .clockHour = {0.758, 0.01, 0.778, 0.04}, .clockMinute = {0.783, 0.01, 0.803, 0.04},
    .clockSecond = {0.809, 0.01, 0.829, 0.04}, .clockTime = {0.789, 0.046, 0.829, 0.076},
    .clockRun = {0.779, 0.082, 0.829, 0.112}, .lag = {0.945, 0.025, 0.994, 0.06},
    .log = {0.945, 0.07, 0.994, 0.105}, .reset = {0.945, 0.115, 0.994, 0.15},
    .exit = {0.945, 0.16, 0.994, 0.195}, .stepMode = {0.945, 0.215, 0.994, 0.25},
    .step = {0.945, 0.26, 0.994, 0.31},
};

} // namespace

// Creates the panel in three calls: the FFA sliders, the shared fired-plant panel, then the shell
// and multi-loop controls. The slider ranges are read from Rairfuel_max and span once, here, so
// changing those members later does not rescale the sliders.
void cFFA::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Two process sliders whose callbacks write straight into Rairfuel_sp and Fproc. The ratio
    // slider runs between Rairfuel_max and 0 in steps of 0.01, and the process-flow slider between
    // span and 0 in steps of 1. Their ids are stored in idRatioSP and idProcessFlow so that
    // UpdateDisplay can move them after a restart.
    const cSliderRow process[] = {
        {.rect = {0.975, 0.825, 0.99, 0.955}, .colour = RGB(0, 255, 0), .end1 = Rairfuel_max, .end2 = 0.0,
         .resolution = 0.01, .divisions = 0.2, .initial = Rairfuel_sp,
         .callback = &OnSetValue<&CKestrelApp::m_FFA, &cFFA::Rairfuel_sp>, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = false, .id = &idRatioSP},
        {.rect = {0.485, 0.3, 0.5, 0.43}, .colour = RGB(0, 255, 0), .end1 = span, .end2 = 0.0, .resolution = 1.0,
         .divisions = 10.0, .initial = Fproc, .callback = &OnSetValue<&CKestrelApp::m_FFA, &cFFA::Fproc>, .slot = -1,
         .readout = {}, .width = 0, .decimals = 0, .processValue = false, .id = &idProcessFlow},
    };
    // The 18 channels in kChannels supply both the trend lines and the value boxes over the
    // picture. The faceplate callbacks and the two sliders are passed in alongside them.
    CreateFiredPanel(*this, panel, dc, kChannels, "FFA_04.wmf", Faceplate::Set(), process);

    // The trendSpanMax passed here is the member value, which Start sets on the first start; a
    // trendSpanMax set later does not reach this layout.
    CreateMultiLoopControls(panel, m_readoutSet, SourcePanelLayout(kNormalColour, trendSpanMax, kPlaces),
                            Callbacks::Set(), m_ids, RGB(255, 0, 255));
}

// Runs once per trend interval and builds one chart record from the live members.
void cFFA::UpdateTrends()
{
    // Writes one value per entry of kChannels, in that order, so trendRecord must hold
    // kTrendChannels (18) doubles. Reordering kChannels reorders the chart's columns.
    FillTrendRecord(*this, kChannels, trendRecord);
    PushRecord(m_trendSet, trendRecord, 0);
}

// StartDisplay must run first: it fills the faceplate's and the shell's slots of readoutRecord.
// This method then writes slots 21 to 24, and FinishDisplay pushes the finished record.
void cFFA::UpdateDisplay()
{
    double* r = StartDisplay();
    // Slots 21 to 24 are the .slot values given in kChannels. A box whose slot is -1 is not fed
    // from this record; one with a slot shows the value written here instead of the channel's
    // member.
    r[21] = Rairfuel;
    r[22] = Rairfuel_sp;
    // SelectFuelValve saves each demand into its _pre member before overwriting both with Vfuel.
    // For example, with the temperature loop in AUTO L, flow demand 40 and pressure demand 55 give
    // Vfuel = 55 and both demands become 55. The boxes still show 40 and 55, while the chart plots
    // 55 for both.
    r[23] = V_fuel_F_pre;
    r[24] = V_fuel_P_pre;
    // FinishDisplay moves these sliders only when redrawAll is set, so the user's slider position
    // is left alone between restarts.
    const cSliderShow sliders[] = {{&idRatioSP, &Rairfuel_sp}, {&idProcessFlow, &Fproc}};
    // The 2 must match the length of sliders.
    FinishDisplay(kNormalColour, sliders, 2);
}

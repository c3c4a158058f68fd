/*
 * Sets up the valve-position-control application on the cascade application shape. A constant
 * table supplies the title, colours, clock defaults, tunings, restart values and the
 * column-pressure response model. The hooks here add only what differs. BeforeStep takes VP from
 * V2 before each step. Pass lets V1 follow P while the loops are not coupled, then runs both PID
 * loops. The log, trend and panel methods read R, V1, V2, VP, P, VPsp and Psp.
 */
#include "apps/single_loop/VPC.h"

#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

namespace {

// Shared by the table, the standard callbacks and the layout, so every use shows the same normal
// colour.
constexpr COLORREF kNormal = RGB(255, 255, 102);

// Both gains are negative, which the Kc sliders below allow: their range runs from 0 down to -10.
constinit const cCascadeTable kTable = {
    .title = "VPC : Valve Position Control for column pressure minimisation",
    .normalColour = kNormal,
    .modeSwitch = RGB(255, 204, 0),
    .defaults = {.speed = 200.0, .trendSpan = 5400.0, .stepInterval = 600.0, .logInterval = 30.0,
                 .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0},
    // loops 1 (VP by V1, which becomes Psp) and 2 (P by V2)
    .Kc = {-0.9, -1.0}, .Ti = {100.0, 200.0}, .Td = {0.0, 0.0}, .Tf = {0.1, 0.1}, .derivOnError = {true, true},
    // R, VPsp and Psp, VP and P, V1, V2
    .dist = 35.0, .setpoint = {40.0, 45.0}, .meas = {40.0, 45.0}, .V1 = 50.0, .V2 = 55.0,
    // the valve position is V2 itself: the model computes P only
    .responseFile = "Column_Pressure_Response.txt", .Ts = 10.0, .firstModelled = 1,
};

// One entry per trend channel, in the order UpdateTrends pushes values: R, V1, V2, VP, P, VPsp,
// Psp.
constexpr const char* kLabels[] = {"R ", "V1    ", "V2    ", "VP  ", "P  ", "VPsp", "Psp"};
constexpr int kColours[] = {10, 9, 13, 12, 14, 3, 5};
constexpr int kStyles[] = {0, 0, 0, 0, 0, 0, 0};
constexpr int kWidths[] = {3, 3, 3, 3, 3, 2, 2};

using Callbacks = cStandardCallbacks<&CKestrelApp::m_VPC, kNormal>;
// Binds a slider to a field of m_VPC; array fields such as Kc take the element index, and scalar
// fields keep the default -1.
template <auto Field, int Index = -1>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_VPC, Field, Index>;

// The VPC panel's standard controls: the source control is enabled, both loops get AUTO/MANUAL and
// derivative-mode buttons, and the step buttons and shell sliders are moved to fit this drawing.
cStandardLayout Layout()
{
    cStandardLayout l;
    l.normalColour = kNormal;
    l.source = {true, {0.64, 0.16, 0.78, 0.2}, kNormalColour};
    l.nLoops = 2;
    l.autoManual[0] = {0.405, 0.125, 0.49, 0.155};
    l.autoManual[1] = {0.405, 0.29, 0.49, 0.32};
    l.derivMode[0] = {0.505, 0.625, 0.528, 0.65};
    l.derivMode[1] = {0.505, 0.965, 0.528, 0.99};
    l.step.rect = {0.923, 0.32, 0.994, 0.37};
    l.stepMode.rect = {0.923, 0.27, 0.994, 0.31};
    MoveShellSliders(l, kShellSlidersAcross);
    return l;
}

} // namespace

void cVPC::Construct()
{
    cCascadeModelApp::Construct(&kTable);
}

// Reset on every restart; CreatePanel reads it as the top of the R slider.
void cVPC::RestartExtra()
{
    rSliderTop = 100.0;
}

void cVPC::BeforeStep()
{
    // The valve position is the pressure valve itself: a VP entered or read lasts until here.
    VP = V2;
    // vpLog keeps this copy for the VP log column.
    vpLog = VP;
}

void cVPC::Pass()
{
    // Loop 1 in MANUAL tracks the pressure, so its return to AUTO starts from Psp = P.
    if (!Couple())
        V1 = P;
    const cPidBinding io[2] = {Binding(0), Binding(1)};
    RunPidPass(io, 2);
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cVPC& x)
{
    // The P column logs the model's output rather than P, and VP logs the copy taken in
    // BeforeStep. Header widths are padded to line up with the " %12.3f" values.
    const cLogColumn c[] = {
        {"     VP", x.vpLog, " %12.3f"},
        {"            P", x.model.modelOutputs[0], " %12.3f"},
        {"             V1", x.V1, " %12.3f"},
        {"            V2", x.V2, " %12.3f"},
        {"            F", x.R, " %12.3f"},   // the disturbance R
        {"          VPsp", x.VPsp, " %12.3f"},
        {"          Psp      ", x.Psp, " %12.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cVPC::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cVPC::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

void cVPC::UpdateTrends()
{
    PushValues(m_trendSet, trendRecord, R, V1, V2, VP, P, VPsp, Psp);
}

void cVPC::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Seven trend channels drawn over "VPC_03.wmf", using the labels, colours, styles and widths
    // above.
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "VPC_03.wmf", kReadoutSlots};
    // Right of the trend strip, on the controls' column (not over the edge between them).
    frame.valueColumn = {0.327, 0.6, 0.361, 0.85};
    frame.legend = {0.361, 0.6, 0.406, 0.85};
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    using namespace slider_colour;
    int* id = idSlider;
    // Each slider's top end follows its span, or rSliderTop for R, so the slider covers the full
    // scale. Ids are stored by cascade index.
    const cSliderRow process[] = {
        {.rect = {0.76, 0.55, 0.775, 0.75}, .colour = kValve, .end1 = rSliderTop, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = R, .callback = Set<&cVPC::R>, .slot = 13, .readout = {0.75, 0.755, 0.8, 0.795},
         .width = 5, .decimals = 2, .processValue = true, .id = &id[kCascadeDist]},
        {.rect = {0.56, 0.14, 0.575, 0.32}, .colour = kValve, .end1 = outputSpan[0], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = V1, .callback = Set<&cVPC::V1>, .slot = 14, .readout = {0.58, 0.24, 0.63, 0.28},
         .width = 5, .decimals = 2, .processValue = true, .id = &id[kCascadeV1]},
        {.rect = {0.923, 0.4, 0.938, 0.64}, .colour = kValve, .end1 = outputSpan[1], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = V2, .callback = Set<&cVPC::V2>, .slot = 15, .readout = {0.944, 0.4, 0.994, 0.44},
         .width = 5, .decimals = 2, .processValue = true, .id = &id[kCascadeV2]},
        {.rect = {0.33, 0.01, 0.345, 0.25}, .colour = kSetpoint, .end1 = inputSpan[0], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = VPsp, .callback = Set<&cVPC::VPsp>, .slot = 18,
         .readout = {0.387, 0.075, 0.437, 0.115}, .width = 5, .decimals = 2, .processValue = true,
         .id = &id[kCascadeSp1]},
        {.rect = {0.33, 0.29, 0.345, 0.53}, .colour = kSetpoint, .end1 = inputSpan[1], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = Psp, .callback = Set<&cVPC::Psp>, .slot = 19, .readout = {0.387, 0.24, 0.437, 0.28},
         .width = 5, .decimals = 2, .processValue = true, .id = &id[kCascadeSp2]},
        {.rect = {0.35, 0.01, 0.365, 0.25}, .colour = kMeasured, .end1 = inputSpan[0], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = VP, .callback = Set<&cVPC::VP>, .slot = 16, .readout = {0.457, 0.075, 0.507, 0.115},
         .width = 5, .decimals = 2, .processValue = true, .id = &id[kCascadePv1]},
        {.rect = {0.35, 0.29, 0.365, 0.53}, .colour = kMeasured, .end1 = inputSpan[1], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = P, .callback = Set<&cVPC::P>, .slot = 17, .readout = {0.457, 0.24, 0.507, 0.28},
         .width = 5, .decimals = 2, .processValue = true, .id = &id[kCascadePv2]},
    };
    // Counts must equal the array sizes: 7 process rows here and 8 tuning rows below.
    CreateSliderGroup(panel, m_readoutSet, process, 7);

    DefineFont(0, "Arial", 10, 0);
    DefineFont(0, "Arial", 8, 0);
    // Tf sliders run from 0.01 to 0.49, and Ti from 0 to 1000 for both loops.
    const cSliderRow tunings[] = {
        {.rect = {0.42, 0.375, 0.45, 0.555}, .colour = kGain, .end1 = 0, .end2 = -10, .resolution = 0.001,
         .divisions = 0.5, .initial = Kc[0], .callback = Set<&cVPC::Kc, 0>, .slot = 0,
         .readout = {0.419, 0.56, 0.451, 0.59}, .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.42, 0.715, 0.45, 0.895}, .colour = kGain, .end1 = 0, .end2 = -10, .resolution = 0.001,
         .divisions = 0.5, .initial = Kc[1], .callback = Set<&cVPC::Kc, 1>, .slot = 1,
         .readout = {0.419, 0.9, 0.451, 0.93}, .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.46, 0.375, 0.49, 0.555}, .colour = kIntegral, .end1 = 1000, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = Ti[0], .callback = Set<&cVPC::Ti, 0>, .slot = 2,
         .readout = {0.459, 0.56, 0.491, 0.59}, .width = 5, .decimals = 1, .processValue = false, .id = nullptr},
        {.rect = {0.46, 0.715, 0.49, 0.895}, .colour = kIntegral, .end1 = 1000, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = Ti[1], .callback = Set<&cVPC::Ti, 1>, .slot = 3,
         .readout = {0.459, 0.9, 0.491, 0.93}, .width = 5, .decimals = 1, .processValue = false, .id = nullptr},
        {.rect = {0.5, 0.375, 0.53, 0.555}, .colour = kDerivative, .end1 = 20, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = Td[0], .callback = Set<&cVPC::Td, 0>, .slot = 24,
         .readout = {0.499, 0.56, 0.531, 0.59}, .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.5, 0.715, 0.53, 0.895}, .colour = kDerivative, .end1 = 20, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = Td[1], .callback = Set<&cVPC::Td, 1>, .slot = 25,
         .readout = {0.499, 0.9, 0.531, 0.93}, .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.45, 0.625, 0.505, 0.65}, .colour = kFilter, .end1 = 0.01, .end2 = 0.49, .resolution = 0.01,
         .divisions = 0.1, .initial = Tf[0], .callback = Set<&cVPC::Tf, 0>, .slot = 11,
         .readout = {0.42, 0.622, 0.445, 0.65}, .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
        {.rect = {0.45, 0.965, 0.505, 0.99}, .colour = kFilter, .end1 = 0.01, .end2 = 0.49, .resolution = 0.01,
         .divisions = 0.1, .initial = Tf[1], .callback = Set<&cVPC::Tf, 1>, .slot = 23,
         .readout = {0.42, 0.962, 0.445, 0.99}, .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
    };
    CreateSliderGroup(panel, m_readoutSet, tunings, 8);

    cStandardLayout layout = Layout();
    // The trend-span slider's top end is taken from trendSpanSliderTop instead of the layout's
    // default.
    layout.trendSpan.end2 = trendSpanSliderTop;
    CreateStandardControls(panel, m_readoutSet, layout, Callbacks::Set<2>(), autoMode, derivOnError, idStandard);
    // Kept after creation, because CreateStandardControls fills idStandard and this button's id is
    // needed separately.
    idAutoManual2 = idStandard.autoManual[1];
}

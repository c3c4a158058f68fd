/*
 * Implements the ALC application on top of cCascadeModelApp: a level-band controller, its gain
 * taken from the step responses, a filtered feed disturbance, and the panel. RestartExtra sets the
 * band, horizon and gain once the response file has been read. Each step, BeforeStep moves the
 * band limits and the feed. Pass then couples the loops, computes loop 1's new output (PID or band
 * correction), runs loop 2 and only then writes V1. holdCount and alcGain persist between passes
 * and connect Pass to AlcBandCorrection.
 */
#include "apps/single_loop/ALC.h"

#include <cmath>

#include "apps/common/LabelBlock.h"
#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "platform/crt/CrtRand.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

// ---- band controller, its gain and the feed disturbance --------------------------------------

double AlcBandCorrection(const cAlcBandSettings& s, double r0, double y0, double y1, int& holdCount)
{
    // Keeps the time-to-limit division finite when the rate is zero: tt becomes about band/1e-10,
    // far beyond any horizon, so no approach correction fires.
    constexpr double kEps = 1e-10;
    // Only whether holdCount is below 1 matters; the floor keeps long runs from overflowing.
    if (holdCount > 0)
        --holdCount;
    // The count is decremented before it is tested, so a hold of h blocks h-1 passes. For example,
    // h = 3 gives 2 and 1 (blocked), then 0 (may act), and h = 1 blocks nothing.
    if (holdCount >= 1)
        return 0.0;
    // Without a finite gain (flat or missing response file) or a planning time there is no
    // correction to plan: the formulas would give NaN or infinity, which the output clamp
    // turns into a full-scale flow setpoint.
    if (!std::isfinite(s.alcGain) || !(s.horizon > 0.0))
        return 0.0;

    // Level change per second over the last pass; positive while the level rises.
    const double rate = (y0 - y1) / s.T;
    // The hold is truncated to whole passes. For example, N 24, Ts 10 and T 10 give 24·0.6·10/10 =
    // 14.4, so 14.
    const int hold = static_cast<int>(s.N * 0.6 * s.Ts / s.T);
    // The time allowed to bring a level that is already outside the band back to it. With the
    // restart horizon of 480 s this is 336 s.
    const double Tlim = 0.7 * s.horizon;
    double du = 0.0;
    bool fired = false;

    const double dUp = (r0 + s.band) - y0;   // distance from the level up to Lmax
    if (dUp < 0) {
        // Outside the band, the correction cancels the present rise and also removes the overshoot
        // over Tlim. For example, 2 above Lmax with a rate of 0.01/s gives (2 + 3.36)·alcGain/336.
        du = (-dUp + rate * Tlim) * s.alcGain / Tlim;
        fired = true;
    } else if (rate >= 0) {
        // Reached only when the level is not falling. A falling level moves away from Lmax and
        // needs nothing on this side.
        const double tt = dUp / (rate + kEps);   // time until the level reaches Lmax
        // tt = 0: the level sits exactly on Lmax; it is corrected once it has passed it.
        if (tt > 0 && tt < s.horizon && dUp < 0.3 * s.band) {
            // Slows the approach so the limit is reached after the horizon instead of after tt.
            // For example, dUp 2, rate 0.01 and horizon 480 give tt 200, and the rate change is
            // 2·(1/200 − 1/480) ≈ 0.00583, leaving 2/480 ≈ 0.00417.
            du = dUp * s.alcGain * (1 / tt - 1 / s.horizon);
            fired = true;
        }
    }

    // The lower side mirrors the upper side. Because it is checked second, its du replaces any du
    // from the upper check.
    const double dLow = y0 - (r0 - s.band);  // distance from Lmin up to the level
    if (dLow < 0) {
        // Sign-mirrored form of the overshoot formula. Here a falling rate (negative) adds to the
        // distance to be recovered.
        du = -((-dLow - rate * Tlim) * s.alcGain) / Tlim;
        fired = true;
    } else if (rate <= 0) {
        const double tt = dLow / (-rate + kEps);
        if (tt > 0 && tt < s.horizon && dLow < 0.3 * s.band) {
            du = -(dLow * s.alcGain) * (1 / tt - 1 / s.horizon);
            fired = true;
        }
    }

    // A NaN or infinite du, for example from a T of 0, is dropped here instead of reaching the
    // output clamp.
    if (!fired || !std::isfinite(du))
        return 0.0;
    // The hold starts only when a correction is actually returned. Passes without a correction
    // leave the count at its floor.
    holdCount = hold;
    return du;
}

double AlcGainFromSteps(const cMatrix& stepData, int N, double Ts)
{
    // The gain is minus the flow response at row N-2 divided by the level's final rate (its last
    // increment over Ts). For example, F 0.8, an increment of −0.04 and Ts 10 give
    // −(0.8·10)/(−0.04) = 200. A zero last increment makes the result not finite.
    return -(stepData.At(N - 2, 2) * Ts) / (stepData.At(N - 1, 1) - stepData.At(N - 2, 1));
}

double AlcNextFeedDisturbance(double disturbance, double noiseAmp, double T, int N, double Ts)
{
    // Filter coefficient per step. For example, T 1, N 24 and Ts 10 give a = 1 − 0.1/240 ≈
    // 0.99958, so the disturbance drifts slowly.
    const double a = 1 - (0.1 * T) / (N * Ts);
    const int r = crt::rand();
    // The new value keeps a share a of the old value and mixes in (1 − a) of a fresh sample. The
    // sample is the draw offset by one half and scaled by 50·noiseAmp.
    return a * disturbance + (r / 32767.0 - 0.5) * (50 * noiseAmp) * (1 - a);
}

// ---- the application ----------------------------------------------------------------------------

namespace {

constexpr COLORREF kNormal = RGB(255, 204, 204);
constexpr COLORREF kModeSwitch = RGB(153, 255, 102);   // unselected AUTO/MANUAL position

// Start reads this table for the defaults, tunings and restart values, and the model setup uses
// its response file and Ts. Loop 1 is the level loop and loop 2 the flow loop.
constinit const cCascadeTable kTable = {
    .title = "ALC : Advanced Level Control of a distillation column",
    .normalColour = kNormal,
    .modeSwitch = kModeSwitch,
    .defaults = {.speed = 50.0, .trendSpan = 3600.0, .stepInterval = 600.0, .logInterval = 30.0,
                 .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0},
    // loops 1 (L by V1, which becomes Fsp) and 2 (F by V2)
    .Kc = {-4.0, 1.2}, .Ti = {800.0, 500.0}, .Td = {2.0, 2.0}, .Tf = {0.1, 0.1}, .derivOnError = {true, true},
    // FeedBase, Lsp and Fsp, L and F, V1, V2
    .dist = 35.0, .setpoint = {40.0, 45.0}, .meas = {40.0, 45.0}, .V1 = 50.0, .V2 = 55.0,
    .responseFile = "Advanced_Level_Response.txt", .Ts = 10.0, .firstModelled = 0,
};

// One entry per trend channel, in the same order as trendRecord and the arguments of PushValues.
// Reordering one of these without the others mislabels the trends.
constexpr const char* kLabels[] = {"Feed ", "Lmax ", "V2   ", "L    ", "F    ", "Lsp  ", "Fsp  ", "Lmin "};
// Colour, style and width for each of the eight channels, in label order.
constexpr int kColours[] = {10, 1, 13, 12, 14, 3, 9, 4};
constexpr int kStyles[] = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kWidths[] = {3, 2, 3, 3, 3, 2, 3, 2};

// The callbacks reach the ALC instance through the global application object.
cALC& App() { return theApp.m_ALC; }

using Callbacks = cStandardCallbacks<&CKestrelApp::m_ALC, kNormal>;
// A panel callback that writes a slider's value into the given cALC field, or into element Index
// of an array field.
template <auto Field, int Index = -1>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_ALC, Field, Index>;

// The standard AUTO/MANUAL effect; the position left is shown in ALC's switch colour.
template <int Loop>
constexpr PanelCallback AutoManual = &OnAutoManual<&CKestrelApp::m_ALC, &cALC::autoMode, Loop, kModeSwitch>;

// "LC by ALC" / "LC by PID", coloured as AUTO/MANUAL.
int OnLevelCtrlMode(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    // Position 0 is "LC by ALC", so lcByAlc is true exactly when the switch ends at position 0.
    App().lcByAlc = MoveSwitch(panel, id, static_cast<int>(position), previous, kNormal, kAutoManualColours, 2) == 0;
    return 1;
}

// Places the standard controls for two loops, as fractions of the panel, before the shell sliders
// are moved across.
cStandardLayout Layout()
{
    cStandardLayout l;
    l.normalColour = kNormal;
    l.source = {true, {0.85, 0.14, 0.9, 0.26}, kNormalColour};
    l.sourceLayout = 0;
    l.nLoops = 2;
    l.autoManual[0] = {0.405, 0.125, 0.49, 0.155};
    l.autoManual[1] = {0.405, 0.29, 0.49, 0.32};
    l.derivMode[0] = {0.505, 0.625, 0.528, 0.65};
    l.derivMode[1] = {0.505, 0.965, 0.528, 0.99};
    l.step.rect = {0.923, 0.32, 0.994, 0.37};
    l.stepMode.rect = {0.923, 0.27, 0.994, 0.31};
    l.noFilter.rect = {0.545, 0.95, 0.594, 0.99};
    MoveShellSliders(l, kShellSlidersAcross);
    return l;
}

} // namespace

void cALC::Construct()
{
    // Stores a pointer to the static table, which lasts for the whole program.
    cCascadeModelApp::Construct(&kTable);
}

void cALC::StartFirstTimeExtra()
{
    // Set only on the first start, so a RESET keeps the user's choice of level controller.
    lcByAlc = true;
}

void cALC::RestartExtra()
{
    feedDisturbance = 0.0;
    noiseAmp = 20.0;
    feedSliderTop = 100.0;
    band = 10.0;
    // For example, N 24 and the table's Ts of 10 give a horizon of 480 s.
    horizon = 2 * model.N * model.Ts;
    // Clears any hold left over from before the restart.
    holdCount = 0;
    // Every restart draws a new disturbance sequence.
    crt::srand(static_cast<unsigned int>(ClockNow()));
    // Computed here because Start calls RestartExtra after ReadResponseFile, so stepData is
    // already loaded.
    alcGain = AlcGainFromSteps(model.stepData, model.N, model.Ts);
}

void cALC::BeforeStep()
{
    Fsp = V1;   // the flow setpoint is always loop 1's output
    // The limits are recomputed every step, so moving Lsp or band shifts them immediately.
    Lmax = Lsp + band;
    Lmin = Lsp - band;
    // The filter advances once per display step, with the controller interval as its time base.
    feedDisturbance = AlcNextFeedDisturbance(feedDisturbance, noiseAmp, clock.T, model.N, model.Ts);
    Feed = FeedBase + feedDisturbance;
}

void cALC::Pass()
{
    // Coupling comes first, so loop 2's setpoint reflects loop 1's output before either loop runs.
    Couple();

    // Loop 1: the band controller keeps the PID histories current (the shift of an
    // AUTO sample) so that a change to "LC by PID" continues from the flow setpoint.
    double u1 = V1;
    if (!autoMode[0]) {
        // In MANUAL the loop follows L and V1, so its histories are current when it returns to
        // AUTO.
        pid.loops[0].Track(L, V1);
    } else if (!lcByAlc) {
        u1 = pid.loops[0].Update(Lsp, L, V1);
    } else {
        pid.loops[0].Update(Lsp, L, V1);
        // Rebuilt every pass, so changes to the band and horizon sliders take effect at once.
        const cAlcBandSettings s{band, horizon, alcGain, clock.T, model.N, model.Ts};
        // The correction is added to the present V1, so the flow setpoint stays unchanged between
        // corrections and during a hold.
        u1 = V1 + AlcBandCorrection(s, pid.loops[0].r0, pid.loops[0].y0, pid.loops[0].y1, holdCount);
    }

    const cPidBinding flow = Binding(1);
    // Loop 2 runs before V1 is written, so it uses the setpoint from this pass's coupling. The new
    // V1 reaches it at the next pass.
    RunPidPass(&flow, 1);
    // The clamp keeps V1 within loop 1's output span, including after a large band correction.
    V1 = cPidLoop::Clamp(u1, outputSpan[0]);
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cALC& x)
{
    // The header and each line use the same array, so column titles and values stay aligned.
    const cLogColumn c[] = {
        {"     L", x.model.modelOutputs[0], " %12.3f"},
        {"            F", x.model.modelOutputs[1], " %12.3f"},
        {"           V1", x.V1, " %12.3f"},
        {"           V2", x.V2, " %12.3f"},
        {"         Feed", x.Feed, " %12.3f"},
        {"           Lsp", x.Lsp, " %12.3f"},
        {"          Fsp", x.Fsp, " %12.3f"},
        {"         Lmax", x.Lmax, " %12.3f"},
        {"         Lmin", x.Lmin, " %12.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cALC::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cALC::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

void cALC::UpdateTrends()
{
    // The argument order must match kLabels.
    PushValues(m_trendSet, trendRecord, Feed, Lmax, V2, L, F, Lsp, Fsp, Lmin);
}

void cALC::ExtraReadouts()
{
    // These readout slots are the ones named by the band (21), horizon (22) and noise (26)
    // sliders.
    readoutRecord[21] = band;
    readoutRecord[22] = horizon;
    readoutRecord[26] = noiseAmp;
}

void cALC::ExtraSliders(bool feedback)
{
    const PanelHandle p = m_hPanel;
    // The base display moves the feed slider only on a full redraw. Here it also follows FeedBase
    // whenever measurements are fed back.
    if (feedback)
        SetSliderValue(p, idSlider[kCascadeDist], FeedBase);
    if (redrawAll) {
        SetSliderValue(p, idNoiseAmp, noiseAmp);
        // RESET restores band and horizon too; their sliders follow like the others.
        SetSliderValue(p, idBand, band);
        SetSliderValue(p, idHorizon, horizon);
    }
}

void cALC::CreatePanel(PanelHandle panel, DrawContext dc)
{
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "ALC_01.wmf", kReadoutSlots};
    // Right of the trend strip, on the controls' column (not over the edge between them).
    frame.valueColumn = {0.327, 0.63, 0.361, 0.85};
    // The legend sits immediately right of the value column, sharing its vertical extent.
    frame.legend = {0.361, 0.63, 0.406, 0.85};
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    using namespace slider_colour;
    // The top of the feed slider comes from feedSliderTop, which RestartExtra resets.
    const cSliderRow feed[] = {
        {.rect = {0.8, 0.06, 0.815, 0.25}, .colour = kValve, .end1 = feedSliderTop, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = FeedBase, .callback = Set<&cALC::FeedBase>, .slot = 13,
         .readout = {0.745, 0.14, 0.795, 0.18}, .width = 5, .decimals = 2, .processValue = true,
         .id = &idSlider[kCascadeDist]},
    };
    CreateSliderGroup(panel, m_readoutSet, feed, 1);
    DefineFont(0, "Arial", 9, 1);
    const cSliderRow noise[] = {
        {.rect = {0.82, 0.06, 0.83, 0.25}, .colour = kGain, .end1 = 100, .end2 = 0, .resolution = 0.1, .divisions = 5,
         .initial = noiseAmp, .callback = Set<&cALC::noiseAmp>, .slot = 26, .readout = {0.835, 0.06, 0.875, 0.09},
         .width = 5, .decimals = 1, .processValue = false, .id = &idNoiseAmp},
    };
    CreateSliderGroup(panel, m_readoutSet, noise, 1);
    DefineFont(4, "Arial", 11, 1);
    const cSliderRow process[] = {
        {.rect = {0.64, 0.605, 0.74, 0.63}, .colour = kValve, .end1 = 0, .end2 = outputSpan[0], .resolution = 0.1,
         .divisions = 5, .initial = V1, .callback = Set<&cALC::V1>, .slot = 14, .readout = {0.75, 0.605, 0.8, 0.645},
         .width = 5, .decimals = 2, .processValue = true, .id = &idSlider[kCascadeV1]},
        {.rect = {0.893, 0.28, 0.908, 0.48}, .colour = kValve, .end1 = outputSpan[1], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = V2, .callback = Set<&cALC::V2>, .slot = 15, .readout = {0.855, 0.6, 0.905, 0.64},
         .width = 5, .decimals = 2, .processValue = true, .id = &idSlider[kCascadeV2]},
        {.rect = {0.33, 0.01, 0.345, 0.25}, .colour = kSetpoint, .end1 = inputSpan[0], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = Lsp, .callback = Set<&cALC::Lsp>, .slot = 18,
         .readout = {0.387, 0.075, 0.437, 0.115}, .width = 5, .decimals = 2, .processValue = true,
         .id = &idSlider[kCascadeSp1]},
        {.rect = {0.33, 0.29, 0.345, 0.53}, .colour = kSetpoint, .end1 = inputSpan[1], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = Fsp, .callback = Set<&cALC::Fsp>, .slot = 19, .readout = {0.387, 0.24, 0.437, 0.28},
         .width = 5, .decimals = 2, .processValue = true, .id = &idSlider[kCascadeSp2]},
        {.rect = {0.35, 0.01, 0.365, 0.25}, .colour = kMeasured, .end1 = inputSpan[0], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = L, .callback = Set<&cALC::L>, .slot = 16, .readout = {0.457, 0.075, 0.507, 0.115},
         .width = 5, .decimals = 2, .processValue = true, .id = &idSlider[kCascadePv1]},
        {.rect = {0.35, 0.29, 0.365, 0.53}, .colour = kMeasured, .end1 = inputSpan[1], .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = F, .callback = Set<&cALC::F>, .slot = 17, .readout = {0.457, 0.24, 0.507, 0.28},
         .width = 5, .decimals = 2, .processValue = true, .id = &idSlider[kCascadePv2]},
    };
    // The count must equal the number of rows in the array, as it does in each group.
    CreateSliderGroup(panel, m_readoutSet, process, 6);

    DefineFont(0, "Arial", 10, 0);
    DefineFont(0, "Arial", 6, 0);
    // Level-loop group: band (0–30), horizon (0–1000, so the 480 s default fits) and loop 1's
    // tunings. Kc covers −10 to 10 so the default of −4 fits.
    const cSliderRow level[] = {
        {.rect = {0.39, 0.375, 0.41, 0.555}, .colour = kGain, .end1 = 30, .end2 = 0, .resolution = 0.001,
         .divisions = 0.5, .initial = band, .callback = Set<&cALC::band>, .slot = 21,
         .readout = {0.389, 0.56, 0.411, 0.59}, .width = 5, .decimals = 2, .processValue = false, .id = &idBand},
        {.rect = {0.42, 0.375, 0.44, 0.555}, .colour = kIntegral, .end1 = 1000, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = horizon, .callback = Set<&cALC::horizon>, .slot = 22,
         .readout = {0.419, 0.56, 0.441, 0.59}, .width = 5, .decimals = 1, .processValue = false, .id = &idHorizon},
        {.rect = {0.45, 0.375, 0.47, 0.555}, .colour = kGain, .end1 = 10, .end2 = -10, .resolution = 0.001,
         .divisions = 0.5, .initial = Kc[0], .callback = Set<&cALC::Kc, 0>, .slot = 0,
         .readout = {0.449, 0.56, 0.471, 0.59}, .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.48, 0.375, 0.5, 0.555}, .colour = kIntegral, .end1 = 1000, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = Ti[0], .callback = Set<&cALC::Ti, 0>, .slot = 2,
         .readout = {0.479, 0.56, 0.501, 0.59}, .width = 5, .decimals = 1, .processValue = false, .id = nullptr},
        {.rect = {0.51, 0.375, 0.53, 0.555}, .colour = kDerivative, .end1 = 20, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = Td[0], .callback = Set<&cALC::Td, 0>, .slot = 24,
         .readout = {0.509, 0.56, 0.531, 0.59}, .width = 5, .decimals = 1, .processValue = false, .id = nullptr},
    };
    CreateSliderGroup(panel, m_readoutSet, level, 5);
    DefineFont(0, "Arial", 8, 0);
    // Flow-loop group: both loops' filter sliders and loop 2's gain, integral and derivative. Each
    // slider's slot number matches its readout slot.
    const cSliderRow flow[] = {
        {.rect = {0.45, 0.625, 0.505, 0.65}, .colour = kFilter, .end1 = 0.01, .end2 = 0.49, .resolution = 0.01,
         .divisions = 0.1, .initial = Tf[0], .callback = Set<&cALC::Tf, 0>, .slot = 11,
         .readout = {0.42, 0.622, 0.445, 0.65}, .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
        {.rect = {0.42, 0.715, 0.45, 0.895}, .colour = kGain, .end1 = 10, .end2 = -10, .resolution = 0.001,
         .divisions = 0.5, .initial = Kc[1], .callback = Set<&cALC::Kc, 1>, .slot = 1,
         .readout = {0.419, 0.9, 0.451, 0.93}, .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.46, 0.715, 0.49, 0.895}, .colour = kIntegral, .end1 = 1000, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = Ti[1], .callback = Set<&cALC::Ti, 1>, .slot = 3,
         .readout = {0.459, 0.9, 0.491, 0.93}, .width = 5, .decimals = 1, .processValue = false, .id = nullptr},
        {.rect = {0.5, 0.715, 0.53, 0.895}, .colour = kDerivative, .end1 = 20, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = Td[1], .callback = Set<&cALC::Td, 1>, .slot = 25,
         .readout = {0.499, 0.9, 0.531, 0.93}, .width = 5, .decimals = 1, .processValue = false, .id = nullptr},
        {.rect = {0.45, 0.965, 0.505, 0.99}, .colour = kFilter, .end1 = 0.01, .end2 = 0.49, .resolution = 0.01,
         .divisions = 0.1, .initial = Tf[1], .callback = Set<&cALC::Tf, 1>, .slot = 23,
         .readout = {0.42, 0.962, 0.445, 0.99}, .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
    };
    CreateSliderGroup(panel, m_readoutSet, flow, 5);

    cStandardLayout layout = Layout();
    layout.trendSpan.end2 = trendSpanSliderTop;
    // Starts from the standard callbacks for two loops, then replaces the AUTO/MANUAL callbacks
    // with versions that use ALC's switch colour.
    cStandardCallbackSet callbacks = Callbacks::Set<2>();
    callbacks.autoManual[0] = AutoManual<0>;
    callbacks.autoManual[1] = AutoManual<1>;
    CreateStandardControls(panel, m_readoutSet, layout, callbacks, autoMode, derivOnError, idStandard);
    // ALC's AUTO/MANUAL switches: the position not selected in ALC's switch colour.
    for (int k = 0; k < 2; ++k)
        SetControlColour(panel, idStandard.autoManual[k], kModeSwitch, autoMode[k] ? 1 : 0);

    DefineFont(0, "Arial", 8, 0);
    static constexpr auto kLevelLabels = LabelBlock("LC by ALC", "LC by PID");
    idLevelCtrl = CreateSwitch(panel, &OnLevelCtrlMode, 0, 0.325, 0.54, 0.375, 0.61, kNormal, 2, 0, kLevelLabels.data(), 0);
    // Position 0 is "LC by ALC", matching OnLevelCtrlMode. The selected position gets the same
    // colours as a selected AUTO or MANUAL.
    const int position = lcByAlc ? 0 : 1;
    SetControlState(panel, idLevelCtrl, position);
    SetControlColour(panel, idLevelCtrl, lcByAlc ? RGB(255, 153, 102) : RGB(65, 129, 187), position);
}

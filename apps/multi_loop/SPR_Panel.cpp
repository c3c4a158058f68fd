// SPR: panel over the digester picture, trends, display refresh and the panel callbacks
// (laboratory SAMPLE and LOCK among them).
#include <cstdint>

#include "apps/multi_loop/SPR.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

// Colours shared by this file: kNormal for idle controls and for LOCK when off, kModeSwitch for
// the auto/manual switch, kLockOn for LOCK when on, kBase for the base and FHS sliders, kNoise for
// the noise-amplitude sliders.
constexpr COLORREF kNormal = RGB(255, 255, 153);
constexpr COLORREF kModeSwitch = RGB(0, 255, 255);
constexpr COLORREF kLockOn = RGB(255, 0, 102);
constexpr COLORREF kBase = RGB(102, 102, 255);
constexpr COLORREF kNoise = RGB(102, 153, 255);
// Kappa, the temperatures and the errors shifted by 100 share one value axis.
constexpr double kValueTop = 160.0;

// Static panel callbacks have no object, so they reach the one cSPR through theApp.m_SPR.
cSPR& App() { return theApp.m_SPR; }

// The standard callbacks and the value setters, under the names of this panel.
using Std = cStandardCallbacks<&CKestrelApp::m_SPR, kNormal>;
// Each pointer-to-member instantiates its own OnSetValue, giving one distinct callback per cSPR
// field.
template <auto Field>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_SPR, Field>;

// Named so the slider rows in CreatePanel read by field; each row's callback, slot and id must
// name the same quantity.
const PanelCallback OnSetF01Base = Set<&cSPR::F01Base>;
const PanelCallback OnSetF11Base = Set<&cSPR::F11Base>;
const PanelCallback OnSetF05Base = Set<&cSPR::F05Base>;
const PanelCallback OnSetC30Base = Set<&cSPR::C30Base>;
const PanelCallback OnSetT08Base = Set<&cSPR::T08Base>;
const PanelCallback OnSetT12Base = Set<&cSPR::T12Base>;
const PanelCallback OnSetC30Noise = Set<&cSPR::C30NoiseAmp>;
const PanelCallback OnSetF01Noise = Set<&cSPR::F01NoiseAmp>;
const PanelCallback OnSetF05Noise = Set<&cSPR::F05NoiseAmp>;
const PanelCallback OnSetF11Noise = Set<&cSPR::F11NoiseAmp>;
const PanelCallback OnSetT08Noise = Set<&cSPR::T08NoiseAmp>;
const PanelCallback OnSetT12Noise = Set<&cSPR::T12NoiseAmp>;
// Step hands Kappa_sp to RunPidPass only inside the controller-clock loop, so a change acts at the
// next due interval.
const PanelCallback OnSetKappaSP = Set<&cSPR::Kappa_sp>;
// UpdateDisplay rewrites this slider from Kappa under MODEL or PLANT f/b, and Step's model
// callback recomputes Kappa as the delayed model plus kappaBias, so an entry lasts only while
// neither overwrites it.
const PanelCallback OnSetKappa = Set<&cSPR::Kappa>;
// While autoMode is set, UpdateDisplay moves this slider back to FHS on each refresh.
const PanelCallback OnSetFHS = Set<&cSPR::FHS>;
// Step scales driftAmp by 1/3600 into the random drift rate, then limits that rate to
// spanKappa/3600.
const PanelCallback OnSetDriftAmp = Set<&cSPR::driftAmp>;
// Step smooths with as = 1 - 0.02 T / smoothTime: at T 5 and 2000 s that is 0.99995; at 0 the
// 1e-10 guard makes as hugely negative, it is floored to 0, and Error_smooth equals Error.
const PanelCallback OnSetSmoothingTime = Set<&cSPR::smoothTime>;
// Step compares these tunings with the loop's last-seen ones and calls Start(true, false) on a
// change, which reapplies the coefficients without resetting the plant.
const PanelCallback OnSetKc = Set<&cSPR::Kc>;
const PanelCallback OnSetTi = Set<&cSPR::Ti>;
const PanelCallback OnSetTd = Set<&cSPR::Td>;
const PanelCallback OnSetTf = Set<&cSPR::Tf>;

// Places the shared shell controls for a one-loop panel; the trend-span slider's end2 follows
// maxTrendSpan, which every restart sets.
cStandardLayout Layout(const cSPR& s)
{
    cStandardLayout l;
    l.normalColour = kNormal;
    l.trendSpan.end2 = s.maxTrendSpan;
    l.speed.end2 = 2000.0;
    l.logInterval.end2 = 1800.0;
    l.stepInterval.end2 = 7200.0;
    l.source = {true, {0.83, 0.01, 0.88, 0.13}, kNormalColour};
    l.sourceLayout = 0;
    // One loop, so only index 0 of autoManual and derivMode is placed; CreatePanel and
    // UpdateDisplay also use only index 0.
    l.nLoops = 1;
    l.autoManual[0] = {0.405, 0.47, 0.49, 0.5};
    l.derivMode[0] = {0.503, 0.825, 0.526, 0.85};
    // The right column a margin inside its frame, the frame a margin inside the page.
    l.clockHour = {0.918, 0.014, 0.938, 0.044};
    l.clockMinute = {0.943, 0.014, 0.963, 0.044};
    l.clockSecond = {0.969, 0.014, 0.989, 0.044};
    l.clockTime = {0.949, 0.05, 0.989, 0.08};
    l.clockRun = {0.939, 0.086, 0.989, 0.116};
    l.reset.rect = {0.923, 0.124, 0.989, 0.182};
    l.exit.rect = {0.923, 0.188, 0.989, 0.248};
    l.step.rect = {0.923, 0.32, 0.989, 0.37};
    l.stepMode.rect = {0.923, 0.27, 0.989, 0.31};
    l.noFilter.rect = {0.415, 0.522, 0.465, 0.562};
    MoveShellSliders(l, kShellSlidersAcross);
    return l;
}

} // namespace

// ---- own callbacks ---------------------------------------------------------------------

int cSPR::OnSample(PanelHandle, int, std::intptr_t state, int)
{
    // Only a nonzero state acts; the callback returns 1 in every case.
    if (state != 0) {
        // A refusal says why on the prompt line; a request taken puts back "Ready".
        cLabSamples& lab = App().samples;
        // ShowPrompt gets the refusal text, or null when the request went through.
        const char* refusal = lab.HandRequestRefusal();
        // A null refusal implies some slot is not Busy, so RequestNext inside RequestByHand finds
        // one; RequestByHand rechecks the refusal itself and its result is not used.
        if (!refusal)
            lab.RequestByHand();
        theApp.ShowPrompt(refusal);
    }
    return 1;
}

int cSPR::OnLock(PanelHandle panel, int id, std::intptr_t state, int)
{
    // lockOn takes ShowToggle's result; while set, Run requests a sample every kLockInterval and
    // HandRequestRefusal rejects every hand request.
    App().samples.lockOn = ShowToggle(panel, id, state, kLockOn, kNormal);
    return 1;
}

int cSPR::OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    // Delegates to the shared handler with SPR's autoMode and the switch colour CreatePanel also
    // applies.
    return StandardOnAutoManual(panel, id, position, previous, App().autoMode, kModeSwitch);
}

int cSPR::OnDerivMode(PanelHandle, int, std::intptr_t state, int)
{
    // A change to derivOnError reaches the loop when Step's pid.Changed check sees it and
    // reapplies the tunings.
    return StandardOnDerivMode(state, App().derivOnError);
}

// ---- trends and display ----------------------------------------------------------------

void cSPR::UpdateTrends()
{
    // Order must match kLabels, kColours and kWidths in CreatePanel. Errors are raised by 100 so
    // zero error plots at 100 under kValueTop 160: an Error of -5 plots at 95.
    const double v[kTrendChannels] = {
        F01, F11, F05, Kappa, Kappa_raw, Kappa_sp, C30, T00, T08, T12, T26, FHS, Kappa_ult_corr,
        Error + 100.0, Error_smooth + 100.0, Kappa_samp, Kappa_corr,
    };
    for (int i = 0; i < kTrendChannels; ++i)
        m_trend[i] = v[i];
    PushRecord(m_trendSet, m_trend, 0);
}

void cSPR::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    double* r = m_readout;
    // Shell readouts are filled first; SPR's slots then overwrite theirs, and slots not assigned
    // below keep what FillShellReadouts wrote.
    FillShellReadouts(r);
    // Each index is the .slot of the matching slider row in CreatePanel, e.g. 13 for F01Base, 22
    // for FHS, 31 for smoothTime; r[3] shows T00, which has no slider.
    r[0] = Kc;        r[1] = C30Base;   r[2] = Ti;        r[3] = T00;
    r[11] = T08Base;  r[13] = F01Base;  r[14] = F11Base;  r[15] = F05Base;
    r[16] = Kappa;    r[17] = Kappa_raw; r[18] = Kappa_sp; r[19] = T12Base;
    r[21] = driftAmp; r[22] = FHS;      r[23] = Tf;       r[24] = Td;
    r[25] = C30NoiseAmp; r[26] = F01NoiseAmp; r[27] = F05NoiseAmp;
    r[28] = F11NoiseAmp; r[29] = T08NoiseAmp; r[30] = T12NoiseAmp;
    r[31] = smoothTime;
    // Pushed once all slots are set, so the readouts show this step's values together.
    PushRecord(m_readoutSet, r, 0);

    const PanelHandle p = m_hPanel;
    // Under ENTRY f/b the Kappa slider is the user's entry.
    if (a.m_bModelFb || a.m_bPlantFb || redrawAll)
        SetSliderValue(p, idKappa, Kappa);
    // The output slider follows the controller, as in the other loops.
    if (autoMode || redrawAll)
        SetSliderValue(p, idFHS, FHS);
    // redrawAll is raised by every restart in Start; only then are the base, setpoint, drift and
    // noise sliders moved, so entries made since are left alone.
    if (redrawAll) {
        SetSliderValue(p, idF01Base, F01Base);
        SetSliderValue(p, idF11Base, F11Base);
        SetSliderValue(p, idF05Base, F05Base);
        SetSliderValue(p, idC30Base, C30Base);
        SetSliderValue(p, idT08Base, T08Base);
        SetSliderValue(p, idT12Base, T12Base);
        SetSliderValue(p, idKappaSP, Kappa_sp);
        SetSliderValue(p, idDriftAmp, driftAmp);
        const double amps[kDisturbances] = {C30NoiseAmp, F01NoiseAmp, F05NoiseAmp,
                                            F11NoiseAmp, T08NoiseAmp, T12NoiseAmp};
        // idNoise and amps share the order C30, F01, F05, F11, T08, T12, the order of the noise
        // rows that filled idNoise in CreatePanel.
        for (int k = 0; k < kDisturbances; ++k)
            SetSliderValue(p, idNoise[k], amps[k]);
        // A restart switches automatic sampling on; the LOCK toggle must say so.
        SetControlState(p, idLock, samples.lockOn ? 0 : 1);
        // State and colour are set together, as CreatePanel does, so the toggle matches lockOn,
        // which Clear sets true on restart.
        SetControlColour(p, idLock, samples.lockOn ? kLockOn : kNormal, 0);
    }

    // One-element array because the tail takes a loop count, here 1.
    const int deriv[1] = {m_ids.derivMode[0]};
    UpdateDisplayTail({p, m_ids.speed, deriv, &derivOnError, 1, m_ids.lag, m_ids.log, kNormal, m_ids.noFilter}, redrawAll);
}

void cSPR::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Channel order matches the values in UpdateTrends; colours, styles and widths are indexed the
    // same way.
    static const char* const kLabels[kTrendChannels] = {"F01", "F11", "F05",  "K",    "Kraw",  "Ksp",
                                                        "C30", "T00", "T08",  "T12",  "T26",   "FHS",
                                                        "Kult", "err", "smerr", "Ksamp", "Kcorr"};
    static const int kColours[kTrendChannels] = {10, 9, 13, 12, 17, 3, 2, 8, 3, 16, 17, 19, 14, 13, 12, 2, 9};
    static const int kStyles[kTrendChannels] = {};
    static const int kWidths[kTrendChannels] = {2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 1, 3, 3};
    // kReadoutSlots gives the readout record 32 entries, indices 0..31 as written by
    // UpdateDisplay.
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "SPR_03.wmf", kReadoutSlots};
    // In the strip beside the chart's (not over the edge between them).
    frame.valueColumn = {0.327, 0.53, 0.361, 0.85};
    frame.legend = {0.361, 0.53, 0.406, 0.85};
    frame.columnFontPoints = 7;
    frame.endFontPoints = 10;
    frame.valueTop = kValueTop;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    // Bases, the H-factor setpoint and the noise amplitudes.
    const cSliderRow plant[] = {
        {.rect = {0.56, 0.35, 0.575, 0.49}, .colour = kBase, .end1 = spanF01, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = F01Base, .callback = OnSetF01Base, .slot = 13,
         .readout = {0.546, 0.525, 0.586, 0.555}, .width = 5, .decimals = 2, .processValue = true, .id = &idF01Base},
        {.rect = {0.56, 0.68, 0.575, 0.82}, .colour = kBase, .end1 = spanF11, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = F11Base, .callback = OnSetF11Base, .slot = 14,
         .readout = {0.618, 0.695, 0.658, 0.725}, .width = 5, .decimals = 2, .processValue = true, .id = &idF11Base},
        {.rect = {0.87, 0.25, 0.885, 0.39}, .colour = kBase, .end1 = spanF05, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = F05Base, .callback = OnSetF05Base, .slot = 15, .readout = {0.875, 0.17, 0.915, 0.2},
         .width = 5, .decimals = 2, .processValue = true, .id = &idF05Base},
        {.rect = {0.54, 0.012, 0.555, 0.152}, .colour = kBase, .end1 = spanC30, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = C30Base, .callback = OnSetC30Base, .slot = 1, .readout = {0.63, 0.012, 0.67, 0.042},
         .width = 5, .decimals = 2, .processValue = true, .id = &idC30Base},
        {.rect = {0.5, 0.16, 0.515, 0.3}, .colour = kBase, .end1 = spanFHS, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = FHS, .callback = OnSetFHS, .slot = 22, .readout = {0.555, 0.25, 0.595, 0.28},
         .width = 5, .decimals = 2, .processValue = true, .id = &idFHS},
        {.rect = {0.83, 0.43, 0.845, 0.57}, .colour = kBase, .end1 = spanT08, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = T08Base, .callback = OnSetT08Base, .slot = 11, .readout = {0.81, 0.31, 0.85, 0.34},
         .width = 5, .decimals = 2, .processValue = true, .id = &idT08Base},
        {.rect = {0.812, 0.012, 0.827, 0.152}, .colour = kBase, .end1 = spanT12, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = T12Base, .callback = OnSetT12Base, .slot = 19,
         .readout = {0.765, 0.05, 0.805, 0.08}, .width = 5, .decimals = 2, .processValue = true, .id = &idT12Base},
        {.rect = {0.402, 0.165, 0.482, 0.185}, .colour = kNoise, .end1 = 0, .end2 = spanC30, .resolution = 0.1,
         .divisions = 5, .initial = C30NoiseAmp, .callback = OnSetC30Noise, .slot = 25,
         .readout = {0.36, 0.16, 0.4, 0.19}, .width = 5, .decimals = 2, .processValue = true, .id = &idNoise[0]},
        {.rect = {0.402, 0.199, 0.482, 0.219}, .colour = kNoise, .end1 = 0, .end2 = spanF01, .resolution = 0.1,
         .divisions = 5, .initial = F01NoiseAmp, .callback = OnSetF01Noise, .slot = 26,
         .readout = {0.36, 0.194, 0.4, 0.224}, .width = 5, .decimals = 2, .processValue = true, .id = &idNoise[1]},
        {.rect = {0.402, 0.232, 0.482, 0.252}, .colour = kNoise, .end1 = 0, .end2 = spanF05, .resolution = 0.1,
         .divisions = 5, .initial = F05NoiseAmp, .callback = OnSetF05Noise, .slot = 27,
         .readout = {0.36, 0.227, 0.4, 0.257}, .width = 5, .decimals = 2, .processValue = true, .id = &idNoise[2]},
        {.rect = {0.402, 0.266, 0.482, 0.286}, .colour = kNoise, .end1 = 0, .end2 = spanF11, .resolution = 0.1,
         .divisions = 5, .initial = F11NoiseAmp, .callback = OnSetF11Noise, .slot = 28,
         .readout = {0.36, 0.261, 0.4, 0.291}, .width = 5, .decimals = 2, .processValue = true, .id = &idNoise[3]},
        {.rect = {0.402, 0.299, 0.482, 0.319}, .colour = kNoise, .end1 = 0, .end2 = spanT08, .resolution = 0.1,
         .divisions = 5, .initial = T08NoiseAmp, .callback = OnSetT08Noise, .slot = 29,
         .readout = {0.36, 0.294, 0.4, 0.324}, .width = 5, .decimals = 2, .processValue = true, .id = &idNoise[4]},
        {.rect = {0.402, 0.332, 0.482, 0.352}, .colour = kNoise, .end1 = 0, .end2 = spanT12, .resolution = 0.1,
         .divisions = 5, .initial = T12NoiseAmp, .callback = OnSetT12Noise, .slot = 30,
         .readout = {0.36, 0.327, 0.4, 0.357}, .width = 5, .decimals = 2, .processValue = true, .id = &idNoise[5]},
    };
    // The count must equal the rows: seven base and FHS sliders plus six noise sliders; the ids
    // written through .id are what UpdateDisplay moves on redraw.
    CreateSliderGroup(panel, m_readoutSet, plant, 13);

    DefineFont(4, "Arial", 11, 1);
    // Setpoint and plant Kappa sliders; slots 18 and 16 are the readouts UpdateDisplay fills with
    // Kappa_sp and Kappa.
    const cSliderRow kappa[] = {
        {.rect = {0.33, 0.373, 0.345, 0.513}, .colour = RGB(255, 0, 0), .end1 = spanKappa, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = Kappa_sp, .callback = OnSetKappaSP, .slot = 18,
         .readout = {0.387, 0.42, 0.437, 0.46}, .width = 5, .decimals = 2, .processValue = true, .id = &idKappaSP},
        {.rect = {0.35, 0.373, 0.365, 0.513}, .colour = RGB(234, 234, 234), .end1 = spanKappa, .end2 = 0,
         .resolution = 0.1, .divisions = 5, .initial = Kappa, .callback = OnSetKappa, .slot = 16,
         .readout = {0.457, 0.42, 0.507, 0.46}, .width = 5, .decimals = 2, .processValue = true, .id = &idKappa},
    };
    CreateSliderGroup(panel, m_readoutSet, kappa, 2);

    DefineFont(0, "Arial", 10, 0);
    DefineFont(0, "Arial", 8, 0);
    // Tuning rows have no id, so UpdateDisplay never moves them; their readouts come from slots 0,
    // 2, 24 and 23.
    const cSliderRow tuning[] = {
        {.rect = {0.418, 0.575, 0.448, 0.755}, .colour = RGB(49, 174, 213), .end1 = 10, .end2 = -10,
         .resolution = 0.001, .divisions = 0.5, .initial = Kc, .callback = OnSetKc, .slot = 0,
         .readout = {0.417, 0.76, 0.449, 0.79}, .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.458, 0.575, 0.488, 0.755}, .colour = RGB(201, 164, 61), .end1 = 10000, .end2 = 0, .resolution = 10,
         .divisions = 100, .initial = Ti, .callback = OnSetTi, .slot = 2, .readout = {0.457, 0.76, 0.489, 0.79},
         .width = 5, .decimals = 1, .processValue = false, .id = nullptr},
        {.rect = {0.498, 0.575, 0.528, 0.755}, .colour = RGB(200, 90, 127), .end1 = 20, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = Td, .callback = OnSetTd, .slot = 24, .readout = {0.497, 0.76, 0.529, 0.79},
         .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.448, 0.825, 0.503, 0.85}, .colour = RGB(196, 230, 28), .end1 = 0.01, .end2 = 0.49,
         .resolution = 0.01, .divisions = 0.1, .initial = Tf, .callback = OnSetTf, .slot = 23,
         .readout = {0.418, 0.822, 0.443, 0.85}, .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
    };
    CreateSliderGroup(panel, m_readoutSet, tuning, 4);

    // Starts from the shared callbacks and replaces loop 0's auto/manual and derivative-mode
    // entries with SPR's own.
    cStandardCallbackSet callbacks = Std::Set();
    callbacks.autoManual[0] = &cSPR::OnAutoManual;
    callbacks.derivMode[0] = &cSPR::OnDerivMode;
    // Takes the addresses of autoMode and derivOnError and fills m_ids, which UpdateDisplay passes
    // on to UpdateDisplayTail.
    CreateStandardControls(panel, m_readoutSet, Layout(*this), callbacks, &autoMode, &derivOnError, m_ids);
    // The position not selected in SPR's switch colour.
    SetControlColour(panel, m_ids.autoManual[0], kModeSwitch, autoMode ? 1 : 0);

    idSample = CreateButton(panel, &cSPR::OnSample, 0, 0, 0.895, 0.835, 0.935, 0.88, RGB(0, 255, 0), "SAMPLE", 1);
    // idLock is kept because UpdateDisplay restyles LOCK on every redraw.
    idLock = CreateButton(panel, &cSPR::OnLock, 1, 0, 0.937, 0.835, 0.962, 0.88, kNormal, "LOCK", 0);
    // A panel built while lockOn is set shows LOCK on, with the same state and colour
    // UpdateDisplay sets on redraw.
    if (samples.lockOn) {
        SetControlState(panel, idLock, 0);
        SetControlColour(panel, idLock, kLockOn, 0);
    }

    // Drift amplitude runs 0..spanKappa and smoothing time 0..7200 s; their readout slots 21 and
    // 31 match UpdateDisplay's driftAmp and smoothTime.
    const cSliderRow laboratory[] = {
        {.rect = {0.915, 0.56, 0.935, 0.66}, .colour = RGB(49, 174, 213), .end1 = spanKappa, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = driftAmp, .callback = OnSetDriftAmp, .slot = 21,
         .readout = {0.905, 0.52, 0.945, 0.55}, .width = 5, .decimals = 1, .processValue = false, .id = &idDriftAmp},
        {.rect = {0.959, 0.56, 0.979, 0.66}, .colour = RGB(201, 164, 61), .end1 = 7200, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = smoothTime, .callback = OnSetSmoothingTime, .slot = 31,
         .readout = {0.949, 0.52, 0.989, 0.55}, .width = 4, .decimals = 0, .processValue = false, .id = nullptr},
    };
    CreateSliderGroup(panel, m_readoutSet, laboratory, 2);
}

// PSH: panel (two readout sets beside the trend set), trends, display refresh with
// the blinking limit lamps, and the panel callbacks.
#include <cstdint>

#include "apps/multi_loop/PSH.h"
#include "apps/common/LabelBlock.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/Clock.h"
#include "shell/kestrel.h"

namespace {

// Idle colour of every switch, slider group, lamp and standard control on this panel; MoveSwitch,
// StandardOnAutoManual, the display tail and UpdateDisplay's lamp refresh all fall back to it.
constexpr COLORREF kNormal = RGB(204, 255, 255);
// Lamp colours as UpdateDisplay uses them: red for atBoundC, atBoundF, belowLow and aboveHigh,
// green for atLow and atHigh, yellow for unconverged.
constexpr COLORREF kLampAlarm = RGB(255, 0, 0);
constexpr COLORREF kLampAtLimit = RGB(0, 255, 0);
constexpr COLORREF kLampUnconverged = RGB(255, 255, 0);

// Static callbacks carry no object, so OnOptimiserMode and both loop switches reach the single
// cPSH held in theApp through this accessor.
cPSH& App() { return theApp.m_PSH; }

// The standard callbacks and the value setters, under the names of this panel.
using Std = cStandardCallbacks<&CKestrelApp::m_PSH, kNormal>;
// Set instantiates the shared value setter for one member of theApp.m_PSH, so each constant below
// ties one panel control to one field with no code of this file in between.
template <auto Field>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_PSH, Field>;
// SetAt adds an element index for the two-element tuning arrays; only Kc and Ti get setters here,
// so Td, Tf and derivOnError have no panel control in this file.
template <auto Field, int Index>
constexpr PanelCallback SetAt = &OnSetValue<&CKestrelApp::m_PSH, Field, Index>;

// Setpoints the operator moves. Step's controller passes read Csp and Lsp at every pass, and
// Optimise passes r1sp, r2sp, r3sp, csp and fsp into the blend problem.
const PanelCallback OnSetCsp = Set<&cPSH::Csp>;
const PanelCallback OnSetLsp = Set<&cPSH::Lsp>;
// No loop in Step writes csp; it reaches the optimiser as p.csp, yet UpdateDisplay still moves its
// slider whenever loop 2 is in AUTO.
const PanelCallback OnSetBlendCsp = Set<&cPSH::csp>;
// fsp is also loop 1's output: in AUTO every due pass overwrites it, so a value set here holds
// only while loop 1 is in MANUAL.
const PanelCallback OnSetTotalFsp = Set<&cPSH::fsp>;
const PanelCallback OnSetR1sp = Set<&cPSH::r1sp>;
const PanelCallback OnSetR2sp = Set<&cPSH::r2sp>;
const PanelCallback OnSetR3sp = Set<&cPSH::r3sp>;
// Optimise copies p.F and p.C back after every mode, so a hand-set stock flow or consistency lasts
// only as long as the running mode leaves it unchanged.
const PanelCallback OnSetF1 = Set<&cPSH::F1>;
const PanelCallback OnSetF2 = Set<&cPSH::F2>;
const PanelCallback OnSetF3 = Set<&cPSH::F3>;
const PanelCallback OnSetF4 = Set<&cPSH::F4>;
const PanelCallback OnSetC1 = Set<&cPSH::C1>;
const PanelCallback OnSetC2 = Set<&cPSH::C2>;
const PanelCallback OnSetC3 = Set<&cPSH::C3>;
const PanelCallback OnSetC4 = Set<&cPSH::C4>;
// Stock consistency setpoints go to the optimiser as p.Csp and are shown in readout set B, slots 8
// to 11.
const PanelCallback OnSetC1sp = Set<&cPSH::C1sp>;
const PanelCallback OnSetC2sp = Set<&cPSH::C2sp>;
const PanelCallback OnSetC3sp = Set<&cPSH::C3sp>;
const PanelCallback OnSetC4sp = Set<&cPSH::C4sp>;
// Weights go to the optimiser as p.w[0..6]; on the first start Start puts each at half its range,
// for example w4 at 50 of 100.
const PanelCallback OnSetWeight1 = Set<&cPSH::w1>;
const PanelCallback OnSetWeight2 = Set<&cPSH::w2>;
const PanelCallback OnSetWeight3 = Set<&cPSH::w3>;
const PanelCallback OnSetWeight4 = Set<&cPSH::w4>;
const PanelCallback OnSetWeight5 = Set<&cPSH::w5>;
const PanelCallback OnSetWeight6 = Set<&cPSH::w6>;
const PanelCallback OnSetWeight7 = Set<&cPSH::w7>;
// Step adds noise filtered from the run-time generator and scaled by demandNoiseAmp to demandBase,
// then clamps the sum with FSpan to give the demand F.
const PanelCallback OnSetDemandBase = Set<&cPSH::demandBase>;
const PanelCallback OnSetDemandNoise = Set<&cPSH::demandNoiseAmp>;
// UpdateIndicators lights a stock's consistency lamp when that stock's C equals its Cmax, as well
// as at 0 or at its span.
const PanelCallback OnSetCmax1 = Set<&cPSH::Cmax1>;
const PanelCallback OnSetCmax2 = Set<&cPSH::Cmax2>;
const PanelCallback OnSetCmax3 = Set<&cPSH::Cmax3>;
const PanelCallback OnSetCmax4 = Set<&cPSH::Cmax4>;
// A changed Kc or Ti is caught by pid.Changed in the next Step, which calls Start with rebuildOnly
// set, so only pid.Apply reruns and the model and process values are left alone.
const PanelCallback OnSetKc1 = SetAt<&cPSH::Kc, 0>;
const PanelCallback OnSetKc2 = SetAt<&cPSH::Kc, 1>;
const PanelCallback OnSetTi1 = SetAt<&cPSH::Ti, 0>;
const PanelCallback OnSetTi2 = SetAt<&cPSH::Ti, 1>;

// Readout styles: measured and manipulated values, setpoints, limits.
constexpr int kValue = 7;
// Style numbers go to the readout creator as they stand: kValue for measured and manipulated
// values, kSetpoint for setpoints, kLimit for the eight limit readouts.
constexpr int kSetpoint = 13;
constexpr int kLimit = 17;

// Shows the switch at its position in its colour.
void ShowPosition(PanelHandle panel, int id, int position, COLORREF colour)
{
    // State and colour are given the same position so the switch shows and colours the same
    // segment.
    SetControlState(panel, id, position);
    SetControlColour(panel, id, colour, position);
}

// Indexed by switch position: 0 AUTO-NEW, 1 MANUAL, 2 AUTO-OLD, in the order of the labels
// CreatePanel gives the mode switch.
const COLORREF kOptimiserColours[3] = {RGB(51, 204, 51), RGB(204, 102, 0), RGB(153, 102, 255)};

// manualBlend wins over autoOld, and with both false the result is 0 whatever autoNew holds; for
// example manualBlend and autoOld both true give 1, the MANUAL colour.
int OptimiserPosition(const cPSH& a) { return a.manualBlend ? 1 : a.autoOld ? 2 : 0; }

// Returns the new control's id, which CreatePanel keeps in the lamp id arrays; each lamp starts in
// kNormal with a label fixed at creation.
int CreateLamp(PanelHandle panel, const cRect& r, const char* label)
{
    return CreateButton(panel, &cPSH::OnIndicator, 1, 0, r.x1, r.y1, r.x2, r.y2, kNormal, label, 0);
}

} // namespace

// ---- own callbacks ---------------------------------------------------------------------

int cPSH::OnOptimiserMode(PanelHandle panel, int id, std::intptr_t value, int previous)
{
    // MoveSwitch returns the position the switch ends on, and each flag is set from it, so at most
    // one is true; a position outside 0..2 clears all three, which Optimise and OptimiserPosition
    // both treat as AUTO-NEW.
    cPSH& a = App();
    const int p = MoveSwitch(panel, id, static_cast<int>(value), previous, kNormal, kOptimiserColours, 3);
    a.autoNew = (p == 0);
    a.manualBlend = (p == 1);
    a.autoOld = (p == 2);
    return 1;
}

int cPSH::OnAutoManual1(PanelHandle panel, int id, std::intptr_t value, int previous)
{
    // The shared handler updates autoMode[0] by reference; Step reads it at every due pass, so in
    // AUTO the level loop sets fsp and in MANUAL it only tracks L against f.
    return StandardOnAutoManual(panel, id, value, previous, App().autoMode[0], kNormal);
}

int cPSH::OnAutoManual2(PanelHandle panel, int id, std::intptr_t value, int previous)
{
    // autoMode[1] decides whether Step's passes set Fdil from Csp and C, clamped with the demand
    // F, or only track C against Fdil.
    return StandardOnAutoManual(panel, id, value, previous, App().autoMode[1], kNormal);
}

int cPSH::OnIndicator(PanelHandle, int, std::intptr_t, int)
{
    return 1;
}

// ---- trends and display ----------------------------------------------------------------

void cPSH::UpdateTrends()
{
    // Consistencies are multiplied by ten, so their 0..10 spans plot over 0..100 like the level
    // and flows; CreatePanel's labels mark these channels with *10, and a C of 2.5 plots as 25.
    const double v[kTrendChannels] = {
        10 * C, 10 * Csp, L, Lsp, F, 10 * c, 10 * csp, f, fsp,
        r1, r1sp, r2, r2sp, r3, r3sp, F1, F2, F3, F4,
        10 * C1, 10 * C2, 10 * C3, 10 * C4, 10 * C1sp, 10 * C2sp, 10 * C3sp, 10 * C4sp,
    };
    // The order of v fixes the trend slots that the slider readouts name: slot 2 is L, 3 Lsp, 4 F,
    // 7 f, 8 fsp, 9 to 14 the fractions and their setpoints, 15 to 18 F1 to F4.
    for (int i = 0; i < kTrendChannels; ++i)
        m_trend[i] = v[i];
    PushRecord(m_trendSet, m_trend, 0);
}

// Fills both readout records, moves the sliders that automatic action may have changed, runs the
// shared tail, advances the blink phase and recolours every lamp; the slot numbers written here
// are the ones CreatePanel's readouts name, so moving a value means changing both places.
void cPSH::UpdateDisplay()
{
    CKestrelApp& s = theApp;
    double* A = m_readoutA;
    // Set A: slots 0..3 are the tunings, 4..12 the shell's speed, time, clock, intervals and run
    // id, 13..18 and 25 the weights, 19..20 the demand, 21..24 Cmax; the standard log-interval
    // slider reads slot 11.
    A[0] = Kc[0]; A[1] = Kc[1]; A[2] = Ti[0]; A[3] = Ti[1];
    A[4] = s.m_dSpeed;
    A[5] = s.m_dTime;
    A[6] = s.m_nClockHour; A[7] = s.m_nClockMinute; A[8] = s.m_nClockSecond;
    A[9] = s.m_dTrendSpanReq; A[10] = s.m_dStepInterval; A[11] = s.m_dLogInterval;
    A[12] = s.m_dRunId;
    A[13] = w1; A[14] = w2; A[15] = w3; A[16] = w4; A[17] = w5; A[18] = w6;
    A[19] = demandBase; A[20] = demandNoiseAmp;
    A[21] = Cmax1; A[22] = Cmax2; A[23] = Cmax3; A[24] = Cmax4;
    A[25] = w7;
    PushRecord(m_readoutSetA, m_readoutA, 0);
    // Set B: slots 0..3 are the stock consistencies, 4..7 the outlet and blend consistencies with
    // their setpoints, 8..11 the stock setpoints, 12..19 the low and high limits; slots 20..31 are
    // not written here.
    double* B = m_readoutB;
    B[0] = C1; B[1] = C2; B[2] = C3; B[3] = C4;
    B[4] = C; B[5] = Csp; B[6] = c; B[7] = csp;
    B[8] = C1sp; B[9] = C2sp; B[10] = C3sp; B[11] = C4sp;
    B[12] = cLow; B[13] = r1Low; B[14] = r2Low; B[15] = r3Low;
    B[16] = cHigh; B[17] = r1High; B[18] = r2High; B[19] = r3High;
    PushRecord(m_readoutSetB, m_readoutB, 0);

    const PanelHandle p = m_hPanel;
    // Loop 1 rewrites fsp while autoMode[0] holds, so its slider follows; the blend-consistency
    // slider is tied to autoMode[1] in the same way, and otherwise both are left for the operator
    // unless redrawAll forces them back to their members.
    if (autoMode[0] || redrawAll)
        SetSliderValue(p, m_idFsp, fsp);
    if (autoMode[1] || redrawAll)
        SetSliderValue(p, m_idBlendCsp, csp);
    // Both automatic modes move all eight stock sliders to the values Optimise copied back; in
    // MANUAL they stay where the operator put them until redrawAll is set.
    if (autoNew || autoOld || redrawAll) {
        const double Fs[4] = {F1, F2, F3, F4};
        const double Cs[4] = {C1, C2, C3, C4};
        for (int i = 0; i < 4; ++i)
            SetSliderValue(p, m_idF[i], Fs[i]);
        for (int i = 0; i < 4; ++i)
            SetSliderValue(p, m_idC[i], Cs[i]);
    }
    // Start sets redrawAll on every full start and restart, so after one the operator-only sliders
    // for setpoints, demand, Cmax and stock setpoints are moved once to the values Start chose.
    if (redrawAll) {
        SetSliderValue(p, m_idCsp, Csp);
        SetSliderValue(p, m_idLsp, Lsp);
        SetSliderValue(p, m_idR1sp, r1sp);
        SetSliderValue(p, m_idR2sp, r2sp);
        SetSliderValue(p, m_idR3sp, r3sp);
        SetSliderValue(p, m_idDemandBase, demandBase);
        SetSliderValue(p, m_idDemandNoise, demandNoiseAmp);
        const double Cmax[4] = {Cmax1, Cmax2, Cmax3, Cmax4};
        const double Csps[4] = {C1sp, C2sp, C3sp, C4sp};
        for (int i = 0; i < 4; ++i)
            SetSliderValue(p, m_idCmax[i], Cmax[i]);
        for (int i = 0; i < 4; ++i)
            SetSliderValue(p, m_idCsp4[i], Csps[i]);
    }

    // Speed under PLANT f/b, LAG and LOG buttons (no "a/d" buttons on this panel);
    // the tail also clears redrawAll, which nothing below reads.
    const cDisplayTail tail{p, m_idSpeed, nullptr, nullptr, 0, m_idLag, m_idLog, kNormal, m_idNoFilter};
    UpdateDisplayTail(tail, redrawAll);

    // Blink: the phase turns at most once per wall second; in the pale phase the flags
    // themselves are cleared, and the next Step sets the standing ones again.
    const double now = static_cast<double>(ClockNow());
    // The phase turns when more than 0.333 has passed since tBlink; for example with tBlink at 10
    // and a reading of 11 it turns and tBlink becomes 11, and a second call still reading 11
    // leaves it.
    if (now - tBlink > 0.333) {
        blinkOn = !blinkOn;
        tBlink = now;
    }
    // UpdateIndicators never sets unconverged, Optimise does; once cleared here its lamp stays
    // normal until the next optimiser run reports it again, and that run receives the cleared
    // value as p.unconverged.
    if (blinkOn) {
        for (int i = 0; i < 4; ++i)
            atBoundC[i] = atBoundF[i] = atLow[i] = atHigh[i] = belowLow[i] = aboveHigh[i] = false;
        unconverged = false;
    }

    // Red when UpdateIndicators found the stock consistency at 0, its span or its Cmax, or the
    // stock flow at 0 or its span.
    for (int i = 0; i < 4; ++i) {
        SetControlColour(p, m_idLampC[i], atBoundC[i] ? kLampAlarm : kNormal, 0);
        SetControlColour(p, m_idLampF[i], atBoundF[i] ? kLampAlarm : kNormal, 0);
    }
    // The on-limit flag is tested first, so a value flagged both on and past a limit shows green;
    // a value only past it shows red, otherwise kNormal.
    for (int i = 0; i < 4; ++i) {
        SetControlColour(p, m_idLampLow[i], atLow[i] ? kLampAtLimit : belowLow[i] ? kLampAlarm : kNormal, 0);
        SetControlColour(p, m_idLampHigh[i], atHigh[i] ? kLampAtLimit : aboveHigh[i] ? kLampAlarm : kNormal, 0);
    }
    SetControlColour(p, m_idLampUnconv, unconverged ? kLampUnconverged : kNormal, 0);
    // The next call therefore moves only the sliders tied to automatic action, until Start sets
    // redrawAll again.
    redrawAll = false;
}

// ---- panel -------------------------------------------------------------------------------

void cPSH::CreatePanel(PanelHandle panel, DrawContext dc)
{
    // Frame: 27 trend channels, two readout sets of 32, a taller value column and legend.
    static const char* const kLabels[kTrendChannels] = {
        "C*10", "Csp*10", "L", "Lsp", "F", "c*10", "csp*10", "f", "fsp", "r1", "r1sp", "r2", "r2sp", "r3",
        "r3sp", "F1", "F2", "F3", "F4", "C1*10", "C2*10", "C3*10", "C4*10", "C1sp*10", "C2sp*10", "C3sp*10",
        "C4sp*10"};
    // Colours, widths and styles are per channel in kLabels order; a change to the channel list
    // must change all four tables and the values array in UpdateTrends together.
    static const int kColours[kTrendChannels] = {10, 9, 12, 13, 17, 3, 2, 8, 14, 16, 17, 19, 14, 13,
                                                 12, 2, 10, 9, 13, 11, 9, 6, 18, 3, 8, 19, 1};
    static const int kWidths[kTrendChannels] = {3, 2, 3, 2, 2, 3, 2, 2, 2, 3, 2, 3, 2, 3,
                                                2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2};
    static const int kStyles[kTrendChannels] = {};
    // Both readout sets are sized kReadoutSlots, the same size as m_readoutA and m_readoutB, and
    // the channel count matches m_trend.
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "PSH_03.wmf", kReadoutSlots};
    frame.valueColumn = {0.322, 0.38, 0.358, 0.85};
    frame.legend = {0.358, 0.38, 0.406, 0.85};
    frame.columnFontPoints = 7;
    frame.endFontPoints = 10;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSetA);
    // Set B must exist before the rows below are built, because each row copies the handle held in
    // m_readoutSetB into its readouts; built earlier, they would keep the handle the member held
    // before.
    m_readoutSetB = CreateDataSet("", kReadoutSlots, "", nullptr, 0);

    // Application sliders, each with its readouts in the places of the readout table
    // (no readout of the row's own: slot -1).
    const cSliderRow rows[] = {
        {.rect = {0.5, 0.82, 0.51, 0.92}, .colour = RGB(255, 204, 0), .end1 = CSpan, .end2 = 0, .resolution = 0.01,
         .divisions = 0.1, .initial = Csp, .callback = OnSetCsp, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idCsp,
         .before = {{.set = m_readoutSetB, .slot = 4, .rect = {0.515, 0.85, 0.555, 0.88}, .style = kValue, .width = 5,
                     .decimals = 3}},
         .nBefore = 1,
         .after = {{.set = m_readoutSetB, .slot = 5, .rect = {0.515, 0.815, 0.555, 0.845}, .style = kSetpoint,
                    .width = 5, .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.97, 0.823, 0.985, 0.917}, .colour = RGB(255, 255, 102), .end1 = LSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = Lsp, .callback = OnSetLsp, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idLsp,
         .before = {{.set = m_trendSet, .slot = 2, .rect = {0.954, 0.957, 0.994, 0.987}, .style = kValue, .width = 5,
                     .decimals = 1}},
         .nBefore = 1,
         .after = {{.set = m_trendSet, .slot = 3, .rect = {0.954, 0.922, 0.994, 0.952}, .style = kSetpoint, .width = 5,
                    .decimals = 1},
                   {.set = m_trendSet, .slot = 4, .rect = {0.55, 0.957, 0.59, 0.987}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 2},
        {.rect = {0.775, 0.59, 0.79, 0.695}, .colour = RGB(255, 204, 0), .end1 = cSpan, .end2 = 0, .resolution = 0.01,
         .divisions = 0.1, .initial = csp, .callback = OnSetBlendCsp, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = true, .id = &m_idBlendCsp,
         .before = {{.set = m_readoutSetB, .slot = 6, .rect = {0.775, 0.735, 0.815, 0.765}, .style = kValue, .width = 5,
                     .decimals = 3}},
         .nBefore = 1,
         .after = {{.set = m_readoutSetB, .slot = 7, .rect = {0.775, 0.7, 0.815, 0.73}, .style = kSetpoint, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.83, 0.59, 0.85, 0.695}, .colour = RGB(0, 255, 255), .end1 = fSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = fsp, .callback = OnSetTotalFsp, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = true, .id = &m_idFsp,
         .before = {{.set = m_trendSet, .slot = 7, .rect = {0.82, 0.735, 0.86, 0.765}, .style = kValue, .width = 5,
                     .decimals = 1}},
         .nBefore = 1,
         .after = {{.set = m_trendSet, .slot = 8, .rect = {0.82, 0.7, 0.86, 0.73}, .style = kSetpoint, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.865, 0.59, 0.88, 0.695}, .colour = RGB(255, 153, 255), .end1 = r1Span, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = r1sp, .callback = OnSetR1sp, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idR1sp,
         .before = {{.set = m_trendSet, .slot = 9, .rect = {0.865, 0.735, 0.905, 0.765}, .style = kValue, .width = 5,
                     .decimals = 2}},
         .nBefore = 1,
         .after = {{.set = m_trendSet, .slot = 10, .rect = {0.865, 0.7, 0.905, 0.73}, .style = kSetpoint, .width = 5,
                    .decimals = 2}},
         .nAfter = 1},
        {.rect = {0.91, 0.59, 0.925, 0.695}, .colour = RGB(255, 153, 255), .end1 = r2Span, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = r2sp, .callback = OnSetR2sp, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idR2sp,
         .before = {{.set = m_trendSet, .slot = 11, .rect = {0.91, 0.735, 0.95, 0.765}, .style = kValue, .width = 5,
                     .decimals = 2}},
         .nBefore = 1,
         .after = {{.set = m_trendSet, .slot = 12, .rect = {0.91, 0.7, 0.95, 0.73}, .style = kSetpoint, .width = 5,
                    .decimals = 2}},
         .nAfter = 1},
        {.rect = {0.953, 0.59, 0.968, 0.695}, .colour = RGB(255, 153, 255), .end1 = r3Span, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = r3sp, .callback = OnSetR3sp, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idR3sp,
         .before = {{.set = m_trendSet, .slot = 13, .rect = {0.953, 0.735, 0.993, 0.765}, .style = kValue, .width = 5,
                     .decimals = 2}},
         .nBefore = 1,
         .after = {{.set = m_trendSet, .slot = 14, .rect = {0.953, 0.7, 0.993, 0.73}, .style = kSetpoint, .width = 5,
                    .decimals = 2}},
         .nAfter = 1},
        {.rect = {0.595, 0.275, 0.68, 0.29}, .colour = RGB(102, 204, 255), .end1 = 0, .end2 = F1Span, .resolution = 0.1,
         .divisions = 1, .initial = F1, .callback = OnSetF1, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idF[0], .before = {}, .nBefore = 0,
         .after = {{.set = m_trendSet, .slot = 15, .rect = {0.595, 0.235, 0.635, 0.265}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.595, 0.465, 0.68, 0.48}, .colour = RGB(102, 204, 255), .end1 = 0, .end2 = F2Span, .resolution = 0.1,
         .divisions = 1, .initial = F2, .callback = OnSetF2, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idF[1], .before = {}, .nBefore = 0,
         .after = {{.set = m_trendSet, .slot = 16, .rect = {0.595, 0.425, 0.635, 0.455}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.595, 0.655, 0.68, 0.67}, .colour = RGB(102, 204, 255), .end1 = 0, .end2 = F3Span, .resolution = 0.1,
         .divisions = 1, .initial = F3, .callback = OnSetF3, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idF[2], .before = {}, .nBefore = 0,
         .after = {{.set = m_trendSet, .slot = 17, .rect = {0.595, 0.615, 0.635, 0.645}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.595, 0.845, 0.68, 0.86}, .colour = RGB(102, 204, 255), .end1 = 0, .end2 = F4Span, .resolution = 0.1,
         .divisions = 1, .initial = F4, .callback = OnSetF4, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = &m_idF[3], .before = {}, .nBefore = 0,
         .after = {{.set = m_trendSet, .slot = 18, .rect = {0.595, 0.805, 0.635, 0.835}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.62, 0.138, 0.705, 0.153}, .colour = RGB(255, 255, 204), .end1 = 0, .end2 = C1Span,
         .resolution = 0.01, .divisions = 0.1, .initial = C1, .callback = OnSetC1, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idC[0], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetB, .slot = 0, .rect = {0.665, 0.16, 0.705, 0.19}, .style = kValue, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.62, 0.328, 0.705, 0.343}, .colour = RGB(255, 255, 204), .end1 = 0, .end2 = C2Span,
         .resolution = 0.01, .divisions = 0.1, .initial = C2, .callback = OnSetC2, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idC[1], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetB, .slot = 1, .rect = {0.665, 0.35, 0.705, 0.38}, .style = kValue, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.62, 0.518, 0.705, 0.533}, .colour = RGB(255, 255, 204), .end1 = 0, .end2 = C3Span,
         .resolution = 0.01, .divisions = 0.1, .initial = C3, .callback = OnSetC3, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idC[2], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetB, .slot = 2, .rect = {0.665, 0.54, 0.705, 0.57}, .style = kValue, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.62, 0.708, 0.705, 0.723}, .colour = RGB(255, 255, 204), .end1 = 0, .end2 = C4Span,
         .resolution = 0.01, .divisions = 0.1, .initial = C4, .callback = OnSetC4, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idC[3], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetB, .slot = 3, .rect = {0.665, 0.73, 0.705, 0.76}, .style = kValue, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.62, 0.123, 0.705, 0.138}, .colour = RGB(255, 204, 255), .end1 = 1e-05, .end2 = C1Span,
         .resolution = 0.01, .divisions = 0.1, .initial = C1sp, .callback = OnSetC1sp, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idCsp4[0], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetB, .slot = 8, .rect = {0.708, 0.16, 0.748, 0.19}, .style = kSetpoint, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.62, 0.313, 0.705, 0.328}, .colour = RGB(255, 204, 255), .end1 = 1e-05, .end2 = C2Span,
         .resolution = 0.01, .divisions = 0.1, .initial = C2sp, .callback = OnSetC2sp, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idCsp4[1], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetB, .slot = 9, .rect = {0.708, 0.35, 0.748, 0.38}, .style = kSetpoint, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.62, 0.503, 0.705, 0.518}, .colour = RGB(255, 204, 255), .end1 = 1e-05, .end2 = C3Span,
         .resolution = 0.01, .divisions = 0.1, .initial = C3sp, .callback = OnSetC3sp, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idCsp4[2], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetB, .slot = 10, .rect = {0.708, 0.54, 0.748, 0.57}, .style = kSetpoint,
                    .width = 5, .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.62, 0.693, 0.705, 0.708}, .colour = RGB(255, 204, 255), .end1 = 1e-05, .end2 = C4Span,
         .resolution = 0.01, .divisions = 0.1, .initial = C4sp, .callback = OnSetC4sp, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idCsp4[3], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetB, .slot = 11, .rect = {0.708, 0.73, 0.748, 0.76}, .style = kSetpoint,
                    .width = 5, .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.785, 0.185, 0.847, 0.205}, .colour = RGB(255, 153, 51), .end1 = 0, .end2 = w1Range,
         .resolution = 0.1, .divisions = 1, .initial = w1, .callback = OnSetWeight1, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 13, .rect = {0.85, 0.18, 0.885, 0.21}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.785, 0.22, 0.847, 0.24}, .colour = RGB(255, 153, 51), .end1 = 0, .end2 = w2Range, .resolution = 0.1,
         .divisions = 1, .initial = w2, .callback = OnSetWeight2, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 14, .rect = {0.85, 0.215, 0.885, 0.245}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.785, 0.255, 0.847, 0.275}, .colour = RGB(255, 153, 51), .end1 = 0, .end2 = w3Range,
         .resolution = 0.1, .divisions = 1, .initial = w3, .callback = OnSetWeight3, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 15, .rect = {0.85, 0.25, 0.885, 0.28}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.785, 0.285, 0.847, 0.305}, .colour = RGB(255, 153, 51), .end1 = 0, .end2 = w4Range,
         .resolution = 0.1, .divisions = 1, .initial = w4, .callback = OnSetWeight4, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 16, .rect = {0.85, 0.28, 0.885, 0.31}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.785, 0.32, 0.847, 0.34}, .colour = RGB(255, 153, 51), .end1 = 0, .end2 = w5Range, .resolution = 0.1,
         .divisions = 1, .initial = w5, .callback = OnSetWeight5, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = true, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 17, .rect = {0.85, 0.315, 0.885, 0.345}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.785, 0.355, 0.847, 0.375}, .colour = RGB(255, 153, 51), .end1 = 0, .end2 = w6Range,
         .resolution = 0.1, .divisions = 1, .initial = w6, .callback = OnSetWeight6, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 18, .rect = {0.85, 0.35, 0.885, 0.38}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.785, 0.39, 0.847, 0.41}, .colour = RGB(255, 153, 51), .end1 = 0, .end2 = w7Range,
         .resolution = 0.001, .divisions = 0.02, .initial = w7, .callback = OnSetWeight7, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 25, .rect = {0.85, 0.385, 0.885, 0.415}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.422, 0.83, 0.432, 0.952}, .colour = RGB(0, 255, 255), .end1 = FSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = demandBase, .callback = OnSetDemandBase, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = true, .id = &m_idDemandBase, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 19, .rect = {0.41, 0.957, 0.445, 0.987}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.465, 0.83, 0.475, 0.952}, .colour = RGB(113, 251, 149), .end1 = FSpan, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = demandNoiseAmp, .callback = OnSetDemandNoise, .slot = -1, .readout = {}, .width = 0,
         .decimals = 0, .processValue = true, .id = &m_idDemandNoise, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 20, .rect = {0.45, 0.957, 0.49, 0.987}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.43, 0.13, 0.505, 0.145}, .colour = RGB(102, 204, 255), .end1 = 1e-05, .end2 = C1Span,
         .resolution = 0.01, .divisions = 0.1, .initial = Cmax1, .callback = OnSetCmax1, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idCmax[0], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 21, .rect = {0.51, 0.13, 0.55, 0.16}, .style = kValue, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.43, 0.32, 0.505, 0.335}, .colour = RGB(102, 204, 255), .end1 = 1e-05, .end2 = C2Span,
         .resolution = 0.01, .divisions = 0.1, .initial = Cmax2, .callback = OnSetCmax2, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idCmax[1], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 22, .rect = {0.51, 0.32, 0.55, 0.35}, .style = kValue, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.43, 0.51, 0.505, 0.525}, .colour = RGB(102, 204, 255), .end1 = 1e-05, .end2 = C3Span,
         .resolution = 0.01, .divisions = 0.1, .initial = Cmax3, .callback = OnSetCmax3, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idCmax[2], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 23, .rect = {0.51, 0.51, 0.55, 0.54}, .style = kValue, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
        {.rect = {0.43, 0.7, 0.505, 0.715}, .colour = RGB(102, 204, 255), .end1 = 1e-05, .end2 = C4Span,
         .resolution = 0.01, .divisions = 0.1, .initial = Cmax4, .callback = OnSetCmax4, .slot = -1, .readout = {},
         .width = 0, .decimals = 0, .processValue = true, .id = &m_idCmax[3], .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 24, .rect = {0.51, 0.7, 0.55, 0.73}, .style = kValue, .width = 5,
                    .decimals = 3}},
         .nAfter = 1},
    };
    // The count comes from the array itself, so rows can be added without changing it. Rows with
    // slot -1 have no readout of their own: their values appear through before and after, with
    // nBefore and nAfter giving how many entries are used; the Lsp row shows L from trend slot 2,
    // Lsp from slot 3 and the demand F from slot 4 elsewhere on the panel. Weight rows store no
    // id, so UpdateDisplay never moves them, even on redrawAll.
    CreateSliderGroup(panel, 0, rows, static_cast<int>(sizeof rows / sizeof rows[0]));

    // Tunings: readouts without the process-value flags.
    DefineFont(0, "Arial", 6, 0);
    // Tuning readouts use set A slots 0..3, which UpdateDisplay fills from Kc and Ti. Loop 2's
    // gain slider runs from -100 to 0, so Start's first value of -30 fits, while loop 1's runs
    // 0..100 for its 25.
    const cSliderRow tunings[] = {
        {.rect = {0.898, 0.947, 0.95, 0.962}, .colour = RGB(49, 174, 213), .end1 = 0, .end2 = 100, .resolution = 0.1,
         .divisions = 5, .initial = Kc[0], .callback = OnSetKc1, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = false, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 0, .rect = {0.865, 0.942, 0.895, 0.967}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.676, 0.891, 0.735, 0.909}, .colour = RGB(49, 174, 213), .end1 = -100, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = Kc[1], .callback = OnSetKc2, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = false, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 1, .rect = {0.643, 0.885, 0.673, 0.91}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.898, 0.968, 0.95, 0.983}, .colour = RGB(201, 164, 61), .end1 = 0, .end2 = 2000, .resolution = 1,
         .divisions = 10, .initial = Ti[0], .callback = OnSetTi1, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = false, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 2, .rect = {0.865, 0.963, 0.895, 0.987}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
        {.rect = {0.676, 0.915, 0.738, 0.93}, .colour = RGB(201, 164, 61), .end1 = 0, .end2 = 800, .resolution = 1,
         .divisions = 10, .initial = Ti[1], .callback = OnSetTi2, .slot = -1, .readout = {}, .width = 0, .decimals = 0,
         .processValue = false, .id = nullptr, .before = {}, .nBefore = 0,
         .after = {{.set = m_readoutSetA, .slot = 3, .rect = {0.643, 0.91, 0.673, 0.935}, .style = kValue, .width = 5,
                    .decimals = 1}},
         .nAfter = 1},
    };
    // The count is written out, unlike the group above, so adding a tuning row needs this number
    // changed too.
    CreateSliderGroup(panel, 0, tunings, 4);

    // Shell sliders and the source switch (standard controls, first part).
    DefineFont(0, "Arial", 10, 0);
    // Std binds the shared callbacks to theApp.m_PSH with kNormal as their idle colour; the same
    // set serves both standard-control passes.
    const cStandardCallbackSet cb = Std::Set();
    // This first pass makes the shell sliders and the source switch; reset, exit, step, step mode,
    // LAG, LOG and no-filter are turned off here and left to the second pass.
    cStandardLayout first;
    first.normalColour = kNormal;
    // trendSpanMax is 7200 both as a member default and after every full start or restart.
    first.trendSpan.end2 = trendSpanMax;
    first.speed.end2 = 100;
    first.logInterval.end2 = 120;
    // Slot 11 of set A is the shell's log interval, written by UpdateDisplay.
    first.logInterval.slot = 11;
    first.stepInterval.end2 = 120;
    first.source.rect = {0.33, 0.24, 0.38, 0.33};
    first.sourceLayout = 0;
    first.clockReadouts = false;
    first.reset.present = first.exit.present = first.step.present = first.stepMode.present = false;
    first.lag.present = first.log.present = first.noFilter.present = false;
    cStandardIds ids1;
    // From this pass only the speed id is kept, for the display tail in UpdateDisplay.
    CreateStandardControls(panel, m_readoutSetA, first, cb, nullptr, nullptr, ids1);
    m_idSpeed = ids1.speed;

    // Optimiser mode and the two loop switches.
    static constexpr auto kModeLabels = LabelBlock("AUTO-NEW", "MANUAL", "AUTO-OLD");
    // The switch gets three positions labelled in kOptimiserColours order and is then set to the
    // current mode, so a panel built after a mode change opens on that mode.
    const int idMode = CreateSwitch(panel, &cPSH::OnOptimiserMode, 0, 0.33, 0.14, 0.38, 0.23, kNormal, 3, 0,
                                    kModeLabels.data(), 0);
    // OptimiserPosition is called twice, once for the position and once for the colour index; both
    // calls read the same flags and agree.
    ShowPosition(panel, idMode, OptimiserPosition(*this), kOptimiserColours[OptimiserPosition(*this)]);
    static constexpr auto kLoopLabels = LabelBlock("AUTO", "MANUAL");
    const cRect loopRects[2] = {{0.92, 0.855, 0.96, 0.915}, {0.59, 0.875, 0.63, 0.935}};
    const PanelCallback loopCallbacks[2] = {&cPSH::OnAutoManual1, &cPSH::OnAutoManual2};
    // Switch k shows position 0 for AUTO and 1 for MANUAL, coloured from kAutoManualColours, and
    // its callback acts on the same autoMode[k].
    for (int k = 0; k < 2; ++k) {
        const cRect& r = loopRects[k];
        const int id = CreateSwitch(panel, loopCallbacks[k], 0, r.x1, r.y1, r.x2, r.y2, kNormal, 2, 0,
                                    kLoopLabels.data(), 0);
        const int position = autoMode[k] ? 0 : 1;
        ShowPosition(panel, id, position, kAutoManualColours[position]);
    }

    // Clock readouts and the seven buttons (standard controls, second part).
    cStandardLayout second;
    // This pass turns off every control the first pass made and adds the clock readouts and
    // buttons; lag and log keep the layout's own settings, and their ids are read back below.
    second.normalColour = kNormal;
    second.trendSpan.present = second.speed.present = second.logInterval.present = false;
    second.stepInterval.present = false;
    second.source.present = false;
    second.reset = {true, {0.84, 0.01, 0.88, 0.04}, RGB(255, 153, 204)};
    second.exit = {true, {0.84, 0.05, 0.88, 0.09}, RGB(255, 0, 0)};
    second.step = {true, {0.79, 0.05, 0.835, 0.09}, RGB(0, 255, 0)};
    second.stepMode = {true, {0.79, 0.01, 0.835, 0.04}, kNormalColour};
    second.noFilter = {true, {0.33, 0.335, 0.38, 0.375}, kNormalColour};
    cStandardIds ids2;
    CreateStandardControls(panel, m_readoutSetA, second, cb, nullptr, nullptr, ids2);
    // These three ids go to the display tail in UpdateDisplay together with m_idSpeed.
    m_idLag = ids2.lag;
    m_idLog = ids2.log;
    m_idNoFilter = ids2.noFilter;

    // Lamps: stock consistencies, stock flows, low and high limits of c, r1, r2, r3.
    DefineFont(0, "Arial", 8, 0);
    // Each lamp sits beside its slider: C lamps at the end of the C1..C4 rows, F lamps at the end
    // of F1..F4, and limit lamps beside the c, r1, r2 and r3 setpoint sliders, LOW below and HIGH
    // above.
    const cRect lampC[4] = {{0.705, 0.132, 0.73, 0.157}, {0.705, 0.322, 0.73, 0.347},
                            {0.705, 0.512, 0.73, 0.537}, {0.705, 0.702, 0.73, 0.727}};
    const cRect lampF[4] = {{0.68, 0.27, 0.705, 0.295}, {0.68, 0.46, 0.705, 0.485},
                            {0.68, 0.65, 0.705, 0.675}, {0.68, 0.84, 0.705, 0.865}};
    const cRect lampLow[4] = {{0.79, 0.67, 0.815, 0.695}, {0.88, 0.67, 0.905, 0.695},
                              {0.925, 0.67, 0.95, 0.695}, {0.968, 0.67, 0.993, 0.695}};
    const cRect lampHigh[4] = {{0.79, 0.59, 0.815, 0.615}, {0.88, 0.59, 0.905, 0.615},
                               {0.925, 0.59, 0.95, 0.615}, {0.968, 0.59, 0.993, 0.615}};
    // Ids are stored by index, so lamp i belongs to stock i or, for the limit lamps, to c, r1, r2,
    // r3 in that order; UpdateDisplay colours them by the same index.
    for (int i = 0; i < 4; ++i)
        m_idLampC[i] = CreateLamp(panel, lampC[i], "LO/HI");
    for (int i = 0; i < 4; ++i)
        m_idLampF[i] = CreateLamp(panel, lampF[i], "LO/HI");
    for (int i = 0; i < 4; ++i)
        m_idLampLow[i] = CreateLamp(panel, lampLow[i], "LOW");
    for (int i = 0; i < 4; ++i)
        m_idLampHigh[i] = CreateLamp(panel, lampHigh[i], "HIGH");

    // Limits: readouts only (no sliders), in the limit style.
    const DataSetHandle B = m_readoutSetB;
    // Slots 12..15 hold the low limits and 16..19 the high ones, which UpdateDisplay writes into
    // set B; each readout sits between its column's HIGH and LOW lamps.
    const cRowReadout limits[8] = {
        {B, 12, {0.79, 0.645, 0.815, 0.67}, kLimit, 5, 1},   {B, 13, {0.88, 0.645, 0.905, 0.67}, kLimit, 5, 1},
        {B, 14, {0.925, 0.645, 0.95, 0.67}, kLimit, 5, 1},  {B, 15, {0.968, 0.645, 0.993, 0.67}, kLimit, 5, 1},
        {B, 16, {0.79, 0.615, 0.815, 0.64}, kLimit, 5, 1},   {B, 17, {0.88, 0.615, 0.905, 0.64}, kLimit, 5, 1},
        {B, 18, {0.925, 0.615, 0.95, 0.64}, kLimit, 5, 1},  {B, 19, {0.968, 0.615, 0.993, 0.64}, kLimit, 5, 1},
    };
    // No setter for the limits appears in this file, so these readouts show the values Start gave
    // cLow to r3High.
    for (const cRowReadout& ro : limits)
        CreateRowReadout(panel, ro, false, 9);

    // Beside the optimiser's title, in the trend strip with its mode switch.
    m_idLampUnconv = CreateLamp(panel, {0.371, 0.109, 0.404, 0.137}, "UNCONV");
}

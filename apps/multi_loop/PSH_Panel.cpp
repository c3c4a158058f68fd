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

constexpr COLORREF kNormal = RGB(204, 255, 255);
constexpr COLORREF kLampAlarm = RGB(255, 0, 0);
constexpr COLORREF kLampAtLimit = RGB(0, 255, 0);
constexpr COLORREF kLampUnconverged = RGB(255, 255, 0);

cPSH& App() { return theApp.m_PSH; }

// The standard callbacks and the value setters, under the names of this panel.
using Std = cStandardCallbacks<&CKestrelApp::m_PSH, kNormal>;
template <auto Field>
constexpr PanelCallback Set = &OnSetValue<&CKestrelApp::m_PSH, Field>;
template <auto Field, int Index>
constexpr PanelCallback SetAt = &OnSetValue<&CKestrelApp::m_PSH, Field, Index>;

const PanelCallback OnSetCsp = Set<&cPSH::Csp>;
const PanelCallback OnSetLsp = Set<&cPSH::Lsp>;
const PanelCallback OnSetBlendCsp = Set<&cPSH::csp>;
const PanelCallback OnSetTotalFsp = Set<&cPSH::fsp>;
const PanelCallback OnSetR1sp = Set<&cPSH::r1sp>;
const PanelCallback OnSetR2sp = Set<&cPSH::r2sp>;
const PanelCallback OnSetR3sp = Set<&cPSH::r3sp>;
const PanelCallback OnSetF1 = Set<&cPSH::F1>;
const PanelCallback OnSetF2 = Set<&cPSH::F2>;
const PanelCallback OnSetF3 = Set<&cPSH::F3>;
const PanelCallback OnSetF4 = Set<&cPSH::F4>;
const PanelCallback OnSetC1 = Set<&cPSH::C1>;
const PanelCallback OnSetC2 = Set<&cPSH::C2>;
const PanelCallback OnSetC3 = Set<&cPSH::C3>;
const PanelCallback OnSetC4 = Set<&cPSH::C4>;
const PanelCallback OnSetC1sp = Set<&cPSH::C1sp>;
const PanelCallback OnSetC2sp = Set<&cPSH::C2sp>;
const PanelCallback OnSetC3sp = Set<&cPSH::C3sp>;
const PanelCallback OnSetC4sp = Set<&cPSH::C4sp>;
const PanelCallback OnSetWeight1 = Set<&cPSH::w1>;
const PanelCallback OnSetWeight2 = Set<&cPSH::w2>;
const PanelCallback OnSetWeight3 = Set<&cPSH::w3>;
const PanelCallback OnSetWeight4 = Set<&cPSH::w4>;
const PanelCallback OnSetWeight5 = Set<&cPSH::w5>;
const PanelCallback OnSetWeight6 = Set<&cPSH::w6>;
const PanelCallback OnSetWeight7 = Set<&cPSH::w7>;
const PanelCallback OnSetDemandBase = Set<&cPSH::demandBase>;
const PanelCallback OnSetDemandNoise = Set<&cPSH::demandNoiseAmp>;
const PanelCallback OnSetCmax1 = Set<&cPSH::Cmax1>;
const PanelCallback OnSetCmax2 = Set<&cPSH::Cmax2>;
const PanelCallback OnSetCmax3 = Set<&cPSH::Cmax3>;
const PanelCallback OnSetCmax4 = Set<&cPSH::Cmax4>;
const PanelCallback OnSetKc1 = SetAt<&cPSH::Kc, 0>;
const PanelCallback OnSetKc2 = SetAt<&cPSH::Kc, 1>;
const PanelCallback OnSetTi1 = SetAt<&cPSH::Ti, 0>;
const PanelCallback OnSetTi2 = SetAt<&cPSH::Ti, 1>;

// Readout styles: measured and manipulated values, setpoints, limits.
constexpr int kValue = 7;
constexpr int kSetpoint = 13;
constexpr int kLimit = 17;

// Shows the switch at its position in its colour.
void ShowPosition(PanelHandle panel, int id, int position, COLORREF colour)
{
    SetControlState(panel, id, position);
    SetControlColour(panel, id, colour, position);
}

const COLORREF kOptimiserColours[3] = {RGB(51, 204, 51), RGB(204, 102, 0), RGB(153, 102, 255)};

int OptimiserPosition(const cPSH& a) { return a.manualBlend ? 1 : a.autoOld ? 2 : 0; }

int CreateLamp(PanelHandle panel, const cRect& r, const char* label)
{
    return CreateButton(panel, &cPSH::OnIndicator, 1, 0, r.x1, r.y1, r.x2, r.y2, kNormal, label, 0);
}

} // namespace

// ---- own callbacks ---------------------------------------------------------------------

int cPSH::OnOptimiserMode(PanelHandle panel, int id, std::intptr_t value, int previous)
{
    cPSH& a = App();
    const int p = MoveSwitch(panel, id, static_cast<int>(value), previous, kNormal, kOptimiserColours, 3);
    a.autoNew = (p == 0);
    a.manualBlend = (p == 1);
    a.autoOld = (p == 2);
    return 1;
}

int cPSH::OnAutoManual1(PanelHandle panel, int id, std::intptr_t value, int previous)
{
    return StandardOnAutoManual(panel, id, value, previous, App().autoMode[0], kNormal);
}

int cPSH::OnAutoManual2(PanelHandle panel, int id, std::intptr_t value, int previous)
{
    return StandardOnAutoManual(panel, id, value, previous, App().autoMode[1], kNormal);
}

int cPSH::OnIndicator(PanelHandle, int, std::intptr_t, int)
{
    return 1;
}

// ---- trends and display ----------------------------------------------------------------

void cPSH::UpdateTrends()
{
    const double v[kTrendChannels] = {
        10 * C, 10 * Csp, L, Lsp, F, 10 * c, 10 * csp, f, fsp,
        r1, r1sp, r2, r2sp, r3, r3sp, F1, F2, F3, F4,
        10 * C1, 10 * C2, 10 * C3, 10 * C4, 10 * C1sp, 10 * C2sp, 10 * C3sp, 10 * C4sp,
    };
    for (int i = 0; i < kTrendChannels; ++i)
        m_trend[i] = v[i];
    PushRecord(m_trendSet, m_trend, 0);
}

void cPSH::UpdateDisplay()
{
    CKestrelApp& s = theApp;
    double* A = m_readoutA;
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
    double* B = m_readoutB;
    B[0] = C1; B[1] = C2; B[2] = C3; B[3] = C4;
    B[4] = C; B[5] = Csp; B[6] = c; B[7] = csp;
    B[8] = C1sp; B[9] = C2sp; B[10] = C3sp; B[11] = C4sp;
    B[12] = cLow; B[13] = r1Low; B[14] = r2Low; B[15] = r3Low;
    B[16] = cHigh; B[17] = r1High; B[18] = r2High; B[19] = r3High;
    PushRecord(m_readoutSetB, m_readoutB, 0);

    const PanelHandle p = m_hPanel;
    if (autoMode[0] || redrawAll)
        SetSliderValue(p, m_idFsp, fsp);
    if (autoMode[1] || redrawAll)
        SetSliderValue(p, m_idBlendCsp, csp);
    if (autoNew || autoOld || redrawAll) {
        const double Fs[4] = {F1, F2, F3, F4};
        const double Cs[4] = {C1, C2, C3, C4};
        for (int i = 0; i < 4; ++i)
            SetSliderValue(p, m_idF[i], Fs[i]);
        for (int i = 0; i < 4; ++i)
            SetSliderValue(p, m_idC[i], Cs[i]);
    }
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
    const cDisplayTail tail{p, m_idSpeed, nullptr, nullptr, 0, m_idLag, m_idLog, kNormal};
    UpdateDisplayTail(tail, redrawAll);

    // Blink: the phase turns at most once per wall second; in the pale phase the flags
    // themselves are cleared, and the next Step sets the standing ones again.
    const double now = static_cast<double>(ClockNow());
    if (now - tBlink > 0.333) {
        blinkOn = !blinkOn;
        tBlink = now;
    }
    if (blinkOn) {
        for (int i = 0; i < 4; ++i)
            atBoundC[i] = atBoundF[i] = atLow[i] = atHigh[i] = belowLow[i] = aboveHigh[i] = false;
        unconverged = false;
    }

    for (int i = 0; i < 4; ++i) {
        SetControlColour(p, m_idLampC[i], atBoundC[i] ? kLampAlarm : kNormal, 0);
        SetControlColour(p, m_idLampF[i], atBoundF[i] ? kLampAlarm : kNormal, 0);
    }
    for (int i = 0; i < 4; ++i) {
        SetControlColour(p, m_idLampLow[i], atLow[i] ? kLampAtLimit : belowLow[i] ? kLampAlarm : kNormal, 0);
        SetControlColour(p, m_idLampHigh[i], atHigh[i] ? kLampAtLimit : aboveHigh[i] ? kLampAlarm : kNormal, 0);
    }
    SetControlColour(p, m_idLampUnconv, unconverged ? kLampUnconverged : kNormal, 0);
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
    static const int kColours[kTrendChannels] = {10, 9, 12, 13, 17, 3, 2, 8, 14, 16, 17, 19, 14, 13,
                                                 12, 2, 10, 9, 13, 11, 9, 6, 18, 3, 8, 19, 1};
    static const int kWidths[kTrendChannels] = {3, 2, 3, 2, 2, 3, 2, 2, 2, 3, 2, 3, 2, 3,
                                                2, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2};
    static const int kStyles[kTrendChannels] = {};
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "PSH_03.wmf", kReadoutSlots};
    frame.valueColumn = {0.322, 0.38, 0.358, 0.85};
    frame.legend = {0.358, 0.38, 0.406, 0.85};
    frame.columnFontPoints = 7;
    frame.endFontPoints = 10;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSetA);
    m_readoutSetB = CreateDataSet("", kReadoutSlots, "", nullptr, 0);

    // Application sliders, each with its readouts in the places of the readout table
    // (no readout of the row's own: slot -1).
    const cSliderRow rows[] = {
        {{0.5, 0.82, 0.51, 0.92}, RGB(255, 204, 0), CSpan, 0, 0.01, 0.1, Csp, OnSetCsp,
         -1, {}, 0, 0, true, &m_idCsp,
         {{m_readoutSetB, 4, {0.515, 0.85, 0.555, 0.88}, kValue, 5, 3}}, 1,
         {{m_readoutSetB, 5, {0.515, 0.815, 0.555, 0.845}, kSetpoint, 5, 3}}, 1},
        {{0.97, 0.823, 0.985, 0.925}, RGB(255, 255, 102), LSpan, 0, 0.1, 1, Lsp, OnSetLsp,
         -1, {}, 0, 0, true, &m_idLsp,
         {{m_trendSet, 2, {0.955, 0.965, 0.995, 0.995}, kValue, 5, 1}}, 1,
         {{m_trendSet, 3, {0.955, 0.93, 0.995, 0.96}, kSetpoint, 5, 1},
          {m_trendSet, 4, {0.55, 0.965, 0.59, 0.995}, kValue, 5, 1}}, 2},
        {{0.775, 0.59, 0.79, 0.695}, RGB(255, 204, 0), cSpan, 0, 0.01, 0.1, csp, OnSetBlendCsp,
         -1, {}, 0, 0, true, &m_idBlendCsp,
         {{m_readoutSetB, 6, {0.775, 0.735, 0.815, 0.765}, kValue, 5, 3}}, 1,
         {{m_readoutSetB, 7, {0.775, 0.7, 0.815, 0.73}, kSetpoint, 5, 3}}, 1},
        {{0.83, 0.59, 0.85, 0.695}, RGB(0, 255, 255), fSpan, 0, 0.1, 1, fsp, OnSetTotalFsp,
         -1, {}, 0, 0, true, &m_idFsp,
         {{m_trendSet, 7, {0.82, 0.735, 0.86, 0.765}, kValue, 5, 1}}, 1,
         {{m_trendSet, 8, {0.82, 0.7, 0.86, 0.73}, kSetpoint, 5, 1}}, 1},
        {{0.865, 0.59, 0.88, 0.695}, RGB(255, 153, 255), r1Span, 0, 0.1, 1, r1sp, OnSetR1sp,
         -1, {}, 0, 0, true, &m_idR1sp,
         {{m_trendSet, 9, {0.865, 0.735, 0.905, 0.765}, kValue, 5, 2}}, 1,
         {{m_trendSet, 10, {0.865, 0.7, 0.905, 0.73}, kSetpoint, 5, 2}}, 1},
        {{0.91, 0.59, 0.925, 0.695}, RGB(255, 153, 255), r2Span, 0, 0.1, 1, r2sp, OnSetR2sp,
         -1, {}, 0, 0, true, &m_idR2sp,
         {{m_trendSet, 11, {0.91, 0.735, 0.95, 0.765}, kValue, 5, 2}}, 1,
         {{m_trendSet, 12, {0.91, 0.7, 0.95, 0.73}, kSetpoint, 5, 2}}, 1},
        {{0.955, 0.59, 0.97, 0.695}, RGB(255, 153, 255), r3Span, 0, 0.1, 1, r3sp, OnSetR3sp,
         -1, {}, 0, 0, true, &m_idR3sp,
         {{m_trendSet, 13, {0.955, 0.735, 0.995, 0.765}, kValue, 5, 2}}, 1,
         {{m_trendSet, 14, {0.955, 0.7, 0.995, 0.73}, kSetpoint, 5, 2}}, 1},
        {{0.595, 0.275, 0.68, 0.29}, RGB(102, 204, 255), 0, F1Span, 0.1, 1, F1, OnSetF1,
         -1, {}, 0, 0, true, &m_idF[0],
         {}, 0, {{m_trendSet, 15, {0.595, 0.235, 0.635, 0.265}, kValue, 5, 1}}, 1},
        {{0.595, 0.465, 0.68, 0.48}, RGB(102, 204, 255), 0, F2Span, 0.1, 1, F2, OnSetF2,
         -1, {}, 0, 0, true, &m_idF[1],
         {}, 0, {{m_trendSet, 16, {0.595, 0.425, 0.635, 0.455}, kValue, 5, 1}}, 1},
        {{0.595, 0.655, 0.68, 0.67}, RGB(102, 204, 255), 0, F3Span, 0.1, 1, F3, OnSetF3,
         -1, {}, 0, 0, true, &m_idF[2],
         {}, 0, {{m_trendSet, 17, {0.595, 0.615, 0.635, 0.645}, kValue, 5, 1}}, 1},
        {{0.595, 0.845, 0.68, 0.86}, RGB(102, 204, 255), 0, F4Span, 0.1, 1, F4, OnSetF4,
         -1, {}, 0, 0, true, &m_idF[3],
         {}, 0, {{m_trendSet, 18, {0.595, 0.805, 0.635, 0.835}, kValue, 5, 1}}, 1},
        {{0.62, 0.138, 0.705, 0.153}, RGB(255, 255, 204), 0, C1Span, 0.01, 0.1, C1, OnSetC1,
         -1, {}, 0, 0, true, &m_idC[0],
         {}, 0, {{m_readoutSetB, 0, {0.665, 0.16, 0.705, 0.19}, kValue, 5, 3}}, 1},
        {{0.62, 0.328, 0.705, 0.343}, RGB(255, 255, 204), 0, C2Span, 0.01, 0.1, C2, OnSetC2,
         -1, {}, 0, 0, true, &m_idC[1],
         {}, 0, {{m_readoutSetB, 1, {0.665, 0.35, 0.705, 0.38}, kValue, 5, 3}}, 1},
        {{0.62, 0.518, 0.705, 0.533}, RGB(255, 255, 204), 0, C3Span, 0.01, 0.1, C3, OnSetC3,
         -1, {}, 0, 0, true, &m_idC[2],
         {}, 0, {{m_readoutSetB, 2, {0.665, 0.54, 0.705, 0.57}, kValue, 5, 3}}, 1},
        {{0.62, 0.708, 0.705, 0.723}, RGB(255, 255, 204), 0, C4Span, 0.01, 0.1, C4, OnSetC4,
         -1, {}, 0, 0, true, &m_idC[3],
         {}, 0, {{m_readoutSetB, 3, {0.665, 0.73, 0.705, 0.76}, kValue, 5, 3}}, 1},
        {{0.62, 0.123, 0.705, 0.138}, RGB(255, 204, 255), 1e-05, C1Span, 0.01, 0.1, C1sp, OnSetC1sp,
         -1, {}, 0, 0, true, &m_idCsp4[0],
         {}, 0, {{m_readoutSetB, 8, {0.708, 0.16, 0.748, 0.19}, kSetpoint, 5, 3}}, 1},
        {{0.62, 0.313, 0.705, 0.328}, RGB(255, 204, 255), 1e-05, C2Span, 0.01, 0.1, C2sp, OnSetC2sp,
         -1, {}, 0, 0, true, &m_idCsp4[1],
         {}, 0, {{m_readoutSetB, 9, {0.708, 0.35, 0.748, 0.38}, kSetpoint, 5, 3}}, 1},
        {{0.62, 0.503, 0.705, 0.518}, RGB(255, 204, 255), 1e-05, C3Span, 0.01, 0.1, C3sp, OnSetC3sp,
         -1, {}, 0, 0, true, &m_idCsp4[2],
         {}, 0, {{m_readoutSetB, 10, {0.708, 0.54, 0.748, 0.57}, kSetpoint, 5, 3}}, 1},
        {{0.62, 0.693, 0.705, 0.708}, RGB(255, 204, 255), 1e-05, C4Span, 0.01, 0.1, C4sp, OnSetC4sp,
         -1, {}, 0, 0, true, &m_idCsp4[3],
         {}, 0, {{m_readoutSetB, 11, {0.708, 0.73, 0.748, 0.76}, kSetpoint, 5, 3}}, 1},
        {{0.785, 0.185, 0.847, 0.205}, RGB(255, 153, 51), 0, w1Range, 0.1, 1, w1, OnSetWeight1,
         -1, {}, 0, 0, true, nullptr,
         {}, 0, {{m_readoutSetA, 13, {0.85, 0.18, 0.885, 0.21}, kValue, 5, 1}}, 1},
        {{0.785, 0.22, 0.847, 0.24}, RGB(255, 153, 51), 0, w2Range, 0.1, 1, w2, OnSetWeight2,
         -1, {}, 0, 0, true, nullptr,
         {}, 0, {{m_readoutSetA, 14, {0.85, 0.215, 0.885, 0.245}, kValue, 5, 1}}, 1},
        {{0.785, 0.255, 0.847, 0.275}, RGB(255, 153, 51), 0, w3Range, 0.1, 1, w3, OnSetWeight3,
         -1, {}, 0, 0, true, nullptr,
         {}, 0, {{m_readoutSetA, 15, {0.85, 0.25, 0.885, 0.28}, kValue, 5, 1}}, 1},
        {{0.785, 0.285, 0.847, 0.305}, RGB(255, 153, 51), 0, w4Range, 0.1, 1, w4, OnSetWeight4,
         -1, {}, 0, 0, true, nullptr,
         {}, 0, {{m_readoutSetA, 16, {0.85, 0.28, 0.885, 0.31}, kValue, 5, 1}}, 1},
        {{0.785, 0.32, 0.847, 0.34}, RGB(255, 153, 51), 0, w5Range, 0.1, 1, w5, OnSetWeight5,
         -1, {}, 0, 0, true, nullptr,
         {}, 0, {{m_readoutSetA, 17, {0.85, 0.315, 0.885, 0.345}, kValue, 5, 1}}, 1},
        {{0.785, 0.355, 0.847, 0.375}, RGB(255, 153, 51), 0, w6Range, 0.1, 1, w6, OnSetWeight6,
         -1, {}, 0, 0, true, nullptr,
         {}, 0, {{m_readoutSetA, 18, {0.85, 0.35, 0.885, 0.38}, kValue, 5, 1}}, 1},
        {{0.785, 0.39, 0.847, 0.41}, RGB(255, 153, 51), 0, w7Range, 0.001, 0.02, w7, OnSetWeight7,
         -1, {}, 0, 0, true, nullptr,
         {}, 0, {{m_readoutSetA, 25, {0.85, 0.385, 0.885, 0.415}, kValue, 5, 1}}, 1},
        {{0.422, 0.83, 0.432, 0.96}, RGB(0, 255, 255), FSpan, 0, 0.1, 1, demandBase, OnSetDemandBase,
         -1, {}, 0, 0, true, &m_idDemandBase,
         {}, 0, {{m_readoutSetA, 19, {0.41, 0.965, 0.445, 0.995}, kValue, 5, 1}}, 1},
        {{0.465, 0.83, 0.475, 0.96}, RGB(113, 251, 149), FSpan, 0, 0.1, 1, demandNoiseAmp, OnSetDemandNoise,
         -1, {}, 0, 0, true, &m_idDemandNoise,
         {}, 0, {{m_readoutSetA, 20, {0.45, 0.965, 0.49, 0.995}, kValue, 5, 1}}, 1},
        {{0.43, 0.13, 0.505, 0.145}, RGB(102, 204, 255), 1e-05, C1Span, 0.01, 0.1, Cmax1, OnSetCmax1,
         -1, {}, 0, 0, true, &m_idCmax[0],
         {}, 0, {{m_readoutSetA, 21, {0.51, 0.13, 0.55, 0.16}, kValue, 5, 3}}, 1},
        {{0.43, 0.32, 0.505, 0.335}, RGB(102, 204, 255), 1e-05, C2Span, 0.01, 0.1, Cmax2, OnSetCmax2,
         -1, {}, 0, 0, true, &m_idCmax[1],
         {}, 0, {{m_readoutSetA, 22, {0.51, 0.32, 0.55, 0.35}, kValue, 5, 3}}, 1},
        {{0.43, 0.51, 0.505, 0.525}, RGB(102, 204, 255), 1e-05, C3Span, 0.01, 0.1, Cmax3, OnSetCmax3,
         -1, {}, 0, 0, true, &m_idCmax[2],
         {}, 0, {{m_readoutSetA, 23, {0.51, 0.51, 0.55, 0.54}, kValue, 5, 3}}, 1},
        {{0.43, 0.7, 0.505, 0.715}, RGB(102, 204, 255), 1e-05, C4Span, 0.01, 0.1, Cmax4, OnSetCmax4,
         -1, {}, 0, 0, true, &m_idCmax[3],
         {}, 0, {{m_readoutSetA, 24, {0.51, 0.7, 0.55, 0.73}, kValue, 5, 3}}, 1},
    };
    CreateSliderGroup(panel, 0, rows, static_cast<int>(sizeof rows / sizeof rows[0]));

    // Tunings: readouts without the process-value flags.
    DefineFont(0, "Arial", 6, 0);
    const cSliderRow tunings[] = {
        {{0.898, 0.955, 0.95, 0.97}, RGB(49, 174, 213), 0, 100, 0.1, 5, Kc[0], OnSetKc1,
         -1, {}, 0, 0, false, nullptr,
         {}, 0, {{m_readoutSetA, 0, {0.865, 0.95, 0.895, 0.975}, kValue, 5, 1}}, 1},
        {{0.676, 0.891, 0.735, 0.909}, RGB(49, 174, 213), -100, 0, 0.1, 5, Kc[1], OnSetKc2,
         -1, {}, 0, 0, false, nullptr,
         {}, 0, {{m_readoutSetA, 1, {0.643, 0.885, 0.673, 0.91}, kValue, 5, 1}}, 1},
        {{0.898, 0.981, 0.95, 0.996}, RGB(201, 164, 61), 0, 2000, 1, 10, Ti[0], OnSetTi1,
         -1, {}, 0, 0, false, nullptr,
         {}, 0, {{m_readoutSetA, 2, {0.865, 0.975, 0.895, 0.999}, kValue, 5, 1}}, 1},
        {{0.676, 0.915, 0.738, 0.93}, RGB(201, 164, 61), 0, 800, 1, 10, Ti[1], OnSetTi2,
         -1, {}, 0, 0, false, nullptr,
         {}, 0, {{m_readoutSetA, 3, {0.643, 0.91, 0.673, 0.935}, kValue, 5, 1}}, 1},
    };
    CreateSliderGroup(panel, 0, tunings, 4);

    // Shell sliders and the source switch (standard controls, first part).
    DefineFont(0, "Arial", 10, 0);
    const cStandardCallbackSet cb = Std::Set();
    cStandardLayout first;
    first.normalColour = kNormal;
    first.trendSpan.end2 = trendSpanMax;
    first.speed.end2 = 100;
    first.logInterval.end2 = 120;
    first.logInterval.slot = 11;
    first.stepInterval.end2 = 120;
    first.source.rect = {0.33, 0.24, 0.38, 0.33};
    first.sourceLayout = 0;
    first.clockReadouts = false;
    first.reset.present = first.exit.present = first.step.present = first.stepMode.present = false;
    first.lag.present = first.log.present = first.noFilter.present = false;
    cStandardIds ids1;
    CreateStandardControls(panel, m_readoutSetA, first, cb, nullptr, nullptr, ids1);
    m_idSpeed = ids1.speed;

    // Optimiser mode and the two loop switches.
    static constexpr auto kModeLabels = LabelBlock("AUTO-NEW", "MANUAL", "AUTO-OLD");
    const int idMode = CreateSwitch(panel, &cPSH::OnOptimiserMode, 0, 0.33, 0.14, 0.38, 0.23, kNormal, 3, 0,
                                    kModeLabels.data(), 0);
    ShowPosition(panel, idMode, OptimiserPosition(*this), kOptimiserColours[OptimiserPosition(*this)]);
    static constexpr auto kLoopLabels = LabelBlock("AUTO", "MANUAL");
    const cRect loopRects[2] = {{0.92, 0.855, 0.96, 0.915}, {0.59, 0.875, 0.63, 0.935}};
    const PanelCallback loopCallbacks[2] = {&cPSH::OnAutoManual1, &cPSH::OnAutoManual2};
    for (int k = 0; k < 2; ++k) {
        const cRect& r = loopRects[k];
        const int id = CreateSwitch(panel, loopCallbacks[k], 0, r.x1, r.y1, r.x2, r.y2, kNormal, 2, 0,
                                    kLoopLabels.data(), 0);
        const int position = autoMode[k] ? 0 : 1;
        ShowPosition(panel, id, position, kAutoManualColours[position]);
    }

    // Clock readouts and the seven buttons (standard controls, second part).
    cStandardLayout second;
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
    m_idLag = ids2.lag;
    m_idLog = ids2.log;

    // Lamps: stock consistencies, stock flows, low and high limits of c, r1, r2, r3.
    DefineFont(0, "Arial", 8, 0);
    const cRect lampC[4] = {{0.705, 0.132, 0.73, 0.157}, {0.705, 0.322, 0.73, 0.347},
                            {0.705, 0.512, 0.73, 0.537}, {0.705, 0.702, 0.73, 0.727}};
    const cRect lampF[4] = {{0.68, 0.27, 0.705, 0.295}, {0.68, 0.46, 0.705, 0.485},
                            {0.68, 0.65, 0.705, 0.675}, {0.68, 0.84, 0.705, 0.865}};
    const cRect lampLow[4] = {{0.79, 0.67, 0.815, 0.695}, {0.88, 0.67, 0.905, 0.695},
                              {0.925, 0.67, 0.95, 0.695}, {0.97, 0.67, 0.995, 0.695}};
    const cRect lampHigh[4] = {{0.79, 0.59, 0.815, 0.615}, {0.88, 0.59, 0.905, 0.615},
                               {0.925, 0.59, 0.95, 0.615}, {0.97, 0.59, 0.995, 0.615}};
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
    const cRowReadout limits[8] = {
        {B, 12, {0.79, 0.645, 0.815, 0.67}, kLimit, 5, 1},   {B, 13, {0.88, 0.645, 0.905, 0.67}, kLimit, 5, 1},
        {B, 14, {0.925, 0.645, 0.95, 0.67}, kLimit, 5, 1},  {B, 15, {0.97, 0.645, 0.995, 0.67}, kLimit, 5, 1},
        {B, 16, {0.79, 0.615, 0.815, 0.64}, kLimit, 5, 1},   {B, 17, {0.88, 0.615, 0.905, 0.64}, kLimit, 5, 1},
        {B, 18, {0.925, 0.615, 0.95, 0.64}, kLimit, 5, 1},  {B, 19, {0.97, 0.615, 0.995, 0.64}, kLimit, 5, 1},
    };
    for (const cRowReadout& ro : limits)
        CreateRowReadout(panel, ro, false, 9);

    m_idLampUnconv = CreateLamp(panel, {0.38, 0.14, 0.42, 0.17}, "UNCONV");
}

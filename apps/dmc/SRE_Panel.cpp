// SRE: panel, trends, readouts and callbacks. No STEP, no Step Mode, no ENTRY f/b.
#include "apps/dmc/SRE.h"

#include "apps/common/StandardOps.h"
#include "apps/dmc/DmcPracticalPanel.h"
#include "platform/display/Chart.h"

namespace {

constexpr auto kApp = &CKestrelApp::m_SRE;
constexpr COLORREF kOff = cSRE::kNormalColour;
using Standard = cStandardCallbacks<kApp, kOff>;
using Own = cPracticalCallbacks<kApp, kOff>;

constexpr const char* kLabels[cSRE::kTrendChannels] = {"F5sp", "F5  ", "V5  ", "V2  ", "L1  "};
constexpr int kStyles[cSRE::kTrendChannels] = {0, 0, 0, 0, 0};
constexpr int kWidths[cSRE::kTrendChannels] = {3, 3, 3, 3, 3};
constexpr int kColours[cSRE::kTrendChannels] = {12, 14, 13, 10, 15};
constexpr int kLogIntervalSlot = 16;

cStandardLayout Layout(double trendSpanMax)
{
    cStandardLayout l;
    l.normalColour = kOff;
    l.trendSpan.end2 = trendSpanMax;
    l.logInterval.slot = kLogIntervalSlot;
    l.source = {true, {0.60, 0.56, 0.72, 0.60}, kNormalColour};
    l.sourceModelPlant = true;
    l.step.present = false;
    l.stepMode.present = false;
    l.noFilter = {true, {0.76, 0.56, 0.81, 0.60}, kNormalColour};
    return l;
}

const cPracticalPlace kPlace{
    {0.76, 0.40, 0.86, 0.50},
    {0.60, 0.62, 0.72, 0.66},
    {{0.88, 0.40, 0.94, 0.44}, {0.88, 0.46, 0.94, 0.50}, {0.945, 0.405, 0.97, 0.435}, {0.945, 0.465, 0.98, 0.495},
     17, 18, 3, 1, 3, 1, "constrained"},
    {0.83, 0.56, 0.88, 0.60},
    {PidDerivPlace(0.78, 0.10), {}},
};

} // namespace

void cSRE::CreatePanel(PanelHandle panel, DrawContext dc)
{
    m_hPanel = panel;
    const cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "SRE_Prac_01.wmf", kReadoutSlots};
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet);

    DefineFont(0, "Arial", 10, 0);
    const cSliderRow process[] = {
        PracticalVertical({0.50, 0.62, 0.512, 0.84}, slider_colour::kValve, dV5Span, 0.0, 0.1, 10.0, dV5,
                          &OnSetValue<kApp, &cSRE::dV5>, 13, 5, 2, true, &idV5),
        PracticalVertical({0.68, 0.28, 0.692, 0.46}, slider_colour::kValve, dV2Span, 0.0, 0.1, 5.0, dV2,
                          &OnSetValue<kApp, &cSRE::dV2>, 26, 5, 2, true, &idV2),
        PracticalVertical({0.62, 0.28, 0.632, 0.46}, slider_colour::kMeasured, dL1Span, 0.0, 0.001, 0.1, dL1,
                          &OnSetValue<kApp, &cSRE::dL1>, 14, 6, 3, true, &idL1),
        PracticalVertical({0.42, 0.04, 0.432, 0.26}, slider_colour::kSetpoint, dF5Span, 0.0, 0.1, 10.0, dF5sp,
                          &OnSetValue<kApp, &cSRE::dF5sp>, 25, 6, 3, true, &idF5sp),
        PracticalVertical({0.46, 0.04, 0.472, 0.26}, slider_colour::kMeasured, dF5Span, 0.0, 0.001, 0.1, dF5,
                          &OnSetValue<kApp, &cSRE::dF5>, 24, 6, 3, true, &idF5),
    };
    CreateSliderGroup(panel, hReadoutSet, process, sizeof process / sizeof process[0]);

    DefineFont(0, "Arial", 9, 0);
    const cSliderRow dmc[] = {
        PracticalHorizontal({0.80, 0.80, 0.92, 0.83}, slider_colour::kValve, 0.0, 100.0, 0.1, 10.0, dW[0],
                            &OnSetValue<kApp, &cDmcPractical::dW, 0>, 0, 5, 2),
        PracticalHorizontal({0.80, 0.84, 0.92, 0.87}, slider_colour::kSetpoint, 0.0, 100.0, 0.1, 10.0, dLam[0],
                            &OnSetValue<kApp, &cDmcPractical::dLam, 0>, 2, 5, 1),
        PracticalHorizontal({0.80, 0.88, 0.92, 0.91}, RGB(0, 255, 0), 1.0, 3.0, 1.0, 1.0, nM, &Own::OnSetM, 11, 1, 0),
    };
    CreateSliderGroup(panel, hReadoutSet, dmc, sizeof dmc / sizeof dmc[0]);

    CreatePidTuning<kApp, 0>(panel, hReadoutSet, *this, {0.78, 0.10, {20, 21, 22, 23}, 2});

    cStandardCallbackSet callbacks = Standard::Set();
    callbacks.feedbackSource = &Standard::OnModelPlantSource;
    CreatePracticalTail(panel, *this, Layout(dSpanMax), callbacks, kPlace, Own::Set(), kOff);
}

void cSRE::UpdateTrends()
{
    PushValues(hTrendSet, dTrend, dF5sp, dF5, dV5, dV2, dL1);
}

void cSRE::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    double* r = dReadout;
    FillShellReadouts(r);
    r[0] = dW[0];
    r[1] = dFilterWeight;
    r[2] = dLam[0];
    r[3] = 99.0;
    r[11] = nM;
    r[13] = dV5;
    r[14] = dL1;
    r[kLogIntervalSlot] = a.m_dLogInterval;
    r[17] = m_dmc.nLpActiveIndex;
    r[18] = m_dmc.dLpCorrection;
    r[19] = dAlpha;
    r[20] = dKc[0];
    r[21] = dTi[0];
    r[22] = dTd[0];
    r[23] = dTf[0];
    r[24] = dF5;
    r[25] = dF5sp;
    r[26] = dV2;
    PushRecord(hReadoutSet, r, 0);

    if (bAuto || bRedraw) {
        SetSliderValue(m_hPanel, idV5, dV5);
        SetSliderValue(m_hPanel, idV2, dV2);
    }
    if (a.m_bModelFb || a.m_bPlantFb || bRedraw) {
        SetSliderValue(m_hPanel, idL1, dL1);
        SetSliderValue(m_hPanel, idF5, dF5);
    }
    if (bRedraw)
        SetSliderValue(m_hPanel, idF5sp, dF5sp);
    ShowPracticalTail(*this, kOff);
}

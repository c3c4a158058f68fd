// STR: panel, trends, readouts and callbacks.
#include "apps/dmc/STR.h"

#include "apps/common/StandardOps.h"
#include "apps/dmc/DmcPracticalPanel.h"
#include "platform/display/Chart.h"

namespace {

constexpr auto kApp = &CKestrelApp::m_STR;
constexpr COLORREF kOff = cSTR::kNormalColour;
using Standard = cStandardCallbacks<kApp, kOff>;
using Own = cPracticalCallbacks<kApp, kOff>;

constexpr const char* kLabels[cSTR::kTrendChannels] = {"V3 ", "V1   ", "V2   ", "L1  ", "L2  ", "L1sp", "L2sp"};
constexpr int kStyles[cSTR::kTrendChannels] = {0, 0, 0, 0, 0, 0, 0};
constexpr int kWidths[cSTR::kTrendChannels] = {3, 3, 3, 3, 3, 2, 2};
constexpr int kColours[cSTR::kTrendChannels] = {10, 9, 13, 14, 12, 3, 5};
constexpr COLORREF kTuning = RGB(0, 255, 0);

cStandardLayout Layout(double trendSpanMax)
{
    cStandardLayout l;
    l.normalColour = kOff;
    l.trendSpan.end2 = trendSpanMax;
    l.reset = {true, {0.70, 0.02, 0.77, 0.07}, RGB(234, 234, 234)};
    l.exit = {true, {0.79, 0.02, 0.86, 0.07}, RGB(255, 0, 0)};
    l.noFilter = {true, {0.58, 0.38, 0.64, 0.42}, kNormalColour};
    l.source = {true, {0.67, 0.40, 0.83, 0.44}, kNormalColour};
    l.stepMode = {true, {0.923, 0.80, 0.994, 0.84}, kNormalColour};
    l.step = {true, {0.923, 0.86, 0.994, 0.92}, RGB(0, 255, 0)};
    return l;
}

const cPracticalPlace kPlace{
    {0.87, 0.38, 0.97, 0.58},
    {0.67, 0.47, 0.79, 0.51},
    {{0.80, 0.66, 0.87, 0.70}, {0.80, 0.72, 0.87, 0.76}, {0.875, 0.665, 0.90, 0.695}, {0.875, 0.725, 0.91, 0.755},
     21, 22, 3, 1, 3, 1},
    {0.58, 0.44, 0.64, 0.48},
    {PidDerivPlace(0.66, 0.11), PidDerivPlace(0.80, 0.11)},
};

} // namespace

void cSTR::CreatePanel(PanelHandle panel, DrawContext dc)
{
    m_hPanel = panel;
    const cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "STR_Tanks.wmf", kReadoutSlots};
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet);

    DefineFont(0, "Arial", 10, 0);
    const cSliderRow process[] = {
        PracticalVertical({0.53, 0.30, 0.542, 0.48}, slider_colour::kValve, dV3Span, 0.0, 0.1, 10.0, dV3,
                          &OnSetValue<kApp, &cSTR::dV3>, 13, 5, 2, true, &idV3),
        PracticalVertical({0.44, 0.62, 0.452, 0.84}, slider_colour::kValve, dV1Span, 0.0, 0.1, 10.0, dV1,
                          &OnSetValue<kApp, &cSTR::dV1>, 14, 5, 2, true, &idV1),
        PracticalVertical({0.49, 0.62, 0.502, 0.84}, slider_colour::kValve, dV2Span, 0.0, 0.1, 10.0, dV2,
                          &OnSetValue<kApp, &cSTR::dV2>, 15, 5, 2, true, &idV2),
        PracticalVertical({0.42, 0.03, 0.432, 0.22}, slider_colour::kSetpoint, dL1Span, 0.0, 0.1, 10.0, dL1sp,
                          &OnSetValue<kApp, &cSTR::dL1sp>, 18, 6, 3, true, &idL1sp),
        PracticalVertical({0.46, 0.03, 0.472, 0.22}, slider_colour::kMeasured, dL1Span, 0.0, 0.001, 0.1, dL1,
                          &OnSetValue<kApp, &cSTR::dL1>, 16, 6, 3, true, &idL1),
        PracticalVertical({0.42, 0.30, 0.432, 0.49}, slider_colour::kSetpoint, dL2Span, 0.0, 0.1, 10.0, dL2sp,
                          &OnSetValue<kApp, &cSTR::dL2sp>, 19, 6, 3, true, &idL2sp),
        PracticalVertical({0.46, 0.30, 0.472, 0.49}, slider_colour::kMeasured, dL2Span, 0.0, 0.001, 0.1, dL2,
                          &OnSetValue<kApp, &cSTR::dL2>, 17, 6, 3, true, &idL2),
    };
    CreateSliderGroup(panel, hReadoutSet, process, sizeof process / sizeof process[0]);

    DefineFont(0, "Arial", 9, 0);
    const cSliderRow dmc[] = {
        PracticalHorizontal({0.60, 0.62, 0.72, 0.65}, slider_colour::kSetpoint, 0.0, 200.0, 0.1, 1.0, dW[0],
                            &OnSetValue<kApp, &cDmcPractical::dW, 0>, 0, 5, 2),
        PracticalHorizontal({0.60, 0.66, 0.72, 0.69}, slider_colour::kSetpoint, 0.0, 200.0, 0.1, 1.0, dW[1],
                            &OnSetValue<kApp, &cDmcPractical::dW, 1>, 1, 5, 2),
        PracticalHorizontal({0.60, 0.70, 0.72, 0.73}, slider_colour::kValve, 0.0, 200.0, 0.1, 10.0, dLam[0],
                            &OnSetValue<kApp, &cDmcPractical::dLam, 0>, 2, 5, 1),
        PracticalHorizontal({0.60, 0.74, 0.72, 0.77}, slider_colour::kValve, 0.0, 200.0, 0.1, 10.0, dLam[1],
                            &OnSetValue<kApp, &cDmcPractical::dLam, 1>, 3, 5, 1),
        PracticalHorizontal({0.60, 0.78, 0.72, 0.81}, kTuning, 1.0, 3.0, 1.0, 1.0, nM, &Own::OnSetM, 11, 1, 0),
        PracticalHorizontal({0.60, 0.82, 0.72, 0.85}, kTuning, 0.0, 1.0, 0.001, 0.01, dAlpha,
                            &OnSetValue<kApp, &cDmcPractical::dAlpha>, 23, 5, 3),
    };
    CreateSliderGroup(panel, hReadoutSet, dmc, sizeof dmc / sizeof dmc[0]);

    CreatePidTuning<kApp, 0>(panel, hReadoutSet, *this, {0.66, 0.11, {24, 26, 28, 30}, 2});
    CreatePidTuning<kApp, 1>(panel, hReadoutSet, *this, {0.80, 0.11, {25, 27, 29, 31}, 0});

    CreatePracticalTail(panel, *this, Layout(dSpanMax), Standard::Set(), kPlace, Own::Set(), kOff);
}

void cSTR::UpdateTrends()
{
    PushValues(hTrendSet, dTrend, dV3, dV1, dV2, dL1, dL2, dL1sp, dL2sp);
}

void cSTR::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    double* r = dReadout;
    FillShellReadouts(r);
    r[0] = dW[0];
    r[1] = dW[1];
    r[2] = dLam[0];
    r[3] = dLam[1];
    r[11] = nM;
    r[13] = dV3;
    r[14] = dV1;
    r[15] = dV2;
    r[16] = dL1;
    r[17] = dL2;
    r[18] = dL1sp;
    r[19] = dL2sp;
    r[21] = m_dmc.nLpActiveIndex;
    r[22] = m_dmc.dLpCorrection;
    r[23] = dAlpha;
    FillPidReadouts(r, *this);
    PushRecord(hReadoutSet, r, 0);

    if (bAuto || bRedraw) {
        SetSliderValue(m_hPanel, idV1, dV1);
        SetSliderValue(m_hPanel, idV2, dV2);
    }
    if (a.m_bModelFb || a.m_bPlantFb || bRedraw) {
        SetSliderValue(m_hPanel, idL1, dL1);
        SetSliderValue(m_hPanel, idL2, dL2);
    }
    if (bRedraw) {
        SetSliderValue(m_hPanel, idV3, dV3);
        SetSliderValue(m_hPanel, idL1sp, dL1sp);
        SetSliderValue(m_hPanel, idL2sp, dL2sp);
    }
    ShowPracticalTail(*this, kOff);
}

// LLE: panel, trends, readouts and callbacks.
#include "apps/dmc/LLE.h"

#include "apps/common/StandardOps.h"
#include "apps/dmc/DmcPracticalPanel.h"
#include "platform/display/Chart.h"

namespace {

constexpr auto kApp = &CKestrelApp::m_LLE;
constexpr COLORREF kOff = cLLE::kNormalColour;
using Standard = cStandardCallbacks<kApp, kOff>;
using Own = cPracticalCallbacks<kApp, kOff>;

constexpr const char* kLabels[cLLE::kTrendChannels] = {"Pspd   ", "Sspd   ", "Hup  ", "Hupsp"};
constexpr int kStyles[cLLE::kTrendChannels] = {0, 0, 0, 0};
constexpr int kWidths[cLLE::kTrendChannels] = {3, 3, 3, 3};
constexpr int kColours[cLLE::kTrendChannels] = {10, 9, 12, 14};
constexpr COLORREF kTuning = RGB(0, 255, 0);

cStandardLayout Layout(double trendSpanMax)
{
    cStandardLayout l;
    l.normalColour = kOff;
    l.trendSpan.end2 = trendSpanMax;
    l.source = {true, {0.45, 0.67, 0.61, 0.71}, kNormalColour};
    l.noFilter = {true, {0.45, 0.31, 0.50, 0.35}, kNormalColour};
    l.stepMode = {true, {0.84, 0.80, 0.91, 0.84}, kNormalColour};
    l.step = {true, {0.84, 0.86, 0.91, 0.92}, RGB(0, 255, 0)};
    l.exit = {true, {0.923, 0.80, 0.994, 0.86}, RGB(255, 0, 0)};
    l.reset = {true, {0.923, 0.88, 0.994, 0.94}, RGB(234, 234, 234)};
    return l;
}

const cPracticalPlace kPlace{
    {0.74, 0.03, 0.84, 0.19},
    {0.64, 0.67, 0.76, 0.71},
    {{0.80, 0.62, 0.87, 0.66}, {0.80, 0.68, 0.87, 0.72}, {0.875, 0.625, 0.90, 0.655}, {0.875, 0.685, 0.91, 0.715},
     21, 22, 3, 1, 3, 1},
    {0.52, 0.31, 0.58, 0.35},
    {PidDerivPlace(0.45, 0.38), PidDerivPlace(0.62, 0.38)},
};

} // namespace

void cLLE::CreatePanel(PanelHandle panel, DrawContext dc)
{
    m_hPanel = panel;
    const cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "LLE_04.wmf", kReadoutSlots};
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet);

    DefineFont(0, "Arial", 10, 0);
    const cSliderRow process[] = {
        PracticalVertical({0.42, 0.04, 0.432, 0.26}, slider_colour::kSetpoint, dHupSpan, 0.0, 0.1, 10.0, dHupsp,
                          &OnSetValue<kApp, &cLLE::dHupsp>, 18, 6, 3, true, &idHupsp),
        PracticalVertical({0.47, 0.04, 0.482, 0.26}, slider_colour::kMeasured, dHupSpan, 0.0, 0.001, 0.1, dHup,
                          &OnSetValue<kApp, &cLLE::dHup>, 16, 6, 3, true, &idHup),
        PracticalVertical({0.87, 0.04, 0.882, 0.26}, slider_colour::kValve, dSspdSpan, 0.0, 0.1, 10.0, dSspd,
                          &OnSetValue<kApp, &cLLE::dSspd>, 15, 5, 2, true, &idSspd),
        PracticalVertical({0.953, 0.36, 0.965, 0.70}, slider_colour::kValve, dPspdSpan, 0.0, 0.1, 10.0, dPspd,
                          &OnSetValue<kApp, &cLLE::dPspd>, 14, 5, 2, true, &idPspd),
    };
    CreateSliderGroup(panel, hReadoutSet, process, sizeof process / sizeof process[0]);

    DefineFont(0, "Arial", 9, 0);
    const cSliderRow dmc[] = {
        PracticalHorizontal({0.49, 0.75, 0.61, 0.78}, kTuning, 1.0, 3.0, 1.0, 1.0, nM, &Own::OnSetM, 11, 1, 0),
        PracticalHorizontal({0.49, 0.79, 0.61, 0.82}, kTuning, 0.0, 1.0, 0.001, 0.01, dAlpha,
                            &OnSetValue<kApp, &cDmcPractical::dAlpha>, 23, 5, 3),
        PracticalHorizontal({0.49, 0.83, 0.61, 0.86}, slider_colour::kValve, 0.0, 200.0, 0.1, 10.0, dLam[0],
                            &OnSetValue<kApp, &cDmcPractical::dLam, 0>, 2, 5, 1),
        PracticalHorizontal({0.49, 0.87, 0.61, 0.90}, slider_colour::kSetpoint, 0.0, 200.0, 0.1, 1.0, dW[0],
                            &OnSetValue<kApp, &cDmcPractical::dW, 0>, 0, 5, 2),
        PracticalHorizontal({0.49, 0.91, 0.61, 0.94}, slider_colour::kValve, 0.0, 200.0, 0.1, 10.0, dLam[1],
                            &OnSetValue<kApp, &cDmcPractical::dLam, 1>, 3, 5, 1),
    };
    CreateSliderGroup(panel, hReadoutSet, dmc, sizeof dmc / sizeof dmc[0]);

    CreatePidTuning<kApp, 0>(panel, hReadoutSet, *this, {0.45, 0.38, {24, 26, 28, 30}, 2});
    CreatePidTuning<kApp, 1>(panel, hReadoutSet, *this, {0.62, 0.38, {25, 27, 29, 31}, 0});

    CreatePracticalTail(panel, *this, Layout(dSpanMax), Standard::Set(), kPlace, Own::Set(), kOff);
}

void cLLE::UpdateTrends()
{
    PushValues(hTrendSet, dTrend, dPspd, dSspd, dHup, dHupsp);
}

void cLLE::UpdateDisplay()
{
    const CKestrelApp& a = theApp;
    double* r = dReadout;
    FillShellReadouts(r);
    r[0] = dW[0];
    r[2] = dLam[0];
    r[3] = dLam[1];
    r[11] = nM;
    r[14] = dPspd;
    r[15] = dSspd;
    r[16] = dHup;
    r[18] = dHupsp;
    r[21] = m_dmc.nLpActiveIndex;
    r[22] = m_dmc.dLpCorrection;
    r[23] = dAlpha;
    FillPidReadouts(r, *this);
    PushRecord(hReadoutSet, r, 0);

    if (bAuto || bRedraw) {
        SetSliderValue(m_hPanel, idPspd, dPspd);
        SetSliderValue(m_hPanel, idSspd, dSspd);
    }
    if (a.m_bModelFb || a.m_bPlantFb || bRedraw)
        SetSliderValue(m_hPanel, idHup, dHup);
    if (bRedraw)
        SetSliderValue(m_hPanel, idHupsp, dHupsp);
    ShowPracticalTail(*this, kOff);
}

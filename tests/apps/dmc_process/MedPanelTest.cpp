// MED's panel offscreen: a screenshot under DMC in AUTO with the estimator working (look at the
// PNG: 31 channels in the value column and legend), controls apart; the solenoid switches, the
// sliders the display refresh moves, the toggles; and an hour through the shell without NaN.
#include <QCoreApplication>
#include <QWidget>
#include <cmath>
#include <vector>

#include "MedFixture.h"
#include "apps/common/StandardPanel.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

using MedPanel = MedTest;

constexpr COLORREF kOpen = 0x32ff32, kShut = 0x3232ff;

double SliderValue(PanelHandle p, int id)
{
    double v = 0.0;
    GetSliderValue(p, id, &v);
    return v;
}

TEST_F(MedPanel, ScreenshotUnderDmc)
{
    cMED& m = App();
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
    Select(4);
    Mode(0);
    m.dMult[0] = 1.4;
    h.RunSeconds(60);   // five minutes at speed 5

    const QImage page = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString(KESTREL_SHOT_DIR "/med_panel.png")));
    // The value column and legend of the 31 channels at full size.
    EXPECT_TRUE(page.copy(560, 0, 300, 900).save(QString(KESTREL_SHOT_DIR "/med_panel_legend.png")));

    std::vector<int> ids = {m.idSelector, m.idAutoManual, m.idConstrained, m.idSettings, m.idSpStepping,
                            m.m_ids.source, m.m_ids.reset, m.m_ids.exit, m.m_ids.step, m.m_ids.stepMode,
                            m.m_ids.noFilter};
    for (int i = 0; i < 4; ++i)
        ids.insert(ids.end(), {m.idL[i], m.idLsp[i], m.idX[i], m.idS[i], m.idMult[i]});
    display_check::ExpectNoOverlaps(m.m_hPanel, ids);
    display_check::ExpectPanelClear(theApp.m_hPage, m.m_hPanel, {}, display_check::StandardRows());
    EXPECT_EQ(display_test::ControlColour(m.m_hPanel, m.idSelector, 4), 0x66ffffu);
}

// "S1 OPEN" opens valve 1 fully and shows green at once; the pulse-width output keeps the
// solenoid open while the valve stays at 100. "S2 SHUT" shuts valve 2.
TEST_F(MedPanel, SolenoidSwitchesMoveTheirValves)
{
    cMED& m = App();
    const PanelHandle p = m.m_hPanel;
    Rig::OnSolenoid<0>(p, m.idS[0], 0, 1);
    EXPECT_EQ(m.dX[0], 100.0);
    EXPECT_TRUE(m.bS[0]);
    EXPECT_EQ(display_test::ControlColour(p, m.idS[0], 0), kOpen);
    Rig::OnSolenoid<1>(p, m.idS[1], 1, 0);
    EXPECT_EQ(m.dX[1], 0.0);
    m.UpdateDisplay();
    EXPECT_EQ(SliderValue(p, m.idX[0]), 100.0);
    EXPECT_EQ(SliderValue(p, m.idX[1]), 0.0);
    for (int k = 0; k < 20; ++k) {
        StepTo(theApp.m_dTime + 0.5);
        m.UpdateDisplay();
        EXPECT_TRUE(m.bS[0]);
        EXPECT_EQ(GetControlState(p, m.idS[0]), 0);
        EXPECT_EQ(display_test::ControlColour(p, m.idS[1], 1), kShut);
    }
    // The display sets the switches with the guard down: the valves stay where they are.
    m.dX[2] = 37.0;
    m.UpdateDisplay();
    EXPECT_EQ(m.dX[2], 37.0);
    EXPECT_TRUE(m.bSolenoidGuard);
}

// MANUAL: the valve sliders stay where the user put them; ENTRY f/b: the level sliders stay
// on the entered levels while the model integrates on.
TEST_F(MedPanel, SlidersTheRefreshMoves)
{
    cMED& m = App();
    const PanelHandle p = m.m_hPanel;
    m.UpdateDisplay();   // the restart's redraw
    SetSliderValue(p, m.idX[3], 70.0);
    m.dX[3] = 65.0;      // moved by something else than the slider
    StepTo(5.0);
    m.UpdateDisplay();
    EXPECT_EQ(SliderValue(p, m.idX[3]), 70.0);
    EXPECT_EQ(SliderValue(p, m.idL[0]), m.dL[0]);

    SelectFeedbackSource(1);
    SetSliderValue(p, m.idL[0], 12.0);
    double entered = 12.0;
    Rig::Set<&cMED::dL, 0>(p, m.idL[0], reinterpret_cast<std::intptr_t>(&entered), 0);
    StepTo(10.0);
    m.UpdateDisplay();
    EXPECT_NE(m.dL[0], 12.0);
    EXPECT_EQ(SliderValue(p, m.idL[0]), 12.0);
}

TEST_F(MedPanel, TogglesAndTheSelector)
{
    cMED& m = App();
    const PanelHandle p = m.m_hPanel;
    cMED::OnSetpointStepping(p, m.idSpStepping, 1, 0);
    EXPECT_TRUE(m.bSpStepping);
    cMED::OnSetpointStepping(p, m.idSpStepping, 0, 1);
    EXPECT_FALSE(m.bSpStepping);
    Rig::OnConstrained(p, m.idConstrained, 1, 0);
    EXPECT_FALSE(m.m_dmc.bLpOff);
    Rig::OnConstrained(p, m.idConstrained, 0, 1);
    EXPECT_TRUE(m.m_dmc.bLpOff);
    Select(1);
    Select(3);
    EXPECT_EQ(display_test::ControlColour(p, m.idSelector, 1), 0x6600ffu);
    EXPECT_EQ(display_test::ControlColour(p, m.idSelector, 3), 0x6600ffu);
    Select(5);
    EXPECT_TRUE(m.bNewC);
    EXPECT_FALSE(m.bPid[1] || m.bPid[3] || m.bDmc);
    EXPECT_EQ(display_test::ControlColour(p, m.idSelector, 1), 0xccffffu);
    EXPECT_EQ(display_test::ControlColour(p, m.idSelector, 5), 0x96c8ffu);
    Mode(0);
    EXPECT_TRUE(m.bAuto);
    EXPECT_FALSE(m.bManual);
}

// The value axis follows the trend range: 0..100 with tick 10 and a range slider from 300 down
// to 1; a new range rebuilds the page a few seconds later on the new axis, the trend records
// scaled to it.
TEST_F(MedPanel, TrendRangeSliderRebuildsThePageOnTheNewAxis)
{
    cMED& m = App();
    double bottom = -1, top = 0;
    ASSERT_TRUE(display_test::ChartValueRange(m.m_hPanel, &bottom, &top));
    EXPECT_EQ(bottom, 0.0);
    EXPECT_EQ(top, 100.0);
    ASSERT_NE(m.idRange, 0);
    EXPECT_EQ(SliderValue(m.m_hPanel, m.idRange), 100.0);
    double range = 30.0;
    cStandardCallbacks<&CKestrelApp::m_MED, 0xccffff>::OnSetTrendRange(m.m_hPanel, m.idRange,
                                                                      reinterpret_cast<std::intptr_t>(&range), 0);
    EXPECT_EQ(theApp.m_dTrendRangeReq, 30.0);
    h.RunSeconds(6);
    EXPECT_EQ(theApp.m_dTrendRange, 30.0);
    h.BuildPanel();   // the new page's first paint
    ASSERT_TRUE(display_test::ChartValueRange(m.m_hPanel, &bottom, &top));
    EXPECT_EQ(top, 30.0);
    Mode(0);
    m.UpdateTrends();
    EXPECT_DOUBLE_EQ(m.dTrendRecord[0], 0.3 * 30.0);
    EXPECT_DOUBLE_EQ(m.dTrendRecord[27], 15.0 + m.m_est.dEp[0]);
}

// An hour through the shell's tick at top speed, every controller in turn, stepping on.
TEST_F(MedPanel, AnHourThroughTheShellStaysFinite)
{
    cMED& m = App();
    SetSpeed(50.0);
    m.bSpStepping = true;
    Mode(0);
    for (int c : {0, 1, 2, 3, 4, 5}) {
        Select(c);
        h.RunSeconds(12);
    }
    EXPECT_GT(theApp.m_dTime, 3000.0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(m.dL[i]));
        EXPECT_TRUE(std::isfinite(m.m_est.dEp[i]));
        for (double c : m.m_est.dCoef[i])
            EXPECT_TRUE(std::isfinite(c));
    }
}

} // namespace

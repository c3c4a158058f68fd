// TIS's panel offscreen: a screenshot under DMC in AUTO after a setpoint change (look at the
// PNG), controls apart, the chart window beyond the axis, the lamps and sliders the display
// refresh moves, the panel's own toggles; and a simulated day through the shell without NaN.
#include <QCoreApplication>
#include <QWidget>
#include <cmath>
#include <vector>

#include "TisFixture.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/DisplayTest.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

using TisPanel = TisTest;

// The colour ControlColour reports for a lamp whose flag is set; kNormal below is the colour with
// the flag cleared.
constexpr COLORREF kLamp = RGB(255, 0, 255);
constexpr COLORREF kNormal = RGB(255, 153, 51);

TEST_F(TisPanel, ScreenshotUnderDmcAfterASetpointChange)
{
    cTIS& t = App();
    // The page is resized only when it has a window, so the screenshot is 1824 x 1026;
    // processEvents lets the resize be handled before anything is rendered.
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
    Select(3);
    Mode(0);
    h.RunSeconds(10);                // 5 minutes at speed 30
    double sp = 65.0;
    // The slider is set first, then the setpoint callback is called with sp's address, so dC2sp
    // changes as it would from a user's drag.
    SetSliderValue(t.m_hPanel, t.idC2sp, sp);
    OnSetValue<&CKestrelApp::m_TIS, &cTIS::dC2sp>(t.m_hPanel, t.idC2sp, reinterpret_cast<std::intptr_t>(&sp), 0);
    t.dVS1Ramp = 3.0;                // the LP has something to correct
    h.RunSeconds(20);
    // A positive VS1 shows the DMC has moved the valve after the raise to 65.
    EXPECT_GT(t.dVS1, 0.0);

    const QImage page = display_test::RenderPage(theApp.m_hPage);
    // Fatal on a null image, since nothing could be saved or cropped from it.
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString(KESTREL_SHOT_DIR "/tis_panel.png")));
    // The 6-point switch and button labels at full size.
    EXPECT_TRUE(page.copy(1050, 580, 774, 446).save(QString(KESTREL_SHOT_DIR "/tis_panel_switches.png")));

    // The process controls, lamps and switches together with the standard row's controls; no two
    // of them may overlap.
    std::vector<int> ids = {t.idVS1, t.idVS2, t.idC1, t.idC2, t.idC3, t.idVW, t.idC1sp, t.idC2sp, t.idC3sp,
                            t.idNoSolution, t.idConstrained, t.idSettings, t.idAutoManual, t.idController,
                            t.idDerivMode[0], t.idDerivMode[1], t.m_ids.source, t.m_ids.reset, t.m_ids.exit,
                            t.m_ids.step, t.m_ids.stepMode, t.m_ids.noFilter};
    display_check::ExpectNoOverlaps(t.m_hPanel, ids);
    display_check::ExpectPanelClear(theApp.m_hPage, t.m_hPanel, {}, display_check::StandardRows());

    // The chart's value window reaches 5 beyond each end of the 0 to 100 axis, hence -5 and 105.
    double bottom = 0, top = 0;
    ASSERT_TRUE(display_test::ChartValueRange(t.m_hPanel, &bottom, &top));
    EXPECT_EQ(bottom, -5.0);
    EXPECT_EQ(top, 105.0);
    // Checks the colour of the controller switch at index 3, the DMC position chosen by Select(3).
    EXPECT_EQ(display_test::ControlColour(t.m_hPanel, t.idController, 3), RGB(255, 255, 102));
}

TEST_F(TisPanel, LampsFollowTheLastSampleAndTheToggleSwitchesTheLp)
{
    cTIS& t = App();
    // The lamps read the flags straight from m_dmc on each refresh, so no step is needed before
    // UpdateDisplay.
    t.m_dmc.bLpCorrected = true;
    t.m_dmc.bNoSolution = true;
    t.UpdateDisplay();
    EXPECT_EQ(display_test::ControlColour(t.m_hPanel, t.idConstrained, 0), kLamp);
    EXPECT_EQ(display_test::ControlColour(t.m_hPanel, t.idNoSolution, 0), kLamp);
    t.m_dmc.bLpCorrected = false;
    t.m_dmc.bNoSolution = false;
    t.UpdateDisplay();
    EXPECT_EQ(display_test::ControlColour(t.m_hPanel, t.idConstrained, 0), kNormal);
    EXPECT_EQ(display_test::ControlColour(t.m_hPanel, t.idNoSolution, 0), kNormal);

    // Calling the toggle's callback with 0 then 1 sets bLpOff, and the reverse pair clears it.
    cTIS::OnConstrained(t.m_hPanel, t.idConstrained, 0, 1);
    EXPECT_TRUE(t.m_dmc.bLpOff);
    cTIS::OnConstrained(t.m_hPanel, t.idConstrained, 1, 0);
    EXPECT_FALSE(t.m_dmc.bLpOff);

    // Loop index 1's derivative mode turns on and its lamp lights; the reverse pair turns it off.
    cTIS::OnDerivMode<1>(t.m_hPanel, t.idDerivMode[1], 1, 0);
    EXPECT_TRUE(t.derivOnError[1]);
    EXPECT_EQ(display_test::ControlColour(t.m_hPanel, t.idDerivMode[1], 0), kLamp);
    cTIS::OnDerivMode<1>(t.m_hPanel, t.idDerivMode[1], 0, 1);
    EXPECT_FALSE(t.derivOnError[1]);
}

TEST_F(TisPanel, EntrySlidersStayTheUsersUnderEntry)
{
    cTIS& t = App();
    t.UpdateDisplay();   // the restart's redraw
    SelectFeedbackSource(1);
    SetSliderValue(t.m_hPanel, t.idC2, 70.0);
    t.dC2 = 55.0;
    t.UpdateDisplay();
    double shown = 0;
    GetSliderValue(t.m_hPanel, t.idC2, &shown);
    // Under source 1, the refresh leaves the user's 70 on the slider although dC2 is 55; under
    // source 0 it writes dC2.
    EXPECT_EQ(shown, 70.0);
    SelectFeedbackSource(0);
    t.UpdateDisplay();
    GetSliderValue(t.m_hPanel, t.idC2, &shown);
    EXPECT_EQ(shown, 55.0);
}

// A day at speed 1000 under DMC in AUTO with the LP, horizon 3, setpoint and water changes.
TEST_F(TisPanel, SimulatedDayWithoutNaN)
{
    cTIS& t = App();
    Select(3);
    Mode(0);
    t.nM = 3;
    theApp.m_dSpeed = 1000.0;
    // Pacing restarts at the new speed, so four runs of 22 s at 1000 give 88,000 simulated
    // seconds, past the 86,400 checked below.
    RebasePacing();
    const double setpoints[][3] = {{70, 40, 30}, {30, 60, 80}, {50, 50, 50}, {90, 10, 20}};
    for (const auto& s : setpoints) {
        t.dC2sp = s[0];
        t.dC3sp = s[1];
        t.dVW = s[2];
        h.RunSeconds(22);
    }
    EXPECT_GE(theApp.m_dTime, 86400.0);
    for (double v : {t.dC1, t.dC2, t.dC3, t.dVS1, t.dVS2, t.m_dmc.dLpCorrection})
        EXPECT_TRUE(std::isfinite(v));
    for (double v : t.dReadout)
        EXPECT_TRUE(std::isfinite(v));
    // At() is 1-based here; ASSERT stops the loop at the first non-finite row.
    for (unsigned i = 1; i <= t.m_dmc.mFineHist.Rows(); ++i)
        ASSERT_TRUE(std::isfinite(t.m_dmc.mFineHist.At(i)));
    // The valves must stay within their limits, with 1e-6 of slack.
    EXPECT_GE(t.dVS1, t.dVS1Min - 1e-6);
    EXPECT_LE(t.dVS1, t.dVS1Max + 1e-6);
    EXPECT_GE(t.dVS2, t.dVS2Min - 1e-6);
    EXPECT_LE(t.dVS2, t.dVS2Max + 1e-6);
}

} // namespace

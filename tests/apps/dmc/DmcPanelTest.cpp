// DMC's panel and SETTINGS dialog on the running application: screenshots with the controls
// apart, the lamps and switches, and the dialog's limits, ramps and ratio tolerance reaching
// the controller while it runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "DmcTestKit.h"
#include "DmcTestSupport.h"
#include "apps/dmc/DlgSettings.h"
#include "platform/dialogs/DialogTest.h"
#include "platform/display/Chart.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"
#include "tests/apps/multi_loop/MultiLoopTestSupport.h"

namespace {

using dmc_test::DmcTest;
using kestrel::dialogs::CSettingsDialog;

using dmc_kit::Field;
using dmc_kit::Press;
using dmc_kit::Type;

void PressSettings(cDMC& d)
{
    cDMC::OnSettings(d.m_hPanel, d.idSettings, 1, 0);
    cDMC::OnSettings(d.m_hPanel, d.idSettings, 0, 1);
}

TEST_F(DmcTest, PanelScreenshotWithEveryControlApart)
{
    cDMC& d = App();
    d.dTAsp += 3.0;
    h.RunSeconds(20);   // 6000 s at speed 300: the controller has moved
    multiloop_test::ShowAtReferenceSize(theApp.m_hPage);
    multiloop_test::SaveScreenshot(theApp.m_hPage, KESTREL_SHOT_DIR "/dmc_panel.png");

    const cStandardIds& s = d.m_ids;
    const std::vector<int> ids = {d.idR, d.idQ, d.idTA, d.idTB, d.idF, d.idTAsp, d.idTBsp, d.idNoSolution,
                                  d.idConstrained, d.idAutoManual, d.idSettings, s.source, s.reset, s.exit, s.step,
                                  s.stepMode, s.lag, s.log, s.noFilter};
    multiloop_test::ExpectNoOverlaps(d.m_hPanel, ids);
    EXPECT_EQ(d.idSpeed, s.speed);
    double r = 0.0;
    GetSliderValue(d.m_hPanel, d.idR, &r);
    EXPECT_EQ(r, d.dR) << "in AUTO the R slider follows the controller";
    EXPECT_LT(r, 68.369);
}

TEST_F(DmcTest, SwitchesAndLamps)
{
    cDMC& d = App();
    const PanelHandle p = d.m_hPanel;
    EXPECT_EQ(GetControlState(p, d.idAutoManual), 0);
    EXPECT_EQ(display_test::ControlColour(p, d.idAutoManual, 0), RGB(255, 153, 102));
    cDMC::OnAutoManual(p, d.idAutoManual, 1, 0);
    EXPECT_FALSE(d.bAuto);
    EXPECT_EQ(display_test::ControlColour(p, d.idAutoManual, 0), cDMC::kNormalColour);
    EXPECT_EQ(display_test::ControlColour(p, d.idAutoManual, 1), RGB(255, 204, 0));

    // MANUAL: no LP runs, R moves only by the user.
    d.dTAsp += 2.0;
    StepTo(1200.0);
    EXPECT_EQ(d.dR, 68.369);
    cDMC::OnAutoManual(p, d.idAutoManual, 0, 1);
    EXPECT_TRUE(d.bAuto);

    EXPECT_EQ(GetControlState(p, d.idConstrained), 1) << "pressed: the LP corrects";
    cDMC::OnConstrained(p, d.idConstrained, 0, 1);
    EXPECT_TRUE(d.m_dmc.bLpOff);
    cDMC::OnConstrained(p, d.idConstrained, 1, 0);
    EXPECT_FALSE(d.m_dmc.bLpOff);

    // RESET: the process sliders go back to the restart values at the next display.
    SetSliderValue(p, d.idF, 30.0);
    d.dF = 30.0;
    theApp.StartApp(false, false);
    d.UpdateDisplay();
    double f = 0.0;
    GetSliderValue(p, d.idF, &f);
    EXPECT_EQ(f, 61.476);
    EXPECT_FALSE(d.bRedraw);

    f = 2.6;
    cDMC::OnSetM(p, 0, reinterpret_cast<std::intptr_t>(&f), 0);
    EXPECT_EQ(d.nMSet, 3);
}

TEST_F(DmcTest, SettingsEditLimitsRampsAndToleranceWhileRunning)
{
    cDMC& d = App();
    PressSettings(d);
    CSettingsDialog* dlg = d.pSettingsDlg;
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(display_test::ControlColour(d.m_hPanel, d.idSettings, 0), cDMC::kNormalColour);
    EXPECT_EQ(Field(dlg, 128)->text(), "10");
    EXPECT_EQ(Field(dlg, 131)->text(), "17.654");

    // An untouched Update writes back the very same values.
    const double qmax = d.dQmax;
    Press(dlg, 133);
    EXPECT_EQ(d.dQmax, qmax);

    // A smaller R ramp, Updated while the simulation runs, cuts the next sample's move.
    Type(dlg, 128, "4");
    Type(dlg, 123, "25");
    Type(dlg, 135, "20");
    Press(dlg, 133);
    EXPECT_EQ(d.dRramp, 4.0);
    EXPECT_EQ(d.dRmin, 25.0);
    EXPECT_EQ(d.dRatioTol, 20.0);
    EXPECT_TRUE(dlg->isVisible());
    d.dTAsp += 5.0;
    StepTo(600.0);
    EXPECT_NEAR(d.dR, 68.369 - 4.0, 1e-9);

    // Cancel after an Update: what was typed since stays out, the update stays in.
    Type(dlg, 129, "0.5");
    Press(dlg, 134);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(d.dQramp, 2.0);
    EXPECT_EQ(d.dRramp, 4.0);

    // Reopened: refilled from the application; OK takes the edits and closes.
    d.dTBmax = 90.0;
    PressSettings(d);
    EXPECT_EQ(d.pSettingsDlg, dlg);
    EXPECT_EQ(Field(dlg, 127)->text(), "90");
    Type(dlg, 129, "1.5");
    Press(dlg, 1);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(d.dQramp, 1.5);

    // Three presses, one dialog; what was typed in the open one stays.
    PressSettings(d);
    Type(dlg, 122, "95");
    PressSettings(d);
    PressSettings(d);
    EXPECT_EQ(d.pSettingsDlg, dlg);
    EXPECT_EQ(Field(dlg, 122)->text(), "95");
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<CSettingsDialog*>(w)) ++open;
    EXPECT_EQ(open, 1);
}

TEST_F(DmcTest, SettingsNonNumberIsToldAndKeepsTheLaterFields)
{
    cDMC& d = App();
    PressSettings(d);
    CSettingsDialog* dlg = d.pSettingsDlg;
    shelltest::Messages().clear();
    // Exchange order 122, 127, 131, 121, 125, ...: 121 (R max) fails.
    Type(dlg, 127, "80");
    Type(dlg, 121, "lots");
    Type(dlg, 125, "12");
    Press(dlg, 1);
    EXPECT_TRUE(dlg->isVisible()) << "OK stays open";
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_EQ(d.dTBmax, 80.0);
    EXPECT_EQ(d.dRmax, 85.0);
    EXPECT_EQ(d.dTAmin, 10.0);
}

TEST_F(DmcTest, SettingsDialogScreenshot)
{
    cDMC& d = App();
    PressSettings(d);
    CSettingsDialog* dlg = d.pSettingsDlg;
    ASSERT_NE(dlg, nullptr);
    EXPECT_THAT(dialog_test::LayoutFaults(dlg), ::testing::IsEmpty());
    EXPECT_EQ(dlg->windowTitle(), "SETTINGS");
    EXPECT_EQ(DmcSettings().fields.size(), 11u);
    const QImage shot = dlg->grab().toImage();
    EXPECT_TRUE(shot.save(QString(KESTREL_SHOT_DIR "/dmc_settings.png")));
}

} // namespace

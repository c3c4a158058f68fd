// The practicals' panels and SETTINGS dialogs on the running applications: screenshots with
// the controls apart, the selector's switch, and typed values reaching the controller (the
// coefficients at the next Start, the period at the next step, a period below 1 s refused).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "PracticalTestSupport.h"
#include "apps/dmc/DmcPracticalPanel.h"
#include "apps/dmc/DmcPracticalSettings.h"
#include "platform/messages/DialogMessage.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"
#include "tests/apps/multi_loop/MultiLoopTestSupport.h"

namespace {

using namespace practical_test;
using kestrel::dialogs::CSettingsDialog;

// Record is installed as the dialog message handler, so every message collects here; tests clear
// it before each typed value, and a size of one then means that value drew exactly one refusal.
std::vector<std::string> g_messages;
void Record(const char* text) { g_messages.emplace_back(text); }

using dmc_kit::Press;
using dmc_kit::Type;

// Sizes the page to the reference size and saves its screenshot, then checks that the given
// controls, plus the practical's standard, selector and lamp controls, do not overlap on the
// panel.
template <class App>
void Shoot(App& x, const std::vector<int>& ids, const char* name)
{
    multiloop_test::ShowAtReferenceSize(theApp.m_hPage);
    multiloop_test::SaveScreenshot(theApp.m_hPage, std::string(KESTREL_SHOT_DIR "/") + name);
    std::vector<int> all = ids;
    const cStandardIds& s = x.m_ids;
    // An id of 0 means the practical has no such control (SRE's step and stepMode are 0), so it is
    // left out of the overlap check.
    for (int id : {x.idNoSolution, x.idConstrained, x.idSelector, x.idAutoManual, x.idSettings, s.source, s.reset,
                   s.exit, s.step, s.stepMode, s.lag, s.log, s.noFilter, s.derivMode[0], s.derivMode[1]})
        if (id) all.push_back(id);
    multiloop_test::ExpectNoOverlaps(x.m_hPanel, all);
}

void ShootDialog(CSettingsDialog* dlg, const char* name)
{
    ASSERT_NE(dlg, nullptr);
    dlg->grab().save(QString(KESTREL_SHOT_DIR "/") + name);
}

TEST_F(LleTest, PanelAndDialog)
{
    cLLE& x = X();
    x.bAuto = true;
    x.Select(cLLE::Table(), 2);
    x.dHupsp = 50.0;
    h.RunSeconds(30);
    Shoot(x, {x.idPspd, x.idSspd, x.idHup, x.idHupsp}, "lle_panel.png");
    double v = 0.0;
    // After 30 s in AUTO the slider must show the same value the controller wrote into dPspd.
    GetSliderValue(x.m_hPanel, x.idPspd, &v);
    EXPECT_EQ(v, x.dPspd) << "in AUTO the pump sliders follow the controller";

    x.OpenSettings();
    ShootDialog(x.pSettingsDlg, "lle_settings.png");
    EXPECT_EQ(LleSettings().fields.size(), 29u);
}

TEST_F(StrTest, PanelSelectorAndDialog)
{
    cSTR& x = X();
    const PanelHandle p = x.m_hPanel;
    EXPECT_EQ(GetControlState(p, x.idSelector), 0);
    EXPECT_EQ(GetControlState(p, x.idAutoManual), 1) << "first start: MANUAL";
    // Calls the selector's callback as a user move from position 0 to 2 would; for STR position 2
    // turns on both PID loops and leaves the DMC off.
    cPracticalCallbacks<&CKestrelApp::m_STR, cSTR::kNormalColour>::OnControllerSelect(p, x.idSelector, 2, 0);
    EXPECT_TRUE(x.bLoop[0] && x.bLoop[1] && !x.bDmc);
    x.bAuto = true;
    h.RunSeconds(10);
    Shoot(x, {x.idV1, x.idV2, x.idV3, x.idL1, x.idL2, x.idL1sp, x.idL2sp}, "str_panel.png");

    x.OpenSettings();
    CSettingsDialog* dlg = x.pSettingsDlg;
    ShootDialog(dlg, "str_settings.png");
    EXPECT_EQ(StrSettings().fields.size(), 52u);
    // Field 214 is the interval edit; it shows 30, the period STR starts with.
    EXPECT_EQ(dlg->findChild<QLineEdit*>("214")->text(), "30");
}

// Typed coefficients act only at the next Start; the interval at the next step, and it
// survives RESET and a new selection; an interval below 1 s or above a day is refused with a message.
TEST_F(StrTest, DialogValuesTakeEffectWhenThePartsSay)
{
    cSTR& x = X();
    kestrel::dialogs::SetDialogMessageHandler(Record);
    g_messages.clear();
    x.OpenSettings();
    CSettingsDialog* dlg = x.pSettingsDlg;
    Type(dlg, 155, "-1");   // L1 by V1, point 10
    // Button 133 copies the typed values into the application's fields, which is why dStepResp
    // changes at once while the controller's mStepData waits for Start.
    Press(dlg, 133);
    EXPECT_EQ(x.dStepResp[cSTR::L1][cSTR::V1][9], -1.0);
    EXPECT_EQ(x.m_dmc.mStepData.At(10, 1), -0.5) << "not before the next Start";
    x.Start(false, false);
    EXPECT_EQ(x.m_dmc.mStepData.At(10, 1), -1.0);

    // 0 and -5 fall below 1, while 86401 and 1e308 exceed 86400; each must give one message and
    // leave dT at 30.
    for (const char* bad : {"0", "-5", "86401", "1e308"}) {
        g_messages.clear();
        Type(dlg, 214, bad);
        Press(dlg, 133);
        ASSERT_EQ(g_messages.size(), 1u) << bad;
        EXPECT_EQ(g_messages[0], "Please enter a number from 1 to 86400 for \"Interval [s]:\".");
        EXPECT_EQ(x.dT, 30.0);
    }
    Type(dlg, 214, "10");
    Press(dlg, 1);
    EXPECT_EQ(x.dT, 10.0);
    // With a 10 s period and the last DMC sample at 0, no sample runs at 9.5; the first runs at
    // 10.0.
    StepTo(9.5);
    EXPECT_EQ(x.m_dmc.dTLastDmc, 0.0);
    StepTo(10.0);
    EXPECT_EQ(x.m_dmc.dTLastDmc, 10.0) << "the next sample 10 s after the last";
    EXPECT_EQ(theApp.m_dModelTime, 10.0) << "fine steps of 1 s";
    x.Start(false, false);
    h.Select(kSTR);
    EXPECT_EQ(x.dT, 10.0);
    EXPECT_EQ(x.dStepResp[cSTR::L1][cSTR::V1][9], -0.5) << "a new selection restores the table";
    x.dT = 30.0;   // the object outlives the test
    kestrel::dialogs::SetDialogMessageHandler(nullptr);
}

TEST_F(SreTest, PanelDialogAndSettledGain)
{
    cSRE& x = X();
    // SRE has no STEP or step-mode switch, so both ids are 0.
    EXPECT_EQ(x.m_ids.step, 0);
    EXPECT_EQ(x.m_ids.stepMode, 0);
    EXPECT_EQ(GetControlState(x.m_hPanel, x.m_ids.source), 0);
    h.RunSeconds(10);
    Shoot(x, {x.idV5, x.idV2, x.idL1, x.idF5, x.idF5sp}, "sre_panel.png");

    kestrel::dialogs::SetDialogMessageHandler(Record);
    x.OpenSettings();
    CSettingsDialog* dlg = x.pSettingsDlg;
    ShootDialog(dlg, "sre_settings.png");
    EXPECT_EQ(SreSettings().fields.size(), 15u);
    for (const char* bad : {"0", "-5"}) {
        g_messages.clear();
        Type(dlg, 214, bad);
        Press(dlg, 133);
        ASSERT_EQ(g_messages.size(), 1u) << bad;
        EXPECT_EQ(x.dT, 10.0);
    }
    Type(dlg, 214, "10");
    Type(dlg, 155, "2.0");   // point 10
    Press(dlg, 1);
    kestrel::dialogs::SetDialogMessageHandler(nullptr);
    // The typed 2.0 has reached only the dialog's fields, so the controller's table still holds
    // 1.4, the last value of the default response.
    EXPECT_EQ(x.m_dmc.mStepData.At(10, 1), 1.4);
    x.Start(false, false);
    StepTo(0.5);
    x.dV5 += 1.0;
    StepTo(200.0);
    EXPECT_EQ(x.m_dmc.mStepData.At(10, 1), 2.0);
    // For a unit step of V5 the fine model leaves out 0.45 of the last increment: 2.0 - 0.45 *
    // (2.0 - 1.39) = 1.7255.
    EXPECT_NEAR(x.dF5 - 50.0, 2.0 - 0.45 * (2.0 - 1.39), 1e-9) << "the settled gain as the fine model spreads it";

    // The two-position source switch: position 1 is PLANT f/b.
    cStandardCallbacks<&CKestrelApp::m_SRE, cSRE::kNormalColour>::OnModelPlantSource(x.m_hPanel, x.m_ids.source, 1,
                                                                                        0);
    EXPECT_TRUE(theApp.m_bPlantFb);
    // Choosing PLANT f/b also sets the shell's speed to 1.0.
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
}

} // namespace

// TIS's SETTINGS dialog through its widgets: the defaults after a first start, "Update", OK
// and Cancel reaching the members, new responses acting only from the next model build, and a
// screenshot over bitmap 128 with every field inside the dialog and apart.
#include <gmock/gmock.h>

#include "TisFixture.h"
#include "SettingsDialogTest.h"
#include "apps/dmc_process/TIS_DlgSettings.h"

namespace {

using kestrel::dialogs::CSettingsDialog;

using TisDialog = SettingsDialogTest<TisTest>;

TEST_F(TisDialog, ShowsTheDefaultsAfterAFirstStart)
{
    CSettingsDialog* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "SETTINGS");
    EXPECT_EQ(TisSettings().fields.size(), 51u);
    struct Shown {
        int id;
        const char* text;
    };
    for (const Shown s : {Shown{135, "100"}, {201, "0"}, {204, "0"}, {196, "0"}, {199, "0"}, {202, "100"},
                          {205, "100"}, {197, "100"}, {198, "100"}, {200, "20"}, {203, "20"}, {144, "0.1308"},
                          {155, "1.9097"}, {164, "0.0712"}, {174, "-0.0593"}, {187, "0.7352"}, {193, "0.2778"}}) {
        SCOPED_TRACE(s.id);
        ASSERT_NE(Field(s.id), nullptr);
        EXPECT_EQ(Field(s.id)->text(), s.text);
    }
}

TEST_F(TisDialog, EditsReachTheMembersOnUpdateAndOkNotOnCancel)
{
    cTIS& t = App();
    Open();
    Type(135, "25");
    Type(200, "5");
    Type(197, "90");
    Type(154, "1.8");
    EXPECT_EQ(t.dRatioBand, 100.0) << "nothing before Update";
    Press(133);
    EXPECT_EQ(t.dRatioBand, 25.0);
    EXPECT_EQ(t.dVS1Ramp, 5.0);
    EXPECT_EQ(t.dC2Max, 90.0);
    EXPECT_EQ(t.dStepResp[0][0][8], 1.8);
    EXPECT_TRUE(t.pSettingsDlg->isVisible());

    Type(204, "10");
    Press(134);
    EXPECT_EQ(t.dVS2Min, 0.0) << "Cancel discards";
    EXPECT_FALSE(t.pSettingsDlg->isVisible());

    Open();
    EXPECT_EQ(Field(204)->text(), "0");
    Type(193, "0.3");
    Press(1);
    EXPECT_EQ(t.dStepResp[1][1][9], 0.3);
    EXPECT_FALSE(t.pSettingsDlg->isVisible());
}

// New (C2, VS1) responses change nothing until a tuning change rebuilds the model; then the
// DMC and the MODEL f/b plant use them. New VS2 responses move VW's modelled effect too.
TEST_F(TisDialog, NewResponsesActFromTheNextBuild)
{
    cTIS& t = App();
    StepTo(1.0);
    Open();
    for (int id : {144, 145, 147, 148, 149, 150, 151, 152, 154, 155})
        Type(id, "3");
    Type(173, "2");
    Press(133);
    EXPECT_EQ(t.m_dmc.mStepData.At(10, 1), 1.9097);
    EXPECT_EQ(t.m_dmc.mStepData.At(10, 5), 0.1 * 0.5357);

    t.dLam1 = 90.0;   // a tuning change on the panel
    StepTo(1.5);
    EXPECT_EQ(t.m_dmc.mStepData.At(10, 1), 3.0);
    EXPECT_DOUBLE_EQ(t.m_dmc.mStepData.At(10, 5), 0.2);

    // The plant follows: a VS1 step of 1 settles C2 3 higher.
    const double c2 = t.dC2;
    t.dVS1 += 1.0;
    StepTo(600.0);
    EXPECT_NEAR(t.dC2 - c2, 3.0, 1e-9);
}

TEST_F(TisDialog, ScreenshotOverItsPicture)
{
    CSettingsDialog* dlg = Open();
    ASSERT_NO_FATAL_FAILURE(ExpectPicture(dlg));
    ExpectLaidOutAndShot(dlg, "tis_settings.png");
}

} // namespace

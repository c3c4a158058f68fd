// CRA's SETTINGS dialog through its widgets: the defaults, a "diff_err?" entry stored as a
// flag, Cancel after Update keeping the updated values, and a screenshot over bitmap 159 with
// every field inside the dialog and apart.
#include <gmock/gmock.h>

#include "CraFixture.h"
#include "SettingsDialogTest.h"
#include "apps/dmc_process/CRA_DlgSettings.h"

namespace {

using kestrel::dialogs::CSettingsDialog;

using CraDialog = SettingsDialogTest<CraTest>;

TEST_F(CraDialog, ShowsTheDefaultsAfterAFirstStart)
{
    CSettingsDialog* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "SETTINGS");
    struct Shown {
        int id;
        const char* text;
    };
    for (const Shown s : {Shown{270, "240"}, {276, "100"}, {280, "-3.52"}, {281, "66.67"}, {283, "0.1"},
                          {284, "0"}, {285, "0"}, {290, "50"}, {293, "1"}, {265, "20"}, {263, "20"}, {268, "0"},
                          {269, "100"}, {264, "0"}, {262, "100"}, {266, "0"}, {267, "10"}, {135, "100"},
                          {144, "0.05"}, {155, "0.47"}, {164, "0"}, {173, "0.23"}}) {
        SCOPED_TRACE(s.id);
        ASSERT_NE(Field(s.id), nullptr);
        EXPECT_EQ(Field(s.id)->text(), s.text);
    }
}

TEST_F(CraDialog, UpdateStoresAFlagAndCancelKeepsWhatUpdateCopied)
{
    cCRA& c = App();
    Open();
    Type(279, "1");      // "diff_err?" of controller 1 (0 or 1: anything else is refused)
    Type(270, "120");
    Type(293, "3");
    Type(152, "0.5");
    EXPECT_FALSE(c.derivOnError[1]) << "nothing before Update";
    Press(133);
    EXPECT_TRUE(c.derivOnError[1]);
    EXPECT_EQ(c.dKc[0], 120.0);
    EXPECT_EQ(c.dmcSettings.nStep, 3);
    EXPECT_EQ(c.dmcSettings.dDmcStep1[7], 0.5);

    Type(270, "60");
    Press(134);
    EXPECT_EQ(c.dKc[0], 120.0) << "Cancel keeps what Update copied, drops the rest";
    EXPECT_TRUE(c.derivOnError[1]);
    EXPECT_FALSE(c.pSettingsDlg->isVisible());

    Open();
    EXPECT_EQ(Field(279)->text(), "1");
    EXPECT_EQ(Field(270)->text(), "120");
}

TEST_F(CraDialog, ScreenshotOverItsPicture)
{
    CSettingsDialog* dlg = Open();
    ASSERT_NO_FATAL_FAILURE(ExpectPicture(dlg));
    ExpectLaidOutAndShot(dlg, "cra_settings.png");
}

} // namespace

// The tank networks' SETTINGS dialog through its widgets: the first-time values, "Update"
// without changes, limits and responses reaching the members (the responses only the next DMC
// model), Cancel after Update, the three applications' shared fields, and a screenshot over
// each picture with every field inside the dialog and apart.
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "TankNetworkFixture.h"
#include "apps/tank_network/DFS.h"
#include "apps/tank_network/TankNetworkDlgSettings.h"
#include "platform/dialogs/DialogTest.h"
#include "platform/dialogs/PictureControl.h"

namespace {

using kestrel::dialogs::CSettingsDialog;

// Drives the SETTINGS dialog of the selected tank network through its Qt widgets, so each check
// passes through the same typing, clicking and text parsing a user's input would.
class TankNetworkDialog : public TankNetworkTest {
protected:
    void TearDown() override
    {
        // Covers all three applications because a test may open dialogs besides the selected one;
        // the first test opens DFS and MTM after HHO.
        for (int index : {kDfs, kHho, kMtm}) kestrel::dialogs::DestroySettingsDialog(App(index).pSettingsDlg);
    }
    CSettingsDialog* Open(cTankNetworkApp& a)
    {
        a.OpenSettings();
        // The pointer is only valid once OpenSettings has run, which is why every helper below
        // reads a.pSettingsDlg after Open.
        return a.pSettingsDlg;
    }
    // Widgets are found by object name equal to the decimal control id: id 163 looks up the child
    // named "163", and a missing one gives nullptr.
    QLineEdit* Field(cTankNetworkApp& a, int id) { return a.pSettingsDlg->findChild<QLineEdit*>(QString::number(id)); }
    void Type(cTankNetworkApp& a, int id, const QString& text)
    {
        QLineEdit* e = Field(a, id);
        e->setFocus();
        // Selecting all and deleting first makes the typed text replace the field: "12" typed over
        // "15" leaves "12", not "1512".
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void Press(cTankNetworkApp& a, int id)
    {
        // Buttons are found by id the same way; the tests use 133 as Update and 134 as Cancel.
        QTest::mouseClick(a.pSettingsDlg->findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
    }
    // The 51 bound values in exchange order.
    static std::vector<double> Values(const cTankNetworkApp& a)
    {
        // One tolerance, then 2 x 2 x 10 step-response points, then 10 limits: 1 + 40 + 10 = 51,
        // the same count the dialog's table must hold.
        std::vector<double> v{a.RatioTol};
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 10; ++i) v.push_back(a.StepResp[k][j][i]);
        for (double x : {a.CVhi[0], a.CVhi[1], a.MVhi[0], a.MVhi[1], a.CVlo[0], a.CVlo[1], a.MVlo[0], a.MVlo[1],
                         a.MVramp[0], a.MVramp[1]})
            v.push_back(x);
        return v;
    }
};

TEST_F(TankNetworkDialog, ShowsTheFirstTimeValuesAndUpdateWritesThemBackUnchanged)
{
    cTankNetworkApp& a = Select(kHho);
    CSettingsDialog* dlg = Open(a);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "SETTINGS");
    ASSERT_EQ(dlg->Table().fields.size(), 51u);
    struct Shown {
        int id;
        const char* text;
    };
    for (const Shown s : {Shown{135, "100"}, {163, "15"}, {161, "15"}, {195, "10"}, {157, "10"}, {162, "0"},
                          {160, "0"}, {194, "0"}, {158, "0"}, {159, "2"}, {156, "2"}, {144, "-0.186"},
                          {155, "-0.526"}, {164, "-0.036"}, {174, "-0.026"}, {193, "0.718"}}) {
        SCOPED_TRACE(s.id);
        ASSERT_NE(Field(a, s.id), nullptr);
        EXPECT_EQ(Field(a, s.id)->text(), s.text);
    }
    const std::vector<double> before = Values(a);
    Press(a, 133);
    // Update without edits must write back exactly what was shown, so formatting and re-parsing
    // the 51 values may not round any of them.
    EXPECT_EQ(Values(a), before);
    // The same ids in the other two applications.
    for (int index : {kDfs, kMtm}) {
        cTankNetworkApp& other = App(index);
        Open(other);
        for (const auto& f : other.pSettingsDlg->Table().fields) EXPECT_NE(Field(other, f.id), nullptr) << f.id;
    }
}

TEST_F(TankNetworkDialog, LimitsActNowResponsesFromTheNextModelAndCancelKeepsUpdates)
{
    cTankNetworkApp& a = Select(kDfs);
    // Runs first so the DMC model is already built from the defaults before a response is typed.
    h.RunSeconds(2);
    Open(a);
    Type(a, 163, "12");
    Type(a, 144, "-0.3");
    Press(a, 133);
    EXPECT_EQ(a.CVhi[0], 12.0);
    EXPECT_EQ(a.StepResp[0][0][0], -0.3);
    // -0.186 is the first-time value shown for field 144, so the old model still holds it.
    EXPECT_EQ(a.dmc.mStepData.At(1, 1), -0.186) << "the model waits for a rebuild";
    Type(a, 161, "9");
    Press(a, 134);
    EXPECT_EQ(a.CVhi[1], 15.0) << "Cancel discards what was typed since Update";
    EXPECT_EQ(a.CVhi[0], 12.0);
    a.Wu1 = 50.0;   // a tuning change rebuilds the model
    h.RunSeconds(1);
    EXPECT_EQ(a.dmc.mStepData.At(1, 1), -0.3);
}

TEST_F(TankNetworkDialog, ScreenshotsOverBothPictures)
{
    struct Shot {
        int index;
        const char* file;
    } shots[] = {{kDfs, "/dfs_settings.png"}, {kMtm, "/mtm_settings.png"}};
    for (const Shot& s : shots) {
        cTankNetworkApp& a = Select(s.index);
        CSettingsDialog* dlg = Open(a);
        auto* picture = dlg->findChild<kestrel::dialogs::PictureControl*>();
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->HasPicture());
        EXPECT_THAT(dialog_test::LayoutFaults(dlg), ::testing::IsEmpty());
        // The file names carry their leading slash, so they join KESTREL_SHOT_DIR directly.
        EXPECT_TRUE(dlg->grab().toImage().save(QString(KESTREL_SHOT_DIR) + s.file));
    }
}

} // namespace

// RESET and the model view's edits waiting for the next plant step, through the shell's
// ticks and the panel's callbacks: RESET keeps the elements, so an edit of a tank's level waits
// on and the STEP that RESET runs in Step Mode applies it; an edit of a value the restart puts
// into the elements (the feed's flow set-point) gives way to the restart's value, which its box
// shows at once.
#include <QLineEdit>
#include <cmath>

#include "DialogFixture.h"   // tests/platform/dialogs
#include "TankNetworkFixture.h"
#include "apps/tank_network/DFS.h"
#include "apps/tank_network/TankNetworkCallbacks.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"

namespace {

using kestrel::plant_ui::CDlgModelView;
using Dfs = cTankNetworkCallbacks<&CKestrelApp::m_DFS>;

// The first row of the model view that stands for value (0: none).
int RowOf(const CDlgModelView& mv, const double* value)
{
    for (int r = 1; r <= CDlgModelView::kRows; ++r)
        if (mv.RowKey[r] == value) return r;
    return 0;
}

TEST_F(TankNetworkTest, ResetInStepModeKeepsAWaitingEditOfTheLevelAndShowsTheRestartsFlow)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    d.S3 = true;   // the feed runs
    Dfs::OnModelView(d.m_hPanel, d.idPanel.modelView, 1, 0);
    Dfs::OnStepMode(d.m_hPanel, d.idStandard.stepMode, 1, 0);
    h.RunSeconds(10);   // the STEP (60 s at speed 10), then held; the rows shown
    ASSERT_EQ(theApp.m_dTime, theApp.m_dHold);
    CDlgModelView& mv = *d.glue.ModelView();
    double& level = d.Element(2)->Prop[5];              // Tank1's "Level"
    double& feedFlow = d.Element(1)->OutStrProp[1][2];   // the feed's flow set-point, F3sp's
    const int levelRow = RowOf(mv, &level), feedRow = RowOf(mv, &feedFlow);
    ASSERT_GT(levelRow, 0);
    ASSERT_GT(feedRow, 0);
    QLineEdit* levelBox = dialog_fixture::Field(&mv, CDlgModelView::ValueId(levelRow));
    QLineEdit* feedBox = dialog_fixture::Field(&mv, CDlgModelView::ValueId(feedRow));
    const double before = level;
    ASSERT_GT(before, 3.0);

    dialog_fixture::Type(&mv, CDlgModelView::ValueId(levelRow), "1");
    dialog_fixture::Type(&mv, CDlgModelView::ValueId(feedRow), "7");
    dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
    ASSERT_TRUE(d.glue.IsWaiting(&level));
    ASSERT_TRUE(d.glue.IsWaiting(&feedFlow));
    h.RunSeconds(2);   // held: nothing steps
    ASSERT_EQ(level, before);

    Dfs::OnReset(d.m_hPanel, d.idStandard.reset, 1, 0);
    Dfs::OnReset(d.m_hPanel, d.idStandard.reset, 0, 1);
    // At once, before any tick: the restart's flow set-point stands and shows untinted; the
    // level's edit still waits and shows as confirmed.
    EXPECT_FALSE(d.glue.IsWaiting(&feedFlow));
    EXPECT_EQ(feedFlow, d.F3sp);
    EXPECT_NE(feedFlow, 7.0);
    EXPECT_NEAR(feedBox->text().toDouble(), feedFlow, 1e-5 * std::fabs(feedFlow)) << feedBox->text().toStdString();
    EXPECT_FALSE(feedBox->property("held").toBool());
    EXPECT_TRUE(d.glue.IsWaiting(&level));
    EXPECT_EQ(levelBox->text(), "1");
    EXPECT_FALSE(levelBox->property("held").toBool());
    EXPECT_EQ(level, before) << "the elements are kept";

    // The STEP that RESET runs applies the edit at its first plant step (one second, as the
    // timer loop runs it), which moves the tank by a few hundredths from there.
    ASSERT_EQ(theApp.m_dHold, theApp.m_dStepInterval);
    StepAt(d, 1.0);
    ASSERT_EQ(theApp.m_dModelTime, 1.0);
    EXPECT_FALSE(d.glue.IsWaiting(&level));
    EXPECT_LT(std::fabs(level - 1.0), 0.1) << "from 1, not from " << before;
    d.UpdateDisplay();
    EXPECT_NEAR(levelBox->text().toDouble(), level, 1e-5);
    h.RunSeconds(10);   // the rest of the STEP, then held
    EXPECT_EQ(theApp.m_dTime, theApp.m_dHold);
    EXPECT_NE(feedFlow, 7.0) << "the dropped edit never reaches the plant";
    shelltest::ShellHarness::DeliverLaterMessages();
    EXPECT_EQ(dialog_fixture::Messages(),
              std::vector<std::string>{"\"7\" for " + std::string(d.Element(1)->OutStrPropNames[1][2]) +
                                       " was not taken: RESET put back its restart value."})
        << "the dropped number said once";
    d.glue.CloseAllWindows();
}

// RESET while the feed's element window has written a flow set-point the plant has not taken:
// the restart's set-point stands, in the feed element, in the application's F3sp and in the
// rotameter's set-point (the user's number never reaches the rotameter), the window shows it
// at once, and the steps that follow keep it.
TEST_F(TankNetworkTest, ResetDropsAWindowsWaitingEditOfTheFeedSetPoint)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    d.S3 = true;   // the feed runs
    RunTo(d, 5.0);
    cPlantElement& feed = *d.Element(1);
    double& feedSp = feed.OutStrProp[1][2];   // the feed's "FlowSP", F3sp's
    d.glue.ShowElementDialog(1);
    auto* window = kestrel::plant_ui::ElementDialogWindow(feed);
    ASSERT_NE(window, nullptr);
    int spBox = 0;
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == kestrel::plant_ui::RowGroup::Output && row.stream == 1 && row.k == 2) spBox = row.valueId;
    dialog_fixture::Type(window, spBox, "7");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
    ASSERT_EQ(feedSp, 7.0);
    ASSERT_TRUE(d.glue.IsUserEdit(&feedSp)) << "written, waiting for the next plant step";

    const double frot = d.Frot;   // the reading the restart's set-point comes from
    Dfs::OnReset(d.m_hPanel, d.idStandard.reset, 1, 0);
    Dfs::OnReset(d.m_hPanel, d.idStandard.reset, 0, 1);
    const double restartSp = d.S3 * d.F3max * frot / d.FrotFull;
    ASSERT_NE(restartSp, 7.0);
    EXPECT_EQ(d.Frotameter_sp, 1000.0) << "the rotameter's set-point is the restart's";
    EXPECT_DOUBLE_EQ(d.F3sp, restartSp);
    EXPECT_EQ(feedSp, d.F3sp);
    EXPECT_FALSE(d.glue.IsUserEdit(&feedSp));
    const QString shown = dialog_fixture::Field(window, spBox)->text();
    EXPECT_NEAR(shown.toDouble(), restartSp, 1e-5 * restartSp) << "at once: " << shown.toStdString();

    RunTo(d, theApp.m_dTime + 5.0);
    EXPECT_EQ(d.Frotameter_sp, 1000.0);
    EXPECT_DOUBLE_EQ(d.F3sp, restartSp);
    EXPECT_EQ(feedSp, d.F3sp);
    shelltest::ShellHarness::DeliverLaterMessages();
    EXPECT_EQ(dialog_fixture::Messages(),
              std::vector<std::string>{"\"7\" for " + std::string(feed.OutStrPropNames[1][2]) +
                                       " was not taken: RESET put back its restart value."})
        << "the dropped number said once";
    d.glue.CloseAllWindows();
}

}  // namespace

// MLD's RESET and the model view's edits waiting for the next plant interval: RESET restarts
// the clocks and the controller but no element nor any value the intervals exchange with the
// beds, so an edit confirmed in Step Mode reaches the plant at the STEP that RESET runs.
#include <QLineEdit>

#include "DialogFixture.h"   // tests/platform/dialogs
#include "MldPanelFixture.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ModelViewGlue.h"

namespace {

using kestrel::plant_ui::CDlgModelView;

constexpr int kSetY1 = 8;   // the beds' feed composition

TEST_F(MldPanelTest, ResetInStepModeKeepsAModelViewEditWaitingForTheNextInterval)
{
    cMLD& m = App();
    mld::Shell::OnModelView(Panel(), 0, 1, 0);
    mld::Shell::OnStepMode(Panel(), 0, 1, 0);
    h.RunSeconds(3);   // the STEP (60 s at speed 40), then held; the rows shown
    ASSERT_EQ(theApp.m_dTime, theApp.m_dHold);
    CDlgModelView& mv = *m.ModelView();
    double& y1 = m.pAds1->Set[kSetY1];
    int row = 0;
    for (int r = 1; r <= CDlgModelView::kRows && !row; ++r)
        if (mv.RowKey[r] == &y1) row = r;
    ASSERT_GT(row, 0);
    ASSERT_EQ(m.FeedY1, 79.0);
    QLineEdit* box = dialog_fixture::Field(&mv, CDlgModelView::ValueId(row));

    dialog_fixture::Type(&mv, CDlgModelView::ValueId(row), "0.5");
    dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
    ASSERT_TRUE(m.Glue().IsWaiting(&y1));
    h.RunSeconds(2);   // held: nothing steps
    ASSERT_EQ(m.FeedY1, 79.0);

    mld::Shell::OnReset(Panel(), 0, 1, 0);
    mld::Shell::OnReset(Panel(), 0, 0, 1);
    EXPECT_TRUE(m.Glue().IsWaiting(&y1));
    EXPECT_EQ(box->text(), "0.5");
    EXPECT_FALSE(box->property("held").toBool());

    h.RunSeconds(3);   // the STEP that RESET runs
    ASSERT_EQ(theApp.m_dTime, theApp.m_dHold);
    ASSERT_GT(theApp.m_dTime, 0.0);
    EXPECT_FALSE(m.Glue().IsWaiting(&y1));
    EXPECT_NEAR(m.FeedY1, 50.0, 1e-12);
    EXPECT_EQ(y1, 0.5);
    EXPECT_EQ(m.pAds2->Set[kSetY1], 0.5) << "bed B follows the application's value";
    EXPECT_EQ(box->text(), "0.5");
    EXPECT_TRUE(dialog_fixture::Messages().empty());
    m.Glue().CloseAllWindows();
}

}  // namespace

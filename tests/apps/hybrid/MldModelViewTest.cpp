// MLD's model view through the shared glue: named rows only, and an edit of bed A's
// feed composition made there reaches the application.
#include <QLineEdit>

#include "MldFixture.h"
#include "plant/ui/DlgModelView.h"

namespace {

// The row whose name starts with `name` after the title row of `element` (0: none).
int RowOf(const CDlgModelView& mv, const char* element, const char* name)
{
    bool inElement = false;
    for (int r = 1; r <= CDlgModelView::kRows; ++r) {
        const std::string row = mv.RowNames[r];
        if (row.rfind(element, 0) == 0)
            inElement = true;
        else if (inElement && row.rfind(std::string(name) + " ", 0) == 0)
            return r;
    }
    return 0;
}

} // namespace

TEST_F(MldTest, ModelViewListsNamedRowsAndTakesAnEditOfBedA)
{
    cMLD& m = Select();
    m.OpenModelView();
    theApp.m_bModelViewOpen = true;
    ASSERT_TRUE(m.ModelView());
    m.PlantInterval();
    const CDlgModelView& mv = *m.ModelView();
    int used = 0;
    for (int r = 1; r <= CDlgModelView::kRows; ++r)
        if (mv.RowNames[r][0] != '\0')
            used = r;
    for (int r = 1; r <= used; ++r)
        EXPECT_NE(mv.RowNames[r][0], '\0') << "no unnamed row among the used ones: " << r;
    const int c = RowOf(mv, "Ads1", "c");
    ASSERT_GT(c, 0);
    EXPECT_EQ(mv.RowValues[c], 0.05);

    const int y1 = RowOf(mv, "Ads1", "y1");
    ASSERT_GT(y1, 0);
    m.Glue().ExecuteWindowRequests();   // the rows shown
    m.ModelView()->findChild<QLineEdit*>(QString::number(CDlgModelView::ValueId(y1)))->setText("0.5");
    ASSERT_TRUE(m.ModelView()->OnUpdate());
    m.PlantInterval();   // the edit reaches Ads1 first, and the application takes it
    EXPECT_NEAR(m.FeedY1, 50.0, 1e-12);
    EXPECT_FALSE(m.Glue().IsUserEdit(&m.pAds1->Set[8])) << "taken with the interval";
    EXPECT_EQ(m.pAds1->GetSet(8), 0.5);
    EXPECT_EQ(m.pAds2->GetSet(8), 0.79);
    m.PlantInterval();
    EXPECT_NEAR(m.pAds2->GetSet(8), 0.5, 1e-15);

    m.CloseModelView();
    EXPECT_FALSE(theApp.m_bModelViewOpen);
}

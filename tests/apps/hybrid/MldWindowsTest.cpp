// MLD's windows: the element buttons and MODELVIEW open and close them, EXIT closes them all
// and the run log once; the model view lists only the named values of the four elements.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "MldPanelFixture.h"
#include "TakeHold.h"   // tests/platform/dialogs
#include "plant/PlantElement.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ModelViewGlue.h"

namespace {

using kestrel::plant_ui::CDlgModelView;

// The names of the used rows of the open model view (without the elements' number tags), and
// the count of blank rows after them.
std::vector<std::string> ListedNames(const CDlgModelView& mv, int* blankAfter = nullptr)
{
    std::vector<std::string> names;
    int r = 1;
    for (; r <= CDlgModelView::kRows && mv.RowNames[r][0] != '\0'; ++r) {
        const std::string name = mv.RowNames[r];
        names.push_back(name.substr(0, name.find(' ')));
    }
    int blank = 0;
    for (; r <= CDlgModelView::kRows; ++r) blank += mv.RowNames[r][0] == '\0' && mv.RowValues[r] == 0.0;
    if (blankAfter) *blankAfter = blank;
    return names;
}

TEST_F(MldPanelTest, ElementButtonsOpenAndCloseTheirElementsWindow)
{
    cMLD& m = App();
    ASSERT_EQ(m.NElements, 4);
    mld::Shell::OnElement<2>(Panel(), 0, 1, 0);
    EXPECT_TRUE(m.Elements[2]->DialogOpen) << "e2 opens Ads1";
    EXPECT_FALSE(m.Elements[3]->DialogOpen);
    mld::Shell::OnElement<2>(Panel(), 0, 1, 0);   // pressed again: still one window
    EXPECT_TRUE(m.Elements[2]->DialogOpen);
    mld::Shell::OnElement<2>(Panel(), 0, 0, 1);
    EXPECT_FALSE(m.Elements[2]->DialogOpen);
}

TEST_F(MldPanelTest, ModelViewButtonOpensAndClosesTheModelView)
{
    cMLD& m = App();
    mld::Shell::OnModelView(Panel(), 0, 1, 0);
    ASSERT_NE(m.ModelView(), nullptr);
    EXPECT_TRUE(theApp.m_bModelViewOpen);
    EXPECT_TRUE(m.ModelView()->isVisible());
    mld::Shell::OnModelView(Panel(), 0, 0, 1);
    EXPECT_FALSE(theApp.m_bModelViewOpen);
    EXPECT_FALSE(m.ModelView()->isVisible());
}

TEST_F(MldPanelTest, AReleasedModelViewLeavesNoPointerBehind)
{
    cMLD& m = App();
    mld::Shell::OnModelView(Panel(), 0, 1, 0);
    ASSERT_NE(m.ModelView(), nullptr);
    kestrel::plant_ui::ReleaseModelViews();   // what the end of the event loop does
    EXPECT_EQ(m.ModelView(), nullptr);
    EXPECT_FALSE(theApp.m_bModelViewOpen);
}

TEST_F(MldPanelTest, ExitClosesTheWindowsAndTheRunLogOnce)
{
    cMLD& m = App();
    mld::Shell::OnElement<2>(Panel(), 0, 1, 0);
    mld::Shell::OnElement<4>(Panel(), 0, 1, 0);
    mld::Shell::OnModelView(Panel(), 0, 1, 0);
    mld::Shell::OnLog(Panel(), Id(mld::kIdLog), 1, 0);
    ASSERT_NE(theApp.m_pLog, nullptr);
    const std::string log = h.LogName();
    h.RunSeconds(2);

    mld::Shell::OnExit(Panel(), 0, 1, 0);
    for (int e = 1; e <= m.NElements; ++e) EXPECT_FALSE(m.Elements[e]->DialogOpen) << e;
    EXPECT_FALSE(theApp.m_bModelViewOpen);
    EXPECT_EQ(theApp.m_pLog, nullptr);
    EXPECT_TRUE(theApp.m_bExitRequest);
    const auto lines = h.ReadLines(log);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 14), "  h   m   s  t");
    mld::Shell::OnExit(Panel(), 0, 1, 0);   // a second press finds everything closed
    EXPECT_EQ(h.ReadLines(log), lines);
}

TEST_F(MldPanelTest, ModelViewListsOnlyNamedValuesInElementOrder)
{
    cMLD& m = App();
    mld::Shell::OnModelView(Panel(), 0, 1, 0);
    ASSERT_NE(m.ModelView(), nullptr);
    CDlgModelView& mv = *m.ModelView();
    // Wall seconds until a plant step (every PlantDt of simulated time) has run and the display
    // refresh shown it.
    const auto plantStep = [&] {
        const double before = theApp.m_dModelTime;
        for (int s = 0; s < 20 && theApp.m_dModelTime == before; ++s) h.RunSeconds(1, 2);
        ASSERT_GT(theApp.m_dModelTime, before);
    };
    // A show selection changed as an element window's show boxes change it: the next plant step
    // lists the rows anew, the display refresh shows them.
    const auto showAndStep = [&](bool show) {
        for (int e = 1; e <= m.NElements; ++e) {
            cPlantElement& el = *m.Elements[e];
            std::fill(std::begin(el.SetShow), std::end(el.SetShow), show);
            std::fill(std::begin(el.PropShow), std::end(el.PropShow), show);
            for (auto& stream : el.OutStrPropShow) std::fill(std::begin(stream), std::end(stream), show);
            el.ShowSelectionChanged = true;
        }
        plantStep();
    };

    // Nothing shown: the four title rows, then blanks.
    showAndStep(false);
    int blank = 0;
    EXPECT_EQ(ListedNames(mv, &blank), (std::vector<std::string>{"Exog", "Ads1", "Ads2", "Dest"}));
    EXPECT_EQ(blank, CDlgModelView::kRows - 4);

    // Ads1's "c" shown but unnamed, its "k" shown and named: "k" takes the row after the
    // title, and an edit of the rows never reaches "c".
    cPlantElement& ads1 = *m.Elements[2];
    const double c = ads1.Set[2], k = ads1.Set[3];
    ads1.SetShow[2] = ads1.SetShow[3] = true;
    ads1.SetNames[2][0] = '\0';
    ads1.ShowSelectionChanged = true;
    plantStep();
    EXPECT_EQ(ListedNames(mv), (std::vector<std::string>{"Exog", "Ads1", "k", "Ads2", "Dest"}));
    EXPECT_EQ(mv.RowValues[3], k);
    ASSERT_TRUE(mv.ShowsValues());
    // Every box typed over with its number plus one, Update, and the next plant step.
    for (int r = 1; r <= CDlgModelView::kRows; ++r) {
        auto* box = mv.findChild<QLineEdit*>(QString::number(CDlgModelView::ValueId(r)));
        ASSERT_TRUE(take_hold::TakeHold(box, take_hold::Hold::kCtrlA)) << r;
        QTest::keyClicks(box, QString::number(mv.RowValues[r] + 1.0, 'g', 17));
    }
    QTest::mouseClick(mv.findChild<QPushButton*>(QString::number(kestrel::plant_ui::IDC_MODELVIEW_UPDATE)),
                      Qt::LeftButton);
    EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
    plantStep();
    EXPECT_EQ(ads1.Set[3], k + 1.0);
    EXPECT_EQ(ads1.Set[2], c);

    // Everything shown: the list stops at 80 rows, every one named, in the order of the elements.
    showAndStep(true);
    const std::vector<std::string> all = ListedNames(mv);
    ASSERT_EQ(all.size(), std::size_t(CDlgModelView::kRows));
    EXPECT_EQ(all[0], "Exog");
    const auto at = [&](const char* title) { return std::find(all.begin(), all.end(), title) - all.begin(); };
    EXPECT_LT(at("Ads1"), at("Ads2"));
}

}  // namespace

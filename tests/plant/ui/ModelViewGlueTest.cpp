// The model-view glue over a small network (tank 1 -> junction 2 -> tank 3): the row walk and
// its 80-row cap, edits written back (the first differing row of a stream property wins), the
// named-only option, the plant step's refresh, Toggle requests and the element-window states.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "PlantUiFixture.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ModelViewGlue.h"

using namespace plant_ui_fixture;
using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::cModelViewGlue;

namespace {

class ModelViewGlueTest : public PlantUiTest {
protected:
    void SetUp() override
    {
        PlantUiTest::SetUp();
        net = std::make_unique<Network>();
        elements[1] = net->tank1.get();
        elements[2] = net->junction.get();
        elements[3] = net->tank3.get();
        for (cPlantElement* e : net->All()) ShowNothing(*e);
        glue = std::make_unique<cModelViewGlue>(kestrel::plant_ui::cModelViewBinding{
            elements, &n, states, &open, &edited, &entries, namedOnly});
    }
    void TearDown() override
    {
        glue.reset();
        net.reset();
        PlantUiTest::TearDown();
    }
    static void ShowNothing(cPlantElement& e)
    {
        for (int i = 1; i <= cPlantElement::kMaxValues; ++i) e.SetShow[i] = e.PropShow[i] = false;
        for (auto& stream : e.OutStrPropShow)
            for (bool& show : stream) show = false;
    }
    CDlgModelView& Open()
    {
        glue->OpenModelView();
        open = true;
        return *glue->ModelView();
    }
    std::string Name(int r) { return glue->ModelView()->RowNames[r]; }

    std::unique_ptr<Network> net;
    cPlantElement* elements[cPlantElement::kMaxElements + 1] = {};
    int n = 3;
    int states[cPlantElement::kMaxElements + 1] = {};
    bool open = false, edited = false, entries = false, namedOnly = false;
    std::unique_ptr<cModelViewGlue> glue;
};

TEST_F(ModelViewGlueTest, ElementsShowingNothingGiveTitleRowsOnly)
{
    CDlgModelView& mv = Open();
    EXPECT_EQ(glue->FillModelViewNames(), 3);
    EXPECT_EQ(glue->FillModelViewValues(), 3);
    for (int e = 1; e <= 3; ++e) {
        EXPECT_EQ(Name(e), std::string(elements[e]->ElementName));
        EXPECT_EQ(mv.RowValues[e], e);
    }
    EXPECT_EQ(Name(4), "");
    EXPECT_EQ(mv.RowValues[4], 0.0);
}

TEST_F(ModelViewGlueTest, RowOrderIsTitleInputsSetPropOutputs)
{
    cPlantElement& t1 = *net->tank1;
    cPlantElement& j = *net->junction;
    t1.SetShow[2] = true;
    t1.PropShow[3] = true;
    t1.OutStrPropShow[1][4] = true;   // listed under tank 1's outputs and junction 2's inputs
    j.SetShow[1] = true;
    t1.Set[2] = 2.5;
    t1.Prop[3] = 3.5;
    t1.OutStrProp[1][4] = 4.5;
    j.Set[1] = 1.5;
    CDlgModelView& mv = Open();
    ASSERT_EQ(glue->FillModelViewValues(), 8);
    const double expected[] = {1, 2.5, 3.5, 4.5, 2, 4.5, 1.5, 3};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(mv.RowValues[r], expected[r - 1]) << "row " << r;
    glue->FillModelViewNames();
    EXPECT_EQ(Name(4), std::string(t1.OutStrPropNames[1][4]));
    EXPECT_EQ(Name(6), Name(4));
}

TEST_F(ModelViewGlueTest, AtMostEightyRowsAreListedAndWritten)
{
    // Tank 1 and the junction alone give 97 rows.
    for (cPlantElement* e : net->All()) {
        e->NSet = e->NProp = cPlantElement::kMaxValues;
        for (int i = 1; i <= cPlantElement::kMaxValues; ++i) e->SetShow[i] = e->PropShow[i] = true;
        for (int k = 1; k <= 5; ++k) e->OutStrPropShow[1][k] = true;
    }
    CDlgModelView& mv = Open();
    EXPECT_EQ(glue->FillModelViewNames(), CDlgModelView::kRows);
    // Tank 3's last Prop row is past the cap: neither listed nor written back.
    net->tank3->Prop[5] = 7.0;
    for (int r = 1; r <= CDlgModelView::kRows; ++r) mv.RowValues[r] = -1.0;
    EXPECT_EQ(glue->ApplyModelViewEdits(), CDlgModelView::kRows);
    EXPECT_EQ(net->tank3->Prop[5], 7.0);
    EXPECT_TRUE(edited);
}

TEST_F(ModelViewGlueTest, StreamEditsReachTheSourceAndTheFirstDifferingRowWins)
{
    cPlantElement& t1 = *net->tank1;
    t1.OutStrPropShow[1][4] = true;
    t1.OutStrProp[1][4] = 4.5;
    CDlgModelView& mv = Open();
    glue->FillModelViewValues();
    // Rows: 1 tank 1, 2 its output, 3 junction, 4 the junction's input (the same value), 5 tank 3.
    struct Case {
        double outputRow, inputRow, expected;
    } cases[] = {{4.5, 9.0, 9.0}, {8.0, 4.5, 8.0}, {8.0, 9.0, 8.0}};
    for (const Case& c : cases) {
        t1.OutStrProp[1][4] = 4.5;
        mv.RowValues[2] = c.outputRow;
        mv.RowValues[4] = c.inputRow;
        glue->ApplyModelViewEdits();
        EXPECT_EQ(t1.OutStrProp[1][4], c.expected) << c.outputRow << " " << c.inputRow;
    }
}

TEST_F(ModelViewGlueTest, NamedOnlySkipsUnnamedValuesButKeepsTitles)
{
    glue.reset();
    namedOnly = true;
    glue = std::make_unique<cModelViewGlue>(
        kestrel::plant_ui::cModelViewBinding{elements, &n, states, &open, &edited, &entries, true});
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[1] = t1.SetShow[2] = true;
    t1.SetNames[1][0] = '\0';
    t1.Set[1] = 1.0;
    t1.Set[2] = 2.0;
    net->junction->ElementName[0] = '\0';
    CDlgModelView& mv = Open();
    EXPECT_EQ(glue->FillModelViewValues(), 4);
    EXPECT_EQ(mv.RowValues[2], 2.0);
    EXPECT_EQ(mv.RowValues[3], 2.0);   // the unnamed junction's title row
    mv.RowValues[2] = 5.0;
    glue->ApplyModelViewEdits();
    EXPECT_EQ(t1.Set[2], 5.0);
    EXPECT_EQ(t1.Set[1], 1.0);
}

TEST_F(ModelViewGlueTest, APlantStepShowsValuesUnlessEditsWaitAndAppliesThem)
{
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[1] = true;
    t1.Set[1] = 1.25;
    CDlgModelView& mv = Open();
    // Held: nothing on screen until the first plant step refreshes.
    EXPECT_TRUE(dialog_fixture::Field(&mv, CDlgModelView::ValueId(2))->text().isEmpty());
    glue->PlantStepRefresh();
    EXPECT_EQ(dialog_fixture::Field(&mv, CDlgModelView::ValueId(2))->text(), "1.25");

    // Edits waiting are not overwritten by the step's values; the poll applies them.
    mv.RowValues[2] = 42.0;
    mv.ValuesEdited = true;
    t1.Set[1] = 3.0;
    glue->PlantStepRefresh();
    EXPECT_EQ(t1.Set[1], 42.0);
    EXPECT_TRUE(edited);
    EXPECT_FALSE(mv.ValuesEdited);

    // A show box changed: names again; a panel entry: a full exchange, flag consumed.
    t1.SetShow[2] = true;
    t1.ShowSelectionChanged = true;
    entries = true;
    glue->PlantStepRefresh();
    EXPECT_EQ(Name(3), std::string(t1.SetNames[2]));
    EXPECT_FALSE(t1.ShowSelectionChanged);
    EXPECT_FALSE(entries);
}

TEST_F(ModelViewGlueTest, ToggleRequestsFollowTheWindowStates)
{
    CDlgModelView& mv = Open();
    auto toggle = [&](int e) {
        mv.ToggleRequest = true;
        mv.ToggleElement = e;
        glue->PollModelViewToggle();
        EXPECT_FALSE(mv.ToggleRequest);
    };
    toggle(0);
    toggle(4);
    EXPECT_EQ(states[0], 0);
    EXPECT_EQ(states[4], 0);
    toggle(2);
    EXPECT_EQ(states[2], 11);
    toggle(2);   // a request still waiting is reversed
    EXPECT_EQ(states[2], 10);
    toggle(2);
    EXPECT_EQ(states[2], 11);
    glue->ExecuteWindowRequests();
    EXPECT_EQ(states[2], 1);
    EXPECT_TRUE(net->junction->DialogOpen);
    toggle(2);
    glue->ExecuteWindowRequests();
    EXPECT_EQ(states[2], 0);
    EXPECT_FALSE(net->junction->DialogOpen);
    // Closed with its own close box: read as 0, so the next Toggle opens it again.
    glue->ShowElementDialog(3);
    glue->SetElementDisplayState(3, 1);
    net->tank3->CloseDialogWindow();
    EXPECT_EQ(glue->GetElementDisplayState(3), 0);
    EXPECT_EQ(glue->GetElementDisplayState(0), -1);
    EXPECT_EQ(glue->GetElementDisplayState(4), -1);
    // No toggle is served while the model view is shut.
    open = false;
    mv.ToggleRequest = true;
    mv.ToggleElement = 3;
    glue->PollModelViewToggle();
    EXPECT_TRUE(mv.ToggleRequest);
    EXPECT_EQ(states[3], 0);
}

TEST_F(ModelViewGlueTest, ANewModelViewReplacesTheOldAndExitClosesEverything)
{
    Open();
    CDlgModelView& second = Open();
    EXPECT_EQ(glue->ModelView(), &second);
    EXPECT_TRUE(second.isVisible());
    glue->ShowElementDialog(1);
    glue->CloseAllWindows();
    EXPECT_FALSE(net->tank1->DialogOpen);
    EXPECT_FALSE(open);
    EXPECT_FALSE(second.isVisible());
    glue->Release();
    EXPECT_EQ(glue->ModelView(), nullptr);
}

}  // namespace

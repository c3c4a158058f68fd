// The model-view glue over a small network (tank 1 -> junction 2 -> tank 3): the row walk and
// its 80-row cap, edits written back (only typed rows; the first typed row of a stream property
// wins), the named-only option, the plant step's start and refresh, the exchange of application
// values, Toggle requests and the element-window states.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "ModelViewGlueFixture.h"
#include "TakeHold.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ModelViewGlue.h"
#include "platform/messages/LaterMessage.h"

using namespace plant_ui_fixture;
using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::cModelViewGlue;

namespace {

using ModelViewGlueTest = ModelViewGlueFixture;

TEST_F(ModelViewGlueTest, ElementsShowingNothingGiveTitleRowsOnly)
{
    CDlgModelView& mv = Open();
    EXPECT_EQ(glue->FillModelViewRows(), 3);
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
    ASSERT_EQ(glue->FillModelViewRows(), 8);
    const double expected[] = {1, 2.5, 3.5, 4.5, 2, 4.5, 1.5, 3};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(mv.RowValues[r], expected[r - 1]) << "row " << r;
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
    EXPECT_EQ(glue->FillModelViewRows(), CDlgModelView::kRows);
    // Tank 3's last Prop row is past the cap: neither listed nor written back.
    net->tank3->Prop[5] = 7.0;
    ShowRows();
    const double* last = mv.ShownKey(CDlgModelView::kRows);
    ASSERT_NE(last, nullptr);
    TypeRows({{3, "0.5"}, {CDlgModelView::kRows, "0.25"}});
    glue->ApplyModelViewEdits();
    EXPECT_EQ(net->tank1->Set[2], 0.5);
    EXPECT_EQ(*last, 0.25) << "the 80th row";
    EXPECT_EQ(net->tank3->Prop[5], 7.0);
    EXPECT_TRUE(glue->IsUserEdit(&net->tank1->Set[2])) << "the written rows are noted as the user's";
    EXPECT_FALSE(glue->IsUserEdit(&net->tank3->Prop[5]));
}

TEST_F(ModelViewGlueTest, OnlyTypedRowsAreWrittenAndTheFirstTypedStreamRowWins)
{
    cPlantElement& t1 = *net->tank1;
    t1.OutStrPropShow[1][4] = true;
    t1.SetShow[2] = true;
    CDlgModelView& mv = Open();
    // Rows: 1 tank 1, 2 its Set 2, 3 its output, 4 junction, 5 the junction's input (tank 1's
    // output again), 6 tank 3. Rows not typed in hold values the elements have moved on from.
    struct Case {
        bool typedOutput, typedInput, typedSet;
        double stream, set;
    } cases[] = {{false, true, false, 9.0, 2.5}, {true, false, false, 8.0, 2.5}, {true, true, false, 8.0, 2.5},
                 {false, false, true, 4.5, 6.0}, {false, false, false, 4.5, 2.5}};
    for (const Case& c : cases) {
        t1.OutStrProp[1][4] = 4.5;
        t1.Set[2] = 2.5;
        ShowRows();
        std::vector<std::pair<int, const char*>> typed;
        if (c.typedOutput) typed.emplace_back(3, "8");
        if (c.typedInput) typed.emplace_back(5, "9");
        if (c.typedSet) typed.emplace_back(2, "6");
        for (const auto& [r, text] : typed) dialog_fixture::Type(&mv, CDlgModelView::ValueId(r), text);
        t1.Set[2] = 2.75;   // moved on meanwhile
        dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
        glue->ApplyModelViewEdits();
        EXPECT_EQ(t1.OutStrProp[1][4], c.stream) << c.typedOutput << c.typedInput << c.typedSet;
        EXPECT_EQ(t1.Set[2], c.typedSet ? c.set : 2.75) << c.typedOutput << c.typedInput << c.typedSet;
    }
}

TEST_F(ModelViewGlueTest, NamedOnlySkipsUnnamedValuesButKeepsTitles)
{
    glue.reset();
    glue = std::make_unique<cModelViewGlue>(Binding(true));
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[1] = t1.SetShow[2] = true;
    t1.SetNames[1][0] = '\0';
    t1.Set[1] = 1.0;
    t1.Set[2] = 2.0;
    net->junction->ElementName[0] = '\0';
    CDlgModelView& mv = Open();
    EXPECT_EQ(glue->FillModelViewRows(), 4);
    EXPECT_EQ(mv.RowValues[2], 2.0);
    EXPECT_EQ(mv.RowValues[3], 2.0);   // the unnamed junction's title row
    ShowRows();
    TypeRows({{2, "5"}});
    glue->ApplyModelViewEdits();
    EXPECT_EQ(t1.Set[2], 5.0);
    EXPECT_EQ(t1.Set[1], 1.0);
}

TEST_F(ModelViewGlueTest, APlantStepAppliesEditsFirstAndShowsValuesAfter)
{
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[2] = true;
    t1.Set[2] = 1.25;
    CDlgModelView& mv = Open();
    // Held: nothing on screen until a plant step has filled the rows; the widgets are written
    // once, at the display refresh.
    glue->ExecuteWindowRequests();
    EXPECT_TRUE(dialog_fixture::Field(&mv, CDlgModelView::ValueId(2))->text().isEmpty());
    glue->PlantStepRefresh();
    glue->PlantStepRefresh();
    EXPECT_TRUE(dialog_fixture::Field(&mv, CDlgModelView::ValueId(2))->text().isEmpty());
    glue->ExecuteWindowRequests();
    EXPECT_EQ(dialog_fixture::Field(&mv, CDlgModelView::ValueId(2))->text(), "1.25");

    // Edits waiting are not overwritten by a refresh; the start of the next plant step applies
    // them and reports the user's input (also an element window's).
    TypeRows({{2, "42"}});
    t1.Set[2] = 3.0;
    ShowRows();
    EXPECT_EQ(mv.RowValues[2], 42.0);
    EXPECT_EQ(t1.Set[2], 3.0);
    EXPECT_TRUE(glue->BeginPlantStep());
    EXPECT_EQ(t1.Set[2], 42.0);
    EXPECT_TRUE(glue->IsUserEdit(&t1.Set[2]));
    EXPECT_FALSE(glue->IsWaiting(&t1.Set[2]));
    EXPECT_FALSE(mv.RowEdited[2]);
    glue->PlantStepRefresh();
    EXPECT_FALSE(glue->IsUserEdit(&t1.Set[2])) << "taken by the step";
    glue->NoteUserEdit(&net->tank3->Set[5]);
    EXPECT_TRUE(glue->BeginPlantStep()) << "an element window's input alone";
    glue->PlantStepRefresh();
    EXPECT_FALSE(glue->BeginPlantStep());

    // A show box changed: names again; a panel entry: a full exchange, flag consumed.
    t1.SetShow[3] = true;
    t1.ShowSelectionChanged = true;
    entries = true;
    glue->PlantStepRefresh();
    EXPECT_EQ(Name(3), std::string(t1.SetNames[3]));
    EXPECT_FALSE(t1.ShowSelectionChanged);
    EXPECT_FALSE(entries);
}

// A pull takes back only what a window wrote since the last plant step; the rest is the
// application's, which the same exchange pushes: a panel entry not yet pushed, a value the
// application wrote into the element itself.
TEST_F(ModelViewGlueTest, APullTakesOnlyWhatAWindowWrote)
{
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[2] = true;
    t1.OutStrPropShow[1][2] = true;
    Open();
    ShowRows();
    // Rows: 1 tank 1, 2 its Set 2, 3 its output's FlowSP, 4 junction, 5 that FlowSP again.
    double appFlow = 3.0, appSet = 1.0, appLevel = 7.0;
    glue->Exchange(t1.OutStrProp[1][2], appFlow);
    glue->Exchange(t1.Set[2], appSet);
    glue->Exchange(t1.Prop[5], appLevel);
    appFlow = 5.0;          // the panel moved the flow
    t1.Prop[5] = 0.5;       // the application wrote the element itself
    TypeRows({{2, "0.25"}});   // the user typed Set 2
    ASSERT_TRUE(glue->BeginPlantStep());
    glue->Exchange(t1.OutStrProp[1][2], appFlow);
    glue->Exchange(t1.Set[2], appSet);
    glue->Exchange(t1.Prop[5], appLevel);
    EXPECT_EQ(t1.OutStrProp[1][2], 5.0) << "the panel's entry is pushed";
    EXPECT_EQ(appSet, 0.25) << "the typed value is taken";
    EXPECT_EQ(appLevel, 7.0);
    EXPECT_EQ(t1.Prop[5], 7.0);
    // Taken with this step: the next pull finds nothing new.
    glue->PlantStepRefresh();
    appSet = 2.0;
    glue->Exchange(t1.Set[2], appSet);
    EXPECT_EQ(t1.Set[2], 2.0);
}

// An element window opened through the glue is written at the display refresh, whatever any
// other glue or an earlier application did; one opened directly by its element follows it.
TEST_F(ModelViewGlueTest, ElementWindowsOfTheGlueAreWrittenAtTheDisplayRefresh)
{
    cPlantElement& t1 = *net->tank1;
    t1.Set[5] = 10.0;
    glue->ShowElementDialog(1);
    auto* window = kestrel::plant_ui::ElementDialogWindow(t1);
    ASSERT_NE(window, nullptr);
    const int area = 148;   // Set 5's value field
    auto text = [&](QWidget* w) { return dialog_fixture::Field(w, area)->text(); };
    EXPECT_EQ(text(window), "10");
    t1.Set[5] = 20.0;
    t1.Integrate(1.0);
    t1.Set[5] = 30.0;
    t1.Integrate(1.0);
    EXPECT_EQ(text(window), "10");
    glue->ExecuteWindowRequests();
    EXPECT_EQ(text(window), "30");

    cPlantElement& t3 = *net->tank3;
    t3.Set[5] = 10.0;
    auto* direct = plant_ui_fixture::Open(t3, 3);
    t3.Set[5] = 40.0;
    t3.Integrate(1.0);
    EXPECT_EQ(text(direct), "40");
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

// An Update hands the typed rows to the glue at once: they wait there, whatever becomes of the
// model view, and the next plant step writes them; a later window edit of the same value, or
// EXIT and a new selection (DropUserEdits), drop them.
TEST_F(ModelViewGlueTest, AnEditWaitsInTheGlueNotInTheModelView)
{
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[5] = true;   // row 2: tank 1's "Area"
    t1.Set[5] = 400.0;
    const int area = CDlgModelView::ValueId(2);
    const auto typeArea = [&](CDlgModelView& mv, const char* typed) {
        glue->PlantStepRefresh();
        glue->ExecuteWindowRequests();   // the values shown
        dialog_fixture::Type(&mv, area, typed);
        dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
    };
    CDlgModelView& first = Open();
    typeArea(first, "123");
    EXPECT_TRUE(glue->IsWaiting(&t1.Set[5]));
    EXPECT_FALSE(first.RowEdited[2]) << "nothing left in the window";
    EXPECT_EQ(t1.Set[5], 400.0) << "written at the next plant step";
    CDlgModelView& second = Open();   // the first one released
    EXPECT_EQ(second.RowValues[2], 123.0) << "the new model view shows the waiting edit";
    glue->Release();
    EXPECT_TRUE(glue->IsWaiting(&t1.Set[5])) << "also with no model view";
    EXPECT_TRUE(glue->BeginPlantStep());
    EXPECT_EQ(t1.Set[5], 123.0);
    EXPECT_FALSE(glue->IsWaiting(&t1.Set[5]));
    glue->PlantStepRefresh();

    // Dropped: by a window's later edit of the value, by DropUserEdits.
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "a window's edit after" : "DropUserEdits");
        CDlgModelView& mv = Open();
        typeArea(mv, "77");
        ASSERT_TRUE(glue->IsWaiting(&t1.Set[5]));
        if (window) {
            t1.Set[5] = 88.0;
            glue->NoteUserEdit(&t1.Set[5]);
        } else {
            glue->DropUserEdits();
        }
        const double before = t1.Set[5];
        EXPECT_FALSE(glue->IsWaiting(&t1.Set[5]));
        glue->BeginPlantStep();
        EXPECT_EQ(t1.Set[5], before);
        ShowRows();
        EXPECT_EQ(mv.RowValues[2], t1.Set[5]) << "the row shows the element's value";
    }
}

// RESET keeps the elements: the edits wait on for the next plant step, except those of the
// values the restart writes through the exchange, where the restart's value stands and the
// model view and the element windows show it at once, untinted.
TEST_F(ModelViewGlueTest, ARestartDropsOnlyTheEditsOfTheValuesItWrites)
{
    cPlantElement& t1 = *net->tank1;
    cPlantElement& t3 = *net->tank3;
    t1.SetShow[4] = t1.SetShow[5] = true;   // rows: 1 tank 1, 2 Head0, 3 Area, 4 junction, 5 tank 3
    t1.Set[4] = 2.0;
    t1.Set[5] = 400.0;
    t3.Set[4] = 1.0;
    t3.Set[5] = 60.0;
    double appHead1 = 2.0, appHead3 = 1.0;   // the application exchanges the heads, not the areas
    const auto exchange = [&] {
        glue->Exchange(t1.Set[4], appHead1);
        glue->Exchange(t3.Set[4], appHead3);
    };
    exchange();
    CDlgModelView& mv = Open();
    glue->ShowElementDialog(1);
    auto* window = kestrel::plant_ui::ElementDialogWindow(t1);
    ASSERT_NE(window, nullptr);
    const int head = FieldOf(kestrel::plant_ui::RowGroup::Set, 4);   // Head0's field in the element window
    ShowRows();
    TypeRows({{2, "3"}, {3, "123"}});
    t3.Set[4] = 9.0;   // written by tank 3's window, not yet taken
    glue->NoteUserEdit(&t3.Set[4]);
    t3.Set[5] = 70.0;
    glue->NoteUserEdit(&t3.Set[5]);
    QLineEdit* headBox = dialog_fixture::Field(&mv, CDlgModelView::ValueId(2));
    QLineEdit* areaBox = dialog_fixture::Field(&mv, CDlgModelView::ValueId(3));
    ASSERT_EQ(headBox->text(), "3");
    ASSERT_EQ(dialog_fixture::Field(window, head)->text(), "2");

    appHead1 = 2.5;   // the restart's values
    appHead3 = 1.5;
    glue->Restart(exchange);
    kestrel::dialogs::SayWaitingMessages();
    const std::string restarted = " was not taken: RESET put back its restart value.";
    EXPECT_EQ(test_messages::Take(),
              std::vector<std::string>{"\"3\" for " + std::string(t1.SetNames[4]) + restarted + "\n\"9\" for " +
                                       std::string(t3.SetNames[4]) + restarted})
        << "the confirmed numbers the restart's values replaced, said once";
    EXPECT_EQ(t1.Set[4], 2.5);
    EXPECT_FALSE(glue->IsWaiting(&t1.Set[4]));
    EXPECT_EQ(headBox->text(), "2.5") << "at once";
    EXPECT_FALSE(headBox->property("held").toBool());
    EXPECT_EQ(dialog_fixture::Field(window, head)->text(), "2.5");
    EXPECT_EQ(t3.Set[4], 1.5) << "a window's edit of a restarted value gives way too";
    EXPECT_FALSE(glue->IsUserEdit(&t3.Set[4]));
    EXPECT_TRUE(glue->IsWaiting(&t1.Set[5]));
    EXPECT_EQ(areaBox->text(), "123");
    EXPECT_EQ(t1.Set[5], 400.0);
    EXPECT_TRUE(glue->IsUserEdit(&t3.Set[5]));

    EXPECT_TRUE(glue->BeginPlantStep());
    exchange();
    EXPECT_EQ(t1.Set[5], 123.0);
    EXPECT_EQ(t1.Set[4], 2.5);
    EXPECT_EQ(appHead1, 2.5);
    EXPECT_EQ(t3.Set[5], 70.0);
    ShowRows();
    EXPECT_EQ(areaBox->text(), "123");
    EXPECT_EQ(headBox->text(), "2.5");
}

// RESET shows the restart's values at once in the open element windows, the network's last
// element's as well: a value its window wrote and the plant has not taken gives way.
TEST_F(ModelViewGlueTest, ARestartShowsItsValueInTheLastElementsWindow)
{
    cPlantElement& t3 = *net->tank3;   // the last element
    t3.Set[4] = 1.0;
    double appHead3 = 1.0;
    const auto exchange = [&] { glue->Exchange(t3.Set[4], appHead3); };
    exchange();
    glue->ShowElementDialog(3);
    auto* window = kestrel::plant_ui::ElementDialogWindow(t3);
    ASSERT_NE(window, nullptr);
    const int head = FieldOf(kestrel::plant_ui::RowGroup::Set, 4);
    dialog_fixture::Type(window, head, "9");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);   // written, noted as the user's
    ASSERT_EQ(t3.Set[4], 9.0);
    ASSERT_TRUE(glue->IsUserEdit(&t3.Set[4]));

    appHead3 = 1.5;
    glue->Restart(exchange);
    kestrel::dialogs::SayWaitingMessages();
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{"\"9\" for " + std::string(t3.SetNames[4]) +
                                                               " was not taken: RESET put back its restart value."});
    EXPECT_EQ(t3.Set[4], 1.5);
    EXPECT_EQ(dialog_fixture::Field(window, head)->text(), "1.5") << "at once, before any refresh";
}

// A confirmed number equal to the restart value that RESET puts back loses nothing: RESET says
// nothing of it, whether it waits for the step (the model view's) or sits in its element (a
// window's, not yet taken).
TEST_F(ModelViewGlueTest, ARestartSaysNothingOfANumberEqualToItsRestartValue)
{
    cPlantElement& t1 = *net->tank1;
    cPlantElement& t3 = *net->tank3;
    t1.SetShow[4] = true;   // rows: 1 tank 1, 2 Head0
    t1.Set[4] = 2.0;
    t3.Set[4] = 1.0;
    double appHead1 = 2.0, appHead3 = 1.0;
    const auto exchange = [&] {
        glue->Exchange(t1.Set[4], appHead1);
        glue->Exchange(t3.Set[4], appHead3);
    };
    exchange();
    Open();
    glue->ShowElementDialog(3);
    auto* window = kestrel::plant_ui::ElementDialogWindow(t3);
    ASSERT_NE(window, nullptr);
    const int head = FieldOf(kestrel::plant_ui::RowGroup::Set, 4);
    ShowRows();
    TypeRows({{2, "2.5"}});   // waits for the step
    dialog_fixture::Type(window, head, "1.5");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);   // in the element, not yet taken
    ASSERT_TRUE(glue->IsWaiting(&t1.Set[4]));
    ASSERT_TRUE(glue->IsUserEdit(&t3.Set[4]));

    appHead1 = 2.5;   // the restart's values: the very numbers confirmed
    appHead3 = 1.5;
    glue->Restart(exchange);
    kestrel::dialogs::SayWaitingMessages();
    EXPECT_TRUE(test_messages::Take().empty()) << "nothing lost, nothing said";
    EXPECT_EQ(t1.Set[4], 2.5);
    EXPECT_EQ(t3.Set[4], 1.5);
    EXPECT_FALSE(glue->IsWaiting(&t1.Set[4]));
    EXPECT_FALSE(glue->IsUserEdit(&t3.Set[4]));
}

// RESET does not fill a model view no plant step has filled (one opened while time is held):
// it stays empty, as it was opened, until the next plant step fills it.
TEST_F(ModelViewGlueTest, ARestartLeavesAnUnfilledModelViewEmpty)
{
    cPlantElement& t3 = *net->tank3;
    t3.SetShow[4] = true;   // rows: 1 tank 1, 2 junction, 3 tank 3, 4 its Head0
    t3.Set[4] = 1.0;
    double appHead3 = 1.0;
    const auto exchange = [&] { glue->Exchange(t3.Set[4], appHead3); };
    exchange();
    CDlgModelView& mv = Open();
    ASSERT_FALSE(mv.ShowsValues());
    appHead3 = 1.5;
    glue->Restart(exchange);
    EXPECT_EQ(t3.Set[4], 1.5);
    EXPECT_FALSE(mv.ShowsValues());
    for (int r : {1, 3, 4}) EXPECT_EQ(dialog_fixture::Field(&mv, CDlgModelView::ValueId(r))->text(), "") << r;

    ShowRows();   // the next plant step fills it
    EXPECT_TRUE(mv.ShowsValues());
    EXPECT_EQ(dialog_fixture::Field(&mv, CDlgModelView::ValueId(4))->text(), "1.5");
}

// A restart whose writing throws leaves the glue out of the restart all the same: an edit noted
// after it is the user's, and the next exchange takes it into the application.
TEST_F(ModelViewGlueTest, ARestartThatThrowsStillEnds)
{
    cPlantElement& t1 = *net->tank1;
    double appHead = 2.0;
    EXPECT_THROW(glue->Restart([&] {
        glue->Exchange(t1.Set[4], appHead);
        throw std::runtime_error("restart values");
    }),
                 std::runtime_error);
    EXPECT_EQ(t1.Set[4], 2.0);
    t1.Set[4] = 3.0;   // an element window's edit
    glue->NoteUserEdit(&t1.Set[4]);
    EXPECT_TRUE(glue->IsUserEdit(&t1.Set[4]));
    glue->Exchange(t1.Set[4], appHead);
    EXPECT_EQ(appHead, 3.0) << "the edit reaches the application";
    EXPECT_EQ(t1.Set[4], 3.0);
}

// An element window opened through the glue tells it of the user's edits, as long as the glue
// lives; a window outliving its glue edits its element alone.
TEST_F(ModelViewGlueTest, AWindowOpenedThroughTheGlueTellsItOfEdits)
{
    cPlantElement& t3 = *net->tank3;
    glue->ShowElementDialog(3);
    auto* window = kestrel::plant_ui::ElementDialogWindow(t3);
    ASSERT_NE(window, nullptr);
    const int area = 148;   // Set 5's value field
    dialog_fixture::Type(window, area, "60");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
    EXPECT_TRUE(glue->IsUserEdit(&t3.Set[5]));
    glue.reset();
    dialog_fixture::Type(window, area, "70");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
    EXPECT_EQ(t3.Set[5], 70.0);
    glue = std::make_unique<cModelViewGlue>(Binding(false));
    glue->ShowElementDialog(3);
    dialog_fixture::Type(window, area, "80");
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
    EXPECT_TRUE(glue->IsUserEdit(&t3.Set[5])) << "a new glue connects anew";
}

// Running, a plant step lists the rows anew while the user types: the typed box keeps its text
// and the value it was typed for, and the row shows its new value once the edit is taken.
TEST_F(ModelViewGlueTest, ATypedBoxKeepsItsValueWhenTheListMovesUnderIt)
{
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[5] = true;   // row 2: tank 1's "Area"
    t1.Set[4] = 2.5;
    t1.Set[5] = 400.0;
    CDlgModelView& mv = Open();
    ShowRows();
    dialog_fixture::Type(&mv, CDlgModelView::ValueId(2), "123");
    t1.SetShow[4] = true;   // ticked in its window: row 2 is now "Head0", Area row 3
    t1.ShowSelectionChanged = true;
    ShowRows();
    EXPECT_EQ(Name(2), std::string(t1.SetNames[4]));
    EXPECT_EQ(dialog_fixture::Field(&mv, CDlgModelView::ValueId(2))->text(), "123") << "what is typed stays";
    EXPECT_EQ(mv.ShownKey(2), &t1.Set[5]) << "for the value it was typed for";
    dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
    EXPECT_TRUE(glue->IsWaiting(&t1.Set[5]));
    EXPECT_FALSE(glue->IsWaiting(&t1.Set[4]));
    EXPECT_EQ(mv.RowValues[2], 2.5) << "the row keeps its own value";
    EXPECT_TRUE(glue->BeginPlantStep());
    EXPECT_EQ(t1.Set[5], 123.0);
    EXPECT_EQ(t1.Set[4], 2.5);
    ShowRows();
    EXPECT_EQ(dialog_fixture::Field(&mv, CDlgModelView::ValueId(2))->text(), "2.5");
    EXPECT_EQ(mv.ShownKey(2), &t1.Set[4]);
    EXPECT_EQ(dialog_fixture::Field(&mv, CDlgModelView::ValueId(3))->text(), "123");
}

// A box the user holds (part of it selected) keeps its text while its value changes; once the
// user lets go (a click in another box, or anywhere else in the window: the picture, an empty
// spot), the next refresh shows the value, also when it changed while the box was held and
// then stayed: the model view and an element window.
TEST_F(ModelViewGlueTest, ABoxLetGoShowsTheValueThatChangedWhileItWasHeld)
{
    using namespace take_hold;
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[5] = true;   // row 2: tank 1's "Area"
    t1.Set[5] = 400.0;
    CDlgModelView& mv = Open();
    glue->ShowElementDialog(1);
    auto* window = kestrel::plant_ui::ElementDialogWindow(t1);
    ASSERT_NE(window, nullptr);
    const auto refresh = [&] {
        t1.RefreshDialog();   // what a plant step does to the window: written at the display refresh
        ShowRows();
    };
    const int set4 = FieldOf(kestrel::plant_ui::RowGroup::Set, 4);   // another value field of the element window
    refresh();
    struct Box {
        const char* name;
        QWidget* window;
        int id;
        int elsewhere;
    } boxes[] = {{"model view", &mv, CDlgModelView::ValueId(2), CDlgModelView::ValueId(1)},
                 {"element window", window, 148, set4}};
    for (const Box& b : boxes)
        for (bool onTheWindow : {false, true}) {
            SCOPED_TRACE(std::string(b.name) + (onTheWindow ? ", a click on the window" : ", a click in another box"));
            QLineEdit* box = dialog_fixture::Field(b.window, b.id);
            ASSERT_TRUE(MakeActive(b.window));
            ASSERT_TRUE(TakeHold(box, Hold::kPart));
            t1.Set[5] += 100.0;   // set elsewhere (a panel entry, RESET, the other window), then it stays
            refresh();
            EXPECT_EQ(box->text().toDouble(), t1.Set[5] - 100.0) << "held";
            if (onTheWindow) {
                // The bottom left corner: the picture, or the window's empty spot.
                const QPoint corner(4, b.window->height() - 4);
                QWidget* there = b.window->childAt(corner);
                QTest::mouseClick(there ? there : b.window, Qt::LeftButton, {}, there ? there->mapFrom(b.window, corner) : corner);
            } else {
                QLineEdit* other = dialog_fixture::Field(b.window, b.elsewhere);
                QTest::mouseClick(other, Qt::LeftButton);
                // The box clicked takes the focus, and the selection goes with it, also one that
                // takes no value (a result, a title).
                EXPECT_EQ(b.window->focusWidget(), other);
                ASSERT_FALSE(box->hasSelectedText());
            }
            refresh();
            EXPECT_EQ(box->text().toDouble(), t1.Set[5]) << "let go: the value";
        }
}

// A row's name, value box and range stand for one value: a held box keeps the name beside it
// while the list moves under it, and what is typed there is judged against that row's range;
// let go, the box shows its new row's name and key, also when the new value equals the old.
TEST_F(ModelViewGlueTest, AHeldBoxKeepsItsNameAndRangeUntilItIsLetGo)
{
    using namespace take_hold;
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[5] = true;   // row 2: tank 1's "Area"
    t1.Set[4] = 400.0;      // "Head0", listed before Area once ticked: the same number
    t1.Set[5] = 400.0;
    CDlgModelView& mv = Open();
    ShowRows();
    QLineEdit* box = dialog_fixture::Field(&mv, CDlgModelView::ValueId(2));
    QLineEdit* name = dialog_fixture::Field(&mv, CDlgModelView::NameId(2));
    const auto moveTheList = [&](bool headFirst) {
        t1.SetShow[4] = headFirst;   // ticked in its window: row 2 is "Head0", Area row 3
        t1.ShowSelectionChanged = true;
        ShowRows();
    };
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "part selected");
        moveTheList(false);
        ASSERT_EQ(name->text().toStdString(), t1.SetNames[5]);
        ASSERT_TRUE(MakeActive(&mv));
        ASSERT_TRUE(TakeHold(box, Hold::kPart));
        if (typed) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QStringLiteral("-5"));   // a level's number, not an area's
        }
        const QString held = box->text();
        moveTheList(true);
        ASSERT_EQ(Name(2), std::string(t1.SetNames[4]));
        EXPECT_EQ(name->text().toStdString(), t1.SetNames[5]) << "the name beside the held box";
        EXPECT_EQ(box->text(), held);
        EXPECT_EQ(mv.ShownKey(2), &t1.Set[5]);
        if (typed) {
            dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
            ASSERT_EQ(dialog_fixture::Messages().size(), 1u) << "judged as an area";
            EXPECT_NE(dialog_fixture::Messages()[0].find(t1.SetNames[5]), std::string::npos) << dialog_fixture::Messages()[0];
            dialog_fixture::Messages().clear();
            EXPECT_FALSE(glue->IsWaiting(&t1.Set[4]));
            EXPECT_FALSE(glue->IsWaiting(&t1.Set[5]));
            dialog_fixture::Type(&mv, CDlgModelView::ValueId(2), "400");   // the number it was
            dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
            ASSERT_TRUE(dialog_fixture::Messages().empty());
        } else {
            QTest::mouseClick(dialog_fixture::Field(&mv, CDlgModelView::ValueId(1)), Qt::LeftButton);   // let go
        }
        ShowRows();
        EXPECT_EQ(name->text().toStdString(), t1.SetNames[4]) << "let go: its new row";
        EXPECT_EQ(mv.ShownKey(2), &t1.Set[4]);
        EXPECT_EQ(box->text(), "400");
    }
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

// Rows that take no value: a title, the first value of a family (here tank 1's "FtotIN", a
// result the plant writes every step), an empty row. Their boxes are read-only, as in the
// element window: typing changes nothing and Update takes nothing from them. A box typed
// before the first fill that comes to sit beside one is written with its row, and the fill
// says so once, after the event in hand; one beside a value stands for that value.
TEST_F(ModelViewGlueTest, ABoxBesideARowThatTakesNoValueIsReadOnly)
{
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[1] = t1.SetShow[5] = true;   // rows: 1 tank 1, 2 FtotIN, 3 Area, 4 junction, 5 tank 3, 6.. empty
    t1.Set[1] = 2.5;
    t1.Set[5] = 400.0;
    CDlgModelView& mv = Open();
    const auto box = [&](int r) { return dialog_fixture::Field(&mv, CDlgModelView::ValueId(r)); };
    const std::pair<int, const char*> typed[] = {{1, "5"}, {2, "6"}, {3, "7"}, {6, "8"}};
    for (const auto& [r, text] : typed) dialog_fixture::Type(&mv, CDlgModelView::ValueId(r), text);
    ShowRows();
    EXPECT_TRUE(dialog_fixture::Messages().empty()) << "not while the rows are written";
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    ASSERT_EQ(dialog_fixture::Messages().size(), 1u);
    const std::string said = "\"5\" was not taken: the row \"" + Name(1) + "\" beside it takes no value.\n"
                             "\"6\" was not taken: the row \"" + Name(2) + "\" beside it takes no value.\n"
                             "\"8\" was not taken: no row is listed beside it.";
    EXPECT_EQ(dialog_fixture::Messages()[0], said);
    dialog_fixture::Messages().clear();
    const struct {
        int row;
        const char* shows;
        bool readOnly;
    } rows[] = {{1, "1", true}, {2, "2.5", true}, {3, "7", false}, {4, "2", true}, {6, "0", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(box(r.row)->text(), r.shows);
        EXPECT_EQ(box(r.row)->isReadOnly(), r.readOnly);
        EXPECT_EQ(box(r.row)->property("held").toBool(), !r.readOnly) << "tinted only while typed";
    }
    EXPECT_EQ(mv.ShownKey(3), &t1.Set[5]);

    // Typing into a read-only box does nothing; Update takes the typed value alone.
    dialog_fixture::Type(&mv, CDlgModelView::ValueId(2), "9");
    EXPECT_EQ(box(2)->text(), "2.5");
    dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
    EXPECT_TRUE(glue->IsWaiting(&t1.Set[5]));
    EXPECT_FALSE(glue->IsWaiting(&t1.Set[1]));
    t1.Set[1] = 3.5;   // the plant's next result
    ShowRows();
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    EXPECT_TRUE(dialog_fixture::Messages().empty()) << "said once";
    EXPECT_EQ(box(2)->text(), "3.5") << "a read-only box follows";
}

// A box only clicked before the rows first fill holds nothing the user typed: beside a row that
// takes no value (a title, a result, an empty row) it is written with the row and nothing is
// said.
TEST_F(ModelViewGlueTest, ABoxOnlyClickedBeforeTheFirstFillSaysNothing)
{
    using namespace take_hold;
    cPlantElement& t1 = *net->tank1;
    t1.SetShow[1] = true;   // rows: 1 tank 1, 2 FtotIN, 3 junction, 4 tank 3, 5.. empty
    t1.Set[1] = 2.5;
    const struct {
        int row;
        const char* shows;
    } rows[] = {{1, "1"}, {2, "2.5"}, {6, "0"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        CDlgModelView& mv = Open();
        QLineEdit* box = dialog_fixture::Field(&mv, CDlgModelView::ValueId(r.row));
        ASSERT_TRUE(MakeActive(&mv));
        ASSERT_TRUE(TakeHold(box, Hold::kClickOnly));
        ASSERT_TRUE(static_cast<kestrel::dialogs::NumberEdit*>(box)->IsHeld()) << "held, not typed";
        ShowRows();
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        EXPECT_TRUE(dialog_fixture::Messages().empty());
        dialog_fixture::Messages().clear();
        EXPECT_EQ(box->text(), r.shows);
        EXPECT_TRUE(box->isReadOnly());
    }
}

// A row a box leaves read-only when the list moves under it takes typing again once the box is
// written with a row that takes a value.
TEST_F(ModelViewGlueTest, ABoxIsReadOnlyExactlyWhileItsRowTakesNoValue)
{
    cPlantElement& t1 = *net->tank1;
    CDlgModelView& mv = Open();
    ShowRows();
    QLineEdit* box = dialog_fixture::Field(&mv, CDlgModelView::ValueId(2));
    for (bool shown : {true, false, true}) {
        SCOPED_TRACE(shown ? "tank 1's Area listed at row 2" : "the junction's title at row 2");
        t1.SetShow[5] = shown;
        t1.ShowSelectionChanged = true;
        ShowRows();
        EXPECT_EQ(box->isReadOnly(), !shown);
        dialog_fixture::Type(&mv, CDlgModelView::ValueId(2), "12");
        EXPECT_EQ(box->text() == "12", shown);
        dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
        EXPECT_EQ(glue->IsWaiting(&t1.Set[5]), shown);
        glue->DropUserEdits();
    }
    EXPECT_TRUE(dialog_fixture::Messages().empty());
}

// A row that moves to another element's value of the same name and number while its box is
// held keeps the value it showed; let go, the box is written with the new value's key, and
// Update goes there.
TEST_F(ModelViewGlueTest, ABoxLetGoStandsForTheNewKeyOfASameNamedRow)
{
    using namespace take_hold;
    cPlantElement& t1 = *net->tank1;
    cPlantElement& j = *net->junction;
    std::strcpy(t1.SetNames[5], "Area");
    std::strcpy(j.SetNames[5], "Area");
    t1.SetShow[4] = t1.SetShow[5] = true;   // rows: 1 tank 1, 2 Head0, 3 tank 1's Area, 4 junction
    t1.Set[5] = j.Set[5] = 400.0;
    CDlgModelView& mv = Open();
    ShowRows();
    QLineEdit* box = dialog_fixture::Field(&mv, CDlgModelView::ValueId(3));
    ASSERT_EQ(mv.ShownKey(3), &t1.Set[5]);
    ASSERT_TRUE(MakeActive(&mv));
    ASSERT_TRUE(TakeHold(box, Hold::kPart));
    // Tank 1 lists nothing, the junction its Area: row 3 is the junction's "Area", at 400 too.
    t1.SetShow[4] = t1.SetShow[5] = false;
    j.SetShow[5] = true;
    t1.ShowSelectionChanged = j.ShowSelectionChanged = true;
    ShowRows();
    ASSERT_EQ(mv.RowKey[3], &j.Set[5]);
    EXPECT_EQ(mv.ShownKey(3), &t1.Set[5]) << "held";
    QTest::mouseClick(dialog_fixture::Field(&mv, CDlgModelView::ValueId(1)), Qt::LeftButton);   // let go
    ShowRows();
    EXPECT_EQ(mv.ShownKey(3), &j.Set[5]) << "let go: the new key, though name and number are the same";
    EXPECT_EQ(box->text(), "400");
    TypeRows({{3, "123"}});
    EXPECT_TRUE(glue->IsWaiting(&j.Set[5]));
    EXPECT_FALSE(glue->IsWaiting(&t1.Set[5]));
}

// Toggle with a number the box refuses (emptied, 0, beyond the network's elements) says so and
// requests nothing: the window of the element toggled before stays open, no other opens.
TEST_F(ModelViewGlueTest, AToggleRefusedTogglesNothing)
{
    CDlgModelView& mv = Open();
    ShowRows();
    const auto toggle = [&](const char* typed) {
        dialog_fixture::Type(&mv, kestrel::plant_ui::IDC_MODELVIEW_ELEMENT, typed);
        dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_TOGGLE);
        ShowRows();
    };
    toggle("3");
    ASSERT_TRUE(net->tank3->DialogOpen);
    ASSERT_TRUE(dialog_fixture::Messages().empty());
    const char* const outside = "Please enter a whole number from 1 to 3 for \"element number\".";
    const std::pair<const char*, const char*> refused[] = {
        {"", outside}, {"0", outside}, {"4", outside}};
    for (const auto& [typed, message] : refused) {
        SCOPED_TRACE(typed);
        toggle(typed);
        ASSERT_EQ(dialog_fixture::Messages().size(), 1u);
        EXPECT_EQ(dialog_fixture::Messages()[0], message);
        dialog_fixture::Messages().clear();
        EXPECT_TRUE(net->tank3->DialogOpen);
        EXPECT_FALSE(net->tank1->DialogOpen);
        EXPECT_FALSE(net->junction->DialogOpen);
        for (int e = 1; e <= 3; ++e) EXPECT_EQ(states[e], e == 3 ? 1 : 0) << e;
    }
    toggle("3");
    EXPECT_FALSE(net->tank3->DialogOpen) << "a number taken toggles";
}

}  // namespace

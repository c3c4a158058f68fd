// Who writes a value, as the element windows and the model view show it, over the small
// network (tank 1 -> junction 2 -> tank 3): a writer the application declares makes the boxes
// read-only exactly while it is on, asked again at every display refresh; the display refresh
// shows what the elements hold at that moment, whoever wrote it; a read-only box shows the
// window's background, a typed one the base colour.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <string>
#include <vector>

#include "ModelViewGlueFixture.h"
#include "TakeHold.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"
#include "platform/dialogs/NumberEdit.h"
#include "platform/messages/LaterMessage.h"
#include "platform/messages/NumberText.h"

using namespace plant_ui_fixture;
using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::RowGroup;

namespace {

using WritersTest = ModelViewGlueFixture;

// What the windows say of a number typed for tank 1's level (a writer with no reason of its own).
const std::string kLevelNotTaken = "\"7\" for Level 19500 was not taken: the program writes it at every step.";

// The colour a field is filled with: just inside its one-pixel frame, above the text, which
// sits in the middle of its height.
QRgb FillOf(QLineEdit* box)
{
    const QImage shot = box->grab().toImage();
    EXPECT_GT(shot.height(), 8);
    return shot.pixel(shot.width() / 2, 1);
}

// The display refresh shows the numbers the elements hold when it runs: a value written after
// the plant step (a measurement, the application) and before the refresh is what the model view
// and the element window show, not what the step left.
TEST_F(WritersTest, TheDisplayRefreshShowsWhatTheElementsHoldAtThatMoment)
{
    cPlantElement& t1 = *net->tank1;
    t1.PropShow[5] = true;   // rows: 1 tank 1, 2 its Level
    t1.Prop[5] = 4.0;
    CDlgModelView& mv = Open();
    glue->ShowElementDialog(1);
    ShowRows();
    QWidget* window = kestrel::plant_ui::ElementDialogWindow(t1);
    ASSERT_NE(window, nullptr);
    const auto mvText = [&] { return dialog_fixture::Field(&mv, CDlgModelView::ValueId(2))->text(); };
    const auto windowText = [&] { return dialog_fixture::Field(window, FieldOf(RowGroup::Prop, 5))->text(); };
    ASSERT_EQ(mvText(), "4");
    ASSERT_EQ(windowText(), "4");

    const struct {
        const char* what;
        double afterStep;   // written between the step and the refresh (0: nothing)
        const char* shows;
    } refreshes[] = {{"written after the step", 6.5, "6.5"}, {"nothing written", 0.0, "6.5"}, {"written again", 2.25, "2.25"}};
    for (const auto& r : refreshes) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(!glue->BeginPlantStep());
        glue->PlantStepRefresh();
        if (r.afterStep != 0.0) t1.Prop[5] = r.afterStep;   // no element step: nobody marks the windows
        glue->ExecuteWindowRequests();
        EXPECT_EQ(mvText(), r.shows) << "model view";
        EXPECT_EQ(windowText(), r.shows) << "element window";
    }
    // Without any plant step, an open element window still follows its element.
    t1.Prop[5] = 9.0;
    glue->ExecuteWindowRequests();
    EXPECT_EQ(windowText(), "9");
}

// A value the application writes while its writer is on (a measured level while MODEL f/b is
// off): its boxes are read-only exactly then, in the model view and the element window, both
// open while the writer comes and goes; a box the user held when the writer came on is let go
// and follows, and an Update takes nothing from it.
TEST_F(WritersTest, AWrittenValueIsReadOnlyExactlyWhileItsWriterIsOn)
{
    using namespace take_hold;
    cPlantElement& t1 = *net->tank1;
    bool modelFb = true;
    t1.SetValueWriter(&t1.Prop[5], {.flag = &modelFb, .writesWhen = false});
    t1.PropShow[4] = t1.PropShow[5] = true;   // rows: 1 tank 1, 2 O/F Level, 3 Level
    t1.Prop[5] = 4.0;
    CDlgModelView& mv = Open();
    glue->ShowElementDialog(1);
    ShowRows();
    QWidget* window = kestrel::plant_ui::ElementDialogWindow(t1);
    ASSERT_NE(window, nullptr);
    QLineEdit* mvBox = dialog_fixture::Field(&mv, CDlgModelView::ValueId(3));
    QLineEdit* windowBox = dialog_fixture::Field(window, FieldOf(RowGroup::Prop, 5));
    QLineEdit* other = dialog_fixture::Field(&mv, CDlgModelView::ValueId(2));

    for (bool writing : {true, false, true, false}) {
        SCOPED_TRACE(writing ? "the writer on" : "the writer off");
        // The user typed into the model view's box while the value was typeable, then the
        // source changed before the Update.
        const bool wasTypeable = !mvBox->isReadOnly();
        if (wasTypeable) dialog_fixture::Type(&mv, CDlgModelView::ValueId(3), "7");
        modelFb = !writing;
        glue->ExecuteWindowRequests();   // no plant step between
        EXPECT_EQ(mvBox->isReadOnly(), writing);
        EXPECT_EQ(mv.RowTakesValue[3], !writing);
        EXPECT_EQ(windowBox->isReadOnly(), writing);
        EXPECT_FALSE(other->isReadOnly()) << "a value nobody else writes";
        kestrel::dialogs::SayWaitingMessages();
        if (writing && wasTypeable) {
            EXPECT_EQ(mvBox->text(), "4") << "let go: it shows the element's value";
            EXPECT_EQ(test_messages::Take(), std::vector<std::string>{kLevelNotTaken})
                << "the typed number's loss said once";
        }
        dialog_fixture::Type(&mv, CDlgModelView::ValueId(3), "8");
        dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
        EXPECT_EQ(glue->IsWaiting(&t1.Prop[5]), !writing);
        glue->DropUserEdits();
        ShowRows();
    }
    EXPECT_TRUE(dialog_fixture::Messages().empty());
}

// An Update of an element window when the writer came on after the last refresh takes nothing
// of that value: the declaration is asked, not the field.
TEST_F(WritersTest, AnElementWindowsUpdateAsksTheWriterNotTheField)
{
    cPlantElement& t1 = *net->tank1;
    bool modelFb = true;
    t1.SetValueWriter(&t1.Prop[5], {.flag = &modelFb, .writesWhen = false});
    t1.Prop[5] = 4.0;
    auto* window = plant_ui_fixture::Open(t1, 1);
    ASSERT_NE(window, nullptr);
    dialog_fixture::Type(window, FieldOf(RowGroup::Prop, 5), "7");
    dialog_fixture::Type(window, FieldOf(RowGroup::Set, 5), "60");
    modelFb = false;
    dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
    EXPECT_EQ(t1.Prop[5], 4.0) << "written by the measurement now";
    EXPECT_EQ(t1.Set[5], 60.0) << "typed and taken";
    kestrel::dialogs::SayWaitingMessages();
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{kLevelNotTaken}) << "its loss said once";
    QLineEdit* box = dialog_fixture::Field(window, FieldOf(RowGroup::Prop, 5));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->text(), "4") << "the element's value, not the number nothing took";
    glue->ExecuteWindowRequests();
    kestrel::dialogs::SayWaitingMessages();
    EXPECT_TRUE(test_messages::Take().empty()) << "said once, not at every refresh";
}

// A read-only box shows the window's background and a typed one the base colour, as Qt's
// convention has it, so keys are seen to go nowhere there; a held box keeps its tint.
TEST_F(WritersTest, AReadOnlyFieldShowsTheWindowsBackground)
{
    cPlantElement& t1 = *net->tank1;
    auto* window = plant_ui_fixture::Open(t1, 1);
    ASSERT_NE(window, nullptr);
    QLineEdit* result = dialog_fixture::Field(window, FieldOf(RowGroup::Set, 1));   // FtotIN
    // A typed field the user does not hold (the one with the focus is).
    QLineEdit* typed = nullptr;
    for (int k : {2, 3, 4, 5})
        if (QLineEdit* f = dialog_fixture::Field(window, FieldOf(RowGroup::Set, k)); !f->property("held").toBool()) typed = f;
    ASSERT_NE(typed, nullptr);
    ASSERT_TRUE(result->isReadOnly());
    ASSERT_FALSE(typed->isReadOnly());
    ASSERT_NE(window->palette().color(QPalette::Window), window->palette().color(QPalette::Base));
    // The window's colours (a field's own palette takes its style sheet's background).
    EXPECT_EQ(FillOf(result), window->palette().color(QPalette::Window).rgb());
    EXPECT_EQ(FillOf(typed), window->palette().color(QPalette::Base).rgb());
    typed->setProperty("held", true);
    typed->style()->unpolish(typed);
    typed->style()->polish(typed);
    EXPECT_EQ(FillOf(typed), kestrel::dialogs::HeldTint().rgb());
}


// ---------------------------------------------------------------- a writer over the user's number

// A number the user held or confirmed for a value whose writer then came on, in either window,
// at each moment the writer can come: the writer's value stands, the loss is said once in
// words that name the box and the writer's reason, and the box shows, read-only, what the
// element holds, before the plant step and after it. A window's numbers in the element give way
// to what the plant held before the first of them.
enum class Moment {
    kHeld,      // typed, not confirmed, when the writer came on
    kWaiting,   // confirmed (Update), not yet applied by a plant step
    kBetween,   // typed, a refresh, the writer on, then Update before the next refresh
    kTwice,     // confirmed twice (two Updates of different numbers), not yet applied
};
struct TakenOverCase {
    const char* what;
    bool modelView;
    Moment moment;
};

class WriterOverTypedTest : public ModelViewGlueFixture, public ::testing::WithParamInterface<TakenOverCase> {};

TEST_P(WriterOverTypedTest, TheNumbersLossIsSaidOnceAndTheBoxShowsTheElements)
{
    const TakenOverCase& c = GetParam();
    cPlantElement& t1 = *net->tank1;
    bool modelFb = true;
    t1.SetValueWriter(&t1.Prop[5], {.flag = &modelFb, .writesWhen = false,
                                    .why = [] { return "the level is measured under ENTRY f/b"; }});
    t1.PropShow[5] = true;   // rows: 1 tank 1, 2 its Level
    t1.Prop[5] = 4.0;
    CDlgModelView& mv = Open();
    glue->ShowElementDialog(1);
    ShowRows();
    QWidget* window = c.modelView ? static_cast<QWidget*>(&mv) : kestrel::plant_ui::ElementDialogWindow(t1);
    ASSERT_NE(window, nullptr);
    const int id = c.modelView ? CDlgModelView::ValueId(2) : FieldOf(RowGroup::Prop, 5);
    const int update = c.modelView ? kestrel::plant_ui::IDC_MODELVIEW_UPDATE : kestrel::plant_ui::IDC_ELEMENT_UPDATE;
    QLineEdit* box = dialog_fixture::Field(window, id);
    const std::vector<std::string> said{"\"2\" for Level 19500 was not taken: the level is measured under ENTRY f/b."};
    const auto shows = [&] { return kestrel::dialogs::FormatNumber(t1.Prop[5], 6); };

    if (c.moment == Moment::kTwice) {
        // The second Update replaces the first's number, not what the plant had before it.
        dialog_fixture::Type(window, id, "5");
        dialog_fixture::Press(window, update);
    }
    dialog_fixture::Type(window, id, "2");
    if (c.moment == Moment::kWaiting || c.moment == Moment::kTwice) dialog_fixture::Press(window, update);
    if (c.moment == Moment::kBetween) glue->ExecuteWindowRequests();
    modelFb = false;   // ENTRY f/b chosen
    if (c.moment == Moment::kBetween) {
        dialog_fixture::Press(window, update);
        EXPECT_FALSE(glue->IsWaiting(&t1.Prop[5])) << "nothing taken for a value its writer took over";
    }
    glue->ExecuteWindowRequests();   // the display refresh, in Step Mode with no step
    kestrel::dialogs::SayWaitingMessages();
    EXPECT_EQ(test_messages::Take(), said);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(t1.Prop[5], 4.0) << "a window's number in the element gives way to what it replaced";
    EXPECT_EQ(box->text().toStdString(), shows()) << "what the element holds";
    EXPECT_FALSE(glue->IsWaiting(&t1.Prop[5]));

    // The next plant step: the measurement written, the windows refreshed.
    glue->BeginPlantStep();
    t1.Prop[5] = 3.9959;
    glue->PlantStepRefresh();
    glue->ExecuteWindowRequests();
    kestrel::dialogs::SayWaitingMessages();
    EXPECT_TRUE(test_messages::Take().empty()) << "said once";
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->text(), "3.9959");
}

const TakenOverCase kTakenOverCases[] = {
    {"ModelViewHeld", true, Moment::kHeld},          {"ModelViewWaiting", true, Moment::kWaiting},
    {"ModelViewBetween", true, Moment::kBetween},    {"WindowHeld", false, Moment::kHeld},
    {"WindowWaiting", false, Moment::kWaiting},      {"WindowBetween", false, Moment::kBetween},
    {"ModelViewTwice", true, Moment::kTwice},        {"WindowTwice", false, Moment::kTwice},
};
INSTANTIATE_TEST_SUITE_P(Moments, WriterOverTypedTest, ::testing::ValuesIn(kTakenOverCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The model view's Update takes nothing for a value whose writer came on since its number was
// typed (the box not yet refreshed), says so once, and takes the other rows typed with it.
TEST_F(WritersTest, AModelViewUpdateTakesNothingForAValueItsWriterTookOver)
{
    cPlantElement& t1 = *net->tank1;
    bool modelFb = true;
    t1.SetValueWriter(&t1.Prop[5], {.flag = &modelFb, .writesWhen = false});
    t1.PropShow[4] = t1.PropShow[5] = true;   // rows: 1 tank 1, 2 O/F Level, 3 Level
    t1.Prop[5] = 4.0;
    Open();
    ShowRows();
    CDlgModelView& mv = *glue->ModelView();
    dialog_fixture::Type(&mv, CDlgModelView::ValueId(2), "5");
    dialog_fixture::Type(&mv, CDlgModelView::ValueId(3), "7");
    modelFb = false;
    dialog_fixture::Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
    EXPECT_FALSE(glue->IsWaiting(&t1.Prop[5]));
    EXPECT_TRUE(glue->IsWaiting(&t1.Prop[4])) << "a value nobody else writes is taken";
    kestrel::dialogs::SayWaitingMessages();
    EXPECT_EQ(test_messages::Take(), std::vector<std::string>{kLevelNotTaken});
    glue->BeginPlantStep();
    EXPECT_EQ(t1.Prop[5], 4.0);
    EXPECT_EQ(t1.Prop[4], 5.0);
}

}  // namespace

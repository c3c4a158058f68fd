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

#include "ModelViewGlueFixture.h"
#include "TakeHold.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"
#include "platform/dialogs/NumberEdit.h"

using namespace plant_ui_fixture;
using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::ElementRow;
using kestrel::plant_ui::RowGroup;

namespace {

using WritersTest = ModelViewGlueFixture;

int FieldOf(RowGroup group, int k)
{
    for (const ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == group && row.stream == 0 && row.k == k) return row.valueId;
    return 0;
}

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
        if (writing && wasTypeable) {
            EXPECT_EQ(mvBox->text(), "4") << "let go: it shows the element's value";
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

}  // namespace

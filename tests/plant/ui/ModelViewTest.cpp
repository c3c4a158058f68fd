// The model view through its real widgets, offscreen: its 80 rows and their controls, refreshes
// that rewrite only changed values, "Update", "Toggle", OK, Cancel and the open flag, signed and
// fractional entries, and the marks of the rows the user changed.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "DialogFixture.h"
#include "plant/ui/DlgModelView.h"

using namespace dialog_fixture;
using kestrel::plant_ui::CDlgModelView;

namespace {

constexpr int kUpdate = 133, kToggle = 232, kElement = 233;

class ModelViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        Messages().clear();
        kestrel::dialogs::SetDialogMessageHandler(Record);
        open = true;
        mv = new CDlgModelView(&open);
        QObject::connect(mv, &CDlgModelView::EditsConfirmed, mv, [this] { ++confirmed; });
    }
    void TearDown() override
    {
        kestrel::plant_ui::DestroyModelView(mv);
        // A message said after the event reaches this test's record; none may be left unheard.
        const std::size_t heard = Messages().size();
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        EXPECT_EQ(Messages().size(), heard) << Messages().back();
        kestrel::dialogs::SetDialogMessageHandler(nullptr);
    }

    // What the glue does: rows named and valued, then shown.
    void Fill(int rows)
    {
        for (int r = 1; r <= CDlgModelView::kRows; ++r) {
            std::snprintf(mv->RowNames[r], sizeof mv->RowNames[r], r <= rows ? "Level %d" : "", 10000 * r);
            mv->RowValues[r] = r <= rows ? r + 1.0 / 3.0 : 0.0;
            mv->RowTakesValue[r] = r <= rows;
        }
        mv->NeedFull = true;
        mv->Refresh();
    }
    QString Value(int r) { return Field(mv, CDlgModelView::ValueId(r))->text(); }
    void TypeRow(int r, const QString& text) { Type(mv, CDlgModelView::ValueId(r), text); }

    bool open = false;
    CDlgModelView* mv = nullptr;
    int confirmed = 0;   // EditsConfirmed sent
};

TEST_F(ModelViewTest, EightyRowsInFourColumnsOfTwenty)
{
    EXPECT_EQ(CDlgModelView::NameId(1), 143);
    EXPECT_EQ(CDlgModelView::ValueId(19), 180);
    EXPECT_EQ(CDlgModelView::NameId(20), 295);
    EXPECT_EQ(CDlgModelView::ValueId(20), 296);
    EXPECT_EQ(CDlgModelView::NameId(21), 303);
    EXPECT_EQ(CDlgModelView::ValueId(21), 304);
    EXPECT_EQ(CDlgModelView::ValueId(80), 422);
    for (int r = 1; r <= 80; ++r) {
        ASSERT_NE(Field(mv, CDlgModelView::NameId(r)), nullptr) << r;
        ASSERT_NE(Field(mv, CDlgModelView::ValueId(r)), nullptr) << r;
        EXPECT_TRUE(Field(mv, CDlgModelView::NameId(r))->isReadOnly());
    }
    // Row 20 closes the first column at its foot; row 21 opens the second at the top.
    const QRect r20 = Field(mv, 296)->geometry(), r21 = Field(mv, 304)->geometry();
    EXPECT_LT(r20.x(), r21.x());
    EXPECT_GT(r20.y(), 500);
    EXPECT_LT(r21.y(), 30);
    EXPECT_EQ(mv->size(), QSize(1002, 595));
}

TEST_F(ModelViewTest, FreshDialogShowsElementOneAndEmptyRows)
{
    EXPECT_TRUE(mv->isVisible());
    EXPECT_FALSE(mv->isModal());
    EXPECT_EQ(mv->windowTitle(), "ModelView");
    EXPECT_EQ(Field(mv, kElement)->text(), "1");
    EXPECT_EQ(Value(1), "");
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(mv->ToggleRequest);
}

// Before the first values are shown the boxes are empty: Update, OK and Enter take nothing and
// keep the dialog; Toggle and Cancel work. The first full refresh enables them.
TEST_F(ModelViewTest, NothingIsTakenBeforeTheFirstValuesShow)
{
    for (int r = 1; r <= CDlgModelView::kRows; ++r) mv->RowValues[r] = 5.0;   // filled, not shown
    TypeRow(3, "7");
    EXPECT_FALSE(Button(mv, kUpdate)->isEnabled());
    EXPECT_FALSE(Button(mv, 1)->isEnabled());
    Press(mv, kUpdate);
    Press(mv, 1);
    QTest::keyClick(Field(mv, CDlgModelView::ValueId(3)), Qt::Key_Return);
    EXPECT_FALSE(mv->OnUpdate());
    mv->OnOK();
    EXPECT_EQ(confirmed, 0);
    for (int r = 1; r <= CDlgModelView::kRows; ++r) ASSERT_FALSE(mv->RowEdited[r]) << r;
    EXPECT_EQ(mv->RowValues[3], 5.0);
    EXPECT_TRUE(mv->isVisible());
    EXPECT_TRUE(open);
    EXPECT_TRUE(Messages().empty());
    // Toggle reads the element number alone, also while a full exchange is due (a model view
    // just opened): nobody confirmed the typed box.
    mv->NeedFull = true;
    Press(mv, kToggle);
    EXPECT_TRUE(mv->ToggleRequest);
    EXPECT_EQ(confirmed, 0);
    for (int r = 1; r <= CDlgModelView::kRows; ++r) ASSERT_FALSE(mv->RowEdited[r]) << r;
    EXPECT_TRUE(mv->NeedFull) << "the full exchange still waits for the controls";
    mv->NeedFull = false;

    mv->Refresh();   // a refresh of changed values only: still nothing shown whole
    EXPECT_FALSE(mv->ShowsValues());
    Fill(3);
    EXPECT_TRUE(mv->ShowsValues());
    EXPECT_TRUE(Button(mv, kUpdate)->isEnabled());
    EXPECT_TRUE(Button(mv, 1)->isEnabled());
    Press(mv, 2);
    EXPECT_FALSE(open);
}

TEST_F(ModelViewTest, RefreshRewritesOnlyChangedValues)
{
    Fill(80);
    EXPECT_EQ(Field(mv, CDlgModelView::NameId(80))->text(), "Level 800000");
    EXPECT_EQ(Value(2), "2.33333");
    EXPECT_EQ(Value(80), "80.3333");
    TypeRow(2, "7");
    TypeRow(3, "8");
    mv->RowValues[3] = -4.5;
    mv->RowValues[4] = 12.5;
    mv->Refresh();
    EXPECT_EQ(Value(2), "7") << "same value: the typed text stays until Update";
    EXPECT_EQ(Value(3), "8") << "a changed value leaves what is being typed alone";
    EXPECT_EQ(Value(4), "12.5") << "and is written into the rows not typed in";
    mv->NeedFull = true;
    mv->Refresh();
    EXPECT_EQ(Value(3), "8") << "a full exchange too";
    Press(mv, kUpdate);
    EXPECT_EQ(mv->RowValues[3], 8.0) << "Update takes it";
    mv->RowValues[3] = 9.5;
    mv->Refresh();
    EXPECT_EQ(Value(3), "9.5") << "once taken, the row shows the values again";
}

TEST_F(ModelViewTest, UntouchedUpdateMarksNothingAndKeepsEveryBit)
{
    Fill(80);
    double before[81];
    std::copy(std::begin(mv->RowValues), std::end(mv->RowValues), before);
    Press(mv, kUpdate);
    EXPECT_EQ(confirmed, 1);
    for (int r = 1; r <= 80; ++r) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(mv->RowValues[r]), std::bit_cast<std::uint64_t>(before[r])) << r;
        EXPECT_FALSE(mv->RowEdited[r]) << r;
    }
    EXPECT_TRUE(mv->isVisible());
    EXPECT_TRUE(open);
}

TEST_F(ModelViewTest, SignedAndFractionalValuesAreTypedAndMarked)
{
    Fill(80);
    struct Case {
        int row;
        const char* typed;
        double value;
    };
    const Case cases[] = {{5, "-200", -200.0}, {21, "0.5", 0.5}, {40, "+1.5e-3", 1.5e-3}, {80, "-.25", -0.25}};
    for (const Case& c : cases) TypeRow(c.row, c.typed);
    Press(mv, kUpdate);
    EXPECT_TRUE(Messages().empty());
    for (const Case& c : cases) {
        EXPECT_EQ(mv->RowValues[c.row], c.value) << c.typed;
        EXPECT_TRUE(mv->RowEdited[c.row]) << c.typed;
    }
    int marked = 0;
    for (bool m : mv->RowEdited) marked += m;
    EXPECT_EQ(marked, 4);
    // Marks stay until the application has applied them; a second Update adds none.
    Press(mv, kUpdate);
    EXPECT_TRUE(mv->RowEdited[5]);
    mv->ClearEdits();
    EXPECT_FALSE(mv->RowEdited[5]);
}

// Toggle reads the element number alone. A box it refuses (empty, no element number) is said,
// naming the range of element numbers, keeps what was typed and raises no request: the
// previous element is not toggled instead.
TEST_F(ModelViewTest, ToggleRequestsTheTypedElement)
{
    Fill(3);
    Type(mv, kElement, "-3x");
    EXPECT_EQ(Field(mv, kElement)->text(), "3") << "the element box takes digits only";
    Press(mv, kToggle);
    EXPECT_TRUE(mv->ToggleRequest);
    EXPECT_EQ(mv->ToggleElement, 3);
    EXPECT_EQ(confirmed, 0);
    // Emptied, too large for a whole number, outside: the same words, naming the range.
    const std::string message = "Please enter a whole number from 1 to 100 for \"element number\".";
    for (const char* typed : {"", "99999999999", "0", "101"}) {
        SCOPED_TRACE(typed);
        mv->ToggleRequest = false;
        Messages().clear();
        Type(mv, kElement, typed);
        Press(mv, kToggle);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], message);
        EXPECT_FALSE(mv->ToggleRequest);
        EXPECT_EQ(Field(mv, kElement)->text(), typed);
    }
}

TEST_F(ModelViewTest, OkClosesAndClearsTheOpenFlag)
{
    Fill(10);
    TypeRow(4, "12");
    Press(mv, 1);
    EXPECT_EQ(mv->RowValues[4], 12.0);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(mv->isVisible());
    EXPECT_FALSE(open);
}

TEST_F(ModelViewTest, OkWithABoxThatIsNotANumberStaysOpen)
{
    Fill(10);
    TypeRow(2, "3");
    TypeRow(6, "-");
    TypeRow(8, "9");
    Press(mv, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Please enter a number for \"Level 60000\".");
    EXPECT_EQ(mv->RowValues[2], 3.0) << "rows before the bad box are read";
    EXPECT_EQ(mv->RowValues[8], 8 + 1.0 / 3.0) << "rows after it are not";
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(mv->isVisible());
    EXPECT_TRUE(open) << "still open, so the application keeps refreshing it";
}

TEST_F(ModelViewTest, CancelAndCloseBoxClearTheFlagAndKeepEarlierUpdates)
{
    Fill(10);
    TypeRow(4, "12");
    Press(mv, kUpdate);
    TypeRow(5, "13");
    Press(mv, 2);
    EXPECT_FALSE(mv->isVisible());
    EXPECT_FALSE(open);
    EXPECT_EQ(mv->RowValues[4], 12.0);
    EXPECT_EQ(mv->RowValues[5], 5 + 1.0 / 3.0);

    open = true;
    mv->show();
    mv->close();
    EXPECT_FALSE(mv->isVisible());
    EXPECT_FALSE(open);

    open = true;
    mv->show();
    mv->Close();
    EXPECT_FALSE(open);
}

// Toggle after an Update reads the element number alone: a box typed after the Update is not
// taken by it, keeps what was typed, and the next Update takes it.
TEST_F(ModelViewTest, ToggleAfterAnUpdateTakesNoTypedRow)
{
    Fill(10);
    TypeRow(4, "12");
    Press(mv, kUpdate);
    ASSERT_EQ(confirmed, 1);
    mv->ClearEdits();
    TypeRow(5, "13");
    Press(mv, kToggle);
    EXPECT_TRUE(mv->ToggleRequest);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(mv->RowEdited[5]);
    EXPECT_EQ(mv->RowValues[5], 5 + 1.0 / 3.0);
    EXPECT_EQ(Value(5), "13");
    Press(mv, kUpdate);
    EXPECT_TRUE(mv->RowEdited[5]);
    EXPECT_EQ(mv->RowValues[5], 13.0);
}

// After the message about a refused row, the focus is on its box with the whole text selected,
// so what the user types next replaces it; a refresh leaves it so.
TEST_F(ModelViewTest, ARefusedRowIsSelectedWholeAfterItsMessage)
{
    Fill(10);
    mv->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mv));
    TypeRow(3, "4");
    TypeRow(6, "1e");
    Press(mv, kUpdate);
    ASSERT_EQ(Messages().size(), 1u);
    QLineEdit* box = Field(mv, CDlgModelView::ValueId(6));
    for (const char* when : {"after the message", "after a refresh"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(mv->focusWidget(), box);
        EXPECT_EQ(box->text(), "1e");
        EXPECT_EQ(box->selectedText(), "1e");
        mv->RowValues[6] = 2.0;
        mv->Refresh();
    }
    QTest::keyClicks(box, "7");
    EXPECT_EQ(box->text(), "7");
}

}  // namespace

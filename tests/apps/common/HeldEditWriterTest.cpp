// A number the user holds or has confirmed for a tank's level when its writer comes on, in the
// three tank networks (DFS, HHO, MTM), through the shell on a fake clock, offscreen: in the
// element window and in the model view; typed and held, confirmed and waiting in Step Mode, and
// typed with the writer coming on between a refresh and the Update, a window's number over a
// waiting one (with or without a writer), a show box that moves the held number's value to
// another row; under ENTRY f/b, PLANT f/b through File-IO, and RESET. After two plant intervals
// the level holds the number (or went on from it), or one message named the box and said why it
// was not taken; the box shows what the element holds. RESET makes no writer come on for a
// level: the number is kept (held) or applied. MLD declares no writer that comes on (each of its writers writes at every interval).
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeldEditWriterFixture.h"

namespace held_edit_writer {

TEST_P(HeldEditWriterTest, ANumberTheWriterTakesOverIsAppliedOrItsLossSaid)
{
    const App& a = GetParam();
    const NetworkRef& n = Net();
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    cPlantElement& tank = Tank();

    for (bool modelView : {false, true})
        for (Moment moment : {Moment::kHeld, Moment::kWaiting, Moment::kBetween})
            for (Writer writer : {Writer::kEntry, Writer::kPlant, Writer::kReset}) {
                SCOPED_TRACE(std::string(modelView ? "model view" : "element window") + ", " + MomentName(moment) +
                             ", " + WriterName(writer));
                QLineEdit* box = LevelBox(modelView);
                QPushButton* update = UpdateOf(modelView);
                ASSERT_TRUE(box && update);
                ASSERT_FALSE(box->isReadOnly()) << "the level takes typing under MODEL f/b";
                const double typed = AwayFromTheLevel();
                const std::string text = kestrel::dialogs::FormatNumber(typed);

                if (moment == Moment::kWaiting) {
                    a.onStepMode(n.panel(), 0, 1, 0);
                    ASSERT_NO_FATAL_FAILURE(RunUntilHeld());
                }
                TypeInto(box, text);
                if (moment == Moment::kWaiting) update->click();
                if (moment == Moment::kBetween) h.Tick();   // a refresh with the number typed
                Choose(writer);
                if (moment == Moment::kBetween) update->click();
                ASSERT_NO_FATAL_FAILURE(TwoIntervals());
                h.Tick();
                const std::vector<std::string> said = Said();

                const double level = tank.Prop[kLevel];
                if (writer == Writer::kReset) {
                    // No writer came on: the number is kept in its box, or applied.
                    EXPECT_TRUE(said.empty()) << said.front();
                    EXPECT_FALSE(box->isReadOnly());
                    if (moment == Moment::kHeld) {
                        EXPECT_EQ(box->text().toStdString(), text) << "kept, typed";
                    } else {
                        EXPECT_LT(std::fabs(level - typed), 0.5) << "went on from the number";
                    }
                } else {
                    EXPECT_EQ(said, NotTaken(text, writer)) << "the loss said once, naming the box";
                    EXPECT_TRUE(box->isReadOnly());
                    ExpectShows(box, level);
                }
                ASSERT_NO_FATAL_FAILURE(Leave());
            }
    Leave();
    n.glue().CloseAllWindows();
}

// A number held in the model view when a window's exchange came first in the same plant
// interval (an Update of the tank's window with nothing typed there, or another element's window
// opened: either has the next plant step name the rows again), then the writer came on: the loss
// is said once all the same, and the box shows, read-only, what the element holds.
TEST_P(HeldEditWriterTest, AHeldNumberIsSaidLostAfterAWindowsExchangeInTheSameInterval)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    const NetworkRef& n = Net();
    const int other = GetParam().tank == 1 ? 2 : 1;
    for (bool opened : {false, true})
        for (Writer writer : {Writer::kEntry, Writer::kPlant}) {
            SCOPED_TRACE(std::string(opened ? "another window opened" : "the tank's window's Update") + ", " +
                         WriterName(writer));
            QLineEdit* box = LevelBox(true);
            ASSERT_FALSE(box->isReadOnly());
            const std::string text = kestrel::dialogs::FormatNumber(AwayFromTheLevel());
            TypeInto(box, text);
            if (opened)
                n.glue().ShowElementDialog(other);
            else
                UpdateOf(false)->click();
            Choose(writer);
            ASSERT_NO_FATAL_FAILURE(TwoIntervals());
            h.Tick();
            EXPECT_EQ(Said(), NotTaken(text, writer)) << "the loss said once, naming the box";
            EXPECT_TRUE(box->isReadOnly());
            ExpectShows(box, Tank().Prop[kLevel]);
            if (opened) n.glue().CloseElementDialog(other);
            ASSERT_NO_FATAL_FAILURE(Leave());
        }
    n.glue().CloseAllWindows();
}

// In Step Mode, the model view's Update says a typed level was not taken (its writer came on
// after the last refresh), then the writer goes off again before the next refresh: that refresh
// shows in the box what the tank holds, typeable, not the number nothing took.
TEST_P(HeldEditWriterTest, ABoxSaidNotTakenShowsTheElementsValueAtTheNextRefresh)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    const App& a = GetParam();
    const NetworkRef& n = Net();
    for (Writer writer : {Writer::kEntry, Writer::kPlant}) {
        SCOPED_TRACE(WriterName(writer));
        a.onStepMode(n.panel(), 0, 1, 0);
        ASSERT_NO_FATAL_FAILURE(RunUntilHeld());
        QLineEdit* box = LevelBox(true);
        ASSERT_FALSE(box->isReadOnly());
        const std::string text = kestrel::dialogs::FormatNumber(AwayFromTheLevel());
        TypeInto(box, text);
        Choose(writer);
        UpdateOf(true)->click();
        EXPECT_EQ(Said(), NotTaken(text, writer));
        SelectFeedbackSource(0);   // MODEL f/b again
        h.Tick();                  // a display refresh, time held
        EXPECT_FALSE(box->isReadOnly());
        ExpectShows(box, Tank().Prop[kLevel]);
        EXPECT_TRUE(Said().empty());
        ASSERT_NO_FATAL_FAILURE(Leave());
    }
    n.glue().CloseAllWindows();
}

// In Step Mode a number confirmed in the model view waits for the STEP; one confirmed for the
// same level in the tank's window drops it (the later one stands), then the writer comes on
// before the STEP: the window's number is said not taken, and from that refresh on the model
// view's box shows, read-only, what the tank holds, not the number dropped first.
TEST_P(HeldEditWriterTest, AWaitingNumberDroppedByAWindowsNumberLeavesTheBoxShowingTheElement)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    const NetworkRef& n = Net();
    QLineEdit* box = LevelBox(true);
    double first = 0.0, second = 0.0;
    ASSERT_NO_FATAL_FAILURE(ConfirmedInTheModelViewThenInTheWindow(first, second));
    Choose(Writer::kEntry);
    h.Tick();   // a display refresh, time held
    EXPECT_EQ(Said(), NotTaken(kestrel::dialogs::FormatNumber(second), Writer::kEntry));
    const double level = Tank().Prop[kLevel];
    EXPECT_NE(level, second) << "the window's number gave way to what it replaced";
    for (bool modelView : {true, false}) {
        SCOPED_TRACE(modelView ? "model view" : "element window");
        EXPECT_TRUE(LevelBox(modelView)->isReadOnly());
        ExpectShows(LevelBox(modelView), level);
    }
    ASSERT_NO_FATAL_FAILURE(TwoIntervals());
    h.Tick();
    EXPECT_TRUE(Said().empty());
    EXPECT_TRUE(box->isReadOnly());
    ExpectShows(box, Tank().Prop[kLevel]);
    ASSERT_NO_FATAL_FAILURE(Leave());
    n.glue().CloseAllWindows();
}

// In Step Mode, before any writer comes on: a number confirmed in the model view waits for the
// STEP, and one confirmed for the same level in the tank's window drops it (the later one
// stands). The next display refresh, with no plant step, shows in the model view's box what the
// tank holds, typeable, not the dropped number; the STEP then goes on from the window's number.
TEST_P(HeldEditWriterTest, AWaitingNumberDroppedByAWindowsNumberIsNotShownAfterTheNextRefresh)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    const NetworkRef& n = Net();
    QLineEdit* box = LevelBox(true);
    double first = 0.0, second = 0.0;
    ASSERT_NO_FATAL_FAILURE(ConfirmedInTheModelViewThenInTheWindow(first, second));
    const double modelTime = theApp.m_dModelTime;
    h.Tick();   // a display refresh, time held
    ASSERT_EQ(theApp.m_dModelTime, modelTime) << "no plant step ran";
    EXPECT_TRUE(Said().empty());
    EXPECT_FALSE(box->isReadOnly());
    ExpectShows(box, second);
    ASSERT_NO_FATAL_FAILURE(TwoIntervals());
    EXPECT_LT(std::fabs(Tank().Prop[kLevel] - second), std::fabs(Tank().Prop[kLevel] - first))
        << "went on from the window's number";
    ASSERT_NO_FATAL_FAILURE(Leave());
    n.glue().CloseAllWindows();
}

// A level typed and held in the model view; one of the tank's Set rows is unticked (or ticked)
// in its window, so the next plant step lists the level a row earlier (or later) while the box
// keeps standing for it, and the writer comes on in the same interval (or the next). The first
// plant step with the writer on says the loss once; from the refresh after it the level's row
// shows, read-only, what the tank holds, and the box typed into is let go, showing its new row.
TEST_P(HeldEditWriterTest, AHeldNumberIsSaidLostByTheFirstStepWhenAShowBoxMovedItsRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    const NetworkRef& n = Net();
    cPlantElement& tank = Tank();
    ASSERT_GE(tank.NSet, 1);
    QAbstractButton* show = nullptr;
    for (const ElementRow& r : kestrel::plant_ui::ElementRows())
        if (r.group == RowGroup::Set && r.k == 1)
            show = m_window->findChild<QAbstractButton*>(QString::number(r.showId));
    ASSERT_NE(show, nullptr);
    const auto levelRow = [&] {
        for (int r = 1; r <= CDlgModelView::kRows; ++r)
            if (m_mv->RowKey[r] == &tank.Prop[kLevel]) return r;
        return 0;
    };
    // The Set's show box clicked and taken by the window's Update.
    const auto toggleShow = [&] {
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(4, 4));
        UpdateOf(false)->click();
    };
    for (bool ticked : {false, true})
        for (bool nextInterval : {false, true})
            for (Writer writer : {Writer::kEntry, Writer::kPlant}) {
                SCOPED_TRACE(std::string(ticked ? "a show box ticked" : "a show box unticked") + ", " +
                             WriterName(writer) + (nextInterval ? " in the next interval" : " in the same interval"));
                ASSERT_TRUE(tank.SetShow[1]);
                if (ticked) {
                    toggleShow();   // unticked first, and the rows named without it
                    h.RunSeconds(1, 1);
                    ASSERT_FALSE(tank.SetShow[1]);
                }
                m_row = levelRow();
                ASSERT_GT(m_row, 0);
                QLineEdit* typedBox = LevelBox(true);
                ASSERT_FALSE(typedBox->isReadOnly());
                const std::string text = kestrel::dialogs::FormatNumber(AwayFromTheLevel());
                TypeInto(typedBox, text);
                const int typedRow = m_row;
                toggleShow();
                if (nextInterval) h.RunSeconds(1, 1);   // the rows named anew under the box
                Choose(writer);

                ASSERT_NO_FATAL_FAILURE(ToTheFirstPlantStep());
                EXPECT_EQ(Said(), NotTaken(text, writer)) << "the loss said by the plant step, once, naming the box";
                h.Tick();   // the display refresh after it
                EXPECT_TRUE(Said().empty());
                m_row = levelRow();
                ASSERT_EQ(m_row, typedRow + (ticked ? 1 : -1)) << "the level listed a row further on (earlier)";
                EXPECT_TRUE(LevelBox(true)->isReadOnly());
                ExpectShows(LevelBox(true), tank.Prop[kLevel]);
                // The box typed into is let go: it shows the value now listed beside it, typeable as
                // that value is.
                const double* besideIt = m_mv->RowKey[typedRow];
                ASSERT_NE(besideIt, nullptr);
                ExpectShows(typedBox, *besideIt);
                EXPECT_EQ(typedBox->isReadOnly(), !m_mv->RowTakesValue[typedRow]);

                ASSERT_NO_FATAL_FAILURE(TwoIntervals());
                h.Tick();
                EXPECT_TRUE(Said().empty()) << "said once";
                EXPECT_TRUE(LevelBox(true)->isReadOnly());
                ExpectShows(LevelBox(true), tank.Prop[kLevel]);
                if (!ticked) toggleShow();   // shown again for the next case
                ASSERT_NO_FATAL_FAILURE(Leave());
            }
    n.glue().CloseAllWindows();
}

INSTANTIATE_TEST_SUITE_P(Networks, HeldEditWriterTest, Networks(), NetworkName);

}  // namespace held_edit_writer

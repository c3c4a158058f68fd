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
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FreshNetwork.h"
#include "ShellHarness.h"   // tests/shell
#include "apps/tank_network/DFS.h"
#include "apps/tank_network/HHO.h"
#include "apps/tank_network/MTM.h"
#include "apps/tank_network/TankNetworkCallbacks.h"
#include "plant/PlantElement.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"
#include "platform/messages/NumberText.h"
#include "shell/RunControl.h"

namespace held_edit_writer {

using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::ElementRow;
using kestrel::plant_ui::RowGroup;
using namespace fresh_network;

using Dfs = cTankNetworkCallbacks<&CKestrelApp::m_DFS>;
using Hho = cTankNetworkCallbacks<&CKestrelApp::m_HHO>;
using Mtm = cTankNetworkCallbacks<&CKestrelApp::m_MTM>;

constexpr int kLevel = 5;   // a tank's Prop of its level

struct App {
    int index;
    int tank;   // the element of L1's tank
    PanelCallback onStepMode, onStep, onReset;
};

template <class Cb>
App AppWith(int index, int tank)
{
    return {index, tank, &Cb::OnStepMode, &Cb::OnStep, &Cb::OnReset};
}

enum class Moment { kHeld, kWaiting, kBetween };
enum class Writer { kEntry, kPlant, kReset };

const char* MomentName(Moment m)
{
    return m == Moment::kHeld ? "typed, not confirmed" : m == Moment::kWaiting ? "confirmed, waiting in Step Mode"
                                                                                : "typed, the writer on before Update";
}
const char* WriterName(Writer w) { return w == Writer::kEntry ? "ENTRY f/b" : w == Writer::kPlant ? "PLANT f/b" : "RESET"; }

// The number shown in a box, as the element windows show it (six digits).
double Shown(const QLineEdit* box)
{
    bool number = false;
    const double v = box->text().toDouble(&number);
    return number ? v : NAN;
}

class HeldEditWriterTest : public ::testing::TestWithParam<App> {
protected:
    const NetworkRef& Net() const { return NetworkRefOf(GetParam().index); }
    cPlantElement& Tank() const { return *Net().elements[GetParam().tank]; }

    void RunUntilHeld()
    {
        for (int k = 0; k < 100 && theApp.m_dTime < theApp.m_dHold; ++k) h.RunSeconds(1, 1);
        ASSERT_GE(theApp.m_dTime, theApp.m_dHold);
    }
    // Two plant intervals (1 s each), by STEP in Step Mode.
    void TwoIntervals()
    {
        const App& a = GetParam();
        const double until = theApp.m_dTime + 2.0;
        for (int k = 0; k < 100 && theApp.m_dTime < until; ++k) {
            if (theApp.m_bStepMode) {
                a.onStep(Net().panel(), 0, 1, 0);
                ASSERT_NO_FATAL_FAILURE(RunUntilHeld());
            } else {
                h.RunSeconds(1, 1);
            }
        }
        ASSERT_GE(theApp.m_dTime, until);
    }
    // The application's steps alone, as the timer runs them, up to and with the first plant
    // step: no display refresh.
    void ToTheFirstPlantStep()
    {
        const double modelTime = theApp.m_dModelTime;
        for (int k = 0; k < 100 && theApp.m_dModelTime == modelTime; ++k) {
            theApp.m_dTime += theApp.m_dStep;
            theApp.StepApp();
        }
        ASSERT_GT(theApp.m_dModelTime, modelTime) << "a plant step ran";
    }
    void Choose(Writer w)
    {
        if (w == Writer::kPlant) {
            theApp.m_bFileIO = true;
            theApp.m_bFilter = false;
            h.WriteFile("FileInput.txt", "0.3\n0.3\n0.3\n0.3\n0.3\n0.3\n");
            SelectFeedbackSource(2);
        } else if (w == Writer::kEntry) {
            SelectFeedbackSource(1);
        } else {
            GetParam().onReset(Net().panel(), 0, 1, 0);
        }
    }
    // Back to MODEL f/b, running, the level typeable again.
    void Leave()
    {
        const App& a = GetParam();
        if (theApp.m_bStepMode) a.onStepMode(Net().panel(), 0, 0, 0);
        SelectFeedbackSource(0);
        theApp.m_bFileIO = false;
        h.RunSeconds(1, 2);
        shelltest::ShellHarness::DeliverLaterMessages();
        shelltest::Messages().clear();
    }

    // The application chosen on a fresh network, running at MODEL f/b, the tank's window and the
    // model view open and filled (the elements before the tank unticked, so its level is among
    // the model view's rows).
    void OpenWindows()
    {
        const App& a = GetParam();
        const NetworkRef& n = Net();
        SelectOnFreshNetwork(h, n);
        ASSERT_TRUE(theApp.m_bRunning);
        theApp.m_dSpeed = 4.0;
        theApp.m_dStepInterval = 1.0;
        h.RunSeconds(1, 2);
        for (int e = 1; e < a.tank; ++e) {
            cPlantElement& before = *n.elements[e];
            std::fill(std::begin(before.SetShow), std::end(before.SetShow), false);
            std::fill(std::begin(before.PropShow), std::end(before.PropShow), false);
            for (auto& stream : before.OutStrPropShow) std::fill(std::begin(stream), std::end(stream), false);
        }
        n.glue().ShowElementDialog(a.tank);
        n.glue().OpenModelView();
        h.RunSeconds(1, 2);
        m_mv = n.glue().ModelView();
        ASSERT_TRUE(m_mv && m_mv->ShowsValues());
        for (int r = 1; r <= CDlgModelView::kRows && m_row == 0; ++r)
            if (m_mv->RowKey[r] == &Tank().Prop[kLevel]) m_row = r;
        ASSERT_GT(m_row, 0) << "the level listed in the model view";
        for (const ElementRow& r : kestrel::plant_ui::ElementRows())
            if (r.group == RowGroup::Prop && r.k == kLevel) m_field = r.valueId;
        m_window = kestrel::plant_ui::ElementDialogWindow(Tank());
        ASSERT_NE(m_window, nullptr);
    }
    QWidget* Window(bool modelView) const { return modelView ? static_cast<QWidget*>(m_mv) : m_window; }
    // The level's box in the model view or the tank's window, and that window's Update.
    QLineEdit* LevelBox(bool modelView) const
    {
        return Window(modelView)->findChild<QLineEdit*>(
            QString::number(modelView ? CDlgModelView::ValueId(m_row) : m_field));
    }
    QPushButton* UpdateOf(bool modelView) const
    {
        return Window(modelView)->findChild<QPushButton*>(QString::number(
            modelView ? kestrel::plant_ui::IDC_MODELVIEW_UPDATE : kestrel::plant_ui::IDC_ELEMENT_UPDATE));
    }
    // A number well away from the level, inside its range.
    double AwayFromTheLevel() const
    {
        const cValueRange range = Tank().TypedPropRange(kLevel);
        const double now = Tank().Prop[kLevel];
        return std::round(10.0 * (now > 0.5 * (range.lo + range.hi) ? now - 1.5 : now + 1.5)) / 10.0;
    }
    // The box's whole number replaced by text, typed.
    static void TypeInto(QLineEdit* box, const std::string& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromStdString(text));
    }
    // In Step Mode, held: first confirmed for the level in the model view (it waits for the
    // STEP), then second in the tank's window (in the tank at once; the later one stands).
    void ConfirmedInTheModelViewThenInTheWindow(double& first, double& second)
    {
        GetParam().onStepMode(Net().panel(), 0, 1, 0);
        ASSERT_NO_FATAL_FAILURE(RunUntilHeld());
        ASSERT_FALSE(LevelBox(true)->isReadOnly());
        first = AwayFromTheLevel();
        second = std::round(10.0 * (0.5 * (first + Tank().Prop[kLevel]))) / 10.0;
        ASSERT_NE(first, second);
        TypeInto(LevelBox(true), kestrel::dialogs::FormatNumber(first));
        UpdateOf(true)->click();
        TypeInto(LevelBox(false), kestrel::dialogs::FormatNumber(second));
        UpdateOf(false)->click();
        ASSERT_EQ(Tank().Prop[kLevel], second) << "the window's number in the tank at once";
    }
    // What was said since the last look.
    static std::vector<std::string> Said()
    {
        shelltest::ShellHarness::DeliverLaterMessages();
        return std::exchange(shelltest::Messages(), {});
    }
    // The one message for text typed for the level that a writer took over.
    std::vector<std::string> NotTaken(const std::string& text, Writer writer) const
    {
        const std::string why = writer == Writer::kEntry ? "ENTRY f/b" : "PLANT f/b";
        return {"\"" + text + "\" for " + Tank().PropNames[kLevel] + " was not taken: the level is measured under " +
                why + "."};
    }
    // Within the six digits a box shows.
    static void ExpectShows(const QLineEdit* box, double value)
    {
        EXPECT_NEAR(Shown(box), value, 1e-5 * std::max(1.0, std::fabs(value))) << "what the element holds";
    }

    shelltest::ShellHarness h;
    CDlgModelView* m_mv = nullptr;
    QWidget* m_window = nullptr;
    int m_row = 0;     // the level's row in the model view
    int m_field = 0;   // its box in the tank's window
};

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

INSTANTIATE_TEST_SUITE_P(Networks, HeldEditWriterTest,
                         ::testing::Values(AppWith<Dfs>(kDfs, 2), AppWith<Hho>(kHho, 3), AppWith<Mtm>(kMtm, 5)),
                         [](const auto& info) { return std::string(NetworkRefOf(info.param.index).code); });

}  // namespace held_edit_writer

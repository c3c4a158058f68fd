// The model view's rows while time is held in the three tank networks (DFS, HHO, MTM), through
// the shell on a fake clock, offscreen: after a show box changed in the tank's window and a
// writer came on for its level, every row's name, number and read-only state are those of the
// value it names, from the first display refresh on; a window's number put back when the writer
// comes on, and a number held in the model view's last row, give way to what the tank holds.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "HeldEditWriterFixture.h"

namespace held_edit_writer {

class ModelViewRowsTest : public HeldEditWriterTest {
protected:
    // The tank's first Set value's show box clicked and taken by its window's Update.
    void ToggleTheSetShowBox()
    {
        QAbstractButton* show = nullptr;
        for (const ElementRow& r : kestrel::plant_ui::ElementRows())
            if (r.group == RowGroup::Set && r.k == 1)
                show = m_window->findChild<QAbstractButton*>(QString::number(r.showId));
        ASSERT_NE(show, nullptr);
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(4, 4));
        UpdateOf(false)->click();
    }
    void Step()
    {
        GetParam().onStep(Net().panel(), 0, 1, 0);
        ASSERT_NO_FATAL_FAILURE(RunUntilHeld());
    }
    // The model view's row whose box shows the tank's level (0: none).
    int LevelRow() const
    {
        for (int r = 1; r <= CDlgModelView::kRows; ++r)
            if (m_mv->ShownKey(r) == &Tank().Prop[kLevel]) return r;
        return 0;
    }
    QLineEdit* Box(int id) const { return m_mv->findChild<QLineEdit*>(QString::number(id)); }

    // What a value of the network is: its name and whether someone else writes it now.
    struct Named {
        const char* name = nullptr;
        bool readOnly = false;
    };
    Named NamedValue(const double* key) const
    {
        const NetworkRef& n = Net();
        for (int e = 1; e <= *n.nElements; ++e) {
            const cPlantElement& el = *n.elements[e];
            for (int i = 1; i <= cPlantElement::kMaxValues; ++i) {
                if (key == &el.Set[i]) return {el.SetNames[i], el.TypedSetRange(i).readOnly};
                if (key == &el.Prop[i]) return {el.PropNames[i], el.TypedPropRange(i).readOnly};
                for (int s = 1; s <= cPlantElement::kMaxStreams; ++s)
                    if (key == &el.OutStrProp[s][i])
                        return {el.OutStrPropNames[s][i], el.TypedOutStrPropRange(s, i).readOnly};
            }
        }
        return {};
    }
    // Every row of the model view as the user sees it: a value's box beside its name shows what
    // the element holds, read-only exactly while someone else writes it; a title row its
    // element's number, read-only; an empty row nothing to type into.
    void ExpectEveryRowShowsWhatItNames() const
    {
        const NetworkRef& n = Net();
        for (int r = 1; r <= CDlgModelView::kRows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const std::string name = Box(CDlgModelView::NameId(r))->text().toStdString();
            const QLineEdit* box = Box(CDlgModelView::ValueId(r));
            if (const double* key = m_mv->ShownKey(r)) {
                const Named value = NamedValue(key);
                ASSERT_NE(value.name, nullptr) << "a value of the network";
                EXPECT_EQ(name, value.name);
                ExpectShows(box, *key);
                EXPECT_EQ(box->isReadOnly(), value.readOnly) << name;
                continue;
            }
            EXPECT_TRUE(box->isReadOnly()) << name;
            if (name.empty()) continue;
            int element = 0;
            for (int e = 1; e <= *n.nElements && element == 0; ++e)
                if (name == n.elements[e]->ElementName) element = e;
            EXPECT_GT(element, 0) << name << ": an element's title";
            EXPECT_EQ(Shown(box), element) << name;
        }
    }
};

// In Step Mode, time held: the tank's first Set value unticked (or ticked) in its window and
// Updated, with or without a level typed and held in the model view, then ENTRY or PLANT f/b.
// From the first display refresh on, the level is listed a row earlier (later), and every row
// shows, beside its name, what that value holds, read-only where a writer is on; the held number
// is said not taken, once.
TEST_P(ModelViewRowsTest, EveryRowShowsWhatItNamesAfterAShowBoxAndAWriterWhileTimeIsHeld)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    const App& a = GetParam();
    const NetworkRef& n = Net();
    cPlantElement& tank = Tank();
    for (bool ticked : {false, true})
        for (bool held : {false, true})
            for (Writer writer : {Writer::kEntry, Writer::kPlant}) {
                SCOPED_TRACE(std::string(ticked ? "a show box ticked" : "a show box unticked") +
                             (held ? ", the level held" : ", nothing held") + ", " + WriterName(writer));
                a.onStepMode(n.panel(), 0, 1, 0);
                ASSERT_NO_FATAL_FAILURE(RunUntilHeld());
                ASSERT_TRUE(tank.SetShow[1]);
                if (ticked) {
                    ASSERT_NO_FATAL_FAILURE(ToggleTheSetShowBox());   // unticked, and listed so by a STEP
                    ASSERT_NO_FATAL_FAILURE(Step());
                }
                const int before = LevelRow();
                ASSERT_GT(before, 0);
                std::string text;
                if (held) {
                    m_row = before;
                    text = kestrel::dialogs::FormatNumber(AwayFromTheLevel());
                    TypeInto(LevelBox(true), text);
                }
                ASSERT_NO_FATAL_FAILURE(ToggleTheSetShowBox());
                Choose(writer);
                const double modelTime = theApp.m_dModelTime;
                for (int refresh = 1; refresh <= 2; ++refresh) {
                    SCOPED_TRACE("display refresh " + std::to_string(refresh));
                    h.Tick();
                    ASSERT_EQ(theApp.m_dModelTime, modelTime) << "time held";
                    EXPECT_EQ(LevelRow(), before + (ticked ? 1 : -1)) << "the level listed where its show boxes put it";
                    ExpectEveryRowShowsWhatItNames();
                }
                EXPECT_EQ(Said(), held ? NotTaken(text, writer) : std::vector<std::string>{});
                if (!ticked) {
                    ASSERT_NO_FATAL_FAILURE(ToggleTheSetShowBox());   // shown again for the next case
                }
                ASSERT_NO_FATAL_FAILURE(Leave());
            }
    n.glue().CloseAllWindows();
}

// In Step Mode a number confirmed in the model view waits for the STEP; one confirmed for the
// same level in the tank's window drops it and a display refresh shows it in the model view;
// then the writer comes on: the window's number gives way to what it replaced, and from that
// refresh the model view's box shows, read-only, what the tank holds.
TEST_P(ModelViewRowsTest, AWindowsNumberPutBackAfterARefreshIsNotShownInTheModelView)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    for (Writer writer : {Writer::kEntry, Writer::kPlant}) {
        SCOPED_TRACE(WriterName(writer));
        double first = 0.0, second = 0.0;
        ASSERT_NO_FATAL_FAILURE(ConfirmedInTheModelViewThenInTheWindow(first, second));
        h.Tick();   // a display refresh, time held
        ASSERT_TRUE(Said().empty());
        ExpectShows(LevelBox(true), second);
        Choose(writer);
        h.Tick();
        EXPECT_EQ(Said(), NotTaken(kestrel::dialogs::FormatNumber(second), writer));
        const double level = Tank().Prop[kLevel];
        EXPECT_NE(level, second) << "put back";
        for (bool modelView : {true, false}) {
            SCOPED_TRACE(modelView ? "model view" : "element window");
            EXPECT_TRUE(LevelBox(modelView)->isReadOnly());
            ExpectShows(LevelBox(modelView), level);
        }
        ExpectEveryRowShowsWhatItNames();
        ASSERT_NO_FATAL_FAILURE(Leave());
    }
    Net().glue().CloseAllWindows();
}

// The level of the network's last tank whose level is measured under ENTRY f/b listed in the
// model view's last row (show boxes ticked before it), typed and held there, then the writer
// comes on: the next display refresh says the number not taken, once, and the box shows,
// read-only, what the tank holds. HHO and MTM: DFS lists its last level at row 58 at most.
using ModelViewLastRowTest = ModelViewRowsTest;
TEST_P(ModelViewLastRowTest, ANumberHeldInTheLastRowIsLetGoWhenItsWriterComesOn)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    const NetworkRef& n = Net();
    kestrel::plant_ui::cModelViewGlue& glue = n.glue();
    cPlantElement* tank = nullptr;
    SelectFeedbackSource(1);
    for (int e = 1; e <= *n.nElements; ++e)
        if (n.elements[e]->TypedPropRange(kLevel).readOnly) tank = n.elements[e];
    SelectFeedbackSource(0);
    ASSERT_NE(tank, nullptr);
    const double* level = &tank->Prop[kLevel];
    const auto levelListedAt = [&] {
        glue.FillModelViewRows();
        for (int r = 1; r <= CDlgModelView::kRows; ++r)
            if (m_mv->RowKey[r] == level) return r;
        return 0;
    };
    // Show boxes ticked one by one, each kept while the level stays listed, up to the last row.
    int row = levelListedAt();
    for (int e = 1; e <= *n.nElements && row < CDlgModelView::kRows; ++e) {
        cPlantElement& el = *n.elements[e];
        const auto tick = [&](bool& show) {
            if (show || row == CDlgModelView::kRows) return;
            show = true;
            if (const int now = levelListedAt(); now > 0)
                row = now;
            else
                show = false;
        };
        for (int i = 1; i <= el.NSet; ++i) tick(el.SetShow[i]);
        for (int i = 1; i <= el.NProp; ++i) tick(el.PropShow[i]);
        for (int s = 1; s <= el.NoutStr; ++s)
            for (int j = 1; j <= el.NOutStrProp[s]; ++j) tick(el.OutStrPropShow[s][j]);
        el.ShowSelectionChanged = true;
    }
    ASSERT_EQ(row, CDlgModelView::kRows) << "the level in the last row";
    h.RunSeconds(1, 2);
    m_row = CDlgModelView::kRows;
    ASSERT_EQ(m_mv->ShownKey(m_row), level);
    QLineEdit* box = LevelBox(true);
    for (Writer writer : {Writer::kEntry, Writer::kPlant}) {
        SCOPED_TRACE(WriterName(writer));
        ASSERT_FALSE(box->isReadOnly());
        const std::string text = kestrel::dialogs::FormatNumber(std::round(*level > 1.0 ? *level - 1.0 : *level + 1.0));
        TypeInto(box, text);
        Choose(writer);
        h.Tick();
        const std::string why = writer == Writer::kEntry ? "ENTRY f/b." : "PLANT f/b.";
        EXPECT_EQ(Said(), std::vector<std::string>{"\"" + text + "\" for " + tank->PropNames[kLevel] +
                                                   " was not taken: the level is measured under " + why})
            << "the loss said once, naming the box";
        EXPECT_TRUE(box->isReadOnly());
        ExpectShows(box, *level);
        ASSERT_NO_FATAL_FAILURE(TwoIntervals());
        h.Tick();
        EXPECT_TRUE(Said().empty()) << "said once";
        ExpectShows(box, *level);
        ASSERT_NO_FATAL_FAILURE(Leave());
    }
    glue.CloseAllWindows();
}

INSTANTIATE_TEST_SUITE_P(Networks, ModelViewRowsTest, Networks(), NetworkName);
INSTANTIATE_TEST_SUITE_P(Networks, ModelViewLastRowTest,
                         ::testing::Values(AppWith<Hho>(kHho, 3), AppWith<Mtm>(kMtm, 5)), NetworkName);

}  // namespace held_edit_writer

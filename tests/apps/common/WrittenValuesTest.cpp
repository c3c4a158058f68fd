// Every value an application writes into its elements at every step (DFS, HHO, MTM, MLD),
// typed in the element window and in the model view: either its box is read-only, or the typed
// number is refused with a message saying what the box takes, or the plant keeps the typed
// number over two plant intervals. Through the shell on a fake clock, offscreen.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "FreshNetwork.h"
#include "ShellHarness.h"   // tests/shell
#include "apps/hybrid/MLD.h"
#include "apps/tank_network/DFS.h"
#include "apps/tank_network/HHO.h"
#include "apps/tank_network/MTM.h"
#include "plant/PlantElement.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"

namespace written_values {

using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::cModelViewGlue;
using kestrel::plant_ui::ElementRow;
using kestrel::plant_ui::RowGroup;

enum class Outcome { kReadOnly, kRefused, kKept };

using namespace fresh_network;

// One value: application, element, family (an output stream's property when stream > 0), what
// is typed and what comes of it; for a refusal, how its message begins.
struct Case {
    const char* what;
    int app;
    int element;
    RowGroup group;
    int stream, k;
    double typed;
    Outcome outcome;
    const char* message = "";
};

const Case kCases[] = {
    // DFS: the solenoid lines take 0 or their full flow; "Flow Max" follows the solenoid; the
    // feed line's set-point sets the rotameter.
    {"DFS Solenoid1 FlowSP 5", kDfs, 4, RowGroup::Output, 1, 2, 5.0, Outcome::kRefused, "Please enter 0 or 10 for "},
    {"DFS Solenoid1 FlowSP -99999", kDfs, 4, RowGroup::Output, 1, 2, UNDEFINED, Outcome::kRefused, "Please enter 0 or 10 for "},
    {"DFS Solenoid1 FlowSP full", kDfs, 4, RowGroup::Output, 1, 2, 10.0, Outcome::kKept},
    {"DFS Solenoid1 Flow Max", kDfs, 4, RowGroup::Output, 1, 3, 50.0, Outcome::kReadOnly},
    {"DFS Solenoid2 FlowSP 5", kDfs, 5, RowGroup::Output, 1, 2, 5.0, Outcome::kRefused, "Please enter 0 or 10 for "},
    {"DFS Solenoid2 Flow Max", kDfs, 5, RowGroup::Output, 1, 3, 50.0, Outcome::kReadOnly},
    {"DFS Feed FlowSP -99999", kDfs, 1, RowGroup::Output, 1, 2, UNDEFINED, Outcome::kRefused,
     "Please enter a number from 0 to 10 for "},
    {"DFS Feed FlowSP 4", kDfs, 1, RowGroup::Output, 1, 2, 4.0, Outcome::kKept},
    // HHO: the feed's solenoid lines 2 and 3, its rotameter line 1.
    {"HHO Feed line 2 FlowSP 5", kHho, 1, RowGroup::Output, 2, 2, 5.0, Outcome::kRefused, "Please enter 0 or 16.045 for "},
    {"HHO Feed line 3 FlowSP 5", kHho, 1, RowGroup::Output, 3, 2, 5.0, Outcome::kRefused, "Please enter 0 or 17.29 for "},
    {"HHO Feed line 2 FlowSP full", kHho, 1, RowGroup::Output, 2, 2, 16.045, Outcome::kKept},
    {"HHO Feed line 1 FlowSP -99999", kHho, 1, RowGroup::Output, 1, 2, UNDEFINED, Outcome::kRefused,
     "Please enter a number from 0 to "},
    {"HHO Feed line 1 FlowSP 2", kHho, 1, RowGroup::Output, 1, 2, 2.0, Outcome::kKept},
    // MTM: Feed1's line and Feed2's bypass are solenoid lines; Feed2's split line is the valve.
    {"MTM Feed1 FlowSP 5", kMtm, 1, RowGroup::Output, 1, 2, 5.0, Outcome::kRefused, "Please enter 0 or 10 for "},
    {"MTM Feed2 bypass FlowSP 5", kMtm, 2, RowGroup::Output, 2, 2, 5.0, Outcome::kRefused, "Please enter 0 or 10 for "},
    {"MTM Feed2 split Conductance -99999", kMtm, 2, RowGroup::Output, 1, 5, UNDEFINED, Outcome::kRefused,
     "Please enter a number from 0 to 1 for "},
    {"MTM Feed2 split Conductance 0.75", kMtm, 2, RowGroup::Output, 1, 5, 0.75, Outcome::kKept},
    // MLD: what every plant interval writes from the valves and the panel.
    {"MLD Ads1 F1", kMld, 2, RowGroup::Set, 0, 4, 25.0, Outcome::kReadOnly},
    {"MLD Ads1 F2", kMld, 2, RowGroup::Set, 0, 5, 25.0, Outcome::kReadOnly},
    {"MLD Ads1 F3", kMld, 2, RowGroup::Set, 0, 6, 25.0, Outcome::kReadOnly},
    {"MLD Ads1 F4", kMld, 2, RowGroup::Set, 0, 7, 25.0, Outcome::kReadOnly},
    {"MLD Ads2 F1", kMld, 3, RowGroup::Set, 0, 4, 25.0, Outcome::kReadOnly},
    {"MLD Ads1 Lin", kMld, 2, RowGroup::Set, 0, 11, 0.0, Outcome::kReadOnly},
    {"MLD Ads1 Phold", kMld, 2, RowGroup::Set, 0, 16, 1.0, Outcome::kReadOnly},
    {"MLD Ads1 w1W1saw", kMld, 2, RowGroup::Prop, 0, 16, 5.0, Outcome::kReadOnly},
    {"MLD Ads1 w3W3saw", kMld, 2, RowGroup::Prop, 0, 17, 5.0, Outcome::kReadOnly},
    {"MLD Ads1 y1", kMld, 2, RowGroup::Set, 0, 8, 0.5, Outcome::kKept},
};

double& ValueOf(cPlantElement& el, const Case& c)
{
    if (c.group == RowGroup::Output) return el.OutStrProp[c.stream][c.k];
    return c.group == RowGroup::Set ? el.Set[c.k] : el.Prop[c.k];
}

const char* NameOf(const cPlantElement& el, const Case& c)
{
    if (c.group == RowGroup::Output) return el.OutStrPropNames[c.stream][c.k];
    return c.group == RowGroup::Set ? el.SetNames[c.k] : el.PropNames[c.k];
}

// The element window's value field of the case, 0 where the window has no row for it.
int WindowFieldOf(const Case& c)
{
    for (const ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == c.group && row.stream == c.stream && row.k == c.k) return row.valueId;
    return 0;
}

QLineEdit* BoxOf(QWidget* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }

class WrittenValuesTest : public ::testing::Test {
protected:
    // The application selected on a network built anew, run over its first plant intervals.
    void Fresh(const NetworkRef& n, double interval)
    {
        SelectOnFreshNetwork(h, n);
        ASSERT_TRUE(theApp.m_bRunning);
        theApp.m_dSpeed = 6.0;
        h.RunSeconds(1, 2);
        TwoPlantIntervals(interval);
    }
    // Ticks until two more plant intervals have run.
    void TwoPlantIntervals(double interval)
    {
        const double until = theApp.m_dModelTime + 2.0 * interval;
        for (int k = 0; k < 200 && theApp.m_dModelTime < until; ++k) h.RunSeconds(1, 1);
        ASSERT_GE(theApp.m_dModelTime, until);
    }
    // What came of the number typed into box and confirmed by pressing update.
    void ExpectOutcome(const Case& c, QLineEdit* box, QPushButton* update, double& value, double interval)
    {
        if (c.outcome == Outcome::kReadOnly) {
            EXPECT_TRUE(box->isReadOnly());
            return;
        }
        ASSERT_FALSE(box->isReadOnly());
        const double before = value;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(c.typed, 'g', 17));
        update->click();
        if (c.outcome == Outcome::kRefused) {
            ASSERT_EQ(shelltest::Messages().size(), 1u);
            EXPECT_EQ(shelltest::Messages()[0].rfind(c.message, 0), 0u) << shelltest::Messages()[0];
            shelltest::Messages().clear();
            ASSERT_NO_FATAL_FAILURE(TwoPlantIntervals(interval));
            EXPECT_EQ(value, before) << "nothing taken";
            return;
        }
        EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
        ASSERT_NO_FATAL_FAILURE(TwoPlantIntervals(interval));
        EXPECT_EQ(value, c.typed) << "kept over two plant intervals";
    }

    shelltest::ShellHarness h;
};

TEST_F(WrittenValuesTest, AValueTheApplicationWritesIsReadOnlyRefusedOrKept)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const NetworkRef& n = NetworkRefOf(c.app);
        const double interval = c.app == kMld ? 2.0 : 1.0;

        // The element window, where it has a row for the value.
        if (const int field = WindowFieldOf(c); field != 0 && c.k <= 8) {
            SCOPED_TRACE("element window");
            ASSERT_NO_FATAL_FAILURE(Fresh(n, interval));
            cPlantElement& el = *n.elements[c.element];
            n.glue().ShowElementDialog(c.element);
            h.Tick();
            QWidget* window = kestrel::plant_ui::ElementDialogWindow(el);
            ASSERT_NE(window, nullptr);
            QLineEdit* box = BoxOf(window, field);
            ASSERT_TRUE(box && box->isEnabled());
            ExpectOutcome(c, box, window->findChild<QPushButton*>(QString::number(kestrel::plant_ui::IDC_ELEMENT_UPDATE)),
                          ValueOf(el, c), interval);
            n.glue().CloseAllWindows();
        }

        // The model view, the elements before unticked so the value is listed.
        SCOPED_TRACE("model view");
        ASSERT_NO_FATAL_FAILURE(Fresh(n, interval));
        for (int e = 1; e < c.element; ++e) {
            cPlantElement& before = *n.elements[e];
            std::fill(std::begin(before.SetShow), std::end(before.SetShow), false);
            std::fill(std::begin(before.PropShow), std::end(before.PropShow), false);
            for (auto& stream : before.OutStrPropShow) std::fill(std::begin(stream), std::end(stream), false);
        }
        n.glue().OpenModelView();
        ASSERT_NO_FATAL_FAILURE(TwoPlantIntervals(interval));
        h.Tick();
        CDlgModelView& mv = *n.glue().ModelView();
        ASSERT_TRUE(mv.ShowsValues());
        cPlantElement& el = *n.elements[c.element];
        int row = 0;
        for (int r = 1, title = 0; r <= CDlgModelView::kRows && row == 0; ++r) {
            if (std::strcmp(mv.RowNames[r], el.ElementName) == 0) title = r;
            if (title && mv.RowKey[r] == &ValueOf(el, c)) row = r;
        }
        ASSERT_GT(row, 0) << NameOf(el, c) << " is listed";
        if (c.outcome == Outcome::kReadOnly) {
            EXPECT_FALSE(mv.RowTakesValue[row]);
        }
        ExpectOutcome(c, BoxOf(&mv, CDlgModelView::ValueId(row)),
                      mv.findChild<QPushButton*>(QString::number(kestrel::plant_ui::IDC_MODELVIEW_UPDATE)),
                      ValueOf(el, c), interval);
        n.glue().CloseAllWindows();
    }
}

}  // namespace written_values

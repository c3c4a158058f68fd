// A number the user holds or has confirmed for a tank's level when its writer comes on, in the
// three tank networks (DFS, HHO, MTM), through the shell on a fake clock, offscreen: in the
// element window and in the model view; typed and held, confirmed and waiting in Step Mode, and
// typed with the writer coming on between a refresh and the Update; under ENTRY f/b, PLANT f/b
// through File-IO, and RESET. After two plant intervals the level holds the number (or went on
// from it), or one message named the box and said why it was not taken; the box shows what the
// element holds. RESET makes no writer come on for a level: the number is kept (held) or
// applied. MLD declares no writer that comes on (each of its writers writes at every interval).
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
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

    shelltest::ShellHarness h;
};

// The number shown in a box, as the element windows show it (six digits).
double Shown(const QLineEdit* box)
{
    bool number = false;
    const double v = box->text().toDouble(&number);
    return number ? v : NAN;
}

TEST_P(HeldEditWriterTest, ANumberTheWriterTakesOverIsAppliedOrItsLossSaid)
{
    const App& a = GetParam();
    const NetworkRef& n = Net();
    SelectOnFreshNetwork(h, n);
    ASSERT_TRUE(theApp.m_bRunning);
    theApp.m_dSpeed = 4.0;
    theApp.m_dStepInterval = 1.0;
    h.RunSeconds(1, 2);
    // The elements before the tank unticked, so its level is among the model view's rows.
    for (int e = 1; e < a.tank; ++e) {
        cPlantElement& before = *n.elements[e];
        std::fill(std::begin(before.SetShow), std::end(before.SetShow), false);
        std::fill(std::begin(before.PropShow), std::end(before.PropShow), false);
        for (auto& stream : before.OutStrPropShow) std::fill(std::begin(stream), std::end(stream), false);
    }
    cPlantElement& tank = Tank();
    n.glue().ShowElementDialog(a.tank);
    n.glue().OpenModelView();
    h.RunSeconds(1, 2);
    CDlgModelView& mv = *n.glue().ModelView();
    ASSERT_TRUE(mv.ShowsValues());
    int row = 0;
    for (int r = 1; r <= CDlgModelView::kRows && row == 0; ++r)
        if (mv.RowKey[r] == &tank.Prop[kLevel]) row = r;
    ASSERT_GT(row, 0) << "the level listed in the model view";
    int field = 0;
    for (const ElementRow& r : kestrel::plant_ui::ElementRows())
        if (r.group == RowGroup::Prop && r.k == kLevel) field = r.valueId;
    QWidget* window = kestrel::plant_ui::ElementDialogWindow(tank);
    ASSERT_NE(window, nullptr);
    const std::string name = tank.PropNames[kLevel];

    for (bool modelView : {false, true})
        for (Moment moment : {Moment::kHeld, Moment::kWaiting, Moment::kBetween})
            for (Writer writer : {Writer::kEntry, Writer::kPlant, Writer::kReset}) {
                SCOPED_TRACE(std::string(modelView ? "model view" : "element window") + ", " + MomentName(moment) +
                             ", " + WriterName(writer));
                QWidget* dlg = modelView ? static_cast<QWidget*>(&mv) : window;
                QLineEdit* box = dlg->findChild<QLineEdit*>(
                    QString::number(modelView ? CDlgModelView::ValueId(row) : field));
                QPushButton* update = dlg->findChild<QPushButton*>(QString::number(
                    modelView ? kestrel::plant_ui::IDC_MODELVIEW_UPDATE : kestrel::plant_ui::IDC_ELEMENT_UPDATE));
                ASSERT_TRUE(box && update);
                ASSERT_FALSE(box->isReadOnly()) << "the level takes typing under MODEL f/b";
                // A number well away from the level, inside its range.
                const cValueRange range = tank.TypedPropRange(kLevel);
                const double now = tank.Prop[kLevel];
                const double typed = std::round(10.0 * (now > 0.5 * (range.lo + range.hi) ? now - 1.5 : now + 1.5)) / 10.0;
                const std::string text = kestrel::dialogs::FormatNumber(typed);

                if (moment == Moment::kWaiting) {
                    a.onStepMode(n.panel(), 0, 1, 0);
                    ASSERT_NO_FATAL_FAILURE(RunUntilHeld());
                }
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QString::fromStdString(text));
                if (moment == Moment::kWaiting) update->click();
                if (moment == Moment::kBetween) h.Tick();   // a refresh with the number typed
                Choose(writer);
                if (moment == Moment::kBetween) update->click();
                ASSERT_NO_FATAL_FAILURE(TwoIntervals());
                h.Tick();
                shelltest::ShellHarness::DeliverLaterMessages();
                const std::vector<std::string> said = shelltest::Messages();
                shelltest::Messages().clear();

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
                    const std::string why = writer == Writer::kEntry ? "ENTRY f/b" : "PLANT f/b";
                    const std::vector<std::string> expected{"\"" + text + "\" for " + name +
                                                            " was not taken: the level is measured under " + why + "."};
                    EXPECT_EQ(said, expected) << "the loss said once, naming the box";
                    EXPECT_TRUE(box->isReadOnly());
                    EXPECT_NEAR(Shown(box), level, 1e-5 * std::max(1.0, std::fabs(level))) << "what the element holds";
                }
                ASSERT_NO_FATAL_FAILURE(Leave());
            }
    Leave();
    n.glue().CloseAllWindows();
}

INSTANTIATE_TEST_SUITE_P(Networks, HeldEditWriterTest,
                         ::testing::Values(AppWith<Dfs>(kDfs, 2), AppWith<Hho>(kHho, 3), AppWith<Mtm>(kMtm, 5)),
                         [](const auto& info) { return std::string(NetworkRefOf(info.param.index).code); });

}  // namespace held_edit_writer

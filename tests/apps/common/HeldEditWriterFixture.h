#pragma once
// The fixture of the tests of a number held or confirmed in the three tank networks' windows
// (DFS, HHO, MTM) when a writer of its value comes on: the application chosen on a fresh
// network through the shell on a fake clock, offscreen, with the tank's window and the model
// view open; typing, Update, the writers, Step Mode's intervals and what was said.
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

inline const char* MomentName(Moment m)
{
    return m == Moment::kHeld ? "typed, not confirmed" : m == Moment::kWaiting ? "confirmed, waiting in Step Mode"
                                                                                : "typed, the writer on before Update";
}
inline const char* WriterName(Writer w) { return w == Writer::kEntry ? "ENTRY f/b" : w == Writer::kPlant ? "PLANT f/b" : "RESET"; }

// The number shown in a box, as the element windows show it (six digits).
inline double Shown(const QLineEdit* box)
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

// The three networks with L1's tank of each, and the code that names a network's case.
inline auto Networks()
{
    return ::testing::Values(AppWith<Dfs>(kDfs, 2), AppWith<Hho>(kHho, 3), AppWith<Mtm>(kMtm, 5));
}
inline std::string NetworkName(const ::testing::TestParamInfo<App>& info)
{
    return NetworkRefOf(info.param.index).code;
}

}  // namespace held_edit_writer

// The model view and the element windows of the four applications with plant-element networks
// (DFS, HHO, MTM, MLD), through the shell on a fake clock, offscreen. One table of the four:
// what an Update takes (nothing before the model view shows values, nothing the user did not
// type, a typed value at the next plant step), what the panel set before an Update, and the
// refresh rule of an element window. A run is compared bit for bit with the same run without
// the user's action, from a freshly built network each time.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FreshNetwork.h"
#include "MessageTicks.h"
#include "ShellHarness.h"   // tests/shell
#include "TakeHold.h"       // tests/platform/dialogs
#include "UserActs.h"       // tests/platform/dialogs
#include "apps/hybrid/MLD_Callbacks.h"
#include "apps/hybrid/MLD_PanelTable.h"
#include "apps/tank_network/TankNetworkCallbacks.h"
#include "apps/tank_network/TankNetworkPanel.h"
#include "plant/PlantElement.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ValueRangeField.h"
#include "platform/dialogs/NumberEdit.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"

namespace {

using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::cModelViewGlue;

using Dfs = cTankNetworkCallbacks<&CKestrelApp::m_DFS>;
using Hho = cTankNetworkCallbacks<&CKestrelApp::m_HHO>;
using Mtm = cTankNetworkCallbacks<&CKestrelApp::m_MTM>;

std::intptr_t Ptr(double& v) { return reinterpret_cast<std::intptr_t>(&v); }

using namespace fresh_network;

// One application of the table: its elements and glue, its shell buttons, its panel entries
// moved, the application values they set, and the value an edit goes to.
struct NetworkApp : NetworkRef {
    PanelCallback onModelView, onElement3, onStepMode, onStep;
    void (*movePanel)();                        // solenoids or valves opened, sliders moved
    std::vector<double> (*panelValues)();       // what the panel entries set
    bool (*panelMoved)();                       // the moves are in place
    // The value an edit goes to: element, Set (false) or Prop (true), index.
    int editElement;
    bool editProp;
    int editIndex;
    // A Prop that moves at every plant step once the panel is moved: element, index.
    int movingElement = 2;
    int movingProp = 5;
};

// Every solenoid switch of the panel moved to OPEN.
void OpenEverySolenoid(cTankNetworkApp& a)
{
    for (int k = 0; k < a.panelTable->nSolenoids; ++k)
        a.panelTable->solenoidCallbacks[k](a.m_hPanel, a.idPanel.solenoid[k], 0, 1);
}

template <class Cb>
NetworkApp TankNetwork(int index, void (*move)(), std::vector<double> (*values)(), bool (*moved)(), int tank,
                       int movingTank = 2)
{
    return {NetworkRefOf(index), &Cb::OnModelView, &Cb::template OnElement<3>, &Cb::OnStepMode, &Cb::OnStep,
            move, values, moved, tank, true, 5, movingTank, 5};
}

const std::vector<NetworkApp>& Apps()
{
    static const std::vector<NetworkApp> apps = {
        TankNetwork<Dfs>(
            kDfs,
            [] {
                cDFS& d = theApp.m_DFS;
                OpenEverySolenoid(d);
                double rot = 2000.0, sp = 5.5;
                Dfs::OnEntry<&cTankNetworkApp::dist>(d.m_hPanel, 0, Ptr(rot), 0);
                Dfs::OnEntry<&cTankNetworkApp::L1sp>(d.m_hPanel, 0, Ptr(sp), 0);
            },
            [] {
                const cDFS& d = theApp.m_DFS;
                return std::vector<double>{double(d.S1), double(d.S2), double(d.S3), d.F1sp, d.F2sp, d.F3sp,
                                           d.Frotameter_sp, d.L1sp};
            },
            [] {
                const cDFS& d = theApp.m_DFS;
                return d.S1 && d.S2 && d.S3 && d.F3sp > 0.0 && d.Frotameter_sp == 2000.0;
            },
            2),
        TankNetwork<Hho>(
            kHho,
            [] {
                cHHO& h = theApp.m_HHO;
                OpenEverySolenoid(h);
                double rot = 0.5 * h.FrotSliderMax, sp = 5.5;
                HhoOnSetRotameter(h.m_hPanel, 0, Ptr(rot), 0);
                Hho::OnEntry<&cTankNetworkApp::L2sp>(h.m_hPanel, 0, Ptr(sp), 0);
            },
            [] {
                const cHHO& h = theApp.m_HHO;
                return std::vector<double>{double(h.S1), double(h.S2), h.F1sp, h.F2sp, h.Frotameter_sp, h.L2sp};
            },
            [] {
                const cHHO& h = theApp.m_HHO;
                return h.S1 && h.S2 && h.F1sp > 0.0 && h.F2sp > 0.0;
            },
            2),
        TankNetwork<Mtm>(
            kMtm,
            [] {
                cMTM& m = theApp.m_MTM;
                OpenEverySolenoid(m);
                double split = 0.25, sp = 5.5;
                Mtm::OnEntry<&cTankNetworkApp::dist>(m.m_hPanel, 0, Ptr(split), 0);
                Mtm::OnEntry<&cTankNetworkApp::L1sp>(m.m_hPanel, 0, Ptr(sp), 0);
            },
            [] {
                const cMTM& m = theApp.m_MTM;
                return std::vector<double>{double(m.S1), double(m.S2), m.Feed1sp, m.BypassT2sp, m.Valve_SplitT1,
                                           m.L1sp};
            },
            [] {
                const cMTM& m = theApp.m_MTM;
                return m.S1 && m.S2 && m.Feed1sp > 0.0 && m.Valve_SplitT1 == 0.25;
            },
            1, 5),   // the primary tank moves
        NetworkApp{
            NetworkRefOf(kMld),
            &mld::Shell::OnModelView, &mld::Shell::OnElement<3>, &mld::Shell::OnStepMode, &mld::Shell::OnStep,
            [] {
                cMLD& m = theApp.m_MLD;
                // VA1 open, its flow and the feed composition moved.
                cMLD::OnValveA1(m.hPanel, mld::PanelIdOf(m, mld::kIdVA1), 0, 1);
                double flow = 45.0, y1 = 70.0;
                cMLD::OnSetFlowA1(m.hPanel, 0, Ptr(flow), 0);
                cMLD::OnSetFeedY1(m.hPanel, 0, Ptr(y1), 0);
            },
            [] {
                const cMLD& m = theApp.m_MLD;
                std::vector<double> v{m.FeedY1, m.FeedY3, m.Phold[cMLD::A], m.Phold[cMLD::B]};
                for (int valve = 1; valve <= 4; ++valve)
                    for (int b = cMLD::A; b <= cMLD::B; ++b) v.push_back(m.ValveFlow[valve][b]);
                return v;
            },
            [] {
                cMLD& m = theApp.m_MLD;
                return m.ValveOf(cMLD::A, 1) && m.ManualFlow[1][cMLD::A] == 45.0 && m.FeedY1 == 70.0;
            },
            2, false, 2,    // Ads1's "c"
            2, 5},          // Ads1's "w1tot" moves (its step reads and writes it; "TotAds" is a result)
    };
    return apps;
}

// Every value of every element, bit for bit, then the panel's values.
std::vector<std::uint64_t> Snapshot(const NetworkApp& app)
{
    std::vector<std::uint64_t> bits;
    auto add = [&](double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); };
    for (int e = 1; e <= *app.nElements; ++e) {
        const cPlantElement& el = *app.elements[e];
        for (int i = 1; i <= cPlantElement::kMaxValues; ++i) {
            add(el.Set[i]);
            add(el.Prop[i]);
        }
        for (int s = 1; s <= cPlantElement::kMaxStreams; ++s)
            for (int j = 1; j <= cPlantElement::kMaxValues; ++j) add(el.OutStrProp[s][j]);
    }
    for (double v : app.panelValues()) add(v);
    return bits;
}

double& EditTarget(const NetworkApp& app)
{
    cPlantElement& el = *app.elements[app.editElement];
    return app.editProp ? el.Prop[app.editIndex] : el.Set[app.editIndex];
}

// The model-view row of a value: the row with its name after its element's title.
int RowOf(const CDlgModelView& mv, const cPlantElement& el, const char* name)
{
    bool inElement = false;
    for (int r = 1; r <= CDlgModelView::kRows; ++r) {
        if (std::strcmp(mv.RowNames[r], el.ElementName) == 0)
            inElement = true;
        else if (inElement && std::strcmp(mv.RowNames[r], name) == 0)
            return r;
    }
    return 0;
}

// The model-view row of the edit target.
int EditRow(const NetworkApp& app, const CDlgModelView& mv)
{
    const cPlantElement& el = *app.elements[app.editElement];
    return RowOf(mv, el, app.editProp ? el.PropNames[app.editIndex] : el.SetNames[app.editIndex]);
}

// The value field of Prop k in an element window.
int PropValueId(int k)
{
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == kestrel::plant_ui::RowGroup::Prop && row.k == k) return row.valueId;
    return 0;
}

// The text of a field replaced by typing, as the user does.
void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

QLineEdit* Box(QWidget* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }
QPushButton* Button(QWidget* dlg, int id) { return dlg->findChild<QPushButton*>(QString::number(id)); }

enum class Action {
    kNone,
    kUpdates,            // the element window's and the model view's Update, nothing typed
    kBeforeFill,         // a new model view while held: Toggle, Update, OK and Enter before it shows values
    kEdit,               // one value typed in the model view, then Update
    kDirectWrite,        // the same value written into the element (what the edit must amount to)
};

class NetworkWindowsTest : public ::testing::Test {
protected:
    // The application selected on a network built anew, its page open, at speed 60.
    void Fresh(const NetworkApp& app)
    {
        SelectOnFreshNetwork(h, app);
        ASSERT_TRUE(theApp.m_bRunning);
        ASSERT_GE(*app.nElements, 3);
        theApp.m_dSpeed = 60.0;
    }
    void RunUntilHeld()
    {
        for (int k = 0; k < 20 && theApp.m_dTime < theApp.m_dHold; ++k) h.RunSeconds(1, 2);
        ASSERT_GE(theApp.m_dTime, theApp.m_dHold);
    }
    CDlgModelView& ModelView(const NetworkApp& app) { return *app.glue().ModelView(); }
    // The application selected anew, run a little and held in Step Mode, then MODELVIEW: its
    // view opens empty (the rows fill at the next step).
    CDlgModelView& OpenEmptyHeld(const NetworkApp& app)
    {
        Fresh(app);
        h.RunSeconds(1, 2);
        app.onStepMode(app.panel(), 0, 1, 0);
        RunUntilHeld();
        app.onModelView(app.panel(), 0, 1, 0);
        return ModelView(app);
    }
    // The panel moved and a few plant steps per wall second: the moving value moves at every tick.
    void FreshAndMoving(const NetworkApp& app)
    {
        Fresh(app);
        theApp.m_dSpeed = 6.0;
        app.movePanel();
        h.RunSeconds(1, 2);
    }
    // MODELVIEW, with the moving value listed: MTM's tanks lie beyond the 80 rows, so the
    // elements before show nothing, as their windows' show boxes unticked would have it.
    CDlgModelView& OpenModelViewListingTheMovingValue(const NetworkApp& app)
    {
        app.onModelView(app.panel(), 0, 1, 0);
        h.RunSeconds(1, 2);
        CDlgModelView& mv = ModelView(app);
        const cPlantElement& el = *app.elements[app.movingElement];
        for (int e = 1; e < app.movingElement && RowOf(mv, el, el.PropNames[app.movingProp]) == 0; ++e) {
            cPlantElement& before = *app.elements[e];
            std::fill(std::begin(before.SetShow), std::end(before.SetShow), false);
            std::fill(std::begin(before.PropShow), std::end(before.PropShow), false);
            for (auto& stream : before.OutStrPropShow) std::fill(std::begin(stream), std::end(stream), false);
            before.ShowSelectionChanged = true;
        }
        h.RunSeconds(1, 2);
        return mv;
    }

    // A minute of running, MODELVIEW and element 3 opened, another minute; then either Step
    // Mode to its hold, the panel moved, the action and two STEPs, or (running) the action
    // between two ticks and two more minutes. Returns the state at the end.
    std::vector<std::uint64_t> Run(const NetworkApp& app, bool stepMode, Action action, double typed = 0.0)
    {
        Fresh(app);
        const PanelHandle p = app.panel();
        h.RunSeconds(1, 2);
        app.onModelView(p, 0, 1, 0);
        app.onElement3(p, 0, 1, 0);
        h.RunSeconds(1, 2);
        EXPECT_TRUE(ModelView(app).ShowsValues());
        if (stepMode) {
            app.onStepMode(p, 0, 1, 0);
            RunUntilHeld();
            app.movePanel();
            EXPECT_TRUE(app.panelMoved());
        }
        Act(app, action, typed);
        if (stepMode) {
            for (int k = 0; k < 2; ++k) {
                app.onStep(p, 0, 1, 0);
                RunUntilHeld();
            }
            EXPECT_TRUE(app.panelMoved()) << "the panel's entries survive";
        } else {
            h.RunSeconds(2, 2);
        }
        EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
        return Snapshot(app);
    }

    void Act(const NetworkApp& app, Action action, double typed)
    {
        CDlgModelView* mv = &ModelView(app);
        switch (action) {
        case Action::kNone: break;
        case Action::kUpdates: {
            auto* window = kestrel::plant_ui::ElementDialogWindow(*app.elements[3]);
            ASSERT_NE(window, nullptr);
            Button(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE)->click();
            Button(mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
            break;
        }
        case Action::kBeforeFill: {
            // A second press opens a new, empty model view (the simulation is held).
            app.onModelView(app.panel(), 0, 1, 0);
            mv = &ModelView(app);
            ASSERT_FALSE(mv->ShowsValues());
            // Something typed into a box of the empty list, which must not be taken either.
            const int r = EditRow(app, *mv);
            QLineEdit* box = Box(mv, CDlgModelView::ValueId(r > 0 ? r : 2));
            box->setText(QStringLiteral("1"));
            Button(mv, kestrel::plant_ui::IDC_MODELVIEW_TOGGLE)->click();   // confirms nothing typed
            Button(mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
            Button(mv, kestrel::dialogs::IDOK)->click();
            QTest::keyClick(box, Qt::Key_Return);
            mv->OnUpdate();
            mv->OnOK();
            for (int row = 1; row <= CDlgModelView::kRows; ++row) EXPECT_FALSE(mv->RowEdited[row]) << row;
            EXPECT_TRUE(mv->isVisible());
            EXPECT_TRUE(theApp.m_bModelViewOpen);
            break;
        }
        case Action::kEdit: {
            const int r = EditRow(app, *mv);
            ASSERT_GT(r, 0) << "the edited value is listed";
            QLineEdit* box = Box(mv, CDlgModelView::ValueId(r));
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(typed, 'g', 17));
            Button(mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
            EXPECT_NE(EditTarget(app), typed) << "written at the next plant step";
            break;
        }
        case Action::kDirectWrite: EditTarget(app) = typed; break;
        }
    }

    shelltest::ShellHarness h;
};

TEST_F(NetworkWindowsTest, AnElementWindowIsWrittenAtTheDisplayRefreshWhateverWasShownBefore)
{
    // MLD first: in a program that has shown no tank network yet.
    const std::vector<NetworkApp>& apps = Apps();
    const std::vector<int> order = {3, 0, 1, 2};
    int set2 = 0;
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == kestrel::plant_ui::RowGroup::Set && row.k == 2) set2 = row.valueId;
    for (bool othersFirst : {false, true})
        for (int i : order) {
            const NetworkApp& app = apps[static_cast<std::size_t>(i)];
            SCOPED_TRACE(std::string(app.code) + (othersFirst ? " after the others" : " first"));
            if (othersFirst)
                for (int j : order)
                    if (j != i) {
                        shelltest::ShellHarness::CopyData(apps[static_cast<std::size_t>(j)].picture);
                        h.Select(apps[static_cast<std::size_t>(j)].index);
                    }
            Fresh(app);
            h.Tick();   // the first step
            app.onElement3(app.panel(), 0, 1, 0);
            cPlantElement& el = *app.elements[3];
            auto* window = kestrel::plant_ui::ElementDialogWindow(el);
            ASSERT_NE(window, nullptr);
            const double before = el.Set[2];
            ASSERT_EQ(Box(window, set2)->text().toDouble(), before);
            // What a plant step does to the element and its window.
            el.Set[2] = before + 1.0;
            el.RefreshDialog();
            EXPECT_EQ(Box(window, set2)->text().toDouble(), before) << "not at the plant step";
            h.Tick();   // no wall time has passed: no step, the display refresh
            EXPECT_EQ(Box(window, set2)->text().toDouble(), before + 1.0) << "at the display refresh";
            app.glue().CloseAllWindows();
        }
}

TEST_F(NetworkWindowsTest, UpdateTakesWhatWasTypedAtTheNextStepAndNothingElse)
{
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        // Held in Step Mode with the panel moved: solenoids, valves and sliders survive an
        // Update, which changes nothing when nothing was typed, also before the first fill.
        const auto held = Run(app, true, Action::kNone);
        EXPECT_TRUE(Run(app, true, Action::kUpdates) == held) << "Update without edits, held";
        EXPECT_TRUE(Run(app, true, Action::kBeforeFill) == held) << "Toggle, Update, OK and Enter before the first fill";

        // Running: an Update between two ticks loses no step.
        const auto running = Run(app, false, Action::kNone);
        EXPECT_TRUE(Run(app, false, Action::kUpdates) == running) << "Update without edits, running";

        // One value typed: the same as that value written into the element before the step.
        // (MTM's target, a feed's level, is undefined: a level within the row's range instead.)
        const double typed = EditTarget(app) == UNDEFINED ? 2.5 : EditTarget(app) * 0.75 + 0.125;
        const auto written = Run(app, true, Action::kDirectWrite, typed);
        EXPECT_FALSE(written == held) << "the edit changes the run";
        EXPECT_TRUE(Run(app, true, Action::kEdit, typed) == written) << "one edit, at the next step";
    }
}

// What the user is typing into an element window or the model view stays while the plant runs
// on and every other field follows it; Update takes it; a window shown again after Escape
// starts from the element; a refused value stays too.
TEST_F(NetworkWindowsTest, WhatIsBeingTypedSurvivesThePlantStepsUntilUpdate)
{
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        FreshAndMoving(app);
        cPlantElement& el = *app.elements[app.movingElement];
        const double& moving = el.Prop[app.movingProp];
        const auto runStepsKeeping = [&](QLineEdit* box, const QString& typed, const double* value) {
            int moves = 0;
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(k);
                const double before = *value;
                h.RunSeconds(1, 2);
                moves += *value != before;
                EXPECT_EQ(box->text(), typed) << "what is being typed stays";
            }
            EXPECT_GT(moves, 0) << "the value moved on meanwhile";
        };

        // The element window: the typed field stays, Update takes it at once.
        app.glue().ShowElementDialog(app.movingElement);
        h.Tick();
        auto* window = kestrel::plant_ui::ElementDialogWindow(el);
        ASSERT_NE(window, nullptr);
        QLineEdit* field = Box(window, PropValueId(app.movingProp));
        ASSERT_NE(field, nullptr);
        TypeInto(field, QStringLiteral("9"));
        runStepsKeeping(field, QStringLiteral("9"), &moving);
        Button(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE)->click();
        EXPECT_EQ(moving, 9.0) << "Update takes it";
        h.RunSeconds(1, 2);
        EXPECT_EQ(field->text().toDouble(), QString::number(moving, 'g', 6).toDouble()) << "then the field follows again";

        // Typed, then Escape: shown again, the window starts from the element.
        TypeInto(field, QStringLiteral("9"));
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_FALSE(window->isVisible());
        h.RunSeconds(1, 2);
        app.glue().ShowElementDialog(app.movingElement);
        EXPECT_EQ(field->text().toDouble(), QString::number(moving, 'g', 6).toDouble()) << "reopened from the element";
        app.glue().CloseElementDialog(app.movingElement);

        // The model view: the same, and a value refused by Update stays in its box too.
        CDlgModelView& mv = OpenModelViewListingTheMovingValue(app);
        const int r = RowOf(mv, el, el.PropNames[app.movingProp]);
        ASSERT_GT(r, 0);
        QLineEdit* box = Box(&mv, CDlgModelView::ValueId(r));
        TypeInto(box, QStringLiteral("-"));
        Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
        EXPECT_EQ(shelltest::Messages().size(), 1u) << "not a number";
        shelltest::Messages().clear();
        mv.ClearEdits();
        runStepsKeeping(box, QStringLiteral("-"), &moving);
        TypeInto(box, QStringLiteral("8"));
        runStepsKeeping(box, QStringLiteral("8"), &moving);
        Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
        EXPECT_TRUE(app.glue().IsWaiting(&moving));
        EXPECT_EQ(mv.RowValues[r], 8.0) << "Update takes it";
        app.onModelView(app.panel(), 0, 0, 1);
        app.glue().CloseAllWindows();
    }
}

// The user selects in the box of a moving value (the whole number: Ctrl+A, a double-click, a
// drag, Tab into it; or part of it), perhaps works in another window meanwhile and comes back
// to the window, the plant runs on and the window is refreshed at every tick, the user types "4" and
// presses Update: the element window and the model view take what the user sees typed. A box
// selected whole goes on showing the value, selected whole, and takes 4; a box selected in part
// stays as it was, and takes the number with that part replaced.
TEST_F(NetworkWindowsTest, ASelectedMovingValueIsReplacedByWhatIsTyped)
{
    using take_hold::TakeHold;
    for (const NetworkApp& app : Apps())
        for (const take_hold::HoldCase& c : take_hold::kSelectingHolds)
            for (bool leave : {false, true}) {
                SCOPED_TRACE(std::string(app.code) + ", " + c.name + (leave ? ", another window, back" : ""));
                FreshAndMoving(app);
                cPlantElement& el = *app.elements[app.movingElement];
                const double& moving = el.Prop[app.movingProp];
                QWidget other;   // another program's window, or the page
                other.setWindowTitle(QStringLiteral("other"));
                // Selects in box, lets the plant run on (and works on the page), types "4"; *typed:
                // what the box then holds.
                const auto selectTickType = [&](QLineEdit* box, QString* typed) {
                    // Part of a number that has a part to select.
                    for (int k = 0; k < 10 && box->text().size() < 3; ++k) h.RunSeconds(1, 2);
                    ASSERT_TRUE(take_hold::MakeActive(box->window())) << "the user works in the window";
                    const QString shown = box->text();
                    ASSERT_TRUE(TakeHold(box, c.how));
                    const QString selected = box->selectedText();
                    const int start = box->selectionStart();
                    const bool whole = selected == shown;
                    EXPECT_EQ(whole, c.how != take_hold::Hold::kPart) << shown.toStdString() << " / " << selected.toStdString();
                    const double before = moving;
                    if (leave) {
                        ASSERT_TRUE(take_hold::LeaveAndComeBack(box, &other, [&] { h.RunSeconds(2, 2); }));
                    }
                    h.RunSeconds(2, 2);
                    EXPECT_NE(moving, before) << "the value moved on";
                    if (whole) {
                        double v = 0.0;
                        EXPECT_TRUE(static_cast<kestrel::dialogs::NumberEdit*>(box)->ReadNumber(&v));
                        EXPECT_EQ(v, moving) << "the box follows the value";
                        EXPECT_EQ(box->selectedText(), box->text()) << "selected whole";
                    } else {
                        EXPECT_EQ(box->text(), shown) << "held as the user left it";
                        EXPECT_EQ(box->selectedText(), selected);
                    }
                    QTest::keyClicks(box, QStringLiteral("4"));
                    h.Tick();
                    const QString expected = whole ? QStringLiteral("4") : shown.left(start) + "4" + shown.mid(start + selected.size());
                    EXPECT_EQ(box->text(), expected);
                    *typed = box->text();
                };

                app.glue().ShowElementDialog(app.movingElement);
                h.Tick();
                auto* window = kestrel::plant_ui::ElementDialogWindow(el);
                ASSERT_NE(window, nullptr);
                QString typed;
                ASSERT_NO_FATAL_FAILURE(selectTickType(Box(window, PropValueId(app.movingProp)), &typed));
                QTest::mouseClick(Button(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE), Qt::LeftButton);
                EXPECT_EQ(moving, typed.toDouble()) << "the element window's Update takes what was typed";
                app.glue().CloseElementDialog(app.movingElement);

                CDlgModelView& mv = OpenModelViewListingTheMovingValue(app);
                const int r = RowOf(mv, el, el.PropNames[app.movingProp]);
                ASSERT_GT(r, 0);
                QString typedThere;
                ASSERT_NO_FATAL_FAILURE(selectTickType(Box(&mv, CDlgModelView::ValueId(r)), &typedThere));
                QTest::mouseClick(Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE), Qt::LeftButton);
                EXPECT_TRUE(app.glue().IsWaiting(&moving));
                EXPECT_EQ(mv.RowValues[r], typedThere.toDouble()) << "the model view's Update takes what was typed";
                EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
                shelltest::Messages().clear();
                app.onModelView(app.panel(), 0, 0, 1);
                app.glue().CloseAllWindows();
            }
}

// A refresh between any two of the user's acts changes nothing the user did, in the element
// window and the model view of each application: each sequence of acts through real key and
// mouse events, the plant running on and the window refreshed between every two acts, against
// a twin that nothing refreshes; then a key, or none. Update takes exactly the box's text where
// the user typed, and nothing where the user did not.
TEST_F(NetworkWindowsTest, ARefreshBetweenAnyTwoActsChangesNothingTheUserDid)
{
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        FreshAndMoving(app);
        cPlantElement& el = *app.elements[app.movingElement];
        double& moving = el.Prop[app.movingProp];
        const auto range = kestrel::plant_ui::FieldRange(el.PropRange(app.movingProp));
        const auto value = [&] { return moving; };
        int refreshes = 0, moves = 0;
        const auto refresh = [&] {
            const double before = moving;
            h.RunSeconds(1, 2);
            ++refreshes;
            moves += moving != before;
        };
        // Every sequence in box, whose window's Update is update, the click that brings the
        // window back landing on each of spots; taken(out, before): what Update took, moving
        // having been before before it.
        using enum user_acts::Spot;
        const auto runAll = [&](QLineEdit* box, QPushButton* update, const std::vector<user_acts::Spot>& spots,
                                const std::function<void(const user_acts::Outcome&, double)>& taken) {
            user_acts::Twin twin(box);
            for (const QString& key : {QStringLiteral("2"), QString()})
                for (const user_acts::Sequence& seq : user_acts::Sequences(spots)) {
                    SCOPED_TRACE(std::string(seq.name) + (key.isEmpty() ? ", no key" : ", then a key"));
                    ASSERT_TRUE(take_hold::MakeActive(box->window()));
                    update->setFocus();
                    moving = 4.53036;
                    user_acts::Outcome out;
                    ASSERT_NO_FATAL_FAILURE(user_acts::Run(box, twin, seq, refresh, value, &out, key));
                    const double before = moving;
                    ASSERT_NO_FATAL_FAILURE(user_acts::PressUpdate(box, update, out, range, shelltest::Messages(),
                                                                   [&](const user_acts::Outcome& o) { taken(o, before); }));
                }
        };

        app.glue().ShowElementDialog(app.movingElement);
        h.Tick();
        auto* window = kestrel::plant_ui::ElementDialogWindow(el);
        ASSERT_NE(window, nullptr);
        {
            SCOPED_TRACE("element window");
            runAll(Box(window, PropValueId(app.movingProp)), Button(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE),
                   {kEmpty, kPicture, kLabel, kGreyedBox, kGreyedCheck, kResult}, [&](const user_acts::Outcome& out, double before) {
                       EXPECT_EQ(moving, out.typed ? out.text.toDouble() : before) << out.text.toStdString();
                   });
        }
        app.glue().CloseElementDialog(app.movingElement);

        CDlgModelView& mv = OpenModelViewListingTheMovingValue(app);
        const int r = RowOf(mv, el, el.PropNames[app.movingProp]);
        ASSERT_GT(r, 0);
        {
            SCOPED_TRACE("model view");
            runAll(Box(&mv, CDlgModelView::ValueId(r)), Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE),
                   {kEmpty, kLabel, kResult}, [&](const user_acts::Outcome& out, double) {
                       EXPECT_EQ(app.glue().IsWaiting(&moving), out.typed) << out.text.toStdString();
                       if (out.typed) {
                           EXPECT_EQ(mv.RowValues[r], out.text.toDouble());
                       }
                   });
        }
        EXPECT_GT(moves, refreshes / 2) << "the value moved at the refreshes";
        app.onModelView(app.panel(), 0, 0, 1);
        app.glue().CloseAllWindows();
    }
}

// A box typed into before the model view's first fill (held: the view opened empty) stands for
// the row the fill names beside it: Update takes it for that row.
TEST_F(NetworkWindowsTest, ABoxTypedBeforeTheFirstFillIsTakenForTheRowNamedBesideIt)
{
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        CDlgModelView& mv = OpenEmptyHeld(app);
        const PanelHandle p = app.panel();
        ASSERT_FALSE(mv.ShowsValues());
        const int r = EditRow(app, mv);   // a row that takes a value
        ASSERT_GT(r, 0);
        QLineEdit* box = Box(&mv, CDlgModelView::ValueId(r));
        ASSERT_TRUE(take_hold::MakeActive(&mv));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("5"));
        app.onStep(p, 0, 1, 0);
        RunUntilHeld();
        ASSERT_TRUE(mv.ShowsValues());
        double* value = const_cast<double*>(mv.RowKey[r]);
        ASSERT_NE(value, nullptr) << "row " << r << " holds a value";
        EXPECT_EQ(box->text(), "5");
        EXPECT_EQ(Box(&mv, CDlgModelView::NameId(r))->text().toStdString(), mv.RowNames[r]) << "named beside it";
        EXPECT_EQ(mv.ShownKey(r), value);
        QTest::mouseClick(Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE), Qt::LeftButton);
        EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
        EXPECT_TRUE(app.glue().IsWaiting(value)) << "for " << mv.RowNames[r];
        EXPECT_EQ(mv.RowValues[r], 5.0);
        app.glue().CloseAllWindows();
    }
}

// How a window is closed.
enum class Closing { kOk, kCancel, kEscape, kCloseBox };

void CloseWindow(QDialog& window, Closing way)
{
    switch (way) {
    case Closing::kOk: Button(&window, kestrel::dialogs::IDOK)->click(); break;
    case Closing::kCancel: Button(&window, kestrel::dialogs::IDCANCEL)->click(); break;
    case Closing::kEscape: QTest::keyClick(&window, Qt::Key_Escape); break;
    case Closing::kCloseBox: window.close(); break;
    }
}

// A click on a panel button, as the user makes it.
void ClickPanelButton(PanelHandle panel, int id)
{
    QTest::mouseClick(display_test::RegionWidget(panel), Qt::LeftButton, Qt::NoModifier,
                      display_test::ControlRect(panel, id).center());
}

// The MODELVIEW and element buttons are lit exactly while their windows are open: closed any
// way, the button is released, and the next press opens the window again.
TEST_F(NetworkWindowsTest, AWindowsButtonIsLitExactlyWhileItsWindowIsOpen)
{
    const std::vector<std::pair<Closing, const char*>> ways = {
        {Closing::kOk, "OK"}, {Closing::kCancel, "Cancel"}, {Closing::kEscape, "Escape"}, {Closing::kCloseBox, "close box"}};
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        Fresh(app);
        h.RunSeconds(1, 2);
        const PanelHandle p = app.panel();
        cModelViewGlue& glue = app.glue();
        for (int w = 0; w <= *app.nElements && glue.WindowButton(w); ++w) {
            SCOPED_TRACE(w == 0 ? std::string("MODELVIEW") : "e" + std::to_string(w));
            const int id = glue.WindowButton(w);
            const auto window = [&]() -> QDialog* {
                if (w == 0) return glue.ModelView();
                return kestrel::plant_ui::ElementDialogWindow(*app.elements[w]);
            };
            const auto lit = [&] {
                return GetControlState(p, id) == 1 && display_test::ControlColour(p, id, 0) == kWindowButtonOn;
            };
            for (const auto& [way, name] : ways) {
                SCOPED_TRACE(name);
                ClickPanelButton(p, id);
                ASSERT_NE(window(), nullptr);
                ASSERT_TRUE(window()->isVisible()) << "one press opens the window";
                EXPECT_TRUE(lit());
                h.RunSeconds(1, 2);   // the model view shows values (OK waits for them)
                CloseWindow(*window(), way);
                ASSERT_FALSE(window()->isVisible());
                EXPECT_EQ(GetControlState(p, id), 0) << "released with its window";
                EXPECT_EQ(display_test::ControlColour(p, id, 0), RGB(255, 255, 204));
                h.Tick();
                EXPECT_FALSE(lit()) << "and stays so";
            }
            ClickPanelButton(p, id);
            ASSERT_TRUE(window()->isVisible()) << "the next press opens it again";
            EXPECT_TRUE(lit());
            ClickPanelButton(p, id);
            EXPECT_FALSE(window()->isVisible()) << "and the one after closes it";
            EXPECT_FALSE(lit());
        }
        int bound = 0;
        for (int w = 1; w <= *app.nElements; ++w) bound += glue.WindowButton(w) != 0;
        EXPECT_EQ(bound, *app.nElements) << "every element has its button";
        EXPECT_NE(glue.WindowButton(0), 0);
    }
}

// The shell's RESET and EXIT of an application, and a panel action over an exchanged value:
// the element value it is exchanged with (element, output stream or 0 for a Set, index), the
// action and what holds once the action stood.
struct PendingCase {
    PanelCallback onReset, onExit;
    int element, stream, index;
    double typed;
    void (*panelAction)();
    bool (*panelStood)();
};

const PendingCase& PendingOf(const NetworkApp& app)
{
    static const PendingCase dfs{&Dfs::OnReset, &Dfs::OnExit, 1, 1, 2, 3.0,
                                 [] { Dfs::OnSolenoid<2>(theApp.m_DFS.m_hPanel, theApp.m_DFS.idPanel.solenoid[2], 1, 0); },
                                 [] { return !theApp.m_DFS.S3 && theApp.m_DFS.F3sp == 0.0; }};
    // A solenoid line's set-point takes its full flow (HHO 16.045, MTM 10) or 0.
    static const PendingCase hho{&Hho::OnReset, &Hho::OnExit, 1, 2, 2, 16.045,
                                 [] { Hho::OnSolenoid<0>(theApp.m_HHO.m_hPanel, theApp.m_HHO.idPanel.solenoid[0], 1, 0); },
                                 [] { return !theApp.m_HHO.S1 && theApp.m_HHO.F1sp == 0.0; }};
    static const PendingCase mtm{&Mtm::OnReset, &Mtm::OnExit, 1, 1, 2, 10.0,
                                 [] { Mtm::OnSolenoid<0>(theApp.m_MTM.m_hPanel, theApp.m_MTM.idPanel.solenoid[0], 1, 0); },
                                 [] { return !theApp.m_MTM.S1 && theApp.m_MTM.Feed1sp == 0.0; }};
    // Ads1's "y1" (the valve flows are the valves' and the panel's, read-only in the boxes).
    static const PendingCase mld{&mld::Shell::OnReset, &mld::Shell::OnExit, 2, 0, 8, 0.5,
                                 [] {
                                     double y1 = 70.0;
                                     cMLD::OnSetFeedY1(theApp.m_MLD.hPanel, 0, Ptr(y1), 0);
                                 },
                                 [] { return theApp.m_MLD.Elements[2]->Set[8] == 0.7 && theApp.m_MLD.FeedY1 == 70.0; }};
    switch (app.index) {
    case kDfs: return dfs;
    case kHho: return hho;
    case kMtm: return mtm;
    default: return mld;
    }
}

using message_ticks::TicksInTheMessage;
using message_ticks::WhileMessageOpen;

// Update with a good value typed and a later box refused: the good one is taken before the
// message, whose event loop runs the plant on; the refused box keeps its text and gets the
// focus. The model view's edit waits for the next step (and the plant goes on from it); the
// element window's is written and noted as the user's, so the application takes it.
TEST_F(NetworkWindowsTest, WhatWasReadBeforeARefusedBoxIsTakenBeforeItsMessage)
{
    SetMessageBoxHandler(TicksInTheMessage);
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        FreshAndMoving(app);
        cPlantElement& el = *app.elements[app.movingElement];
        const double& moving = el.Prop[app.movingProp];
        bool waitingAtMessage = false;
        double afterFirstTick = 0.0;   // the value after the first step in the message's loop

        // The model view: the moving value typed, a later box "-".
        CDlgModelView& mv = OpenModelViewListingTheMovingValue(app);
        const int r = RowOf(mv, el, el.PropNames[app.movingProp]);
        ASSERT_GT(r, 0);
        ASSERT_LT(r, CDlgModelView::kRows);
        const double typed = std::floor(moving) + 2.5;   // well away from where the plant is
        TypeInto(Box(&mv, CDlgModelView::ValueId(r)), QString::number(typed));
        int later = r + 1;   // the next box that takes typing
        while (later < CDlgModelView::kRows && Box(&mv, CDlgModelView::ValueId(later))->isReadOnly()) ++later;
        QLineEdit* bad = Box(&mv, CDlgModelView::ValueId(later));
        TypeInto(bad, QStringLiteral("-"));
        double atMessage = 0.0;
        WhileMessageOpen() = [&] {
            waitingAtMessage = app.glue().IsWaiting(&moving);
            atMessage = moving;
            h.RunSeconds(1, 1);
            afterFirstTick = moving;
            h.RunSeconds(2, 2);
        };
        Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
        WhileMessageOpen() = nullptr;
        ASSERT_EQ(shelltest::Messages().size(), 1u);
        EXPECT_EQ(shelltest::Messages()[0].rfind("Please enter a number", 0), 0u) << shelltest::Messages()[0];
        shelltest::Messages().clear();
        EXPECT_TRUE(waitingAtMessage) << "handed over before the message";
        EXPECT_LT(std::abs(afterFirstTick - typed), std::abs(afterFirstTick - atMessage)) << "the plant goes on from what was typed";
        EXPECT_FALSE(app.glue().IsWaiting(&moving)) << "nothing else waits";
        EXPECT_EQ(bad->text(), "-") << "the refused box keeps its text";
        EXPECT_EQ(mv.focusWidget(), bad);
        app.onModelView(app.panel(), 0, 0, 1);

        // The element window: an exchanged value typed, and a later field "-" or not; the run
        // goes on as when the value alone was typed and Update pressed.
        const PendingCase& pc = PendingOf(app);
        const auto typeAndUpdate = [&](bool refusedAfter) {
            app.glue().CloseAllWindows();
            Fresh(app);
            h.RunSeconds(1, 2);
            cPlantElement& owner = *app.elements[pc.element];
            double& exchanged = pc.stream ? owner.OutStrProp[pc.stream][pc.index] : owner.Set[pc.index];
            app.glue().ShowElementDialog(pc.element);
            h.Tick();
            auto* window = kestrel::plant_ui::ElementDialogWindow(owner);
            EXPECT_NE(window, nullptr);
            if (!window) return exchanged;
            const auto& rows = kestrel::plant_ui::ElementRows();
            const auto target = std::find_if(rows.begin(), rows.end(), [&](const kestrel::plant_ui::ElementRow& row) {
                return row.group == (pc.stream ? kestrel::plant_ui::RowGroup::Output : kestrel::plant_ui::RowGroup::Set) &&
                       row.stream == pc.stream && row.k == pc.index;
            });
            const auto later = std::find_if(target + 1, rows.end(), [&](const kestrel::plant_ui::ElementRow& row) {
                const QLineEdit* box = Box(window, row.valueId);
                return box->isEnabled() && !box->isReadOnly();
            });
            EXPECT_TRUE(target != rows.end() && later != rows.end()) << "the field and one after it";
            if (target == rows.end() || later == rows.end()) return exchanged;
            EXPECT_NE(exchanged, pc.typed);
            TypeInto(Box(window, target->valueId), QString::number(pc.typed));
            QLineEdit* badField = Box(window, later->valueId);
            if (refusedAfter) TypeInto(badField, QStringLiteral("-"));
            bool noted = false;
            WhileMessageOpen() = [&] {
                noted = exchanged == pc.typed && app.glue().IsUserEdit(&exchanged);
                h.RunSeconds(2, 2);
            };
            Button(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE)->click();
            WhileMessageOpen() = nullptr;
            if (!refusedAfter) h.RunSeconds(2, 2);   // what ran in the message's loop
            EXPECT_EQ(shelltest::Messages().size(), refusedAfter ? 1u : 0u);
            shelltest::Messages().clear();
            if (refusedAfter) {
                EXPECT_TRUE(noted) << "written and the user's before the message";
                EXPECT_EQ(badField->text(), "-");
                EXPECT_EQ(window->focusWidget(), badField);
            }
            return exchanged;
        };
        const double refused = typeAndUpdate(true);
        EXPECT_EQ(refused, typeAndUpdate(false)) << "the run is the one without the refused field";
        app.glue().CloseAllWindows();
    }
    SetMessageBoxHandler(shelltest::RecordMessage);
}

// What happens to a model-view edit waiting for the next plant step.
enum class Pending {
    kNone, kExit, kReset, kLastElementReset, kWindowAfter, kPanelAfter,
    kWritten,                      // the typed value written into the element instead (what an edit amounts to)
    kReopenAfterOk,                // the edit confirmed by OK, MODELVIEW pressed again
    kReopenAfterUpdate,            // by Update, MODELVIEW released and pressed again
    kReopenExit, kReopenReset,     // kReopenAfterOk, then EXIT and the selection again, or RESET
    kReopenSelectOther,            // kReopenAfterOk, then another application selected and this one again
};

class PendingEditsTest : public NetworkWindowsTest {
protected:
    // As the user reaches a row beyond the 80 (MTM's tanks): the show boxes of the elements
    // before e unticked in their windows, one element after another, until the row named so
    // after e's title is listed (the names follow at the next step); returns it.
    int ReachRow(const NetworkApp& app, int e, const char* name)
    {
        CDlgModelView& mv = ModelView(app);
        const cPlantElement& el = *app.elements[e];
        for (int k = 1; k < e && RowOf(mv, el, name) == 0; ++k) {
            app.glue().ShowElementDialog(k);
            auto* window = kestrel::plant_ui::ElementDialogWindow(*app.elements[k]);
            if (!window) return 0;
            for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows()) {
                auto* box = window->findChild<QCheckBox*>(QString::number(row.showId));
                if (box && box->isEnabled() && box->isChecked()) box->click();
            }
            Button(window, kestrel::dialogs::IDOK)->click();
            Steps(app, 1);
        }
        return RowOf(mv, el, name);
    }
    // v typed into row r, the row of the element value target, and Update.
    void TypeRow(const NetworkApp& app, int r, double v, const double& target)
    {
        CDlgModelView& mv = ModelView(app);
        TypeInto(Box(&mv, CDlgModelView::ValueId(r)), QString::number(v, 'g', 17));
        Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
        ASSERT_TRUE(app.glue().IsWaiting(&target)) << "waits for the next plant step";
    }
    // The user's edit of row r: typed and Updated, or with writeInstead v written into the
    // element value target, which is what the edit amounts to.
    bool writeInstead = false;
    void Edit(const NetworkApp& app, int r, double v, double& target)
    {
        if (writeInstead)
            target = v;
        else
            TypeRow(app, r, v, target);
    }
    // The number row r's value box holds (exactly what it was given, while untouched).
    static double Shown(CDlgModelView& mv, int r)
    {
        double v = 0.0;
        auto* box = mv.findChild<kestrel::dialogs::NumberEdit*>(QString::number(CDlgModelView::ValueId(r)));
        EXPECT_TRUE(box && box->ReadNumber(&v));
        return v;
    }
    double ValueShown(const NetworkApp& app) { return Shown(ModelView(app), EditRow(app, ModelView(app))); }
    void Steps(const NetworkApp& app, int n)
    {
        for (int k = 0; k < n; ++k) {
            app.onStep(app.panel(), 0, 1, 0);
            RunUntilHeld();
        }
    }

    // The application selected anew, run a little, its model view opened, held in Step Mode.
    void FreshHeldWithModelView(const NetworkApp& app)
    {
        Fresh(app);
        h.RunSeconds(1, 2);
        app.onModelView(app.panel(), 0, 1, 0);
        h.RunSeconds(1, 2);
        app.onStepMode(app.panel(), 0, 1, 0);
        RunUntilHeld();
    }

    // The application run, its model view open, held in Step Mode with the panel moved; then
    // an edit typed into the model view and Updated (or not) and what follows it; two steps.
    std::vector<std::uint64_t> Run(const NetworkApp& app, Pending what, bool edit)
    {
        const PendingCase& c = PendingOf(app);
        FreshHeldWithModelView(app);
        app.movePanel();
        Steps(app, 1);
        CDlgModelView& mv = ModelView(app);
        cPlantElement& target = *app.elements[app.editElement];
        const double typed = EditTarget(app) == UNDEFINED ? 2.5 : EditTarget(app) * 0.75 + 0.125;
        switch (what) {
        case Pending::kNone: break;
        case Pending::kExit:
            if (edit) TypeRow(app, EditRow(app, mv), typed, EditTarget(app));
            c.onExit(app.panel(), 0, 1, 0);
            h.Tick();
            shelltest::ShellHarness::CopyData(app.picture);
            h.Select(app.index);   // the network as built again
            EXPECT_TRUE(theApp.m_bRunning);
            app.onStepMode(app.panel(), 0, 1, 0);
            RunUntilHeld();
            break;
        case Pending::kReset:
            if (edit) Edit(app, EditRow(app, mv), typed, EditTarget(app));
            c.onReset(app.panel(), 0, 1, 0);
            c.onReset(app.panel(), 0, 0, 1);
            break;
        case Pending::kLastElementReset: {
            // A value of the network's last element that no step recomputes (the first three
            // Sets of junctions and tanks are results): "Head0", or an end element's "N".
            const int last = *app.nElements;
            cPlantElement& el = *app.elements[last];
            const int i = el.NSet >= 4 ? 4 : 1;
            const int r = ReachRow(app, last, el.SetNames[i]);
            // MLD's last element, Dest, stays beyond the 80 rows: its inputs are the beds' 18
            // cells, whose show boxes no window reaches.
            if (std::string(app.code) != "MLD") {
                EXPECT_GT(r, 0) << "a value of the last element is listed";
            }
            Steps(app, 1);
            if (edit && r > 0) Edit(app, r, el.Set[i] == UNDEFINED ? 1.25 : el.Set[i] * 0.5 + 0.25, el.Set[i]);
            c.onReset(app.panel(), 0, 1, 0);
            c.onReset(app.panel(), 0, 0, 1);
            break;
        }
        case Pending::kWindowAfter: {
            // The model view's edit, then the same value typed into the element's window: the
            // window's stands (edit false: the window's edit alone).
            if (edit) TypeRow(app, EditRow(app, mv), typed, EditTarget(app));
            app.glue().ShowElementDialog(app.editElement);
            auto* window = kestrel::plant_ui::ElementDialogWindow(target);
            EXPECT_NE(window, nullptr);
            if (!window) break;
            int id = 0;
            for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
                if (row.group == (app.editProp ? kestrel::plant_ui::RowGroup::Prop : kestrel::plant_ui::RowGroup::Set) &&
                    row.k == app.editIndex)
                    id = row.valueId;
            TypeInto(Box(window, id), QString::number(typed + 1.0, 'g', 17));
            Button(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE)->click();
            break;
        }
        case Pending::kWritten: EditTarget(app) = typed; break;
        case Pending::kReopenAfterOk:
        case Pending::kReopenAfterUpdate:
        case Pending::kReopenExit:
        case Pending::kReopenReset:
        case Pending::kReopenSelectOther: {
            const int r = EditRow(app, mv);
            if (edit) Edit(app, r, typed, EditTarget(app));
            if (what == Pending::kReopenAfterUpdate) {
                app.onModelView(app.panel(), 0, 0, 1);
            } else {
                Button(&mv, kestrel::dialogs::IDOK)->click();
                EXPECT_FALSE(mv.isVisible());
            }
            app.onModelView(app.panel(), 0, 1, 0);
            CDlgModelView& reopened = ModelView(app);
            EXPECT_TRUE(reopened.isVisible());
            if (edit) {
                EXPECT_EQ(reopened.RowValues[r], typed) << "the reopened model view shows the waiting value";
            }
            if (what == Pending::kReopenExit) {
                c.onExit(app.panel(), 0, 1, 0);
                h.Tick();
                shelltest::ShellHarness::CopyData(app.picture);
                h.Select(app.index);
                app.onStepMode(app.panel(), 0, 1, 0);
                RunUntilHeld();
            } else if (what == Pending::kReopenReset) {
                c.onReset(app.panel(), 0, 1, 0);
                c.onReset(app.panel(), 0, 0, 1);
            } else if (what == Pending::kReopenSelectOther) {
                const NetworkApp& other = Apps()[app.index == Apps()[0].index ? 1 : 0];
                shelltest::ShellHarness::CopyData(other.picture);
                h.Select(other.index);
                h.RunSeconds(1, 2);
                shelltest::ShellHarness::CopyData(app.picture);
                h.Select(app.index);
                app.onStepMode(app.panel(), 0, 1, 0);
                RunUntilHeld();
            }
            break;
        }
        case Pending::kPanelAfter: {
            // The model view's edit of an exchanged value, then the panel sets it: the panel stands.
            cPlantElement& el = *app.elements[c.element];
            const char* name = c.stream ? el.OutStrPropNames[c.stream][c.index] : el.SetNames[c.index];
            const double& value = c.stream ? el.OutStrProp[c.stream][c.index] : el.Set[c.index];
            const int r = ReachRow(app, c.element, name);
            EXPECT_GT(r, 0);
            if (edit && r > 0) TypeRow(app, r, c.typed, value);
            c.panelAction();
            EXPECT_FALSE(app.glue().IsWaiting(&value)) << "the entry drops the edit waiting for the step";
            break;
        }
        }
        Steps(app, 2);
        EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
        return Snapshot(app);
    }
};

// Show boxes changed in element windows between typing a value into the model view and its
// Update (held in Step Mode, so the rows are not listed anew before the step).
enum class ShowChange { kNone, kBeforeUnticked, kBeforeTicked, kOwnOthersUnticked, kOwnRowUnticked, kAfterTicked };

class TypedRowTest : public PendingEditsTest {
protected:
    // In element e's window, every enabled show box for which pick(row, checked) is true is
    // clicked, then OK.
    void ClickShowBoxes(const NetworkApp& app, int e, const std::function<bool(const kestrel::plant_ui::ElementRow&, bool)>& pick)
    {
        app.glue().ShowElementDialog(e);
        auto* window = kestrel::plant_ui::ElementDialogWindow(*app.elements[e]);
        ASSERT_NE(window, nullptr);
        int clicked = 0;
        for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows()) {
            auto* box = window->findChild<QCheckBox*>(QString::number(row.showId));
            if (box && box->isEnabled() && pick(row, box->isChecked())) {
                box->click();
                ++clicked;
            }
        }
        EXPECT_GT(clicked, 0) << "a show box changed";
        Button(window, kestrel::dialogs::IDOK)->click();
    }
    void Change(const NetworkApp& app, ShowChange change)
    {
        const auto isTarget = [&](const kestrel::plant_ui::ElementRow& row) {
            return row.group == (app.editProp ? kestrel::plant_ui::RowGroup::Prop : kestrel::plant_ui::RowGroup::Set) &&
                   row.k == app.editIndex;
        };
        bool first = true;
        const auto firstUnticked = [&](const kestrel::plant_ui::ElementRow&, bool checked) {
            if (checked || !first) return false;
            first = false;
            return true;
        };
        const int e = app.editElement;
        switch (change) {
        case ShowChange::kNone: break;
        case ShowChange::kBeforeUnticked: ClickShowBoxes(app, e - 1, [](const auto&, bool checked) { return checked; }); break;
        case ShowChange::kBeforeTicked: ClickShowBoxes(app, e - 1, firstUnticked); break;
        case ShowChange::kOwnOthersUnticked:
            ClickShowBoxes(app, e, [&](const auto& row, bool checked) { return checked && !isTarget(row); });
            break;
        case ShowChange::kOwnRowUnticked: ClickShowBoxes(app, e, [&](const auto& row, bool checked) { return checked && isTarget(row); }); break;
        case ShowChange::kAfterTicked: ClickShowBoxes(app, e + 1, firstUnticked); break;
        }
    }
    // Held with the model view showing; a value typed into the target's row (or, to compare,
    // written into the element), the show boxes changed, Update; two steps.
    std::vector<std::uint64_t> Run(const NetworkApp& app, ShowChange change, bool typed)
    {
        FreshHeldWithModelView(app);
        // A box to tick: the element's show boxes unticked first, and listed so.
        const auto untickAll = [](const kestrel::plant_ui::ElementRow&, bool checked) { return checked; };
        if (change == ShowChange::kBeforeTicked) ClickShowBoxes(app, app.editElement - 1, untickAll);
        if (change == ShowChange::kAfterTicked) ClickShowBoxes(app, app.editElement + 1, untickAll);
        Steps(app, 1);
        CDlgModelView& mv = ModelView(app);
        const int r = EditRow(app, mv);
        EXPECT_GT(r, 0) << "the target is listed";
        const double value = EditTarget(app) == UNDEFINED ? 2.5 : EditTarget(app) * 0.75 + 0.125;
        if (typed && r > 0) TypeInto(Box(&mv, CDlgModelView::ValueId(r)), QString::number(value, 'g', 17));
        Change(app, change);
        if (typed) {
            Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
            EXPECT_TRUE(app.glue().IsWaiting(&EditTarget(app))) << "waits for the step, for the value it was typed for";
        } else {
            EditTarget(app) = value;
        }
        Steps(app, 2);
        EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
        shelltest::Messages().clear();
        return Snapshot(app);
    }
};

// A value typed into the model view goes to the value its row showed when it was typed, also
// when show boxes changed in element windows before the Update, before or after its row: the
// run is the one in which that value was written into the element.
TEST_F(TypedRowTest, AnEditGoesToTheValueItWasTypedFor)
{
    const std::pair<ShowChange, const char*> changes[] = {
        {ShowChange::kNone, "no show box changed"},
        {ShowChange::kBeforeUnticked, "the element before: unticked"},
        {ShowChange::kBeforeTicked, "the element before: one ticked"},
        {ShowChange::kOwnOthersUnticked, "its element's other rows unticked"},
        {ShowChange::kOwnRowUnticked, "its own row unticked"},
        {ShowChange::kAfterTicked, "the element after: one ticked"}};
    for (const NetworkApp& app : Apps())
        for (const auto& [change, name] : changes) {
            if ((change == ShowChange::kBeforeUnticked || change == ShowChange::kBeforeTicked) && app.editElement == 1)
                continue;   // nothing before it
            SCOPED_TRACE(std::string(app.code) + ", " + name);
            EXPECT_TRUE(Run(app, change, true) == Run(app, change, false));
        }
}

// EXIT and a new selection drop the model view's edits that wait for the next plant step; of
// two actions on one value before a step, the later stands (an element window's edit or a
// panel entry after the model view's Update). RESET keeps the elements and the edits of values
// it does not restart (a tank's level, a bed's "c", the last element's "Head0"): the STEP it
// runs applies them, as if the value had been written into the element before RESET.
TEST_F(PendingEditsTest, EditsWaitingForTheStepGiveWayToWhatCameLater)
{
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        for (auto [what, name] : {std::pair{Pending::kReset, "RESET"},
                                  std::pair{Pending::kLastElementReset, "RESET, an edit of the last element"}}) {
            SCOPED_TRACE(name);
            const auto typed = Run(app, what, true);
            writeInstead = true;
            const auto written = Run(app, what, true);
            writeInstead = false;
            EXPECT_TRUE(typed == written) << "the STEP that RESET runs applies the edit";
            // MLD's last element lists no value within the 80 rows.
            if (what == Pending::kReset || std::string(app.code) != "MLD") {
                EXPECT_FALSE(typed == Run(app, what, false)) << "the edit changes the run";
            }
        }
        for (auto [what, name] : {std::pair{Pending::kExit, "EXIT, then the next selection"},
                                  std::pair{Pending::kWindowAfter, "the element window after"},
                                  std::pair{Pending::kPanelAfter, "the panel after"}}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(Run(app, what, true) == Run(app, what, false)) << "the waiting edit changes nothing";
        }
        Run(app, Pending::kPanelAfter, true);
        EXPECT_TRUE(PendingOf(app).panelStood()) << "the panel's action stands";
    }
}

// A model-view edit waits in the glue, not in the window: confirmed and the model view opened
// again before the plant step, the reopened view has it and the step applies it, as if the
// value had been written into the element, also after RESET; EXIT and another selection still
// drop it.
TEST_F(PendingEditsTest, AWaitingEditOutlivesItsModelView)
{
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        const auto written = Run(app, Pending::kWritten, true);
        ASSERT_FALSE(written == Run(app, Pending::kNone, false)) << "the edit changes the run";
        for (auto [what, name] : {std::pair{Pending::kReopenAfterOk, "OK, MODELVIEW again"},
                                  std::pair{Pending::kReopenAfterUpdate, "Update, MODELVIEW released and pressed"}}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(Run(app, what, true) == written) << "the step takes the edit";
            EXPECT_EQ(ValueShown(app), EditTarget(app)) << "the model view shows the plant's value";
        }
        {
            SCOPED_TRACE("RESET");
            const auto typed = Run(app, Pending::kReopenReset, true);
            EXPECT_EQ(ValueShown(app), EditTarget(app)) << "the model view shows the plant's value";
            writeInstead = true;
            const auto writtenBeforeReset = Run(app, Pending::kReopenReset, true);
            writeInstead = false;
            EXPECT_TRUE(typed == writtenBeforeReset) << "the STEP that RESET runs takes the edit";
        }
        for (auto [what, name] : {std::pair{Pending::kReopenExit, "EXIT, then the next selection"},
                                  std::pair{Pending::kReopenSelectOther, "another application, then this one"}}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(Run(app, what, true) == Run(app, what, false)) << "the waiting edit is dropped";
        }
    }
}

// Once a plant step has applied the edits, the model view shows the values the plant uses:
// the row of a value an element window set after the model view's Update shows the window's.
TEST_F(PendingEditsTest, AfterTheStepTheModelViewShowsWhatThePlantUses)
{
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        Run(app, Pending::kWindowAfter, true);
        const double used = EditTarget(app);
        EXPECT_EQ(ValueShown(app), used) << "the edited row";
        CDlgModelView& mv = ModelView(app);
        for (int r = 1; r <= CDlgModelView::kRows; ++r) {
            if (mv.RowNames[r][0] == '\0') continue;
            SCOPED_TRACE(mv.RowNames[r]);
            EXPECT_EQ(Shown(mv, r), mv.RowValues[r]) << "every row shows what the last step left";
        }
    }
}

// The model view's rows that take no value: the elements' titles, the first value of every
// family (FtotIN, FtotOUT, a stream's Flow; a bed's "N", "P" and each cell's "Fu"), results the
// plant writes every step and the element window shows read-only, and the values the
// application writes at every step (MLD's valve flows and Lin).
class RowsTakingNoValueTest : public PendingEditsTest {
protected:
    // Row r of the model view is a title, or a value someone else writes as its element
    // declares it (a result of the element's step, a value its application writes now).
    static bool TakesNoValue(const NetworkApp& app, const CDlgModelView& mv, int r)
    {
        const double* key = mv.RowKey[r];
        if (!key) return mv.RowNames[r][0] != '\0';
        for (int e = 1; e <= *app.nElements; ++e) {
            const cPlantElement& el = *app.elements[e];
            for (int i = 1; i <= cPlantElement::kMaxValues; ++i) {
                if (key == &el.Set[i] && el.TypedSetRange(i).readOnly) return true;
                if (key == &el.Prop[i] && el.TypedPropRange(i).readOnly) return true;
                for (int s = 1; s <= cPlantElement::kMaxStreams; ++s)
                    if (key == &el.OutStrProp[s][i] && el.TypedOutStrPropRange(s, i).readOnly) return true;
            }
        }
        return false;
    }
    // Held with the model view showing; a key typed into every box of a row that takes no value
    // (or none), Update; two steps. Returns the state then; *count: the rows typed into.
    std::vector<std::uint64_t> TypeIntoRowsTakingNoValue(const NetworkApp& app, bool typing, int* count)
    {
        FreshHeldWithModelView(app);
        CDlgModelView& mv = ModelView(app);
        *count = 0;
        EXPECT_TRUE(take_hold::MakeActive(&mv));
        for (int r = 1; r <= CDlgModelView::kRows; ++r) {
            QLineEdit* box = Box(&mv, CDlgModelView::ValueId(r));
            if (!TakesNoValue(app, mv, r)) {
                EXPECT_FALSE(box->isReadOnly()) << r << " " << mv.RowNames[r];
                continue;
            }
            SCOPED_TRACE(std::to_string(r) + " " + mv.RowNames[r]);
            ++*count;
            EXPECT_TRUE(box->isReadOnly());
            if (!typing) continue;
            const QString shown = box->text();
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, QStringLiteral("7"));
            EXPECT_EQ(box->text(), shown) << "typing does nothing";
        }
        Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
        Steps(app, 2);
        h.DeliverLaterMessages();
        EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
        shelltest::Messages().clear();
        return Snapshot(app);
    }
};

TEST_F(RowsTakingNoValueTest, TheirBoxesAreReadOnlyAndUpdateTakesNothing)
{
    // MLD's 80 rows: two titles; Exog's N (held at 0); N, F1..F4, y3, Lin, Phold, P and the saw
    // values (the application's); TotAds, F2a, F4a, TotAgas, TotNgas, Mode and the Fu, Fd, ys of
    // the cells listed (the bed's results).
    const std::map<std::string, int> counts = {{"DFS", 20}, {"HHO", 20}, {"MTM", 20}, {"MLD", 46}};
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        int typed = 0, untouched = 0;
        const auto withTyping = TypeIntoRowsTakingNoValue(app, true, &typed);
        EXPECT_EQ(typed, counts.at(app.code));
        EXPECT_TRUE(TypeIntoRowsTakingNoValue(app, false, &untouched) == withTyping) << "the plant as without typing";
        EXPECT_EQ(untouched, typed);
    }
}

// A key typed, before the first fill, into the box the fill puts beside the first element's
// title: the fill writes the box with the row, read-only and untinted, and says once, after
// the step's tick, that the key was not taken.
TEST_F(RowsTakingNoValueTest, ABoxTypedBeforeTheFirstFillBesideATitleIsSaidOnce)
{
    for (const NetworkApp& app : Apps()) {
        SCOPED_TRACE(app.code);
        CDlgModelView& mv = OpenEmptyHeld(app);
        const PanelHandle p = app.panel();
        ASSERT_FALSE(mv.ShowsValues());
        QLineEdit* box = Box(&mv, CDlgModelView::ValueId(1));
        ASSERT_TRUE(take_hold::MakeActive(&mv));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("5"));
        ASSERT_EQ(box->text(), "5");
        app.onStep(p, 0, 1, 0);
        RunUntilHeld();
        ASSERT_TRUE(mv.ShowsValues());
        EXPECT_TRUE(shelltest::Messages().empty()) << "not inside the tick";
        h.DeliverLaterMessages();
        ASSERT_EQ(shelltest::Messages().size(), 1u);
        const std::string title = app.elements[1]->ElementName;
        EXPECT_EQ(shelltest::Messages()[0], "\"5\" was not taken: the row \"" + title + "\" beside it takes no value.");
        shelltest::Messages().clear();
        EXPECT_EQ(box->text(), "1") << "the row's value, the element number";
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_FALSE(box->property("held").toBool());
        EXPECT_NE(box->palette().color(QPalette::Base), QColor(255, 247, 200)) << "untinted";
        Button(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE)->click();
        app.onStep(p, 0, 1, 0);
        RunUntilHeld();
        h.DeliverLaterMessages();
        EXPECT_TRUE(shelltest::Messages().empty()) << "said once";
        app.glue().CloseAllWindows();
    }
}

}  // namespace

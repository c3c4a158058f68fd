// Who writes a value decides its box, in the four applications with plant-element networks
// (DFS, HHO, MTM, MLD), through the shell on a fake clock, offscreen:
// - a result of an element's own step, and a value the application writes at every interval
//   while that writer is on, are read-only in the element window and the model view; a
//   measured level only while MODEL f/b is off, the windows open across the source changes;
// - every open element window shows, at each display refresh, what its element holds, whoever
//   wrote it (a measured level, a valve the panel opened), under ENTRY and PLANT f/b.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FreshNetwork.h"
#include "ShellHarness.h"   // tests/shell
#include "apps/hybrid/MLD.h"
#include "apps/hybrid/MLD_Callbacks.h"
#include "apps/hybrid/MLD_PanelTable.h"
#include "apps/tank_network/DFS.h"
#include "apps/tank_network/HHO.h"
#include "apps/tank_network/MTM.h"
#include "plant/PlantElement.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"
#include "shell/RunControl.h"

namespace who_writes {

using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::cModelViewGlue;
using kestrel::plant_ui::ElementRow;
using kestrel::plant_ui::RowGroup;

using namespace fresh_network;
enum Source { kModel = 0, kEntry = 1, kPlant = 2 };

struct Network : NetworkRef {
    double interval;    // the plant interval (MLD: the controller's, which sets y3)
    int fileInputs;     // numbers its "FileInput.txt" gives under PLANT f/b
};

const Network& NetworkOf(int index)
{
    static const Network dfs{NetworkRefOf(kDfs), 1.0, 2};
    static const Network hho{NetworkRefOf(kHho), 1.0, 6};
    static const Network mtm{NetworkRefOf(kMtm), 1.0, 6};
    static const Network mld{NetworkRefOf(kMld), 2.0, 4};
    return index == kDfs ? dfs : index == kHho ? hho : index == kMtm ? mtm : mld;
}

QLineEdit* BoxOf(QWidget* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }

// The element window's value field of a value, 0 where the window has no row for it.
int WindowFieldOf(RowGroup group, int stream, int k)
{
    for (const ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == group && row.stream == stream && row.k == k) return row.valueId;
    return 0;
}

class WhoWritesFixture {
protected:
    // The application selected on a network built anew, run over its first intervals.
    void Fresh(const Network& n)
    {
        SelectOnFreshNetwork(h, n);
        ASSERT_TRUE(theApp.m_bRunning);
        theApp.m_dSpeed = 6.0;
        h.RunSeconds(1, 2);
        ASSERT_NO_FATAL_FAILURE(TwoIntervals(n.interval));
    }
    void TwoIntervals(double interval)
    {
        const double until = theApp.m_dModelTime + 2.0 * interval;
        for (int k = 0; k < 200 && theApp.m_dModelTime < until; ++k) h.RunSeconds(1, 1);
        ASSERT_GE(theApp.m_dModelTime, until);
    }
    // A rig's file of the application's inputs, every one `reading`.
    void WriteFileInput(const Network& n, double reading)
    {
        std::string file;
        char line[32];
        std::snprintf(line, sizeof line, "%.6f\n", reading);
        for (int i = 0; i < n.fileInputs; ++i) file += line;
        h.WriteFile("FileInput.txt", file);
    }
    // The source chosen as on the panel; PLANT f/b reads the rig's file.
    void Choose(const Network& n, Source source, double reading = 0.5)
    {
        if (source == kPlant) {
            theApp.m_bFileIO = true;
            theApp.m_bFilter = false;
            WriteFileInput(n, reading);
        }
        SelectFeedbackSource(source);
    }
    void Leave()
    {
        SelectFeedbackSource(kModel);
        theApp.m_bFileIO = false;
        shelltest::Messages().clear();
    }

    shelltest::ShellHarness h;
};

// ---------------------------------------------------------------- read-only while written

// One value and whether its boxes are read-only under each source in turn (-1 ends).
struct ReadOnlyCase {
    const char* what;
    int app;
    int element;
    RowGroup group;   // Output: a stream property of the element's stream `stream`
    int stream, k;
    Source sources[4];
    bool readOnly[4];
    int nSources;
};

const ReadOnlyCase kReadOnlyCases[] = {
    // The adsorber column's results: written by its step, never read by it.
    {"MLD_Ads1_TotAds", kMld, 2, RowGroup::Prop, 0, 2, {kModel}, {true}, 1},
    {"MLD_Ads1_F2a", kMld, 2, RowGroup::Prop, 0, 3, {kModel}, {true}, 1},
    {"MLD_Ads1_F4a", kMld, 2, RowGroup::Prop, 0, 4, {kModel}, {true}, 1},
    {"MLD_Ads1_TotAgas", kMld, 2, RowGroup::Prop, 0, 13, {kModel}, {true}, 1},
    {"MLD_Ads2_TotNgas", kMld, 3, RowGroup::Prop, 0, 14, {kModel}, {true}, 1},
    {"MLD_Ads1_Mode", kMld, 2, RowGroup::Prop, 0, 15, {kModel}, {true}, 1},
    {"MLD_Ads1_cell1_Fd", kMld, 2, RowGroup::Output, 1, 2, {kModel}, {true}, 1},
    {"MLD_Ads2_cell2_ys", kMld, 3, RowGroup::Output, 2, 5, {kModel}, {true}, 1},
    // y3: set from the product tank at every controller interval.
    {"MLD_Ads1_y3", kMld, 2, RowGroup::Set, 0, 9, {kModel, kEntry}, {true, true}, 2},
    // A measured level: written at every step under ENTRY and PLANT f/b, typeable under MODEL f/b.
    {"DFS_Tank1_Level", kDfs, 2, RowGroup::Prop, 0, 5, {kModel, kEntry, kPlant, kModel}, {false, true, true, false}, 4},
    {"HHO_Tank2_Level", kHho, 3, RowGroup::Prop, 0, 5, {kModel, kEntry, kPlant, kModel}, {false, true, true, false}, 4},
    {"MTM_Primary_Level", kMtm, 5, RowGroup::Prop, 0, 5, {kModel, kPlant, kEntry, kModel}, {false, true, true, false}, 4},
};

double& ValueOf(cPlantElement& el, const ReadOnlyCase& c)
{
    if (c.group == RowGroup::Output) return el.OutStrProp[c.stream][c.k];
    return c.group == RowGroup::Set ? el.Set[c.k] : el.Prop[c.k];
}

class ReadOnlyWhileWrittenTest : public WhoWritesFixture, public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyWhileWrittenTest, TheBoxesFollowWhoWritesTheValue)
{
    const ReadOnlyCase& c = GetParam();
    const Network& n = NetworkOf(c.app);
    ASSERT_NO_FATAL_FAILURE(Fresh(n));
    // The elements before it unticked, so the value is listed among the model view's 80 rows.
    for (int e = 1; e < c.element; ++e) {
        cPlantElement& before = *n.elements[e];
        std::fill(std::begin(before.SetShow), std::end(before.SetShow), false);
        std::fill(std::begin(before.PropShow), std::end(before.PropShow), false);
        for (auto& stream : before.OutStrPropShow) std::fill(std::begin(stream), std::end(stream), false);
    }
    cPlantElement& el = *n.elements[c.element];
    const int field = c.k <= 8 ? WindowFieldOf(c.group, c.stream, c.k) : 0;
    if (field) n.glue().ShowElementDialog(c.element);
    n.glue().OpenModelView();
    ASSERT_NO_FATAL_FAILURE(TwoIntervals(n.interval));
    h.Tick();
    CDlgModelView& mv = *n.glue().ModelView();
    ASSERT_TRUE(mv.ShowsValues());
    int row = 0;
    for (int r = 1, title = 0; r <= CDlgModelView::kRows && row == 0; ++r) {
        if (std::strcmp(mv.RowNames[r], el.ElementName) == 0) title = r;
        if (title && mv.RowKey[r] == &ValueOf(el, c)) row = r;
    }
    ASSERT_GT(row, 0) << "listed in the model view";
    QLineEdit* mvBox = BoxOf(&mv, CDlgModelView::ValueId(row));
    QWidget* window = field ? kestrel::plant_ui::ElementDialogWindow(el) : nullptr;
    if (field) {
        ASSERT_NE(window, nullptr);
    }

    // The windows stay open while the source changes under them.
    for (int i = 0; i < c.nSources; ++i) {
        SCOPED_TRACE("source " + std::to_string(c.sources[i]));
        Choose(n, c.sources[i]);
        ASSERT_NO_FATAL_FAILURE(TwoIntervals(n.interval));
        h.Tick();
        EXPECT_EQ(mvBox->isReadOnly(), c.readOnly[i]) << "model view";
        EXPECT_EQ(mv.RowTakesValue[row], !c.readOnly[i]) << "model view";
        if (field) {
            QLineEdit* box = BoxOf(window, field);
            ASSERT_TRUE(box && box->isEnabled());
            EXPECT_EQ(box->isReadOnly(), c.readOnly[i]) << "element window";
        }
        if (!c.readOnly[i]) continue;
        // Keys go nowhere and Update takes nothing: the value is the writer's.
        const QString shown = mvBox->text();
        mvBox->setFocus();
        QTest::keyClicks(mvBox, QStringLiteral("7"));
        EXPECT_EQ(mvBox->text(), shown);
        mv.findChild<QPushButton*>(QString::number(kestrel::plant_ui::IDC_MODELVIEW_UPDATE))->click();
        EXPECT_FALSE(n.glue().IsWaiting(&ValueOf(el, c)));
    }
    Leave();
    n.glue().CloseAllWindows();
}

INSTANTIATE_TEST_SUITE_P(Values, ReadOnlyWhileWrittenTest, ::testing::ValuesIn(kReadOnlyCases),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------- refreshed whoever writes

struct RefreshCase {
    const char* what;
    int app;
    Source source;
};

const RefreshCase kRefreshCases[] = {
    {"DFS_ENTRY", kDfs, kEntry}, {"DFS_PLANT", kDfs, kPlant}, {"HHO_ENTRY", kHho, kEntry},
    {"HHO_PLANT", kHho, kPlant}, {"MTM_ENTRY", kMtm, kEntry}, {"MTM_PLANT", kMtm, kPlant},
    {"MLD_ENTRY", kMld, kEntry}, {"MLD_PLANT", kMld, kPlant},
};

// The value a window row shows, as its element (an input row: its source) holds it; null when
// the element has no value there.
const double* HeldValue(cPlantElement& e, const ElementRow& row)
{
    const int k = row.k;
    switch (row.group) {
    case RowGroup::Set: return k <= e.NSet ? &e.Set[k] : nullptr;
    case RowGroup::Prop: return k <= e.NProp ? &e.Prop[k] : nullptr;
    case RowGroup::Input: {
        cPlantElement* src = row.stream <= e.NinStr ? e.InElem[row.stream] : nullptr;
        return src ? &src->OutStrProp[e.InElemOutIdx[row.stream]][k] : nullptr;
    }
    case RowGroup::Output: return row.stream <= e.NoutStr && k <= e.NOutStrProp[row.stream] ? &e.OutStrProp[row.stream][k] : nullptr;
    }
    return nullptr;
}

class RefreshedWhoeverWritesTest : public WhoWritesFixture, public ::testing::TestWithParam<RefreshCase> {};

// The element windows opened are the tanks of the measured levels (the ones whose level the
// source writes) and the adsorber beds (whose flows follow the valves).
TEST_P(RefreshedWhoeverWritesTest, EveryOpenElementWindowShowsWhatItsElementHolds)
{
    const RefreshCase& c = GetParam();
    const Network& n = NetworkOf(c.app);
    ASSERT_NO_FATAL_FAILURE(Fresh(n));
    Choose(n, c.source, 0.25);
    ASSERT_NO_FATAL_FAILURE(TwoIntervals(n.interval));
    // The tanks of L1..L3 as each network is built; MLD's two beds.
    const std::vector<int> open = c.app == kDfs   ? std::vector<int>{2, 3}
                                  : c.app == kHho ? std::vector<int>{2, 3, 4}
                                  : c.app == kMtm ? std::vector<int>{5, 6}
                                                  : std::vector<int>{2, 3};
    for (int e : open) n.glue().ShowElementDialog(e);
    h.Tick();

    // What the source writes moves: the levels (a rig's new reading, new panel entries), MLD's
    // valve 1 of bed A opened with a new flow.
    std::vector<double> before;
    for (int e : open) before.push_back(c.app == kMld ? n.elements[e]->Set[4] : n.elements[e]->Prop[5]);
    if (c.app == kMld) {
        cMLD& m = theApp.m_MLD;
        cMLD::OnValveA1(m.hPanel, mld::PanelIdOf(m, mld::kIdVA1), 0, 1);
        double flow = 45.0;
        cMLD::OnSetFlowA1(m.hPanel, 0, reinterpret_cast<std::intptr_t>(&flow), 0);
    } else if (c.source == kPlant) {
        WriteFileInput(n, 0.75);
        h.RunSeconds(6, 2);   // the next exchanges read it
    } else {
        cTankNetworkApp& a = c.app == kDfs ? static_cast<cTankNetworkApp&>(theApp.m_DFS)
                             : c.app == kHho ? static_cast<cTankNetworkApp&>(theApp.m_HHO)
                                             : static_cast<cTankNetworkApp&>(theApp.m_MTM);
        a.L1 = 3.25;
        a.L2 = 4.5;
        a.L3 = 5.75;
    }
    ASSERT_NO_FATAL_FAILURE(TwoIntervals(n.interval));
    h.Tick();

    bool moved = false;
    for (std::size_t i = 0; i < open.size(); ++i) {
        cPlantElement& el = *n.elements[open[i]];
        SCOPED_TRACE(el.ElementName);
        moved = moved || (c.app == kMld ? el.Set[4] : el.Prop[5]) != before[i];
        QWidget* window = kestrel::plant_ui::ElementDialogWindow(el);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        int compared = 0;
        for (const ElementRow& row : kestrel::plant_ui::ElementRows()) {
            QLineEdit* box = BoxOf(window, row.valueId);
            const double* held = HeldValue(el, row);
            if (!box || !box->isEnabled() || !held) continue;
            SCOPED_TRACE(std::to_string(row.valueId) + " " + box->text().toStdString());
            bool number = false;
            const double shown = box->text().toDouble(&number);
            ASSERT_TRUE(number);
            // Six significant digits.
            EXPECT_NEAR(shown, *held, 1e-5 * std::max(1.0, std::fabs(*held)));
            ++compared;
        }
        EXPECT_GT(compared, 5);
    }
    EXPECT_TRUE(moved) << "the writer moved a value the windows show";
    Leave();
    n.glue().CloseAllWindows();
}

INSTANTIATE_TEST_SUITE_P(Networks, RefreshedWhoeverWritesTest, ::testing::ValuesIn(kRefreshCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace who_writes

// A typed number is kept or taken, never dropped: DFS, HHO, MTM and MLD, under each feedback
// source (MODEL, ENTRY, and PLANT through File-IO), running and in Step Mode. Under PLANT f/b a
// rig writes a number of its own on every input of "FileInput.txt" and the run goes on until the
// application measures them: before anything is typed, each tank of a measured level holds the
// rig's level and every measured value the rig's number (NO FILTER pressed, so each is taken
// whole; MLD's page has none: its filtered compositions are on their way there), or the test
// fails (a run whose tanks stand at 0 in both twins would test nothing). Every box that takes
// typing (enabled, not read-only) in the window of one element of each kind and in the model view
// is typed with a number inside its range that differs from what it shows, then Update, then two
// plant intervals (MLD: two controller intervals). A twin run from the same start has nothing
// typed. The row is sound when its value still is the typed number, or differs from the twin's
// (the physics took it and went on from it), or when the number was refused with a message; a
// value equal to the twin's was dropped. Which boxes take typing is read from the boxes alone.
//
// Every run starts from a network built anew on the fake clock (deterministic), so the twin and
// the typed runs start alike. To keep it cheap, a window's rows are first typed together in one
// run: a row still holding its typed number is sound whatever the others did; only the others
// are run again typed alone, where a value that differs from the twin's can only be the row's own
// doing. One instance per application and mode (running, Step Mode), so ctest runs them side by
// side; each goes through the three sources.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "FreshNetwork.h"
#include "ShellHarness.h"   // tests/shell
#include "apps/common/StandardOps.h"
#include "apps/hybrid/MLD_Callbacks.h"
#include "apps/tank_network/TankNetworkCallbacks.h"
#include "plant/PlantElement.h"
#include "plant/Plant_MixSplit.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "platform/display/DisplayTest.h"
#include "res/Resource.h"

namespace twin_test {

using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::cModelViewGlue;
using kestrel::plant_ui::ElementRow;
using kestrel::plant_ui::RowGroup;

using Dfs = cTankNetworkCallbacks<&CKestrelApp::m_DFS>;
using Hho = cTankNetworkCallbacks<&CKestrelApp::m_HHO>;
using Mtm = cTankNetworkCallbacks<&CKestrelApp::m_MTM>;

using namespace fresh_network;

struct TwinApp : NetworkRef {
    PanelCallback onModelView, onStepMode, onStep;
    double interval;   // the interval whose two runs a typed value must outlive, in simulated seconds
    // The tanks whose Level is the measured L1, L2, L3 under PLANT f/b (element numbers, 0:
    // none) and where the application keeps those measurements.
    int tankOfLevel[3] = {};
    const double* level[3] = {};
    bool noFilter = false;   // the page has a NO FILTER
};

template <class Cb>
TwinApp TankNetwork(int index, const cTankNetworkApp& app, int tank1, int tank2, int tank3)
{
    return {NetworkRefOf(index), &Cb::OnModelView, &Cb::OnStepMode, &Cb::OnStep, 1.0,
            {tank1, tank2, tank3}, {&app.L1, &app.L2, &app.L3}, true};
}

const TwinApp& AppOf(const std::string& code)
{
    static const TwinApp apps[] = {
        TankNetwork<Dfs>(kDfs, theApp.m_DFS, 2, 3, 0),   // Tank1, Tank2; DFS measures no L3
        TankNetwork<Hho>(kHho, theApp.m_HHO, 2, 3, 4),   // Tank1, Tank2, Tank3
        TankNetwork<Mtm>(kMtm, theApp.m_MTM, 5, 6, 0),   // Primary Tank, Secondary Tank; L3 has none
        // y3 is set from the product tank at every controller interval (10 s). The bed-end
        // compositions it measures are the panel's, no element's.
        {NetworkRefOf(kMld), &mld::Shell::OnModelView, &mld::Shell::OnStepMode, &mld::Shell::OnStep, 10.0},
    };
    for (const TwinApp& a : apps)
        if (code == a.code) return a;
    return apps[0];
}

// The page's source switch, by the label of its position ("MODEL f/b", "ENTRY f/b", "PLANT f/b"),
// and with noFilter its NO FILTER pressed too. One look at the page finds both: each look paints it.
// False: the page has no such position, or no NO FILTER that turns the filter off.
bool ChooseSourceOnPage(const char* label, bool noFilter = false)
{
    RegionHandle source = 0, filter = 0;
    QPoint sourceAt, filterAt;
    for (RegionHandle r : display_test::PageRegions(theApp.m_hPage)) {
        for (const auto& item : display_test::PaintedItems(r)) {
            if (item.kind != display_test::PaintedItem::kControl) continue;
            if (noFilter && display_test::ControlLabel(r, item.id, 0) == "NO FILTER") {
                filter = r;
                filterAt = display_test::ControlRect(r, item.id).center();
            }
            for (int p = 0; p < 6 && !source; ++p)
                if (display_test::ControlLabel(r, item.id, p).startsWith(QString::fromUtf8(label))) {
                    source = r;
                    sourceAt = display_test::SwitchPositionRect(r, item.id, p).center();
                }
        }
        if (source && (filter || !noFilter)) break;
    }
    if (!source || (noFilter && !filter)) return false;
    QTest::mouseClick(display_test::RegionWidget(source), Qt::LeftButton, {}, sourceAt);
    if (!noFilter) return true;
    QTest::mouseClick(display_test::RegionWidget(filter), Qt::LeftButton, {}, filterAt);
    return !theApp.m_bFilter;
}

// The rig: a number of its own on each input of "FileInput.txt" (six, the most any of the four
// reads), none 0 and none at a span's end, so a measurement that never came shows.
constexpr double kRig[] = {0.31, 0.42, 0.53, 0.34, 0.45, 0.56};

std::string RigFileText()
{
    std::string text;
    for (double v : kRig) text += std::to_string(v) + "\n";
    return text;
}

// The measured values as the application's exchange declares them (its channel table, seen at
// every exchange).
std::vector<cAnalogInput>& ExchangedInputs()
{
    static std::vector<cAnalogInput> inputs;
    return inputs;
}

void ObserveExchange(int, int, const cAnalogInput* inputs, int nInputs, const cAnalogOutput*, int)
{
    ExchangedInputs().assign(inputs, inputs + nInputs);
}

// The rig's number on the input's channel as the application measures it: read as "%f" reads it
// (single precision), times the channel's span, converted; unfiltered.
double MeasuredFromRig(const cAnalogInput& in)
{
    const double scaled = static_cast<double>(static_cast<float>(kRig[in.channel])) * in.span;
    return in.convert ? in.convert(scaled) : (scaled - in.offset) * in.scale;
}

constexpr int kTankLevel = 5;   // a tank's "Level"

bool Near(double got, double want) { return std::fabs(got - want) <= 1e-9 * std::max(1.0, std::fabs(want)); }

QLineEdit* Box(QWidget* dlg, int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); }
QPushButton* Button(QWidget* dlg, int id) { return dlg->findChild<QPushButton*>(QString::number(id)); }

// The value an element window's row shows and edits: an input row the stream its source holds.
struct Bound {
    double* value = nullptr;
    cValueRange range;
    std::string name;
};

Bound BindRow(const ElementRow& row, cPlantElement& e)
{
    const int k = row.k;
    switch (row.group) {
    case RowGroup::Set: return {&e.Set[k], e.TypedSetRange(k), "Set " + std::to_string(k) + " " + e.SetNames[k]};
    case RowGroup::Prop: return {&e.Prop[k], e.TypedPropRange(k), "Prop " + std::to_string(k) + " " + e.PropNames[k]};
    case RowGroup::Input: {
        cPlantElement* src = row.stream <= e.NinStr ? e.InElem[row.stream] : nullptr;
        if (!src) return {};
        const int o = e.InElemOutIdx[row.stream];
        return {&src->OutStrProp[o][k], src->TypedOutStrPropRange(o, k),
                "input " + std::to_string(row.stream) + " row " + std::to_string(k) + " " + src->OutStrPropNames[o][k]};
    }
    case RowGroup::Output:
        return {&e.OutStrProp[row.stream][k], e.TypedOutStrPropRange(row.stream, k),
                "output " + std::to_string(row.stream) + " row " + std::to_string(k) + " " + e.OutStrPropNames[row.stream][k]};
    }
    return {};
}

// Numbers inside the range that differ from what the row shows, the likeliest first: a step
// from the shown value, a point well inside a physical span, small round numbers; four
// significant digits, so the box shows exactly what was typed.
std::vector<double> Candidates(double shown, const cValueRange& range)
{
    auto round4 = [](double v) {
        if (v == 0.0) return 0.0;
        const double scale = std::pow(10.0, 3 - std::floor(std::log10(std::fabs(v))));
        return std::round(v * scale) / scale;
    };
    std::vector<double> out;
    auto add = [&](double v) {
        v = round4(v);
        const bool inside = range.endsOnly ? v == range.lo || v == range.hi : v >= range.lo && v <= range.hi;
        if (inside && std::fabs(v - shown) > 1e-3 * std::max(1.0, std::fabs(shown)) &&
            std::find(out.begin(), out.end(), v) == out.end())
            out.push_back(v);
    };
    if (range.endsOnly) {
        add(shown == range.lo ? range.hi : range.lo);
        return out;
    }
    const bool defined = std::isfinite(shown) && shown > UNDEFINED;
    if (defined && shown != 0.0)
        for (double f : {0.7, 1.3}) add(shown * f);
    if (range.hi - range.lo <= 1e5)
        for (double f : {0.37, 0.63, 0.1, 0.9}) add(range.lo + f * (range.hi - range.lo));
    for (double v : {1.0, 0.5, 2.0, 0.1}) add(v);
    return out;
}

enum class Source { kModel, kEntry, kPlant };
const char* SourceLabel(Source s) { return s == Source::kModel ? "MODEL f/b" : s == Source::kEntry ? "ENTRY f/b" : "PLANT f/b"; }

struct Param {
    const char* code;
    bool stepMode;
};

// Where a row is: the element window of element `element`, or (element 0) the model view.
struct RowAt {
    int element = 0;     // 0: the model view
    int row = 0;         // index into ElementRows(), or the model view's row 1..80
};

struct Finding {
    Source source;
    std::string where;
    double typed, got, twin;
};

class TwinTest : public ::testing::TestWithParam<Param> {
protected:
    void TearDown() override { SetExchangeTableObserver(nullptr); }
    const TwinApp& App() const { return AppOf(GetParam().code); }

    // The application on a network built anew under m_source, run a little, the window of
    // `element` open (0: the model view), held in Step Mode when the parameter says so.
    void Start(int element)
    {
        const TwinApp& a = App();
        const Param& p = GetParam();
        if (m_source == Source::kPlant) {
            theApp.m_pMainWnd->OnCommand(ID_FILEIO_ON);
            shelltest::ShellHarness::WriteFile("FileInput.txt", RigFileText());
            ExchangedInputs().clear();
            SetExchangeTableObserver(ObserveExchange);
        }
        SelectOnFreshNetwork(h, a);
        ASSERT_TRUE(theApp.m_bRunning);
        // Under PLANT f/b the rig's numbers are taken whole, unfiltered, where the page lets them.
        if (m_source != Source::kModel) {
            ASSERT_TRUE(ChooseSourceOnPage(SourceLabel(m_source), m_source == Source::kPlant && a.noFilter));
        }
        theApp.m_dSpeed = 2.0 * a.interval;   // two intervals a wall second (the real plant's: 1)
        if (m_source == Source::kPlant) {
            // The exchange at the switch configures the channels and reads nothing, as a board's
            // first; the next, an I/O interval on, reads the rig's numbers, and the plant step
            // after it writes the measured levels into their tanks.
            const double until = theApp.m_dTime + theApp.m_dIOInterval + 1.0;
            for (int k = 0; k < 20 && theApp.m_dTime < until; ++k) h.RunSeconds(1, 1);
        } else {
            h.RunSeconds(1, 2);
        }
        if (element == 0) {
            a.onModelView(a.panel(), 0, 1, 0);
            for (int k = 0; k < 20 && !a.glue().ModelView()->ShowsValues(); ++k) h.RunSeconds(1, 1);
            ASSERT_TRUE(a.glue().ModelView()->ShowsValues());
        } else {
            a.glue().ShowElementDialog(element);
            h.Tick();
            ASSERT_NE(kestrel::plant_ui::ElementDialogWindow(*a.elements[element]), nullptr);
        }
        if (p.stepMode) {
            theApp.m_dStepInterval = 2.0 * a.interval;   // as the step-interval slider sets it
            a.onStepMode(a.panel(), 0, 1, 0);
            RunUntilHeld();
        }
        if (m_source == Source::kPlant) {
            ASSERT_NO_FATAL_FAILURE(ExpectTheRigsNumbers());
        }
        shelltest::Messages().clear();
    }
    // Under PLANT f/b, before anything is typed: every value the application measures holds
    // the rig's number (filtered: is on its way from 0 to it), and each tank of a measured level
    // holds that level.
    void ExpectTheRigsNumbers() const
    {
        const TwinApp& a = App();
        std::ostringstream wrong;
        if (ExchangedInputs().empty()) wrong << "\n  no exchange with the rig";
        for (const cAnalogInput& in : ExchangedInputs()) {
            const double rig = MeasuredFromRig(in), got = *in.value;
            const bool held = a.noFilter ? Near(got, rig) : got / rig > 0.0 && got / rig <= 1.0 + 1e-9;
            if (rig == 0.0 || !held)
                wrong << "\n  input " << in.channel + 1 << ": measured " << got << ", the rig's " << rig;
        }
        for (int k = 0; k < 3; ++k) {
            if (!a.tankOfLevel[k]) continue;
            const cPlantElement& tank = *a.elements[a.tankOfLevel[k]];
            const auto in = std::find_if(ExchangedInputs().begin(), ExchangedInputs().end(),
                                         [&](const cAnalogInput& i) { return i.value == a.level[k]; });
            if (in == ExchangedInputs().end()) {
                wrong << "\n  L" << k + 1 << " is no input of the exchange";
                continue;
            }
            const double rig = MeasuredFromRig(*in);
            if (std::string(tank.PropNames[kTankLevel]).rfind("Level ", 0) != 0 || rig == 0.0 ||
                !Near(tank.Prop[kTankLevel], rig))
                wrong << "\n  " << tank.ElementName << " " << tank.PropNames[kTankLevel] << " " << tank.Prop[kTankLevel]
                      << ", the rig's L" << k + 1 << " " << rig;
        }
        ASSERT_TRUE(wrong.str().empty()) << a.code << (GetParam().stepMode ? " Step Mode" : " running")
                                         << ", PLANT f/b at " << theApp.m_dTime
                                         << " s, the rig's numbers not measured before typing:" << wrong.str();
    }
    void RunUntilHeld()
    {
        for (int k = 0; k < 100 && theApp.m_dTime < theApp.m_dHold; ++k) h.RunSeconds(1, 1);
        ASSERT_GE(theApp.m_dTime, theApp.m_dHold);
    }
    // Two intervals of the application, by STEP in Step Mode.
    void TwoIntervals()
    {
        const TwinApp& a = App();
        const double until = theApp.m_dTime + 2.0 * a.interval;
        for (int k = 0; k < 100 && theApp.m_dTime < until; ++k) {
            if (GetParam().stepMode) {
                a.onStep(a.panel(), 0, 1, 0);
                RunUntilHeld();
            } else {
                h.RunSeconds(1, 1);
            }
        }
        ASSERT_GE(theApp.m_dTime, until);
    }

    QWidget* Window(int element) const
    {
        if (element == 0) return App().glue().ModelView();
        return kestrel::plant_ui::ElementDialogWindow(*App().elements[element]);
    }
    int UpdateId(int element) const
    {
        return element == 0 ? kestrel::plant_ui::IDC_MODELVIEW_UPDATE : kestrel::plant_ui::IDC_ELEMENT_UPDATE;
    }
    QLineEdit* BoxAt(const RowAt& at) const
    {
        const int id = at.element == 0 ? CDlgModelView::ValueId(at.row) : kestrel::plant_ui::ElementRows()[at.row].valueId;
        return Box(Window(at.element), id);
    }
    static bool TakesTyping(const QLineEdit* box) { return box && box->isEnabled() && !box->isReadOnly(); }

    // The value a row stands for, its range and its name ("Tank1 Level").
    Bound ValueAt(const RowAt& at) const
    {
        if (at.element != 0) {
            cPlantElement& el = *App().elements[at.element];
            Bound b = BindRow(kestrel::plant_ui::ElementRows()[at.row], el);
            b.name = std::string("element window ") + el.ElementName + ", " + b.name;
            return b;
        }
        const CDlgModelView& mv = *App().glue().ModelView();
        // The key is the value the row stands for; find it among the elements for its range.
        for (int e = 1; e <= *App().nElements; ++e) {
            cPlantElement& el = *App().elements[e];
            auto named = [&](double* v, const cValueRange& r) {
                return Bound{v, r, std::string("model view ") + el.ElementName + ", " + mv.RowNames[at.row]};
            };
            for (int k = 1; k <= cPlantElement::kMaxValues; ++k) {
                if (mv.RowKey[at.row] == &el.Set[k]) return named(&el.Set[k], el.TypedSetRange(k));
                if (mv.RowKey[at.row] == &el.Prop[k]) return named(&el.Prop[k], el.TypedPropRange(k));
                for (int s = 1; s <= cPlantElement::kMaxStreams; ++s)
                    if (mv.RowKey[at.row] == &el.OutStrProp[s][k])
                        return named(&el.OutStrProp[s][k], el.TypedOutStrPropRange(s, k));
            }
        }
        return {};
    }

    // The twin: the rows that take typing in the window of `element` (0: the model view) as it
    // opens, and the value each stands for after two intervals with nothing typed.
    void Twin(int element, std::vector<RowAt>& rows, std::vector<double>& values)
    {
        ASSERT_NO_FATAL_FAILURE(Start(element));
        const int first = element == 0 ? 1 : 0;
        const int last = element == 0 ? CDlgModelView::kRows : kestrel::plant_ui::kRowCount - 1;
        for (int r = first; r <= last; ++r) {
            const RowAt at{element, r};
            if (TakesTyping(BoxAt(at)) && ValueAt(at).value) rows.push_back(at);
        }
        ASSERT_NO_FATAL_FAILURE(TwoIntervals());
        for (const RowAt& at : rows) values.push_back(*ValueAt(at).value);
        shelltest::ShellHarness::DeliverLaterMessages();
        shelltest::Messages().clear();
    }

    // A number typed into the row's box and confirmed by Update; another while one is refused
    // with a message. NaN: every number refused.
    double TypeInto(const RowAt& at)
    {
        QLineEdit* box = BoxAt(at);
        if (!TakesTyping(box)) return NAN;
        for (double v : Candidates(box->text().toDouble(), ValueAt(at).range)) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(v, 'g', 17));
            Button(Window(at.element), UpdateId(at.element))->click();
            shelltest::ShellHarness::DeliverLaterMessages();
            if (shelltest::Messages().empty()) return v;
            shelltest::Messages().clear();
        }
        return NAN;
    }

    // The rows typed one after another in one run from the start, then two intervals: what each
    // was typed (NaN: refused, or its box no longer took typing) and what its value then is.
    void TypeAndRun(const std::vector<RowAt>& rows, std::vector<double>& typed, std::vector<double>& got)
    {
        ASSERT_FALSE(rows.empty());
        ASSERT_NO_FATAL_FAILURE(Start(rows.front().element));
        for (const RowAt& at : rows) typed.push_back(TypeInto(at));
        ASSERT_NO_FATAL_FAILURE(TwoIntervals());
        for (const RowAt& at : rows) got.push_back(*ValueAt(at).value);
        shelltest::ShellHarness::DeliverLaterMessages();
        shelltest::Messages().clear();
    }

    // Every row of one window judged against the twin. First all rows typed in one run: a row
    // still holding its typed number is sound whatever the others did; any other is judged again
    // typed alone, where "differs from the twin" can only be its own doing.
    void JudgeWindow(int element, std::vector<Finding>& found)
    {
        std::vector<RowAt> rows;
        std::vector<double> twin;
        ASSERT_NO_FATAL_FAILURE(Twin(element, rows, twin));
        if (rows.empty()) return;
        std::vector<double> typed, got;
        ASSERT_NO_FATAL_FAILURE(TypeAndRun(rows, typed, got));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (got[i] == typed[i]) {
                ++m_kept;
                continue;
            }
            std::vector<double> typedAlone, gotAlone;
            ASSERT_NO_FATAL_FAILURE(TypeAndRun({rows[i]}, typedAlone, gotAlone));
            const double t = typedAlone[0], g = gotAlone[0];
            if (std::isnan(t) || g == t) continue;   // refused, each number with its message; or kept
            // Taken, and the physics went on from it. The runs are deterministic, so a dropped row
            // equals its twin to the last bit; a typed number moves a value far beyond this margin.
            if (std::fabs(g - twin[i]) > 1e-9 * std::max(1.0, std::fabs(twin[i]))) continue;
            found.push_back({m_source, ValueAt(rows[i]).name, t, g, twin[i]});
        }
    }

    // The elements whose windows are typed: the first of each kind, a kind being the element's
    // class, its window's template and whether it takes and gives streams (a feed, a vessel on
    // the way, an end: MLD's beds and ends are all blocks).
    std::vector<int> OneOfEachKind() const
    {
        std::vector<int> chosen;
        std::vector<std::string> kinds;
        for (int e = 1; e <= *App().nElements; ++e) {
            const cPlantElement& el = *App().elements[e];
            const auto* junction = dynamic_cast<const CPlantMixSplit*>(&el);
            const std::string kind = std::string(typeid(el).name()) + " " +
                                     std::to_string(junction ? junction->DialogTemplate : 0) + " " +
                                     std::to_string(el.NinStr > 0) + std::to_string(el.NoutStr > 0);
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
                kinds.push_back(kind);
                chosen.push_back(e);
            }
        }
        return chosen;
    }

    Source m_source = Source::kModel;
    int m_kept = 0;   // rows that held their typed number through the run typed together
    shelltest::ShellHarness h;
};

TEST_P(TwinTest, ATypedNumberIsKeptOrTakenNeverDropped)
{
    std::vector<Finding> found;
    for (Source source : {Source::kModel, Source::kEntry, Source::kPlant}) {
        m_source = source;
        ASSERT_NO_FATAL_FAILURE(JudgeWindow(0, found));   // the model view first: its start builds the network
        for (int e : OneOfEachKind()) ASSERT_NO_FATAL_FAILURE(JudgeWindow(e, found));
    }
    EXPECT_GT(m_kept, 10) << "the windows took typing at all";
    std::ostringstream said;
    for (const Finding& f : found)
        said << "\n  dropped: " << GetParam().code << " " << SourceLabel(f.source)
             << (GetParam().stepMode ? " Step Mode" : " running") << ", " << f.where << ": typed " << f.typed
             << ", got " << f.got << ", twin " << f.twin;
    EXPECT_TRUE(found.empty()) << found.size() << " typed rows dropped:" << said.str();
}

INSTANTIATE_TEST_SUITE_P(FourNetworks, TwinTest,
                         ::testing::Values(Param{"DFS", false}, Param{"DFS", true}, Param{"HHO", false},
                                           Param{"HHO", true}, Param{"MTM", false}, Param{"MTM", true},
                                           Param{"MLD", false}, Param{"MLD", true}),
                         [](const auto& info) { return std::string(info.param.code) + (info.param.stepMode ? "Step" : "Running"); });

}  // namespace twin_test

/*
 * Operates the first built region of the current page as a user does: every action is a
 * synthesized mouse press, move, release or key on the region widget, aimed at rectangles the
 * widget computes for its controls. The checks read the same panel data the region paints: readout
 * slots, trend sets and their rings. No pointer is kept between calls; each method looks the
 * region up again from `m_region`, because a click can close the page. `ClassifyControls` drags
 * every slider once to learn which shell setting it moves.
 */
#include "PanelDriver.h"

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "platform/display/DataSet.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/PageWindow.h"
#include "platform/display/Panel.h"
#include "platform/display/Registry.h"
#include "platform/display/RegionWidget.h"
#include "shell/kestrel.h"

using namespace kestrel::display;

namespace reliability {

namespace {

// A chart shows at most its longest span (10800 s) at its finest sample interval, with room.
constexpr int kCapacityBound = 1'000'000;

// A zero handle yields null without a lookup, so once the region is gone every operation below
// becomes a no-op and `Valid` turns false.
RegionWidget* Region(PanelHandle h) { return h ? FindRegion(h) : nullptr; }

bool Finite(double v) { return std::isfinite(v); }

// Every set the panel shows: its own, its chart series' and its readouts'.
std::vector<DataSetHandle> ShownSets(const Panel& p)
{
    // Sorted and deduplicated, so a set shared by the chart and a readout is checked only once.
    std::vector<DataSetHandle> sets = p.sets;
    for (const Series& s : p.series) sets.push_back(s.set);
    for (const Readout& r : p.readouts) sets.push_back(r.set);
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

}  // namespace

PanelDriver::PanelDriver()
{
    // With no page, or no built region on it, `m_region` is not set here and the driver stays
    // invalid.
    PageWindow* page = theApp.m_hPage ? FindPage(theApp.m_hPage) : nullptr;
    if (!page) return;
    for (RegionHandle h : page->Regions())
        if (RegionWidget* r = FindRegion(h); r && r->Built()) {
            m_region = h;
            return;
        }
}

bool PanelDriver::Valid() const { return Region(m_region) != nullptr; }

Panel* PanelDriver::Data() const
{
    RegionWidget* r = Region(m_region);
    return r ? &r->PanelData() : nullptr;
}

std::vector<ControlInfo> PanelDriver::Controls() const
{
    std::vector<ControlInfo> out;
    const Panel* p = Data();
    if (!p) return out;
    for (const auto& c : p->controls) {
        ControlInfo i;
        i.id = c->id;
        i.kind = c->kind;
        i.buttonKind = c->buttonKind;
        i.positions = c->positions;
        // `lo` and `hi` are ordered whatever direction the slider's ends run; `FractionOf` still
        // measures from `end1`.
        i.lo = std::min(c->end1, c->end2);
        i.hi = std::max(c->end1, c->end2);
        // A switch is named by its first position's label, which is what `FindSwitch` matches.
        i.label = c->kind == ControlKind::Switch && !c->labels.empty() ? c->labels[0] : c->label;
        out.push_back(i);
    }
    return out;
}

int PanelDriver::FindButton(const char* label) const
{
    for (const ControlInfo& c : Controls())
        if (c.kind == ControlKind::Button && c.label == QString::fromUtf8(label)) return c.id;
    return 0;
}

int PanelDriver::FindSwitch(const char* firstLabel) const
{
    for (const ControlInfo& c : Controls())
        if (c.kind == ControlKind::Switch && c.label == QString::fromUtf8(firstLabel)) return c.id;
    return 0;
}

void PanelDriver::Click(int id)
{
    RegionWidget* r = Region(m_region);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    if (!c) return;
    // The press lands at the centre of the control's rectangle.
    const QPoint at = r->ControlRect(*c).center().toPoint();
    QTest::mousePress(r, Qt::LeftButton, Qt::NoModifier, at);
    // The press may have closed the page (EXIT acts at the next tick, but be safe).
    if (Region(m_region)) QTest::mouseRelease(r, Qt::LeftButton, Qt::NoModifier, at);
}

void PanelDriver::ClickPosition(int id, int position)
{
    RegionWidget* r = Region(m_region);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    if (!c) return;
    // The press lands at the centre of the chosen position's own rectangle, not of the whole
    // switch.
    const QPoint at = r->PositionRect(*c, position).center().toPoint();
    QTest::mousePress(r, Qt::LeftButton, Qt::NoModifier, at);
    if (Region(m_region)) QTest::mouseRelease(r, Qt::LeftButton, Qt::NoModifier, at);
}

void PanelDriver::DoubleClickChart()
{
    RegionWidget* r = Region(m_region);
    if (!r) return;
    // The middle of the trend chart: no control sits there.
    const QRectF plot = r->Px(r->PanelData().chart.plot);
    QTest::mouseDClick(r, Qt::LeftButton, Qt::NoModifier, plot.center().toPoint());
}

// Where the thumb's grip point lies with the thumb at fraction t of the track.
static QPoint ThumbAt(RegionWidget* r, const Control& c, double t, QPoint grip)
{
    const QRectF track = r->ControlRect(c);
    const QRectF thumb = r->ThumbRectOf(c);
    QPoint to = grip;
    if (c.Horizontal()) {
        // Travel is the track less the thumb, at least 1 px. With track x = 10, width 200, thumb
        // width 20 and the grip 10 px into the thumb, t = 0.5 gives 10 + 90 + 10 = 110. t = 1.3
        // gives 254, past the far end, which is how drags beyond the ends are made.
        const double travel = std::max(1.0, track.width() - thumb.width());
        to.setX(int(std::lround(track.x() + t * travel + (grip.x() - thumb.x()))));
    } else {
        const double travel = std::max(1.0, track.height() - thumb.height());
        to.setY(int(std::lround(track.y() + t * travel + (grip.y() - thumb.y()))));
    }
    return to;
}

void PanelDriver::Drag(int id, double t)
{
    DragHeld(id, {t}, [] {});
}

void PanelDriver::DragHeld(int id, const std::vector<double>& fractions, const std::function<void()>& afterMove)
{
    RegionWidget* r = Region(m_region);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    if (!c || c->kind != ControlKind::Slider) return;
    // The drag starts at the thumb's centre, so the grip offset passed to `ThumbAt` is half the
    // thumb.
    const QPoint from = r->ThumbRectOf(*c).center().toPoint();
    QPoint to = from;
    QTest::mousePress(r, Qt::LeftButton, Qt::NoModifier, from);
    for (double t : fractions) {
        // The grip stays where the thumb was taken, wherever a refresh has put the thumb since.
        if (!(r = Region(m_region)) || !(c = r->PanelData().FindControl(id))) return;
        const QRectF thumb = r->ThumbRectOf(*c);
        to = ThumbAt(r, *c, t, QPoint(int(std::lround(thumb.center().x())), int(std::lround(thumb.center().y()))));
        QTest::mouseMove(r, to);
        // Runs with the button still held, so a caller can tick the program mid-drag.
        afterMove();
    }
    if (!Region(m_region)) return;
    QTest::mouseRelease(r, Qt::LeftButton, Qt::NoModifier, to);
}

double PanelDriver::FractionOf(int id, double value) const
{
    const Panel* p = Data();
    const Control* c = p ? const_cast<Panel*>(p)->FindControl(id) : nullptr;
    // This inverts the slider's linear map. With end1 = 1 and end2 = 10, value 5.5 gives 0.5.
    // Equal ends give 0 instead of dividing by zero.
    if (!c || c->end2 == c->end1) return 0.0;
    return (value - c->end1) / (c->end2 - c->end1);
}

double PanelDriver::SliderValue(int id) const
{
    const Panel* p = Data();
    const Control* c = p ? const_cast<Panel*>(p)->FindControl(id) : nullptr;
    return c ? c->value : 0.0;
}

void PanelDriver::Type(int id, const QString& text)
{
    RegionWidget* r = Region(m_region);
    Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    if (!c || c->kind != ControlKind::Entry || !c->edit) return;
    QLineEdit* e = c->edit;
    e->setFocus();
    // The text is set whole and Return commits it, so an empty string submits an empty field.
    e->setText(text);
    QTest::keyClick(e, Qt::Key_Return);
}

template <class F> void PanelDriver::ForEachReadoutValue(F f) const
{
    const Panel* p = Data();
    if (!p) return;
    for (const Readout& r : p->readouts) {
        const DataSet* d = FindSet(r.set);
        if (!d) continue;
        // A negative index means the readout shows every channel of its set. Otherwise it shows
        // the single slot at that index.
        const int first = r.index >= 0 ? r.index : 0;
        const int last = r.index >= 0 ? r.index : d->Count() - 1;
        for (int k = first; k <= last; ++k) f(r.id, k, d->Value(k));
    }
}

bool PanelDriver::ReadoutsFinite(std::string* what) const
{
    bool finite = true;
    ForEachReadoutValue([&](int id, int slot, double v) {
        // Only the first non-finite value is described; later ones are still visited but ignored.
        if (finite && !Finite(v)) {
            finite = false;
            if (what) *what = "readout " + std::to_string(id) + " (slot " + std::to_string(slot) + ") shows " + std::to_string(v);
        }
    });
    return finite;
}

bool PanelDriver::SetsWithinCapacity(std::string* what) const
{
    const Panel* p = Data();
    if (!p) return true;
    for (DataSetHandle h : ShownSets(*p)) {
        const DataSet* d = FindSet(h);
        if (!d || !d->IsTrend()) continue;
        // A set fails when it holds more than its capacity, or when its capacity exceeds the bound
        // a chart could ever need.
        if (d->Size() > d->Capacity() || d->Capacity() > kCapacityBound) {
            if (what) *what = "set " + std::to_string(h) + " holds " + std::to_string(d->Size()) + " of " +
                              std::to_string(d->Capacity());
            return false;
        }
    }
    return true;
}

bool PanelDriver::NewTrendRecordsFinite(std::map<DataSetHandle, std::int64_t>& seen, std::string* what) const
{
    const Panel* p = Data();
    if (!p) return true;
    for (DataSetHandle h : ShownSets(*p)) {
        const DataSet* d = FindSet(h);
        if (!d || !d->IsTrend()) continue;
        auto [at, added] = seen.try_emplace(h, 0);
        // The count pushed since the last call is capped at `Size`, because the ring holds no more
        // than that. For example, 100 pushes seen before, 130 now and a ring of 20 gives 20
        // records to read. On the first call every held record is read.
        const std::int64_t fresh = std::min<std::int64_t>(d->Pushes() - at->second, d->Size());
        // The count is recorded before the scan, so a bad record is reported once and skipped on
        // later calls.
        at->second = d->Pushes();
        for (int k = 0; k < fresh; ++k) {
            const double* r = d->Record(k);
            for (int c = 0; r && c < d->Count(); ++c)
                if (!Finite(r[c])) {
                    if (what) *what = "trend set " + std::to_string(h) + " channel " + std::to_string(c) + " holds " +
                                      std::to_string(r[c]) + " (" + std::to_string(k) + " records back)";
                    return false;
                }
        }
    }
    return true;
}

bool PanelDriver::NoSolutionLit() const
{
    const int id = FindButton("No Solution");
    // A panel without a "No Solution" button never counts as lit.
    return id != 0 && GetControlState(m_region, id) != 0;
}

std::string PanelDriver::PaintedProblem() const
{
    if (!Valid()) return {};
    bool chart = false;
    for (const display_test::PaintedItem& item : display_test::PaintedItems(m_region)) {
        chart = chart || item.kind == display_test::PaintedItem::kChart;
        if (item.kind != display_test::PaintedItem::kReadout && item.kind != display_test::PaintedItem::kValueColumn)
            continue;
        const QString t = item.label.trimmed();
        // An empty label passes only in a value column. A readout must parse as a finite number.
        bool ok = t.isEmpty() && item.kind == display_test::PaintedItem::kValueColumn;
        if (!ok) {
            const double v = t.toDouble(&ok);
            ok = ok && Finite(v);
        }
        if (!ok) return "readout " + std::to_string(item.id) + " drew \"" + t.toStdString() + "\"";
    }
    // A page that painted no chart fails even when every number is sound.
    return chart ? std::string() : "no trend chart drawn";
}

double PanelDriver::LargestReadout(double* value) const
{
    // Returns the largest magnitude and writes its signed value through `value`, which must not be
    // null. With no readouts both are 0.
    double largest = 0;
    *value = 0;
    ForEachReadoutValue([&](int, int, double v) {
        if (std::fabs(v) > largest) {
            largest = std::fabs(v);
            *value = v;
        }
    });
    return largest;
}

std::vector<ControlInfo> ClassifyControls(PanelDriver& panel)
{
    std::vector<ControlInfo> controls = panel.Controls();
    CKestrelApp& a = theApp;
    for (ControlInfo& c : controls) {
        if (c.kind != ControlKind::Slider) continue;
        // A fresh snapshot for each slider lets the drag be compared with the state just before
        // it. The drag leaves the setting changed, and a slider that moves none of these four
        // keeps its default role.
        const double speed = a.m_dSpeed, span = a.m_dTrendSpanReq, log = a.m_dLogInterval, step = a.m_dStepInterval;
        // Whichever end differs from the present value.
        const double t = panel.FractionOf(c.id, panel.SliderValue(c.id)) > 0.5 ? -0.2 : 1.2;
        panel.Drag(c.id, t);
        // When one drag changes several settings, the first in this order wins.
        if (a.m_dSpeed != speed) c.role = SliderRole::Speed;
        else if (a.m_dTrendSpanReq != span) c.role = SliderRole::TrendSpan;
        else if (a.m_dLogInterval != log) c.role = SliderRole::LogInterval;
        else if (a.m_dStepInterval != step) c.role = SliderRole::StepInterval;
    }
    return controls;
}

}  // namespace reliability

// The panel library's operations over the region model.
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/FontMap.h"
#include "platform/display/HistoryRule.h"
#include "platform/display/PageWindow.h"
#include "platform/display/Panel.h"
#include "platform/display/Registry.h"
#include "platform/display/RegionWidget.h"

using namespace kestrel::display;

namespace {

// Upper bound on a data set's channel count: CreateDataSet returns 0 for a count above it or below
// 1.
constexpr int kMaxChannels = 4096;

// Accepts corners in any order: (0.8, 0.6, 0.2, 0.1) gives the rectangle from (0.2, 0.1) to (0.8,
// 0.6).
QRectF Frac(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

// Reads at most width characters and stops at the first NUL, so a label may fill its whole block
// with no terminator; surrounding spaces are trimmed.
QString LabelOfBlock(const char* block, int width)
{
    return QString::fromLatin1(block, qsizetype(strnlen(block, std::size_t(width)))).trimmed();
}

// Stores the region, or null, through region before looking up the id. A caller that gets a
// non-null control therefore also holds its region for MarkDirty.
Control* FindControl(PanelHandle panel, int id, RegionWidget** region = nullptr)
{
    RegionWidget* r = FindRegion(panel);
    if (region) *region = r;
    return r ? r->PanelData().FindControl(id) : nullptr;
}

// Leaves id and font unset; AddControl fills them in.
std::unique_ptr<Control> NewControl(ControlKind kind, PanelCallback callback, double x1, double y1, double x2,
                                    double y2)
{
    auto c = std::make_unique<Control>();
    c->kind = kind;
    c->callback = callback;
    c->frac = Frac(x1, y1, x2, y2);
    return c;
}

// Takes the next id of this panel and the font the registry currently selects. It then moves the
// control into the panel's list and marks the region for repaint.
int AddControl(RegionWidget* r, std::unique_ptr<Control> c)
{
    c->id = r->PanelData().NewId();
    c->font = Reg().current;
    const int id = c->id;
    r->PanelData().controls.push_back(std::move(c));
    r->MarkDirty();
    return id;
}

}  // namespace

// Both names are ignored, and a negative history counts as 0. The set is recorded against
// reg.buildingPage, the page ReleasePagePanels later hands to ReleaseSets.
DataSetHandle CreateDataSet(const char*, int count, const char*, const char* labels, int history)
{
    if (count <= 0 || count > kMaxChannels) return 0;
    Registry& reg = Reg();
    const DataSetHandle h = reg.NewHandle();
    SetEntry e;
    e.set = std::make_unique<DataSet>(count, labels, std::max(history, 0));
    e.page = reg.buildingPage;
    reg.sets.emplace(h, std::move(e));
    return h;
}

// The flag is ignored. Only regions that registered through WatchSet are marked, and a watcher
// whose region is gone is skipped.
void PushRecord(DataSetHandle set, const double* values, int)
{
    auto& sets = Reg().sets;
    auto it = sets.find(set);
    if (it == sets.end() || !values) return;
    it->second.set->Push(values);
    for (RegionHandle r : it->second.watchers)
        if (RegionWidget* w = FindRegion(r)) w->MarkDirty();
}

// Any kind other than 1 makes a push button, and only n 3 gives the lamp look. A null label leaves
// the text empty.
int CreateButton(PanelHandle panel, PanelCallback callback, int kind, int n, double x1, double y1, double x2,
                 double y2, COLORREF colour, const char* label, int)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    auto c = NewControl(ControlKind::Button, callback, x1, y1, x2, y2);
    c->buttonKind = kind == 1 ? 1 : 0;
    c->lamp = n == 3;
    c->label = label ? QString::fromLatin1(label) : QString();
    c->colours = {colour};
    return AddControl(r, std::move(c));
}

// Both zero arguments are ignored, and labels are read in blocks of 16 characters.
int CreateSwitch(PanelHandle panel, PanelCallback callback, int, double x1, double y1, double x2, double y2,
                 COLORREF colour, int positions, int layout, const char* labels, int)
{
    return CreateSwitchWithLabelWidth(panel, callback, x1, y1, x2, y2, colour, positions, layout, labels, 16);
}

// Positions are clamped to 1..8, and every position starts in the creation colour, which is also
// kept in created. Without labels each position's label stays empty.
int CreateSwitchWithLabelWidth(PanelHandle panel, PanelCallback callback, double x1, double y1, double x2,
                               double y2, COLORREF colour, int positions, int layout, const char* labels,
                               int labelWidth)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    auto c = NewControl(ControlKind::Switch, callback, x1, y1, x2, y2);
    c->positions = std::clamp(positions, 1, 8);
    c->layout = layout == 1 ? 1 : 0;
    c->colours.assign(std::size_t(c->positions), colour);
    c->created = colour;
    c->labels.resize(std::size_t(c->positions));
    if (labels) {
        // A width below 16 is raised to 16. Block k then starts at labels + width * k, so with
        // width 20 position 2 starts at offset 40.
        const int width = std::max(labelWidth, 16);
        for (int k = 0; k < c->positions; ++k)
            c->labels[std::size_t(k)] = LabelOfBlock(labels + std::size_t(width) * std::size_t(k), width);
    }
    return AddControl(r, std::move(c));
}

int CreateSlider(PanelHandle panel, PanelCallback callback, double x1, double y1, double x2, double y2,
                 COLORREF colour, double end1, double end2, double resolution, double divisions, double initial)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    auto c = NewControl(ControlKind::Slider, callback, x1, y1, x2, y2);
    // end1 belongs to the (x1, y1) corner, wherever the caller put it.
    // Orientation from the rectangle's shape on the reference page.
    const bool horiz = c->frac.width() * kReferenceWidth >= c->frac.height() * kReferenceHeight;
    c->horizontal = horiz;
    // Frac put the smaller corner first, so the ends are exchanged when the caller's (x1, y1) was
    // the right or bottom end. For example, x1 0.6 and x2 0.2 with ends 0 and 100 stores end1 100
    // and end2 0.
    const bool swapped = horiz ? x1 > x2 : y1 > y2;
    c->end1 = swapped ? end2 : end1;
    c->end2 = swapped ? end1 : end2;
    // Negative steps count by their size, so direction comes only from the two ends.
    c->resolution = std::abs(resolution);
    c->divisions = std::abs(divisions);
    c->value = initial;
    c->colours = {colour};
    return AddControl(r, std::move(c));
}

// Decimals are clamped to 0..6. LayoutEntries runs after AddControl so the new entry is already in
// the control list when entries are laid out.
int CreateEntry(PanelHandle panel, PanelCallback callback, double x1, double y1, double x2, double y2,
                COLORREF colour, double initial, int decimals)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    auto c = NewControl(ControlKind::Entry, callback, x1, y1, x2, y2);
    c->value = initial;
    c->decimals = std::clamp(decimals, 0, 6);
    c->colours = {colour};
    const int id = AddControl(r, std::move(c));
    r->LayoutEntries();
    return id;
}

// flags is read here only, and only its first int is kept. Width is clamped to 0..30 characters
// and decimals to 0..6. WatchSet lets PushRecord repaint this panel.
int CreateReadout(PanelHandle panel, DataSetHandle set, int index, double x1, double y1, double x2, double y2,
                  int, int, const int* flags, int style, int, int width, int decimals, int series, int frame)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    Readout ro;
    ro.id = r->PanelData().NewId();
    ro.set = set;
    ro.index = index;
    ro.frac = Frac(x1, y1, x2, y2);
    // With frame 0 and x2 and y2 both 0, the readout is a point at (x1, y1) rather than the
    // rectangle from the origin that Frac would make.
    if (frame == 0 && x2 == 0 && y2 == 0) ro.frac = QRectF(x1, y1, 0, 0);
    ro.cls = flags ? flags[0] : 0;
    ro.style = style;
    ro.width = std::clamp(width, 0, 30);
    ro.decimals = std::clamp(decimals, 0, 6);
    ro.series = series;
    ro.frame = frame;
    ro.font = Reg().current;
    r->PanelData().readouts.push_back(ro);
    WatchSet(set, panel);
    r->MarkDirty();
    return ro.id;
}

// Applies to sliders and entries only, and an equal value returns before any repaint. An entry's
// text is rewritten only while it lacks focus, so text the user is typing stays. For example,
// 3.14159 with 2 decimals shows 3.14.
void SetSliderValue(PanelHandle panel, int id, double value)
{
    RegionWidget* r = nullptr;
    Control* c = FindControl(panel, id, &r);
    if (!c || (c->kind != ControlKind::Slider && c->kind != ControlKind::Entry)) return;
    if (c->value == value) return;
    c->value = value;
    if (c->edit && !c->edit->hasFocus()) c->edit->setText(QString::number(value, 'f', c->decimals));
    r->MarkDirty();
}

// A null out pointer is left alone. An unknown id, or a control that is neither slider nor entry,
// writes 0.
void GetSliderValue(PanelHandle panel, int id, double* value)
{
    if (!value) return;
    Control* c = FindControl(panel, id);
    *value = c && (c->kind == ControlKind::Slider || c->kind == ControlKind::Entry) ? c->value : 0.0;
}

// Sliders and entries report 0 here; their value comes from GetSliderValue.
int GetControlState(PanelHandle panel, int id)
{
    Control* c = FindControl(panel, id);
    if (!c) return 0;
    if (c->kind == ControlKind::Switch) return c->position;
    if (c->kind == ControlKind::Button) return c->pressed ? 1 : 0;
    return 0;
}

// For a switch, positions outside -1..positions-1 are ignored. For a button, only n 0 means
// pressed and any other n releases it. An unchanged state returns before MarkDirty.
void SetControlState(PanelHandle panel, int id, int n)
{
    RegionWidget* r = nullptr;
    Control* c = FindControl(panel, id, &r);
    if (!c) return;
    if (c->kind == ControlKind::Switch) {
        if (n < -1 || n >= c->positions || n == c->position) return;
        c->position = n;
    } else if (c->kind == ControlKind::Button) {
        const bool pressed = n == 0;
        if (pressed == c->pressed) return;
        c->pressed = pressed;
    } else {
        return;
    }
    r->MarkDirty();
}

void SetControlColour(PanelHandle panel, int id, COLORREF colour, int n)
{
    RegionWidget* r = nullptr;
    Control* c = FindControl(panel, id, &r);
    if (!c) return;
    // Buttons, sliders and entries keep their single colour in slot 0, set at creation. Switch
    // slots are bounded by positions.
    std::size_t k = 0;
    if (c->kind == ControlKind::Switch) {
        if (n < 0 || n >= c->positions) return;
        k = std::size_t(n);
    }
    if (c->colours[k] == colour) return;
    c->colours[k] = colour;
    if (c->kind == ControlKind::Entry) r->LayoutEntries();
    r->MarkDirty();
}

// A tick of 0 or less becomes 60, and the four trailing ints are ignored.
int CreateTimeScale(PanelHandle panel, double tick, int, int, int, int)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    const int id = r->PanelData().AddScale(true, tick > 0 ? tick : 60.0, Reg().current);
    r->MarkDirty();
    return id;
}

int CreateTimeLabels(PanelHandle panel, int timeScale, int, int, int, int hour, int minute, int second, int, int,
                     int, int)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    ClockLabels l;
    l.id = r->PanelData().NewId();
    l.scale = timeScale;
    // Folds the time of day into 0..86399. 25:00:00 gives 3600, and -1 second gives -1 % 86400 =
    // -1, which becomes 86399.
    const long long s = (3600LL * hour + 60LL * minute + second) % 86400;
    l.secondsOfDay = int(s < 0 ? s + 86400 : s);
    l.font = Reg().current;
    r->PanelData().clockLabels.push_back(l);
    r->MarkDirty();
    return l.id;
}

// Only b decides visibility: any nonzero b shows the scale and 0 hides it.
void ShowScale(PanelHandle panel, int scale, int, int b)
{
    RegionWidget* r = FindRegion(panel);
    Scale* s = r ? r->PanelData().FindScale(scale) : nullptr;
    if (!s) return;
    s->shown = b != 0;
    r->MarkDirty();
}

// Needs an existing set, because every per-channel array is sized from its channel count, and each
// given array must hold that many ints. By default each channel is solid, width 1, in colour index
// channel mod 20, so channel 23 gets 3. Given widths are clamped to 1..20, and an interval of 0 or
// less becomes 1. EnsureHistory then grows trend sets to cover the chart's time span at this
// interval.
int CreateSeries(PanelHandle panel, DataSetHandle set, double sampleInterval, double, int, int, const int* styles,
                 const int* widths, const int* colours)
{
    RegionWidget* r = FindRegion(panel);
    DataSet* d = FindSet(set);
    if (!r || !d) return 0;
    Series s;
    s.id = r->PanelData().NewId();
    s.set = set;
    s.interval = sampleInterval > 0 ? sampleInterval : 1.0;
    const std::size_t n = std::size_t(d->Count());
    s.styles.assign(n, 0);
    s.widths.assign(n, 1);
    s.colours.resize(n);
    for (std::size_t c = 0; c < n; ++c) {
        s.colours[c] = int(c % 20);
        if (styles) s.styles[c] = styles[c];
        if (widths) s.widths[c] = std::clamp(widths[c], 1, 20);
        if (colours) s.colours[c] = colours[c];
    }
    s.visible.assign(n, 1);
    r->PanelData().series.push_back(s);
    WatchSet(set, panel);
    EnsureHistory(r->PanelData());
    r->MarkDirty();
    return s.id;
}

// Needs the labels and the series on this panel and the series' set still present. Keeps the set's
// push count at this moment as the labels' starting point.
void AttachTimeLabels(PanelHandle panel, int labels, int series)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return;
    ClockLabels* l = r->PanelData().FindLabels(labels);
    Series* s = r->PanelData().FindSeries(series);
    const DataSet* d = s ? FindSet(s->set) : nullptr;
    if (!l || !d) return;
    l->series = series;
    l->pushesAtAttach = d->Pushes();
    r->MarkDirty();
}

// Every clock label on every region of the page takes the new time. Its push count is reset only
// where its series and set still exist, so unattached labels keep their old count.
void RestartTimeLabels(PageHandle page, int hour, int minute, int second)
{
    const PageWindow* pw = FindPage(page);
    if (!pw) return;
    const long long s = (3600LL * hour + 60LL * minute + second) % 86400;
    for (RegionHandle h : pw->Regions()) {
        RegionWidget* r = FindRegion(h);
        if (!r) continue;
        for (ClockLabels& l : r->PanelData().clockLabels) {
            const Series* series = r->PanelData().FindSeries(l.series);
            const DataSet* d = series ? FindSet(series->set) : nullptr;
            l.secondsOfDay = int(s < 0 ? s + 86400 : s);
            if (d) l.pushesAtAttach = d->Pushes();
        }
        r->MarkDirty();
    }
}

// Registers the panel as a watcher of the set and returns a fresh id. No plot entry is stored, and
// every option is ignored.
int CreateTrendPlot(PanelHandle panel, DataSetHandle set, int, int, const void*, int, int, int)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    WatchSet(set, panel);
    r->MarkDirty();
    return r->PanelData().NewId();
}

// Only the rectangle, the series id and the current font are kept; the other ints are ignored.
int CreateLegendBox(PanelHandle panel, double x1, double y1, double x2, double y2, int, int, int, int, int, int,
                    int series, int)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    Legend l;
    l.id = r->PanelData().NewId();
    l.frac = Frac(x1, y1, x2, y2);
    l.series = series;
    l.font = Reg().current;
    r->PanelData().legends.push_back(l);
    r->MarkDirty();
    return l.id;
}

// Only stores the pointer in the registry.
void SelectPanelState(DisplayStateRecord* record) { Reg().record = record; }

std::intptr_t HandlePanelMessage(WindowHandle, unsigned, std::uintptr_t, std::intptr_t) { return 0; }

void PanelClick(WindowHandle) {}

// Page 0 does nothing. Each region's model is cleared and its picture redrawn, then the page's
// sets are freed, even when the page window is no longer found.
void ReleasePagePanels(PageHandle page)
{
    if (page == 0) return;
    if (PageWindow* pw = FindPage(page)) {
        for (RegionHandle h : pw->Regions()) {
            if (RegionWidget* r = FindRegion(h)) {
                r->PanelData().Clear();
                r->PictureChanged();
            }
        }
    }
    ReleaseSets(page);
}

// Releases the panels of each page whose window still exists, then drops every remaining set,
// including sets of pages already gone.
void ShutdownPanels(DisplayStateRecord*)
{
    Registry& reg = Reg();
    for (auto& [h, pw] : reg.pages)
        if (pw) ReleasePagePanels(h);
    reg.sets.clear();
}

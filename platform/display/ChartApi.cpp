// The chart and page library's operations.
#include <QApplication>
#include <algorithm>
#include <cmath>

#include "platform/display/AxisSteps.h"
#include "platform/display/Chart.h"
#include "platform/display/ChartEditDialog.h"
#include "platform/display/HistoryRule.h"
#include "platform/display/PageWindow.h"
#include "platform/display/Panel.h"
#include "platform/display/Registry.h"
#include "platform/display/RegionWidget.h"
#include "platform/display/WindowPlacement.h"
#include "platform/display/WmfPicture.h"

using namespace kestrel::display;

namespace {

// Orders the corners, so either diagonal gives the same rectangle: (0.8, 0.2, 0.1, 0.9) becomes
// (0.1, 0.2) to (0.8, 0.9).
QRectF Frac(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

// Called by LoadPagePicture for each named picture that failed to load; null until
// SetPagePictureReport installs one.
PagePictureReport g_pictureReport = nullptr;

// An application's value range, mended to ends the chart can draw and label (AxisSteps.h).
void SetValueEnds(ChartFrame& c, double yMin, double yMax)
{
    // The chart's current ends are the fallback, so a bad end keeps the chart's own: yMin 5 and
    // yMax NaN on a chart at 0..100 give 5..100.
    const AxisEnds e = ReadableAxisEnds(yMin, yMax, {c.yMin, c.yMax});
    c.yMin = e.lo;
    c.yMax = e.hi;
}

}  // namespace

void SetPagePictureReport(PagePictureReport report) { g_pictureReport = report; }

void DefineFont(int slot, const char* face, int points, int bold)
{
    FontDef f;
    // A null or empty face falls back to Arial; points are clamped to 1..200, and a slot outside
    // 0..10 lands in slot 0 or 10.
    f.face = face && *face ? QString::fromLatin1(face) : QStringLiteral("Arial");
    f.points = std::clamp(points, 1, 200);
    f.bold = bold != 0;
    Registry& reg = Reg();
    reg.fontSlots[std::clamp(slot, 0, 10)] = f;
    // Becomes the current font, which later CreateValueScale and SetScaleFont calls copy into
    // their scales.
    reg.current = f;
}

void LoadPagePicture(PanelHandle panel, DrawContext, double x1, double y1, double x2, double y2, const char* file)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return;
    Panel& p = r->PanelData();
    const bool named = file && *file;
    // An empty name clears the picture and reports nothing; a named file that does not load leaves
    // no picture, and its name is reported as given.
    p.picture = named ? WmfPicture::LoadCached(QString::fromLocal8Bit(file)) : nullptr;
    p.pictureFrac = Frac(x1, y1, x2, y2);
    r->PictureChanged();
    if (named && !p.picture && g_pictureReport) g_pictureReport(file);
}

void SetPlotArea(PanelHandle panel, DrawContext, double x1, double y1, double x2, double y2, int)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return;
    // Marks the chart present even before CreateTrendChart.
    r->PanelData().chart.present = true;
    r->PanelData().chart.plot = Frac(x1, y1, x2, y2);
    r->MarkDirty();
}

void SetChartBounds(PanelHandle panel, double xMin, double yMin, double xMax, double yMax)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return;
    ChartFrame& c = r->PanelData().chart;
    // The time ends are stored as given; only the value ends are mended.
    c.xMin = xMin;
    c.xMax = xMax;
    SetValueEnds(c, yMin, yMax);
    // From now on CreateTrendChart leaves these ranges alone.
    c.boundsSet = true;
    EnsureHistory(r->PanelData());
    r->MarkDirty();
}

void SetChartOrigin(PanelHandle panel, double x, double y)
{
    RegionWidget* r = FindRegion(panel);
    // Any end that is not a finite number leaves both coordinates as they were.
    if (!r || !std::isfinite(x) || !std::isfinite(y)) return;
    r->PanelData().chart.xOrigin = x;
    r->PanelData().chart.yOrigin = y;
    r->MarkDirty();
}

void SetChartGrid(PanelHandle panel, DrawContext, int what, int on, int colour)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return;
    ChartFrame& c = r->PanelData().chart;
    // A what other than 0 or 2 changes nothing but still asks for a repaint.
    if (what == 0) {
        c.grid = on != 0;
        c.gridColour = colour;
    } else if (what == 2) {
        c.frameColour = colour;
    }
    r->MarkDirty();
}

int CreateValueScale(PanelHandle panel, DrawContext, double tick, int, int)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    // A tick that is not positive (0, negative or NaN) becomes 10; the scale takes the current
    // font.
    const int id = r->PanelData().AddScale(false, tick > 0 ? tick : 10.0, Reg().current);
    r->MarkDirty();
    return id;
}

int CreateTrendChart(PanelHandle panel, DrawContext, int timeScale, int valueScale, double xMin, double yMin,
                     double xMax, double yMax, int, int, int, int)
{
    RegionWidget* r = FindRegion(panel);
    if (!r) return 0;
    ChartFrame& c = r->PanelData().chart;
    c.present = true;
    c.chartCreated = true;
    // A zero scale id keeps the scale already chosen.
    if (timeScale) c.timeScale = timeScale;
    if (valueScale) c.valueScale = valueScale;
    // Bounds set explicitly before stay; otherwise these are the chart's.
    if (!c.boundsSet) {
        c.xMin = xMin;
        c.xMax = xMax;
        SetValueEnds(c, yMin, yMax);
    }
    EnsureHistory(r->PanelData());
    r->MarkDirty();
    // The chart's id is a fresh panel id, not either scale id.
    return r->PanelData().NewId();
}

void SetScaleFont(PanelHandle panel, DrawContext, int scale, int, int, int decimals, int, int)
{
    RegionWidget* r = FindRegion(panel);
    Scale* s = r ? r->PanelData().FindScale(scale) : nullptr;
    if (!s) return;
    // Decimals are clamped to 0..6, the same limit as kAxisMaxDecimals; an unknown region or scale
    // changes nothing.
    s->decimals = std::clamp(decimals, 0, 6);
    s->font = Reg().current;
    r->MarkDirty();
}

PageHandle CreatePageWindow(const char* name, WindowHandle, const char* title, int, int, int, std::uint32_t, int,
                            int x, int y, int width, int height, PageCallbackObject* page)
{
    // Returns 0 without a QApplication, as widget windows need one; the parent is not used.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    Registry& reg = Reg();
    const PageHandle h = reg.NewHandle();
    auto* pw = new PageWindow(h, page);
    pw->setObjectName(QString::fromLatin1(name ? name : ""));
    pw->setWindowTitle(QString::fromLocal8Bit(title ? title : ""));
    // Width and height are at least one pixel.
    pw->setGeometry(x, y, std::max(width, 1), std::max(height, 1));
    reg.pages[h] = pw;
    pw->show();
    return h;
}

RegionHandle CreateRegion(DisplayStateRecord*, PageHandle page, double x1, double y1, double x2, double y2, int,
                          int, int, RegionCallbackObject* callback)
{
    PageWindow* pw = FindPage(page);
    if (!pw) return 0;
    Registry& reg = Reg();
    const RegionHandle h = reg.NewHandle();
    auto* r = new RegionWidget(h, page, Frac(x1, y1, x2, y2), callback, pw);
    reg.regions[h] = r;
    pw->AddRegion(h);
    // Lays the regions out after the new one is added, so it gets its pixel geometry from its
    // fractions.
    pw->LayoutRegions();
    r->show();
    return h;
}

int RegisterPageClasses(DisplayStateRecord* record, PageProc pageProc, PageProc regionProc, unsigned)
{
    Registry& reg = Reg();
    reg.pageProc = pageProc;
    reg.regionProc = regionProc;
    // A null record is allowed; the procedures are stored all the same.
    if (record) record->initialised = 1;
    return 1;
}

ChartState* GetChartState() { return &Reg().chartState; }

int IsPageValid(PageHandle page) { return FindPage(page) ? 1 : 0; }

WindowHandle GetPageWindow(PageHandle page) { return FindPage(page); }

void SetPageStatusText(PageHandle page, const char* text)
{
    if (PageWindow* pw = FindPage(page)) pw->SetStatusText(QString::fromUtf8(text ? text : ""));
}

void SetPageStateText(PageHandle page, const char* text)
{
    if (PageWindow* pw = FindPage(page)) pw->SetStateText(QString::fromUtf8(text ? text : ""));
}

void ClosePage(PageHandle page)
{
    PageWindow* pw = FindPage(page);
    if (!pw) return;
    // The handles are dropped from the registry at once, so lookups fail while the window waits
    // for deleteLater.
    ReleasePagePanels(page);
    Registry& reg = Reg();
    for (RegionHandle r : pw->Regions()) reg.regions.erase(r);
    reg.pages.erase(page);
    pw->AllowClose();
    ReleaseOwnedWindows(pw);   // its dialogs go with the application, or on to the next page
    pw->hide();
    pw->deleteLater();   // the close may come from inside one of the page's own events
}

void CleanupCharts()
{
    // Only clears the registered record's paintingStopped flag, when a record is registered.
    if (Reg().record) Reg().record->paintingStopped = 0;
}

void ShutdownCharts(DisplayStateRecord* record, int)
{
    Registry& reg = Reg();
    std::vector<PageHandle> pages;
    // The handles are copied first because the loop erases from reg.pages; windows are deleted at
    // once, unlike in ClosePage.
    for (auto& [h, pw] : reg.pages) pages.push_back(h);
    for (PageHandle h : pages) {
        PageWindow* pw = FindPage(h);
        ReleasePagePanels(h);
        for (RegionHandle r : pw ? pw->Regions() : std::vector<RegionHandle>{}) reg.regions.erase(r);
        reg.pages.erase(h);
        delete pw;
    }
    for (auto& f : reg.fontSlots) f = FontDef{};
    reg.current = FontDef{};
    if (record) record->initialised = 0;
}

void EditChart(RegionHandle region)
{
    RegionWidget* r = FindRegion(region);
    if (!r) return;
    // The region or its page may be destroyed while the modal dialog runs; the QPointers then
    // become null, and the choices are dropped.
    QPointer<RegionWidget> guard(r);
    QPointer<QWidget> page = r->window();
    if (page) page->setEnabled(false);
    ChartEdit edit;
    const bool changed = RunChartEditDialog(r->PanelData(), &edit, page);
    if (page) page->setEnabled(true);
    if (guard && changed) {
        ApplyChartEdit(guard->PanelData(), edit);
        EnsureHistory(guard->PanelData());
        guard->MarkDirty();
    }
}

RegionHandle RegionOfWindow(WindowHandle w)
{
    // Any window that is not a region widget, null included, gives 0.
    auto* r = qobject_cast<RegionWidget*>(w);
    return r ? r->Handle() : 0;
}

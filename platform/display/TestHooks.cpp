// Test and benchmark access to the libraries' widgets and state.
#include <QPainter>

#include "platform/display/DisplayTest.h"
#include "platform/display/PageWindow.h"
#include "platform/display/Palette.h"
#include "platform/display/Registry.h"
#include "platform/display/RegionWidget.h"

using namespace kestrel::display;

namespace display_test {

QWidget* PageWidget(PageHandle page) { return FindPage(page); }

QWidget* PageStatusBar(PageHandle page)
{
    PageWindow* pw = FindPage(page);
    return pw ? pw->StatusBar() : nullptr;
}

QString PageStatusText(PageHandle page)
{
    PageWindow* pw = FindPage(page);
    return pw ? pw->StatusText() : QString();
}

QString PageStateText(PageHandle page)
{
    PageWindow* pw = FindPage(page);
    return pw ? pw->StateText() : QString();
}

QWidget* RegionWidget(RegionHandle region) { return FindRegion(region); }

// Runs the steps a first show would: create the window, lay out its regions, then build each
// region. Returns quietly when the page is unknown.
void ForceFirstPaint(PageHandle page)
{
    PageWindow* pw = FindPage(page);
    if (!pw) return;
    pw->Create();
    // The page is looked up again after Create, so a page window that went away during it is not
    // used.
    pw = FindPage(page);
    if (!pw) return;
    pw->LayoutRegions();
    const auto regions = pw->Regions();
    // Each region is looked up by handle at its turn, so one that is gone by then is skipped.
    for (RegionHandle h : regions)
        if (auto* r = FindRegion(h)) r->Build();
}

// Gives an empty QRect when the region or the control id is unknown. The pixel rectangle is
// rounded to whole pixels by toRect.
QRect ControlRect(PanelHandle panel, int id)
{
    auto* r = FindRegion(panel);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    return c ? r->ControlRect(*c).toRect() : QRect();
}

QRect SwitchPositionRect(PanelHandle panel, int id, int position)
{
    auto* r = FindRegion(panel);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    return c ? r->PositionRect(*c, position).toRect() : QRect();
}

QRect SliderThumbRect(PanelHandle panel, int id)
{
    auto* r = FindRegion(panel);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    // Only sliders have a thumb; any other kind of control gives an empty rectangle.
    return c && c->kind == ControlKind::Slider ? r->ThumbRectOf(*c).toRect() : QRect();
}

// A region of zero width or height gives a null image. Otherwise it is filled white first, so
// parts the region leaves unpainted read as white.
QImage RenderRegion(RegionHandle region)
{
    auto* r = FindRegion(region);
    if (!r || r->width() <= 0 || r->height() <= 0) return {};
    QImage img(r->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    r->Render(p);
    return img;
}

void RenderRegionInto(RegionHandle region, QImage* image)
{
    auto* r = FindRegion(region);
    // Draws nothing unless the image exists and has the region's exact size. The image's pixels
    // are not cleared first.
    if (!r || !image || image->size() != r->size()) return;
    QPainter p(image);
    r->Render(p);
}

QImage RenderPage(PageHandle page)
{
    PageWindow* pw = FindPage(page);
    if (!pw) return {};
    QImage img(pw->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(212, 214, 208));
    QPainter p(&img);
    for (RegionHandle h : pw->Regions()) {
        auto* r = FindRegion(h);
        if (!r) continue;
        // Save and restore keep each region's translation from adding up over the loop.
        p.save();
        p.translate(r->pos());
        r->Render(p);
        p.restore();
        // Entry fields are child widgets of their own.
        for (QWidget* child : r->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible()) child->render(&p, r->pos() + child->pos(), QRegion(), QWidget::DrawChildren);
    }
    // The status bar is drawn last, over anything the regions drew where they overlap.
    if (QWidget* status = pw->StatusBar())
        status->render(&p, status->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return img;
}

int PaintCount(RegionHandle region)
{
    auto* r = FindRegion(region);
    return r ? r->PaintCount() : 0;
}

bool IsDirty(RegionHandle region)
{
    auto* r = FindRegion(region);
    return r && r->Dirty();
}

int DataSetCapacity(DataSetHandle set)
{
    const DataSet* d = FindSet(set);
    return d ? d->Capacity() : 0;
}

int DataSetSize(DataSetHandle set)
{
    const DataSet* d = FindSet(set);
    return d ? d->Size() : 0;
}

// Only buttons and switches have labels. A switch position must index its labels, and an empty
// label gives an empty rectangle. The result is the laid-out text's bounding rectangle, centred in
// the fitted box, so it can be smaller than the box. pixelSize, when given, receives the fitted
// font's pixel size.
QRect ControlLabelExtent(PanelHandle panel, int id, int position, int* pixelSize)
{
    auto* r = FindRegion(panel);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    if (!c || (c->kind != ControlKind::Button && c->kind != ControlKind::Switch)) return {};
    if (position < 0 || (c->kind == ControlKind::Switch && position >= int(c->labels.size()))) return {};
    const QString& label = c->kind == ControlKind::Switch ? c->labels[std::size_t(position)] : c->label;
    if (label.isEmpty()) return {};
    const RegionWidget::LabelLayout fit = r->LabelFit(*c, position);
    if (pixelSize) *pixelSize = fit.font.pixelSize();
    return QFontMetricsF(fit.font).boundingRect(fit.box, Qt::AlignCenter, fit.text).toAlignedRect();
}

QString ControlLabel(PanelHandle panel, int id, int position)
{
    auto* r = FindRegion(panel);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    if (!c || (c->kind != ControlKind::Button && c->kind != ControlKind::Switch)) return {};
    // A button has one label, at position 0; any other position gives an empty string.
    if (c->kind == ControlKind::Button) return position == 0 ? c->label : QString();
    if (position < 0 || position >= int(c->labels.size())) return {};
    return c->labels[std::size_t(position)];
}

COLORREF ControlColour(PanelHandle panel, int id, int position)
{
    auto* r = FindRegion(panel);
    const Control* c = r ? r->PanelData().FindControl(id) : nullptr;
    if (!c) return 0;
    // A position outside the colour list falls back to position 0's colour.
    if (position < 0 || position >= int(c->colours.size())) position = 0;
    return c->colours[std::size_t(position)];
}

COLORREF PaletteColour(int index) { return ToColorref(PaletteColor(index)); }

// Returns false when the region is unknown or has no chart. Either out pointer may be null.
bool ChartValueRange(PanelHandle panel, double* bottom, double* top)
{
    auto* r = FindRegion(panel);
    if (!r || !r->PanelData().chart.present) return false;
    if (bottom) *bottom = r->PanelData().chart.yMin;
    if (top) *top = r->PanelData().chart.yMax;
    return true;
}

bool SeriesChannelVisible(PanelHandle panel, int series, int channel)
{
    auto* r = FindRegion(panel);
    const Series* s = r ? r->PanelData().FindSeries(series) : nullptr;
    return s && channel >= 0 && channel < int(s->visible.size()) && s->visible[std::size_t(channel)] != 0;
}

// Seconds is written only when the trend's newest sample has a clock; otherwise the result is
// false and seconds is left alone.
bool TrendNewestClock(PanelHandle panel, double* seconds)
{
    auto* r = FindRegion(panel);
    double t = 0.0;
    if (!r || !r->NewestSampleClock(t)) return false;
    if (seconds) *seconds = t;
    return true;
}

std::vector<PaintedItem> PaintedItems(RegionHandle region)
{
    std::vector<PaintedItem> items;
    auto* r = FindRegion(region);
    if (!r || r->width() <= 0 || r->height() <= 0) return items;
    QImage img(r->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    // The record is set only for this one Render, so ordinary paints list nothing. The image is
    // not filled, because only the list is used.
    r->RecordPainting(&items);
    r->Render(p);
    r->RecordPainting(nullptr);
    return items;
}

std::vector<RegionHandle> PageRegions(PageHandle page)
{
    PageWindow* pw = FindPage(page);
    return pw ? pw->Regions() : std::vector<RegionHandle>();
}

}  // namespace display_test

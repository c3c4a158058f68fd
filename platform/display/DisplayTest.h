#pragma once
// Hooks for tests and benchmarks (offscreen): reach the widgets, force the first paint
// synchronously, find controls on screen and count paints.
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <vector>

#include "platform/display/DisplayTypes.h"

namespace display_test {

// One thing a render drew, in region pixels: its box and, for text, the text's own extent.
struct PaintedItem {
    // kLabel: a control's label; kPicture: a text or a shape of the region's picture, which
    // lies under everything else; kAxisLabel: a label of the chart's value axis (id: its
    // step from the bottom).
    enum Kind { kChart, kValueColumn, kLegend, kReadout, kControl, kLabel, kPicture, kAxisLabel };
    Kind kind;
    int id;          // readout, legend or control id; 0 for the chart; a picture's items
                     // count up in drawing order
    QRect box;       // the item's box (a readout drawn at a point: its text; a control's
                     // label: the room it has; a picture's text: the room the picture has
                     // in the region; a picture's shape: its bounding box)
    QRect text;      // one run of text (empty for a box); a list draws one per row; a picture's
                     // text: its ink
    QString label;   // the text drawn, for messages
    QPainterPath area = {};     // a picture's shape: the area it fills
    QPainterPath stroke = {};   // a picture's shape: the band its line covers (its edge, a line)
    QPainterPath glyphs = {};   // a picture's text: the outlines of its letters as drawn
    int pixels = 0;             // an axis label: its font's size in pixels
};
// Renders the region once and lists what it drew, in painting order.
std::vector<PaintedItem> PaintedItems(RegionHandle region);
// The chart regions of a page.
std::vector<RegionHandle> PageRegions(PageHandle page);

QWidget* PageWidget(PageHandle page);
// The page's status bar, the text of its message area (the prompts) and of its state pane.
QWidget* PageStatusBar(PageHandle page);
QString PageStatusText(PageHandle page);
QString PageStateText(PageHandle page);
QWidget* RegionWidget(RegionHandle region);
// Runs the page's slot 0 (if it has not run) and then slot 0 of each of its regions that
// has not run, synchronously, with the page laid out at its current size. Shows nothing.
void ForceFirstPaint(PageHandle page);
// Pixel rectangle of a control (or of one switch position) in its region widget.
QRect ControlRect(PanelHandle panel, int id);
QRect SwitchPositionRect(PanelHandle panel, int id, int position);
QRect SliderThumbRect(PanelHandle panel, int id);
// Extent of a button's label (position 0) or a switch position's label as painted, and the
// pixel size of its font; an empty rect for a control or position without a label.
QRect ControlLabelExtent(PanelHandle panel, int id, int position, int* pixelSize = nullptr);
// A button's label (position 0) or a switch position's label as shown; empty when none.
QString ControlLabel(PanelHandle panel, int id, int position);
// Renders the region (or the whole page, its status bar included) into an image, as a paint would.
QImage RenderRegion(RegionHandle region);
// Renders the region into an existing image of its size (no allocation).
void RenderRegionInto(RegionHandle region, QImage* image);
QImage RenderPage(PageHandle page);
// Paint events the region has handled, and whether it waits for one.
int PaintCount(RegionHandle region);
bool IsDirty(RegionHandle region);
// Records a trend set can hold, and records it holds.
int DataSetCapacity(DataSetHandle set);
int DataSetSize(DataSetHandle set);
// Colour of a switch position or button face, and the palette colour of an index.
COLORREF ControlColour(PanelHandle panel, int id, int position);
COLORREF PaletteColour(int index);
// The chart's value range and whether a series channel is shown (after EditChart).
bool ChartValueRange(PanelHandle panel, double* bottom, double* top);
bool SeriesChannelVisible(PanelHandle panel, int series, int channel);
// The clock of day (seconds since midnight, not wrapped) of the trend's newest sample as its
// time axis labels it; false without clock labels.
bool TrendNewestClock(PanelHandle panel, double* seconds);

}  // namespace display_test

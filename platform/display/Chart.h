#pragma once
// The chart and page library: page windows, chart regions, the trend chart's frame, fonts and
// the process picture. Rectangles and points are page fractions (0..1, y down).
#include <cstdint>

#include "platform/display/DisplayTypes.h"

// ---- fonts, picture, chart frame -------------------------------------------------------
// Slot 0..10; the font that following creations use. "Arial" is drawn with Liberation Sans.
// Point sizes are those of the reference page (1824 x 1026) and scale with the page.
void DefineFont(int slot, const char* face, int points, int bold);
// Draws a Windows metafile (file name relative to the current directory) over the rectangle,
// under everything else of the region. A missing, unreadable or malformed file draws nothing,
// and its name goes to the report set with SetPagePictureReport.
void LoadPagePicture(PanelHandle panel, DrawContext dc, double x1, double y1, double x2,
                     double y2, const char* file);
// Told the name of a page picture that could not be drawn, as LoadPagePicture was given it, at
// each load. The display layer says nothing itself: the program installs a report that shows
// it; nullptr tells nobody.
using PagePictureReport = void (*)(const char* file);
void SetPagePictureReport(PagePictureReport report);
void SetPlotArea(PanelHandle panel, DrawContext dc, double x1, double y1, double x2, double y2,
                 int zero);
// The chart's time and value ranges. Value ends the chart cannot draw are mended as
// ReadableAxisEnds says (platform/display/AxisSteps.h): an end that is not a finite number keeps
// the chart's, ends upside down are swapped, ends too close get a readable top.
void SetChartBounds(PanelHandle panel, double xMin, double yMin, double xMax, double yMax);
// The point the grid and scale ticks count from (ticks at origin + k tick); (0, 0) by default.
void SetChartOrigin(PanelHandle panel, double x, double y);
// (0, on, colour): grid lines, dotted, in palette colour; (2, 0, colour): frame colour.
void SetChartGrid(PanelHandle panel, DrawContext dc, int what, int on, int colour);
int CreateValueScale(PanelHandle panel, DrawContext dc, double tick, int a, int b);
// The chart's ranges are these, mended as SetChartBounds's, unless SetChartBounds set them first.
int CreateTrendChart(PanelHandle panel, DrawContext dc, int timeScale, int valueScale, double xMin,
                     double yMin, double xMax, double yMax, int a, int b, int c, int d);
// decimals: decimals of the scale's labels.
void SetScaleFont(PanelHandle panel, DrawContext dc, int scale, int a, int b, int decimals, int c,
                  int d);

// ---- pages and regions --------------------------------------------------------------------
// A top-level window without close button at (x, y) of width x height pixels, titled title;
// the page object's slot 0 runs on the first paint (posted out of the paint event). 0 on
// failure.
PageHandle CreatePageWindow(const char* name, WindowHandle parent, const char* title, int a, int b,
                            int c, std::uint32_t style, int d, int x, int y, int width, int height,
                            PageCallbackObject* page);
// A chart region over the page fractions; its callback object's slot 0 runs on its first paint.
RegionHandle CreateRegion(DisplayStateRecord* record, PageHandle page, double x1, double y1,
                          double x2, double y2, int a, int b, int c, RegionCallbackObject* callback);
// Stores the procedures and marks the record initialised; returns 1.
int RegisterPageClasses(DisplayStateRecord* record, PageProc pageProc, PageProc regionProc,
                        unsigned classStyle);
ChartState* GetChartState();
int IsPageValid(PageHandle page);
WindowHandle GetPageWindow(PageHandle page);
// The text of the message area of the page's status bar (along its bottom edge, under the
// regions; the prompts), shown until replaced; nullptr or "" clears it. Setting the text
// shown again changes nothing.
void SetPageStatusText(PageHandle page, const char* text);
// The text of the page's state pane, at the status bar's right apart from the text above: a
// state the program shows while it lasts; nullptr or "" clears and hides the pane. Setting the
// text shown again changes nothing.
void SetPageStateText(PageHandle page, const char* text);
// Destroys the page window with its regions, panels and data sets.
void ClosePage(PageHandle page);
void CleanupCharts();
// Closes every page and forgets the fonts.
void ShutdownCharts(DisplayStateRecord* record, int flag);
// The modal chart-edit dialog of a region (value range, grid, series visibility and colours), a
// window of the region's page; the page is disabled while it is open.
void EditChart(RegionHandle region);
// The region whose window is w (0 if none).
RegionHandle RegionOfWindow(WindowHandle w);

// ---- the same calls under the names some applications use ---------------------------------
inline void SetChartScale(PanelHandle panel, double xMin, double yMin, double xMax, double yMax)
{
    SetChartBounds(panel, xMin, yMin, xMax, yMax);
}
inline void SetAxisOrigin(PanelHandle panel, double x, double y) { SetChartOrigin(panel, x, y); }
inline void SetChartStyle(PanelHandle panel, DrawContext dc, int what, int on, int colour)
{
    SetChartGrid(panel, dc, what, on, colour);
}
inline int CreateValueAxis(PanelHandle panel, DrawContext dc, double tick, int a, int b)
{
    return CreateValueScale(panel, dc, tick, a, b);
}
inline void SetAxisLabelFormat(PanelHandle panel, DrawContext dc, int scale, int a, int b,
                               int decimals, int c, int d)
{
    SetScaleFont(panel, dc, scale, a, b, decimals, c, d);
}

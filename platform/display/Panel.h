#pragma once
// The panel library: data sets, controls with callbacks, readouts and the trend plot of a
// chart region. Rectangles are page fractions x1, y1, x2, y2 (0..1, y down); colours are RGB
// values; control ids are small positive ints (16 bits significant). Every call on an unknown
// panel, set or id does nothing (getters return 0). Set operations never call a callback.
#include <cstdint>

#include "platform/display/DisplayTypes.h"

// ---- data sets -------------------------------------------------------------------------
// labels: count blocks of 16 characters (a block may fill all 16), or null; copied.
// history: records kept by a trend set (a minimum: the set grows to fill its chart's time
// span); 0 makes a readout set, whose pushes replace the values.
DataSetHandle CreateDataSet(const char* name, int count, const char* name2, const char* labels,
                            int history);
// Copies count doubles: appended to a trend set, replacing a readout set's values. Marks the
// panels showing the set for the next paint; draws nothing itself.
void PushRecord(DataSetHandle set, const double* values, int flag);

// ---- controls ---------------------------------------------------------------------------
// kind 0 push button (callback 1 on press, 0 on release), 1 toggle (callback 1 pressed, 0
// released). n 3 draws a lamp-like toggle; flag is accepted and ignored (buttons start released).
int CreateButton(PanelHandle panel, PanelCallback callback, int kind, int n, double x1, double y1,
                 double x2, double y2, COLORREF colour, const char* label, int flag);
// positions 2..6; labels: positions blocks of 16 characters; layout 1 side by side, 0 stacked.
// Every position starts in colour. Callback: (new position, previous position).
int CreateSwitch(PanelHandle panel, PanelCallback callback, int zero, double x1, double y1,
                 double x2, double y2, COLORREF colour, int positions, int layout,
                 const char* labels, int zero2);
// The same with labels of labelWidth characters each (16 or more; a label may fill its block),
// for a switch whose labels do not fit in 16.
int CreateSwitchWithLabelWidth(PanelHandle panel, PanelCallback callback, double x1, double y1, double x2,
                               double y2, COLORREF colour, int positions, int layout, const char* labels,
                               int labelWidth);
// Horizontal when the rectangle is wider than tall. end1 is the value at the (x1, y1) end
// (left or top), end2 at the other; either may be the larger. Values move in steps of
// resolution (wheel, drag) and divisions (click on the track). An initial value outside the
// range is kept as given (the thumb rests at the nearer end).
int CreateSlider(PanelHandle panel, PanelCallback callback, double x1, double y1, double x2,
                 double y2, COLORREF colour, double end1, double end2, double resolution,
                 double divisions, double initial);
// A numeric entry field: the user types a value and presses Enter; the callback receives the
// address of the new double. SetSliderValue / GetSliderValue work on it.
int CreateEntry(PanelHandle panel, PanelCallback callback, double x1, double y1, double x2,
                double y2, COLORREF colour, double initial, int decimals);

// index: element of the set; -1 with a series id: the column of the set's current values, one
// row per channel in the series' colours, hidden where the series hides a channel (the set may
// be another than the series plots, e.g. the plotted channels in engineering units; with no
// such set the column shows the series' own).
// flags: null, or the address of an int giving the readout's class (read once, at creation:
// 1 measured value, 2 output, 4 setpoint). style: 0, 7, 10, 12, 13, 14, 16, 17, 19 (look of
// digits and box). width in characters, decimals 0..6. frame 3: boxed in the rectangle;
// frame 0: text at (x1, y1), or a flat value box when the rectangle has an extent.
int CreateReadout(PanelHandle panel, DataSetHandle set, int index, double x1, double y1, double x2,
                  double y2, int minusOne, int zero, const int* flags, int style, int mode,
                  int width, int decimals, int series, int frame);

void SetSliderValue(PanelHandle panel, int id, double value);
void GetSliderValue(PanelHandle panel, int id, double* value);
// Switch: its position. Toggle or push button: 1 while pressed, else 0.
int GetControlState(PanelHandle panel, int id);
// Switch: show position n, or none for -1 (a selector while nothing it selects is active).
// Button: 0 shows it pressed, 1 released.
void SetControlState(PanelHandle panel, int id, int n);
// Switch: colour of position n. Button: its face colour (n ignored).
void SetControlColour(PanelHandle panel, int id, COLORREF colour, int n);

// ---- trend plot -------------------------------------------------------------------------
int CreateTimeScale(PanelHandle panel, double tick, int a, int b, int c, int d);
// Clock-of-day labels of a time scale, starting at hour:minute:second when the panel is built.
int CreateTimeLabels(PanelHandle panel, int timeScale, int a, int b, int c, int hour, int minute,
                     int second, int d, int e, int f, int g);
void ShowScale(PanelHandle panel, int scale, int a, int b);
// styles (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot), widths (pixels at the reference
// page size) and colours (palette indices 0..19): one int per channel of the set; copied.
int CreateSeries(PanelHandle panel, DataSetHandle set, double sampleInterval, double a, int b,
                 int c, const int* styles, const int* widths, const int* colours);
void AttachTimeLabels(PanelHandle panel, int labels, int series);
// Restarts the clock labels of every trend on the page at hour:minute:second for the next
// sample, as if the panels were built now: a restart of simulated time keeps the page.
void RestartTimeLabels(PageHandle page, int hour, int minute, int second);
// options: any record (ignored).
int CreateTrendPlot(PanelHandle panel, DataSetHandle set, int a, int b, const void* options, int c,
                    int d, int e);
// The same with the five options passed one by one (1, 0, 0, 0, 0).
inline int CreateTrendPlot(PanelHandle panel, DataSetHandle set, int a, int b, int option1, int option2,
                           int option3, int option4, int option5, int c, int d, int e)
{
    const int options[5] = {option1, option2, option3, option4, option5};
    return CreateTrendPlot(panel, set, a, b, options, c, d, e);
}
// Channel names of a series, each in its colour.
int CreateLegendBox(PanelHandle panel, double x1, double y1, double x2, double y2, int minusOne,
                    int zero, int background, int a, int b, int c, int series, int d);

// ---- glue ---------------------------------------------------------------------------------
void SelectPanelState(DisplayStateRecord* record);
// Controls are handled by the region window itself; kept for the glue, returns 0.
std::intptr_t HandlePanelMessage(WindowHandle window, unsigned message, std::uintptr_t wparam,
                                 std::intptr_t lparam);
void PanelClick(WindowHandle window);
// Frees the controls, readouts, charts and data sets of a page.
void ReleasePagePanels(PageHandle page);
void ShutdownPanels(DisplayStateRecord* record);

// ---- the same calls under the names some applications use ---------------------------------
inline int SetSeriesStyle(PanelHandle panel, DataSetHandle set, double sampleInterval, double a,
                          int b, int c, const int* styles, const int* widths, const int* colours)
{
    return CreateSeries(panel, set, sampleInterval, a, b, c, styles, widths, colours);
}
inline int CreateTimeAxis(PanelHandle panel, double tick, int a, int b, int c, int d)
{
    return CreateTimeScale(panel, tick, a, b, c, d);
}
inline int CreateClockLabels(PanelHandle panel, int timeScale, int a, int b, int c, int hour,
                             int minute, int second, int d, int e, int f, int g)
{
    return CreateTimeLabels(panel, timeScale, a, b, c, hour, minute, second, d, e, f, g);
}
inline void BindClockLabels(PanelHandle panel, int labels, int series)
{
    AttachTimeLabels(panel, labels, series);
}
inline void SetAxisStyle(PanelHandle panel, int scale, int a, int b) { ShowScale(panel, scale, a, b); }

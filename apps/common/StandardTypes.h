#pragma once
// Plain tables of the standard operations and the standard panel: clock
// defaults, analog channel bindings, rectangles, trend frames, slider rows,
// the places of the standard controls and their callbacks and ids. Free of
// the shell's object, so application headers may include it; the operations that use
// these tables are in StandardOps.h and StandardPanel.h.
#include <initializer_list>

#include "platform/crt/Rgb.h"
#include "platform/display/DisplayTypes.h"
#include "shell/RunControl.h"   // cShellDefaults

struct cDelayLine;

// One measured channel: value = m_dIn[channel] x span (filtered). A transmitter
// with an offset or its own range passes convert, which turns m_dIn[channel] x span
// into the raw value before the filter, or (without convert) offset and scale:
// raw value = (m_dIn[channel] x span - offset) x scale.
// The span is the channel's scale factor; it need not be a slider's span.
// A delay line hands on the reading of four exchanges earlier before the filter
// (always, or with delayOnlyFiltered only while the filter is on; the line takes
// every reading either way). A derived value is computed from the filtered value.
struct cAnalogInput {
    int channel;
    double* value;
    double span;
    double (*convert)(double scaled) = nullptr;
    double offset = 0.0;
    double scale = 1.0;
    // Filter weight of the old value for this channel; below 0: the exchange's own weight.
    double filterWeight = kExchangeWeight;
    static constexpr double kExchangeWeight = -1.0;
    cDelayLine* delay = nullptr;
    bool delayOnlyFiltered = false;
    double* derived = nullptr;
    double (*derive)(double value) = nullptr;
};

// One output channel: m_dOut[channel] = *value / span, or compute() for a value
// the application derives (an inverted solenoid, a flag), or 1.0 / 0.0 for an on/off
// output given by flag; inverted: 1 - *value / span (a valve driven the other way round).
struct cAnalogOutput {
    int channel;
    const double* value;
    double span;
    double (*compute)() = nullptr;
    const bool* flag = nullptr;
    bool inverted = false;
};

// What the common tail of UpdateDisplay recolours.
struct cDisplayTail {
    PanelHandle panel;
    int speedSlider;            // 0: none
    const int* derivButtons;    // "a/d" button per loop
    const bool* derivOnError;   // per loop
    int nLoops;
    int lagButton;              // 0: none
    int logButton;              // 0: none
    COLORREF normalColour;
    int filterButton;           // NO FILTER (MLD: DEFAULT CYCLE); 0: none
};

// A rectangle in page fractions.
struct cRect {
    double x1, y1, x2, y2;
};

// Colour placeholder in layouts: "the application's normal colour".
constexpr COLORREF kNormalColour = 0xFFFFFFFFu;

// The trend channels and picture of a panel.
struct cTrendFrame {
    int nChannels;
    const char* const* labels;   // one per channel (up to 16 characters)
    const int* colours;          // palette index per channel
    const int* styles;
    const int* widths;
    const char* picture;         // metafile drawn over the page
    int nReadoutSlots;           // size of the readout set (30 in most applications)
    // Where a panel differs from PID's: the column of current values beside the chart,
    // the legend box, the font of that column and the font the frame leaves in slot 4.
    cRect plotArea{0.032, 0.01, 0.32, 0.85};
    cRect valueColumn{0.322, 0.6, 0.358, 0.85};
    cRect legend{0.358, 0.6, 0.406, 0.85};
    int columnFontPoints = 8;
    int endFontPoints = 11;
    // Font of the time and value scales.
    int scaleFontPoints = 9;
    // Top of the value axis, for the chart bounds and the trend chart alike, and its tick.
    double valueTop = 100.0;
    // The chart window reaches this far below 0 and above valueTop, so traces on the axis
    // ends stay in sight; the axis and its ticks still run 0..valueTop.
    double windowMargin = 0.0;
    double valueTick = 10.0;
    // Candidates of the time tick (null: the standard list of TrendTimeTick).
    const double* timeTicks = nullptr;
    int nTimeTicks = 0;
    // Bottom of the value axis; the chart origin sits there, so the grid falls on
    // valueBottom + k x valueTick (a pH axis from 6.5 in steps of 0.1).
    double valueBottom = 0.0;
    int valueDecimals = 0;          // decimals of the value-scale labels
    double timeTickDivisor = 4.5;   // the time tick is chosen against span / divisor
    // Null: the column of current values beside the chart shows the trend set. Otherwise the
    // frame creates a second set here (the trend's labels and history, not plotted) and the
    // column shows it in the series' colours: e.g. the plotted channels in engineering units.
    DataSetHandle* columnSet = nullptr;
};

// Slider colours by what the slider sets, alike on every panel.
namespace slider_colour {
constexpr COLORREF kValve = RGB(102, 102, 255);
constexpr COLORREF kSetpoint = RGB(255, 0, 0);
constexpr COLORREF kMeasured = RGB(234, 234, 234);
constexpr COLORREF kGain = RGB(49, 174, 213);
constexpr COLORREF kIntegral = RGB(201, 164, 61);
constexpr COLORREF kDerivative = RGB(200, 90, 127);
constexpr COLORREF kFilter = RGB(196, 230, 28);
} // namespace slider_colour

// A further readout of a slider row: its own data set, style and place.
struct cRowReadout {
    DataSetHandle set;
    int slot;
    cRect rect;
    int style;
    int width;
    int decimals;
};

// One slider with its readout.
struct cSliderRow {
    cRect rect;
    COLORREF colour;
    double end1, end2;        // values at the (x1, y1) end and at the other
    double resolution, divisions;
    double initial;
    PanelCallback callback;
    int slot;                 // readout slot, -1: no readout
    cRect readout;
    int width;                // readout width (characters)
    int decimals;
    bool processValue;        // readout gets the process-value flags
    int* id;                  // where to keep the slider's id, or null
    // Panels with several readout sets or styles: readouts created before the
    // slider, and after it (after the row's own readout, if any).
    cRowReadout before[1] = {};
    int nBefore = 0;
    cRowReadout after[2] = {};
    int nAfter = 0;
};

constexpr int kMaxPanelLoops = 4;

struct cStandardSliderPlace {
    bool present;
    cRect rect;
    COLORREF colour;
    double end1, end2, resolution, divisions;
    int slot;
    cRect readout;
    int width, decimals;
};
struct cButtonPlace {
    bool present;
    cRect rect;
    COLORREF colour;   // kNormalColour: the application's
};

// Places of the standard controls; the defaults are the PID panel's.
struct cStandardLayout {
    COLORREF normalColour = RGB(204, 204, 255);
    cStandardSliderPlace trendSpan{.present = true, .rect = {0.263, 0.883, 0.378, 0.913}, .colour = RGB(0, 255, 0),
                                   .end1 = 10.0, .end2 = 10800.0, .resolution = 1.0, .divisions = 20.0, .slot = 9,
                                   .readout = {0.228, 0.883, 0.263, 0.913}, .width = 6, .decimals = 0};
    cStandardSliderPlace speed{.present = true, .rect = {0.263, 0.908, 0.378, 0.938}, .colour = RGB(0, 255, 0),
                               .end1 = 1.0, .end2 = 1000.0, .resolution = 0.1, .divisions = 2.0, .slot = 4,
                               .readout = {0.228, 0.908, 0.263, 0.938}, .width = 5, .decimals = 1};
    cStandardSliderPlace logInterval{.present = true, .rect = {0.263, 0.933, 0.378, 0.963}, .colour = RGB(0, 255, 0),
                                     .end1 = 1.0, .end2 = 1000.0, .resolution = 1.0, .divisions = 10.0, .slot = 20,
                                     .readout = {0.228, 0.933, 0.263, 0.963}, .width = 6, .decimals = 0};
    cStandardSliderPlace stepInterval{.present = true, .rect = {0.263, 0.958, 0.378, 0.988}, .colour = RGB(0, 255, 0),
                                      .end1 = 1.0, .end2 = 1000.0, .resolution = 1.0, .divisions = 10.0, .slot = 10,
                                      .readout = {0.228, 0.958, 0.263, 0.988}, .width = 6, .decimals = 0};
    // Panels whose value axis follows m_dTrendRange: the range slider. Its ends,
    // resolution and division come from the axis tick when it is created.
    cStandardSliderPlace trendRange{.present = false, .rect = {}, .colour = RGB(0, 255, 0), .end1 = 0.0, .end2 = 0.0,
                                    .resolution = 0.0, .divisions = 0.0, .slot = -1, .readout = {}, .width = 6,
                                    .decimals = 2};
    cButtonPlace source{true, {0.765, 0.16, 0.905, 0.2}, kNormalColour};
    int sourceLayout = 1;   // 1 side by side, 0 stacked
    bool sourceModelPlant = false;   // two positions "MODEL", "PLANT" (no ENTRY f/b)
    int nLoops = 0;
    cRect autoManual[kMaxPanelLoops] = {};
    cRect derivMode[kMaxPanelLoops] = {};
    bool clockReadouts = true;
    cRect clockHour{0.923, 0.01, 0.943, 0.04};
    cRect clockMinute{0.948, 0.01, 0.968, 0.04};
    cRect clockSecond{0.974, 0.01, 0.994, 0.04};
    cRect clockTime{0.954, 0.046, 0.994, 0.076};
    cRect clockRun{0.944, 0.082, 0.994, 0.112};
    cButtonPlace reset{true, {0.923, 0.122, 0.994, 0.182}, RGB(234, 234, 234)};
    cButtonPlace exit{true, {0.923, 0.188, 0.994, 0.248}, RGB(255, 0, 0)};
    cButtonPlace step{true, {0.923, 0.37, 0.994, 0.42}, RGB(0, 255, 0)};
    cButtonPlace stepMode{true, {0.923, 0.32, 0.994, 0.36}, kNormalColour};
    cButtonPlace lag{true, {0.379, 0.91, 0.403, 0.94}, kNormalColour};
    cButtonPlace log{true, {0.379, 0.94, 0.403, 0.97}, kNormalColour};
    cButtonPlace noFilter{true, {0.325, 0.55, 0.375, 0.59}, kNormalColour};
};

// The four shell sliders with their readouts moved across by dx (LAG and LOG stay): on a page
// whose trend strip is narrower than PID's (to x 0.322) they keep inside it, moved by
// kShellSlidersAcross.
constexpr double kShellSlidersAcross = -0.06;
constexpr void MoveShellSliders(cStandardLayout& l, double dx)
{
    for (cStandardSliderPlace* s : {&l.trendSpan, &l.speed, &l.logInterval, &l.stepInterval}) {
        s->rect.x1 += dx;
        s->rect.x2 += dx;
        s->readout.x1 += dx;
        s->readout.x2 += dx;
    }
}

// The clock readouts moved across by dx: into a clock strip that keeps a margin from the
// picture's right edge.
constexpr void MoveClock(cStandardLayout& l, double dx)
{
    for (cRect* r : {&l.clockHour, &l.clockMinute, &l.clockSecond, &l.clockTime, &l.clockRun}) {
        r->x1 += dx;
        r->x2 += dx;
    }
}

// The callbacks of the standard controls (one application's).
struct cStandardCallbackSet {
    PanelCallback reset, exit, step, stepMode, lag, log, noFilter, feedbackSource;
    PanelCallback setSpeed, setTrendSpan, setStepInterval, setLogInterval, setTrendRange;
    PanelCallback autoManual[kMaxPanelLoops];
    PanelCallback derivMode[kMaxPanelLoops];
};

// Ids the application keeps (0 for a control it lacks).
struct cStandardIds {
    int trendSpan = 0, speed = 0, logInterval = 0, stepInterval = 0, trendRange = 0;
    int source = 0;
    int autoManual[kMaxPanelLoops] = {};
    int derivMode[kMaxPanelLoops] = {};
    int reset = 0, exit = 0, step = 0, stepMode = 0, lag = 0, log = 0, noFilter = 0;
};

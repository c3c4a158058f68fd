/*
 * Builds the standard trend panel and its shell controls, and supplies the standard callbacks that
 * turn control changes into theApp state. CreateStandardPanel makes the trend and readout data
 * sets and draws the chart with its time and value scales. CreateStandardControls places the
 * sliders, the source switch, the per-loop AUTO/MANUAL and a/d controls and the shell buttons; it
 * colours each from theApp's present state and records their ids for UpdateDisplayTail. Tick
 * helpers choose round time and value steps for the chart axes and the range slider. Callbacks
 * write flags such as m_bStepMode, m_bFilter and m_dHold, which other code reads.
 */
#include "apps/common/StandardPanel.h"

#include <cmath>

#include "apps/common/LabelBlock.h"
#include "apps/common/StandardOps.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

namespace {

// Caps the trend channels at the size of the label buffer in CreateStandardPanel.
constexpr int kMaxChannels = 40;

// The source switch's colour of each position: MODEL, ENTRY, PLANT f/b.
constexpr COLORREF kSourceColours[3] = {RGB(255, 255, 0), RGB(153, 102, 255), RGB(223, 88, 230)};

// kNormalColour in a placement stands for the panel's normal colour.
COLORREF Resolve(COLORREF c, COLORREF normal) { return c == kNormalColour ? normal : c; }

// An absent slider gives id 0 and no readout.
int CreateShellSlider(PanelHandle panel, DataSetHandle readoutSet, const cStandardSliderPlace& s,
                      PanelCallback cb, double initial)
{
    if (!s.present)
        return 0;
    const int id = CreateSlider(panel, cb, s.rect.x1, s.rect.y1, s.rect.x2, s.rect.y2, s.colour, s.end1, s.end2,
                                s.resolution, s.divisions, initial);
    // A slot below 0: the panel shows the value itself (from a data set of its own).
    if (s.slot >= 0)
        CreateValueReadout(panel, readoutSet, s.slot, s.readout, s.width, s.decimals, false);
    return id;
}

// Returns 0 for an absent button; ShowPressed skips id 0, so callers need no further check.
int CreatePlacedButton(PanelHandle panel, PanelCallback cb, int kind, int n, const cButtonPlace& b,
                       COLORREF normal, const char* label, int flag)
{
    if (!b.present)
        return 0;
    return CreateButton(panel, cb, kind, n, b.rect.x1, b.rect.y1, b.rect.x2, b.rect.y2, Resolve(b.colour, normal),
                        label, flag);
}

// A toggle shown pressed in the given colour.
void ShowPressed(PanelHandle panel, int id, COLORREF colour)
{
    if (!id)
        return;
    SetControlState(panel, id, 0);
    SetControlColour(panel, id, colour, 0);
}

} // namespace

// Divides the span by 4.5 before choosing from the standard list.
double TrendTimeTick(double span) { return TrendTimeTick(span, 4.5); }

namespace {
const double kStandardTimeTicks[] = {10, 20, 30, 60, 120, 300, 600, 1200, 1800, 3000, 3600, 5400, 7200, 10800, 14400};

// Returns the first entry whose midpoint with the next exceeds quotient, or else the last entry; n
// must be at least 1. Example: span 600 over 4.5 gives 133.3; the midpoint of 60 and 120 is 90 and
// that of 120 and 300 is 210, so the tick is 120.
double TimeTickAgainst(double quotient, const double* L, int n)
{
    for (int i = 1; i < n; ++i)
        if ((L[i - 1] + L[i]) / 2 > quotient)
            return L[i - 1];
    return L[n - 1];
}
} // namespace

// A caller's own list, always with divisor 4.5.
double TrendTimeTick(double span, const double* L, int n) { return TimeTickAgainst(span / 4.5, L, n); }

double TrendTimeTick(double span, double divisor) { return TimeTickAgainst(span / divisor, kStandardTimeTicks, 15); }

double RangeValueTick(double range)
{
    // The panel's slider never goes below a tenth of a tick; a range from a garbled
    // state still gets a finite tick and bounded loops.
    if (!(range > 0.0) || !std::isfinite(range))
        return 10.0;
    // Starts at the power of ten nearest range/10, then halves or doubles until trunc(range/tick)
    // lies in 8..25, with each loop capped at 64 passes. Example: range 30 gives 10^trunc(0.977) =
    // 1, and since 30/1 = 30 exceeds 25 the tick doubles to 2. Range 100 gives 10 at once.
    double tick = std::pow(10.0, std::trunc(std::log10(range / 10.0) + 0.5));
    for (int i = 0; i < 64 && std::trunc(range / tick) < 8; ++i)
        tick /= 2;
    for (int i = 0; i < 64 && std::trunc(range / tick) > 25; ++i)
        tick *= 2;
    return tick;
}

int RangeLabelDecimals(double tick)
{
    // One decimal more than the tick's power of ten needs, and never negative. Example: tick 2
    // gives trunc(1.199) = 1, tick 10 gives 0 and tick 0.125 gives 2.
    const double d = std::trunc(1.0 - std::log10(tick) + 0.5);
    return d > 0 ? static_cast<int>(d) : 0;
}

void FollowTrendRange(cTrendFrame& frame, double range)
{
    frame.valueBottom = 0.0;
    frame.valueTop = range;
    frame.valueTick = RangeValueTick(range);
    frame.valueDecimals = RangeLabelDecimals(frame.valueTick);
    // Clearing timeTicks makes CreateStandardPanel pick the time tick from the standard list with
    // divisor 3.8.
    frame.timeTickDivisor = 3.8;
    frame.timeTicks = nullptr;
    frame.nTimeTicks = 0;
}

const int* ProcessReadoutFlags()
{
    // One flag per slot, all set to 1; the array is static, so the returned pointer stays valid.
    static const int flags[30] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    return flags;
}

int CreateValueReadout(PanelHandle panel, DataSetHandle readoutSet, int slot, const cRect& r, int width,
                       int decimals, bool processValue)
{
    // Every value readout uses style 7.
    return CreateRowReadout(panel, {readoutSet, slot, r, 7, width, decimals}, processValue);
}

void CreateStandardPanel(PanelHandle panel, DrawContext dc, const cTrendFrame& f, DataSetHandle& trendSet,
                         DataSetHandle& readoutSet)
{
    CKestrelApp& a = theApp;
    // More than 40 channels are cut to 40 so the labels fit the buffer.
    const int n = f.nChannels < kMaxChannels ? f.nChannels : kMaxChannels;
    char labels[kMaxChannels * kLabelWidth];
    FillLabelBlock(labels, f.labels, static_cast<std::size_t>(n));
    trendSet = CreateDataSet("", n, "", labels, 200);
    DataSetHandle columnSet = trendSet;
    // With columnSet, the value column reads a second set of the same shape; without it, the value
    // column reads the trend set.
    if (f.columnSet)
        columnSet = *f.columnSet = CreateDataSet("", n, "", labels, 200);
    readoutSet = CreateDataSet("", f.nReadoutSlots, "", nullptr, 0);

    LoadPagePicture(panel, dc, 0.0, 0.0, 1.0, 1.0, f.picture);
    SetPlotArea(panel, dc, f.plotArea.x1, f.plotArea.y1, f.plotArea.x2, f.plotArea.y2, 0);
    // A frame with its own tick list uses that list against the span over its divisor; otherwise
    // the standard list is used.
    const double tick = f.timeTicks && f.nTimeTicks > 0
                            ? TimeTickAgainst(a.m_dTrendSpan / f.timeTickDivisor, f.timeTicks, f.nTimeTicks)
                            : TrendTimeTick(a.m_dTrendSpan, f.timeTickDivisor);
    // windowMargin widens the drawn bounds on both sides, while the origin stays at valueBottom.
    const double bottom = f.valueBottom - f.windowMargin, top = f.valueTop + f.windowMargin;
    SetChartBounds(panel, 0.0, bottom, a.m_dTrendSpan, top);
    SetChartOrigin(panel, 0.0, f.valueBottom);
    DefineFont(0, "Arial", f.scaleFontPoints, 0);
    SetChartGrid(panel, dc, 0, 1, 15);
    const int timeScale = CreateTimeScale(panel, tick, 1, 3, 1, 0);
    const int clockLabels = CreateTimeLabels(panel, timeScale, 6, 1, 0, a.m_nClockHour, a.m_nClockMinute,
                                             a.m_nClockSecond, 0, 0, 0, 0);
    const int valueScale = CreateValueScale(panel, dc, f.valueTick, 1, 1);
    CreateTrendChart(panel, dc, timeScale, valueScale, 0.0, bottom, a.m_dTrendSpan, top, -1, 0, 1, 0);
    SetChartGrid(panel, dc, 2, 0, 8);
    ShowScale(panel, timeScale, 0, 1);
    ShowScale(panel, valueScale, 0, 1);
    DefineFont(0, "Arial", 11, 1);
    DefineFont(0, "Arial", f.scaleFontPoints, 0);
    SetScaleFont(panel, dc, valueScale, 1, 0, f.valueDecimals, 0, 0);
    DefineFont(2, "Arial", 15, 1);
    // The series reads trendSet at theApp's trend interval with the frame's styles, widths and
    // colours; the clock labels and the value column both follow it.
    const int series = CreateSeries(panel, trendSet, a.m_dTrendInterval, 0.99, 1, 0, f.styles, f.widths, f.colours);
    AttachTimeLabels(panel, clockLabels, series);
    // Passed by address as one block: five ints followed by a double.
    struct {
        int options[5];
        double value;
    } plotOptions{{1, 0, 0, 0, 0}, 0.0};
    CreateTrendPlot(panel, trendSet, 5, 1, &plotOptions, 0, 0, 0);
    DefineFont(0, "Arial", f.columnFontPoints, 0);
    const cRect& col = f.valueColumn;
    CreateReadout(panel, columnSet, -1, col.x1, col.y1, col.x2, col.y2, -1, 0, nullptr, 0, 0, 12, 2, series, 3);
    const cRect& leg = f.legend;
    CreateLegendBox(panel, leg.x1, leg.y1, leg.x2, leg.y2, -1, 0, 15, 0, 0, 0, series, 1);
    DefineFont(4, "Arial", f.endFontPoints, 1);
}

int CreateRowReadout(PanelHandle panel, const cRowReadout& r, bool processValue, int frame)
{
    return CreateReadout(panel, r.set, r.slot, r.rect.x1, r.rect.y1, r.rect.x2, r.rect.y2, -1, 0,
                         processValue ? ProcessReadoutFlags() : nullptr, r.style, 1, r.width, r.decimals, 0, frame);
}

// Each row makes its leading readouts, its slider, its value readout when slot is not negative,
// and then its trailing readouts. The slider id is written back only when the row gives a pointer.
void CreateSliderGroup(PanelHandle panel, DataSetHandle readoutSet, const cSliderRow* rows, int n)
{
    for (int i = 0; i < n; ++i) {
        const cSliderRow& r = rows[i];
        for (int k = 0; k < r.nBefore; ++k)
            CreateRowReadout(panel, r.before[k], r.processValue);
        const int id = CreateSlider(panel, r.callback, r.rect.x1, r.rect.y1, r.rect.x2, r.rect.y2, r.colour, r.end1,
                                    r.end2, r.resolution, r.divisions, r.initial);
        if (r.id)
            *r.id = id;
        if (r.slot >= 0)
            CreateValueReadout(panel, readoutSet, r.slot, r.readout, r.width, r.decimals, r.processValue);
        for (int k = 0; k < r.nAfter; ++k)
            CreateRowReadout(panel, r.after[k], r.processValue);
    }
}

void CreateStandardControls(PanelHandle panel, DataSetHandle readoutSet, const cStandardLayout& L,
                            const cStandardCallbackSet& cb, const bool* autoMode, const bool* derivOnError,
                            cStandardIds& ids)
{
    CKestrelApp& a = theApp;
    const COLORREF normal = L.normalColour;

    ids.trendSpan = CreateShellSlider(panel, readoutSet, L.trendSpan, cb.setTrendSpan, a.m_dTrendSpanReq);
    // The range slider's ends are derived from the tick of the present range: the slider runs from
    // 30 ticks down to a tenth of a tick. Example: range 100 gives tick 10, so the ends are 300
    // and 1, the resolution is 1 and the divisions fall every 10.
    if (L.trendRange.present) {
        cStandardSliderPlace range = L.trendRange;
        const double tick = RangeValueTick(a.m_dTrendRange);
        range.end1 = 30.0 * tick;
        range.end2 = tick / 10.0;
        range.resolution = tick / 10.0;
        range.divisions = tick;
        ids.trendRange = CreateShellSlider(panel, readoutSet, range, cb.setTrendRange, a.m_dTrendRangeReq);
    }
    ids.speed = CreateShellSlider(panel, readoutSet, L.speed, cb.setSpeed, a.m_dSpeed);
    ids.logInterval = CreateShellSlider(panel, readoutSet, L.logInterval, cb.setLogInterval, a.m_dLogInterval);
    ids.stepInterval = CreateShellSlider(panel, readoutSet, L.stepInterval, cb.setStepInterval, a.m_dStepInterval);
    DefineFont(0, "Arial", 8, 0);

    // sourceModelPlant selects a two-position MODEL/PLANT switch; position 1 there is PLANT and
    // takes the PLANT f/b colour.
    if (L.source.present && L.sourceModelPlant) {
        static constexpr auto kTwoLabels = LabelBlock("MODEL", "PLANT");
        const cRect& r = L.source.rect;
        ids.source = CreateSwitch(panel, cb.feedbackSource, 0, r.x1, r.y1, r.x2, r.y2, Resolve(L.source.colour, normal),
                                  2, L.sourceLayout, kTwoLabels.data(), 0);
        const int position = a.m_bPlantFb ? 1 : 0;
        SetControlState(panel, ids.source, position);
        SetControlColour(panel, ids.source, kSourceColours[a.m_bPlantFb ? 2 : 0], position);
    } else if (L.source.present) {
        static constexpr auto kSourceLabels = LabelBlock("MODEL f/b", "ENTRY f/b", "PLANT f/b");
        const cRect& r = L.source.rect;
        ids.source = CreateSwitch(panel, cb.feedbackSource, 0, r.x1, r.y1, r.x2, r.y2, Resolve(L.source.colour, normal),
                                  3, L.sourceLayout, kSourceLabels.data(), 0);
        // The three-position switch starts at the shell's present source and takes that position's
        // colour.
        const int position = FeedbackSourcePosition();
        SetControlState(panel, ids.source, position);
        SetControlColour(panel, ids.source, kSourceColours[position], position);
    }

    static constexpr auto kModeLabels = LabelBlock("AUTO", "MANUAL");
    // Loops beyond kMaxPanelLoops get no controls.
    const int nLoops = L.nLoops < kMaxPanelLoops ? L.nLoops : kMaxPanelLoops;
    for (int k = 0; k < nLoops; ++k) {
        const cRect& r = L.autoManual[k];
        ids.autoManual[k] = CreateSwitch(panel, cb.autoManual[k], 0, r.x1, r.y1, r.x2, r.y2, kModeLeft, 2, 1,
                                         kModeLabels.data(), 0);
        // Position 0 is AUTO and position 1 is MANUAL.
        const int position = autoMode[k] ? 0 : 1;
        SetControlState(panel, ids.autoManual[k], position);
        SetControlColour(panel, ids.autoManual[k], kAutoManualColours[position], position);
    }

    // These slots match those FillShellReadouts writes: 6..8 for the clock, 5 for seconds and 12
    // for the run.
    if (L.clockReadouts) {
        CreateValueReadout(panel, readoutSet, 6, L.clockHour, 2, 0, false);
        CreateValueReadout(panel, readoutSet, 7, L.clockMinute, 2, 0, false);
        CreateValueReadout(panel, readoutSet, 8, L.clockSecond, 2, 0, false);
        CreateValueReadout(panel, readoutSet, 5, L.clockTime, 6, 0, false);
        CreateValueReadout(panel, readoutSet, 12, L.clockRun, 11, 0, false);
    }

    // RESET, EXIT and STEP are made with kind 0; the buttons that are later shown pressed are made
    // with kind 1.
    ids.reset = CreatePlacedButton(panel, cb.reset, 0, 0, L.reset, normal, "RESET", 0);
    ids.exit = CreatePlacedButton(panel, cb.exit, 0, 0, L.exit, normal, "EXIT", 0);
    ids.step = CreatePlacedButton(panel, cb.step, 0, 0, L.step, normal, "STEP", 0);
    ids.stepMode = CreatePlacedButton(panel, cb.stepMode, 1, 0, L.stepMode, normal, "Step Mode", 0);
    if (a.m_bStepMode)
        ShowPressed(panel, ids.stepMode, RGB(255, 0, 0));

    for (int k = 0; k < nLoops; ++k) {
        const cRect& r = L.derivMode[k];
        // Pink normally and magenta while derivOnError is set; UpdateDisplayTail repaints these
        // same two colours.
        ids.derivMode[k] = CreateButton(panel, cb.derivMode[k], 1, 3, r.x1, r.y1, r.x2, r.y2, RGB(254, 160, 225),
                                        "a/d", 1);
        if (derivOnError[k])
            SetControlColour(panel, ids.derivMode[k], RGB(255, 0, 255), 0);
    }

    DefineFont(10, "Arial", 8, 0);
    ids.lag = CreatePlacedButton(panel, cb.lag, 1, 0, L.lag, normal, "LAG", 0);
    if (a.m_bLag)
        ShowPressed(panel, ids.lag, RGB(255, 0, 0));
    DefineFont(0, "Arial", 8, 0);
    ids.log = CreatePlacedButton(panel, cb.log, 1, 0, L.log, normal, "LOG", 0);
    if (a.m_bLogging)
        ShowPressed(panel, ids.log, RGB(255, 255, 0));
    DefineFont(0, "Arial", 8, 0);
    ids.noFilter = CreatePlacedButton(panel, cb.noFilter, 1, 0, L.noFilter, normal, "NO FILTER", 0);
    // A filter that is off shows as NO FILTER pressed.
    if (!a.m_bFilter)
        ShowPressed(panel, ids.noFilter, kNoFilterPressed);
}

// ---- switches and toggles ---------------------------------------------------------------

int MoveSwitch(PanelHandle panel, int id, int position, int previous, COLORREF leftColour, const COLORREF* colours,
               int nColours)
{
    // The position left behind is repainted in leftColour, and a position outside colours takes
    // the last colour; the index used is returned. Example: position 5 with two colours gives k =
    // 1.
    SetControlColour(panel, id, leftColour, previous);
    const int k = position >= 0 && position < nColours ? position : nColours - 1;
    SetControlColour(panel, id, colours[k], position);
    return k;
}

void ShowToggleFlag(PanelHandle panel, int id, bool pressed, COLORREF colour)
{
    // Only presses: a false flag leaves the control as it is.
    if (pressed)
        ShowPressed(panel, id, colour);
}

bool ShowToggle(PanelHandle panel, int id, std::intptr_t state, COLORREF pressed, COLORREF released)
{
    // Only state 1 counts as pressed; every other state paints the released colour.
    const bool on = state == 1;
    SetControlColour(panel, id, on ? pressed : released, 0);
    return on;
}

// ---- standard callbacks ---------------------------------------------------------------

void StandardAfterReset()
{
    // In step mode, a reset puts the next hold one step interval after the present time and asks
    // for a resync.
    if (theApp.m_bStepMode) {
        theApp.m_dHold = theApp.m_dTime + theApp.m_dStepInterval;
        theApp.m_bResync = true;
    }
}

int StandardOnExit(PanelHandle, int, std::intptr_t state)
{
    // The run log is closed before the exit request is raised.
    if (state == 1) {
        theApp.CloseRunLog();
        theApp.m_bExitRequest = true;
    }
    return 1;
}

int StandardOnStep(std::intptr_t state)
{
    // Any nonzero state advances the hold, counted from the present time, but only in step mode.
    if (state != 0 && theApp.m_bStepMode)
        theApp.m_dHold = theApp.m_dTime + theApp.m_dStepInterval;
    return 1;
}

int StandardOnStepMode(PanelHandle panel, int id, std::intptr_t state, COLORREF normal)
{
    if (ShowToggle(panel, id, state, RGB(255, 0, 0), normal)) {
        theApp.m_bStepMode = true;
        theApp.m_dHold = theApp.m_dTime + theApp.m_dStepInterval;
        theApp.m_bResync = true;
    } else {
        theApp.m_bStepMode = false;
        // Leaving step mode sets the hold to 9e99, far past any practical simulated time.
        theApp.m_dHold = 9e99;
    }
    return 1;
}

int StandardOnLag(PanelHandle panel, int id, COLORREF normal)
{
    SetControlColour(panel, id, theApp.m_bLag ? RGB(255, 0, 0) : normal, 0);
    return 1;
}

int StandardOnLog(PanelHandle panel, int id, std::intptr_t state, COLORREF normal)
{
    // The logging flag is set before the log opens and cleared only after it closes.
    if (ShowToggle(panel, id, state, RGB(255, 255, 0), normal)) {
        theApp.m_bLogging = true;
        theApp.OpenRunLog();
    } else {
        theApp.CloseRunLog();
        theApp.m_bLogging = false;
    }
    return 1;
}

int StandardOnNoFilter(PanelHandle panel, int id, std::intptr_t state, COLORREF normal)
{
    // Filtering is on exactly when the button is not shown pressed.
    theApp.m_bFilter = !ShowToggle(panel, id, state, kNoFilterPressed, normal);
    return 1;
}

void ShowFilterState(PanelHandle panel, int id, COLORREF normal)
{
    const bool pressed = !theApp.m_bFilter;
    // Nothing changes when the control already agrees with the filter flag, so calling this on
    // every update does not redraw it.
    if ((GetControlState(panel, id) == 1) == pressed)
        return;
    SetControlState(panel, id, pressed ? 0 : 1);
    SetControlColour(panel, id, pressed ? kNoFilterPressed : normal, 0);
}

int StandardOnFeedbackSource(PanelHandle panel, int id, std::intptr_t position, int previous, COLORREF normal)
{
    // The old position is repainted normal. The new one takes the colour of the source the shell
    // reports after selecting, rather than the colour of the raw position.
    SetControlColour(panel, id, normal, previous);
    const int p = static_cast<int>(position);
    SelectFeedbackSource(p);
    SetControlColour(panel, id, kSourceColours[FeedbackSourcePosition()], p);
    return 1;
}

int StandardOnModelPlantSource(PanelHandle panel, int id, std::intptr_t position, int previous, COLORREF normal)
{
    SetControlColour(panel, id, normal, previous);
    // Anything but position 1 means MODEL (source 0); position 1 means PLANT f/b (source 2).
    const int p = position == 1 ? 1 : 0;
    SelectFeedbackSource(p == 1 ? 2 : 0);
    SetControlColour(panel, id, kSourceColours[p == 1 ? 2 : 0], p);
    return 1;
}

int StandardOnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous, bool& autoMode,
                         COLORREF leftColour)
{
    // AUTO exactly when the clamped position is 0, so out-of-range positions count as MANUAL.
    autoMode = MoveSwitch(panel, id, static_cast<int>(position), previous, leftColour, kAutoManualColours, 2) == 0;
    return 1;
}

int StandardOnDerivMode(std::intptr_t state, bool& derivOnError)
{
    // Derivative acts on error unless the button state is 1.
    derivOnError = (state != 1);
    return 1;
}

int StandardOnSetSpeed(std::intptr_t value)
{
    SetSpeed(PanelDouble(value));
    return 1;
}

int StandardOnSetTrendSpan(std::intptr_t value)
{
    // Rounded to whole seconds by adding 0.5 and truncating, which rounds halves up for positive
    // values; for example, 599.6 gives 600. The wall-clock stamp records when the request came.
    theApp.m_dTrendSpanReq = static_cast<double>(static_cast<long long>(PanelDouble(value) + 0.5));
    theApp.m_dTrendSpanStamp = theApp.m_dWallElapsed;
    return 1;
}

int StandardOnSetStepInterval(std::intptr_t value)
{
    theApp.m_dStepInterval = static_cast<double>(static_cast<long long>(PanelDouble(value) + 0.5));
    return 1;
}

int StandardOnSetTrendRange(std::intptr_t value)
{
    // The range is kept unrounded, with its own wall-clock stamp.
    theApp.m_dTrendRangeReq = PanelDouble(value);
    theApp.m_dTrendRangeStamp = theApp.m_dWallElapsed;
    return 1;
}

int StandardOnSetLogInterval(std::intptr_t value)
{
    // Rounded to a whole number, like the step interval.
    theApp.m_dLogInterval = static_cast<double>(static_cast<long long>(PanelDouble(value) + 0.5));
    return 1;
}

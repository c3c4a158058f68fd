#pragma once
// The standard panel: the frame every application builds first (data sets,
// process picture, trend chart with scales, series, value column and legend),
// the shell-facing controls (shell sliders, source switch, AUTO/MANUAL and
// "a/d" per loop, clock readouts, RESET, EXIT, STEP, Step Mode, LAG, LOG,
// NO FILTER), slider groups built from tables, and the standard callbacks.
//
// Usage (in the application's CreatePanel(panel, dc)):
//   static const char* const kLabels[] = {"F0 ", "V1    ", ...};
//   cTrendFrame frame{.nChannels = 7, .labels = kLabels, .colours = kColours, .styles = kStyles,
//                     .widths = kWidths, .picture = "PID_03.wmf", .nReadoutSlots = 30};
//   CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);
//   cSliderRow rows[] = {{.rect = {0.39, 0.39, 0.405, 0.59}, .colour = RGB(102, 102, 255), .end1 = 100, .end2 = 0,
//                         .resolution = 0.1, .divisions = 5, .initial = F,
//                         .callback = &OnSetValue<&CKestrelApp::m_PID, &cPID::F>, .slot = 13, .readout = {...},
//                         .width = 5, .decimals = 2, .processValue = true, .id = &idF}, ...};
//   CreateSliderGroup(panel, m_readoutSet, rows, n);
//   cStandardLayout layout;                 // PID's places; change what differs
//   cStandardIds ids;
//   CreateStandardControls(panel, m_readoutSet, layout,
//                          cStandardCallbacks<&CKestrelApp::m_PID, RGB(204, 204, 255)>::Set(), ids);
// cStandardCallbacks<AppMember, NormalColour> needs on the application object:
// Start(bool, bool) and, for the loop controls, bool autoMode[] and bool derivOnError[].
// Include only from .cpp files (it includes shell/kestrel.h).
#include <cstdint>
#include <type_traits>

#include "apps/common/StandardTypes.h"
#include "shell/kestrel.h"



// The trend tick for a time span: the first of 10, 20, 30, 60, 120, 300, 600,
// 1200, 1800, 3000, 3600, 5400, 7200, 10800 whose mean with its successor
// exceeds span / 4.5; 14400 when none does.
double TrendTimeTick(double span);
// The same rule over a panel's own candidates (ascending): the last one when none qualifies.
double TrendTimeTick(double span, const double* candidates, int n);
// The standard candidates against span / divisor (panels that follow the value range use 3.8).
double TrendTimeTick(double span, double divisor);

// Value axes that follow the trend range R: the tick is 10^n, n = log10(R / 10) + 0.5
// cut toward zero, halved while R / tick (integer part) is below 8, then doubled while
// it is above 25 (R 12: 1; 30: 2; 50: 5; 100: 10; 1: 0.125).
double RangeValueTick(double range);
// Decimals of those labels: the integer part of 1 - log10(tick) + 0.5, at least 0.
int RangeLabelDecimals(double tick);
// The frame of such a panel: value axis 0..range with that tick and those decimals,
// time tick against span / 3.8.
void FollowTrendRange(cTrendFrame& frame, double range);


// Builds the frame: trend set (history 200), the column's own set if the frame asks for
// one, and readout set, picture, plot area, scales and grid, series with clock labels,
// trend plot, the column of current values and the legend box; ends with font slot 4 =
// Arial 11 bold.
void CreateStandardPanel(PanelHandle panel, DrawContext dc, const cTrendFrame& frame,
                         DataSetHandle& trendSet, DataSetHandle& readoutSet);

// 30 ints, all 1: the readout class of process values.
const int* ProcessReadoutFlags();

// A numeric readout of the readout set: style 7, mode 1, boxed.
int CreateValueReadout(PanelHandle panel, DataSetHandle readoutSet, int slot, const cRect& r,
                       int width, int decimals, bool processValue);

// A further readout of a slider row (frame 3, mode 1; process-value flags or none).
int CreateRowReadout(PanelHandle panel, const cRowReadout& r, bool processValue, int frame = 3);

// Creates the sliders in table order: each with its readouts before, the slider,
// its own readout, its readouts after.
void CreateSliderGroup(PanelHandle panel, DataSetHandle readoutSet, const cSliderRow* rows, int n);

// The value setters: the application member `Field` (an element `Index` of an
// array member) = the slider's new value; nothing else.
template <auto AppMember, auto Field, int Index = -1>
int OnSetValue(PanelHandle, int, std::intptr_t value, int)
{
    auto& target = theApp.*AppMember.*Field;
    if constexpr (Index >= 0)
        target[Index] = PanelDouble(value);
    else
        target = PanelDouble(value);
    return 1;
}

// ---- standard controls ---------------------------------------------------------------

// Creates the present standard controls in this order: trend-span, speed,
// log-interval and step-interval sliders with readouts, font Arial 8, source
// switch, AUTO/MANUAL switches, clock readouts, RESET, EXIT, STEP, Step Mode,
// "a/d" buttons, LAG, LOG, NO FILTER; each stateful control is set from the
// state. autoMode / derivOnError: per loop (null when nLoops is 0).
void CreateStandardControls(PanelHandle panel, DataSetHandle readoutSet, const cStandardLayout& layout,
                            const cStandardCallbackSet& callbacks, const bool* autoMode,
                            const bool* derivOnError, cStandardIds& ids);

// ---- switches and toggles ---------------------------------------------------------------

// The AUTO/MANUAL colours: position 0 AUTO, 1 MANUAL; the position left is shown in
// kModeLeft unless the application has its own switch colour.
constexpr COLORREF kAutoManualColours[2] = {RGB(255, 153, 102), RGB(65, 129, 187)};
constexpr COLORREF kModeLeft = RGB(255, 204, 0);
// NO FILTER pressed: the input filter off.
constexpr COLORREF kNoFilterPressed = RGB(255, 102, 255);

// A switch moved: the position left back in leftColour, the new one in
// colours[position] (a position beyond the table takes its last colour).
// Returns the table index of the new position.
int MoveSwitch(PanelHandle panel, int id, int position, int previous, COLORREF leftColour,
               const COLORREF* colours, int nColours);

// A toggle button pressed (state 1, shown in pressed) or released (shown in
// released). Returns whether it is pressed.
bool ShowToggle(PanelHandle panel, int id, std::intptr_t state, COLORREF pressed, COLORREF released);

// A toggle created released, shown pressed in colour when its flag is set (at creation).
void ShowToggleFlag(PanelHandle panel, int id, bool pressed, COLORREF colour);

// ---- the standard callbacks' effects (shared by every application) ----------------------

int StandardOnExit(PanelHandle panel, int id, std::intptr_t state);
int StandardOnStep(std::intptr_t state);
int StandardOnStepMode(PanelHandle panel, int id, std::intptr_t state, COLORREF normal);
int StandardOnLag(PanelHandle panel, int id, COLORREF normal);
int StandardOnLog(PanelHandle panel, int id, std::intptr_t state, COLORREF normal);
int StandardOnNoFilter(PanelHandle panel, int id, std::intptr_t state, COLORREF normal);
// NO FILTER (MLD: DEFAULT CYCLE) shown as the input filter is: pressed while it is off,
// released in normal while it is on. Changes the button only where it shows otherwise.
void ShowFilterState(PanelHandle panel, int id, COLORREF normal);
int StandardOnFeedbackSource(PanelHandle panel, int id, std::intptr_t position, int previous,
                             COLORREF normal);
// The two-position source switch: position 0 MODEL f/b, 1 PLANT f/b.
int StandardOnModelPlantSource(PanelHandle panel, int id, std::intptr_t position, int previous,
                               COLORREF normal);
int StandardOnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous, bool& autoMode,
                         COLORREF leftColour = kModeLeft);
int StandardOnDerivMode(std::intptr_t state, bool& derivOnError);
int StandardOnSetSpeed(std::intptr_t value);
int StandardOnSetTrendSpan(std::intptr_t value);
int StandardOnSetStepInterval(std::intptr_t value);
int StandardOnSetLogInterval(std::intptr_t value);
// The trend-range slider: the value as it is (not rounded) is requested and stamped;
// the page is rebuilt for it a little later.
int StandardOnSetTrendRange(std::intptr_t value);
// RESET after the application's restart: in step mode the first step interval
// of the new run is run and the controllers start at once.
void StandardAfterReset();

// AUTO/MANUAL of the flag `Field` (an element `Index` of an array member) of
// theApp.*AppMember; the position left is shown in Left.
template <auto AppMember, auto Field, int Index = -1, COLORREF Left = kModeLeft>
int OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous)
{
    auto& target = theApp.*AppMember.*Field;
    if constexpr (Index >= 0)
        return StandardOnAutoManual(panel, id, position, previous, target[Index], Left);
    else
        return StandardOnAutoManual(panel, id, position, previous, target, Left);
}

// The standard callbacks bound to one application object (theApp.*AppMember)
// and its normal colour.
template <auto AppMember, COLORREF Normal>
struct cStandardCallbacks {
    static auto& App() { return theApp.*AppMember; }

    static int OnReset(PanelHandle, int, std::intptr_t state, int)
    {
        if (state != 0)
            App().Start(false, false);
        StandardAfterReset();
        return 1;
    }
    static int OnExit(PanelHandle p, int id, std::intptr_t v, int) { return StandardOnExit(p, id, v); }
    static int OnStep(PanelHandle, int, std::intptr_t v, int) { return StandardOnStep(v); }
    static int OnStepMode(PanelHandle p, int id, std::intptr_t v, int) { return StandardOnStepMode(p, id, v, Normal); }
    static int OnLag(PanelHandle p, int id, std::intptr_t, int) { return StandardOnLag(p, id, Normal); }
    static int OnLog(PanelHandle p, int id, std::intptr_t v, int) { return StandardOnLog(p, id, v, Normal); }
    static int OnNoFilter(PanelHandle p, int id, std::intptr_t v, int) { return StandardOnNoFilter(p, id, v, Normal); }
    static int OnFeedbackSource(PanelHandle p, int id, std::intptr_t v, int prev)
    {
        return StandardOnFeedbackSource(p, id, v, prev, Normal);
    }
    static int OnModelPlantSource(PanelHandle p, int id, std::intptr_t v, int prev)
    {
        return StandardOnModelPlantSource(p, id, v, prev, Normal);
    }
    template <int Loop>
    static int OnAutoManual(PanelHandle p, int id, std::intptr_t v, int prev)
    {
        return StandardOnAutoManual(p, id, v, prev, App().autoMode[Loop]);
    }
    template <int Loop>
    static int OnDerivMode(PanelHandle, int, std::intptr_t v, int)
    {
        return StandardOnDerivMode(v, App().derivOnError[Loop]);
    }
    static int OnSetSpeed(PanelHandle, int, std::intptr_t v, int) { return StandardOnSetSpeed(v); }
    static int OnSetTrendSpan(PanelHandle, int, std::intptr_t v, int) { return StandardOnSetTrendSpan(v); }
    static int OnSetStepInterval(PanelHandle, int, std::intptr_t v, int) { return StandardOnSetStepInterval(v); }
    static int OnSetLogInterval(PanelHandle, int, std::intptr_t v, int) { return StandardOnSetLogInterval(v); }
    static int OnSetTrendRange(PanelHandle, int, std::intptr_t v, int) { return StandardOnSetTrendRange(v); }

    // All of them; nLoops AUTO/MANUAL and "a/d" callbacks (0..4).
    template <int NLoops = 0>
    static constexpr cStandardCallbackSet Set()
    {
        cStandardCallbackSet s{&OnReset, &OnExit, &OnStep, &OnStepMode, &OnLag, &OnLog, &OnNoFilter,
                               &OnFeedbackSource, &OnSetSpeed, &OnSetTrendSpan, &OnSetStepInterval,
                               &OnSetLogInterval, &OnSetTrendRange, {}, {}};
        if constexpr (NLoops > 0) { s.autoManual[0] = &OnAutoManual<0>; s.derivMode[0] = &OnDerivMode<0>; }
        if constexpr (NLoops > 1) { s.autoManual[1] = &OnAutoManual<1>; s.derivMode[1] = &OnDerivMode<1>; }
        if constexpr (NLoops > 2) { s.autoManual[2] = &OnAutoManual<2>; s.derivMode[2] = &OnDerivMode<2>; }
        if constexpr (NLoops > 3) { s.autoManual[3] = &OnAutoManual<3>; s.derivMode[3] = &OnDerivMode<3>; }
        return s;
    }
};

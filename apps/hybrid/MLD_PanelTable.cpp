/*
 * Describes MLD's panel as data, which CreatePanel builds in a single pass in table order. Each
 * trend channel gets a label, style, width and colour. One row table holds fonts, sliders,
 * readouts, buttons and switches, and text-readout lists are generated on request. Numbers that
 * depend on state are small functions of cMLD or the shell app, read once when the panel is built.
 * Readouts refer to a set (0 the trend record, 1–6 the readout sets) and a slot written by
 * UpdateTrends or UpdateDisplay, so slot numbers here must match those writers.
 */
#include "apps/hybrid/MLD_PanelTable.h"

#include <array>

#include "apps/common/LabelBlock.h"
#include "apps/common/StandardPanel.h"
#include "apps/hybrid/MLD_Callbacks.h"
#include "shell/RunControl.h"

namespace mld {

// Indexed like the channels UpdateTrends writes. 20PA and 20PB are pressures scaled by 20, and MdA
// and MdB are ten times the mode.
const char* const kTrendLabels[cMLD::kTrendChannels] = {
    "Y1   ", "FA1  ", "FA2  ", "FA3  ", "FA4  ", "YA2  ", "YAm  ", "YA4  ", "WA/T ", "20PA ", "FB1  ",
    "FB2  ", "FB3  ", "FB4  ", "YB2  ", "YBm  ", "YB4  ", "WB/T ", "20PB ", "Y3   ", "MdA",   "MdB"};
// Bed B's channels repeat bed A's colours and widths, dotted.
const int kTrendStyles[cMLD::kTrendChannels] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0};
// Compositions are drawn widest (4), amounts and pressures at 3, and flows at 2.
const int kTrendWidths[cMLD::kTrendChannels] = {2, 2, 2, 2, 2, 4, 4, 4, 3, 3, 2, 2, 2, 2, 4, 4, 4, 3, 3, 2, 4, 4};
// Colour indices: bed B's entries 10–18 repeat bed A's 1–9.
const int kTrendColours[cMLD::kTrendChannels] = {10, 9, 13, 12, 14, 12, 14, 15, 9, 13, 9,
                                           13, 12, 14, 12, 14, 15, 9, 13, 10, 14, 15};

namespace {

using Row = cPanelRow;

constexpr COLORREF kFlowRed = RGB(225, 47, 17);
constexpr COLORREF kFlowGreen = RGB(82, 162, 42);
constexpr COLORREF kShellGreen = RGB(0, 255, 0);
constexpr COLORREF kElement = RGB(255, 204, 153);
constexpr COLORREF kSourceColours[3] = {RGB(255, 255, 0), RGB(153, 102, 255), RGB(223, 88, 230)};

// ---- values read at the build ----

template <int K> double Span(const cMLD& m) { return m.IoSpan[K]; }
// Starting position of a flow gauge: the current manual flow for that valve number and bed.
template <int Valve, int Bed> double Flow(const cMLD& m) { return m.ManualFlow[Valve][Bed]; }
// Reads a cMLD field through a pointer to member, so one template serves every set point read at
// the build.
template <auto Field> double Member(const cMLD& m) { return m.*Field; }
template <auto Field> double Shell(const cMLD&) { return theApp.*Field; }
// The tank amount slider runs up to twice the reference amount.
double TankAmountTop(const cMLD& m) { return 2.0 * m.TankLRef; }
// The range slider is scaled from the tick of the current trend range: it reaches 30 ticks at its
// top and steps by a tenth of a tick, which is also its bottom. For example, a tick of 10 gives 1
// to 300 in steps of 1.
double RangeTick(const cMLD&) { return RangeValueTick(theApp.m_dTrendRange); }
double RangeTop(const cMLD& m) { return 30.0 * RangeTick(m); }
double RangeBottom(const cMLD& m) { return RangeTick(m) / 10.0; }

// ---- initial states ----

void ShowPressed(PanelHandle panel, int id, COLORREF colour)
{
    // State 0 draws the toggle pressed, in the given colour.
    SetControlState(panel, id, 0);
    SetControlColour(panel, id, colour, 0);
}

void ShowSource(const cMLD&, PanelHandle panel, int id)
{
    // The switch starts at whichever feedback source the shell reports, with one colour per
    // position.
    const int position = FeedbackSourcePosition();
    ShowSwitch(panel, id, position, kSourceColours);
}
// Position 0 is auto and 1 manual, the order of kModeALabels and kModeBLabels.
void ShowAutoA(const cMLD& m, PanelHandle panel, int id) { ShowSwitch(panel, id, m.AutoA ? 0 : 1, kAutoColours); }
void ShowAutoB(const cMLD& m, PanelHandle panel, int id) { ShowSwitch(panel, id, m.AutoB ? 0 : 1, kAutoColours); }
void ShowCombine(const cMLD& m, PanelHandle panel, int id) { ShowSwitch(panel, id, m.Combined ? 0 : 1, kCombineColours); }
void ShowPlots(const cMLD& m, PanelHandle panel, int id)
{
    // Position 0 is Kalman predictions, 1 LP predictions and 2 normal plots. Kalman is shown when
    // both flags are set.
    ShowSwitch(panel, id, m.KalmanPredPlots ? 0 : m.LpPredPlots ? 1 : 2, kPlotColours);
}
void ShowPlotBed(const cMLD& m, PanelHandle panel, int id)
{
    static constexpr COLORREF kBed[2] = {RGB(255, 0, 102), RGB(255, 200, 150)};
    // Position 1 shows the swapped overlay, in which bed B's estimate is drawn on bed A's
    // channels.
    ShowSwitch(panel, id, m.PredPlotSwap ? 1 : 0, kBed);
}
void ShowEstimatorA(const cMLD& m, PanelHandle panel, int id) { ShowSwitch(panel, id, m.KalmanA ? 0 : 1, kEstimatorColours); }
void ShowEstimatorB(const cMLD& m, PanelHandle panel, int id) { ShowSwitch(panel, id, m.KalmanB ? 0 : 1, kEstimatorColours); }
template <int Indicator> void ShowIndicator(const cMLD& m, PanelHandle panel, int id)
{
    SetControlColour(panel, id, IndicatorColour(m, Indicator), 0);
}
void ShowDefaultCycle(const cMLD&, PanelHandle panel, int id)
{
    // DEFAULT CYCLE starts pressed when the input filter is off, the case in which DecisionA runs
    // bed A's rule cycle in manual.
    if (!theApp.m_bFilter) ShowPressed(panel, id, RGB(255, 102, 255));
}
void ShowStepMode(const cMLD&, PanelHandle panel, int id)
{
    if (theApp.m_bStepMode) ShowPressed(panel, id, RGB(255, 0, 0));
}
void ShowLag(const cMLD&, PanelHandle panel, int id)
{
    if (theApp.m_bLag) ShowPressed(panel, id, RGB(255, 0, 0));
}
void ShowLog(const cMLD&, PanelHandle panel, int id)
{
    if (theApp.m_bLogging) ShowPressed(panel, id, RGB(255, 255, 0));
}
// K indexes the valve switches in table order: 0–3 for VA1–VA4, 4–7 for VB1–VB4 and 8 for VAB.
template <int K> void ShowValveRow(const cMLD& m, PanelHandle panel, int id) { ShowValveSwitch(m, K, panel, id); }

// ---- rows ----

constexpr Row Font(int slot, int points, bool bold = false)
{
    // A font row defines a font slot when its turn comes in the build and creates no control.
    return Row{.kind = Row::kFont, .fontSlot = slot, .points = points, .bold = bold};
}
// An entry gauge: 0 .. its span, step 1, page 20.
constexpr Row Gauge(cRect r, COLORREF colour, double (*span)(const cMLD&), double (*start)(const cMLD&),
                    PanelCallback cb, PanelId id = kNoId)
{
    // Both ends start at constant 0, and the span function supplies the top and the start function
    // the initial value when CreatePanel evaluates them.
    return Row{.kind = Row::kSlider, .rect = r, .colour = colour, .end1 = {0.0}, .end2 = {0.0, span}, .step = {1.0},
               .page = {20.0}, .initial = {0.0, start}, .callback = cb, .id = id};
}
constexpr Row Slider(cRect r, COLORREF colour, cNumber end1, cNumber end2, cNumber step, cNumber page, cNumber start,
                     PanelCallback cb, PanelId id = kNoId)
{
    return Row{.kind = Row::kSlider, .rect = r, .colour = colour, .end1 = end1, .end2 = end2, .step = step,
               .page = page, .initial = start, .callback = cb, .id = id};
}
constexpr Row Boxed(cRect r, int set, int slot, int width, int decimals, int style, bool mask = false)
{
    return Row{.kind = Row::kReadout, .rect = r, .readout = {set, slot, width, decimals, style, mask}};
}
// A process readout beside its gauge: style 16, framed, with the mask.
constexpr Row GaugeReadout(cRect r, int set, int slot, int decimals)
{
    // Width 6, style 16 and masked, so the value is shown only as ProcessReadoutFlags allows.
    return Boxed(r, set, slot, 6, decimals, 16, true);
}
constexpr Row Button(Row::Kind kind, cRect r, COLORREF colour, const char* label, PanelCallback cb,
                     PanelId id = kNoId, void (*show)(const cMLD&, PanelHandle, int) = nullptr)
{
    return Row{.kind = kind, .rect = r, .colour = colour, .label = label, .callback = cb, .id = id, .show = show};
}
// The button of window W: 0 MODELVIEW, K element K's.
template <int W>
constexpr Row WindowButton(cRect r, const char* label)
{
    // W 0 opens the model view, and any other W opens element W's window.
    PanelCallback open = nullptr;
    if constexpr (W == 0)
        open = &Shell::OnModelView;
    else
        open = &Shell::OnElement<W>;
    Row row = Button(Row::kToggle, r, kElement, label, open);
    // The window index tells CreatePanel to register this button with the glue's window buttons.
    row.window = W;
    return row;
}
constexpr Row Switch(cRect r, const char* labels, int positions, PanelCallback cb, PanelId id,
                     void (*show)(const cMLD&, PanelHandle, int))
{
    // Every switch gets the resting colour here. Its show callback then repaints it for its
    // starting position.
    return Row{.kind = Row::kSwitch, .rect = r, .colour = kNormal, .label = labels, .positions = positions,
               .callback = cb, .id = id, .show = show};
}
constexpr Row Texts(TextList list) { return Row{.kind = Row::kTexts, .list = list}; }

// A switch's positions follow the order of its labels, with position 0 the first. The show
// callbacks above rely on that order.
constexpr auto kSourceLabels = LabelBlock("MODEL f/b", "ENTRY f/b", "PLANT f/b");
constexpr auto kModeALabels = LabelBlock("A auto", "A manual");
constexpr auto kModeBLabels = LabelBlock("B auto", "B manual");
constexpr auto kCombineLabels = LabelBlock("A+B combined", "A+B uncombined");
constexpr auto kPlotLabels = LabelBlock("KALMAN preds", "LP preds", "normal plots");
constexpr auto kPlotBedLabels = LabelBlock("Apred->Bplot", "Bpred->Aplot");
constexpr auto kEstimatorALabels = LabelBlock("A Kalman", "A direct");
constexpr auto kEstimatorBLabels = LabelBlock("B Kalman", "B direct");
constexpr auto kVA1 = LabelBlock("VA1:1", "VA1:0");
// Valves with a P form have a third position, P, alongside open and closed.
constexpr auto kVA2 = LabelBlock("VA2:1", "VA2:0", "VA2:P");
constexpr auto kVA3 = LabelBlock("VA3:1", "VA3:0");
constexpr auto kVA4 = LabelBlock("VA4:1", "VA4:0", "VA4:P");
constexpr auto kVB1 = LabelBlock("VB1:1", "VB1:0");
constexpr auto kVB2 = LabelBlock("VB2:1", "VB2:0", "VB2:P");
constexpr auto kVB3 = LabelBlock("VB3:1", "VB3:0");
constexpr auto kVB4 = LabelBlock("VB4:1", "VB4:0", "VB4:P");
constexpr auto kVAB = LabelBlock("VAB:1", "VAB:0");

// Shared constant ends for the shell sliders: speed runs from 1 to 100, and the log and step
// intervals from 1 to 1000.
constexpr cNumber kOne{1.0};
constexpr cNumber kThousand{1000.0};

// Built top to bottom by CreatePanel, so each font row applies in the build before the rows after
// it. Each gauge is followed by its readout, set 1 slots 21–28 for the manual flows and set 0
// slots 0 and 19 for the feeds. The id fields let UpdateDisplay reach the flow, speed, lag, log,
// auto, combine, indicator and valve controls later.
const Row kRows[] = {
    Font(4, 11, true),
    Gauge({0.375, 0.07, 0.485, 0.08}, kFlowRed, &Span<2>, &Flow<1, cMLD::A>, &cMLD::OnSetFlowA1, kIdFA1),
    GaugeReadout({0.405, 0.1, 0.445, 0.12}, 1, 21, 3),
    Gauge({0.745, 0.07, 0.855, 0.08}, kFlowRed, &Span<3>, &Flow<1, cMLD::B>, &cMLD::OnSetFlowB1, kIdFB1),
    GaugeReadout({0.785, 0.1, 0.825, 0.12}, 1, 25, 2),
    Gauge({0.33, 0.245, 0.44, 0.255}, kFlowGreen, &Span<8>, &Flow<4, cMLD::A>, &cMLD::OnSetFlowA4),
    GaugeReadout({0.45, 0.24, 0.49, 0.26}, 1, 24, 2),
    Gauge({0.81, 0.245, 0.92, 0.255}, kFlowGreen, &Span<9>, &Flow<4, cMLD::B>, &cMLD::OnSetFlowB4),
    GaugeReadout({0.76, 0.24, 0.8, 0.26}, 1, 28, 2),
    Gauge({0.57, 0.215, 0.67, 0.225}, kFlowGreen, &Span<0>, &Member<&cMLD::FeedY1>, &cMLD::OnSetFeedY1, kIdY1),
    GaugeReadout({0.6, 0.175, 0.64, 0.195}, 0, 0, 2),
    Gauge({0.41, 0.875, 0.5, 0.885}, kFlowRed, &Span<2>, &Flow<2, cMLD::A>, &cMLD::OnSetFlowA2),
    GaugeReadout({0.46, 0.835, 0.5, 0.855}, 1, 22, 3),
    Gauge({0.73, 0.875, 0.82, 0.885}, kFlowRed, &Span<3>, &Flow<2, cMLD::B>, &cMLD::OnSetFlowB2),
    GaugeReadout({0.73, 0.835, 0.77, 0.855}, 1, 26, 2),
    Gauge({0.459, 0.975, 0.54, 0.985}, kFlowGreen, &Span<8>, &Flow<3, cMLD::A>, &cMLD::OnSetFlowA3),
    GaugeReadout({0.575, 0.97, 0.615, 0.99}, 1, 23, 2),
    Gauge({0.695, 0.975, 0.785, 0.985}, kFlowGreen, &Span<9>, &Flow<3, cMLD::B>, &cMLD::OnSetFlowB3),
    GaugeReadout({0.62, 0.97, 0.66, 0.99}, 1, 27, 2),
    Gauge({0.57, 0.844, 0.67, 0.854}, kFlowGreen, &Span<0>, &Member<&cMLD::FeedY3>, &cMLD::OnSetFeedY3),
    GaugeReadout({0.6, 0.897, 0.64, 0.917}, 0, 19, 2),
    Texts(TextList::kTrendValues),
    Font(1, 9),
    Texts(TextList::kAmounts),
    Font(0, 9),
    Button(Row::kToggle, {0.85, 0.5, 0.87, 0.52}, kNormal, "PO", &cMLD::OnIndicatorA1, kIdPoA, &ShowIndicator<2>),
    Button(Row::kToggle, {0.85, 0.525, 0.87, 0.545}, kNormal, "OC", &cMLD::OnIndicatorA2, kIdOcA, &ShowIndicator<0>),
    Font(0, 8),
    Texts(TextList::kPlanA),
    Font(0, 9),
    Button(Row::kToggle, {0.88, 0.5, 0.9, 0.52}, kNormal, "PO", &cMLD::OnIndicatorB1, kIdPoB, &ShowIndicator<3>),
    Button(Row::kToggle, {0.88, 0.525, 0.9, 0.545}, kNormal, "OC", &cMLD::OnIndicatorB2, kIdOcB, &ShowIndicator<1>),
    Font(0, 8),
    Texts(TextList::kPlanB),
    Slider({0.335, 0.28, 0.345, 0.4}, RGB(255, 0, 0), {100.0}, {0.0}, {0.1}, {10.0}, {0.0, &Member<&cMLD::TankYsp>},
           &cMLD::OnSetTCSP),
    Boxed({0.33, 0.41, 0.35, 0.43}, 5, 21, 5, 2, 19),
    Boxed({0.33, 0.44, 0.35, 0.46}, 5, 24, 5, 2, 14),
    Slider({0.37, 0.28, 0.38, 0.4}, RGB(0, 255, 0), {0.0, &TankAmountTop}, {0.0}, {500.0}, {5000.0},
           {0.0, &Member<&cMLD::TankLsp>}, &cMLD::OnSetTLSP),
    Boxed({0.355, 0.41, 0.395, 0.43}, 5, 22, 7, 0, 19),
    Boxed({0.355, 0.44, 0.395, 0.46}, 5, 25, 7, 0, 14),
    Slider({0.41, 0.28, 0.42, 0.4}, RGB(0, 0, 255), {0.0, &Member<&cMLD::RateRef>}, {0.0}, {1.0}, {10.0},
           {0.0, &Member<&cMLD::Rate>}, &cMLD::OnSetRate),
    Boxed({0.4, 0.41, 0.43, 0.43}, 5, 23, 6, 1, 19),
    Font(0, 9, true),
    Slider({0.263, 0.883, 0.378, 0.913}, kShellGreen, {10.0}, {0.0, &Member<&cMLD::TrendSpanMax>}, {1.0}, {20.0},
           {0.0, &Shell<&CKestrelApp::m_dTrendSpanReq>}, &Shell::OnSetTrendSpan),
    Boxed({0.228, 0.883, 0.263, 0.913}, 1, 9, 6, 0, 7),
    Slider({0.335, 0.01, 0.34, 0.11}, kShellGreen, {0.0, &RangeTop}, {0.0, &RangeBottom}, {0.0, &RangeBottom},
           {0.0, &RangeTick},
           {0.0, &Shell<&CKestrelApp::m_dTrendRangeReq>}, &Shell::OnSetTrendRange),
    Boxed({0.325, 0.12, 0.355, 0.14}, 2, 0, 5, 2, 10),
    Slider({0.263, 0.908, 0.378, 0.938}, kShellGreen, kOne, {100.0}, {0.1}, {2.0}, {0.0, &Shell<&CKestrelApp::m_dSpeed>},
           &Shell::OnSetSpeed, kIdSpeed),
    Boxed({0.228, 0.908, 0.263, 0.938}, 1, 4, 5, 1, 7),
    Slider({0.263, 0.933, 0.378, 0.963}, kShellGreen, kOne, kThousand, {1.0}, {10.0},
           {0.0, &Shell<&CKestrelApp::m_dLogInterval>}, &Shell::OnSetLogInterval),
    Boxed({0.228, 0.933, 0.263, 0.963}, 1, 20, 6, 0, 7),
    Slider({0.263, 0.958, 0.378, 0.988}, kShellGreen, kOne, kThousand, {1.0}, {10.0},
           {0.0, &Shell<&CKestrelApp::m_dStepInterval>}, &Shell::OnSetStepInterval),
    Boxed({0.228, 0.958, 0.263, 0.988}, 1, 10, 6, 0, 7),
    Font(0, 8),
    Switch({0.92, 0.3, 0.98, 0.39}, kSourceLabels.data(), 3, &Shell::OnFeedbackSource, kNoId, &ShowSource),
    Switch({0.92, 0.49, 0.98, 0.55}, kModeALabels.data(), 2, &cMLD::OnAutoManualA, kIdAutoA, &ShowAutoA),
    Switch({0.92, 0.58, 0.98, 0.64}, kModeBLabels.data(), 2, &cMLD::OnAutoManualB, kIdAutoB, &ShowAutoB),
    Switch({0.92, 0.67, 0.98, 0.73}, kCombineLabels.data(), 2, &cMLD::OnCombineBeds, kIdCombine, &ShowCombine),
    Font(0, 8),
    Switch({0.86, 0.41, 0.92, 0.47}, kPlotLabels.data(), 3, &cMLD::OnPredictionPlots, kNoId, &ShowPlots),
    Font(0, 8),
    Switch({0.92, 0.41, 0.98, 0.47}, kPlotBedLabels.data(), 2, &cMLD::OnPredictionPlotBed, kNoId, &ShowPlotBed),
    Switch({0.836, 0.82, 0.871, 0.87}, kEstimatorALabels.data(), 2, &cMLD::OnEstimatorA, kNoId, &ShowEstimatorA),
    Switch({0.88, 0.82, 0.915, 0.87}, kEstimatorBLabels.data(), 2, &cMLD::OnEstimatorB, kNoId, &ShowEstimatorB),
    Font(0, 7),
    WindowButton<0>({0.85, 0.335, 0.895, 0.365}, "MODELVIEW"),
    Font(0, 5),
    // DEFAULT CYCLE: pressed, the input filter is off and bed A in manual follows the default cycle.
    Button(Row::kToggle, {0.85, 0.29, 0.895, 0.32}, kNormal, "DEFAULT CYCLE", &Shell::OnNoFilter, kIdDefaultCycle,
           &ShowDefaultCycle),
    Font(0, 9),
    Boxed({0.923, 0.01, 0.943, 0.04}, 1, 6, 2, 0, 7),
    Boxed({0.948, 0.01, 0.968, 0.04}, 1, 7, 2, 0, 7),
    Boxed({0.974, 0.01, 0.994, 0.04}, 1, 8, 2, 0, 7),
    Boxed({0.954, 0.046, 0.994, 0.076}, 1, 5, 6, 0, 7),
    Boxed({0.944, 0.082, 0.994, 0.112}, 1, 12, 11, 0, 7),
    Button(Row::kPush, {0.923, 0.77, 0.994, 0.82}, RGB(234, 234, 234), "RESET", &Shell::OnReset),
    Button(Row::kPush, {0.923, 0.83, 0.994, 0.88}, RGB(255, 0, 0), "EXIT", &Shell::OnExit),
    Font(0, 7),
    Button(Row::kPush, {0.923, 0.94, 0.994, 0.99}, kShellGreen, "STEP", &Shell::OnStep),
    Button(Row::kToggle, {0.923, 0.89, 0.994, 0.93}, kNormal, "Step Mode", &Shell::OnStepMode, kNoId, &ShowStepMode),
    Font(10, 9),
    Button(Row::kToggle, {0.379, 0.91, 0.403, 0.94}, kNormal, "LAG", &Shell::OnLag, kIdLag, &ShowLag),
    Font(0, 9),
    Button(Row::kToggle, {0.379, 0.94, 0.403, 0.97}, kNormal, "LOG", &Shell::OnLog, kIdLog, &ShowLog),
    Font(0, 8),
    WindowButton<1>({0.605, 0.09, 0.625, 0.115}, "e1"),
    WindowButton<2>({0.605, 0.41, 0.625, 0.435}, "e2"),
    WindowButton<3>({0.605, 0.51, 0.625, 0.535}, "e3"),
    WindowButton<4>({0.605, 0.61, 0.625, 0.635}, "e4"),
    Switch({0.58, 0.24, 0.605, 0.275}, kVA1.data(), 2, &cMLD::OnValveA1, kIdVA1, &ShowValveRow<0>),
    Switch({0.47, 0.665, 0.495, 0.718}, kVA2.data(), 3, &cMLD::OnValveA2, kIdVA2, &ShowValveRow<1>),
    Switch({0.52, 0.93, 0.545, 0.965}, kVA3.data(), 2, &cMLD::OnValveA3, kIdVA3, &ShowValveRow<2>),
    Switch({0.44, 0.27, 0.465, 0.323}, kVA4.data(), 3, &cMLD::OnValveA4, kIdVA4, &ShowValveRow<3>),
    Switch({0.635, 0.24, 0.66, 0.275}, kVB1.data(), 2, &cMLD::OnValveB1, kIdVB1, &ShowValveRow<4>),
    Switch({0.74, 0.665, 0.765, 0.718}, kVB2.data(), 3, &cMLD::OnValveB2, kIdVB2, &ShowValveRow<5>),
    Switch({0.69, 0.93, 0.715, 0.965}, kVB3.data(), 2, &cMLD::OnValveB3, kIdVB3, &ShowValveRow<6>),
    Switch({0.77, 0.27, 0.795, 0.323}, kVB4.data(), 3, &cMLD::OnValveB4, kIdVB4, &ShowValveRow<7>),
    Switch({0.606, 0.805, 0.631, 0.84}, kVAB.data(), 2, &cMLD::OnValveAB, kIdVAB, &ShowValveRow<8>),
};

// ---- text readout lists ----

constexpr cTextReadout At(int set, int slot, double x, double y, int width, int decimals, int style)
{
    // Text readouts are always masked. CreatePanel places them at a point with a zero-size
    // rectangle and no frame.
    return {{set, slot, width, decimals, style, true}, x, y};
}

// Trend-set values drawn over the equipment, plus a few set 1 values of both beds.
void TrendValues(std::vector<cTextReadout>& out)
{
    // Trend-set slots over their equipment: flows and compositions of both beds.
    static constexpr struct { int slot; double x, y; } kTrend[] = {
        {1, 0.455, 0.105}, {2, 0.42, 0.79},  {3, 0.57, 0.682},  {4, 0.49, 0.155},  {5, 0.42, 0.75},
        {7, 0.34, 0.155},  {9, 0.395, 0.505}, {10, 0.745, 0.105}, {11, 0.77, 0.79}, {12, 0.62, 0.682},
        {13, 0.7, 0.155},  {14, 0.77, 0.75}, {16, 0.84, 0.155}, {18, 0.805, 0.505}};
    // Width 6 and 2 decimals, in style 19 like the set point readouts.
    for (const auto& t : kTrend) out.push_back(At(0, t.slot, t.x, t.y, 6, 2, 19));
    out.push_back(At(1, 29, 0.57, 0.75, 6, 2, 19));    // BedPSpare, A and B
    out.push_back(At(1, 30, 0.62, 0.75, 6, 2, 19));
    out.push_back(At(0, 6, 0.395, 0.472, 6, 2, 19));   // YAm, YBm (below the product tank)
    out.push_back(At(0, 15, 0.805, 0.445, 6, 2, 19));
    out.push_back(At(1, 16, 0.517, 0.45, 7, 0, 12));   // TotAds, A and B
    out.push_back(At(1, 17, 0.682, 0.45, 7, 0, 12));
}

// Pairs of set 2 totals drawn one above the other: the first eight pairs are the valve amounts of
// both beds (slots 1–16), and the last two are the gas totals (17–20).
void Amounts(std::vector<cTextReadout>& out)
{
    // Pairs of set 2: the A amount (style 7) above the non-A amount (style 17) of each valve,
    // then the gas totals of each bed.
    static constexpr struct { int first, second; double x, y; } kPairs[] = {
        {1, 5, 0.565, 0.08},  {2, 6, 0.411, 0.93},   {3, 7, 0.475, 0.939},  {4, 8, 0.325, 0.192},
        {9, 13, 0.631, 0.08}, {10, 14, 0.825, 0.88}, {11, 15, 0.725, 0.939}, {12, 16, 0.877, 0.192},
        {17, 18, 0.523, 0.48}, {19, 20, 0.688, 0.48}};
    for (const auto& p : kPairs) {
        out.push_back(At(2, p.first, p.x, p.y, 6, 0, 7));
        // The second value sits 0.013 lower. For example, pair {1, 5} at 0.08 puts slot 5 at
        // 0.093.
        out.push_back(At(2, p.second, p.x, p.y + 0.013, 6, 0, 17));
    }
}

// The four rows of the mode counters and the duration history.
constexpr double kCounterRows[4] = {0.928, 0.944, 0.96, 0.976};

// A bed's plan column: NoPlan and the modes of the plan, the predicted end totals, the
// decision, the mode counters; bed A also the duration history.
void PlanColumn(std::vector<cTextReadout>& out, bool bedA)
{
    // Bed A reads set 4, which UpdateDisplay fills with NoPlan, the plan and the end values, and
    // bed B reads set 3.
    const int planSet = bedA ? 4 : 3;
    const double x = bedA ? 0.86 : 0.88;
    out.push_back(At(planSet, 0, x, 0.566, 2, 0, 17));
    out.push_back(At(planSet, 1, x, 0.583, 2, 0, 17));
    // Slots 2–10 run down from 0.601 to 0.689 in steps of 0.011, just under slot 1 at 0.583.
    for (int slot = 2; slot <= 10; ++slot) out.push_back(At(planSet, slot, x, 0.59 + 0.011 * (slot - 1), 2, 0, 17));
    for (int slot = 21; slot <= 28; ++slot)
        out.push_back(At(planSet, slot, bedA ? 0.84 : 0.88, 0.7 + 0.012 * (slot - 20), 7, 0, 17));
    const int decision = bedA ? 21 : 24;
    // Set 2 slots 21–23 hold bed A's decision and 24–26 bed B's, as UpdateDisplay stores them in
    // reverse.
    for (int k = 0; k < 3; ++k) out.push_back(At(2, decision + k, x, 0.88 + 0.016 * k, 2, 0, 17));
    // Mode counters of the current and of the last visit, side by side.
    const int counters = bedA ? 1 : 11;
    const double xNow = x, xLast = bedA ? 0.84 : 0.9;
    for (int k = 0; k < 4; ++k) out.push_back(At(5, counters + k, xNow, kCounterRows[k], 2, 0, 17));
    for (int k = 0; k < 4; ++k) out.push_back(At(5, counters + 4 + k, xLast, kCounterRows[k], 2, 0, 17));
    if (!bedA) return;
    for (int j = 1; j <= 4; ++j)
        for (int k = 1; k <= 4; ++k)
            out.push_back(At(6, 4 * (j - 1) + k, 0.84 - 0.012 * (5 - k), 0.928 + 0.016 * (j - 1), 2, 0, 17));
}

}  // namespace

// Exposes the whole row table in order. CreatePanel iterates it once per build.
std::span<const cPanelRow> PanelRows() { return kRows; }

// Builds a fresh list on each call. kNone yields an empty list, so its row creates nothing.
std::vector<cTextReadout> TextReadouts(TextList list)
{
    std::vector<cTextReadout> out;
    switch (list) {
    case TextList::kTrendValues: TrendValues(out); break;
    case TextList::kAmounts: Amounts(out); break;
    case TextList::kPlanA: PlanColumn(out, true); break;
    case TextList::kPlanB: PlanColumn(out, false); break;
    case TextList::kNone: break;
    }
    return out;
}

}  // namespace mld

/*
 * Runs a residence-time exercise with no controller. Three INJECT buttons request tracer pulses at
 * three inputs of a step-response model. Step turns pending requests into one shared pulse and
 * advances the model to give the conductivity Cond. Each full restart sets up the model again from
 * "Reactor_Response.txt", and Destroy frees it. ExchangeIO reads Cond back through the
 * conductivity scaling, and the log, trend and display methods read the same members.
 */
#include "apps/single_loop/RTD.h"

#include "apps/common/LogColumns.h"
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"

namespace {

constexpr COLORREF kNormal = RGB(204, 204, 255);
constexpr COLORREF kInject = RGB(255, 80, 80);
constexpr COLORREF kInjectPressed = RGB(255, 255, 0);
constexpr cShellDefaults kDefaults{.speed = 10.0, .trendSpan = 600.0, .stepInterval = 10.0, .logInterval = 5.0,
                                   .trendInterval = 1.0, .step = 0.5, .ioInterval = 1.0};
constexpr int kModelN = 24;
constexpr double kModelTs = 20.0;
constexpr int kSubStepConstant = 10;
constexpr double kFilterWeight = 0.5;

constexpr const char* kLabels[] = {"Injection ", "Cond  "};
constexpr int kColours[] = {14, 12};
constexpr int kStyles[] = {0, 0};
constexpr int kWidths[] = {3, 3};

// The static callbacks get no object argument, so they reach the state through the application's
// RTD member.
cRTD& App() { return theApp.m_RTD; }

using Callbacks = cStandardCallbacks<&CKestrelApp::m_RTD, kNormal>;

// The conductivity transmitter: 0.15 of the input range is full scale, with an offset of 2.
double ConductivityFromInput(double scaled) { return scaled / 0.15 - 2.0; }

// point is the injection index 0..2, fixed by OnInject1..3. This callback only sets a request and
// never clears one; Step clears all requests when the pulse ends.
int OnInject(PanelHandle panel, int id, std::intptr_t state, int point)
{
    // Released, the request stays until the step has injected.
    if (ShowToggle(panel, id, state, kInjectPressed, kInject))
        App().injectionRequest[point] = true;
    return 1;
}

cStandardLayout Layout()
{
    cStandardLayout l;
    l.normalColour = kNormal;
    l.logInterval.rect = {0.263, 0.933, 0.378, 0.958};
    l.source = {true, {0.5, 0.95, 0.7, 0.99}, kNormalColour};
    l.reset = {true, {0.923, 0.79, 0.994, 0.842}, RGB(234, 234, 234)};
    l.exit = {true, {0.923, 0.85, 0.994, 0.898}, RGB(255, 0, 0)};
    l.step = {true, {0.85, 0.95, 0.91, 0.99}, RGB(0, 255, 0)};
    l.stepMode = {true, {0.77, 0.95, 0.84, 0.99}, kNormalColour};
    l.lag = {true, {0.4, 0.95, 0.43, 0.99}, kNormalColour};
    l.log = {true, {0.45, 0.95, 0.48, 0.99}, kNormalColour};
    l.noFilter = {true, {0.92, 0.95, 0.99, 0.99}, kNormalColour};
    return l;
}

} // namespace

void cRTD::Construct()
{
    m_pTitle = "RTD : Residence Time Distribution practical";
}

void cRTD::Destroy()
{
    model.Free();
}

int cRTD::OnInject1(PanelHandle panel, int id, std::intptr_t state, int) { return OnInject(panel, id, state, 0); }
int cRTD::OnInject2(PanelHandle panel, int id, std::intptr_t state, int) { return OnInject(panel, id, state, 1); }
int cRTD::OnInject3(PanelHandle panel, int id, std::intptr_t state, int) { return OnInject(panel, id, state, 2); }

void cRTD::Start(bool rebuildOnly, bool firstTime)
{
    // No controller: a rebuild of coefficients has nothing to do.
    if (rebuildOnly)
        return;
    // Shell defaults are set only on the first start. Every full restart then resets the shell
    // state, the values below and the model.
    if (firstTime)
        StartFirstTime(kDefaults, m_trendSet, m_readoutSet);
    StartRestart(kDefaults);

    // Cond starts at 10 and no injection is pending.
    span = 100.0;
    trendSpanSliderTop = 10800.0;
    Injection = 0.0;
    Cond = 10.0;
    for (bool& r : injectionRequest)
        r = false;
    redrawAll = true;
    // The model is set up, then filled from the response file, then the impulses are built from
    // the responses just read.
    model.Setup(kModelN, kPoints, 0, 1, kModelTs, kSubStepConstant);
    model.ReadResponseFile("Reactor_Response.txt");
    model.BuildImpulses();
}

void cRTD::Step()
{
    CKestrelApp& a = theApp;
    // Cond first takes the model's present output.
    model.LoadOutputs(&Cond);

    // One pulse at a time: a press during a pulse joins it for its remaining time.
    const bool requested = injectionRequest[0] || injectionRequest[1] || injectionRequest[2];
    if (requested) {
        // A new pulse starts only when none is running (Injection is 0). Otherwise pulseStart is
        // kept, so a later press shares the running pulse's end.
        if (Injection == 0.0)
            pulseStart = a.m_dTime;
        // While the pulse is younger than kPulseLength it has height kPulseHeight. On the first
        // Step past that, the pulse ends and every request is cleared at once, including those
        // that joined late.
        if (a.m_dTime - pulseStart < kPulseLength) {
            Injection = kPulseHeight;
        } else {
            Injection = 0.0;
            for (bool& r : injectionRequest)
                r = false;
        }
    }
    // Only points with a pending request receive the pulse; the rest get 0.
    for (int j = 0; j < kPoints; ++j)
        injectionInputs[j] = injectionRequest[j] ? Injection : 0.0;

    // On the first step the model is initialised from these inputs.
    if (a.m_bFirstStep) {
        model.Initialise(injectionInputs);
        a.m_bFirstStep = false;
    }

    double* const outputs[1] = {&Cond};
    // The model is advanced from model time up to m_dTime with the feedback flag and span, and its
    // single output is written into Cond.
    model.Advance(a.m_dModelTime, a.m_dTime, a.m_bModelFb, injectionInputs, outputs, &span);
}

void cRTD::ExchangeIO()
{
    // Cond is read through ConductivityFromInput, so a scaled input of 15 gives 15 / 0.15 − 2 =
    // 98. There is no analog output.
    const cAnalogInput in[1] = {{0, &Cond, span, &ConductivityFromInput}};
    ExchangeStandardIO(1, 0, in, 1, nullptr, 0, kFilterWeight);
}

namespace {

// The run log's columns at the present values.
auto LogColumns(const cRTD& x)
{
    // The logged conductivity is the model's own output modelOutputs[0], not Cond.
    const cLogColumn c[] = {
        {"     Cond", x.model.modelOutputs[0], " %12.3f"},
        {"         Injection", x.Injection, " %12.3f"},
    };
    return WithClockColumns(c);
}

} // namespace

void cRTD::PrintHeader(FILE* log)
{
    WriteLogHeader(log, LogColumns(*this));
}

void cRTD::PrintLine(FILE* log)
{
    WriteLogLine(log, LogColumns(*this));
}

void cRTD::UpdateTrends()
{
    // The order Injection, Cond matches kLabels.
    PushValues(m_trendSet, trendRecord, Injection, Cond);
}

void cRTD::UpdateDisplay()
{
    // Only the shell's readouts are shown; there are none of its own.
    FillShellReadouts(readoutRecord);
    PushRecord(m_readoutSet, readoutRecord, 0);
    // With no loop, no derivative flags are passed.
    UpdateDisplayTail(m_hPanel, idStandard, nullptr, 0, kNormal, redrawAll);
}

void cRTD::CreatePanel(PanelHandle panel, DrawContext dc)
{
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "RTD_04.wmf", kReadoutSlots};
    frame.scaleFontPoints = 7;
    frame.valueColumn = {0.32, 0.75, 0.37, 0.85};
    frame.legend = {0.368, 0.75, 0.44, 0.85};
    frame.columnFontPoints = 8;
    frame.endFontPoints = 8;
    CreateStandardPanel(panel, dc, frame, m_trendSet, m_readoutSet);

    DefineFont(0, "Arial", 8, 0);
    cStandardLayout layout = Layout();
    layout.trendSpan.end2 = trendSpanSliderTop;
    // No autoMode or derivOnError pointers are passed, as there is no loop.
    CreateStandardControls(panel, m_readoutSet, layout, Callbacks::Set(), nullptr, nullptr, idStandard);

    DefineFont(0, "Arial", 6, 0);
    // Button n calls OnInjectn, which requests point n − 1.
    idInject[0] = CreateButton(panel, &cRTD::OnInject1, 0, 0, 0.605, 0.08, 0.655, 0.12, kInject, "INJECT", 0);
    idInject[1] = CreateButton(panel, &cRTD::OnInject2, 0, 0, 0.573, 0.725, 0.623, 0.765, kInject, "INJECT", 0);
    idInject[2] = CreateButton(panel, &cRTD::OnInject3, 0, 0, 0.695, 0.725, 0.745, 0.765, kInject, "INJECT", 0);
}

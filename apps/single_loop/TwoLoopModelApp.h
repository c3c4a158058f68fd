#pragma once
// The shape of the PID and PII applications: two PID loops on a step-response
// plant model of two valves and one disturbance driving two outputs. Loop 1
// holds output 1 at its setpoint by moving V1, loop 2 holds output 2 by moving
// V2. Everything that differs between the applications (names, defaults,
// tunings, model file and interval, log headers, trend channels, panel layout,
// normal colour, callbacks) is in its cTwoLoopTable; the application class
// derives from this one and only picks its table in Construct.
#include <cstdio>

#include "apps/common/LogColumns.h"
#include "apps/single_loop/ModelLoops.h"

// Indices of the sliders of a two-loop panel, in creation order.
enum eTwoLoopSlider {
    kSliderDist, kSliderV1, kSliderV2, kSliderSp1, kSliderSp2, kSliderPv1, kSliderPv2,
    kSliderKc1, kSliderKc2, kSliderTi1, kSliderTi2, kSliderTd1, kSliderTd2, kSliderTf1, kSliderTf2,
    kTwoLoopSliders
};

struct cTwoLoopSliders {
    cSliderRow row[kTwoLoopSliders];   // callback, initial and id are filled at creation
};

// The PID panel's sliders: the template that the other two-loop panels change.
constexpr cTwoLoopSliders TemplateSliders()
{
    using namespace slider_colour;
    return {{
        // disturbance, V1, V2, setpoint 1, setpoint 2, measurement 1, measurement 2
        {.rect = {0.39, 0.39, 0.405, 0.59}, .colour = kValve, .end1 = 100, .end2 = 0, .resolution = 0.1, .divisions = 5,
         .initial = 0, .callback = nullptr, .slot = 13, .readout = {0.448, 0.53, 0.498, 0.57}, .width = 5,
         .decimals = 2, .processValue = true, .id = nullptr},
        {.rect = {0.73, 0.02, 0.745, 0.26}, .colour = kValve, .end1 = 100, .end2 = 0, .resolution = 0.1, .divisions = 5,
         .initial = 0, .callback = nullptr, .slot = 14, .readout = {0.65, 0.285, 0.7, 0.325}, .width = 5, .decimals = 2,
         .processValue = true, .id = nullptr},
        {.rect = {0.975, 0.45, 0.99, 0.69}, .colour = kValve, .end1 = 100, .end2 = 0, .resolution = 0.1, .divisions = 5,
         .initial = 0, .callback = nullptr, .slot = 15, .readout = {0.78, 0.585, 0.83, 0.625}, .width = 5,
         .decimals = 2, .processValue = true, .id = nullptr},
        {.rect = {0.33, 0.01, 0.345, 0.25}, .colour = kSetpoint, .end1 = 100, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = 0, .callback = nullptr, .slot = 18, .readout = {0.422, 0.13, 0.472, 0.17},
         .width = 5, .decimals = 2, .processValue = true, .id = nullptr},
        {.rect = {0.33, 0.29, 0.345, 0.53}, .colour = kSetpoint, .end1 = 100, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = 0, .callback = nullptr, .slot = 19, .readout = {0.422, 0.295, 0.472, 0.335},
         .width = 5, .decimals = 2, .processValue = true, .id = nullptr},
        {.rect = {0.35, 0.01, 0.365, 0.25}, .colour = kMeasured, .end1 = 100, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = 0, .callback = nullptr, .slot = 16, .readout = {0.492, 0.13, 0.542, 0.17},
         .width = 5, .decimals = 2, .processValue = true, .id = nullptr},
        {.rect = {0.35, 0.29, 0.365, 0.53}, .colour = kMeasured, .end1 = 100, .end2 = 0, .resolution = 0.1,
         .divisions = 5, .initial = 0, .callback = nullptr, .slot = 17, .readout = {0.492, 0.295, 0.542, 0.335},
         .width = 5, .decimals = 2, .processValue = true, .id = nullptr},
        // Kc, Ti, Td, Tf of loops 1 and 2
        {.rect = {0.42, 0.715, 0.45, 0.895}, .colour = kGain, .end1 = 20, .end2 = 0, .resolution = 0.001,
         .divisions = 0.5, .initial = 0, .callback = nullptr, .slot = 0, .readout = {0.419, 0.9, 0.451, 0.93},
         .width = 5, .decimals = 2, .processValue = false, .id = nullptr},
        {.rect = {0.54, 0.715, 0.57, 0.895}, .colour = kGain, .end1 = 0, .end2 = -100, .resolution = 1, .divisions = 10,
         .initial = 0, .callback = nullptr, .slot = 1, .readout = {0.539, 0.9, 0.571, 0.93}, .width = 5, .decimals = 0,
         .processValue = false, .id = nullptr},
        {.rect = {0.46, 0.715, 0.49, 0.895}, .colour = kIntegral, .end1 = 500, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = 0, .callback = nullptr, .slot = 2, .readout = {0.459, 0.9, 0.491, 0.93},
         .width = 5, .decimals = 0, .processValue = false, .id = nullptr},
        {.rect = {0.58, 0.715, 0.61, 0.895}, .colour = kIntegral, .end1 = 200, .end2 = 0, .resolution = 1,
         .divisions = 10, .initial = 0, .callback = nullptr, .slot = 3, .readout = {0.579, 0.9, 0.611, 0.93},
         .width = 5, .decimals = 0, .processValue = false, .id = nullptr},
        {.rect = {0.5, 0.715, 0.53, 0.895}, .colour = kDerivative, .end1 = 20, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = 0, .callback = nullptr, .slot = 24, .readout = {0.499, 0.9, 0.531, 0.93},
         .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.62, 0.715, 0.65, 0.895}, .colour = kDerivative, .end1 = 20, .end2 = 0, .resolution = 0.1,
         .divisions = 1, .initial = 0, .callback = nullptr, .slot = 25, .readout = {0.619, 0.9, 0.651, 0.93},
         .width = 5, .decimals = 3, .processValue = false, .id = nullptr},
        {.rect = {0.45, 0.965, 0.505, 0.99}, .colour = kFilter, .end1 = 0.01, .end2 = 0.49, .resolution = 0.01,
         .divisions = 0.1, .initial = 0, .callback = nullptr, .slot = 11, .readout = {0.42, 0.962, 0.445, 0.99},
         .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
        {.rect = {0.565, 0.965, 0.62, 0.99}, .colour = kFilter, .end1 = 0.01, .end2 = 0.49, .resolution = 0.01,
         .divisions = 0.1, .initial = 0, .callback = nullptr, .slot = 23, .readout = {0.535, 0.962, 0.56, 0.99},
         .width = 3, .decimals = 2, .processValue = false, .id = nullptr},
    }};
}

// The PID panel's standard controls with the two loops' switches and "a/d" buttons.
constexpr cStandardLayout TemplateLayout()
{
    cStandardLayout l;
    l.nLoops = 2;
    l.autoManual[0] = {0.44, 0.18, 0.525, 0.21};
    l.autoManual[1] = {0.44, 0.345, 0.525, 0.375};
    l.derivMode[0] = {0.505, 0.965, 0.528, 0.99};
    l.derivMode[1] = {0.62, 0.965, 0.643, 0.99};
    return l;
}

// The panel callbacks of one application: the value setters in slider order
// and the standard ones.
struct cTwoLoopCallbacks {
    PanelCallback setters[kTwoLoopSliders];
    cStandardCallbackSet standard;
};

struct cTwoLoopTable {
    const char* title;
    COLORREF normalColour;
    cShellDefaults defaults;
    // first-time tunings of loops 1 and 2
    double Kc[2], Ti[2], Td[2], Tf[2];
    bool derivOnError[2];
    // restart values
    double dist;        // disturbance
    double setpoint[2];
    double meas[2];
    double V1, V2;
    // plant model
    const char* responseFile;
    double Ts;          // model interval, s (N 24, sub-step constant 10)
    // run log: headers of the columns after the clock (measurements 1 and 2, V1, V2,
    // disturbance, setpoints 1 and 2)
    const char* logHeaders[7];
    // panel
    cTrendFrame frame;
    int tuningFontPoints;                 // font of the tuning sliders' readouts
    cTwoLoopSliders sliders;
    cStandardLayout layout;
    cTwoLoopCallbacks callbacks;
};

class cTwoLoopModelApp : public cModelLoops {
public:
    static constexpr int kTrendChannels = 7;

    // The ten operations (Construct takes the application's table; Destroy is cModelLoops's).
    void Construct(const cTwoLoopTable* table);
    void ExchangeIO();
    void PrintHeader(FILE* log);
    void PrintLine(FILE* log);
    void UpdateTrends();
    void UpdateDisplay();
    void Start(bool rebuildOnly, bool firstTime);
    void Step();
    void CreatePanel(PanelHandle panel, DrawContext dc);

    COLORREF NormalColour() const { return m_table->normalColour; }
    // The run log's columns at the present values.
    std::array<cLogColumn, kClockColumns + 7> LogColumns() const;

    double trendRecord[kTrendChannels] = {};   // dist, V1, V2, meas 1, meas 2, setpoint 1, setpoint 2
    int idSlider[kTwoLoopSliders] = {};

    // Process values, percent of span (the valves V1, V2 are cModelLoops's).
    double meas[2] = {};       // measured or modelled outputs
    double setpoint[2] = {};
    double dist = 0.0;         // disturbance input of the model

protected:
    const cTwoLoopTable* m_table = nullptr;
};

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
        {{0.39, 0.39, 0.405, 0.59}, kValve, 100, 0, 0.1, 5, 0, nullptr, 13, {0.448, 0.53, 0.498, 0.57}, 5, 2, true, nullptr},
        {{0.73, 0.02, 0.745, 0.26}, kValve, 100, 0, 0.1, 5, 0, nullptr, 14, {0.65, 0.285, 0.7, 0.325}, 5, 2, true, nullptr},
        {{0.975, 0.45, 0.99, 0.69}, kValve, 100, 0, 0.1, 5, 0, nullptr, 15, {0.78, 0.585, 0.83, 0.625}, 5, 2, true, nullptr},
        {{0.33, 0.01, 0.345, 0.25}, kSetpoint, 100, 0, 0.1, 5, 0, nullptr, 18, {0.387, 0.13, 0.437, 0.17}, 5, 2, true, nullptr},
        {{0.33, 0.29, 0.345, 0.53}, kSetpoint, 100, 0, 0.1, 5, 0, nullptr, 19, {0.387, 0.295, 0.437, 0.335}, 5, 2, true, nullptr},
        {{0.35, 0.01, 0.365, 0.25}, kMeasured, 100, 0, 0.1, 5, 0, nullptr, 16, {0.457, 0.13, 0.507, 0.17}, 5, 2, true, nullptr},
        {{0.35, 0.29, 0.365, 0.53}, kMeasured, 100, 0, 0.1, 5, 0, nullptr, 17, {0.457, 0.295, 0.507, 0.335}, 5, 2, true, nullptr},
        // Kc, Ti, Td, Tf of loops 1 and 2
        {{0.42, 0.715, 0.45, 0.895}, kGain, 20, 0, 0.001, 0.5, 0, nullptr, 0, {0.419, 0.9, 0.451, 0.93}, 5, 2, false, nullptr},
        {{0.54, 0.715, 0.57, 0.895}, kGain, 0, -100, 1, 10, 0, nullptr, 1, {0.539, 0.9, 0.571, 0.93}, 5, 0, false, nullptr},
        {{0.46, 0.715, 0.49, 0.895}, kIntegral, 500, 0, 1, 10, 0, nullptr, 2, {0.459, 0.9, 0.491, 0.93}, 5, 0, false, nullptr},
        {{0.58, 0.715, 0.61, 0.895}, kIntegral, 200, 0, 1, 10, 0, nullptr, 3, {0.579, 0.9, 0.611, 0.93}, 5, 0, false, nullptr},
        {{0.5, 0.715, 0.53, 0.895}, kDerivative, 20, 0, 0.1, 1, 0, nullptr, 24, {0.499, 0.9, 0.531, 0.93}, 5, 3, false, nullptr},
        {{0.62, 0.715, 0.65, 0.895}, kDerivative, 20, 0, 0.1, 1, 0, nullptr, 25, {0.619, 0.9, 0.651, 0.93}, 5, 3, false, nullptr},
        {{0.45, 0.965, 0.505, 0.99}, kFilter, 0.01, 0.49, 0.01, 0.1, 0, nullptr, 11, {0.42, 0.962, 0.445, 0.99}, 3, 2, false, nullptr},
        {{0.565, 0.965, 0.62, 0.99}, kFilter, 0.01, 0.49, 0.01, 0.1, 0, nullptr, 23, {0.535, 0.962, 0.56, 0.99}, 3, 2, false, nullptr},
    }};
}

// The PID panel's standard controls with the two loops' switches and "a/d" buttons.
constexpr cStandardLayout TemplateLayout()
{
    cStandardLayout l;
    l.nLoops = 2;
    l.autoManual[0] = {0.405, 0.18, 0.49, 0.21};
    l.autoManual[1] = {0.405, 0.345, 0.49, 0.375};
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

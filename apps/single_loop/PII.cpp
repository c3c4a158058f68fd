/*
 * Sets up the compressor exercise as a table-driven two-loop model application. A constant
 * cTwoLoopTable supplies everything, with the slider placements, tuning ranges and layout changed
 * from the shared templates. Construct passes the table on.
 */
#include "apps/single_loop/PII.h"

#include "apps/single_loop/TwoLoopPanel.h"
#include "shell/kestrel.h"

namespace {

constexpr COLORREF kNormal = RGB(255, 204, 102);

constexpr const char* kLabels[] = {"P0 ", "V1    ", "V2    ", "P  ", "F  ", "Psp", "Fsp"};
constexpr int kColours[] = {10, 9, 13, 12, 14, 3, 5};
constexpr int kStyles[] = {0, 0, 0, 0, 0, 0, 0};
constexpr int kWidths[] = {3, 3, 3, 3, 3, 2, 2};

// The PID panel with the compressor's places and tuning ranges.
constexpr cTwoLoopSliders Sliders()
{
    // Starts from the template and changes only the disturbance and valve sliders' places and
    // readouts, and the tuning sliders' ranges and precision.
    cTwoLoopSliders s = TemplateSliders();
    cSliderRow* r = s.row;
    r[kSliderDist].rect = {0.39, 0.4, 0.405, 0.55};
    r[kSliderDist].readout = {0.53, 0.59, 0.58, 0.63};
    r[kSliderV1].rect = {0.83, 0.1, 0.845, 0.28};
    r[kSliderV1].readout = {0.76, 0.23, 0.81, 0.27};
    r[kSliderV2].rect = {0.975, 0.48, 0.99, 0.66};
    r[kSliderV2].readout = {0.85, 0.41, 0.9, 0.45};
    // Loop 1's gain slider runs from 0 to -10, so the table's gain of -1.0 lies on it. Loop 2's
    // runs from 10 to 0, covering its 0.5.
    r[kSliderKc1].end1 = 0;
    r[kSliderKc1].end2 = -10;
    r[kSliderKc1].resolution = 0.01;
    r[kSliderKc1].decimals = 2;
    r[kSliderKc2].end1 = 10;
    r[kSliderKc2].end2 = 0;
    r[kSliderKc2].resolution = 0.01;
    r[kSliderKc2].divisions = 0.5;
    r[kSliderKc2].decimals = 2;
    r[kSliderTi1].decimals = 1;
    // Loop 2's integral slider reaches 500, which covers the table's Ti of 60, and shows one
    // decimal.
    r[kSliderTi2].end1 = 500;
    r[kSliderTi2].decimals = 1;
    return s;
}

constexpr cStandardLayout Layout()
{
    cStandardLayout l = TemplateLayout();
    l.normalColour = kNormal;
    // The trend span slider reaches 1800, while the table's default trend span is 300.
    l.trendSpan.end2 = 1800.0;
    l.source = {true, {0.55, 0.04, 0.6, 0.16}, RGB(255, 204, 102)};
    l.sourceLayout = 0;
    return l;
}

constinit const cTwoLoopTable kTable = {
    .title = "PII : Compressor control interactive PID loops",
    .normalColour = kNormal,
    .defaults = {.speed = 10.0, .trendSpan = 300.0, .stepInterval = 5.0, .logInterval = 5.0,
                 .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0},
    // loops 1 (P by V1) and 2 (F by V2)
    .Kc = {-1.0, 0.5}, .Ti = {30.0, 60.0}, .Td = {2.0, 2.0}, .Tf = {0.1, 0.1}, .derivOnError = {true, true},
    // P0, Psp and Fsp, P and F, V1, V2
    .dist = 35.0, .setpoint = {40.0, 45.0}, .meas = {40.0, 45.0}, .V1 = 50.0, .V2 = 55.0,
    .responseFile = "Compressor_Response.txt", .Ts = 5.0,
    .logHeaders = {"     P", "            F", "             V1", "            V2", "            P0", "         Psp",
                   "          Fsp      "},
    .frame = {.nChannels = 7, .labels = kLabels, .colours = kColours, .styles = kStyles, .widths = kWidths,
              .picture = "PII_01.wmf", .nReadoutSlots = 30},
    .tuningFontPoints = 7,
    .sliders = Sliders(),
    .layout = Layout(),
    .callbacks = TwoLoopCallbacks<&CKestrelApp::m_PII, kNormal>(),
};

} // namespace

void cPII::Construct()
{
    cTwoLoopModelApp::Construct(&kTable);
}

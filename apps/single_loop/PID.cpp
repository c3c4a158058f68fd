/*
 * Sets up the dosing-tank exercise as data only. One constant cTwoLoopTable gives the title,
 * colours, defaults, both loops' first-time tunings, the starting process values, the response
 * file, log headers, trend frame, slider and layout templates and panel callbacks. Construct hands
 * its address to cTwoLoopModelApp.
 */
#include "apps/single_loop/PID.h"

#include "apps/single_loop/TwoLoopPanel.h"
#include "shell/kestrel.h"

namespace {

constexpr COLORREF kNormal = RGB(204, 204, 255);

// The seven labels, colours, styles and widths are parallel arrays and must stay in step with the
// frame's nChannels of 7.
constexpr const char* kLabels[] = {"F0 ", "V1    ", "V2    ", "A  ", "L  ", "Asp", "Lsp"};
constexpr int kColours[] = {10, 9, 13, 12, 14, 3, 5};
constexpr int kStyles[] = {0, 0, 0, 0, 0, 0, 0};
constexpr int kWidths[] = {3, 3, 3, 3, 3, 2, 2};

constinit const cTwoLoopTable kTable = {
    .title = "PID : Dosing tank level and concentration control",
    .normalColour = kNormal,
    .defaults = {.speed = 10.0, .trendSpan = 600.0, .stepInterval = 10.0, .logInterval = 10.0,
                 .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0},
    // loops 1 (A by V1) and 2 (L by V2)
    .Kc = {0.8, -40.0}, .Ti = {100.0, 40.0}, .Td = {2.0, 2.0}, .Tf = {0.1, 0.1}, .derivOnError = {true, true},
    // F, Asp and Lsp, A and L, V1, V2
    .dist = 35.0, .setpoint = {40.0, 45.0}, .meas = {40.0, 45.0}, .V1 = 50.0, .V2 = 55.0,
    .responseFile = "Tank_Response.txt", .Ts = 10.0,
    .logHeaders = {"     A", "            L", "             V1", "            V2", "            F", "          Asp",
                   "          Lsp      "},
    .frame = {.nChannels = 7, .labels = kLabels, .colours = kColours, .styles = kStyles, .widths = kWidths,
              .picture = "PID_03.wmf", .nReadoutSlots = 30},
    .tuningFontPoints = 8,
    .sliders = TemplateSliders(),
    .layout = TemplateLayout(),
    .callbacks = TwoLoopCallbacks<&CKestrelApp::m_PID, kNormal>(),
};

} // namespace

void cPID::Construct()
{
    cTwoLoopModelApp::Construct(&kTable);
}

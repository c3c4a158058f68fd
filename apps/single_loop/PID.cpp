#include "apps/single_loop/PID.h"

#include "apps/single_loop/TwoLoopPanel.h"
#include "shell/kestrel.h"

namespace {

constexpr COLORREF kNormal = RGB(204, 204, 255);

constexpr const char* kLabels[] = {"F0 ", "V1    ", "V2    ", "A  ", "L  ", "Asp", "Lsp"};
constexpr int kColours[] = {10, 9, 13, 12, 14, 3, 5};
constexpr int kStyles[] = {0, 0, 0, 0, 0, 0, 0};
constexpr int kWidths[] = {3, 3, 3, 3, 3, 2, 2};

constinit const cTwoLoopTable kTable = {
    "PID : Dosing tank level and concentration control",
    kNormal,
    {10.0, 600.0, 10.0, 10.0, 1.0, 0.5, 3.0},
    // loops 1 (A by V1) and 2 (L by V2): Kc, Ti, Td, Tf, derivOnError
    {0.8, -40.0}, {100.0, 40.0}, {2.0, 2.0}, {0.1, 0.1}, {true, true},
    // F, Asp and Lsp, A and L, V1, V2
    35.0, {40.0, 45.0}, {40.0, 45.0}, 50.0, 55.0,
    "Tank_Response.txt", 10.0,
    {"     A", "            L", "             V1", "            V2", "            F", "          Asp", "          Lsp      "},
    {7, kLabels, kColours, kStyles, kWidths, "PID_03.wmf", 30},
    8,
    TemplateSliders(),
    TemplateLayout(),
    TwoLoopCallbacks<&CKestrelApp::m_PID, kNormal>(),
};

} // namespace

void cPID::Construct()
{
    cTwoLoopModelApp::Construct(&kTable);
}

// OSP: the panel over the series-rig picture, the display refresh.
//
// Page layout (the picture, tools/pictures/OSP.py, draws around these places): the trend chart
// with its value column and legend on the left, the shell sliders under it with the
// trend-range slider left of them; the rig in the middle, each tank's level and setpoint
// sliders above it, each valve's slider and solenoid switch under it, the flow readouts on
// their streams; switches and buttons along the bottom; clock, RESET, EXIT, Step Mode and STEP
// in the right column.
#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "apps/dmc_process/FourTankPanel.h"
#include "apps/dmc_process/OSP.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

constexpr COLORREF kNormal = 0xccffff;
constexpr COLORREF kShellSlider = 0x00ff00;
constexpr COLORREF kLit = 0xff00ff;

using Std = cStandardCallbacks<&CKestrelApp::m_OSP, kNormal>;
using Rig = cFourTankCallbacks<&CKestrelApp::m_OSP, kNormal>;

// Readout set 1: the shell's slots (FillShellReadouts) and the requested trend range.
constexpr int kSlotRange = 13;
// Readout set 2: valve positions from slot 10, flows F1..F5 from 22.
constexpr int kSlotValves = 10, kSlotFlows = 22;

// The columns of the picture: tanks (level and setpoint sliders above each) and valves (valve
// slider and solenoid switch under each).
constexpr double kTankX[cOSP::kTanks] = {0.495, 0.605, 0.715, 0.825};
constexpr double kValveX[cOSP::kTanks] = {0.455, 0.55, 0.77, 0.88};
constexpr double kLevelTop = 0.07, kLevelBottom = 0.22;
constexpr double kValveTop = 0.635, kValveBottom = 0.78;

cTankGroupPlace GroupPlace(int i)
{
    const double t = kTankX[i], v = kValveX[i];
    return {.level = {t - 0.03, kLevelTop, t - 0.01, kLevelBottom},
            .levelReadout = {t - 0.045, 0.225, t - 0.003, 0.255},
            .setpoint = {t + 0.01, kLevelTop, t + 0.03, kLevelBottom},
            .setpointReadout = {t + 0.003, 0.225, t + 0.045, 0.255},
            .valve = {v - 0.03, kValveTop, v - 0.01, kValveBottom},
            .valveReadout = {v - 0.005, 0.69, v + 0.033, 0.72},
            .solenoid = {v - 0.04, 0.80, v + 0.035, 0.84}};
}

// The flow readouts F1..F5, each on its stream.
constexpr cRect kFlowPlaces[5] = {{0.418, 0.33, 0.458, 0.36},
                                  {0.528, 0.42, 0.558, 0.45},
                                  {0.645, 0.455, 0.675, 0.485},
                                  {0.748, 0.42, 0.778, 0.45},
                                  {0.86, 0.50, 0.89, 0.53}};

cStandardLayout Layout(const cOSP& o)
{
    cStandardLayout l;
    l.normalColour = kNormal;
    l.trendSpan.colour = kShellSlider;
    l.trendSpan.end2 = o.dSpanMax;
    // The range slider left of the span row, on its line.
    const double top = l.trendSpan.rect.y1, bottom = l.trendSpan.rect.y2;
    l.trendRange = {.present = true, .rect = {0.078, top, 0.185, bottom}, .colour = kShellSlider, .end1 = 0.0,
                    .end2 = 0.0, .resolution = 0.0, .divisions = 0.0, .slot = kSlotRange,
                    .readout = {0.035, top, 0.075, bottom}, .width = 6, .decimals = 2};
    l.speed.colour = l.logInterval.colour = l.stepInterval.colour = kShellSlider;
    l.source = {true, {0.42, 0.895, 0.60, 0.935}, kNormalColour};
    l.sourceLayout = 1;
    l.nLoops = 0;
    l.reset = {true, {0.923, 0.122, 0.994, 0.182}, RGB(234, 234, 234)};
    l.exit = {true, {0.923, 0.188, 0.994, 0.248}, RGB(255, 0, 0)};
    l.stepMode = {true, {0.923, 0.32, 0.994, 0.36}, kNormalColour};
    l.step = {true, {0.923, 0.37, 0.994, 0.42}, RGB(0, 255, 0)};
    l.noFilter = {true, {0.74, 0.895, 0.82, 0.935}, kNormalColour};
    return l;
}

} // namespace

// ---- display -----------------------------------------------------------------------------

void cOSP::FillReadouts()
{
    double* r1 = dReadout1;
    FillShellReadouts(r1);
    r1[kSlotRange] = theApp.m_dTrendRangeReq;
    PushRecord(hReadoutSet1, r1, 0);

    double* r2 = dReadout2;
    for (int i = 0; i < kTanks; ++i)
        r2[kSlotValves + i] = dX[i];
    for (int f = 0; f < cOspRig::kFlows; ++f)
        r2[kSlotFlows + f] = dF[f];
    PushRecord(hReadoutSet2, r2, 0);
}

void cOSP::UpdateDisplay()
{
    FillReadouts();
    RefreshTankGroups(*this, kNormal);
}

// ---- panel -------------------------------------------------------------------------------

void cOSP::CreatePanel(PanelHandle panel, DrawContext dc)
{
    CKestrelApp& a = theApp;
    static const char* const kLabels[kTrendChannels] = {
        "AUTO", "NewC_on", "DMC_on", "PID1_on", "PID2_on", "PID3_on", "PID4_on", "S1_on", "S2_on",
        "S3_on", "S4_on", "X1",     "X2",     "X3",      "X4",      "L1",      "L2",      "L3",
        "L4",   "Lsp1",   "Lsp2",   "Lsp3",   "Lsp4",    "Estart",  "Eend"};
    static const int kColours[kTrendChannels] = {14, 13, 3,  4,  2,  1, 19, 4,  2,  1, 19, 12, 10,
                                                 9,  15, 12, 10, 9, 15, 12, 10, 9,  15, 13, 14};
    static const int kStyles[kTrendChannels] = {};
    static const int kWidths[kTrendChannels] = {2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2,
                                                2, 2, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1};
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "OSP_screen_background02.wmf",
                      kReadoutSlots};
    frame.valueColumn = {0.322, 0.01, 0.358, 0.85};
    frame.legend = {0.358, 0.01, 0.406, 0.85};
    FollowTrendRange(frame, a.m_dTrendRange);
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet1);
    hReadoutSet2 = CreateDataSet("", kReadoutSlots, "", nullptr, 0);

    // The tank groups (InitSliderTable): the columns follow the tanks and valves.
    DefineFont(0, "Arial", 8, 0);
    const cTankGroupTable groups =
        RigTankGroupTable<Rig, cOSP>(GroupPlace, 1.0, 10.0, hTrendSet, hReadoutSet2, kSlotValves);
    CreateTankGroups(panel, *this, groups, kNormal);

    for (int f = 0; f < cOspRig::kFlows; ++f)
        CreateRowReadout(panel, {hReadoutSet2, kSlotFlows + f, kFlowPlaces[f], 7, 5, 3}, false);

    CreateStandardControls(panel, hReadoutSet1, Layout(*this), Std::Set(), nullptr, nullptr, m_ids);

    DefineFont(0, "Arial", 8, 0);
    idSelector = CreateControllerSelector(panel, *this, &Rig::OnControllerSelect, {0.42, 0.945, 0.72, 0.985}, kNormal);
    idAutoManual = CreateRigAutoManual(panel, *this, &Rig::OnAutoManual, {0.62, 0.895, 0.72, 0.935}, kNormal);
    idConstrained = CreateButton(panel, &Rig::OnConstrained, 1, 0, 0.74, 0.945, 0.82, 0.985,
                                 rig_colour::kConstrained, "Constrained", 0);
    if (!m_dmc.bLpOff) {
        SetControlState(panel, idConstrained, 0);
        SetControlColour(panel, idConstrained, rig_colour::kConstrained, 0);
    }
    if (m_dmc.bLpCorrected)
        SetControlColour(panel, idConstrained, kLit, 0);
    idSettings = CreateButton(panel, &Rig::OnSettings, 0, 0, 0.835, 0.945, 0.91, 0.985, kNormal, "Settings", 0);

    // The shell's slots before the first refresh.
    FillReadouts();
}

// MED: the panel over the four-tank picture, the display refresh and the callbacks.
//
// Page layout: the trend chart with its value column and legend on the left, the trend-range
// slider beside them, the model multipliers right of the chart, the rig in the middle with
// the effective valve coefficients on its valves and pipes, the four tank groups down the
// right-hand side with the coefficient grid under them, switches and buttons along the bottom.
#include <cstdint>

#include "apps/common/StandardOps.h"
#include "apps/common/StandardPanel.h"
#include "apps/dmc_process/FourTankPanel.h"
#include "apps/dmc_process/MED.h"
#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

namespace {

constexpr COLORREF kNormal = 0xccffff;
constexpr COLORREF kMultiplier = 0xc8c8ff;
constexpr COLORREF kShellSlider = 0x00ff00;
constexpr COLORREF kLit = 0xff00ff;
constexpr COLORREF kSteppingOn = 0xff66ff;

cMED& App() { return theApp.m_MED; }

using Std = cStandardCallbacks<&CKestrelApp::m_MED, kNormal>;
using Rig = cFourTankCallbacks<&CKestrelApp::m_MED, kNormal>;

// Readout set 1: the shell's slots.
enum { kSlotSpeed, kSlotTime, kSlotHour, kSlotMinute, kSlotSecond, kSlotSpan, kSlotStepInterval, kSlotRun,
       kSlotLogInterval, kSlotRange, kSlotCoef };
// Readout set 2: valve positions from slot 10, flows from 22, multipliers from 28.
constexpr int kSlotValves = 10, kSlotFlows = 22, kSlotMultipliers = 28;

// The tank groups: four down the right-hand side, 0.13 of the page apart.
constexpr double kGroupX = 0.815;
constexpr double kGroupTop = 0.03;
constexpr double kGroupSpacing = 0.13;

cTankGroupPlace GroupPlace(int i)
{
    const double y = kGroupTop + kGroupSpacing * i;
    auto slider = [&](int row) { return cRect{kGroupX, y + 0.03 * row, kGroupX + 0.085, y + 0.03 * row + 0.026}; };
    auto readout = [&](int row) { return cRect{kGroupX + 0.088, y + 0.03 * row, kGroupX + 0.128, y + 0.03 * row + 0.026}; };
    return {.level = slider(0), .levelReadout = readout(0), .setpoint = slider(1), .setpointReadout = readout(1),
            .valve = slider(2), .valveReadout = readout(2), .solenoid = {0.947, y, 0.99, y + 0.086}};
}

// The coefficient grid under the fourth group: tanks down, valves 1..4 and the offset across.
cRect CoefCell(int tank, int column)
{
    const double x = 0.80 + 0.039 * column, y = 0.575 + 0.03 * tank;   // under the picture's heads
    return {x, y, x + 0.036, y + 0.026};
}

// The multipliers right of the chart.
cRect MultiplierSlider(int j)
{
    const double x = 0.44 + 0.035 * j;
    return {x, 0.08, x + 0.015, 0.38};
}
cRect MultiplierReadout(int j)
{
    const double x = 0.44 + 0.035 * j;
    return {x - 0.009, 0.385, x + 0.024, 0.415};
}

// Readout set 3 on the rig: the valves' effective coefficients, then the two open pipes.
constexpr cRect kCoefficientPlaces[cMED::kReadout3Slots] = {
    {0.637, 0.165, 0.672, 0.195},     // valve 1, supply into tank 1
    {0.747, 0.405, 0.782, 0.435},     // valve 2, tank 2 into tank 3
    {0.6625, 0.625, 0.6975, 0.655},   // valve 3, between tanks 3 and 4
    {0.637, 0.705, 0.672, 0.735},     // valve 4, out of tank 4
    {0.6625, 0.29, 0.6975, 0.32},     // pipe between tanks 1 and 2
    {0.617, 0.42, 0.652, 0.45},       // pipe from tank 1 into tank 4
};

cStandardLayout Layout(const cMED& m)
{
    cStandardLayout l;
    l.normalColour = kNormal;
    // The shell's rows where every page has them; MED's own ends, slots and colour.
    for (cStandardSliderPlace* row : {&l.trendSpan, &l.speed, &l.logInterval, &l.stepInterval})
        row->colour = kShellSlider;
    l.trendSpan.end2 = m.dSpanMax;
    l.trendSpan.slot = kSlotSpan;
    l.speed.end2 = 50.0;
    l.speed.divisions = 1.0;
    l.speed.slot = kSlotSpeed;
    l.logInterval.slot = kSlotLogInterval;
    l.stepInterval.slot = kSlotStepInterval;
    l.trendRange = {.present = true, .rect = {0.445, 0.458, 0.459, 0.795}, .colour = kShellSlider, .end1 = 0, .end2 = 0,
                    .resolution = 0, .divisions = 0, .slot = kSlotRange, .readout = {0.4345, 0.802, 0.4705, 0.832},
                    .width = 5, .decimals = 2};
    l.source = {true, {0.45, 0.905, 0.60, 0.94}, kNormalColour};
    l.sourceLayout = 1;
    l.nLoops = 0;
    l.clockReadouts = false;
    l.reset = {true, {0.92, 0.74, 0.994, 0.79}, RGB(234, 234, 234)};
    l.exit = {true, {0.92, 0.80, 0.994, 0.85}, RGB(255, 0, 0)};
    l.stepMode = {true, {0.92, 0.87, 0.994, 0.91}, kNormalColour};
    l.step = {true, {0.92, 0.92, 0.994, 0.97}, RGB(0, 255, 0)};
    l.lag = {true, {0.379, 0.91, 0.403, 0.94}, kNormalColour};
    l.log = {true, {0.379, 0.94, 0.403, 0.97}, kNormalColour};
    l.noFilter = {true, {0.53, 0.95, 0.60, 0.985}, kNormalColour};
    return l;
}

} // namespace

// ---- own callbacks ---------------------------------------------------------------------

int cMED::OnSetpointStepping(PanelHandle panel, int id, std::intptr_t state, int)
{
    App().bSpStepping = ShowToggle(panel, id, state, kSteppingOn, kNormal);
    return 1;
}

// ---- display -----------------------------------------------------------------------------

void cMED::FillReadouts()
{
    const CKestrelApp& a = theApp;
    double* r1 = dReadout1;
    r1[kSlotSpeed] = a.m_dSpeed;
    r1[kSlotTime] = a.m_dTime;
    r1[kSlotHour] = a.m_nClockHour;
    r1[kSlotMinute] = a.m_nClockMinute;
    r1[kSlotSecond] = a.m_nClockSecond;
    r1[kSlotSpan] = a.m_dTrendSpanReq;
    r1[kSlotStepInterval] = a.m_dStepInterval;
    r1[kSlotRun] = a.m_dRunId;
    r1[kSlotLogInterval] = a.m_dLogInterval;
    r1[kSlotRange] = a.m_dTrendRangeReq;
    for (int i = 0; i < kTanks; ++i)
        for (int j = 0; j < cMedEstimator::kCoefs; ++j)
            r1[kSlotCoef + i * cMedEstimator::kCoefs + j] = m_est.bRingInit ? 0.0 : m_est.dCoef[i][j];
    PushRecord(hReadoutSet1, r1, 0);

    double* r2 = dReadout2;
    r2[0] = bAuto;
    r2[1] = bDmc;
    for (int i = 0; i < kTanks; ++i) {
        r2[2 + i] = bPid[i];
        r2[6 + i] = bS[i];
        r2[kSlotValves + i] = dX[i];
        r2[14 + i] = dL[i];
        r2[18 + i] = dLsp[i];
        r2[kSlotMultipliers + i] = dMult[i];
        dReadout3[i] = rig.C[i] * dMult[i];
    }
    for (int f = 0; f < kFlows; ++f)
        r2[kSlotFlows + f] = dF[f];
    PushRecord(hReadoutSet2, r2, 0);
    dReadout3[4] = rig.C[4];
    dReadout3[5] = rig.C[5];
    PushRecord(hReadoutSet3, dReadout3, 0);
}

void cMED::UpdateDisplay()
{
    FillReadouts();
    RefreshTankGroups(*this, kNormal);
}

// ---- panel -------------------------------------------------------------------------------

void cMED::CreatePanel(PanelHandle panel, DrawContext dc)
{
    CKestrelApp& a = theApp;
    static const char* const kLabels[kTrendChannels] = {
        "AUTO",   "NewC_on", "DMC_on", "PID1_on", "PID2_on", "PID3_on", "PID4_on", "S1_on", "S2_on", "S3_on", "S4_on",
        "X1",     "X2",      "X3",     "X4",      "L1",      "L2",      "L3",      "L4",    "Lsp1",  "Lsp2",  "Lsp3",
        "Lsp4",   "Lp1",     "Lp2",    "Lp3",     "Lp4",     "Ep1",     "Ep2",     "Ep3",   "Ep4"};
    static const int kColours[kTrendChannels] = {14, 13, 3,  4,  2,  1, 19, 4,  2,  1,  19, 12, 10, 9, 15, 12,
                                                 10, 9,  15, 12, 10, 9, 15, 12, 10, 9,  15, 12, 10, 9, 15};
    static const int kStyles[kTrendChannels] = {};
    static const int kWidths[kTrendChannels] = {2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3,
                                                3, 3, 3, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1};
    cTrendFrame frame{kTrendChannels, kLabels, kColours, kStyles, kWidths, "MED_screen_background03.wmf", kReadoutSlots};
    frame.valueColumn = {0.322, 0.01, 0.358, 0.85};
    frame.legend = {0.358, 0.01, 0.406, 0.85};
    FollowTrendRange(frame, a.m_dTrendRange);
    CreateStandardPanel(panel, dc, frame, hTrendSet, hReadoutSet1);
    hReadoutSet2 = CreateDataSet("", kReadoutSlots, "", nullptr, 0);
    hReadoutSet3 = CreateDataSet("", kReadout3Slots, "", nullptr, 0);

    // The tank groups (InitSliderTable).
    DefineFont(0, "Arial", 8, 0);
    const cTankGroupTable groups =
        RigTankGroupTable<Rig, cMED>(GroupPlace, 0.01, 1.0, hTrendSet, hReadoutSet2, kSlotValves);
    CreateTankGroups(panel, *this, groups, kNormal);

    // The effective valve coefficients on the rig, the multipliers, the coefficient grid.
    for (int k = 0; k < kReadout3Slots; ++k)
        CreateRowReadout(panel, {hReadoutSet3, k, kCoefficientPlaces[k], 7, 6, 2}, false);
    const PanelCallback setMult[kTanks] = {Rig::Set<&cMED::dMult, 0>, Rig::Set<&cMED::dMult, 1>,
                                           Rig::Set<&cMED::dMult, 2>, Rig::Set<&cMED::dMult, 3>};
    for (int j = 0; j < kTanks; ++j) {
        const cRect s = MultiplierSlider(j);
        idMult[j] = CreateSlider(panel, setMult[j], s.x1, s.y1, s.x2, s.y2, kMultiplier, 3.0, 0.0, 0.01, 0.1, dMult[j]);
        CreateRowReadout(panel, {hReadoutSet2, kSlotMultipliers + j, MultiplierReadout(j), 7, 5, 3}, false);
    }
    for (int i = 0; i < kTanks; ++i)
        for (int j = 0; j < cMedEstimator::kCoefs; ++j)
            CreateRowReadout(panel, {hReadoutSet1, kSlotCoef + i * cMedEstimator::kCoefs + j, CoefCell(i, j), 7, 6, 3},
                             false);

    CreateStandardControls(panel, hReadoutSet1, Layout(*this), Std::Set(), nullptr, nullptr, m_ids);
    idRange = m_ids.trendRange;

    // The clock, simulated time and run number, in the strip left of the run buttons: as on
    // the other pages, hour, minute and second in a row, then "t" and "run" right of their
    // captions in the picture.
    CreateValueReadout(panel, hReadoutSet1, kSlotHour, {0.745, 0.86, 0.765, 0.89}, 2, 0, false);
    CreateValueReadout(panel, hReadoutSet1, kSlotMinute, {0.77, 0.86, 0.79, 0.89}, 2, 0, false);
    CreateValueReadout(panel, hReadoutSet1, kSlotSecond, {0.795, 0.86, 0.815, 0.89}, 2, 0, false);
    CreateValueReadout(panel, hReadoutSet1, kSlotTime, {0.765, 0.90, 0.815, 0.93}, 6, 0, false);
    CreateValueReadout(panel, hReadoutSet1, kSlotRun, {0.745, 0.94, 0.815, 0.97}, 11, 0, false);

    DefineFont(0, "Arial", 8, 0);
    idSelector = CreateControllerSelector(panel, *this, &Rig::OnControllerSelect, {0.45, 0.86, 0.70, 0.895}, kNormal);
    idAutoManual = CreateRigAutoManual(panel, *this, &Rig::OnAutoManual, {0.61, 0.905, 0.70, 0.94}, kNormal);
    idConstrained = CreateButton(panel, &Rig::OnConstrained, 1, 0, 0.45, 0.95, 0.52, 0.985, 0x99ff66, "Constrained", 0);
    ShowToggleFlag(panel, idConstrained, !m_dmc.bLpOff, 0x99ff66);
    if (m_dmc.bNoSolution)
        SetControlColour(panel, idConstrained, kLit, 0);
    idSpStepping = CreateButton(panel, &cMED::OnSetpointStepping, 1, 0, 0.61, 0.95, 0.70, 0.985, kNormal,
                                "S/P STEPPING", 0);
    ShowToggleFlag(panel, idSpStepping, bSpStepping, kSteppingOn);
    idSettings = CreateButton(panel, &Rig::OnSettings, 0, 0, 0.83, 0.74, 0.91, 0.79, kNormal, "Settings", 0);

    // The shell's slots before the first refresh.
    FillReadouts();
}

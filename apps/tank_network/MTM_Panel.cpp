// MTM: the panel's tables over the modular-tank picture: trend channels, readouts (with the
// integer program's LPx, LPy), the process controls, and the places of the shell-facing
// controls, element buttons and switches.
#include "apps/tank_network/MTM.h"
#include "apps/tank_network/TankNetworkPanel.h"

namespace {

// Unchecked downcasts; the table built here is only given to the MTM application.
const cMTM& T(const cTankNetworkApp& a) { return static_cast<const cMTM&>(a); }
cMTM& T(cTankNetworkApp& a) { return static_cast<cMTM&>(a); }

using Cb = cTankNetworkCallbacks<&CKestrelApp::m_MTM>;

// Each channel is a label, two display numbers and a reader, in the order of the eleven
// TrendValues. The split valve is multiplied by 10 so its 0 to 1 opening shares the flows' scale.
// The Feed1sp and BypassT2sp channels read the solenoid flags S1 and S2, so they show 0 or 10,
// which equals the setpoint when the full flow is 10 since mv[0] is S1 times F1max.
constexpr cTankChannel kChannels[11] = {
    {"Valve_SplitT1  ", 10, 3, [](const cTankNetworkApp& a) { return 10.0 * T(a).Valve_SplitT1; }},
    {"Feed1sp  ", 9, 3, [](const cTankNetworkApp& a) { return 10.0 * a.S1; }},
    {"BypassT2sp  ", 13, 3, [](const cTankNetworkApp& a) { return 10.0 * a.S2; }},
    {"L1  ", 12, 3, [](const cTankNetworkApp& a) { return a.L1; }},
    {"L2  ", 14, 3, [](const cTankNetworkApp& a) { return a.L2; }},
    {"L1sp", 3, 2, [](const cTankNetworkApp& a) { return a.L1sp; }},
    {"L2sp", 5, 2, [](const cTankNetworkApp& a) { return a.L2sp; }},
    {"Fprod  ", 15, 2, [](const cTankNetworkApp& a) { return T(a).Fprod; }},
    {"FOverflow  ", 7, 2, [](const cTankNetworkApp& a) { return T(a).FOverflow; }},
    {"L3  ", 4, 3, [](const cTankNetworkApp& a) { return a.L3; }},
    {"L3sp  ", 1, 2, [](const cTankNetworkApp& a) { return a.L3sp; }},
};

// Returns the sliders and readouts in draw order. Each TankFont entry sets the font for the
// readouts after it, so moving an entry across one changes its font. Slider ranges read SplitMax,
// F1max, F2max and the level spans at call time. Measured-level sliders step 0.001 and 0.1 against
// 0.1 and 10 for valves and setpoints.
std::vector<cTankControl> ProcessControls(cTankNetworkApp& base)
{
    cMTM& m = T(base);
    cTankPanelIds& id = m.idPanel;
    using slider_colour::kMeasured, slider_colour::kSetpoint, slider_colour::kValve;
    return {
        TankSlider({0.5, 0.16, 0.515, 0.32}, kValve, m.SplitMax, 0.1, 10, m.Valve_SplitT1, &Cb::OnEntry<&cTankNetworkApp::dist>, &id.flow[3]),
        TankReadout(kReadoutSet1, 13, {0.44, 0.27, 0.49, 0.31}, 6, 3, 16),
        TankSlider({0.445, 0.553, 0.46, 0.713}, kValve, m.F1max, 0.1, 10, m.Feed1sp, &Cb::OnSetFlow<0>, &id.flow[0]),
        TankReadout(kReadoutSet1, 14, {0.468, 0.6, 0.518, 0.64}, 6, 2, 16),
        TankFont(4, 8, true),
        TankReadout(kReadoutSet2, 6, {0.415, 0.4, 0.455, 0.43}, 6, 2, 14),   // on the picture, not over the strip's edge
        TankFont(4, 11, true),
        TankSlider({0.76, 0.07, 0.775, 0.19}, kValve, m.F2max, 0.1, 10, m.BypassT2sp, &Cb::OnSetFlow<1>, &id.flow[1]),
        TankReadout(kReadoutSet1, 15, {0.698, 0.14, 0.748, 0.18}, 6, 2, 16),
        TankFont(4, 8, true),
        TankReadout(kReadoutSet2, 7, {0.605, 0.14, 0.645, 0.17}, 6, 2, 14),
        TankFont(4, 11, true),
        TankSlider({0.555, 0.65, 0.57, 0.9}, kSetpoint, m.L1span, 0.1, 10, m.L1sp, &Cb::OnEntry<&cTankNetworkApp::L1sp>, &id.setpoint[0]),
        TankReadout(kReadoutSet1, 18, {0.52, 0.91, 0.57, 0.95}, 6, 2, 12),
        TankSlider({0.775, 0.65, 0.79, 0.9}, kSetpoint, m.L2span, 0.1, 10, m.L2sp, &Cb::OnEntry<&cTankNetworkApp::L2sp>, &id.setpoint[1]),
        TankReadout(kReadoutSet1, 19, {0.74, 0.91, 0.79, 0.95}, 6, 2, 12),
        TankSlider({0.59, 0.65, 0.605, 0.9}, kMeasured, m.L1span, 0.001, 0.1, m.L1, &Cb::OnEntry<&cTankNetworkApp::L1>, &id.level[0]),
        TankReadout(kReadoutSet1, 16, {0.59, 0.91, 0.64, 0.95}, 6, 2, 19),
        TankSlider({0.81, 0.65, 0.825, 0.9}, kMeasured, m.L2span, 0.001, 0.1, m.L2, &Cb::OnEntry<&cTankNetworkApp::L2>, &id.level[1]),
        TankReadout(kReadoutSet1, 17, {0.81, 0.91, 0.86, 0.95}, 6, 2, 19),
        TankFont(1, 10, true),
        TankReadout(kReadoutSet2, 1, {0.34, 0.515, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 2, {0.332, 0.128, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 3, {0.765, 0.305, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 4, {0.56, 0.305, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 5, {0.685, 0.55, 0, 0}, 6, 2, 19),
        TankReadout(kTrendSet, 7, {0.935, 0.512, 0, 0}, 6, 2, 19),
        TankReadout(kTrendSet, 8, {0.93, 0.61, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 8, {0.675, 0.345, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 9, {0.9, 0.375, 0, 0}, 6, 2, 19),
    };
}

// Five selector choices; the last runs the integer program through NewControlRun.
constexpr const char* kSelectorLabels[5] = {"PID L1/Feed1sp", "PID L2/BypassT2sp", "both PIDs", "DMC L1+L2",
                                            "New Control"};

// Built once by MtmPanelTable; t is value-initialised, so any slot not assigned below stays empty.
cTankPanelTable MakeTable()
{
    cTankPanelTable t{};
    t.picture = "MTM_screen_background01.wmf";
    t.nChannels = 11;
    t.channels = kChannels;
    // Hands back cMTM's eleven-entry TrendValues, matching nChannels.
    t.trendRecord = [](cTankNetworkApp& a) { return T(a).TrendValues; };
    t.set1[0] = [](const cTankNetworkApp& a) { return T(a).Valve_SplitT1; };
    t.set1[1] = [](const cTankNetworkApp& a) { return T(a).Feed1sp; };
    t.set1[2] = [](const cTankNetworkApp& a) { return T(a).BypassT2sp; };
    // set2 readers show the flows and full scales that ReadBack and FirstTime fill, plus the
    // program's solution LPx and LPy.
    t.set2[1] = [](const cTankNetworkApp& a) { return T(a).Ffeed1; };      // Feed1's set value 1
    t.set2[2] = [](const cTankNetworkApp& a) { return T(a).Ffeed2; };      // Feed2's set value 1
    t.set2[3] = [](const cTankNetworkApp& a) { return T(a).FbypassT2; };   // Feed2's output 2
    t.set2[4] = [](const cTankNetworkApp& a) { return T(a).FsplitT1; };    // Feed2's output 1
    t.set2[5] = [](const cTankNetworkApp& a) { return T(a).Fprimary; };    // the primary tank's output 1
    t.set2[6] = [](const cTankNetworkApp& a) { return a.F1max; };
    t.set2[7] = [](const cTankNetworkApp& a) { return a.F2max; };
    t.set2[8] = [](const cTankNetworkApp& a) { return T(a).LPx; };
    t.set2[9] = [](const cTankNetworkApp& a) { return T(a).LPy; };
    t.flow[0] = [](const cTankNetworkApp& a) { return T(a).Feed1sp; };
    t.flow[1] = [](const cTankNetworkApp& a) { return T(a).BypassT2sp; };
    t.flow[3] = [](const cTankNetworkApp& a) { return T(a).Valve_SplitT1; };
    // Two levels and two setpoints on the panel, although L3 still appears in the trend channels.
    t.nLevels = t.nSetpoints = 2;
    t.nSolenoids = 2;
    t.nElements = 6;
    t.selectorLabels = kSelectorLabels;
    // Places are fractions of the picture. elements holds one box per element for the six of
    // Build, and solenoids one box for each of the two lines.
    t.places = {
        .trendRange = {0.335, 0.21, 0.35, 0.41}, .trendRangeReadout = {0.325, 0.42, 0.36, 0.45},
        .source = {0.8, 0.125, 0.96, 0.155}, .autoManual = {0.8, 0.16, 0.96, 0.19},
        .selector = {0.65, 0.69, 0.73, 0.865}, .reset = {0.923, 0.77, 0.994, 0.82},
        .exit = {0.923, 0.83, 0.994, 0.88}, .step = {0.923, 0.94, 0.994, 0.99},
        .stepMode = {0.923, 0.89, 0.994, 0.93}, .noFilter = {0.325, 0.55, 0.385, 0.59},
        .settings = {0.89, 0.27, 0.96, 0.31}, .modelView = {0.6, 0.05, 0.67, 0.09},
        .elements = {{0.46, 0.45, 0.48, 0.475}, {0.555, 0.225, 0.575, 0.25}, {0.91, 0.473, 0.93, 0.498},
                     {0.88, 0.64, 0.9, 0.665}, {0.565, 0.56, 0.585, 0.585}, {0.79, 0.56, 0.81, 0.585}},
        .solenoids = {{0.47, 0.555, 0.52, 0.595}, {0.7, 0.185, 0.75, 0.225}},
    };
    // ProcessControls is called with the live application, so slider ranges follow the current
    // spans.
    t.processControls = ProcessControls;
    // Fills the remaining callbacks bound to the application's m_MTM member.
    FillTankCallbacks<&CKestrelApp::m_MTM>(t);
    return t;
}

} // namespace

const cTankPanelTable& MtmPanelTable()
{
    // A function-local static is built once on the first call, and every later call returns the
    // same table.
    static const cTankPanelTable table = MakeTable();
    return table;
}

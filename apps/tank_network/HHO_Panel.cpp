// HHO: the panel's tables over the three-tank picture: trend channels, readouts, the process
// controls (with the rotameter slider), and the places of the shell-facing controls, element
// buttons and switches.
#include "apps/tank_network/HHO.h"
#include "apps/tank_network/TankNetworkPanel.h"

namespace {

// Both casts assume the application object is a cHHO.
const cHHO& H(const cTankNetworkApp& a) { return static_cast<const cHHO&>(a); }
cHHO& H(cTankNetworkApp& a) { return static_cast<cHHO&>(a); }

using Cb = cTankNetworkCallbacks<&CKestrelApp::m_HHO>;

// Eleven channels, matching TrendValues and nChannels. The rotameter and solenoid channels are
// scaled by 10, so a solenoid plots as 0 or 10.
constexpr cTankChannel kChannels[11] = {
    {"Frot_sp*10", 3, 3, [](const cTankNetworkApp& a) { return 10.0 * H(a).Frotameter_sp; }},
    {"S1*10", 7, 3, [](const cTankNetworkApp& a) { return 10.0 * a.S1; }},
    {"S2*10", 13, 3, [](const cTankNetworkApp& a) { return 10.0 * a.S2; }},
    {"L1  ", 12, 3, [](const cTankNetworkApp& a) { return a.L1; }},
    {"L2  ", 10, 3, [](const cTankNetworkApp& a) { return a.L2; }},
    {"L3  ", 9, 3, [](const cTankNetworkApp& a) { return a.L3; }},
    {"L1sp", 4, 2, [](const cTankNetworkApp& a) { return a.L1sp; }},
    {"L2sp", 2, 2, [](const cTankNetworkApp& a) { return a.L2sp; }},
    {"L3sp  ", 1, 2, [](const cTankNetworkApp& a) { return a.L3sp; }},
    {"Fprod  ", 5, 2, [](const cTankNetworkApp& a) { return H(a).Fprod; }},
    {"Gravity23", 19, 2, [](const cTankNetworkApp& a) { return H(a).Gravity23; }},
};

// The rotameter slider shows FrotSlider, a position from 0 to FrotSliderMax, and sends it to
// HhoOnSetRotameter to be turned into a flow; the other sliders pass their value through the
// shared callbacks.
std::vector<cTankControl> ProcessControls(cTankNetworkApp& base)
{
    cHHO& h = H(base);
    // Each slider's panel handle is stored here, in id.flow at the same index that MakeTable's
    // flow getters use.
    cTankPanelIds& id = h.idPanel;
    using slider_colour::kMeasured, slider_colour::kSetpoint, slider_colour::kValve;
    // The level and setpoint sliders span L1max to L3max, which is 12, less than the transmitter
    // spans of about 15.77 set in FirstTime.
    return {
        // Right of the rotameter, on the picture (not over the trend strip's edge).
        TankSlider({0.452, 0.29, 0.467, 0.45}, kValve, h.FrotSliderMax, 0.01, 1, h.FrotSlider, &HhoOnSetRotameter, &id.flow[3]),
        TankReadout(kReadoutSet2, 7, {0.448, 0.455, 0.498, 0.495}, 6, 3, 16),
        TankReadout(kReadoutSet1, 13, {0.448, 0.495, 0.498, 0.535}, 6, 3, 19),
        TankSlider({0.59, 0.245, 0.605, 0.395}, kValve, h.F1max, 0.1, 10, h.F1sp, &Cb::OnSetFlow<0>, &id.flow[0]),
        TankReadout(kReadoutSet1, 14, {0.61, 0.355, 0.66, 0.395}, 6, 2, 16),
        TankSlider({0.815, 0.245, 0.83, 0.395}, kValve, h.F2max, 0.1, 10, h.F2sp, &Cb::OnSetFlow<1>, &id.flow[1]),
        TankReadout(kReadoutSet1, 15, {0.755, 0.355, 0.805, 0.395}, 6, 2, 16),
        TankSlider({0.525, 0.65, 0.54, 0.9}, kSetpoint, h.L1max, 0.1, 10, h.L1sp, &Cb::OnEntry<&cTankNetworkApp::L1sp>, &id.setpoint[0]),
        TankReadout(kReadoutSet1, 18, {0.49, 0.91, 0.54, 0.95}, 6, 2, 12),
        TankSlider({0.645, 0.65, 0.66, 0.9}, kSetpoint, h.L2max, 0.1, 10, h.L2sp, &Cb::OnEntry<&cTankNetworkApp::L2sp>, &id.setpoint[1]),
        TankReadout(kReadoutSet1, 19, {0.61, 0.91, 0.66, 0.95}, 6, 2, 12),
        TankSlider({0.765, 0.65, 0.78, 0.9}, kSetpoint, h.L3max, 0.1, 10, h.L3sp, &Cb::OnEntry<&cTankNetworkApp::L3sp>, &id.setpoint[2]),
        TankReadout(kTrendSet, 8, {0.73, 0.91, 0.78, 0.95}, 6, 2, 12),
        TankSlider({0.55, 0.65, 0.565, 0.9}, kMeasured, h.L1max, 0.001, 0.1, h.L1, &Cb::OnEntry<&cTankNetworkApp::L1>, &id.level[0]),
        TankReadout(kReadoutSet1, 16, {0.55, 0.91, 0.6, 0.95}, 6, 2, 19),
        TankSlider({0.67, 0.65, 0.685, 0.9}, kMeasured, h.L2max, 0.001, 0.1, h.L2, &Cb::OnEntry<&cTankNetworkApp::L2>, &id.level[1]),
        TankReadout(kReadoutSet1, 17, {0.67, 0.91, 0.72, 0.95}, 6, 2, 19),
        TankSlider({0.79, 0.65, 0.805, 0.9}, kMeasured, h.L3max, 0.001, 0.1, h.L3, &Cb::OnEntry<&cTankNetworkApp::L3>, &id.level[2]),
        TankReadout(kTrendSet, 5, {0.79, 0.91, 0.84, 0.95}, 6, 2, 19),
        TankFont(1, 10, true),
        TankReadout(kReadoutSet2, 1, {0.49, 0.32, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 6, {0.416, 0.22, 0, 0}, 6, 2, 19),   // left of the feed pipe, clear of the strip
        TankReadout(kReadoutSet2, 3, {0.879, 0.32, 0, 0}, 6, 2, 19),
        // 0.006 above its place, so the text clears the range slider's top.
        TankReadout(kReadoutSet2, 4, {0.452, 0.594, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 5, {0.61, 0.6, 0, 0}, 6, 2, 19),
        TankReadout(kTrendSet, 9, {0.945, 0.735, 0, 0}, 6, 2, 19),
        TankReadout(kTrendSet, 10, {0.76, 0.6, 0, 0}, 6, 2, 19),
    };
}

// Five labels, one for each control choice the selector offers.
constexpr const char* kSelectorLabels[5] = {"PID L1/F1sp", "PID L2/F2sp", "both PIDs", "DMC L1+L2", "New Control"};

// The table starts value-initialised, so any entry not assigned below stays empty.
cTankPanelTable MakeTable()
{
    cTankPanelTable t{};
    t.picture = "HHO_screen_background01.wmf";
    t.nChannels = 11;
    t.channels = kChannels;
    // Hands out the eleven-slot TrendValues array that the channels fill.
    t.trendRecord = [](cTankNetworkApp& a) { return H(a).TrendValues; };
    t.set1[0] = [](const cTankNetworkApp& a) { return H(a).Frotameter_sp; };
    t.set1[1] = [](const cTankNetworkApp& a) { return H(a).F1sp; };
    t.set1[2] = [](const cTankNetworkApp& a) { return H(a).F2sp; };
    t.set2[1] = [](const cTankNetworkApp& a) { return H(a).FfeedS1; };     // Feed's output 2
    t.set2[2] = [](const cTankNetworkApp& a) { return H(a).Gravity23; };
    t.set2[3] = [](const cTankNetworkApp& a) { return H(a).FfeedS2; };     // Feed's output 3
    t.set2[4] = [](const cTankNetworkApp& a) { return H(a).Ffeed; };       // Feed's output 1
    t.set2[5] = [](const cTankNetworkApp& a) { return H(a).Gravity12; };   // Tank1's output 1
    t.set2[6] = [](const cTankNetworkApp& a) { return H(a).Feed; };        // the total feed, as logged
    t.set2[7] = [](const cTankNetworkApp& a) { return H(a).FrotSlider; };
    t.flow[0] = [](const cTankNetworkApp& a) { return H(a).F1sp; };
    t.flow[1] = [](const cTankNetworkApp& a) { return H(a).F2sp; };
    // flow[2] is left empty because HHO has no feed-line slider; flow[3] returns the slider
    // position rather than the flow, matching the rotameter slider's scale.
    t.flow[3] = [](const cTankNetworkApp& a) { return H(a).FrotSlider; };
    // Recomputes the slider position from the setpoint, so a setpoint changed elsewhere moves the
    // slider: a Frotameter_sp of 2.0 gives 2 / 0.54 - 1.2854, about 2.418.
    t.beforeFlowRefresh = [](cTankNetworkApp& a) { H(a).FrotSlider = cHHO::SliderOf(H(a).Frotameter_sp); };
    // Three levels and setpoints, two solenoids, and the five elements built in HHO.cpp.
    t.nLevels = t.nSetpoints = 3;
    t.nSolenoids = 2;
    t.nElements = 5;
    t.selectorLabels = kSelectorLabels;
    // Each place is a box of four coordinates between 0 and 1; elements holds one button per
    // network element in element order.
    t.places = {
        .trendRange = {0.445, 0.61, 0.46, 0.81}, .trendRangeReadout = {0.435, 0.82, 0.47, 0.85},
        .source = {0.6, 0.1, 0.8, 0.13}, .autoManual = {0.6, 0.13, 0.8, 0.16},
        .selector = {0.84, 0.69, 0.92, 0.865}, .reset = {0.73, 0.025, 0.801, 0.085},
        .exit = {0.81, 0.025, 0.881, 0.085}, .step = {0.925, 0.26, 0.994, 0.3},
        .stepMode = {0.925, 0.22, 0.994, 0.26}, .noFilter = {0.325, 0.55, 0.385, 0.59},
        .settings = {0.925, 0.14, 0.994, 0.18}, .modelView = {0.925, 0.18, 0.994, 0.22},
        .elements = {{0.47, 0.195, 0.49, 0.22}, {0.555, 0.61, 0.575, 0.635}, {0.705, 0.61, 0.725, 0.635},
                     {0.85, 0.61, 0.87, 0.635}, {0.95, 0.61, 0.97, 0.635}},
        .solenoids = {{0.61, 0.255, 0.66, 0.295}, {0.76, 0.255, 0.81, 0.295}},
    };
    t.processControls = ProcessControls;
    // Fills the remaining callbacks, bound to the application's m_HHO member.
    FillTankCallbacks<&CKestrelApp::m_HHO>(t);
    return t;
}

} // namespace

// The slider's value is a position, and FlowOf turns it into the setpoint: a position of 5 gives
// (5 + 1.2854) x 0.54, about 3.394.
int HhoOnSetRotameter(PanelHandle, int, std::intptr_t value, int)
{
    cHHO& h = theApp.m_HHO;
    h.FrotSlider = PanelDouble(value);
    h.Frotameter_sp = cHHO::FlowOf(h.FrotSlider);
    // Marks the entries changed and records the setpoint with glue as an application entry.
    h.EntriesChanged = true;
    h.glue.NoteAppEntry(&h.Frotameter_sp);
    // Returns 1 whatever value arrives.
    return 1;
}

const cTankPanelTable& HhoPanelTable()
{
    // Built once, on the first call; every later call returns the same table.
    static const cTankPanelTable table = MakeTable();
    return table;
}

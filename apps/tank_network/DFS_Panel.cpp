// DFS: the panel's tables over the discrete-flow picture: trend channels, readouts, the
// process controls, and the places of the shell-facing controls, element buttons and switches.
#include "apps/tank_network/DFS.h"
#include "apps/tank_network/TankNetworkPanel.h"

namespace {

// Both casts assume the application object is a cDFS.
const cDFS& D(const cTankNetworkApp& a) { return static_cast<const cDFS&>(a); }
cDFS& D(cTankNetworkApp& a) { return static_cast<cDFS&>(a); }

using Cb = cTankNetworkCallbacks<&CKestrelApp::m_DFS>;

// There are fourteen channels, one for each slot of TrendValues and matching nChannels. The
// solenoid channels plot 10 x the switch state, so a solenoid shows as 0 or 10. The two unlabelled
// channels plot L3 and L3sp.
constexpr cTankChannel kChannels[14] = {
    {"Frot_sp*10", 10, 3, [](const cTankNetworkApp& a) { return D(a).Frotameter_sp / 100.0; }},
    {"F1sp  ", 9, 3, [](const cTankNetworkApp& a) { return 10.0 * a.S1; }},
    {"F2sp  ", 13, 3, [](const cTankNetworkApp& a) { return 10.0 * a.S2; }},
    {"F3sp  ", 12, 3, [](const cTankNetworkApp& a) { return 10.0 * a.S3; }},
    {"L1  ", 19, 3, [](const cTankNetworkApp& a) { return a.L1; }},
    {"L2  ", 14, 3, [](const cTankNetworkApp& a) { return a.L2; }},
    {"L1sp", 3, 2, [](const cTankNetworkApp& a) { return a.L1sp; }},
    {"L2sp", 5, 2, [](const cTankNetworkApp& a) { return a.L2sp; }},
    {"Fprod1  ", 15, 2, [](const cTankNetworkApp& a) { return D(a).Fprod1; }},
    {"Gravity12", 7, 2, [](const cTankNetworkApp& a) { return D(a).Gravity12; }},
    {"  ", 4, 3, [](const cTankNetworkApp& a) { return a.L3; }},
    {"  ", 1, 2, [](const cTankNetworkApp& a) { return a.L3sp; }},
    {"Fprod2", 12, 2, [](const cTankNetworkApp& a) { return D(a).Fprod2; }},
    // Left open by the design: drawn like the other flows.
    {"Frot*10", 16, 2, [](const cTankNetworkApp& a) { return D(a).Frot / 100.0; }},
};

// Each slider is bound to a process value and an entry callback, and stores its panel handle in
// idPanel. Level and setpoint sliders span L1span or L2span, and the measured-level sliders move
// in steps of 0.001.
std::vector<cTankControl> ProcessControls(cTankNetworkApp& base)
{
    cDFS& d = D(base);
    // Each flow slider's handle goes into id.flow at the same index that MakeTable's flow getters
    // use: 0 and 1 for the solenoid lines, 2 for the feed line, 3 for the rotameter.
    cTankPanelIds& id = d.idPanel;
    using slider_colour::kMeasured, slider_colour::kSetpoint, slider_colour::kValve;
    // The rotameter slider spans FrotScale and writes dist, the field Frotameter_sp refers to; the
    // feed-line slider spans F3max and goes through OnSetFlow<2>.
    return {
        TankFont(1, 10, true),
        TankSlider({0.94, 0.41, 0.957, 0.55}, kSetpoint, d.L1span, 0.1, 10, d.L1sp, &Cb::OnEntry<&cTankNetworkApp::L1sp>, &id.setpoint[0]),
        TankReadout(kReadoutSet1, 18, {0.74, 0.91, 0.79, 0.95}, 6, 2, 12),
        TankSlider({0.92, 0.41, 0.935, 0.55}, kMeasured, d.L1span, 0.001, 0.1, d.L1, &Cb::OnEntry<&cTankNetworkApp::L1>, &id.level[0]),
        TankReadout(kReadoutSet1, 16, {0.905, 0.55, 0.955, 0.59}, 6, 2, 19),
        TankSlider({0.52, 0.41, 0.537, 0.55}, kSetpoint, d.L2span, 0.1, 10, d.L2sp, &Cb::OnEntry<&cTankNetworkApp::L2sp>, &id.setpoint[1]),
        TankReadout(kReadoutSet1, 19, {0.52, 0.91, 0.57, 0.95}, 6, 2, 12),
        TankSlider({0.55, 0.41, 0.565, 0.55}, kMeasured, d.L2span, 0.001, 0.1, d.L2, &Cb::OnEntry<&cTankNetworkApp::L2>, &id.level[1]),
        TankReadout(kReadoutSet1, 17, {0.535, 0.55, 0.585, 0.59}, 6, 2, 19),
        TankSlider({0.475, 0.8, 0.49, 0.92}, kValve, d.FrotScale, 1, 50, d.Frotameter_sp, &Cb::OnEntry<&cTankNetworkApp::dist>, &id.flow[3]),
        TankReadout(kReadoutSet1, 13, {0.45, 0.925, 0.5, 0.965}, 6, 3, 16),
        TankReadout(kReadoutSet2, 1, {0.52, 0.86, 0, 0}, 6, 2, 19),
        TankSlider({0.47, 0.6, 0.485, 0.7}, kValve, d.F3max, 0.1, 10, d.F3sp, &Cb::OnSetFlow<2>, &id.flow[2]),
        TankReadout(kReadoutSet2, 6, {0.485, 0.6, 0.525, 0.64}, 6, 2, 16),
        TankReadout(kReadoutSet2, 7, {0.45, 0.72, 0, 0}, 6, 2, 19),
        TankReadout(kTrendSet, 9, {0.695, 0.495, 0, 0}, 6, 2, 19),
        TankSlider({0.905, 0.705, 0.92, 0.8}, kValve, d.F1max, 0.1, 10, d.F1sp, &Cb::OnSetFlow<0>, &id.flow[0]),
        TankReadout(kReadoutSet1, 14, {0.92, 0.7, 0.96, 0.74}, 6, 2, 16),
        TankReadout(kReadoutSet1, 14, {0.94, 0.6, 0, 0}, 6, 2, 19),
        TankReadout(kTrendSet, 8, {0.8, 0.9, 0, 0}, 6, 2, 19),
        TankSlider({0.74, 0.7, 0.755, 0.8}, kValve, d.F2max, 0.1, 10, d.F2sp, &Cb::OnSetFlow<1>, &id.flow[1]),
        TankReadout(kReadoutSet1, 15, {0.755, 0.7, 0.795, 0.74}, 6, 2, 16),
        TankReadout(kReadoutSet1, 15, {0.77, 0.28, 0, 0}, 6, 2, 19),
        TankReadout(kReadoutSet2, 2, {0.65, 0.9, 0, 0}, 6, 2, 19),
    };
}

// Five labels, one for each control choice the panel's selector offers.
constexpr const char* kSelectorLabels[5] = {"PID L1/F1sp", "PID L2/F2sp", "both PIDs", "DMC L1+L2", "New Control"};

// The table starts value-initialised, so any getter not assigned below stays empty.
cTankPanelTable MakeTable()
{
    cTankPanelTable t{};
    t.picture = "DFS_screen_background03.wmf";
    t.nChannels = 14;
    t.channels = kChannels;
    // Hands out the fourteen-slot TrendValues array that the channels fill.
    t.trendRecord = [](cTankNetworkApp& a) { return D(a).TrendValues; };
    // Slots 0 to 2 of set1 give the three entered flows; the set2 slots give the read-back and
    // derived flows.
    t.set1[0] = [](const cTankNetworkApp& a) { return D(a).Frotameter_sp; };
    t.set1[1] = [](const cTankNetworkApp& a) { return D(a).F1sp; };
    t.set1[2] = [](const cTankNetworkApp& a) { return D(a).F2sp; };
    t.set2[1] = [](const cTankNetworkApp& a) { return D(a).Frot; };
    t.set2[2] = [](const cTankNetworkApp& a) { return D(a).Fprod2; };
    t.set2[6] = [](const cTankNetworkApp& a) { return D(a).F3sp; };
    t.set2[7] = [](const cTankNetworkApp& a) { return D(a).Ffeed; };
    // Same indices as id.flow in ProcessControls: the two solenoid lines, the feed line, then the
    // rotameter entry.
    t.flow[0] = [](const cTankNetworkApp& a) { return D(a).F1sp; };
    t.flow[1] = [](const cTankNetworkApp& a) { return D(a).F2sp; };
    t.flow[2] = [](const cTankNetworkApp& a) { return D(a).F3sp; };
    t.flow[3] = [](const cTankNetworkApp& a) { return D(a).Frotameter_sp; };
    // Two levels and setpoints and three solenoids; nElements matches the seven elements built in
    // DFS.cpp.
    t.nLevels = t.nSetpoints = 2;
    t.nSolenoids = 3;
    t.nElements = 7;
    t.selectorLabels = kSelectorLabels;
    // Each place is a box of four coordinates between 0 and 1. elements holds one button per
    // network element in element order, and solenoids holds one switch per solenoid.
    t.places = {
        .trendRange = {0.325, 0.31, 0.34, 0.51}, .trendRangeReadout = {0.324, 0.52, 0.359, 0.55},
        .source = {0.8, 0.17, 0.96, 0.2}, .autoManual = {0.8, 0.21, 0.96, 0.24},
        .selector = {0.418, 0.1, 0.578, 0.24}, .reset = {0.73, 0.025, 0.801, 0.085},
        .exit = {0.81, 0.025, 0.881, 0.085}, .step = {0.923, 0.94, 0.994, 0.99},
        .stepMode = {0.923, 0.89, 0.994, 0.93}, .noFilter = {0.923, 0.83, 0.993, 0.87},
        .settings = {0.89, 0.27, 0.96, 0.31}, .modelView = {0.923, 0.78, 0.993, 0.82},
        .elements = {{0.6, 0.95, 0.63, 0.98}, {0.82, 0.45, 0.85, 0.48}, {0.64, 0.45, 0.67, 0.48},
                     {0.8, 0.69, 0.83, 0.72}, {0.66, 0.69, 0.69, 0.72}, {0.8, 0.82, 0.83, 0.85},
                     {0.65, 0.82, 0.68, 0.85}},
        .solenoids = {{0.827, 0.73, 0.877, 0.77}, {0.68, 0.73, 0.73, 0.77}, {0.42, 0.66, 0.47, 0.7}},
    };
    t.processControls = ProcessControls;
    // Fills the remaining callbacks, bound to the application's m_DFS member.
    FillTankCallbacks<&CKestrelApp::m_DFS>(t);
    return t;
}

} // namespace

const cTankPanelTable& DfsPanelTable()
{
    // Built once, on the first call; every later call returns the same table.
    static const cTankPanelTable table = MakeTable();
    return table;
}

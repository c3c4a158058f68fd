#pragma once
// BPL: boiler pressure and level. A step-response model of the boiler (valves Vbfw,
// Vfuel, Vair and the steam load Fsteam driving the feed-water, fuel and air flows, the
// drum level, the steam pressure and the flue-gas oxygen) under six PID loops in three
// cascades, run by the multi-loop framework:
//   drum level (4) -> feed-water flow (1): setpoint = Fsteam + level trim
//   steam pressure (5) -> fuel flow (2): the pressure loop's output is the fuel setpoint
//   oxygen (6) -> air flow (3): setpoint = ratio x Ffuel + O2 trim, within BOT..TOP
// Loops are numbered 0..5 here and shown as "1".."6".
#include <cstdio>
#include <optional>

#include "apps/multi_loop/FiredLoopApp.h"

class cBPL : public cFiredLoopApp {
public:
    static constexpr int kLoops = 6;
    static constexpr int kTrendChannels = 22;
    static constexpr COLORREF kNormalColour = RGB(221, 221, 221);

    // Loop indices.
    enum { kFeedWater = 0, kFuel = 1, kAir = 2, kLevel = 3, kPressure = 4, kOxygen = 5 };

    // ---- the ten operations (Destroy: cFiredLoopApp) ----
    void Construct();
    void ExchangeIO();
    void PrintHeader(FILE* log);
    void PrintLine(FILE* log);
    void UpdateTrends();
    void UpdateDisplay();
    void Start(bool rebuildOnly, bool firstTime);
    void Step();
    void CreatePanel(PanelHandle panel, DrawContext dc);

    // ---- cascade hooks (public for tests) ----
    void SetCascadeSetpoints();
    std::optional<double> ManualOutput(int k);

    // ---- process (engineering units; fuel, air, valve, damper and ratio: cFiredLoopApp) ----
    // Ffuelsp is the pressure loop's output.
    double Fbfw = 0.0, Fbfwsp = 0.0;       // feed-water flow and setpoint
    double Lboiler = 0.0, Lblr_sp = 0.0;   // drum level and setpoint
    double Pboiler = 0.0, Pblr_sp = 0.0;   // steam pressure and setpoint
    double Ao2 = 0.0, Ao2_sp = 0.0;        // flue-gas oxygen %, setpoint
    double Vbfw = 0.0;                     // feed-water valve
    double Fsteam = 0.0;                   // steam flow: the load
    double F_bfw_TRIM = 0.0;               // drum-level output, added to the steam flow
    double F_air_TRIM = 0.0;               // oxygen output, added to the ratio air demand
    double F_air_TOP = 0.0, F_air_BOT = 0.0;   // limits of the air-flow setpoint

    // ---- constants (first-time start) ----
    double spanFlow = 100.0;               // Fbfw, Ffuel, Fair, Lboiler, Pboiler, valves, Fsteam
    double spanO2 = 10.0;
    double F_air_limitMax = 100.0;
    double trimLo = -100.0, trimHi = 100.0;

    // ---- display ----
    double trendRecord[kTrendChannels] = {};
    int idAirTop = 0, idAirBottom = 0, idSteam = 0;

private:
    void BindLoops();
};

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

#include "apps/multi_loop/MultiLoopApp.h"
#include "apps/common/StandardTypes.h"
#include "control/StepResponseModel.h"

class cBPL {
public:
    static constexpr int kLoops = 6;
    static constexpr int kTrendChannels = 22;
    static constexpr int kReadoutSlots = 32;
    static constexpr COLORREF kNormalColour = RGB(221, 221, 221);

    // Loop indices.
    enum { kFeedWater = 0, kFuel = 1, kAir = 2, kLevel = 3, kPressure = 4, kOxygen = 5 };

    // ---- the ten operations ----
    void Construct();
    void Destroy();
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

    const char* m_pTitle = nullptr;
    const cMultiLoopTable* m_table = nullptr;   // title, defaults, loops, cascades, model, faceplate
    PanelHandle m_hPanel = 0;

    // ---- process (engineering units) ----
    double Fbfw = 0.0, Fbfwsp = 0.0;       // feed-water flow and setpoint
    double Ffuel = 0.0, Ffuelsp = 0.0;     // fuel flow and setpoint (the pressure loop's output)
    double Fair = 0.0, Fair_sp = 0.0;      // air flow and setpoint
    double Lboiler = 0.0, Lblr_sp = 0.0;   // drum level and setpoint
    double Pboiler = 0.0, Pblr_sp = 0.0;   // steam pressure and setpoint
    double Ao2 = 0.0, Ao2_sp = 0.0;        // flue-gas oxygen %, setpoint
    double Vbfw = 0.0, Vfuel = 0.0, Vair = 0.0;   // feed-water valve, fuel valve, air damper
    double Fsteam = 0.0;                   // steam flow: the load
    double F_bfw_TRIM = 0.0;               // drum-level output, added to the steam flow
    double F_air_TRIM = 0.0;               // oxygen output, added to the ratio air demand
    double Rairfuel_sp = 0.0;              // air/fuel ratio setpoint
    double F_air_TOP = 0.0, F_air_BOT = 0.0;   // limits of the air-flow setpoint
    double Rairfuel = 0.0;                 // measured air/fuel ratio

    // ---- constants (first-time start) ----
    double spanFlow = 100.0;               // Fbfw, Ffuel, Fair, Lboiler, Pboiler, valves, Fsteam
    double spanO2 = 10.0;
    double Rairfuel_max = 3.0;
    double F_air_limitMax = 100.0;
    double trendSpanMax = 1800.0;
    double trimLo = -100.0, trimHi = 100.0;

    cMultiLoopPid m_group;
    cStepResponseModel m_model;

    // ---- display ----
    double trendRecord[kTrendChannels] = {};
    double readoutRecord[kReadoutSlots] = {};
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    cStandardIds m_ids;
    int idRatioSP = 0, idAirTop = 0, idAirBottom = 0, idSteam = 0;
    bool redrawAll = false;

private:
    void BindLoops();
};

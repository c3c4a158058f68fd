#pragma once
// FFA: furnace fuel and air cross-limiting. A step-response model of a fired heater
// (fuel valve Vfuel, air damper Vair and the process flow Fproc driving the fuel and air
// flows, the outlet temperature and the fuel pressure) under four PID loops run by the
// multi-loop framework:
//   temperature (4) computes the fuel required;
//   cross-limiting: fuel setpoint = min(fuel required, fuel the measured air can burn),
//                   air setpoint  = max(fuel required, measured fuel) x air/fuel ratio,
//   so fuel only rises after the air and air only falls after the fuel;
//   fuel-pressure override: the fuel-flow (1) and fuel-pressure (3) loops both demand a
//   fuel-valve position and a high select drives the valve.
// Loops are numbered 0..3 here and shown as "1".."4".
#include <cstdio>

#include "apps/multi_loop/MultiLoopApp.h"
#include "apps/common/StandardTypes.h"
#include "control/StepResponseModel.h"

class cFFA {
public:
    static constexpr int kLoops = 4;
    static constexpr int kTrendChannels = 18;
    static constexpr int kReadoutSlots = 32;
    static constexpr COLORREF kNormalColour = RGB(255, 204, 153);

    // Loop indices.
    enum { kFuelFlow = 0, kAirFlow = 1, kFuelPressure = 2, kTemperature = 3 };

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

    // ---- control-pass hooks (public for tests) ----
    void SetCascadeSetpoints();   // cross-limiting selects
    void SelectFuelValve();       // high select of the two valve demands

    const char* m_pTitle = nullptr;
    const cMultiLoopTable* m_table = nullptr;   // title, defaults, loops, cascades, model, faceplate
    PanelHandle m_hPanel = 0;

    // ---- process (engineering units) ----
    double Ffuel = 0.0, Ffuelsp = 0.0;      // fuel flow and setpoint
    double Fair = 0.0, Fair_sp = 0.0;       // air flow and setpoint
    double Tproc = 0.0, Tproc_sp = 0.0;     // process outlet temperature and setpoint
    double Pfuel = 0.0, Pfuel_sp = 0.0;     // fuel pressure and its minimum (override setpoint)
    double Vfuel = 0.0, Vair = 0.0;         // fuel valve, air damper
    double Fproc = 0.0;                     // process flow: the load
    double Rairfuel = 0.0;                  // measured air/fuel ratio
    double Rairfuel_sp = 0.0;               // air/fuel ratio setpoint
    double Fuel_reqd = 0.0;                 // temperature loop's output
    double Fuel_poss = 0.0;                 // fuel the measured air can burn
    double Fuel_high = 0.0;                 // max(Fuel_reqd, Ffuel)
    double V_fuel_F = 0.0, V_fuel_P = 0.0;  // valve demands of the flow and pressure loops
    double V_fuel_F_pre = 0.0, V_fuel_P_pre = 0.0;   // the demands before the select

    // ---- constants (first-time start) ----
    double span = 100.0;                    // every flow, temperature, pressure, valve
    double Rairfuel_max = 3.0;
    double trendSpanMax = 1800.0;

    cMultiLoopPid m_group;
    cStepResponseModel m_model;

    // ---- display ----
    double trendRecord[kTrendChannels] = {};
    double readoutRecord[kReadoutSlots] = {};
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    cStandardIds m_ids;
    int idRatioSP = 0, idProcessFlow = 0;
    bool redrawAll = false;

private:
    void BindLoops();
};

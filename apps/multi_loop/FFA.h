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

#include "apps/multi_loop/FiredLoopApp.h"

class cFFA : public cFiredLoopApp {
public:
    static constexpr int kLoops = 4;
    static constexpr int kTrendChannels = 18;
    static constexpr COLORREF kNormalColour = RGB(255, 204, 153);

    // Loop indices.
    enum { kFuelFlow = 0, kAirFlow = 1, kFuelPressure = 2, kTemperature = 3 };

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

    // ---- control-pass hooks (public for tests) ----
    void SetCascadeSetpoints();   // cross-limiting selects
    void SelectFuelValve();       // high select of the two valve demands

    // ---- process (engineering units; fuel, air, valve, damper and ratio: cFiredLoopApp) ----
    double Tproc = 0.0, Tproc_sp = 0.0;     // process outlet temperature and setpoint
    double Pfuel = 0.0, Pfuel_sp = 0.0;     // fuel pressure and its minimum (override setpoint)
    double Fproc = 0.0;                     // process flow: the load
    double Fuel_reqd = 0.0;                 // temperature loop's output
    double Fuel_poss = 0.0;                 // fuel the measured air can burn
    double Fuel_high = 0.0;                 // max(Fuel_reqd, Ffuel)
    double V_fuel_F = 0.0, V_fuel_P = 0.0;  // valve demands of the flow and pressure loops
    double V_fuel_F_pre = 0.0, V_fuel_P_pre = 0.0;   // the demands before the select

    // ---- constants (first-time start) ----
    double span = 100.0;                    // every flow, temperature, pressure, valve

    // ---- display ----
    double trendRecord[kTrendChannels] = {};
    int idProcessFlow = 0;

private:
    void BindLoops();
};

#pragma once
// SCD's plant-side logic outside the PID loops, as plain functions of their inputs:
//  - the transfer valve's characteristic with hysteresis (flow demand -> valve position);
//  - the over-temperature trip of valve V4;
//  - the time-proportioned on/off output that V4 drives (minimum on and off times).

// The valve's two flow curves: opening F = 1.992 V - 58.96, closing F = 1.962 V - 31.05.
// Returns the valve position for the new flow demand u, given the previous demand
// (opening curve when u >= previous), clamped to [0, span].
double ValvePositionForFlow(double u, double previousDemand, double span);

// The flow the valve passes at position v: the mean of its two curves (at the present
// opening; 31.45 here rather than the closing curve's 31.05).
double FlowAtValvePosition(double v);

// Trip limit of the six temperatures: strictly above it the trip acts.
constexpr double kTripTemperature = 65.0;

// True when any of the temperatures is above the trip limit. No memory: it lasts exactly
// as long as the condition.
bool OverTemperature(const double* temperatures, int n);

// Time-proportioned on/off output: on for the fraction of exchanges the duty demands,
// every on and every off period lasting more than kMinPeriod of simulated time.
struct cTimeProportionedOutput {
    static constexpr double kMinPeriod = 8.0;

    bool tpOn = false;
    double tpOnTime = 0.0;    // simulated time of the last switching on
    double tpOffTime = 0.0;   // ... and off
    double tpDemand = 0.0;    // accumulated duty
    double tpOnCount = 0.0;   // accumulated exchanges spent on

    // One exchange at simulated time t with duty 0..1.
    void Advance(double t, double duty);
};

#pragma once
// SCD: operator station of a small training plant. About thirty tags (flows, levels,
// temperatures, setpoints, valves) shown over the process picture and trended, and 18
// predefined PID loops run by the multi-loop framework and called up one at a time on a
// single faceplate in AUT L, AUT R or MAN. The loops share measurements, valves and
// setpoints; the cascade matrix says which exclude each other and which are masters of
// which (14, 15 -> flow loop 0; 16, 17 -> flow loop 1).
// Only the levels L1 and L2 are simulated (step-response model on V1, V2 and L3); the other
// measurements come only from the real-plant exchange. Loop 0 drives the transfer valve V1
// through a valve characteristic with hysteresis; an over-temperature trip closes V4; V4
// also drives a time-proportioned on/off output.
// Loops are numbered and shown 0..17.
#include <cstdio>

#include "apps/multi_loop/MultiLoopPid.h"
#include "apps/multi_loop/SCD_Protections.h"
#include "apps/common/StandardTypes.h"
#include "control/StepResponseModel.h"

class cSCD {
public:
    static constexpr int kLoops = 18;
    static constexpr int kTrendChannels = 31;   // of a record of 32
    static constexpr int kTrendRecord = 32;
    static constexpr int kReadoutSlots = 32;
    static constexpr COLORREF kNormalColour = RGB(160, 228, 207);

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
    // Loop 0's new flow demand u through the valve characteristic into V1.
    void DriveTransferValve(double u);
    // End of every pass: V4 closed while any temperature is above the trip limit.
    void OverTemperatureTrip();

    const char* m_pTitle = nullptr;
    PanelHandle m_hPanel = 0;

    // ---- display ----
    double trendRecord[kTrendRecord] = {};
    double readoutRecord[kReadoutSlots] = {};
    double maxTrendSpan = 10800.0;
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    cStandardIds m_ids;   // trend span, log interval, RESET, EXIT, LOG, NO FILTER

    // ---- tags: value and span (the temperature setpoints have none) ----
    // "Kept" measurements start at zero with the program; Start never sets them.
    double F1 = 0.0, F1Span = 100.0;        // flow through V1
    double F1sp = 0.0, F1spSpan = 100.0;
    double F3 = 0.0, F3Span = 100.0;
    double F3sp = 0.0, F3spSpan = 100.0;
    double L1 = 0.0, L1Span = 100.0;        // model output 1
    double L1sp = 0.0, L1spSpan = 100.0;
    double L2 = 0.0, L2Span = 100.0;        // model output 2
    double L2sp = 0.0, L2spSpan = 100.0;
    double L3 = 0.0, L3Span = 100.0;        // model disturbance
    double L3sp = 0.0, L3spSpan = 100.0;
    double T2 = 0.0, T2Span = 100.0;
    double T11 = 0.0, T11Span = 100.0;
    double T12 = 0.0, T12Span = 100.0;
    double T12sp = 0.0;
    double T14 = 0.0, T14Span = 100.0;
    double T14sp = 0.0;
    double T19 = 0.0, T19Span = 100.0;
    double T19sp = 0.0;                     // shown only
    double T20 = 0.0, T20Span = 100.0;
    double T30 = 0.0, T30Span = 100.0;
    double T31 = 0.0, T31Span = 100.0;
    double T31sp = 0.0;
    double V1 = 0.0, V1Span = 100.0;        // transfer valve
    double V2 = 0.0, V2Span = 100.0;
    double V3 = 0.0, V3Span = 100.0;
    double V4 = 0.0, V4Span = 100.0;        // tripped; drives the on/off output
    double V5 = 0.0, V5Span = 100.0;        // shown only
    double VT12 = 0.0, VT12Span = 100.0;
    double V11 = 0.0, V11Span = 100.0;
    double V13 = 0.0, V13Span = 100.0;
    double VT31 = 0.0, VT31Span = 100.0;

    // Loop 0's output: the flow demand before the valve characteristic ("V01_SIG" in the
    // run log, "Fss" in the legend), and its new value during a pass.
    double Fss = 0.0;
    double fssNew = 0.0;

    // ---- loops and plant ----
    cMultiLoopPid m_group;   // tunings, modes, cascade matrix, PID state, faceplate
    double Ts = 10.0;        // model interval, s
    int nSub = 10;           // model sub-steps per interval
    cStepResponseModel m_model;   // its modelOutputs run on across restarts
    cTimeProportionedOutput m_tp; // never reset by Start

private:
    void BindLoops();
};

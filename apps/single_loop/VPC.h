#pragma once
// VPC : valve-position control of a distillation column's pressure. Two PID
// loops in cascade: loop 2 holds the pressure P at Psp by moving the pressure
// valve V2; loop 1 holds that valve's position VP (= V2) at its target VPsp, its
// output V1 becoming the pressure setpoint while it is in AUTO, so the pressure
// runs as low as the valve opening allows. The plant is the step-response model
// of "Column_Pressure_Response.txt" (input V2, disturbance R, output P).
#include <cstdio>

#include "control/PidBank.h"
#include "apps/common/StandardTypes.h"
#include "control/StepResponseModel.h"

class cVPC {
public:
    static constexpr int kReadoutSlots = 30;
    static constexpr int kTrendChannels = 7;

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

    double trendRecord[kTrendChannels] = {};   // R, V1, V2, VP, P, VPsp, Psp
    double readoutRecord[kReadoutSlots] = {};
    double inputSpan[2] = {100.0, 100.0};      // VP, P: full-scale analog input
    double outputSpan[2] = {100.0, 100.0};     // V1, V2: clamp of the loop outputs
    double rSliderTop = 100.0;
    double trendSpanSliderTop = 10800.0;
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    PanelHandle m_hPanel = 0;
    int idR = 0, idV1 = 0, idV2 = 0, idVPsp = 0, idPsp = 0, idVP = 0, idP = 0;
    int idAutoManual2 = 0;                     // loop 2's switch, shown in AUTO while coupled
    cStandardIds idStandard;                   // speed, "a/d", LAG, LOG ...
    bool redrawAll = false;
    bool autoMode[2] = {true, true};

    // Process values, percent of span.
    double VP = 0.0;     // position of the pressure valve (= V2 at every step)
    double VPsp = 0.0;   // its target
    double P = 0.0;      // column pressure
    double Psp = 0.0;    // pressure setpoint (V1 while loop 1 is in AUTO)
    double R = 0.0;      // disturbance (reboiler duty)
    double V2 = 0.0;     // pressure valve, output of loop 2
    double V1 = 0.0;     // output of loop 1

    // Entered tunings of loops 1 and 2.
    double Kc[2] = {}, Ti[2] = {}, Td[2] = {}, Tf[2] = {};
    bool derivOnError[2] = {true, true};

    double vpLog = 0.0;  // VP as the step began, for the run log

    cPidBank<2> pid;           // loops, last-seen tunings
    cPidClock clock;           // T and tc
    cStepResponseModel model;  // Ts, n, N, nMV, nDV, nOut, matrices, modelOutputs

    const char* m_pTitle = nullptr;
};

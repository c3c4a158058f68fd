#pragma once
// The members that the two-loop and the cascade model classes keep under the same names:
// two PID loops on a step-response model, with their panel handles, spans, valves, tunings,
// clock and model.
//
// Usage:  class cTwoLoopModelApp : public cModelLoops { ... };
#include "apps/common/StandardTypes.h"
#include "control/PidBank.h"
#include "control/StepResponseModel.h"

class cModelLoops {
public:
    static constexpr int kReadoutSlots = 30;

    void Destroy() { model.Free(); }

    double readoutRecord[kReadoutSlots] = {};
    double inputSpan[2] = {100.0, 100.0};      // full-scale analog input, clamp of the model outputs
    double outputSpan[2] = {100.0, 100.0};     // full-scale analog output, clamp of the loop outputs
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    PanelHandle m_hPanel = 0;
    cStandardIds idStandard;                   // speed, AUTO/MANUAL, "a/d", LAG, LOG ...
    bool redrawAll = false;
    bool autoMode[2] = {true, true};

    double V2 = 0.0;           // valve, output of loop 2
    double V1 = 0.0;           // output of loop 1

    // Entered tunings of loops 1 and 2.
    double Kc[2] = {}, Ti[2] = {}, Td[2] = {}, Tf[2] = {};
    bool derivOnError[2] = {true, true};

    cPidBank<2> pid;           // loops, last-seen tunings
    cPidClock clock;           // T and tc
    cStepResponseModel model;  // Ts, n, N, nMV, nDV, nOut, matrices, modelOutputs

    const char* m_pTitle = nullptr;
};

#pragma once
// RTD : residence-time distribution practical. Open loop: the INJECT buttons put a
// tracer pulse (80 for 10 s) into one of three injection points of a reactor and the
// outlet conductivity Cond responds. The plant is the step-response model of
// "Reactor_Response.txt" (inputs: the three injection points; output: Cond).
#include <cstdint>
#include <cstdio>

#include "apps/common/StandardTypes.h"
#include "control/StepResponseModel.h"

class cRTD {
public:
    static constexpr int kReadoutSlots = 30;
    static constexpr int kTrendChannels = 2;
    static constexpr int kPoints = 3;
    static constexpr double kPulseHeight = 80.0;
    static constexpr double kPulseLength = 10.0;   // simulated seconds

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

    // The INJECT buttons of points 1..3.
    static int OnInject1(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnInject2(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnInject3(PanelHandle panel, int id, std::intptr_t state, int previous);

    double trendRecord[kTrendChannels] = {};   // Injection, Cond
    double readoutRecord[kReadoutSlots] = {};
    double span = 100.0;                       // full-scale input of Cond, clamp of the model output
    double trendSpanSliderTop = 10800.0;
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    PanelHandle m_hPanel = 0;
    cStandardIds idStandard;                   // speed, LAG, LOG ...
    int idInject[kPoints] = {};
    bool redrawAll = false;

    bool injectionRequest[kPoints] = {};       // set by the INJECT buttons, cleared when a pulse ends
    double pulseStart = 0.0;                   // simulated time the running pulse began
    double Cond = 0.0;                         // outlet conductivity
    double Injection = 0.0;                    // pulse height now applied: 0 or 80
    double injectionInputs[kPoints] = {};      // the model's inputs 1..3
    cStepResponseModel model;                  // Ts, n, N, nMV, nDV, nOut, matrices, modelOutputs

    const char* m_pTitle = nullptr;
};

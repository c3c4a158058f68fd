#pragma once
// VPC : valve-position control of a distillation column's pressure. Two PID
// loops in cascade: loop 2 holds the pressure P at Psp by moving the pressure
// valve V2; loop 1 holds that valve's position VP (= V2) at its target VPsp, its
// output V1 becoming the pressure setpoint while it is in AUTO, so the pressure
// runs as low as the valve opening allows. The plant is the step-response model
// of "Column_Pressure_Response.txt" (input V2, disturbance R, output P).
#include <cstdio>

#include "apps/single_loop/CascadeModelApp.h"

class cVPC : public cCascadeModelApp {
public:
    static constexpr int kTrendChannels = 7;

    void Construct();
    void PrintHeader(FILE* log);
    void PrintLine(FILE* log);
    void UpdateTrends();
    void CreatePanel(PanelHandle panel, DrawContext dc);

    double trendRecord[kTrendChannels] = {};   // R, V1, V2, VP, P, VPsp, Psp
    double rSliderTop = 100.0;
    int idAutoManual2 = 0;                     // loop 2's switch, shown in AUTO while coupled

    // Process values, percent of span.
    double VP = 0.0;     // position of the pressure valve (= V2 at every step)
    double VPsp = 0.0;   // its target
    double P = 0.0;      // column pressure
    double Psp = 0.0;    // pressure setpoint (V1 while loop 1 is in AUTO)
    double R = 0.0;      // disturbance (reboiler duty)

    double vpLog = 0.0;  // VP as the step began, for the run log

protected:
    cCascadeValues Values() override { return {{&VP, &P}, {&VPsp, &Psp}, &R, &R}; }
    void RestartExtra() override;
    void BeforeStep() override;
    void Pass() override;
};

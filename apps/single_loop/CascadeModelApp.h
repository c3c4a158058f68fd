#pragma once
// The shape of the VPC and ALC applications: two PID loops in cascade on a
// step-response plant model of one valve and one disturbance. Loop 2, the inner
// loop, holds measurement 2 at its setpoint by moving the valve V2; loop 1 holds
// measurement 1 at its target, its output V1 becoming loop 2's setpoint while it
// is in AUTO. What differs between the applications (names, defaults, tunings,
// model file, which measurements the model computes) is in its cCascadeTable;
// where they differ in kind (the outer loop's law, extra values, the panel, the
// run log) the application overrides the hooks.
#include "apps/single_loop/ModelLoops.h"

// Indices of the process sliders of a cascade panel.
enum eCascadeSlider { kCascadeDist, kCascadeV1, kCascadeV2, kCascadeSp1, kCascadeSp2, kCascadePv1, kCascadePv2, kCascadeSliders };

struct cCascadeTable {
    const char* title;
    COLORREF normalColour;
    COLORREF modeSwitch;   // unselected AUTO/MANUAL position
    cShellDefaults defaults;
    // first-time tunings of loops 1 (outer) and 2 (inner)
    double Kc[2], Ti[2], Td[2], Tf[2];
    bool derivOnError[2];
    // restart values
    double dist;           // disturbance as entered
    double setpoint[2];
    double meas[2];
    double V1, V2;
    // plant model (N 24, sub-step constant 10): input V2, disturbance, outputs the
    // measurements from firstModelled on
    const char* responseFile;
    double Ts;
    int firstModelled;     // 1: measurement 1 is not modelled
};

// Where the application keeps the values the shared operations move.
struct cCascadeValues {
    double* meas[2];       // outer and inner measurement: analog inputs 0 and 1
    double* setpoint[2];   // outer and inner setpoint
    double* dist;          // the disturbance as entered
    double* modelDist;     // the disturbance input of the model
};

// V1, loop 1's output, is loop 2's setpoint while coupled.
class cCascadeModelApp : public cModelLoops {
public:
    virtual ~cCascadeModelApp() = default;

    void Construct(const cCascadeTable* table);
    void ExchangeIO();
    void UpdateDisplay();
    void Start(bool rebuildOnly, bool firstTime);
    void Step();

    double trendSpanSliderTop = 10800.0;
    int idSlider[kCascadeSliders] = {};

protected:
    virtual cCascadeValues Values() = 0;
    // Hooks: first-time values besides the tunings; restart values besides the table's,
    // after the response file is read (the impulses are built after it); what a step does
    // before the model outputs are loaded; one controller pass (the coupling and the loops);
    // readouts and sliders besides the shared ones.
    virtual void StartFirstTimeExtra() {}
    virtual void RestartExtra() {}
    virtual void BeforeStep() {}
    virtual void Pass() = 0;
    virtual void ExtraReadouts() {}
    virtual void ExtraSliders(bool feedback) { (void)feedback; }

    // Loop 2 follows loop 1 while loop 1 is in AUTO; true when coupled.
    bool Couple();
    // The binding of loop i to its setpoint, measurement and output.
    cPidBinding Binding(int i);

    const cCascadeTable* m_table = nullptr;
};

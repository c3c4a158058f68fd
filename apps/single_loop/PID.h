#pragma once
// PID : dosing tank. Loop 1 holds the concentration A at Asp by moving the
// dosing valve V1, loop 2 holds the level L at Lsp by moving the outlet valve
// V2; the feed F is a disturbance the user sets. The plant is the step-response
// model of "Tank_Response.txt".
#include "apps/single_loop/TwoLoopModelApp.h"

class cPID : public cTwoLoopModelApp {
public:
    void Construct();

    // The process values under their names.
    double& A() { return meas[0]; }
    double& L() { return meas[1]; }
    double& Asp() { return setpoint[0]; }
    double& Lsp() { return setpoint[1]; }
    double& F() { return dist; }
};

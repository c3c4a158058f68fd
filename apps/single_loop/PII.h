#pragma once
// PII : compressor with two strongly interacting loops. Loop 1 holds the
// pressure P at Psp by moving V1, loop 2 holds the flow F at Fsp by moving V2;
// the suction pressure P0 is a disturbance the user sets. The plant is the
// step-response model of "Compressor_Response.txt".
#include "apps/single_loop/TwoLoopModelApp.h"

class cPII : public cTwoLoopModelApp {
public:
    void Construct();

    double& P() { return meas[0]; }
    double& F() { return meas[1]; }
    double& Psp() { return setpoint[0]; }
    double& Fsp() { return setpoint[1]; }
    double& P0() { return dist; }
};

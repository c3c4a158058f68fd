#pragma once
// HHO : hybrid high-order system. Three tanks in series; the feed junction
// supplies Tank1 through the rotameter line and solenoid line 1 and Tank3
// through solenoid line 2; Tank3 drains to the product junction.
#include "apps/tank_network/TankNetworkApp.h"

class cHHO : public cTankNetworkApp {
public:
    void Construct();

    double TrendValues[11] = {};
    double L1max = 0.0, L2max = 0.0, L3max = 0.0;   // upper ends of the level sliders

    // Process values (the DMC's inputs under their names).
    double& F1sp = mv[0];
    double& F2sp = mv[1];
    double& Frotameter_sp = dist;
    double Fprod = 0.0;
    double Gravity23 = 0.0;
    double Ffeed = 0.0;         // rotameter-line flow read back
    double FfeedS1 = 0.0;       // solenoid-line flows read back
    double Feed = 0.0;          // total feed
    double FfeedS2 = 0.0;
    double Gravity12 = 0.0;
    double Out1 = 0.0, Out2 = 0.0, Out3 = 0.0;   // raw analog inputs 3..5
    double FrotSlider = 0.0, FrotSliderMax = 0.0;

    // The rotameter slider's position for a rotameter-line setpoint, and back.
    static double SliderOf(double flow) { return flow / 0.54 - 1.2854; }
    static double FlowOf(double slider) { return (slider + 1.2854) * 0.54; }
};

// The application's table entries for the plant exchange and the run log (HHO_Io.cpp).
void HhoExchangeIO(cTankNetworkApp& app);
std::size_t HhoLogColumns(const cTankNetworkApp& app, cLogColumn* out);

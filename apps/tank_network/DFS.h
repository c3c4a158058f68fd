#pragma once
// DFS : discrete flow system. The feed enters Tank1 through the rotameter line
// (solenoid S3); Tank1 drains through solenoid line 1 to Product1 and, over an
// outlet 4 above its bottom, into Tank2; Tank2 drains through solenoid line 2
// to Product2.
#include "apps/tank_network/TankNetworkApp.h"

class cDFS : public cTankNetworkApp {
public:
    void Construct();

    double TrendValues[14] = {};

    // Process values (the DMC's inputs under their names).
    double& F1sp = mv[0];
    double& F2sp = mv[1];
    double& Frotameter_sp = dist;
    double Fprod1 = 0.0, Fprod2 = 0.0;
    double Gravity12 = 0.0;
    double FrotScale = 0.0;
    double FrotFull = 0.0;
    double F3sp = 0.0;
    double Fprod1Meas = 0.0, Fprod2Meas = 0.0;
    double Ffeed = 0.0;
    double FeedFull = 0.0;
    double Frot = 0.0;

    // Full flow of the feed line at the present rotameter setpoint.
    double FeedLineFull() const { return Frotameter_sp / FrotScale * F3max; }
};

// The application's table entries for the plant exchange and the run log (DFS_Io.cpp).
void DfsExchangeIO(cTankNetworkApp& app);
std::size_t DfsLogColumns(const cTankNetworkApp& app, cLogColumn* out);

#pragma once
// MTM : modular tank model. Feed1 supplies the primary tank; Feed2 splits
// between the primary tank and a bypass to the secondary tank; the primary tank
// drains into the secondary tank, the secondary tank into the product; both
// overflow into a common sink. "New Control" solves a fixed integer program
// with lp_solve and shows its status as FOverflow.
#include "apps/tank_network/TankNetworkApp.h"

// The integer program's status codes.
enum eMtmLpStatus {
    kMtmLpOptimal = 0,
    kMtmLpNoModel = 1,
    kMtmLpIntRefused = -1,
    kMtmLpNoMemory = 2,
    kMtmLpRowRefused = 3,
    kMtmLpObjectiveRefused = 4,
    kMtmLpNotOptimal = 5,
    kMtmLpNotRun = 98,
};

class cMTM : public cTankNetworkApp {
public:
    void Construct();

    double TrendValues[11] = {};
    double SplitMax = 0.0;   // full scale of the split valve

    // Process values (the DMC's inputs under their names).
    double& Feed1sp = mv[0];
    double& BypassT2sp = mv[1];
    double& Valve_SplitT1 = dist;
    double Fprod = 0.0;
    double FOverflow = 0.0;   // shows the integer program's status
    double LPx = 0.0, LPy = 0.0;
    double Ffeed1 = 0.0, Ffeed2 = 0.0;
    double FbypassT2 = 0.0, FsplitT1 = 0.0;
    double Fprimary = 0.0;

    int LPStatus = 0;
    double LPSolution[2] = {};

    // One run of New Control: the integer program when AUTO and New Control, else status 98.
    void RunIntegerProgram();
};

// The application's table entries for the plant exchange and the run log (MTM_Io.cpp).
void MtmExchangeIO(cTankNetworkApp& app);
std::size_t MtmLogColumns(const cTankNetworkApp& app, cLogColumn* out);

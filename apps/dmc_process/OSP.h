#pragma once
// OSP : Optimal Scheduling Problem. Four tanks in series (OspRig.h) whose valves the rig drives
// as on/off solenoids; the levels are held by four PID loops, the 4 x 4 DMC of
// "Dynamic_Matrix.dat", manual operation or "New", which every 20 s plans the four valves'
// on/off pattern over four 20 s periods by simulated annealing against a prediction of the
// levels (OspScheduler.h) and applies the first period.
//
// "Dynamic_Matrix.dat" models MED's rig at MED's 5 s sample; OSP reads it as 30 s samples of
// its own rig, so its DMC runs on a foreign model.
//
// Operations: OSP.cpp (Construct, Destroy, Start, Step), OSP_Io.cpp (UpdateTrends, run log,
// ExchangeIO), OSP_Panel.cpp (CreatePanel, UpdateDisplay), OSP_DlgSettings.cpp (the SETTINGS
// dialog, template 156). The rig shell (tunings, clocks, PID loops, DMC sample, pulse-width
// outputs, selector, solenoids, tank groups, exchange) is cFourTankRig.
#include <array>
#include <cstdio>

#include "apps/common/LogColumns.h"
#include "apps/dmc_process/FourTankRig.h"
#include "apps/dmc_process/OspRig.h"
#include "apps/dmc_process/OspScheduler.h"

class cOSP : public cFourTankRig {
public:
    static constexpr int kTrendChannels = 25;
    static constexpr int kReadoutSlots = 32;
    static constexpr int kLogColumns = 2 + 8 + 12;   // AUTO, DMC, PID and solenoid flags, X, L, Lsp

    // ---- the ten operations ----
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

    // The SETTINGS dialog (template 156, OSP_DlgSettings.cpp).
    void OpenSettings();

    // The run log's columns at the present values.
    std::array<cLogColumn, kClockColumns + kLogColumns> LogColumns() const;

    // ---- panel records ----
    double dTrendRecord[kTrendChannels] = {};
    double dReadout1[kReadoutSlots] = {};   // the shell's values
    double dReadout2[kReadoutSlots] = {};   // valve positions from slot 10, flows from 22
    DataSetHandle hTrendSet = 0, hReadoutSet1 = 0, hReadoutSet2 = 0;

    // ---- periods, s ----
    double dPidPeriod = 2.0;
    double dT = 30.0;            // DMC sample
    double dModelStep = 1.0;
    double dNewCPeriod = 20.0;   // one schedule period, and the time between computations

    // ---- the rig model and the scheduler ("New") ----
    cOspRig rig;
    cOspScheduler sched;         // bSchedule, bFirstSchedule, nPeriods, dEstart, dEend

private:
    void LoadFirstTimeDefaults();
    void RunScheduler();
    void RunModel();
    void FillReadouts();
};

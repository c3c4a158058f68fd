#pragma once
// MED : Model Error Detection. The four-tank rig (MedPlant.h) with its levels held by four
// PID loops, the 4 x 4 DMC of "Dynamic_Matrix.dat" or the on/off controller "New"; the
// setpoints can be stepped at random every 60 s; and a model of the rig whose valves are
// scaled by four multipliers is re-run over the last ten seconds after every model step, its
// prediction errors regressed on the valve positions (MedEstimator.h).
//
// Operations: MED.cpp (Construct, Destroy, Start, Step), MED_Io.cpp (UpdateTrends, run log,
// ExchangeIO), MED_Panel.cpp (CreatePanel, UpdateDisplay, callbacks), MED_DlgSettings.cpp
// (the SETTINGS dialog). The rig shell (tunings, clocks, controllers, pulse-width outputs,
// tank groups) is cFourTankRig.
#include <array>
#include <cstdint>
#include <cstdio>

#include "apps/common/LogColumns.h"
#include "apps/dmc_process/FourTankRig.h"
#include "apps/dmc_process/MedEstimator.h"
#include "apps/dmc_process/MedPlant.h"

class cMED : public cFourTankRig {
public:
    static constexpr int kTrendChannels = 31;
    static constexpr int kReadoutSlots = 32;
    static constexpr int kReadout3Slots = 6;
    static constexpr int kLogColumns = 2 + 8 + 16 + 20;   // AUTO, DMC, flags, X, L, Lsp, Ep, coefficients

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

    // The SETTINGS dialog (template 155, MED_DlgSettings.cpp).
    void OpenSettings();

    // The run log's columns at the present values.
    std::array<cLogColumn, kClockColumns + kLogColumns> LogColumns() const;

    // ---- panel callbacks of its own (bound to theApp.m_MED) ----
    static int OnSetpointStepping(PanelHandle panel, int id, std::intptr_t state, int previous);

    // ---- panel records ----
    double dTrendRecord[kTrendChannels] = {};
    double dReadout1[kReadoutSlots] = {};
    double dReadout2[kReadoutSlots] = {};
    double dReadout3[kReadout3Slots] = {};
    DataSetHandle hTrendSet = 0, hReadoutSet1 = 0, hReadoutSet2 = 0, hReadoutSet3 = 0;
    int idRange = 0, idSpStepping = 0;
    int idMult[kTanks] = {};

    // ---- periods, s ----
    double dPidPeriod = 2.0;
    double dModelStep = 1.0;
    double dNewCPeriod = 60.0;
    double dSpStepPeriod = 60.0;
    double dTLastSpStep = 0.0;

    // ---- setpoint stepping ----
    bool bSpStepping = false;
    bool bSpUp[kTanks] = {};   // direction of each tank's steps; toggled before a step

    // ---- the rig model and the model-error detection ----
    cMedRigConstants rig = kMedRigDefaults;
    double dMult[kTanks] = {1.0, 1.0, 1.0, 1.0};   // the model's valve multipliers
    cMedEstimator m_est;

private:
    void LoadFirstTimeDefaults();
    void StepSetpoints();
    void RunNewController();
    void RunModel();
    void FillReadouts();
};

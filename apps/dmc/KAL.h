#pragma once
// KAL: chlorine of a drinking-water reservoir held on its setpoint by DMC of the dosing
// rate, with step responses regenerated at every controller sample from the model of an
// extended Kalman filter that estimates the volume, the concentration and the chlorine
// decay rate. Demand and decay follow daily and weekly patterns; an on/off level control
// swings the inflow. Plant and filter count days, the shell seconds.
//
// Operations: KAL.cpp (Construct, Destroy, Start, Step, the filter and the controller
// sample), KAL_Panel.cpp (CreatePanel, UpdateDisplay, UpdateTrends, callbacks), KAL_Io.cpp
// (ExchangeIO and the run log). The model and the estimator: KalPlant.h, KalFilter.h.
#include <cstdint>
#include <cstdio>

#include "apps/common/LpLamps.h"
#include "apps/common/StandardTypes.h"
#include "apps/dmc/KalPlant.h"
#include "control/DmcModel.h"
#include "numerics/MatrixM.h"
#include "platform/display/DisplayTypes.h"

class cKAL {
public:
    static constexpr int kTrendChannels = 8;
    static constexpr int kReadoutSlots = 30;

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

    // ---- panel callbacks of its own (the value setters and standard ones: KAL_Panel.cpp) ----
    static int OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous);
    static int OnConstrained(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnNoSolution(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnAutoLC(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnSetM(PanelHandle panel, int id, std::intptr_t value, int previous);

    // The two halves of a step that the tests reach alone.
    void FilterUpdate();
    void ControllerSample();

    // ---- panel records ----
    double dTrendRecord[kTrendChannels] = {};
    double dReadoutRecord[kReadoutSlots] = {};

    // ---- ranges ----
    double dFcMax = 250, dF2Max = 250, dCMax = 2.5, dkMax = 2.5, dF1Max = 250, dVMax = 250;
    double dSpanMax = 604800;

    // ---- handles, control ids ----
    DataSetHandle hTrendSet = 0, hReadoutSet = 0;
    PanelHandle m_hPanel = 0;
    int idF1 = 0, idFc = 0, idF2Base = 0, idCsp = 0, idF2Amp = 0, idk0 = 0, idkAmp = 0, idC = 0;
    int idM = 0, idKalmanFactor = 0, idWeight = 0;
    int idAutoManual = 0, idAutoLC = 0;
    cLpLampIds lpLamps;   // "No Solution", "Constrained"
    cStandardIds m_ids;   // speed slider, LAG, LOG, ...
    bool bRedraw = true;

    // ---- DMC: model, gain, histories, LP (nP 24, nMV 1, nDV 2, nCV 1; inputs Fc, F1, F2) ----
    cDmcModel m_dmc;
    int nP = 24, nM = 1, nMV = 1, nDV = 2, nCV = 1, nFine = 40;
    double dT = 600;

    // ---- plant, estimates, panel values ----
    double dC = 1.0, dCEst = 1.0, dCsp = 1.0;
    double dkEst = 0.6, dkTrue = 0.6;
    double dVEst = 124, dV = 124;
    double dF1 = 50, dF2 = 100, dFc = 200, dFc0 = 200;
    double dKalmanFactor = 0.9, dWeight = 0.2;
    int nMSet = 1;
    double dKalmanFactorSh = -1, dWeightSh = -1;
    int nMSh = -1;
    double dKalmanFactorC = 0.9, dWeightC = 0.2;
    int nMC = 1;

    // ---- modes ----
    bool bAuto = true;
    bool bAutoLC = true;

    // ---- level control ----
    double dVPrev = 124;
    double dVHigh = 170, dVLow = 40, dF1Low = 50, dF1High = 150;

    // ---- patterns ----
    double dF2Base = 100, dF2Amp = 125, dk0 = 0.6, dkAmp = 1.25;

    // ---- estimator and plant models (3 x 3), filter ----
    cMatrix mAEst, mBEst, mPhiEst, mGammaEst;
    cMatrix mAPlant, mBPlant, mPhiPlant, mGammaPlant;
    cMatrix mKf, mP, mH, mRn, mZ, mI, mQn;

    const char* m_pTitle = nullptr;

private:
    // Linearisation points of the present step (the plant's and the estimator's).
    kal::cLinearPoint m_plantPoint{};
    kal::cLinearPoint m_estPoint{};
    void PlantUpdate();
};

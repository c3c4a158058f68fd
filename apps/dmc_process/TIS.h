#pragma once
// TIS : Tanks-In-Series dosing system. Three tanks in series with the analysers C1, C2, C3;
// the dosing valves VS1 and VS2 are moved by two PID loops (C2 by VS1, C3 by VS2) or by one
// 2 x 2 DMC that treats the water valve VW as a measured disturbance and has its move
// corrected by the LP for valve limits, ramps, the VS1/VS2 ratio band and the limits of C2
// and C3. C1 is shown and logged only. Under MODEL f/b the plant is the DMC's own fine
// step-response model.
//
// Operations: TIS.cpp (Construct, Destroy, Start, Step), TIS_Panel.cpp (CreatePanel,
// UpdateDisplay and the callbacks), TIS_Io.cpp (UpdateTrends, run log, ExchangeIO),
// TIS_DlgSettings.cpp (the SETTINGS dialog).
#include <cstdint>
#include <cstdio>

#include "apps/common/LogColumns.h"
#include "apps/common/StandardTypes.h"
#include "control/DmcModel.h"
#include "control/PidBank.h"
#include "platform/display/DisplayTypes.h"

namespace kestrel::dialogs {
class CSettingsDialog;
}

// The DMC tunings that shape the model and gain (and the cost blend), as the panel holds them.
struct cTisDmcTuning {
    double dW1 = 0.0, dW2 = 0.0;       // output weights of C2, C3
    double dLam1 = 0.0, dLam2 = 0.0;   // move suppressions of VS1, VS2
    int nM = 0;                        // control horizon
    double dAlpha = 0.0;               // cost-blend factor (not part of the model)

    bool SameModel(const cTisDmcTuning& o) const
    {
        return dW1 == o.dW1 && dW2 == o.dW2 && dLam1 == o.dLam1 && dLam2 == o.dLam2 && nM == o.nM;
    }
    bool operator==(const cTisDmcTuning& o) const { return SameModel(o) && dAlpha == o.dAlpha; }
};

class cTIS {
public:
    static constexpr int kTrendChannels = 9;
    static constexpr int kReadoutSlots = 32;
    static constexpr int kSamples = 10;      // nP: step-response samples, prediction horizon
    static constexpr int kFineConstant = 10; // fine plant-model steps per DMC sample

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

    // The SETTINGS dialog (TIS_DlgSettings.cpp).
    void OpenSettings();

    // The run log's columns at the present values.
    std::array<cLogColumn, kClockColumns + 13> LogColumns() const;

    // ---- panel callbacks of its own (bound to theApp.m_TIS) ----
    static int OnNoSolution(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnConstrained(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnSettings(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous);
    static int OnControllerSelect(PanelHandle panel, int id, std::intptr_t position, int previous);
    template <int Loop>
    static int OnDerivMode(PanelHandle panel, int id, std::intptr_t state, int previous);

    kestrel::dialogs::CSettingsDialog* pSettingsDlg = nullptr;

    // ---- panel records ----
    double dTrend[kTrendChannels] = {};      // VW, VS1, VS2, C2, C3, C2sp, C3sp, C1, C1sp
    double dReadout[kReadoutSlots] = {};

    // ---- ranges ----
    double dVS1Span = 100, dVS2Span = 100;
    double dC1Span = 100, dC2Span = 100, dC3Span = 100;
    double dVWSpan = 100;
    double dSpanMax = 7200;

    // ---- DMC limits, ramps, ratio band and step responses (SETTINGS) ----
    double dVS1Min = 0, dVS2Min = 0, dC2Min = 0, dC3Min = 0;
    double dVS1Max = 100, dVS2Max = 100, dC2Max = 100, dC3Max = 100;
    double dVS1Ramp = 20, dVS2Ramp = 20;
    double dRatioBand = 100;                 // per cent of the nominal positions
    double dStepResp[2][2][kSamples] = {};   // [C2, C3][VS1, VS2][sample 1..10]

    // ---- handles, control ids ----
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    PanelHandle m_hPanel = 0;
    int idVS1 = 0, idVS2 = 0, idC1 = 0, idC2 = 0, idC3 = 0, idVW = 0, idC1sp = 0, idC2sp = 0, idC3sp = 0;
    int idNoSolution = 0, idConstrained = 0, idSettings = 0, idAutoManual = 0, idController = 0;
    int idDerivMode[2] = {};
    cStandardIds m_ids;                      // shell sliders, source switch, RESET ... NO FILTER

    // ---- clocks ----
    cPidClock loopClock;                     // PID period (2 s) and time of the last PID pass
    bool bLoopResync = false, bDmcResync = false;

    // ---- process values, per cent ----
    double dC1 = 0, dC1sp = 0, dC2 = 0, dC2sp = 0, dC3 = 0, dC3sp = 0;
    double dVW = 0, dVS2 = 0, dVS1 = 0;
    double dU0[2] = {50, 50};                // nominal VS1, VS2: LP cost scale, ratio centre

    // ---- DMC tunings: as entered on the panel, as last seen by Step, as built ----
    double dW1 = 0, dW2 = 0, dLam1 = 0, dLam2 = 0;
    int nM = 1;
    double dAlpha = 1.0;
    cTisDmcTuning shadow;                    // all zero at program start: the first Step rebuilds
    cTisDmcTuning working;

    // The DMC: 2 CVs (C2, C3), 2 MVs (VS1, VS2), VW measured; its flags and LP results
    // (bLpOff, bLpCorrected, bNoSolution, nLpActiveIndex, dLpCorrection) live in it.
    cDmcModel m_dmc;

    // ---- modes ----
    bool bAuto = false;
    bool bRedraw = false;
    bool bDmc = false, bLoop1 = true, bLoop2 = false;

    // ---- PID tunings as entered; the loops keep the working copies and their histories ----
    double dKc[2] = {}, dTi[2] = {}, dTd[2] = {}, dTf[2] = {};
    bool derivOnError[2] = {};
    cPidBank<2> pid;

    const char* m_pTitle = nullptr;

private:
    void LoadFirstTimeDefaults();
    void FillStepData();
    void RunPidPass();
    void RunDmcSample();
};

#pragma once
// CRA : Liquid-liquid Extraction demonstration. An extraction rig reached only through the
// board channels: three PID loops hold the pH at the top of the column by the NH3 valve, the
// pH at the bottom by the CO2 valve and the level by the bottom valve; under PLANT f/b the
// three measurements are read from the rig and the four valves driven as on/off pulse-width
// outputs. No plant model: under MODEL and ENTRY f/b the measurements are what the user sets
// on the panel.
//
// Operations: CRA.cpp (Construct, Destroy, Start, Step), CRA_Io.cpp (ExchangeIO, UpdateTrends,
// run log), CRA_Panel.cpp (CreatePanel, UpdateDisplay and the callbacks), CRA_DlgSettings.cpp
// (the SETTINGS dialog).
#include <array>
#include <cstdint>
#include <cstdio>

#include "apps/common/LogColumns.h"
#include "apps/common/StandardTypes.h"
#include "control/PidBank.h"
#include "control/PulseWidthOutput.h"
#include "platform/display/DisplayTypes.h"

namespace kestrel::dialogs {
class CSettingsDialog;
}

// DMC settings the SETTINGS dialog shows and keeps; no control operation of CRA reads them.
struct cCraDmcSettings {
    static constexpr int kSamples = 10;
    double dDmcYMin = 0, dDmcYMax = 10;
    double dDmcU1Min = 0, dDmcU2Min = 0, dDmcU1Max = 100, dDmcU2Max = 100;
    double dDmcU1Ramp = 20, dDmcU2Ramp = 20;   // VNH3, VCO2
    double dDmcRatioBand = 100;
    double dDmcStep1[kSamples] = {0.05, 0.1, 0.17, 0.25, 0.32, 0.37, 0.41, 0.44, 0.46, 0.47};
    double dDmcStep2[kSamples] = {0, 0.03, 0.05, 0.09, 0.13, 0.17, 0.2, 0.22, 0.23, 0.23};
    double dW1 = 50, dLam1 = 50, dLam2 = 50;
    int nStep = 1;
};

class cCRA {
public:
    static constexpr int kTrendChannels = 14;
    static constexpr int kReadoutSlots = 32;
    static constexpr int kLoops = 4;          // loop 3 has tunings only
    static constexpr int kPulseOutputs = 4;   // D/A 0 recycle, 1 bottom (inverted), 2 NH3, 3 CO2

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

    // The SETTINGS dialog (CRA_DlgSettings.cpp).
    void OpenSettings();

    // The run log's columns at the present values.
    std::array<cLogColumn, kClockColumns + 14> LogColumns() const;

    // A value in per cent as plotted on the pH axis: 0..100 spans dPhLow..dPhHigh.
    double OnPhAxis(double percent) const { return dPhLow + percent * 0.01 * (dPhHigh - dPhLow); }

    // ---- panel callbacks of its own (bound to theApp.m_CRA) ----
    template <int Loop>
    static int OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous);
    static int OnSettings(PanelHandle panel, int id, std::intptr_t state, int previous);

    kestrel::dialogs::CSettingsDialog* pSettingsDlg = nullptr;

    // ---- panel records ----
    double dTrend[kTrendChannels] = {};      // as plotted on the pH axis
    double dReadout[kReadoutSlots] = {};
    double dTrendRaw[kTrendChannels] = {};   // the same channels in engineering units

    // ---- ranges ----
    double dLevelSpan = 100;
    double dSpanMax = 600;
    double dVNH3Span = 100, dVCO2Span = 100, dVrecycleSpan = 100, dVbotSpan = 100, dVstirrerSpan = 100;

    cCraDmcSettings dmcSettings;

    // ---- handles, control ids ----
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    DataSetHandle m_trendRawSet = 0;
    PanelHandle m_hPanel = 0;
    int idVNH3 = 0, idVCO2 = 0, idPHtop = 0, idPHtopSP = 0, idVrecycle = 0, idVbot = 0, idVstirrer = 0;
    int idPHbot = 0, idPHbotSP = 0, idLevel = 0, idLevelSP = 0;
    int idAutoManual[3] = {};
    int idSettings = 0;
    cStandardIds m_ids;                      // shell sliders, source switch, RESET, EXIT, LAG, LOG, NO FILTER

    // ---- loop clock: period T (dLoopPeriod, 1 s) and time of the last pass tc (dLoopTime) ----
    cPidClock loopClock;

    // ---- process values: pH in pH units, level and valves in per cent ----
    double dPHtop = 0, dPHtopSP = 0;
    double dPHbot = 0, dPHbotSP = 0;
    double dLevel = 0, dLevelSP = 0;         // dLevel: 0 at program start, kept by restarts
    double dVCO2 = 0, dVNH3 = 0;
    double dVrecycle = 0, dVbot = 0, dVstirrer = 0;

    bool bRedraw = false;

    // ---- loops: modes and tunings as entered (SETTINGS); the bank keeps the working copies ----
    bool bAuto[kLoops] = {};
    double dKc[kLoops] = {}, dTi[kLoops] = {}, dTd[kLoops] = {}, dTf[kLoops] = {};
    bool derivOnError[kLoops] = {};
    cPidBank<kLoops> pid;                    // histories carry over restarts

    cPulseWidthOutput pulse[kPulseOutputs];  // credits carry over restarts

    // ---- the pH axis of the chart and of the pH sliders ----
    double dPhLow = 6.5, dPhHigh = 7.5;

    const char* m_pTitle = nullptr;

private:
    void LoadFirstTimeDefaults();
};

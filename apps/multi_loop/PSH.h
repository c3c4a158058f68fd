#pragma once
// PSH: constraint pusher for the paper-machine fibre stocks. Four stocks are
// blended into the machine chest; a level loop sets the blend-flow target, a
// consistency loop sets the dilution water, and every 20 s the stock-blend
// optimiser decides the stock flows (and consistencies) that meet the target,
// the fraction setpoints and the limits.
//
// Operations: PSH.cpp (Construct, Destroy, Start, Step), PSH_Optimise.cpp (the
// optimiser step), PSH_Panel.cpp (CreatePanel, UpdateDisplay, UpdateTrends and
// the callbacks), PSH_Io.cpp (ExchangeIO and the run log).
#include <cstdint>
#include <cstdio>

#include "control/PidBank.h"
#include "control/StepResponseModel.h"
#include "platform/display/DisplayTypes.h"

class cPSH {
public:
    static constexpr int kTrendChannels = 27;
    static constexpr int kReadoutSlots = 32;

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

    // The optimiser of step 6, in the current mode.
    void Optimise();

    // ---- panel callbacks of its own (bound to theApp.m_PSH); the standard ones and
    // the value setters are the shared templates, named in PSH_Panel.cpp ----
    static int OnOptimiserMode(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnAutoManual1(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnAutoManual2(PanelHandle panel, int id, std::intptr_t value, int previous);
    // Lamps: pressing one changes nothing; UpdateDisplay colours them.
    static int OnIndicator(PanelHandle panel, int id, std::intptr_t value, int previous);

    // ---- panel records and handles ----
    double m_trend[kTrendChannels] = {};
    double m_readoutA[kReadoutSlots] = {};
    double m_readoutB[kReadoutSlots] = {};
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSetA = 0;
    DataSetHandle m_readoutSetB = 0;
    PanelHandle m_hPanel = 0;
    // Control ids that UpdateDisplay moves or recolours.
    int m_idCsp = 0, m_idLsp = 0, m_idBlendCsp = 0, m_idFsp = 0;
    int m_idR1sp = 0, m_idR2sp = 0, m_idR3sp = 0;
    int m_idF[4] = {};
    int m_idC[4] = {};
    int m_idDemandBase = 0, m_idDemandNoise = 0;
    int m_idCmax[4] = {};
    int m_idSpeed = 0;
    int m_idCsp4[4] = {};   // C1sp..C4sp sliders
    int m_idLag = 0, m_idLog = 0, m_idNoFilter = 0;
    int m_idLampC[4] = {}, m_idLampF[4] = {};
    int m_idLampLow[4] = {}, m_idLampHigh[4] = {};
    int m_idLampUnconv = 0;

    // ---- indicator state ----
    bool redrawAll = false;
    bool atBoundC[4] = {};
    bool atBoundF[4] = {};
    // Index 0..3: c, r1, r2, r3.
    bool atLow[4] = {}, atHigh[4] = {};
    bool belowLow[4] = {}, aboveHigh[4] = {};
    double cLow = 0, r1Low = 0, r2Low = 0, r3Low = 0;
    double cHigh = 0, r1High = 0, r2High = 0, r3High = 0;
    bool blinkOn = false;
    double tBlink = 0.0;      // wall-clock second of the last blink change
    bool unconverged = false;

    // ---- controllers and modes ----
    bool autoMode[2] = {true, true};   // loop 1 level, loop 2 consistency
    bool autoNew = true, manualBlend = false, autoOld = false;
    cPidClock clock;          // controller interval T and clock tc
    int n = 0;                // model sub-steps per model interval
    double Kc[2] = {}, Ti[2] = {}, Td[2] = {}, Tf[2] = {};
    bool derivOnError[2] = {};
    double Ts = 0.0;
    double optInterval = 20.0, tOpt = 0.0;

    // ---- spans (panel scales; also the plant and optimiser bounds) ----
    double CSpan = 10, LSpan = 100, FSpan = 100, cSpan = 10, fSpan = 100;
    double r1Span = 100, r2Span = 100, r3Span = 100;
    double F1Span = 40, F2Span = 40, F3Span = 40, F4Span = 40;
    double C1Span = 10, C2Span = 10, C3Span = 10, C4Span = 10;
    double w1Range = 10, w2Range = 10, w3Range = 10, w4Range = 100, w5Range = 50, w6Range = 10,
           w7Range = 0.5;
    double trendSpanMax = 7200;

    // ---- process values ----
    double C = 0, Csp = 0;    // outlet consistency after dilution and its setpoint
    double cChest = 0;        // consistency of the chest contents
    double L = 0, Lsp = 0;    // chest level and its setpoint
    double F = 0;             // machine demand
    double demandBase = 0, demandNoiseAmp = 0, demandNoise = 0;
    double c = 0, csp = 0;    // blend consistency
    double f = 0, fsp = 0;    // blend flow
    double r1 = 0, r1sp = 0, r2 = 0, r2sp = 0, r3 = 0, r3sp = 0;
    double F1 = 0, F2 = 0, F3 = 0, F4 = 0;
    double C1 = 0, C2 = 0, C3 = 0, C4 = 0;
    double C1sp = 0, C2sp = 0, C3sp = 0, C4sp = 0;
    double Cmax1 = 0, Cmax2 = 0, Cmax3 = 0, Cmax4 = 0;
    double Fdil = 0;          // dilution water
    double w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0, w6 = 0, w7 = 0;

    // ---- loops and model ----
    cPidBank<2> pid;          // loops, last-seen tunings
    cStepResponseModel model;

    const char* m_pTitle = nullptr;

private:
    void UpdateIndicators();
};

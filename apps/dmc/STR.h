#pragma once
// STR: the two-tank step-response practical. The levels L1 and L2 are held by two PID loops
// (L1 by V1, L2 by V2) or by a 2 x 2 DMC with an LP correction; V3 is a measured disturbance.
// Students step the valves, read the responses off the trend and type 40 coefficients into
// SETTINGS; the DMC model, and in MODEL f/b the plant, are built from them (V3's responses
// from V2's rows). On the rig L1 reaches the controllers four exchanges late.
//
// Operations: STR.cpp (Construct, Destroy, Start, Step), STR_Panel.cpp (CreatePanel,
// UpdateDisplay, UpdateTrends, callbacks), STR_Io.cpp (ExchangeIO and the run log),
// STR_DlgSettings.cpp (the SETTINGS dialog).
#include <cstdint>
#include <cstdio>

#include "apps/dmc/DmcPractical.h"
#include "control/DelayLine.h"

class cSTR : public cDmcPractical {
public:
    static constexpr int kTrendChannels = 7;
    static constexpr COLORREF kNormalColour = RGB(221, 221, 221);
    enum { L1 = 0, L2 = 1 };   // outputs
    enum { V1 = 0, V2 = 1 };   // inputs with coefficients of their own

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

    void OpenSettings();
    static const cPracticalTable& Table();

    double dTrend[kTrendChannels] = {};

    double dV1Span = 100.0, dV2Span = 100.0, dL1Span = 100.0, dL2Span = 100.0, dV3Span = 100.0;
    double dSpanMax = 7200.0;
    double dV1Min = 0.0, dV2Min = 0.0, dL1Min = 0.0, dL2Min = 0.0;
    double dV1Max = 100.0, dV2Max = 100.0, dL1Max = 100.0, dL2Max = 100.0;
    double dV1Ramp = 100.0, dV2Ramp = 100.0;
    double dRatioTol = 100.0;         // half-width of the ratio band, per cent of the restart values
    double dStepResp[2][2][10] = {};  // [output L1, L2][input V1, V2][sample 1..10]

    int idV1 = 0, idV2 = 0, idV3 = 0, idL1 = 0, idL2 = 0, idL1sp = 0, idL2sp = 0;

    double dL1 = 60.0, dL1sp = 60.0, dL2 = 40.0, dL2sp = 40.0;
    double dV3 = 50.0, dV2 = 45.0, dV1 = 55.0;
    double dU0[2] = {55.0, 45.0};     // V1, V2 at the last restart
    cDelayLine m_l1Delay;             // L1 as read from the rig, four exchanges late

private:
    cPracticalIo Io();
};

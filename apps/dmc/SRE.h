#pragma once
// SRE: the flow step-response practical. The flow F5 is held by a PID loop on the valve V5 or
// by a one-input DMC whose move an LP keeps within V5's limits and ramp and F5's limits. On
// the rig the flow is 10 x the square root of an orifice's differential pressure, delayed by
// four exchanges while the filter is on, and V5 is driven inverted. The level L1 and the
// valve V2 are shown, trended and logged; no controller uses them.
//
// Operations: SRE.cpp (Construct, Destroy, Start, Step), SRE_Panel.cpp (CreatePanel,
// UpdateDisplay, UpdateTrends, callbacks), SRE_Io.cpp (ExchangeIO and the run log),
// SRE_DlgSettings.cpp (the SETTINGS dialog).
#include <cstdint>
#include <cstdio>

#include "apps/dmc/DmcPractical.h"
#include "control/DelayLine.h"

class cSRE : public cDmcPractical {
public:
    static constexpr int kTrendChannels = 5;
    static constexpr COLORREF kNormalColour = RGB(147, 255, 147);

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

    double dV5Span = 100.0, dL1Span = 100.0, dSpanMax = 7200.0, dF5Span = 100.0;
    double dV5Min = 0.0, dF5Min = 0.0, dV5Max = 100.0, dF5Max = 100.0, dV5Ramp = 100.0;
    double dV2Span = 100.0;
    double dStepResp[10] = {};   // F5 per unit step of V5 at samples 1..10

    int idV5 = 0, idV2 = 0, idL1 = 0, idF5 = 0, idF5sp = 0;

    double dDP = 0.0;             // differential pressure of the rig's orifice
    double dL1 = 50.0, dF5 = 50.0, dF5sp = 50.0, dV5 = 50.0;
    double dU0 = 50.0;            // V5 at the last restart
    double dV2 = 0.0;
    double dFilterWeight = 0.8;   // of the old value
    cDelayLine m_dpDelay;

private:
    cPracticalIo Io();
};

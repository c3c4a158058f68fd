#pragma once
// LLE: liquid-liquid extraction demonstration. The hold-up Hup is held at Hupsp by PID on the
// phase pump Pspd, PID on the phase pump Sspd, or a two-input DMC whose move an LP keeps
// within the pumps' limits, ramps, a band on Sspd/Pspd and Hup's limits. In MODEL f/b the
// plant is the DMC's own step responses run as a fine convolution every second.
//
// Operations: LLE.cpp (Construct, Destroy, Start, Step), LLE_Panel.cpp (CreatePanel,
// UpdateDisplay, UpdateTrends, callbacks), LLE_Io.cpp (ExchangeIO and the run log),
// LLE_DlgSettings.cpp (the SETTINGS dialog: limits, ramps, ratio band, step responses).
#include <cstdint>
#include <cstdio>

#include "apps/dmc/DmcPractical.h"

class cLLE : public cDmcPractical {
public:
    static constexpr int kTrendChannels = 4;
    static constexpr COLORREF kNormalColour = RGB(217, 207, 131);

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

    double dPspdSpan = 100.0, dSspdSpan = 100.0, dHupSpan = 100.0;
    double dSpanMax = 1800.0;
    double dPspdMin = 0.0, dSspdMin = 0.0, dHupMin = 0.0;
    double dPspdMax = 100.0, dSspdMax = 100.0, dHupMax = 100.0;
    double dPspdRamp = 20.0, dSspdRamp = 20.0;
    double dRatioBand = 100.0;   // half-width of the ratio band, per cent
    double dStepPspd[10] = {}, dStepSspd[10] = {};

    int idPspd = 0, idSspd = 0, idHup = 0, idHupsp = 0;

    double dHup = 40.0, dHupsp = 40.0, dSspd = 30.0, dPspd = 50.0;
    double dPspd0 = 50.0, dSspd0 = 30.0;

private:
    cPracticalIo Io();
};

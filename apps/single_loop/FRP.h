#pragma once
// FRP : frequency-response practical. One PID loop holds the level of the last of
// three tanks in series by moving the inlet valve. Two sine generators excite it:
// the setpoint generator makes LevelSP, the valve generator makes Valve while the
// loop is in MANUAL. Each generator's frequency comes from a preset switch or its
// slider ("SLIDER"). The "|" button opens the feedback line: the controller then
// sees LevelSeen, set by hand. The plant is a built-in three-tank model.
#include <cstdint>
#include <cstdio>

#include "control/PidBank.h"
#include "apps/common/StandardTypes.h"

// g(f, a, b) = a sin(2 pi f d) + b of the clock of day d in whole seconds, with the
// product formed as (6.2831852 f) d.
double FrpSine(double frequency, double amplitude, double bias, double d);
// The generators' limit: not above 0 gives 0, then not below span gives span.
double FrpLimit(double value, double span);
// The frequency of preset position 0..4 ("0.040 Hz" .. "0.000 Hz").
double FrpPresetFrequency(int position);

class cFRP {
public:
    static constexpr int kReadoutSlots = 30;
    static constexpr int kTrendChannels = 3;
    static constexpr int kSliderPosition = 5;   // preset switch position "SLIDER"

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

    static int OnSetValveFreq(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetSpFreq(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnSetLevelSP(PanelHandle panel, int id, std::intptr_t value, int previous);
    static int OnLoopBreak(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnSpPreset(PanelHandle panel, int id, std::intptr_t position, int previous);
    static int OnValvePreset(PanelHandle panel, int id, std::intptr_t position, int previous);
    static int OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous);
    static int OnDerivMode(PanelHandle panel, int id, std::intptr_t state, int previous);

    double trendRecord[kTrendChannels] = {};   // Valve, Level, LevelSP
    double readoutRecord[kReadoutSlots] = {};
    double LevelSpan = 100.0;          // full-scale input of Level; clamp of Level and LevelSP
    double spAmpSliderTop = 30.0;
    double spFreqSliderTop = 0.1;      // Hz
    double valveFreqSliderTop = 0.1;   // Hz
    double ValveSpan = 100.0;          // full-scale output; clamp of the loop output and the valve generator
    double valveAmpSliderTop = 30.0;
    double trendSpanSliderTop = 1800.0;
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    PanelHandle m_hPanel = 0;
    int idValveFreq = 0, idValveBias = 0, idValveAmp = 0, idLevelSP = 0, idSpFreq = 0, idLevelSeen = 0;
    int idSpAmp = 0, idSpBias = 0, idLoopBreak = 0, idSpPreset = 0, idValvePreset = 0;
    cStandardIds idStandard;           // speed, AUTO/MANUAL, "a/d", LAG, LOG ...
    bool loopOpen = true;              // the "|" button is pressed
    bool spPresetActive = false;       // a preset frequency (position 0..4) is in force
    bool valvePresetActive = false;
    bool redrawAll = false;
    bool autoMode = false;
    bool springingBack = false;        // a frequency slider is being put back by its own callback

    double Level = 0.0;                // level of the third tank, the measurement
    double LevelSeen = 0.0;            // level the controller uses while the loop is open
    double SpBias = 0.0, SpFreq = 0.0;
    int SpPreset = kSliderPosition;    // stored position of the setpoint preset switch
    double SpAmp = 0.0;
    double LevelSP = 0.0;
    double h1 = 0.0, h2 = 0.0, h3 = 0.0;   // the three tanks
    double ValveFreq = 0.0;
    int ValvePreset = kSliderPosition;
    double ValveAmp = 0.0, ValveBias = 0.0;
    double Valve = 0.0;                // valve position: the loop output

    // Entered tunings of the loop.
    double Kc = 0.0, Ti = 0.0, Td = 0.0, Tf = 0.0;
    bool derivOnError = false;

    cPidBank<1> pid;                   // the loop, last-seen tunings
    cPidClock clock;                   // T and tc

    const char* m_pTitle = nullptr;
};

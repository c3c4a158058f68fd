#pragma once
// SPR: Smith predictor for the Kappa of a continuous pulp digester. Kappa is known only
// from laboratory samples, hours late. One PI(D) loop moves the H-factor setpoint FHS; it
// does not act on the measured Kappa but on the model's Kappa without dead time, corrected
// by the smoothed difference the laboratory finds between the plant and the delayed model.
// The plant is the step-response model of "Digester_Response.txt" (Kappa without and with
// dead time, T00, T26) plus a slowly drifting bias; six disturbances wander about their bases.
//
// Operations: SPR.cpp (Construct, Destroy, Start, Step), SPR_Panel.cpp (CreatePanel,
// UpdateDisplay, UpdateTrends and the callbacks), SPR_Io.cpp (ExchangeIO and the run log).
// The laboratory's sample slots: SprSamples.h.
#include <cstdint>
#include <cstdio>

#include "apps/multi_loop/SprSamples.h"
#include "control/PidBank.h"
#include "apps/common/StandardTypes.h"
#include "control/StepResponseModel.h"
#include "platform/display/DisplayTypes.h"

class cSPR {
public:
    static constexpr int kTrendChannels = 17;
    static constexpr int kReadoutSlots = 32;
    static constexpr int kDisturbances = 6;   // C30, F01, F05, F11, T08, T12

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

    // ---- panel callbacks of its own (bound to theApp.m_SPR); the standard ones and the
    // value setters are the shared templates, named in SPR_Panel.cpp ----
    static int OnSample(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnLock(PanelHandle panel, int id, std::intptr_t state, int previous);
    static int OnAutoManual(PanelHandle panel, int id, std::intptr_t position, int previous);
    static int OnDerivMode(PanelHandle panel, int id, std::intptr_t state, int previous);

    // ---- panel records ----
    double m_trend[kTrendChannels] = {};
    double m_readout[kReadoutSlots] = {};

    // ---- spans (fixed by every restart) ----
    double spanKappa = 160, spanKappaRaw = 160;
    double spanF11 = 100, spanF05 = 100, spanC30 = 20;
    double spanT00 = 160, spanT08 = 160, spanT12 = 160, spanT26 = 160;
    double spanFHS = 100, spanF01 = 100;
    double maxTrendSpan = 43200;

    // ---- handles, control ids ----
    DataSetHandle m_trendSet = 0;
    DataSetHandle m_readoutSet = 0;
    PanelHandle m_hPanel = 0;
    int idF01Base = 0, idF11Base = 0, idF05Base = 0, idC30Base = 0, idT08Base = 0, idT12Base = 0;
    int idKappaSP = 0, idKappa = 0, idFHS = 0, idDriftAmp = 0;
    int idNoise[kDisturbances] = {};   // C30, F01, F05, F11, T08, T12
    int idSample = 0, idLock = 0;
    cStandardIds m_ids;                // speed slider, "a/d", LAG, LOG ...
    bool redrawAll = false;
    bool autoMode = true;

    // ---- controller clock (T, tc) and model sub-steps ----
    cPidClock clock;
    int n = 0;

    // ---- Kappa ----
    double Kappa = 0;            // plant: delayed model plus bias (entered, or measured)
    double Kappa_sp = 0;
    double Kappa_raw = 0;        // delayed model output, clamped
    double Kappa_corr = 0;       // delayed model plus Error_smooth
    double Kappa_samp = 0;       // plant Kappa captured by the sample being drawn, else 0
    double kappaUndelayed = 0;   // model output without dead time
    double Kappa_ult_corr = 0;   // kappaUndelayed plus Error_smooth: the loop's measurement
    double kappaBias = 0;
    double driftRate = 0;        // Kappa units per second
    double Error = 0;            // last laboratory error delivered
    double Error_smooth = 0;
    double driftAmp = 0;
    double smoothTime = 2000;    // s

    // ---- disturbances: value, base, noise amplitude, noise state ----
    double F01 = 0, F01Base = 0, F01NoiseAmp = 0, F01Noise = 0;
    double F05 = 0, F05Base = 0, F05NoiseAmp = 0, F05Noise = 0;
    double F11 = 0, F11Base = 0, F11NoiseAmp = 0, F11Noise = 0;
    double C30 = 0, C30Base = 0, C30NoiseAmp = 0, C30Noise = 0;
    double T00 = 0;              // model output
    double T08 = 0, T08Base = 0, T08NoiseAmp = 0, T08Noise = 0;
    double T12 = 0, T12Base = 0, T12NoiseAmp = 0, T12Noise = 0;
    double T26 = 0;              // model output
    double FHS = 0;              // loop output, the manipulated input

    // ---- entered tunings ----
    double Kc = 0, Ti = 0, Td = 0, Tf = 0;
    bool derivOnError = true;

    // ---- model interval and the laboratory ----
    double Ts = 900;
    cLabSamples samples;

    // ---- loop and model ----
    cPidBank<1> pid;             // the loop, last-seen tunings
    cStepResponseModel model;    // modelOutputs 2..4 hold kappaRawSum, T00, T26 before clamping
    int N = 0, nMV = 0, nDV = 0, nOut = 0;

    const char* m_pTitle = nullptr;

    // The accumulator of the delayed Kappa (model output 2) before clamping.
    double& kappaRawSum() { return model.modelOutputs[1]; }
};

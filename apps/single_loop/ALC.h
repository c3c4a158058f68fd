#pragma once
// ALC : advanced level control of a distillation column. Loop 2, a PID flow
// loop, holds the draw-off flow F at Fsp by moving the valve V2; loop 1 sets Fsp
// (V1) from the level L, either by PID ("LC by PID") or by the band controller
// ("LC by ALC"), which leaves the flow alone while the level stays well inside
// Lsp +- band and changes it in planned steps when the level heads for a band
// limit or has passed one. The feed wanders: a base value plus low-pass filtered
// noise. The plant is the step-response model of "Advanced_Level_Response.txt"
// (input V2, disturbance Feed, outputs L and F).
#include <cstdio>

#include "apps/single_loop/CascadeModelApp.h"

// What the band controller needs besides the level.
struct cAlcBandSettings {
    double band;      // half-width of the level band
    double horizon;   // planning time, s
    double alcGain;   // flow change per unit of level rate (level units per second)
    double T;         // controller interval, s
    int N;            // model coefficients
    double Ts;        // model interval, s
};

// One look of the band controller at a controller pass: r0 the level setpoint, y0
// the level now, y1 one pass earlier. Returns the change of the flow setpoint (0
// when no correction is due) and counts holdCount down (to a floor of 0), setting
// it to the hold time after a correction. Without a finite gain, with a horizon of
// 0, or with the level exactly on a limit it makes no correction.
double AlcBandCorrection(const cAlcBandSettings& s, double r0, double y0, double y1, int& holdCount);

// The band controller's gain from the step responses (column 1: L to V2, column 2:
// F to V2): the flow change that alters the level's rate by one unit per second.
// Not finite when the level response is flat at its end.
double AlcGainFromSteps(const cMatrix& stepData, int N, double Ts);

// One simulation step of the feed disturbance: first-order low-pass filtered
// uniform noise, one draw of the run-time generator.
double AlcNextFeedDisturbance(double disturbance, double noiseAmp, double T, int N, double Ts);

class cALC : public cCascadeModelApp {
public:
    static constexpr int kTrendChannels = 8;

    void Construct();
    void PrintHeader(FILE* log);
    void PrintLine(FILE* log);
    void UpdateTrends();
    void CreatePanel(PanelHandle panel, DrawContext dc);

    double trendRecord[kTrendChannels] = {};   // Feed, Lmax, V2, L, F, Lsp, Fsp, Lmin
    double feedSliderTop = 100.0;
    int idNoiseAmp = 0, idBand = 0, idHorizon = 0, idLevelCtrl = 0;
    bool lcByAlc = true;                       // "LC by ALC" (band controller), else "LC by PID"

    // Process values, percent of span.
    double L = 0.0, Lsp = 0.0, F = 0.0, Fsp = 0.0;
    double Feed = 0.0;              // FeedBase + feedDisturbance, every step
    double FeedBase = 0.0;          // feed set by the user
    double band = 0.0;              // half-width of the level band
    double noiseAmp = 0.0;          // amplitude of the feed disturbance
    double feedDisturbance = 0.0;
    double horizon = 0.0;           // planning time of the band controller, s

    double alcGain = 0.0;      // band controller's gain, from the response file
    int holdCount = 0;         // passes left before the band controller may act again
    double Lmax = 0.0, Lmin = 0.0;

protected:
    cCascadeValues Values() override { return {{&L, &F}, {&Lsp, &Fsp}, &FeedBase, &Feed}; }
    void StartFirstTimeExtra() override;
    void RestartExtra() override;
    void BeforeStep() override;
    void Pass() override;
    void ExtraReadouts() override;
    void ExtraSliders(bool feedback) override;
};

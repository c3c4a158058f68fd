// CRA: data, start-up and the step (the three loops once per second of simulated time).
#include "apps/dmc_process/CRA.h"

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

constexpr cShellDefaults kDefaults{.speed = 10.0, .trendSpan = 300.0, .stepInterval = 20.0, .logInterval = 5.0,
                                   .trendInterval = 1.0, .step = 1.0, .ioInterval = 1.0};

constexpr double kLoopPeriod = 1.0;        // s
constexpr double kPulsePeriod = 4.0;       // s

// First-time tunings of loops 0..3: pH top by NH3, pH bottom by CO2, level by the bottom
// valve, and a fourth with tunings only.
constexpr double kKc[cCRA::kLoops] = {240.0, -470.0, -3.52, 0.0};
constexpr double kTi[cCRA::kLoops] = {300.0, 100.0, 66.67, 100.0};
constexpr bool kAuto[cCRA::kLoops] = {false, false, true, false};

} // namespace

void cCRA::Construct()
{
    m_pTitle = "CRA : Liquid-liquid Extraction demonstration";
}

void cCRA::Destroy()
{
    // A SETTINGS dialog still open is left to the process's end (the window system may be
    // gone already).
}

void cCRA::LoadFirstTimeDefaults()
{
    StartFirstTime(kDefaults, m_trendSet, m_readoutSet);
    m_trendRawSet = 0;
    dLevelSpan = 100.0;
    dVNH3Span = dVCO2Span = dVrecycleSpan = dVbotSpan = dVstirrerSpan = 100.0;
    dmcSettings = {};
    for (int l = 0; l < kLoops; ++l) {
        bAuto[l] = kAuto[l];
        dKc[l] = kKc[l];
        dTi[l] = kTi[l];
        dTd[l] = 0.0;
        dTf[l] = 0.1;
        derivOnError[l] = false;
    }
    for (cPulseWidthOutput& p : pulse) {
        p.Reset();
        p.dPeriod = kPulsePeriod;
    }
}

void cCRA::Start(bool rebuildOnly, bool firstTime)
{
    loopClock.T = kLoopPeriod;
    if (!rebuildOnly && firstTime)
        LoadFirstTimeDefaults();

    if (!rebuildOnly) {
        StartRestart(kDefaults);
        loopClock.tc = 0.0;
        // The level, the loop histories and the pulse-width credits carry over.
        dPHtop = dPHbot = 7.0;
        dPHtopSP = 7.15;
        dPHbotSP = 7.0;
        dLevelSP = 75.0;
        dVCO2 = dVNH3 = 0.0;
        dVrecycle = dVbot = dVstirrer = 50.0;
        dSpanMax = 600.0;
        dPhLow = 6.5;
        dPhHigh = 7.5;
        bRedraw = true;
    }

    pid.Apply({dKc, dTi, dTd, dTf, derivOnError}, loopClock.T);
}

void cCRA::Step()
{
    CKestrelApp& a = theApp;
    if (pid.Changed({dKc, dTi, dTd, dTf, derivOnError}))
        Start(true, false);

    // The histories are not refilled: a loop in AUTO goes on from those it had.
    a.m_bFirstStep = false;

    // One pass per call at most; CRA has no step mode, so no resync.
    bool resync = false;
    if (!loopClock.Due(a.m_dTime, resync))
        return;

    double none = 0.0;   // loop 3: no measurement, setpoint or output; it tracks zeros
    const cPidBinding loops[kLoops] = {
        {.loop = &pid.loops[0], .autoMode = bAuto[0], .setpoint = dPHtopSP, .measurement = dPHtop, .output = &dVNH3,
         .span = dVNH3Span},
        {.loop = &pid.loops[1], .autoMode = bAuto[1], .setpoint = dPHbotSP, .measurement = dPHbot, .output = &dVCO2,
         .span = dVCO2Span},
        {.loop = &pid.loops[2], .autoMode = bAuto[2], .setpoint = dLevelSP, .measurement = dLevel, .output = &dVbot,
         .span = dVbotSpan},
        {.loop = &pid.loops[3], .autoMode = false, .setpoint = 0.0, .measurement = 0.0, .output = &none, .span = 0.0},
    };
    RunPidPass(loops, kLoops);
}

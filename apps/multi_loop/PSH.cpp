// PSH: data, restart values and the simulation step (plant, loops, optimiser call).
#include "apps/multi_loop/PSH.h"

#include "apps/multi_loop/PshPlant.h"
#include "apps/common/StandardOps.h"
#include "platform/crt/CrtRand.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "PSH : Constraint Pusher for optimal utilisation of paper machine fibre stocks";

constexpr cShellDefaults kDefaults{.speed = 50, .trendSpan = 1800, .stepInterval = 60, .logInterval = 30,
                                   .trendInterval = 1, .step = 0.5, .ioInterval = 3};

constexpr double kControllerInterval = 5.0;
constexpr int kModelN = 24;
constexpr double kModelTs = 20.0;
constexpr int kSubStepConstant = 20;

} // namespace

void cPSH::Construct()
{
    m_pTitle = kTitle;
}

void cPSH::Destroy()
{
    model.Free();
}

void cPSH::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(kDefaults, m_trendSet, m_readoutSetA);
            m_readoutSetB = 0;
            autoMode[0] = autoMode[1] = true;
            autoNew = true;
            manualBlend = false;
            autoOld = false;
            Kc[0] = 25;    Kc[1] = -30;
            Ti[0] = 250;   Ti[1] = 50;
            Td[0] = 1e-06; Td[1] = 1e-06;
            Tf[0] = 0.1;   Tf[1] = 0.1;
            derivOnError[0] = derivOnError[1] = true;
            w1Range = 10; w2Range = 10; w3Range = 10; w4Range = 100; w5Range = 50; w6Range = 10;
            w7Range = 0.5;
            w1 = 0.5 * w1Range; w2 = 0.5 * w2Range; w3 = 0.5 * w3Range; w4 = 0.5 * w4Range;
            w5 = 0.5 * w5Range; w6 = 0.5 * w6Range; w7 = 0.5 * w7Range;
        }
        StartRestart(kDefaults);

        clock.Restart(kControllerInterval);
        CSpan = 10; LSpan = 100; FSpan = 100; cSpan = 10; fSpan = 100;
        r1Span = r2Span = r3Span = 100;
        F1Span = F2Span = F3Span = F4Span = 40;
        C1Span = C2Span = C3Span = C4Span = 10;
        trendSpanMax = 7200;
        C = 2;  Csp = 2;
        L = 70; Lsp = 70;
        F = 80;
        demandBase = 80; demandNoiseAmp = 50; demandNoise = 0;
        c = 3;  csp = 3;
        f = 100; fsp = 80;
        cChest = c;
        r1 = 10; r1sp = 10; r2 = 20; r2sp = 20; r3 = 20; r3sp = 20;
        F1 = 10; F2 = 20; F3 = 20; F4 = 50;
        C1 = 4; C2 = 4.5; C3 = 4.5; C4 = 4;
        C1sp = C1; C2sp = C2; C3sp = C3; C4sp = C4;
        Cmax1 = Cmax2 = Cmax3 = Cmax4 = 5;
        redrawAll = true;
        // The consistency loop takes over at its first AUTO sample.
        Fdil = (1 - C / 100) * F - (1 - c / 100) * f;
        for (int i = 0; i < 4; ++i)
            atBoundC[i] = atBoundF[i] = atLow[i] = atHigh[i] = belowLow[i] = aboveHigh[i] = false;
        cLow = 2; r1Low = 5; r2Low = 5; r3Low = 10;
        cHigh = 4.5; r1High = 20; r2High = 20; r3High = 40;
        tBlink = 0;
        optInterval = 20; tOpt = 0;
        unconverged = false;

        // Every restart rebuilds the model; only its move history is kept up to date
        // (nothing it holds reaches a value of this application).
        Ts = kModelTs;
        model.Setup(kModelN, 2, 0, 2, kModelTs, kSubStepConstant);
        n = model.n;
        model.ReadResponseFile("StockPrep_Response.txt");
        model.BuildImpulses();
    }
    pid.Apply({Kc, Ti, Td, Tf, derivOnError}, clock.T);
}

void cPSH::Step()
{
    // 1. Demand: filtered noise around the base (one draw of the run-time generator per step).
    const double a = 1.0 - 0.01 * clock.T / (model.N * Ts);
    demandNoise = psh::FilterDemandNoise(demandNoise, a, crt::rand(), demandNoiseAmp);
    F = cPidLoop::Clamp(demandBase + demandNoise, FSpan);

    // 2. Fraction guard.
    const double sum = r1 + r2 + r3;
    if (sum > 100.0) {
        r1 *= 100.0 / sum;
        r2 *= 100.0 / sum;
        r3 *= 100.0 / sum;
    }

    // 3. Tuning change: coefficients only.
    if (pid.Changed({Kc, Ti, Td, Tf, derivOnError}))
        Start(true, false);

    // 4. First step after a restart.
    if (theApp.m_bFirstStep) {
        const double inputs[2] = {f, Fdil};
        model.Initialise(inputs);
        pid.loops[0].Track(L, f);
        pid.loops[1].Track(C, Fdil);
        theApp.m_bFirstStep = false;
    }

    // 5. Controller passes. The level loop's history follows the blend flow reached (f)
    // while its output sets the blend target (fsp); the consistency loop's output is
    // limited by the demand of this step. MANUAL loops only track.
    while (clock.Due(theApp.m_dTime, theApp.m_bResync)) {
        if (autoMode[0])
            fsp = cPidLoop::Clamp(pid.loops[0].Update(Lsp, L, f), fSpan);
        else
            pid.loops[0].Track(L, f);
        if (autoMode[1])
            Fdil = cPidLoop::Clamp(pid.loops[1].Update(Csp, C, Fdil), F);
        else
            pid.loops[1].Track(C, Fdil);
    }

    // 6. Optimiser, at most once per step.
    if (theApp.m_dTime - tOpt >= optInterval) {
        tOpt = theApp.m_dTime;
        Optimise();
    }

    // 7. Blend.
    const psh::BlendValues b = psh::Blend(F1, F2, F3, F4, C1, C2, C3, C4);
    f = b.f;
    c = b.c;
    r1 = b.r1;
    r2 = b.r2;
    r3 = b.r3;

    // 8. Machine chest in sub-steps of Ts/n on the model clock.
    psh::ChestInputs in;
    in.dt = Ts / n;
    in.F = F;
    in.Fdil = Fdil;
    in.f = f;
    in.c = c;
    in.b = 1.0 - (10.0 * Ts / n) / (model.N * Ts);
    in.LSpan = LSpan;
    in.CSpan = CSpan;
    const double inputs[2] = {f, Fdil};
    while (model.SubStepDue(theApp.m_dModelTime, theApp.m_dTime)) {
        model.RecordMoves(inputs);
        if (theApp.m_bModelFb) {
            psh::Chest chest{L, cChest, C};
            psh::ChestSubStep(chest, in);
            L = chest.L;
            cChest = chest.cChest;
            C = chest.C;
        }
    }

    // 9. Indicators.
    UpdateIndicators();
}

void cPSH::UpdateIndicators()
{
    const double Cs[4] = {C1, C2, C3, C4};
    const double CSpans[4] = {C1Span, C2Span, C3Span, C4Span};
    const double Cmax[4] = {Cmax1, Cmax2, Cmax3, Cmax4};
    const double Fs[4] = {F1, F2, F3, F4};
    const double FSpans[4] = {F1Span, F2Span, F3Span, F4Span};
    for (int i = 0; i < 4; ++i) {
        atBoundC[i] = (Cs[i] == 0.0 || Cs[i] == CSpans[i] || Cs[i] == Cmax[i]);
        atBoundF[i] = (Fs[i] == 0.0 || Fs[i] == FSpans[i]);
    }
    const double value[4] = {c, r1, r2, r3};
    const double span[4] = {cSpan, r1Span, r2Span, r3Span};
    const double lo[4] = {cLow, r1Low, r2Low, r3Low};
    const double hi[4] = {cHigh, r1High, r2High, r3High};
    for (int i = 0; i < 4; ++i) {
        const psh::LimitFlags fl = psh::EvaluateLimits(value[i], lo[i], hi[i], span[i]);
        atLow[i] = fl.atLow;
        belowLow[i] = fl.belowLow;
        atHigh[i] = fl.atHigh;
        aboveHigh[i] = fl.aboveHigh;
    }
}

// SPR: data, restart values and the simulation step (disturbances, drift, laboratory,
// smoothing, Smith-predictor loop, digester model).
#include "apps/multi_loop/SPR.h"

#include "apps/common/StandardOps.h"
#include "platform/crt/CrtRand.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "SPR : Smith Predictor for pulp digester Kappa estimation and PID control";

constexpr cShellDefaults kDefaults{.speed = 500, .trendSpan = 28800, .stepInterval = 1800, .logInterval = 300,
                                   .trendInterval = 10, .step = 0.5, .ioInterval = 3};

constexpr double kControllerInterval = 5.0;
constexpr int kSubStepConstant = 30;
const char kResponseFile[] = "Digester_Response.txt";

double Clamp(double v, double span) { return cPidLoop::Clamp(v, span); }

double Limit(double v, double bound)
{
    if (v > bound) return bound;
    if (v < -bound) return -bound;
    return v;
}

// One draw of the run-time generator, 0..1.
double Draw() { return crt::rand() / 32767.0; }

} // namespace

void cSPR::Construct()
{
    m_pTitle = kTitle;
}

void cSPR::Destroy()
{
    model.Free();
}

void cSPR::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(kDefaults, m_trendSet, m_readoutSet);
            autoMode = true;
            Kc = 0.5;
            Ti = 1000;
            Td = 0.000001;
            Tf = 0.1;
            derivOnError = true;
            smoothTime = 2000;
        }
        StartRestart(kDefaults);

        clock.Restart(kControllerInterval);
        spanKappa = 160; spanKappaRaw = 160;
        spanF11 = 100; spanF05 = 100; spanC30 = 20;
        spanT00 = 160; spanT08 = 160; spanT12 = 160; spanT26 = 160;
        spanFHS = 100; spanF01 = 100;
        maxTrendSpan = 43200;

        Kappa_sp = 80;
        Kappa = Kappa_raw = Kappa_corr = kappaUndelayed = Kappa_ult_corr = 80;
        Kappa_samp = kappaBias = driftRate = Error = Error_smooth = 0;
        driftAmp = spanKappa * 0.5;
        FHS = 50;
        T00 = 145;
        T26 = 143;
        // Disturbances: base and value, noise amplitude half the span, noise state 0.
        C30 = C30Base = 7;   C30NoiseAmp = spanC30 * 0.5; C30Noise = 0;
        F01 = F01Base = 9;   F01NoiseAmp = spanF01 * 0.5; F01Noise = 0;
        F05 = F05Base = 35;  F05NoiseAmp = spanF05 * 0.5; F05Noise = 0;
        F11 = F11Base = 46;  F11NoiseAmp = spanF11 * 0.5; F11Noise = 0;
        T08 = T08Base = 133; T08NoiseAmp = spanT08 * 0.5; T08Noise = 0;
        T12 = T12Base = 111; T12NoiseAmp = spanT12 * 0.5; T12Noise = 0;
        redrawAll = true;
        samples.Clear();

        Ts = 900;
        N = 48; nMV = 1; nDV = 6; nOut = 4;
        model.Setup(N, nMV, nDV, nOut, Ts, kSubStepConstant);
        n = model.n;
        model.ReadResponseFile(kResponseFile);
        model.BuildImpulses();
    }
    pid.Apply({&Kc, &Ti, &Td, &Tf, &derivOnError}, clock.T);
}

void cSPR::Step()
{
    CKestrelApp& a = theApp;
    const double t = a.m_dTime;
    const double T = clock.T;

    // 1. The model accumulators start from the clamped outputs.
    kappaRawSum() = Kappa_raw;
    model.modelOutputs[2] = T00;
    model.modelOutputs[3] = T26;

    // 2. Noise filters: once per step, on the controller interval.
    const double a1 = 1.0 - 0.1 * T / (N * Ts);
    const double a2 = 1.0 - 0.5 * T / (N * Ts);

    // 3, 4. Disturbances: filtered noise about the base, limited to the span.
    struct Disturbance {
        double* value;
        double base, amp, span;
        double* noise;
    };
    const Disturbance d[kDisturbances] = {
        {&C30, C30Base, C30NoiseAmp, spanC30, &C30Noise}, {&F01, F01Base, F01NoiseAmp, spanF01, &F01Noise},
        {&F05, F05Base, F05NoiseAmp, spanF05, &F05Noise}, {&F11, F11Base, F11NoiseAmp, spanF11, &F11Noise},
        {&T08, T08Base, T08NoiseAmp, spanT08, &T08Noise}, {&T12, T12Base, T12NoiseAmp, spanT12, &T12Noise},
    };
    for (const Disturbance& x : d)
        *x.noise = a1 * *x.noise + (1.0 - a1) * (Draw() - 0.5) * 100.0 * x.amp;
    for (const Disturbance& x : d)
        *x.value = Clamp(x.base + *x.noise, x.span);

    // 5, 6. Drift of the plant away from the model: a filtered random rate, leakily integrated.
    driftRate = a2 * driftRate + (1.0 - a2) * (Draw() - 0.5) * driftAmp / 3600.0;
    driftRate = Limit(driftRate, spanKappa / 3600.0);
    kappaBias = Limit(a1 * (kappaBias + driftRate * T), spanKappa);

    // 7. Laboratory.
    samples.Run(t, kappaBias, Kappa, Kappa_samp, Error);

    // 8. Smoothing of the laboratory error.
    double as = 1.0 - 0.02 * T / (smoothTime + 1e-10);
    if (!(as > 0.0))
        as = 0.0;
    Error_smooth = (1.0 - as) * Error + as * Error_smooth;

    // 9. Tuning change: coefficients only.
    if (pid.Changed({&Kc, &Ti, &Td, &Tf, &derivOnError}))
        Start(true, false);

    // 10. First step after a restart.
    const double inputs[7] = {FHS, C30, F01, F05, F11, T08, T12};
    if (a.m_bFirstStep) {
        model.Initialise(inputs);
        pid.loops[0].Track(Kappa_ult_corr, FHS);
        a.m_bFirstStep = false;
    }

    // 11. The loop acts on the undelayed model corrected by the laboratory.
    while (clock.Due(t, a.m_bResync)) {
        const cPidBinding io[1] = {{.loop = &pid.loops[0], .autoMode = autoMode, .setpoint = Kappa_sp,
                                    .measurement = Kappa_ult_corr, .output = &FHS, .span = spanFHS}};
        RunPidPass(io, 1);
    }

    // 12. Digester model in sub-steps of Ts/n; the outputs change only under MODEL f/b.
    const double moved[7] = {FHS, C30, F01, F05, F11, T08, T12};
    model.AdvanceWith(a.m_dModelTime, t, a.m_bModelFb, moved, [&](const double* dy) {
        kappaUndelayed += dy[0];
        kappaRawSum() += dy[1];
        model.modelOutputs[2] += dy[2];
        model.modelOutputs[3] += dy[3];

        kappaUndelayed = Clamp(kappaUndelayed, spanKappa);
        Kappa = Clamp(kappaRawSum() + kappaBias, spanKappa);
        Kappa_raw = Clamp(kappaRawSum(), spanKappaRaw);
        T00 = Clamp(model.modelOutputs[2], spanT00);
        T26 = Clamp(model.modelOutputs[3], spanT26);

        Kappa_corr = Clamp(kappaRawSum() + Error_smooth, spanKappaRaw);
        Kappa_ult_corr = Clamp(kappaUndelayed + Error_smooth, spanKappa);
    });
}

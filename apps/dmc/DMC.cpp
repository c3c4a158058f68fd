// DMC: Construct, Destroy, Start and Step.
#include "apps/dmc/DMC.h"

#include <algorithm>
#include <string>

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "DMC : Dynamic Matrix Control of a partitioned fractionator";

// Both StartFirstTime and StartRestart receive these shell defaults from Start, so every restart
// begins again from them.
const cShellDefaults kDefaults{.speed = 300.0, .trendSpan = 28800.0, .stepInterval = 600.0, .logInterval = 600.0,
                               .trendInterval = 10.0, .step = 0.5, .ioInterval = 3.0};

constexpr int kP = 24;         // prediction horizon, samples
constexpr int kMV = 2;         // R, Q
constexpr int kDV = 1;         // F
constexpr int kCV = 2;         // dTA, dTB
constexpr double kT = 600.0;   // controller sample period, s
constexpr int kFine = 40;      // fine plant-model steps per sample (15 s)

} // namespace

void cDMC::Construct()
{
    m_pTitle = kTitle;
}

void cDMC::Destroy()
{
    // At the program's end: the settings dialog went with the event loop (OpenSettingsDialog
    // releases it); a widget deleted now, among the static destructors, would crash.
    pSettingsDlg = nullptr;
    m_dmc.Free();
}

// Copies the tuning sliders into the controller's own values (the C suffix) before the model is
// built, so BuildModel and nM use this call's tuning. Step calls Start(true, false) to rebuild
// after a tuning change: that path skips all restart state and only re-reads the responses and
// rebuilds the model.
void cDMC::Start(bool rebuildOnly, bool firstTime)
{
    CKestrelApp& a = theApp;
    dW1C = dW1;
    dW2C = dW2;
    dLam1C = dLam1;
    dLam2C = dLam2;
    nMC = nMSet;
    dAlphaC = dAlpha;

    // A rebuild before any restart still finds the model sized.
    if (!rebuildOnly || m_dmc.nP != kP)
        m_dmc.Setup(kP, kMV, kDV, kCV, kT, kFine, kResponseBlocks);

    // The first start sets the limits, spans and tuning once, and every restart puts the plant
    // back at its operating point.
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(kDefaults, hTrendSet, hReadoutSet);
            a.m_dPrevWallStep = 0.0;
            m_dmc.bLpCorrected = false;
            m_dmc.bLpOff = false;
            m_dmc.bNoSolution = false;
            m_dmc.nLpActiveIndex = 0;
            m_dmc.dLpCorrection = 0.0;
            bAuto = true;
            // Each controller copy is set as well, because the copies at the top of Start were
            // taken before these defaults existed.
            dW1 = dW1C = 1.0;
            dW2 = dW2C = 1.0;
            dLam1 = dLam1C = 0.05;
            dLam2 = dLam2C = 2.0;
            nMSet = nMC = 1;
            dAlpha = dAlphaC = 1.0;
            dRSpan = 100.0;
            dQSpan = 30.0;
            dTASpan = 100.0;
            dTBSpan = 100.0;
            dRmin = 20.0;
            dQmin = 4.153;
            dTAmin = 10.0;
            dTBmin = 10.0;
            dRmax = 85.0;
            dQmax = 17.654;
            dTAmax = 100.0;
            dTBmax = 100.0;
            dRramp = 10.0;
            dQramp = 2.0;
            dRatioTol = 10.0;
        }
        StartRestart(kDefaults);
        m_dmc.ResetHistories();

        // The starting operating point; dR0 and dQ0 keep the starting moves, which InitCost and
        // FillRatio use as their base.
        dF = 61.476;
        dTAsp = dTA = 19.7955;
        dTBsp = dTB = 41.6461;
        dR = 68.369;
        dQ = 14.2;
        dR0 = dR;
        dQ0 = dQ;
        bRedraw = true;
        dFSpan = 100.0;
        dSpanMax = 43200.0;
    }

    // Read at every Start: a restart tells of a short file (the rest zero); a rebuild that
    // cannot read the file whole keeps the model it had.
    nResponseNumbers = m_responses.Read(m_dmc.mStepData, kP, kResponseBlocks, kCV, rebuildOnly);
    // Weights are ordered like the outputs (TA, TB) and suppressions like the moves (R, Q).
    const double weights[kCV] = {dW1C, dW2C};
    const double suppressions[kMV] = {dLam1C, dLam2C};
    m_dmc.nM = nMC;
    m_dmc.BuildModel(weights, suppressions);
}

void cDMC::Step()
{
    CKestrelApp& a = theApp;
    // Each step works on these copies; the controller and fine model write them back to dR, dQ,
    // dTA and dTB.
    dTAStep = dTA;
    dTBStep = dTB;
    dTAspStep = dTAsp;
    dTBspStep = dTBsp;
    dFStep = dF;
    dRStep = dR;
    dQStep = dQ;

    // The cost is rebuilt for a new move count before the shadow check below, because that check
    // sets nMSh to nMSet and would hide the change.
    if (a.m_bFirstStep || nMSet != nMSh) {
        const double u0[kMV] = {dR0, dQ0};
        m_dmc.nM = nMSet;
        m_dmc.InitCost(u0);
    }

    // Any tuning value that differs from its shadow triggers a model rebuild through Start;
    // updating the shadows first makes this happen once per change.
    if (dW1 != dW1Sh || dW2 != dW2Sh || dLam1 != dLam1Sh || dLam2 != dLam2Sh || nMSet != nMSh ||
        dAlpha != dAlphaSh) {
        dW1Sh = dW1;
        dW2Sh = dW2;
        dLam1Sh = dLam1;
        dLam2Sh = dLam2;
        nMSh = nMSet;
        dAlphaSh = dAlpha;
        Start(true, false);
    }

    // Clearing the flag here makes this block and the cost setup above run only on the first step.
    if (a.m_bFirstStep) {
        const double u[] = {dRStep, dQStep, dFStep};
        m_dmc.StartMoves(u);
        a.m_bFirstStep = false;
    }

    // Catches up every controller sample that is due by m_dTime, so several can run in one step at
    // high speed. Moves are recorded every sample, but the optimisation runs only in AUTO.
    while (m_dmc.ControllerSampleDue(a.m_dTime, a.m_bResync)) {
        const double u[] = {dRStep, dQStep, dFStep};
        m_dmc.PushCoarseMoves(u);
        if (bAuto)
            ControllerSample();
    }

    // Plant-model steps are also caught up. The model response reaches the outputs only while
    // model feedback is selected.
    while (m_dmc.FineStepDue(a.m_dModelTime, a.m_dTime)) {
        const double u[] = {dRStep, dQStep, dFStep};
        m_dmc.PushFineMoves(u);
        if (a.m_bModelFb) {
            double* y[kCV] = {&dTAStep, &dTBStep};
            m_dmc.ApplyFineResponse(y);
            dTA = dTAStep;
            dTB = dTBStep;
        }
    }
}

void cDMC::ControllerSample()
{
    const double y[kCV] = {dTAStep, dTBStep};
    const double ysp[kCV] = {dTAspStep, dTBspStep};
    const double u[kMV] = {m_dmc.mUPrev.At(1), m_dmc.mUPrev.At(2)};
    const double umin[kMV] = {dRmin, dQmin};
    const double umax[kMV] = {dRmax, dQmax};
    const double dumax[kMV] = {dRramp, dQramp};
    const double ymin[kCV] = {dTAmin, dTBmin};
    const double ymax[kCV] = {dTAmax, dTBmax};
    const double u0[kMV] = {dR0, dQ0};
    m_dmc.FillOutputs(y, ysp);
    m_dmc.FillMoveLimits(u, umin, umax, dumax);
    m_dmc.FillOutputLimits(ymin, ymax);
    // A tolerance in percent becomes a fraction: 10 gives 0.1.
    m_dmc.FillRatio(u0, dRatioTol / 100.0);
    m_dmc.dAlpha = dAlphaC;

    // New moves are the previous moves plus the solved increments, and only when ConstrainedDMC
    // succeeds. Otherwise dRStep and dQStep keep their values, and those values are still written
    // back below.
    if (m_dmc.ConstrainedDMC(kDmcFull)) {
        dRStep = u[0] + m_dmc.mDULP.At(1);
        dQStep = u[1] + m_dmc.mDULP.At(2);
        m_dmc.NoteLpCorrection(u0);
    }
    dR = dRStep;
    dQ = dQStep;
}

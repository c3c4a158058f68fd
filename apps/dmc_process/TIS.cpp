// TIS: data, start-up and the step (PID loops every 2 s, DMC every 40 s, fine plant model
// every 4 s).
#include "apps/dmc_process/TIS.h"

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

constexpr cShellDefaults kDefaults{.speed = 30.0, .trendSpan = 600.0, .stepInterval = 60.0, .logInterval = 10.0,
                                   .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0};

constexpr double kLoopPeriod = 2.0;   // s
constexpr double kDmcPeriod = 40.0;   // s
constexpr int kStepBlocks = 4;        // input blocks of the step table: VS1, VS2, VW and one left empty

// Responses of C2 and C3 (per cent) to a unit step of VS1 and VS2 (per cent), samples 1..10 at
// 40 s. Sample 4 of C3 by VS2 stands as the plant test gave it.
constexpr double kStepResp[2][2][cTIS::kSamples] = {
    {{0.1308, 0.5914, 1.037, 1.3704, 1.5741, 1.7732, 1.8623, 1.9016, 1.9097, 1.9097},
     {0.0712, 0.179, 0.3015, 0.3748, 0.4895, 0.4552, 0.4867, 0.5182, 0.5114, 0.5357}},
    {{-0.0593, 0.096, 0.3169, 0.6692, 0.8282, 0.9962, 1.1338, 1.2816, 1.2172, 1.2171},
     {0.0116, 0.1072, 0.169, 0.7352, 0.2211, 0.2171, 0.2412, 0.257, 0.2778, 0.2778}},
};

// The water valve's effect on C2 and C3, relative to VS2's.
constexpr double kVWByVS2[2] = {0.1, -0.3};

} // namespace

void cTIS::Construct()
{
    m_pTitle = "TIS : Tanks-In-Series dosing system";
}

void cTIS::Destroy()
{
    // At the program's end: the settings dialog went with the event loop (OpenSettingsDialog
    // releases it); a widget deleted now, among the static destructors, would crash.
    pSettingsDlg = nullptr;
    m_dmc.Free();
}

void cTIS::LoadFirstTimeDefaults()
{
    StartFirstTime(kDefaults, m_trendSet, m_readoutSet);
    bLoopResync = bDmcResync = false;
    m_dmc.bLpCorrected = m_dmc.bLpOff = m_dmc.bNoSolution = false;
    m_dmc.nLpActiveIndex = 0;
    m_dmc.dLpCorrection = 999.0;
    bAuto = false;
    bLoop1 = true;
    bLoop2 = bDmc = false;
    dVS1Span = dVS2Span = 100.0;
    dC1Span = dC2Span = dC3Span = 100.0;
    dW1 = dW2 = dLam1 = dLam2 = 100.0;
    nM = 1;
    dAlpha = 1.0;
    dVS1Min = dVS2Min = dC2Min = dC3Min = 0.0;
    dVS1Max = dVS2Max = dC2Max = dC3Max = 100.0;
    dVS1Ramp = dVS2Ramp = 20.0;
    dRatioBand = 100.0;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < kSamples; ++i)
                dStepResp[k][j][i] = kStepResp[k][j][i];
    const double Kc[2] = {-2.0, 4.0};
    for (int l = 0; l < 2; ++l) {
        dKc[l] = Kc[l];
        dTi[l] = 100.0;
        dTd[l] = 0.1;
        dTf[l] = 0.1;
        derivOnError[l] = false;
    }
}

void cTIS::FillStepData()
{
    // Column (j - 1) * 2 + k holds output k's response to input j: VS1, VS2, then VW
    // derived from VS2 at every build, so new VS2 responses move VW's effect too.
    cMatrix& S = m_dmc.mStepData;
    for (unsigned i = 1; i <= kSamples; ++i)
        for (unsigned k = 1; k <= 2; ++k) {
            S.At(i, k) = dStepResp[k - 1][0][i - 1];
            S.At(i, 2 + k) = dStepResp[k - 1][1][i - 1];
            S.At(i, 4 + k) = kVWByVS2[k - 1] * dStepResp[k - 1][1][i - 1];
        }
}

void cTIS::Start(bool rebuildOnly, bool firstTime)
{
    // The defaults are loaded before the working set is taken, so even the very first
    // selection builds a model of horizon 1; the first Step still rebuilds it, since the
    // last-seen tunings start at zero.
    if (!rebuildOnly && firstTime)
        LoadFirstTimeDefaults();
    working = {dW1, dW2, dLam1, dLam2, nM, dAlpha};
    m_dmc.nM = working.nM;
    loopClock.T = kLoopPeriod;

    if (!rebuildOnly) {
        StartRestart(kDefaults);
        loopClock.tc = 0.0;
        m_dmc.Setup(kSamples, 2, 1, 2, kDmcPeriod, kFineConstant, kStepBlocks);
        m_dmc.ResetHistories();
        dVW = dC1sp = dC2sp = dC3sp = dC1 = dC2 = dC3 = 50.0;
        dVS2 = dVS1 = 0.0;
        dU0[0] = dU0[1] = 50.0;
        bRedraw = true;
        dVWSpan = 100.0;
        dSpanMax = 7200.0;
    }

    FillStepData();
    const double weights[2] = {working.dW1, working.dW2};
    const double suppressions[2] = {working.dLam1, working.dLam2};
    m_dmc.BuildModel(weights, suppressions);

    pid.Apply({dKc, dTi, dTd, dTf, derivOnError}, loopClock.T);
}

void cTIS::RunPidPass()
{
    struct Binding {
        cPidLoop& loop;
        bool active;
        double y, r;
        double& u;
        double span;
    };
    const Binding loops[2] = {
        {pid.loops[0], bAuto && bLoop1, dC2, dC2sp, dVS1, dVS1Span},
        {pid.loops[1], bAuto && bLoop2, dC3, dC3sp, dVS2, dVS2Span},
    };
    // An inactive loop tracks and leaves its valve alone: under the DMC with the LP off the
    // valves may stand outside 0..span, and stay there.
    for (const Binding& b : loops) {
        if (b.active)
            b.u = cPidLoop::Clamp(b.loop.Update(b.r, b.y, b.u), b.span);
        else
            b.loop.Track(b.y, b.u);
    }
}

void cTIS::RunDmcSample()
{
    // The moves of all three inputs enter the history whoever moved them, so VW acts as a
    // measured disturbance and a change to DMC starts from the real history.
    const double u[3] = {dVS1, dVS2, dVW};
    m_dmc.PushCoarseMoves(u);
    if (!(bAuto && bDmc))
        return;

    const double y[2] = {dC2, dC3}, ysp[2] = {dC2sp, dC3sp};
    const double umin[2] = {dVS1Min, dVS2Min}, umax[2] = {dVS1Max, dVS2Max};
    const double ramp[2] = {dVS1Ramp, dVS2Ramp};
    const double ymin[2] = {dC2Min, dC3Min}, ymax[2] = {dC2Max, dC3Max};
    m_dmc.FillOutputs(y, ysp);
    m_dmc.FillMoveLimits(u, umin, umax, ramp);
    m_dmc.FillOutputLimits(ymin, ymax);
    m_dmc.FillRatio(dU0, dRatioBand / 100.0);
    m_dmc.dAlpha = dAlpha;
    if (m_dmc.ConstrainedDMC(kDmcFull)) {
        // Not clamped: with the LP on its limits hold them, with it off nothing does.
        dVS1 = m_dmc.mUPrev.At(1) + m_dmc.mDULP.At(1);
        dVS2 = m_dmc.mUPrev.At(2) + m_dmc.mDULP.At(2);
        m_dmc.NoteLpCorrection(dU0);
    }
}

void cTIS::Step()
{
    CKestrelApp& a = theApp;
    if (a.m_bResync && !bLoopResync && !bDmcResync)
        bLoopResync = bDmcResync = true;

    if (pid.Changed({dKc, dTi, dTd, dTf, derivOnError}))
        Start(true, false);

    // The LP cost follows the panel's horizon; it is sized after the rebuild below, which
    // brings the horizon in use to the panel's.
    const bool resizeCost = a.m_bFirstStep || nM != shadow.nM;
    const cTisDmcTuning entered{dW1, dW2, dLam1, dLam2, nM, dAlpha};
    if (!(entered == shadow)) {
        shadow = entered;
        Start(true, false);
    }
    if (resizeCost)
        m_dmc.InitCost(dU0);

    if (a.m_bFirstStep) {
        const double u[3] = {dVS1, dVS2, dVW};
        m_dmc.StartMoves(u);
        a.m_bFirstStep = false;
    }

    while (loopClock.Due(a.m_dTime, bLoopResync))
        RunPidPass();

    while (m_dmc.ControllerSampleDue(a.m_dTime, bDmcResync))
        RunDmcSample();

    while (m_dmc.FineStepDue(a.m_dModelTime, a.m_dTime)) {
        const double u[3] = {dVS1, dVS2, dVW};
        m_dmc.PushFineMoves(u);
        if (a.m_bModelFb) {
            double* y[2] = {&dC2, &dC3};
            m_dmc.ApplyFineResponse(y);
        }
    }

    if (!bLoopResync && !bDmcResync)
        a.m_bResync = false;
}

// MED: data, start-up and the step (set-point stepping every 60 s, PID loops every 2 s, DMC
// every 5 s, the on/off controller every 60 s, pulse-width outputs every step (under PLANT f/b
// every exchange), the rig model and the model-error detection every 1 s).
#include "apps/dmc_process/MED.h"

#include "apps/common/StandardOps.h"
#include "platform/crt/CrtRand.h"
#include "shell/kestrel.h"

namespace {

constexpr cShellDefaults kDefaults{.speed = 5.0, .trendSpan = 180.0, .stepInterval = 60.0, .logInterval = 5.0,
                                   .trendInterval = 0.5, .step = 0.5, .ioInterval = 1.0};

constexpr double kDmcPeriod = 5.0;   // s
constexpr double kSetpoints[cMED::kTanks] = {40.0, 30.0, 80.0, 30.0};
constexpr double kSpStep = 10.0;     // per cent of level per set-point step
constexpr double kBandShare = 0.1;   // on/off band: 10 % of the level range

} // namespace

void cMED::Construct()
{
    m_pTitle = "MED : Model Error Detection";
}

void cMED::Destroy()
{
    FreeRig();
}

void cMED::LoadFirstTimeDefaults()
{
    LoadRigDefaults();
    for (int i = 0; i < kTanks; ++i) {
        dLsp[i] = kSetpoints[i];
        dW[i] = 10.0;
        dLam[i] = 10.0;
        dMult[i] = 1.0;
        bSpUp[i] = false;
    }
    bSpStepping = false;
    dSpanMax = 300.0;
    rig = kMedRigDefaults;
    // The estimator refills its histories and builds its sums afresh: sums kept from an
    // earlier selection would carry the old window into every later offset.
    m_est.bRingInit = true;
    m_est.bRegInit = false;
    for (auto& row : m_est.dCoef)
        for (double& c : row)
            c = 0.0;

    crt::srand(static_cast<unsigned>(ClockNow()));
    StartRigFirstTime(kDefaults, hTrendSet, hReadoutSet1);
    hReadoutSet2 = hReadoutSet3 = 0;
}

void cMED::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly && firstTime)
        LoadFirstTimeDefaults();
    dPidPeriod = 2.0;
    dModelStep = 1.0;
    dNewCPeriod = 60.0;
    dSpStepPeriod = 60.0;
    SetRigPeriods(dPidPeriod, kDmcPeriod, dNewCPeriod);
    if (!rebuildOnly) {
        StartRestart(kDefaults);
        RestartRig();
        dTLastSpStep = 0.0;
    }
    BuildRig(rebuildOnly);
}

void cMED::StepSetpoints()
{
    const double now = theApp.m_dTime;
    while (now - dTLastSpStep >= dSpStepPeriod) {
        dTLastSpStep += dSpStepPeriod;
        for (int i = 0; i < kTanks; ++i) {
            if (crt::rand() <= 16383)
                continue;
            bSpUp[i] = !bSpUp[i];
            const double step = bSpUp[i] ? kSpStep : -kSpStep;
            dLsp[i] += step;
            // A step that leaves the range is taken back, and so is the turn.
            if (dLsp[i] > dLmax[i] || dLsp[i] < dLmin[i]) {
                dLsp[i] -= step;
                bSpUp[i] = !bSpUp[i];
            }
            bRedraw = true;
        }
    }
}

void cMED::RunNewController()
{
    if (!(bNewC && bAuto))
        return;
    for (int i = 0; i < kTanks; ++i) {
        const double band = kBandShare * (dLmax[i] - dLmin[i]);
        // Valve i opening raises level 1 and lowers levels 2..4; the band acts the same on all.
        if (dL[i] > dLsp[i] + band)
            dX[i] = dXmax[i];
        else if (dL[i] < dLsp[i] - band)
            dX[i] = dXmin[i];
    }
}

void cMED::RunModel()
{
    CKestrelApp& a = theApp;
    static constexpr double kPlantMultipliers[kTanks] = {1.0, 1.0, 1.0, 1.0};
    while (a.m_dTime - a.m_dModelTime >= dModelStep) {
        a.m_dModelTime += dModelStep;
        double p[kTanks];
        for (int i = 0; i < kTanks; ++i)
            p[i] = (dX[i] - dXmin[i]) / (dXmax[i] - dXmin[i]);
        if (a.m_bModelFb)
            LevelsWithinRange();
        MedRigStep(rig, p, kPlantMultipliers, dLmin, dLmax, dModelStep, dL, dF);
        m_est.AfterModelStep({&rig, dL, dX, dXmin, dXmax, dLmin, dLmax, dMult, dModelStep, a.m_bModelFb});
    }
}

void cMED::Step()
{
    BeginRigStep([](cFourTankRig& r) { static_cast<cMED&>(r).Start(true, false); });
    if (bSpStepping)
        StepSetpoints();
    RunRigControllers([](cFourTankRig& r) { static_cast<cMED&>(r).RunNewController(); });
    RunModel();
    EndStep();
}

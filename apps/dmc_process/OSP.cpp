// OSP: data, start-up and the step (PID loops every 2 s, DMC every 30 s, the scheduler every
// 20 s, pulse-width outputs every step (under PLANT f/b every exchange), the rig model every 1 s).
#include "apps/dmc_process/OSP.h"

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

constexpr cShellDefaults kDefaults{.speed = 1.0, .trendSpan = 100.0, .stepInterval = 60.0, .logInterval = 3.0,
                                   .trendInterval = 0.5, .step = 0.5, .ioInterval = 1.0};

constexpr double kWeights[cOSP::kTanks] = {7.0, 18.0, 20.0, 7.0};
constexpr double kSuppression = 10.0;

} // namespace

void cOSP::Construct()
{
    m_pTitle = "OSP : Optimal Scheduling Problem";
}

void cOSP::Destroy()
{
    FreeRig();
}

void cOSP::LoadFirstTimeDefaults()
{
    LoadRigDefaults();
    for (int i = 0; i < kTanks; ++i) {
        dLsp[i] = dL[i];
        dW[i] = kWeights[i];
        dLam[i] = kSuppression;
    }
    dSpanMax = 180.0;
    rig = cOspRig{};
    // The next computation seeds the generator and draws a fresh schedule.
    sched.Restart();

    StartRigFirstTime(kDefaults, hTrendSet, hReadoutSet1);
    hReadoutSet2 = 0;
}

void cOSP::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly && firstTime)
        LoadFirstTimeDefaults();
    dPidPeriod = 2.0;
    dT = 30.0;
    dModelStep = 1.0;
    dNewCPeriod = 20.0;
    sched.dPeriod = dNewCPeriod;
    rig.dDt = dModelStep;
    SetRigPeriods(dPidPeriod, dT, dNewCPeriod);
    if (!rebuildOnly) {
        StartRestart(kDefaults);
        RestartRig();
        // RESET holds the levels where they are.
        for (int i = 0; i < kTanks; ++i)
            dLsp[i] = dL[i];
    }
    BuildRig(rebuildOnly);
}

void cOSP::RunScheduler()
{
    if (!bNewC)
        return;
    if (!bAuto) {
        sched.dEstart = sched.dEend = 0.0;
        return;
    }
    sched.Compute(rig, {dL, dLsp, dW, dLmin, dLmax}, static_cast<unsigned int>(ClockNow()));
    // The first period of the best plan found.
    for (int v = 0; v < kTanks; ++v)
        dX[v] = sched.bSchedule[1][v + 1] ? dXmax[v] : dXmin[v];
}

void cOSP::RunModel()
{
    CKestrelApp& a = theApp;
    while (a.m_dTime - a.m_dModelTime >= dModelStep) {
        a.m_dModelTime += dModelStep;
        // The continuous valve positions, not the solenoids.
        double f[kTanks];
        for (int i = 0; i < kTanks; ++i)
            f[i] = (dX[i] - dXmin[i]) / (dXmax[i] - dXmin[i]);
        // Under ENTRY and PLANT f/b the levels come from elsewhere; the flows are still shown.
        if (a.m_bModelFb) {
            LevelsWithinRange();
            rig.Step(dL, f, dF, dLmin, dLmax);
        } else
            rig.Flows(dL, f, dF);
    }
}

void cOSP::Step()
{
    BeginRigStep([](cFourTankRig& r) { static_cast<cOSP&>(r).Start(true, false); });
    RunRigControllers([](cFourTankRig& r) { static_cast<cOSP&>(r).RunScheduler(); });
    RunModel();
    EndStep();
}

/*
 * Runs the shared four-tank logic: defaults, per-Start clock and DMC setup, model building, and
 * each step's PID loops, DMC, "New" runs and pulse-width solenoids. Three resync flags are set
 * together at the head of a step and passed to each clock's due test. EndStep clears the shell's
 * m_bResync only once none of them is still set. bPulsedAtExchange records whether the steps or
 * the PLANT f/b exchange ticked the solenoids last, so the exchange can open a fresh period when
 * it takes over.
 */
#include "apps/dmc_process/FourTankRig.h"

#include <algorithm>
#include <string>

#include "apps/common/StandardOps.h"
#include "control/DynamicMatrix.h"
#include "shell/kestrel.h"

namespace {

constexpr double kPwmPeriod = 4.0;   // s
constexpr double kTrendRange = 100.0;
// One Kc per loop; loops 1 and 3 have a negative gain.
constexpr double kPidKc[cFourTankRig::kTanks] = {-2.0, 4.0, -2.0, 4.0};

// x limited to [lo, hi]; a value that is not a number goes to hi, as cPidLoop::Clamp does.
double Limit(double x, double lo, double hi)
{
    // The range is shifted to 0..hi-lo for Clamp. With lo 10, hi 90 and x 95: 10 + Clamp(85, 80) =
    // 90.
    return lo + cPidLoop::Clamp(x - lo, hi - lo);
}

} // namespace

void cFourTankRig::LoadRigDefaults()
{
    for (int i = 0; i < kTanks; ++i) {
        dXmax[i] = dLmax[i] = 100.0;
        dXmin[i] = dLmin[i] = 0.0;
        dUmin[i] = dYmin[i] = 0.0;
        dUmax[i] = dYmax[i] = dDUmax[i] = 100.0;
        // Mid-range: 0 + 0.5 × (100 - 0) = 50.
        dL[i] = dLmin[i] + 0.5 * (dLmax[i] - dLmin[i]);
        dX[i] = dXmin[i] + 0.5 * (dXmax[i] - dXmin[i]);
        bS[i] = false;
        bPid[i] = false;
        dKc[i] = kPidKc[i];
        dTi[i] = 100.0;
        dTd[i] = 0.1;
        dTf[i] = 0.1;
        derivOnError[i] = true;
        // Reset comes before the period is set, so the 4 s period is the one that stands.
        pwm[i].Reset();
        pwm[i].dPeriod = kPwmPeriod;
    }
    bPulsedAtExchange = false;
    bAuto = false;
    bManual = true;
    bDmc = bNewC = false;
    bPidResync = bDmcResync = bNewCResync = false;
    bSolenoidMoved = false;
    m_dmc.bLpOff = true;
    m_dmc.bNoSolution = false;
    m_dmc.bLpCorrected = false;
    m_dmc.nLpActiveIndex = 0;
    m_dmc.dAlpha = 0.0;
}

void cFourTankRig::StartRigFirstTime(const cShellDefaults& d, DataSetHandle& trendSet, DataSetHandle& readoutSet)
{
    StartFirstTime(d, trendSet, readoutSet);
    CKestrelApp& a = theApp;
    a.m_dTrendRange = a.m_dTrendRangeReq = kTrendRange;
    a.m_dTrendRangeStamp = 0.0;
    a.m_dPrevWallStep = 0.0;
}

void cFourTankRig::SetRigPeriods(double pidPeriod, double dmcPeriod, double newPeriod)
{
    // Sized only while the horizon differs, so later Starts keep the built model and change only
    // its period below.
    if (m_dmc.nP != kSamples)
        m_dmc.Setup(kSamples, kTanks, 0, kTanks, dmcPeriod, kFineConstant);
    pidClock.T = pidPeriod;
    m_dmc.dT = dmcPeriod;
    newClock.T = newPeriod;
    // Every Start leaves the guard set, ready for solenoid clicks.
    bSolenoidGuard = true;
}

void cFourTankRig::RestartRig()
{
    // Saved because Setup is given it again and the DMC period must survive the restart.
    const double dmcPeriod = m_dmc.dT;
    m_dmc.Setup(kSamples, kTanks, 0, kTanks, dmcPeriod, kFineConstant);
    m_dmc.nM = 1;
    m_dmc.ResetHistories();
    pidClock.tc = 0.0;
    newClock.tc = 0.0;
    // The valves at restart become the LP's cost scale (InitRigCost).
    for (int j = 0; j < kTanks; ++j)
        dU0[j] = dX[j];
    bRedraw = true;
}

void cFourTankRig::BuildRig(bool rebuild)
{
    nopt = 1;
    // The count of numbers read is kept for the display.
    nDmcNumbersRead =
        m_responses.Read(m_dmc.mStepData, kDynamicMatrixSamples, kDynamicMatrixValves, kDynamicMatrixLevels, rebuild);
    m_dmc.nM = 1;
    m_dmc.BuildModel(dW, dLam);
    // PID coefficients are built from the entered tunings at the PID period.
    pid.Apply({dKc, dTi, dTd, dTf, derivOnError}, pidClock.T);
}

void cFourTankRig::BeginRigStep(void (*rebuild)(cFourTankRig&))
{
    BeginStep();
    // Order matters: a PID rebuild comes before the first step's cost, and a DMC rebuild before
    // its first moves. Both can fire in one step and rebuild twice.
    if (PidTuningsChanged())
        rebuild(*this);
    if (theApp.m_bFirstStep)
        InitRigCost();
    if (DmcTuningsChanged())
        rebuild(*this);
    if (theApp.m_bFirstStep)
        StartRigMoves();
}

void cFourTankRig::RunRigControllers(void (*runNew)(cFourTankRig&))
{
    RunPidLoops();
    RunDmc();
    // Several overdue runs are caught up in one step.
    while (NewControllerDue())
        runNew(*this);
    // Runs last so the solenoids follow the valve positions this step chose.
    ModulateSolenoids();
}

void cFourTankRig::BeginStep()
{
    // Sets all three only when none is pending, so a resync still in progress is not restarted.
    if (theApp.m_bResync && !bPidResync && !bDmcResync && !bNewCResync)
        bPidResync = bDmcResync = bNewCResync = true;
}

bool cFourTankRig::PidTuningsChanged()
{
    return pid.Changed({dKc, dTi, dTd, dTf, derivOnError});
}

bool cFourTankRig::DmcTuningsChanged()
{
    // If dW[2] changed, all eight values are copied and the result is true; the next call returns
    // false.
    for (int i = 0; i < kTanks; ++i)
        if (dW[i] != dWSeen[i] || dLam[i] != dLamSeen[i]) {
            for (int k = 0; k < kTanks; ++k) {
                dWSeen[k] = dW[k];
                dLamSeen[k] = dLam[k];
            }
            return true;
        }
    return false;
}

void cFourTankRig::InitRigCost()
{
    m_dmc.InitCost(dU0);
}

void cFourTankRig::StartRigMoves()
{
    m_dmc.StartMoves(dX);
    theApp.m_bFirstStep = false;
}

void cFourTankRig::RunPidLoops()
{
    while (pidClock.Due(theApp.m_dTime, bPidResync))
        for (int i = 0; i < kTanks; ++i) {
            cPidLoop& loop = pid.loops[i];
            // A loop outside AUTO or deselected tracks the present level and valve, so selecting
            // it later starts from the actual valve.
            if (bAuto && bPid[i])
                dX[i] = Limit(loop.Update(dLsp[i], dL[i], dX[i]), dXmin[i], dXmax[i]);
            else
                loop.Track(dL[i], dX[i]);
        }
}

void cFourTankRig::RunDmc()
{
    while (m_dmc.ControllerSampleDue(theApp.m_dTime, bDmcResync)) {
        // Manual moves enter the history too, so a change to AUTO starts from the real one.
        m_dmc.PushCoarseMoves(dX);
        if (!(bAuto && bDmc))
            continue;
        m_dmc.FillOutputs(dL, dLsp);
        m_dmc.FillMoveLimits(dX, dUmin, dUmax, dDUmax);
        m_dmc.FillOutputLimits(dYmin, dYmax);
        // On no solution the valves stay. j is 1-based for At, hence j - 1 for the rig's arrays.
        if (m_dmc.ConstrainedDMC(kDmcSlimMarking))
            for (unsigned j = 1; j <= kTanks; ++j)
                dX[j - 1] = Limit(m_dmc.mUPrev.At(j) + m_dmc.mDULP.At(j), dXmin[j - 1], dXmax[j - 1]);
    }
}

bool cFourTankRig::NewControllerDue()
{
    return newClock.Due(theApp.m_dTime, bNewCResync);
}

void cFourTankRig::ModulateSolenoids()
{
    // Under PLANT f/b the exchange ticks them: bS keeps what it sent.
    if (theApp.m_bPlantFb)
        return;
    // Cleared so the first exchange after returning to PLANT f/b opens a fresh period.
    bPulsedAtExchange = false;
    TickSolenoids(theApp.m_dStep);
}

void cFourTankRig::PulseSolenoidsAtExchange()
{
    if (!theApp.m_bPlantFb)
        return;
    if (!bPulsedAtExchange)
        for (cPulseWidthOutput& p : pwm)
            p.StartPeriod();
    bPulsedAtExchange = true;
    // One tick of the I/O interval per exchange.
    TickSolenoids(theApp.m_dIOInterval);
}

void cFourTankRig::TickSolenoids(double dt)
{
    for (int i = 0; i < kTanks; ++i)
        bS[i] = pwm[i].Tick(dX[i], dXmax[i], dt);
}

void cFourTankRig::LevelsWithinRange()
{
    for (int i = 0; i < kTanks; ++i)
        if (dLmin[i] <= dLmax[i])
            dL[i] = std::clamp(dL[i], dLmin[i], dLmax[i]);
}

void cFourTankRig::EndStep()
{
    if (!bPidResync && !bDmcResync && !bNewCResync)
        theApp.m_bResync = false;
}

void cFourTankRig::FreeRig()
{
    m_dmc.Free();
}

// KAL: data, restart values and the simulation step (patterns, the two linearisations,
// controller samples, fine steps of plant, filter and level control).
#include "apps/dmc/KAL.h"

#include <cmath>

#include "apps/common/StandardOps.h"
#include "apps/dmc/KalFilter.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "KAL : Kalman Filter for reservoir chlorine loss estimation in adaptive DMC";

constexpr cShellDefaults kDefaults{.speed = 1000, .trendSpan = 172800, .stepInterval = 10800, .logInterval = 600,
                                   .trendInterval = 10, .step = 10, .ioInterval = 10};

constexpr double kLargestMove = 20.0;   // dosing units per controller sample

unsigned U(int v) { return static_cast<unsigned>(v); }

} // namespace

void cKAL::Construct()
{
    m_pTitle = kTitle;
    // KAL has no fine convolution model and no G'WG term.
    m_dmc.bFineModel = false;
}

void cKAL::Destroy()
{
    m_dmc.Free();
    for (cMatrix* m : {&mQn, &mI, &mZ, &mRn, &mH, &mP, &mKf, &mGammaPlant, &mPhiPlant, &mBPlant, &mAPlant,
                       &mGammaEst, &mPhiEst, &mBEst, &mAEst})
        m->Free();
}

void cKAL::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(kDefaults, hTrendSet, hReadoutSet);
            m_dmc.bLpCorrected = m_dmc.bLpOff = m_dmc.bNoSolution = false;
            m_dmc.nLpActiveIndex = 0;
            m_dmc.dLpCorrection = 0;
            bAuto = true;
            bAutoLC = true;
            for (cMatrix* m : {&mAEst, &mBEst, &mPhiEst, &mGammaEst, &mAPlant, &mBPlant, &mPhiPlant, &mGammaPlant,
                               &mP, &mI, &mQn})
                m->Create(3, 3);
            mRn.Create(2, 2);
            mKf.Create(3, 2);
            mH.Create(2, 3);
            mZ.Create(2, 1);
            mH.At(1, 1) = mH.At(2, 2) = 1.0;
            mI.Diagonal(3, 1.0, 0.0);
            mP.Diagonal(3, 1e-5, 0.0);
        }
        StartRestart(kDefaults);

        // Plant, panel and tuning values; the filter's covariance stays.
        dF1 = 50;
        dCsp = 1.0;
        dC = 1.0;
        dk0 = 0.6;
        dFc = 200;
        dF2Base = 100;
        dV = 124;
        dFc0 = dFc;
        dKalmanFactor = 0.9;
        dWeight = 0.2;
        nMSet = 1;
        dVPrev = dV;
        dVHigh = 170;
        dVLow = 40;
        dF1Low = 50;
        dF1High = 150;
        dkEst = dk0;
        dVEst = dV;
        dCEst = dC;
        bRedraw = true;
        dFcMax = 250;
        dF2Max = 250;
        dCMax = 2.5;
        dF1Max = 250;
        dVMax = 250;
        dkMax = 2.5;
        dSpanMax = 604800;
        dkAmp = dkMax * 0.5;
        dF2Amp = dF2Max * 0.5;

        dT = 600;
        nP = 24;
        nMV = 1;
        nDV = 2;
        nCV = 1;
        m_dmc.Setup(nP, nMV, nDV, nCV, dT, 40);
        nFine = m_dmc.nFine;
        m_dmc.nM = nMC;
        m_dmc.ResetHistories();
    }

    dKalmanFactorC = dKalmanFactor;
    dWeightC = dWeight;
    // The horizon comes from a slider of 1..3; anything else is held to that range.
    nMC = nMSet < 1 ? 1 : (nMSet > 3 ? 3 : nMSet);
    nM = m_dmc.nM = nMC;
    m_dmc.mA.Create(U(nP * nCV), U(nM * nMV));
    m_dmc.mR.Create(U(nM * nMV), U(nM * nMV));
    m_dmc.mK.Create(U(nM * nMV), U(nP * nCV));
    m_dmc.mDU.Create(U(nM * nMV), 1);

    // Measurement noise: 1 % of each range; process noise scaled by the Kalman factor.
    const double f = 1.0 - dKalmanFactorC + 0.01;
    mRn.At(1, 1) = (dVMax / 100) * (dVMax / 100);
    mRn.At(2, 2) = (dCMax / 100) * (dCMax / 100);
    mQn.At(1, 1) = (f * dVMax / 100) * (f * dVMax / 100);
    mQn.At(2, 2) = (f * dCMax / 100) * (f * dCMax / 100);
    mQn.At(3, 3) = (dkMax / 100) * (dkMax / 100);
}

void cKAL::Step()
{
    CKestrelApp& a = theApp;

    // 1, 2. Patterns of the clock of day and of the week.
    const double d = kal::DayFraction(a.m_nClockHour, a.m_nClockMinute, a.m_nClockSecond);
    const double w = kal::WeekFraction(a.m_nClockWeekday, d);
    dkTrue = kal::DecayPattern(d, w, dk0, dkAmp, dkMax);
    dF2 = kal::DemandPattern(d, w, dF2Base, dF2Amp, dF2Max);

    // 3. The model divides by the volume.
    if (dV <= kal::kVolumeFloor)
        dV = kal::kVolumeFloor;

    // 4. Tuning change.
    if (dKalmanFactor != dKalmanFactorSh || dWeight != dWeightSh || nMSet != nMSh) {
        dKalmanFactorC = dKalmanFactorSh = dKalmanFactor;
        dWeightC = dWeightSh = dWeight;
        nMC = nMSh = nMSet;
        Start(true, false);
    }

    // 5. Both models about their own points, with the same mean flow and dosing.
    const double Fa = (dF1 + dF2) / 2;
    const double h = dT / nFine;
    m_plantPoint = kal::Linearise(dV, dC, dkTrue, Fa, dFc, h, mAPlant, mBPlant, mPhiPlant, mGammaPlant);
    if (dVEst <= kal::kVolumeFloor)
        dVEst = kal::kVolumeFloor;
    m_estPoint = kal::Linearise(dVEst, dCEst, dkEst, Fa, dFc, h, mAEst, mBEst, mPhiEst, mGammaEst);

    // 6. First step after a restart.
    if (a.m_bFirstStep) {
        const double u[3] = {dFc, dF1, dF2};
        m_dmc.StartMoves(u);
        a.m_bFirstStep = false;
    }

    // 7. Controller samples.
    while (m_dmc.ControllerSampleDue(a.m_dTime, a.m_bResync))
        ControllerSample();

    // 8. Fine steps.
    while (a.m_dTime - a.m_dModelTime >= h && a.m_dModelTime + h > a.m_dModelTime) {
        a.m_dModelTime += h;
        PlantUpdate();
        FilterUpdate();
        if (bAutoLC)
            kal::LevelControl(dV, dVPrev, dVLow, dVHigh, dF1Low, dF1High, dF1Max, dF1);
        dVPrev = dV;
    }
}

void cKAL::PlantUpdate()
{
    const kal::cLinearPoint& p = m_plantPoint;
    const double Fa = (dF1 + dF2) / 2;
    const double u[3] = {dF1 - Fa, dF2 - Fa, dFc - p.Fc};
    double x[3] = {dV - p.V, dC - p.C, dkTrue - p.k};
    kal::Transition(mPhiPlant, mGammaPlant, x, u);
    // With ENTRY f/b the volume stays and C is the entry; with PLANT f/b both are measured.
    if (theApp.m_bModelFb) {
        dV = kal::Clamp(p.V + x[0], dVMax);
        dC = kal::Clamp(p.C + x[1], dCMax);
    }
}

void cKAL::FilterUpdate()
{
    const kal::cLinearPoint& p = m_estPoint;
    const double Fa = (dF1 + dF2) / 2;
    const double u[3] = {dF1 - Fa, dF2 - Fa, dFc - p.Fc};
    double x[3] = {dVEst - p.V, dCEst - p.C, dkEst - p.k};
    const double z[2] = {dV - p.V, dC - p.C};
    if (!kal::KalmanUpdate({mPhiEst, mGammaEst, mRn, mQn, mP, mKf, mZ}, x, z, u))
        return;
    dVEst = kal::Clamp(p.V + x[0], dVMax);
    dCEst = kal::Clamp(p.C + x[1], dCMax);
    dkEst = kal::Clamp(p.k + x[2], dkMax);
}

void cKAL::ControllerSample()
{
    cDmcModel& m = m_dmc;
    // 1, 2. Step responses of the estimator's model, then the model and gain from them.
    kal::SimulateStepResponses(mPhiEst, mGammaEst, nP, nFine, m.mStepData);
    m.nM = nMC;
    const double weight = dWeightC / (dCMax * dCMax);
    const double suppression = 1.0 / (dFcMax * dFcMax);
    m.BuildModel(&weight, &suppression);

    // 3. The moves since the last sample (in MANUAL too).
    const double u[3] = {dFc, dF1, dF2};
    m.PushCoarseMoves(u);
    if (!bAuto)
        return;

    // 4. The constrained move.
    const double zero = 0.0, largest = kLargestMove;
    const double now = m.mUPrev.At(1);
    m.FillOutputs(&dC, &dCsp);
    m.FillMoveLimits(&now, &zero, &dFcMax, &largest);
    m.FillOutputLimits(&zero, &dCMax);
    m.InitCost(&dFc0);
    if (m.ConstrainedDMC(kDmcSlimNoBlend)) {
        dFc = now + m.mDULP.At(1);
        m.dLpCorrection = std::fabs(m.mDULP.At(1) - m.mDU.At(1));
        m.bLpCorrected = m.dLpCorrection > 0.0;
    }
}

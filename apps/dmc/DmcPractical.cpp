// The practicals' skeleton: start, step and selector.
#include "apps/dmc/DmcPractical.h"

#include <algorithm>

#include "shell/kestrel.h"

// Returns the first position whose three flags equal bLoop and bDmc; a combination no position has
// shows as position 0.
int cDmcPractical::SelectorPosition(const cPracticalTable& t) const
{
    for (int p = 0; p < t.nPositions; ++p) {
        const cSelectorPosition& s = t.positions[p];
        if (s.loop1 == bLoop[0] && s.loop2 == bLoop[1] && s.dmc == bDmc)
            return p;
    }
    return 0;
}

void cDmcPractical::Select(const cPracticalTable& t, int position)
{
    // An out-of-range position leaves the flags unchanged.
    if (position < 0 || position >= t.nPositions)
        return;
    const cSelectorPosition& s = t.positions[position];
    bLoop[0] = s.loop1;
    bLoop[1] = s.loop2;
    bDmc = s.dmc;
}

void cDmcPractical::FirstTimeController()
{
    CKestrelApp& a = theApp;
    a.m_bLag = false;
    a.m_bLogging = false;
    a.m_dPrevWallStep = 0.0;
    bLoopResync = bDmcResync = false;
    m_dmc.bLpCorrected = false;
    m_dmc.bNoSolution = false;
    m_dmc.nLpActiveIndex = 0;
    m_dmc.dLpCorrection = 0.0;
}

void cDmcPractical::DestroyController()
{
    pSettingsDlg = nullptr;
    m_dmc.Free();
}

void cDmcPractical::RestartController(const cPracticalTable& t)
{
    m_dmc.Setup(kP, t.nMV, t.nDV, t.nCV, dT, kFine);
    m_dmc.ResetHistories();
    m_loopClock.Restart(t.loopPeriod);
}

cMatrix& cDmcPractical::StepTable(const cPracticalTable& t)
{
    // When nP is not kP, e.g. before any restart, the model is sized first so FillTable writes
    // into a matrix of the right size.
    if (m_dmc.nP != kP)
        RestartController(t);
    return m_dmc.mStepData;
}

void cDmcPractical::BuildController(const cPracticalTable& t)
{
    // The in-use copies freeze the tunings; ControllerSample reads dAlphaUse, so an alpha change
    // reaches the LP only at the next build.
    std::copy(dW, dW + 2, dWUse);
    std::copy(dLam, dLam + 2, dLamUse);
    dAlphaUse = dAlpha;
    nMInUse = nM;
    m_dmc.nM = nMInUse;
    m_dmc.BuildModel(dWUse, dLamUse);
    m_loopClock.T = t.loopPeriod;
    m_pid.Apply(Entered(), t.loopPeriod, t.nLoops);
}

void cDmcPractical::StepPractical(const cPracticalTable& t, const cPracticalIo& io)
{
    CKestrelApp& a = theApp;
    // A period typed into the dialog acts at this step.
    m_dmc.dT = dT;

    // Both resync flags are raised together, once per request; they go to the clocks by reference,
    // and the shell's request is cleared at the end only after both are down.
    if (t.resync && a.m_bResync && !bLoopResync && !bDmcResync)
        bLoopResync = bDmcResync = true;

    if (m_pid.Changed(Entered(), t.nLoops))
        t.rebuild();

    // On the first step, or when M changes, the cost is reset from u0; with nMSeen starting at 0
    // and nM at 1, the test below also rebuilds on the first step.
    if (a.m_bFirstStep || nM != nMSeen) {
        m_dmc.nM = nM;
        m_dmc.InitCost(io.u0);
    }

    // Seen copies are updated before rebuilding, so one change causes one rebuild.
    if (dW[0] != dWSeen[0] || dW[1] != dWSeen[1] || dLam[0] != dLamSeen[0] || dLam[1] != dLamSeen[1] ||
        nM != nMSeen || dAlpha != dAlphaSeen) {
        std::copy(dW, dW + 2, dWSeen);
        std::copy(dLam, dLam + 2, dLamSeen);
        nMSeen = nM;
        dAlphaSeen = dAlpha;
        t.rebuild();
    }

    const int nIn = t.nMV + t.nDV;
    // Room for three inputs: nMV + nDV must not exceed 3.
    double u[3];
    const auto takeInputs = [&] {
        for (int j = 0; j < nIn; ++j)
            u[j] = *io.u[j];
    };

    if (a.m_bFirstStep) {
        takeInputs();
        m_dmc.StartMoves(u);
        a.m_bFirstStep = false;
    }

    // Inactive loops track and write nothing: a DMC move outside [0, span] stays.
    bool noResync = false;
    bool& loopResync = t.resync ? bLoopResync : noResync;
    // A pass runs for each loop sample due, catching up when a step spans several loop periods;
    // loop i is active only in AUTO with bLoop[i] and holds output loopCv[i] by moving u[i].
    while (m_loopClock.Due(a.m_dTime, loopResync)) {
        cPidBinding pass[2];
        for (int i = 0; i < t.nLoops; ++i) {
            const int k = t.loopCv[i];
            pass[i] = {&m_pid.loops[i], bAuto && bLoop[i], *io.ysp[k], *io.y[k], io.u[i], io.span[i], false};
        }
        RunPidPass(pass, t.nLoops);
    }

    bool& dmcResync = t.resync ? bDmcResync : noResync;
    // Coarse moves are pushed at every sample so the histories stay current in MANUAL or with DMC
    // deselected; only the controller sample itself is gated.
    while (m_dmc.ControllerSampleDue(a.m_dTime, dmcResync)) {
        takeInputs();
        m_dmc.PushCoarseMoves(u);
        if (bAuto && bDmc)
            ControllerSample(t, io);
    }

    while (m_dmc.FineStepDue(a.m_dModelTime, a.m_dTime)) {
        takeInputs();
        m_dmc.PushFineMoves(u);
        if (a.m_bModelFb)
            m_dmc.ApplyFineResponse(io.y);
    }

    if (t.resync && !bLoopResync && !bDmcResync)
        a.m_bResync = false;
}

void cDmcPractical::ControllerSample(const cPracticalTable& t, const cPracticalIo& io)
{
    // Two slots each: nCV and nMV must be at most 2.
    double y[2], ysp[2], u[2];
    for (int k = 0; k < t.nCV; ++k) {
        y[k] = *io.y[k];
        ysp[k] = *io.ysp[k];
    }
    for (int j = 0; j < t.nMV; ++j)
        u[j] = m_dmc.mUPrev.At(static_cast<unsigned>(j + 1));
    m_dmc.FillOutputs(y, ysp);
    m_dmc.FillMoveLimits(u, io.umin, io.umax, io.dumax);
    m_dmc.FillOutputLimits(io.ymin, io.ymax);
    if (t.lp.ratioRows)
        m_dmc.FillRatio(io.u0, io.ratioTolerance / 100.0);
    m_dmc.dAlpha = dAlphaUse;

    if (!m_dmc.ConstrainedDMC(t.lp))
        return;   // no solution: the valves keep their positions
    for (int j = 0; j < t.nMV; ++j)
        *io.u[j] = u[j] + m_dmc.mDULP.At(static_cast<unsigned>(j + 1));
    m_dmc.NoteLpCorrection(io.u0);
    for (int j = 0; j < t.nMV; ++j) {
        double& v = *io.u[j];
        // kClampHundred bounds to 0..100, kClampSpan to 0..span[j]; kNoClamp leaves the value as
        // moved.
        if (t.clamp == cPracticalTable::kClampHundred)
            v = std::clamp(v, 0.0, 100.0);
        else if (t.clamp == cPracticalTable::kClampSpan)
            v = std::clamp(v, 0.0, io.span[j]);
    }
}

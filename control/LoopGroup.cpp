#include "control/LoopGroup.h"

#include <cmath>

// ---- configuration -------------------------------------------------------------------------

void cLoopGroup::Configure(int loops, const cLoopRules& r)
{
    nLoops = (loops < 0) ? 0 : (loops > kMaxLoops ? kMaxLoops : loops);
    rules = r;
}

void cLoopGroup::BindLoop(int k, const cLoopBinding& b)
{
    if (k < 0 || k >= kMaxLoops)
        return;
    bind[k] = b;
    // The ranges are captured again at every first step; set here so that the faceplate
    // never divides by an empty range before the first step.
    pvLo[k] = 0.0;
    pvHi[k] = b.pvSpan;
    outLo[k] = b.outLo;
    outHi[k] = b.outHi;
}

void cLoopGroup::ClearCascade()
{
    for (auto& row : cascadeMatrix)
        for (int& v : row)
            v = 0;
}

void cLoopGroup::SetMaster(int master, int slave)
{
    cascadeMatrix[master][slave] = 1;
    cascadeMatrix[slave][master] = -1;
}

void cLoopGroup::SetLoopDefaults(int k, const cLoopDefaults& d)
{
    Kc[k] = d.Kc;
    Ti[k] = d.Ti;
    Td[k] = d.Td;
    Tf[k] = d.Tf;
    derivOnError[k] = false;
    autoLocal[k] = d.autoLocal;
    autoRemote[k] = false;
}

// ---- running -------------------------------------------------------------------------------

void cLoopGroup::InitialiseLoops()
{
    for (int k = 0; k < nLoops; ++k) {
        const cLoopBinding& b = bind[k];
        loops[k].Track(*b.pv, *b.out);
        if (b.trackSetpoint)
            loops[k].r0 = loops[k].r1 = loops[k].r2 = *b.sp;
        pvLo[k] = 0.0;
        pvHi[k] = b.pvSpan;
        outLo[k] = b.outLo;
        outHi[k] = b.outHi;
        // The faceplate shows the loop's present values until the first pass.
        pvNow[k] = *b.pv;
        spNow[k] = *b.sp;
        outNow[k] = *b.out;
    }

    for (int k = 0; k < nLoops; ++k)
        autoRemote[k] = false;

    // In index order: a slave in AUTO L takes its master out of AUTO L, a master in
    // AUTO L puts its slaves into AUTO R. A slave visited before its master wins.
    for (int i = 0; i < nLoops; ++i) {
        if (autoLocal[i]) {
            for (int j = 0; j < nLoops; ++j) {
                if (cascadeMatrix[i][j] < 0)
                    autoLocal[j] = false;
                if (cascadeMatrix[i][j] > 0)
                    autoRemote[j] = true;
            }
        } else if (rules.firstStepFreesSlaves) {
            for (int j = 0; j < nLoops; ++j)
                if (cascadeMatrix[i][j] > 0 && autoRemote[j]) {
                    autoRemote[j] = false;
                    autoLocal[j] = true;
                }
        }
    }
}

int cLoopGroup::RunDuePasses(double time, bool& resync)
{
    int passes = 0;
    while (clock.Due(time, resync)) {
        RunControlPass();
        ++passes;
    }
    return passes;
}

void cLoopGroup::RunControlPass()
{
    if (SetCascadeSetpoints)
        SetCascadeSetpoints();

    for (int k = 0; k < nLoops; ++k) {
        pvNow[k] = *bind[k].pv;
        spNow[k] = *bind[k].sp;
        outNow[k] = *bind[k].out;
    }

    for (int k = 0; k < nLoops; ++k) {
        if (!IsAutomatic(k)) {
            if (ManualOutput)
                if (std::optional<double> v = ManualOutput(k))
                    outNow[k] = *v;
            loops[k].Track(pvNow[k], outNow[k]);
            if (AfterManualTrack)
                AfterManualTrack(k);
            continue;
        }
        // Ti at 0 is no integral action (cPidLoop), so u is a number. Should tunings beyond
        // any sense still overflow it, it is taken as the clamp takes it (NaN and +inf at the
        // upper limit, -inf at the lower) before anything holds it, so that the next pass
        // starts from a number, also where the application stores the output itself.
        const double u = loops[k].Update(spNow[k], pvNow[k], outNow[k]);
        outNow[k] = std::isfinite(u) ? u : LimitRange(u, outLo[k], outHi[k]);
        if (StoreOutput && StoreOutput(k, outNow[k]))
            continue;
        *bind[k].out = LimitRange(outNow[k], outLo[k], outHi[k]);
    }

    if (AfterControlPass)
        AfterControlPass();
}

// ---- modes ---------------------------------------------------------------------------------

void cLoopGroup::SwitchMode(int s, eLoopMode position)
{
    if (s < 0 || s >= nLoops)
        return;
    if (position == kAutoLocal) {
        autoLocal[s] = true;
        for (int j = 0; j < nLoops; ++j) {
            if (cascadeMatrix[s][j] < 0) {            // j excludes s (its master, in SCD also a rival)
                autoLocal[j] = false;
                for (int k = 0; k < nLoops; ++k)
                    if (cascadeMatrix[j][k] > 0)      // every slave of j
                        autoRemote[k] = false;
            }
        }
        for (int j = 0; j < nLoops; ++j)
            if (cascadeMatrix[s][j] > 0) {            // a slave of s
                autoRemote[j] = true;
                autoLocal[j] = false;
            }
        autoRemote[s] = false;
    } else if (position == kManual) {
        for (int j = 0; j < nLoops; ++j)
            if (cascadeMatrix[s][j] > 0) {
                if (rules.manualFreesSlaves) {
                    if (autoRemote[j]) {
                        autoRemote[j] = false;
                        autoLocal[j] = true;
                    }
                } else {
                    autoRemote[j] = false;
                }
            }
        autoLocal[s] = false;
        autoRemote[s] = false;
    }
}

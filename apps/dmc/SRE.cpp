// SRE: Construct, Destroy, Start and Step.
#include "apps/dmc/SRE.h"

#include <algorithm>

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "SRE : Step Response practical";

const cShellDefaults kDefaults{.speed = 5.0, .trendSpan = 300.0, .stepInterval = 60.0, .logInterval = 5.0,
                               .trendInterval = 1.0, .step = 0.5, .ioInterval = 2.0};

// This is the default response of F5 to a unit step of V5 at samples 1 to 10, rising to 1.4. It is
// copied into dStepResp only on the first start, so values typed into SETTINGS survive later
// restarts.
constexpr double kStepResp[10] = {0, 0.21, 0.49, 0.74, 0.95, 1.12, 1.24, 1.34, 1.39, 1.4};

// Rebuild calls Start with rebuildOnly set. Start then skips all resetting, refills the step table
// from dStepResp and rebuilds the controller.
void Rebuild() { theApp.m_SRE.Start(true, false); }

// One loop, no ratio rows, V5 clamped to its span after a DMC move, no step mode.
const cPracticalTable kTable{
    .nMV = 1, .nDV = 0, .nCV = 1,
    .nLoops = 1, .loopCv = {0, 0}, .loopPeriod = 2.0,
    .lp = kDmcSlimBlend,
    .clamp = cPracticalTable::kClampSpan,
    .resync = false,
    .nPositions = 2,
    .positions = {{.label = "PID F1/V1", .colour = RGB(255, 0, 102), .loop1 = true, .loop2 = false, .dmc = false},
                  {.label = "DMC", .colour = RGB(51, 204, 51), .loop1 = false, .loop2 = false, .dmc = true}},
    .rebuild = &Rebuild};

} // namespace

// Returns the file-local table, which lives for the whole program.
const cPracticalTable& cSRE::Table() { return kTable; }

void cSRE::Construct()
{
    m_pTitle = kTitle;
    nM = 1;
    dT = 10.0;
}

void cSRE::Destroy()
{
    DestroyController();
}

// Start has three modes. With rebuildOnly, only the step table and controller are rebuilt and
// firstTime is ignored. Without it, firstTime also loads all defaults, and every restart resets
// the plant values, the filter weight and the delay line.
void cSRE::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(kDefaults, hTrendSet, hReadoutSet);
            FirstTimeController();
            dV5Span = dL1Span = dF5Span = dV2Span = 100.0;
            dV5Min = dF5Min = 0.0;
            dV5Max = dF5Max = 100.0;
            dV5Ramp = 100.0;
            // Ten values are copied because dStepResp and kStepResp both hold ten samples.
            std::copy(kStepResp, kStepResp + 10, dStepResp);
            dW[0] = 10.0;
            dLam[0] = 100.0;
            nM = 1;
            dAlpha = 1.0;
            bAuto = false;
            m_dmc.bLpOff = true;
            // Select(kTable, 0) chooses the first position, "PID F1/V1", so the practical starts
            // under PID. The PID settings follow this call.
            Select(kTable, 0);
            dKc[0] = 1.3;
            dTi[0] = 20.0;
            dTd[0] = 5.0;
            dTf[0] = 0.1;
            derivOnError[0] = false;
        }
        StartRestart(kDefaults);
        dFilterWeight = 0.8;
        // The restart sets dFilterWeight before RestartController and the plant values after it.
        // It ends with F5, its setpoint, L1 and V5 at 50, and V2 at 0.
        RestartController(kTable);
        dF5sp = dL1 = dF5 = dV5 = 50.0;
        dV2 = 0.0;
        // dU0 records V5 at this restart; Io passes it to StepPractical.
        dU0 = dV5;
        bRedraw = true;
        dSpanMax = 7200.0;
        // Resetting the delay line stops differential-pressure readings from before the restart
        // reaching F5.
        m_dpDelay.Reset();
    }
    // The step table is filled with 1-based rows and a single column, since there is one input and
    // one output. It reads dStepResp, so coefficients edited in SETTINGS take effect here.
    cMatrix& S = StepTable(kTable);
    for (unsigned i = 1; i <= 10; ++i)
        S.At(i, 1) = dStepResp[i - 1];
    BuildController(kTable);
}

cPracticalIo cSRE::Io()
{
    // V5 is the only manipulated value, and the unused input, output and setpoint entries are
    // null. The final 0.0 fills the place where STR passes its ratio tolerance.
    return {{&dV5, nullptr, nullptr},
            {&dF5, nullptr},
            {&dF5sp, nullptr},
            {dV5Span, 0.0},
            {dU0, 0.0},
            {dV5Min, 0.0},
            {dV5Max, 0.0},
            {dV5Ramp, 0.0},
            {dF5Min, 0.0},
            {dF5Max, 0.0},
            0.0};
}

void cSRE::Step()
{
    // Each step hands the table and a fresh Io snapshot to StepPractical.
    StepPractical(kTable, Io());
}

// STR: Construct, Destroy, Start and Step.
#include "apps/dmc/STR.h"

#include <algorithm>

#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "STR : Step Response practical";

const cShellDefaults kDefaults{.speed = 30.0, .trendSpan = 1200.0, .stepInterval = 60.0, .logInterval = 10.0,
                               .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0};

// This table is indexed [output][input][sample], the same shape as dStepResp, so Start can copy
// all 40 values as one block.
constexpr double kStepResp[2][2][10] = {
    {{-0.02, -0.05, -0.18, -0.3, -0.4, -0.44, -0.47, -0.5, -0.5, -0.5},
     {0, -0.01, -0.02, -0.04, -0.06, -0.075, -0.086, -0.093, -0.099, -0.1}},
    {{-0.01, -0.025, -0.09, -0.15, -0.2, -0.22, -0.24, -0.25, -0.25, -0.25},
     {0, 0.01, 0.02, 0.04, 0.06, 0.075, 0.086, 0.093, 0.099, 0.1}},
};
// V3's responses are V2's scaled: L1 by 0.1, L2 by -0.3.
constexpr double kV3FromV2[2] = {0.1, -0.3};

// Rebuild restarts only the model. Start(true, false) refills the step table and rebuilds the
// controller, and leaves the plant values alone.
void Rebuild() { theApp.m_STR.Start(true, false); }

// Two PID loops act on L1 and L2. Of the four positions, the first three are PID choices and the
// last is the DMC. The position colours are RGB values.
const cPracticalTable kTable{
    .nMV = 2, .nDV = 1, .nCV = 2,
    .nLoops = 2, .loopCv = {cSTR::L1, cSTR::L2}, .loopPeriod = 2.0,
    .lp = kDmcFull,
    .clamp = cPracticalTable::kClampHundred,
    .resync = true,
    .nPositions = 4,
    .positions = {{.label = "PID L1/V1", .colour = RGB(255, 0, 102), .loop1 = true, .loop2 = false, .dmc = false},
                  {.label = "PID L2/V2", .colour = RGB(51, 204, 51), .loop1 = false, .loop2 = true, .dmc = false},
                  {.label = "both PIDs", .colour = RGB(50, 0, 255), .loop1 = true, .loop2 = true, .dmc = false},
                  {.label = "DMC L1+L2", .colour = RGB(255, 255, 102), .loop1 = false, .loop2 = false, .dmc = true}},
    .rebuild = &Rebuild};

} // namespace

const cPracticalTable& cSTR::Table() { return kTable; }

void cSTR::Construct()
{
    m_pTitle = kTitle;
    nM = 1;
    dT = 30.0;
}

void cSTR::Destroy()
{
    DestroyController();
}

// Without rebuildOnly, a restart resets the levels, the valves and the delay line, and firstTime
// also loads spans, limits, coefficients and PID settings. With rebuildOnly, only the step table
// and the controller are rebuilt.
void cSTR::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(kDefaults, hTrendSet, hReadoutSet);
            FirstTimeController();
            dV1Span = dV2Span = dL1Span = dL2Span = 100.0;
            dV1Min = dV2Min = dL1Min = dL2Min = 0.0;
            dV1Max = dV2Max = dL1Max = dL2Max = 100.0;
            dV1Ramp = dV2Ramp = 100.0;
            dRatioTol = 100.0;
            // The copy is flat over 2 x 2 x 10 = 40 doubles, which relies on kStepResp and
            // dStepResp having the same shape.
            std::copy(&kStepResp[0][0][0], &kStepResp[0][0][0] + 40, &dStepResp[0][0][0]);
            dW[0] = dW[1] = 100.0;
            dLam[0] = dLam[1] = 10.0;
            nM = 1;
            dAlpha = 1.0;
            bAuto = false;
            m_dmc.bLpOff = true;
            // Position 0 is "PID L1/V1". The PID gains set below have opposite signs: -2 for L1
            // and 4 for L2.
            Select(kTable, 0);
            const double Kc[2] = {-2, 4};
            std::copy(Kc, Kc + 2, dKc);
            dTi[0] = dTi[1] = 100.0;
            dTd[0] = dTd[1] = 0.1;
            dTf[0] = dTf[1] = 0.1;
            derivOnError[0] = derivOnError[1] = false;
        }
        StartRestart(kDefaults);
        RestartController(kTable);
        dV3 = 50.0;
        dL1sp = dL1 = 60.0;
        dL2sp = dL2 = 40.0;
        dV1 = 55.0;
        dV2 = 45.0;
        // dU0 records V1 and V2 at this restart; Io passes it to StepPractical with dRatioTol.
        dU0[0] = dV1;
        dU0[1] = dV2;
        bRedraw = true;
        dV3Span = 100.0;
        dSpanMax = 7200.0;
        // Clearing the delay line stops levels from before the restart reaching the controllers.
        m_l1Delay.Reset();
    }
    // Columns (input - 1) x 2 + output: V1, V2 from the table, V3 from V2's rows.
    cMatrix& S = StepTable(kTable);
    // Row i holds sample i. As an example, take i = 3 and k = 1 (L2). Column 2 is L2 by V1 =
    // -0.09, column 4 is L2 by V2 = 0.02, and column 6 is V3's response, -0.3 x 0.02 = -0.006.
    for (unsigned i = 1; i <= 10; ++i)
        for (unsigned k = 0; k < 2; ++k) {
            S.At(i, 1 + k) = dStepResp[k][V1][i - 1];
            S.At(i, 3 + k) = dStepResp[k][V2][i - 1];
            // V3 has no coefficients of its own. Its columns reuse V2's samples, so edits to V2's
            // rows in SETTINGS also change V3's model.
            S.At(i, 5 + k) = kV3FromV2[k] * dStepResp[k][V2][i - 1];
        }
    BuildController(kTable);
}

cPracticalIo cSTR::Io()
{
    // V3 is passed as the third input, but only V1 and V2 carry spans, limits and ramps. The
    // levels carry limits of their own, and dRatioTol is passed last.
    return {{&dV1, &dV2, &dV3},
            {&dL1, &dL2},
            {&dL1sp, &dL2sp},
            {dV1Span, dV2Span},
            {dU0[0], dU0[1]},
            {dV1Min, dV2Min},
            {dV1Max, dV2Max},
            {dV1Ramp, dV2Ramp},
            {dL1Min, dL2Min},
            {dL1Max, dL2Max},
            dRatioTol};
}

void cSTR::Step()
{
    StepPractical(kTable, Io());
}

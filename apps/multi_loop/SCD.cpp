// SCD: Construct, Destroy, Start, Step, the loop and cascade tables and the pass hooks.
#include "apps/multi_loop/SCD.h"

#include "apps/multi_loop/MultiLoopStep.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "SCD : SCADA for an operator training plant";

const cShellDefaults kDefaults{1.0, 600.0, 10.0, 10.0, 1.0, 0.5, 3.0};

// One loop: measurement, setpoint and output tags with the spans of the measurement and
// of the output (for the flow loop and the cascade masters, the span of the flow they set),
// and its first-time Kc, Ti, Td (Tf 0.1, derivative on the measurement for every loop).
struct cLoopRow {
    double cSCD::*pv;
    double cSCD::*pvSpan;
    double cSCD::*sp;
    double cSCD::*out;
    double cSCD::*outSpan;
    double Kc, Ti, Td;
};

constexpr cLoopRow kLoopRows[cSCD::kLoops] = {
    {&cSCD::F1, &cSCD::F1Span, &cSCD::F1sp, &cSCD::Fss, &cSCD::F1Span, 3.61, 90.0, 0.0},
    {&cSCD::F3, &cSCD::F3Span, &cSCD::F3sp, &cSCD::V3, &cSCD::V3Span, 0.5, 300.0, 1e-6},
    {&cSCD::L1, &cSCD::L1Span, &cSCD::L1sp, &cSCD::V11, &cSCD::V11Span, -2.0, 200.0, 1e-6},
    {&cSCD::L2, &cSCD::L2Span, &cSCD::L2sp, &cSCD::V3, &cSCD::V3Span, -1.8, 200.0, 1e-6},
    {&cSCD::L3, &cSCD::L3Span, &cSCD::L3sp, &cSCD::V13, &cSCD::V13Span, -0.5, 200.0, 1e-6},
    {&cSCD::T14, &cSCD::T14Span, &cSCD::T14sp, &cSCD::V4, &cSCD::V4Span, 15.65, 666.67, 1e-6},
    {&cSCD::T31, &cSCD::T31Span, &cSCD::T31sp, &cSCD::VT31, &cSCD::VT31Span, -0.5, 300.0, 1e-6},
    {&cSCD::T12, &cSCD::T12Span, &cSCD::T12sp, &cSCD::VT12, &cSCD::VT12Span, 0.5, 300.0, 1e-6},
    {&cSCD::T12, &cSCD::T12Span, &cSCD::T12sp, &cSCD::V2, &cSCD::V2Span, 0.5, 300.0, 1e-6},
    {&cSCD::T31, &cSCD::T31Span, &cSCD::T31sp, &cSCD::V4, &cSCD::V4Span, 98.4, 83.3, 1e-8},
    {&cSCD::L1, &cSCD::L1Span, &cSCD::L1sp, &cSCD::V1, &cSCD::V1Span, 0.5, 300.0, 1e-6},
    {&cSCD::L2, &cSCD::L2Span, &cSCD::L2sp, &cSCD::V13, &cSCD::V13Span, 0.5, 300.0, 1e-6},
    {&cSCD::L3, &cSCD::L3Span, &cSCD::L3sp, &cSCD::V3, &cSCD::V3Span, 0.5, 300.0, 1e-6},
    {&cSCD::L2, &cSCD::L2Span, &cSCD::L2sp, &cSCD::V1, &cSCD::V1Span, -0.5, 300.0, 1e-6},
    {&cSCD::L1, &cSCD::L1Span, &cSCD::L1sp, &cSCD::F1sp, &cSCD::F1Span, 0.5, 300.0, 1e-6},
    {&cSCD::L2, &cSCD::L2Span, &cSCD::L2sp, &cSCD::F1sp, &cSCD::F1Span, -0.5, 300.0, 1e-6},
    {&cSCD::L2, &cSCD::L2Span, &cSCD::L2sp, &cSCD::F3sp, &cSCD::F3Span, -0.5, 300.0, 1e-6},
    {&cSCD::L3, &cSCD::L3Span, &cSCD::L3sp, &cSCD::F3sp, &cSCD::F3Span, 0.5, 300.0, 1e-6},
};

// Cascade matrix rows. -1: when the row's loop takes AUT L, that loop leaves AUT L (its
// master, and every loop sharing a valve, a setpoint or a measurement with it). +1: the
// row's loop is the master of that loop. Rows apply exactly as listed: the matrix is not
// symmetric (rows 5 and 6 are empty although row 9 names loops 5 and 6). Lists end at -1.
struct cCascadeRow {
    int excludes[8];
    int slave;
};
constexpr cCascadeRow kCascadeRows[cSCD::kLoops] = {
    {{10, 13, 14, 15, -1}, -1},
    {{3, 12, 16, 17, -1}, -1},
    {{10, 14, -1}, -1},
    {{1, 11, 12, 13, 15, 16, 17, -1}, -1},
    {{11, 12, 17, -1}, -1},
    {{-1}, -1},
    {{-1}, -1},
    {{8, -1}, -1},
    {{7, 9, -1}, -1},
    {{5, 6, -1}, -1},
    {{0, 2, 13, 14, 15, -1}, -1},
    {{3, 4, 13, 15, 16, -1}, -1},
    {{1, 3, 4, 17, -1}, -1},
    {{0, 3, 11, 14, 15, 16, -1}, -1},
    {{2, 10, 13, 15, -1}, 0},
    {{3, 10, 11, 13, 14, 16, -1}, 0},
    {{3, 11, 12, 13, 15, 17, -1}, 1},
    {{3, 4, 12, 16, -1}, 1},
};

// Model: inputs V1, V2; L3. Outputs L1, L2. The PID application's file and shape.
constexpr int kModelN = 24, kModelMV = 2, kModelDV = 1, kModelOut = 2;

} // namespace

void cSCD::Construct()
{
    m_pTitle = kTitle;
    m_group.Configure(kLoops, kScdPolicy);
    BindLoops();
    m_group.StoreOutput = [this](int k, double u) {
        if (k != 0)
            return false;
        DriveTransferValve(u);
        return true;
    };
    // A manual valve position: the next pass tracks the flow it gives.
    m_group.AfterManualTrack = [this](int k) {
        if (k == 0)
            Fss = FlowAtValvePosition(V1);
    };
    m_group.AfterControlPass = [this] { OverTemperatureTrip(); };
}

void cSCD::Destroy()
{
    m_model.Free();
}

void cSCD::BindLoops()
{
    for (int k = 0; k < kLoops; ++k) {
        const cLoopRow& r = kLoopRows[k];
        cLoopBinding b{&(this->*r.pv), &(this->*r.sp), &(this->*r.out), nullptr, this->*r.pvSpan, 0.0,
                       this->*r.outSpan};
        if (k == 0)
            b.outEntry = &V1;   // an OUT entry sets the valve; the next pass derives Fss from it
        m_group.BindLoop(k, b);
    }
}

void cSCD::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(kDefaults, m_trendSet, m_readoutSet);

            m_group.ClearCascade();
            for (int k = 0; k < kLoops; ++k) {
                for (int j : kCascadeRows[k].excludes) {
                    if (j < 0)
                        break;
                    m_group.cascadeMatrix[k][j] = -1;
                }
                if (kCascadeRows[k].slave >= 0)
                    m_group.cascadeMatrix[k][kCascadeRows[k].slave] = 1;
            }
            for (int k = 0; k < kLoops; ++k) {
                const cLoopRow& r = kLoopRows[k];
                m_group.SetLoopDefaults(k, {r.Kc, r.Ti, r.Td, 0.1, k == 0});
            }

            F1sp = 50.0;
            F3sp = 0.0;
            L1sp = 50.0;
            L2sp = 0.0;
            L3sp = 0.0;
            T12sp = T14sp = T19sp = T31sp = 0.0;
            V1 = 40.0;
            V2 = V3 = V4 = V5 = VT12 = 0.0;
            V11 = 50.0;
            V13 = VT31 = 0.0;
            for (double cSCD::*span : {&cSCD::F1Span, &cSCD::F1spSpan, &cSCD::F3Span, &cSCD::F3spSpan, &cSCD::L1Span,
                                       &cSCD::L1spSpan, &cSCD::L2Span, &cSCD::L2spSpan, &cSCD::L3Span,
                                       &cSCD::L3spSpan, &cSCD::T2Span, &cSCD::T11Span, &cSCD::T12Span,
                                       &cSCD::T14Span, &cSCD::T19Span, &cSCD::T20Span, &cSCD::T30Span,
                                       &cSCD::T31Span, &cSCD::V1Span, &cSCD::V2Span, &cSCD::V3Span, &cSCD::V4Span,
                                       &cSCD::V5Span, &cSCD::VT12Span, &cSCD::V11Span, &cSCD::V13Span,
                                       &cSCD::VT31Span})
                this->*span = 100.0;
            maxTrendSpan = 10800.0;
            BindLoops();

            // The faceplate on loop 0. No entry is left pending: the first refresh would
            // otherwise write the start values back over F1sp and V1 after the first
            // control passes have moved the valve.
            m_group.StartFaceplate(0, false);
            m_group.fpOutHi = V1Span;
            m_group.fpOutFrac = V1 / m_group.fpOutHi;
            m_group.fpOutValue = m_group.fpOutFrac * m_group.fpOutHi;
            m_group.spEntered = false;
            m_group.outEntered = false;
        }

        StartRestart(kDefaults);
        m_group.Restart(1.0);
        Ts = 10.0;
        nSub = static_cast<int>(Ts / (Ts / 10.0) + 0.5);
        // New move history; modelOutputs runs on, so the levels continue where they were.
        m_model.Setup(kModelN, kModelMV, kModelDV, kModelOut, Ts, nSub);
        m_model.ReadResponseFile("Tank_Response.txt");
        m_model.BuildImpulses();
    }
    m_group.ComputeCoefficients();
}

void cSCD::Step()
{
    if (m_group.CheckTunings())
        Start(true, false);

    // First step: loop 0 tracks the flow the valve gives at its present opening.
    if (theApp.m_bFirstStep)
        Fss = FlowAtValvePosition(V1);

    // The model outputs are never reloaded from the levels: each sub-step's change simply
    // accumulates, also while a level is held at 0 or its span on the display.
    double* const inputs[] = {&V1, &V2, &L3};
    double* const outputs[] = {&L1, &L2};
    const double spans[] = {L1Span, L2Span};
    StepLoopsOnModel(m_group, m_model, inputs, outputs, spans, false);
}

void cSCD::DriveTransferValve(double u)
{
    fssNew = u;
    V1 = ValvePositionForFlow(u, Fss, V1Span);
    // Fss is not clamped: the loop winds up while the valve is held at a limit. The group
    // hands over numbers only (a demand that is not one comes at the loop's upper limit).
    Fss = u;
}

void cSCD::OverTemperatureTrip()
{
    const double temperatures[] = {T14, T31, T30, T20, T19, T12};
    if (OverTemperature(temperatures, sizeof temperatures / sizeof temperatures[0])) {
        V4 = 0.0;
        m_group.faceplateRefresh = true;
    }
}

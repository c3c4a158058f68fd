// SCD: Construct, Destroy, Start, Step, the loop and cascade tables and the pass hooks.
#include "apps/multi_loop/SCD.h"

#include "apps/multi_loop/MultiLoopStep.h"
#include "apps/common/StandardOps.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "SCD : SCADA for an operator training plant";

const cShellDefaults kDefaults{.speed = 1.0, .trendSpan = 600.0, .stepInterval = 10.0, .logInterval = 10.0,
                               .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0};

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
    {.pv = &cSCD::F1, .pvSpan = &cSCD::F1Span, .sp = &cSCD::F1sp, .out = &cSCD::Fss, .outSpan = &cSCD::F1Span,
     .Kc = 3.61, .Ti = 90.0, .Td = 0.0},
    {.pv = &cSCD::F3, .pvSpan = &cSCD::F3Span, .sp = &cSCD::F3sp, .out = &cSCD::V3, .outSpan = &cSCD::V3Span,
     .Kc = 0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::L1, .pvSpan = &cSCD::L1Span, .sp = &cSCD::L1sp, .out = &cSCD::V11, .outSpan = &cSCD::V11Span,
     .Kc = -2.0, .Ti = 200.0, .Td = 1e-6},
    {.pv = &cSCD::L2, .pvSpan = &cSCD::L2Span, .sp = &cSCD::L2sp, .out = &cSCD::V3, .outSpan = &cSCD::V3Span,
     .Kc = -1.8, .Ti = 200.0, .Td = 1e-6},
    {.pv = &cSCD::L3, .pvSpan = &cSCD::L3Span, .sp = &cSCD::L3sp, .out = &cSCD::V13, .outSpan = &cSCD::V13Span,
     .Kc = -0.5, .Ti = 200.0, .Td = 1e-6},
    {.pv = &cSCD::T14, .pvSpan = &cSCD::T14Span, .sp = &cSCD::T14sp, .out = &cSCD::V4, .outSpan = &cSCD::V4Span,
     .Kc = 15.65, .Ti = 666.67, .Td = 1e-6},
    {.pv = &cSCD::T31, .pvSpan = &cSCD::T31Span, .sp = &cSCD::T31sp, .out = &cSCD::VT31, .outSpan = &cSCD::VT31Span,
     .Kc = -0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::T12, .pvSpan = &cSCD::T12Span, .sp = &cSCD::T12sp, .out = &cSCD::VT12, .outSpan = &cSCD::VT12Span,
     .Kc = 0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::T12, .pvSpan = &cSCD::T12Span, .sp = &cSCD::T12sp, .out = &cSCD::V2, .outSpan = &cSCD::V2Span,
     .Kc = 0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::T31, .pvSpan = &cSCD::T31Span, .sp = &cSCD::T31sp, .out = &cSCD::V4, .outSpan = &cSCD::V4Span,
     .Kc = 98.4, .Ti = 83.3, .Td = 1e-8},
    {.pv = &cSCD::L1, .pvSpan = &cSCD::L1Span, .sp = &cSCD::L1sp, .out = &cSCD::V1, .outSpan = &cSCD::V1Span,
     .Kc = 0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::L2, .pvSpan = &cSCD::L2Span, .sp = &cSCD::L2sp, .out = &cSCD::V13, .outSpan = &cSCD::V13Span,
     .Kc = 0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::L3, .pvSpan = &cSCD::L3Span, .sp = &cSCD::L3sp, .out = &cSCD::V3, .outSpan = &cSCD::V3Span,
     .Kc = 0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::L2, .pvSpan = &cSCD::L2Span, .sp = &cSCD::L2sp, .out = &cSCD::V1, .outSpan = &cSCD::V1Span,
     .Kc = -0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::L1, .pvSpan = &cSCD::L1Span, .sp = &cSCD::L1sp, .out = &cSCD::F1sp, .outSpan = &cSCD::F1Span,
     .Kc = 0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::L2, .pvSpan = &cSCD::L2Span, .sp = &cSCD::L2sp, .out = &cSCD::F1sp, .outSpan = &cSCD::F1Span,
     .Kc = -0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::L2, .pvSpan = &cSCD::L2Span, .sp = &cSCD::L2sp, .out = &cSCD::F3sp, .outSpan = &cSCD::F3Span,
     .Kc = -0.5, .Ti = 300.0, .Td = 1e-6},
    {.pv = &cSCD::L3, .pvSpan = &cSCD::L3Span, .sp = &cSCD::L3sp, .out = &cSCD::F3sp, .outSpan = &cSCD::F3Span,
     .Kc = 0.5, .Ti = 300.0, .Td = 1e-6},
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
    {.excludes = {10, 13, 14, 15, -1}, .slave = -1},
    {.excludes = {3, 12, 16, 17, -1}, .slave = -1},
    {.excludes = {10, 14, -1}, .slave = -1},
    {.excludes = {1, 11, 12, 13, 15, 16, 17, -1}, .slave = -1},
    {.excludes = {11, 12, 17, -1}, .slave = -1},
    {.excludes = {-1}, .slave = -1},
    {.excludes = {-1}, .slave = -1},
    {.excludes = {8, -1}, .slave = -1},
    {.excludes = {7, 9, -1}, .slave = -1},
    {.excludes = {5, 6, -1}, .slave = -1},
    {.excludes = {0, 2, 13, 14, 15, -1}, .slave = -1},
    {.excludes = {3, 4, 13, 15, 16, -1}, .slave = -1},
    {.excludes = {1, 3, 4, 17, -1}, .slave = -1},
    {.excludes = {0, 3, 11, 14, 15, 16, -1}, .slave = -1},
    {.excludes = {2, 10, 13, 15, -1}, .slave = 0},
    {.excludes = {3, 10, 11, 13, 14, 16, -1}, .slave = 0},
    {.excludes = {3, 11, 12, 13, 15, 17, -1}, .slave = 1},
    {.excludes = {3, 4, 12, 16, -1}, .slave = 1},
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
        cLoopBinding b{.pv = &(this->*r.pv), .sp = &(this->*r.sp), .out = &(this->*r.out), .outEntry = nullptr,
                       .pvSpan = this->*r.pvSpan, .outLo = 0.0, .outHi = this->*r.outSpan};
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

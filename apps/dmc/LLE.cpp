// LLE: Construct, Destroy, Start and Step.
#include "apps/dmc/LLE.h"

#include <algorithm>

#include "apps/common/StandardOps.h"
#include "platform/dialogs/SettingsDialog.h"
#include "shell/kestrel.h"

namespace {

const char kTitle[] = "LLE : Liquid-liquid Extraction demonstration";

// These are the shell's defaults, applied at the first start and at each restart through
// StartFirstTime and StartRestart.
const cShellDefaults kDefaults{.speed = 10.0, .trendSpan = 300.0, .stepInterval = 20.0, .logInterval = 5.0,
                               .trendInterval = 1.0, .step = 0.5, .ioInterval = 1.0};

// Default step response of Hup to Pspd over 10 samples. It is copied into dStepPspd at the first
// start and is editable afterwards in the settings dialog.
constexpr double kStepPspd[10] = {0.05, 0.1, 0.17, 0.25, 0.32, 0.37, 0.41, 0.44, 0.46, 0.47};
// The matching step response for Sspd; its first point is 0, so Hup does not respond to Sspd
// within the first sample.
constexpr double kStepSspd[10] = {0, 0.03, 0.05, 0.09, 0.13, 0.17, 0.2, 0.22, 0.23, 0.23};

// Called through the table's rebuild entry; it reloads the step table and rebuilds the controller
// without touching the process values.
void Rebuild() { theApp.m_LLE.Start(true, false); }

// Both loops hold Hup; loop 1 by Pspd, loop 2 by Sspd. The DMC moves both, with the ratio
// band; its move is not clamped (with the LP off Pspd and Sspd may leave 0..100).
const cPracticalTable kTable{
    .nMV = 2, .nDV = 0, .nCV = 1,
    .nLoops = 2, .loopCv = {0, 0}, .loopPeriod = 1.0,
    .lp = kDmcFull,
    .clamp = cPracticalTable::kNoClamp,
    .resync = true,
    .nPositions = 3,
    .positions = {{.label = "PID Hup/Pspd", .colour = RGB(255, 0, 102), .loop1 = true, .loop2 = false, .dmc = false},
                  {.label = "PID Hup/Sspd", .colour = RGB(51, 204, 51), .loop1 = false, .loop2 = true, .dmc = false},
                  {.label = "DMC", .colour = RGB(50, 0, 255), .loop1 = false, .loop2 = false, .dmc = true}},
    .rebuild = &Rebuild};

} // namespace

// Returns the single static table, so every caller sees the same loop layout and positions.
const cPracticalTable& cLLE::Table() { return kTable; }

void cLLE::Construct()
{
    m_pTitle = kTitle;
}

void cLLE::Destroy()
{
    DestroyController();
}

void cLLE::Start(bool rebuildOnly, bool firstTime)
{
    // The sample time is reset on every call, including rebuild-only ones.
    dT = 10.0;
    if (!rebuildOnly) {
        if (firstTime) {
            StartFirstTime(kDefaults, hTrendSet, hReadoutSet);
            FirstTimeController();
            dPspdSpan = dSspdSpan = dHupSpan = 100.0;
            dPspdMin = dSspdMin = dHupMin = 0.0;
            dPspdMax = dSspdMax = dHupMax = 100.0;
            dPspdRamp = dSspdRamp = 20.0;
            dRatioBand = 100.0;
            std::copy(kStepPspd, kStepPspd + 10, dStepPspd);
            std::copy(kStepSspd, kStepSspd + 10, dStepSspd);
            dW[0] = 50.0;
            dLam[0] = dLam[1] = 50.0;
            nM = 1;
            dAlpha = 1.0;
            bAuto = false;
            m_dmc.bLpOff = false;
            // Selects position 0, "PID Hup/Pspd", as the starting mode.
            Select(kTable, 0);
            const double Kc[2] = {5, 6}, Ti[2] = {100, 100}, Td[2] = {0, 0.1}, Tf[2] = {0.1, 0.1};
            std::copy(Kc, Kc + 2, dKc);
            std::copy(Ti, Ti + 2, dTi);
            std::copy(Td, Td + 2, dTd);
            std::copy(Tf, Tf + 2, dTf);
            derivOnError[0] = derivOnError[1] = false;
        }
        // A restart, unlike the first start, keeps tunings and limits and only resets the process
        // values below.
        StartRestart(kDefaults);
        RestartController(kTable);
        // The setpoint equals Hup at start, so no loop begins with an error.
        dHupsp = dHup = 40.0;
        dPspd = 50.0;
        dSspd = 30.0;
        // Records the starting pump speeds; Io passes them on as the pair after the spans.
        dPspd0 = dPspd;
        dSspd0 = dSspd;
        bRedraw = true;
        dSpanMax = 1800.0;
    }
    // Loads rows 1..10 from the editable arrays on every Start; this must happen before
    // BuildController, which uses the table.
    cMatrix& S = StepTable(kTable);
    for (unsigned i = 1; i <= 10; ++i) {
        S.At(i, 1) = dStepPspd[i - 1];
        S.At(i, 2) = dStepSspd[i - 1];
    }
    BuildController(kTable);
}

// Built fresh for each Step, so limits, ramps and the band edited in the settings dialog are used
// on the next step. Pointers give StepPractical the live values, and nullptr or 0.0 fill the
// unused places.
cPracticalIo cLLE::Io()
{
    return {{&dPspd, &dSspd, nullptr},
            {&dHup, nullptr},
            {&dHupsp, nullptr},
            {dPspdSpan, dSspdSpan},
            {dPspd0, dSspd0},
            {dPspdMin, dSspdMin},
            {dPspdMax, dSspdMax},
            {dPspdRamp, dSspdRamp},
            {dHupMin, 0.0},
            {dHupMax, 0.0},
            dRatioBand};
}

void cLLE::Step()
{
    StepPractical(kTable, Io());
}

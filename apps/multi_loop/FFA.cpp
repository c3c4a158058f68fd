// FFA: Construct, Start, Step and the control-pass hooks.
#include "apps/multi_loop/FFA.h"

#include <iterator>

#include "shell/kestrel.h"

namespace {

const char kTitle[] = "FFA : Furnace Fuel and Air cross-limiting control";

constexpr cShellDefaults kDefaults{.speed = 20.0, .trendSpan = 600.0, .stepInterval = 10.0, .logInterval = 10.0,
                                   .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0};

// First-time tunings in loop order (fuel flow, air flow, fuel pressure, temperature);
// every loop starts in AUTO L.
constexpr cLoopDefaults kLoopDefaults[cFFA::kLoops] = {
    {.Kc = 1.0, .Ti = 20.0, .Td = 1.0, .Tf = 0.1, .autoLocal = true},
    {.Kc = 1.0, .Ti = 20.0, .Td = 1.0, .Tf = 0.1, .autoLocal = true},
    {.Kc = 1.1, .Ti = 30.0, .Td = 1.0, .Tf = 0.1, .autoLocal = true},
    {.Kc = 0.8, .Ti = 70.0, .Td = 0.000001, .Tf = 0.1, .autoLocal = true},
};

constexpr cCascadePair kCascade[] = {
    {cFFA::kTemperature, cFFA::kFuelFlow},
    {cFFA::kTemperature, cFFA::kAirFlow},
};

// Model: inputs Vfuel, Vair; Fproc. Outputs Ffuel, Fair, Tproc, Pfuel.
constexpr int kModelOut = 4;

// The faceplate starts on the temperature loop: pending are Fuel_reqd, Tproc_sp and (under
// ENTRY f/b) Tproc.
constexpr cMultiLoopTable kTable{
    .title = kTitle,
    .defaults = kDefaults,
    .policy = kFfaPolicy,
    .loops = cFFA::kLoops,
    .loopDefaults = kLoopDefaults,
    .cascade = kCascade,
    .cascadePairs = static_cast<int>(std::size(kCascade)),
    .faceplateLoop = cFFA::kTemperature,
    .model = {.responseFile = "Furnace_Response.txt", .N = 10, .nMV = 2, .nDV = 1, .nOut = kModelOut, .Ts = 10.0,
              .subSteps = 10},
    .faceplate = kFfaFaceplate};

} // namespace

void cFFA::Construct()
{
    ConstructLoops(kTable);
    BindLoops();
    m_group.SetCascadeSetpoints = [this] { SetCascadeSetpoints(); };
    m_group.AfterControlPass = [this] { SelectFuelValve(); };
}

void cFFA::BindLoops()
{
    m_group.BindLoop(kFuelFlow, {.pv = &Ffuel, .sp = &Ffuelsp, .out = &V_fuel_F, .outEntry = nullptr, .pvSpan = span,
                                 .outLo = 0.0, .outHi = span});
    m_group.BindLoop(kAirFlow, {.pv = &Fair, .sp = &Fair_sp, .out = &Vair, .outEntry = nullptr, .pvSpan = span,
                                .outLo = 0.0, .outHi = span});
    // The pressure loop starts from its minimum-pressure setpoint, not from the measurement:
    // with the pressure far above the minimum its demand then falls away from the valve.
    cLoopBinding pressure{.pv = &Pfuel, .sp = &Pfuel_sp, .out = &V_fuel_P, .outEntry = nullptr, .pvSpan = span,
                          .outLo = 0.0, .outHi = span};
    pressure.trackSetpoint = true;
    m_group.BindLoop(kFuelPressure, pressure);
    m_group.BindLoop(kTemperature, {.pv = &Tproc, .sp = &Tproc_sp, .out = &Fuel_reqd, .outEntry = nullptr,
                                    .pvSpan = span, .outLo = 0.0, .outHi = span});
}

void cFFA::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly) {
        Ffuel = Ffuelsp = 45.0;
        Fair = Fair_sp = 45.0;
        Tproc = Tproc_sp = 60.0;
        Pfuel = 70.0;
        Pfuel_sp = 10.0;
        Vfuel = 40.0;
        Vair = 30.0;
        Fproc = 55.0;
        Rairfuel_sp = 1.0;
        StartRatio();
        Fuel_reqd = Ffuel;
        Fuel_high = (Ffuel > Fuel_reqd) ? Ffuel : Fuel_reqd;
        Fuel_poss = Fair / (Rairfuel_sp + 0.000001);
        V_fuel_F = V_fuel_F_pre = Vfuel;
        V_fuel_P = V_fuel_P_pre = Vfuel;

        if (firstTime) {
            span = 100.0;
            Rairfuel_max = 3.0;
            trendSpanMax = 1800.0;
            BindLoops();
        }
    }
    StartLoops(rebuildOnly, firstTime);
}

void cFFA::Step()
{
    // The measurements are the model outputs, in model order.
    double* const inputs[] = {&Vfuel, &Vair, &Fproc};
    double* const outputs[kModelOut] = {&Ffuel, &Fair, &Tproc, &Pfuel};
    const double spans[kModelOut] = {span, span, span, span};
    StepOnModel<cFFA>(inputs, outputs, spans);
}

void cFFA::SetCascadeSetpoints()
{
    Fuel_high = (Fuel_reqd > Ffuel) ? Fuel_reqd : Ffuel;
    Fuel_poss = Fair / (Rairfuel_sp + 0.000001);
    if (!m_group.autoLocal[kTemperature])
        return;
    // Fuel may rise only as far as the measured air allows ...
    Ffuelsp = LimitRange((Fuel_reqd < Fuel_poss) ? Fuel_reqd : Fuel_poss, 0.0, span);
    // ... and air falls only as the measured fuel falls.
    Fair_sp = LimitRange(Fuel_high * Rairfuel_sp, 0.0, span);
}

void cFFA::SelectFuelValve()
{
    V_fuel_F_pre = V_fuel_F;
    V_fuel_P_pre = V_fuel_P;
    const bool* autoLocal = m_group.autoLocal;
    if (autoLocal[kTemperature]) {
        Vfuel = (V_fuel_F > V_fuel_P) ? V_fuel_F : V_fuel_P;
        // The loser continues from the valve's actual position: no wind-up.
        V_fuel_F = V_fuel_P = Vfuel;
    } else if (autoLocal[kFuelFlow] && !autoLocal[kFuelPressure]) {
        Vfuel = V_fuel_F;
        V_fuel_P = Vfuel;
    } else if (autoLocal[kFuelPressure] && !autoLocal[kFuelFlow]) {
        Vfuel = V_fuel_P;
        V_fuel_F = Vfuel;
    }
}

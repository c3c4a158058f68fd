// BPL: Construct, Start, Step and the cascade hooks.
#include "apps/multi_loop/BPL.h"

#include <iterator>

#include "shell/kestrel.h"

namespace {

const char kTitle[] = "BPL : Boiler Pressure and Level control";

constexpr cShellDefaults kDefaults{.speed = 20.0, .trendSpan = 600.0, .stepInterval = 10.0, .logInterval = 10.0,
                                   .trendInterval = 1.0, .step = 0.5, .ioInterval = 3.0};

// First-time tunings and modes, in loop order (feed water, fuel, air, level, pressure, O2).
constexpr cLoopDefaults kLoopDefaults[cBPL::kLoops] = {
    {.Kc = 1.5, .Ti = 30.0, .Td = 1.0, .Tf = 0.1, .autoLocal = false},
    {.Kc = 1.0, .Ti = 30.0, .Td = 1.0, .Tf = 0.1, .autoLocal = false},
    {.Kc = 1.1, .Ti = 30.0, .Td = 1.0, .Tf = 0.1, .autoLocal = false},
    {.Kc = 1.0, .Ti = 200.0, .Td = 0.000001, .Tf = 0.1, .autoLocal = true},
    {.Kc = 1.0, .Ti = 100.0, .Td = 0.000001, .Tf = 0.1, .autoLocal = true},
    {.Kc = 1.5, .Ti = 50.0, .Td = 0.000001, .Tf = 0.1, .autoLocal = true},
};

constexpr cCascadePair kCascade[] = {
    {cBPL::kLevel, cBPL::kFeedWater},
    {cBPL::kPressure, cBPL::kFuel},
    {cBPL::kOxygen, cBPL::kAir},
};

// Model: inputs Vbfw, Vfuel, Vair; Fsteam. Outputs Fbfw, Ffuel, Fair, Lboiler, Pboiler, Ao2.
constexpr int kModelOut = 6;

constexpr cMultiLoopTable kTable{
    .title = kTitle,
    .defaults = kDefaults,
    .policy = kBplPolicy,
    .loops = cBPL::kLoops,
    .loopDefaults = kLoopDefaults,
    .cascade = kCascade,
    .cascadePairs = static_cast<int>(std::size(kCascade)),
    .faceplateLoop = cBPL::kFeedWater,
    .model = {.responseFile = "Boiler_Response.txt", .N = 10, .nMV = 3, .nDV = 1, .nOut = kModelOut, .Ts = 10.0,
              .subSteps = 10},
    .faceplate = kBplFaceplate};

} // namespace

void cBPL::Construct()
{
    ConstructLoops(kTable);
    BindLoops();
    m_group.SetCascadeSetpoints = [this] { SetCascadeSetpoints(); };
    m_group.ManualOutput = [this](int k) { return ManualOutput(k); };
}

void cBPL::BindLoops()
{
    m_group.BindLoop(kFeedWater, {.pv = &Fbfw, .sp = &Fbfwsp, .out = &Vbfw, .outEntry = nullptr, .pvSpan = spanFlow,
                                  .outLo = 0.0, .outHi = spanFlow});
    m_group.BindLoop(kFuel, {.pv = &Ffuel, .sp = &Ffuelsp, .out = &Vfuel, .outEntry = nullptr, .pvSpan = spanFlow,
                             .outLo = 0.0, .outHi = spanFlow});
    m_group.BindLoop(kAir, {.pv = &Fair, .sp = &Fair_sp, .out = &Vair, .outEntry = nullptr, .pvSpan = spanFlow,
                            .outLo = 0.0, .outHi = spanFlow});
    m_group.BindLoop(kLevel, {.pv = &Lboiler, .sp = &Lblr_sp, .out = &F_bfw_TRIM, .outEntry = nullptr,
                              .pvSpan = spanFlow, .outLo = trimLo, .outHi = trimHi});
    m_group.BindLoop(kPressure, {.pv = &Pboiler, .sp = &Pblr_sp, .out = &Ffuelsp, .outEntry = nullptr,
                                 .pvSpan = spanFlow, .outLo = 0.0, .outHi = spanFlow});
    m_group.BindLoop(kOxygen, {.pv = &Ao2, .sp = &Ao2_sp, .out = &F_air_TRIM, .outEntry = nullptr, .pvSpan = spanO2,
                               .outLo = trimLo, .outHi = trimHi});
}

void cBPL::Start(bool rebuildOnly, bool firstTime)
{
    if (!rebuildOnly) {
        Fbfw = Fbfwsp = 55.0;
        Ffuel = Ffuelsp = 45.0;
        Fair = Fair_sp = 45.0;
        Lboiler = Lblr_sp = 60.0;
        Pboiler = Pblr_sp = 70.0;
        Ao2 = Ao2_sp = 5.0;
        Vbfw = 50.0;
        Vfuel = 40.0;
        Vair = 30.0;
        Fsteam = 55.0;
        Rairfuel_sp = 1.0;
        F_air_TOP = 90.0;
        F_air_BOT = 10.0;
        StartRatio();
        F_bfw_TRIM = 0.0;
        F_air_TRIM = 0.0;

        if (firstTime) {
            spanFlow = 100.0;
            spanO2 = 10.0;
            Rairfuel_max = 3.0;
            F_air_limitMax = 100.0;
            trendSpanMax = 1800.0;
            trimLo = -100.0;
            trimHi = 100.0;
            BindLoops();
        }
    }
    StartLoops(rebuildOnly, firstTime);
}

void cBPL::Step()
{
    // The measurements are the model outputs, in model order.
    double* const inputs[] = {&Vbfw, &Vfuel, &Vair, &Fsteam};
    double* const outputs[kModelOut] = {&Fbfw, &Ffuel, &Fair, &Lboiler, &Pboiler, &Ao2};
    const double spans[kModelOut] = {spanFlow, spanFlow, spanFlow, spanFlow, spanFlow, spanO2};
    StepOnModel<cBPL>(inputs, outputs, spans);
}

void cBPL::SetCascadeSetpoints()
{
    // Three-element level: the steam flow feeds the feed-water setpoint forward.
    if (m_group.autoLocal[kLevel])
        Fbfwsp = LimitRange(F_bfw_TRIM + Fsteam, 0.0, spanFlow);
    // Air follows the fuel by the ratio, trimmed by the oxygen loop, within BOT..TOP (BOT
    // wins when they cross).
    if (m_group.autoLocal[kOxygen])
        Fair_sp = LimitRange(Rairfuel_sp * Ffuel + F_air_TRIM, F_air_BOT, F_air_TOP);
}

std::optional<double> cBPL::ManualOutput(int k)
{
    if (k == kOxygen)
        return 0.0;
    if (k == kLevel) {
        // The trim that reproduces the present feed-water setpoint: the return to AUTO L
        // then leaves the setpoint where it is.
        F_bfw_TRIM = Fbfwsp - Fsteam;
        return F_bfw_TRIM;
    }
    return std::nullopt;
}

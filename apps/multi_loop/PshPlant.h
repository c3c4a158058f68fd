#pragma once
// Stock-preparation plant of the PSH application: the blend of the four fibre
// stocks, the machine demand with its filtered noise, the machine chest in
// one-second sub-steps and the limit indicators of the blend.

namespace psh {

// Guard added to every denominator that is a flow or a level.
constexpr double kGuard = 1e-05;

// Blend of the four stocks: flow f, consistency c and the fibre fractions
// r1..r3 (%) that stocks 1..3 contribute.
struct BlendValues {
    double f = 0.0;
    double c = 0.0;
    double r1 = 0.0;
    double r2 = 0.0;
    double r3 = 0.0;
};

// The blend equations, shared by the plant and the optimiser's search.
BlendValues Blend(double F1, double F2, double F3, double F4,
                  double C1, double C2, double C3, double C4);

// One draw of the demand noise filter: a*noise + (1-a)*(r/32767 - 0.5)*100*amp.
double FilterDemandNoise(double noise, double a, int r, double amplitude);

// Machine chest contents and the outlet consistency after dilution.
struct Chest {
    double L = 0.0;       // level, % of the chest
    double cChest = 0.0;  // consistency of the chest contents
    double C = 0.0;       // outlet consistency after dilution
};

// Inputs of one chest sub-step.
struct ChestInputs {
    double dt = 1.0;     // sub-step, s (flows are per minute)
    double F = 0.0;      // machine demand
    double Fdil = 0.0;   // dilution water
    double f = 0.0;      // blend flow into the chest
    double c = 0.0;      // blend consistency
    double b = 0.0;      // outlet-consistency lag weight of the old value
    double LSpan = 100.0;
    double CSpan = 10.0;
};

// Balance of one sub-step: level, chest consistency, outlet consistency.
void ChestSubStep(Chest& chest, const ChestInputs& in);

// Position of a value against its low and high limit (tolerance 0.0005*span).
struct LimitFlags {
    bool atLow = false;
    bool belowLow = false;
    bool atHigh = false;
    bool aboveHigh = false;
};

LimitFlags EvaluateLimits(double value, double lo, double hi, double span);

} // namespace psh

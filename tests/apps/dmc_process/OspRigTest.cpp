// OSP's rig model step: the edges of the series rig (no feed, the pipe's balance, negative
// heads, a tank that only fills), the pipe's overshoot taken back, the clamp that only the
// plant applies, and the prediction's runs (alone and two at once) against the plant's step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "apps/dmc_process/OspRig.h"

namespace {

constexpr double kLmin[4] = {0, 0, 0, 0};
constexpr double kLmax[4] = {100, 100, 100, 100};

struct EdgeCase {
    const char* name;
    double L[4];
    double f[4];
    int flow;         // the flow F1..F5 that must be exactly 0
    int unchanged[5]; // tanks (1..4, 0 ends) whose level one step must leave exactly as it was
};

// Valves read as fractions; levels chosen so the head terms cancel exactly in binary.
const EdgeCase kEdges[] = {
    {"valve 1 shut: no feed", {50, 50, 50, 50}, {0, 1, 1, 1}, 1, {0}},
    {"tanks 2 and 3 differ by exactly -H3: no pipe flow", {50, 1.4549, 0, 50}, {1, 0, 0, 1}, 3, {2, 3, 0}},
    {"tank 1 below -H2: valve 2 open passes nothing", {4.0, 50, 48.5451, 50}, {0, 1, 0, 0}, 2, {1, 0}},
    {"valve 4 shut: tank 4 has no outflow", {50, 50, 48.5451, 50}, {0, 0, 1, 0}, 5, {0}},
    {"all valves shut, pipe balanced: nothing moves", {30, 1.4549, 0, 20}, {0, 0, 0, 0}, 1, {1, 2, 3, 4, 0}},
};

TEST(OspRig, EdgesOfTheSeriesRig)
{
    const cOspRig rig;
    for (const EdgeCase& c : kEdges) {
        SCOPED_TRACE(c.name);
        double L[4], F[5];
        for (int k = 0; k < 4; ++k)
            L[k] = c.L[k];
        rig.Step(L, c.f, F, kLmin, kLmax);
        EXPECT_EQ(F[c.flow - 1], 0.0);
        for (int k : c.unchanged) {
            if (k == 0)
                break;
            EXPECT_EQ(L[k - 1], c.L[k - 1]) << "tank " << k;
        }
    }
}

TEST(OspRig, TankFourOnlyFillsWithItsValveShut)
{
    const cOspRig rig;
    // 1.9549 - 0.5 is -H3 in binary too, so the pipe stays still.
    double L[4] = {50, 1.9549, 0.5, 50}, F[5];
    const double f[4] = {0, 0, 1, 0};
    rig.Step(L, f, F, kLmin, kLmax);
    // F4 = C4 sqrt(L3 + H4) by hand.
    EXPECT_NEAR(F[3], 0.2778 * std::sqrt(0.5 - 0.2701), 1e-12);
    EXPECT_EQ(F[2], 0.0);
    EXPECT_NEAR(L[3], 50.0 + F[3], 1e-12);
    EXPECT_NEAR(L[2], 0.5 - F[3], 1e-12);
}

TEST(OspRig, PipeOvershootMeetsTheBalance)
{
    // A head of 0.001 carries about 0.0015 per second each way: the Euler step overshoots
    // the balance and the correction puts both tanks on it.
    const cOspRig rig;
    double L[4] = {50, 1.4559, 0.0, 50}, F[5];
    const double f[4] = {0, 0, 0, 0};
    const double total = L[1] + L[2];
    rig.Step(L, f, F, kLmin, kLmax);
    EXPECT_GT(F[2], 0.001);
    EXPECT_NEAR(rig.PipeHead(L), 0.0, 1e-12);
    EXPECT_NEAR(L[1] + L[2], total, 1e-12) << "the pipe moves water, it makes none";

    // The other way round as well.
    double R[4] = {50, 1.4539, 0.0, 50};
    rig.Step(R, f, F, kLmin, kLmax);
    EXPECT_LT(F[2], 0.0);
    EXPECT_NEAR(rig.PipeHead(R), 0.0, 1e-12);
}

TEST(OspRig, OnlyThePlantClampsTheLevels)
{
    const cOspRig rig;
    const double f[4] = {1, 0, 0, 0};
    const double feed = 0.6211 * std::sqrt(2.2336);
    double plant[4] = {99.9, 1.4549, 0, 20}, predicted[4] = {99.9, 1.4549, 0, 20}, F[5];
    rig.Step(plant, f, F, kLmin, kLmax);
    rig.Step(predicted, f, F, nullptr, nullptr);
    EXPECT_NEAR(F[0], feed, 1e-12);
    EXPECT_EQ(plant[0], 100.0);
    EXPECT_NEAR(predicted[0], 99.9 + feed, 1e-12);
}

// The prediction's runs give, bit for bit, what the plant's step gives without its clamp:
// alone, and two at once for every pair of valve settings (valves on/off and in between),
// from states where the pipe crosses its balance in one run and not the other, where heads
// are negative, and with a model step other than 1 s (where two at once take the portable
// form, each alone).
TEST(OspRig, PredictionRunsAreThePlantStepBitForBit)
{
    const double states[][4] = {
        {50, 50, 48.5451, 50},  // the pipe at its balance
        {80, 10, 70, 30},       // pipe flowing back, crossing within a few steps
        {3, 95, 2, 99},         // tank 1 and tank 3 below their valves' heads
        {0, 0, 0, 0},
        {100, 100, 100, 100},
    };
    const double valves[][4] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}, {0.5, 0.25, 1, 0.75},
    };
    const auto plain = [](const cOspRig& rig, const double L0[4], const double f[4], int steps, double L[4]) {
        double F[5];
        std::memcpy(L, L0, 4 * sizeof(double));
        for (int k = 0; k < steps; ++k)
            rig.Step(L, f, F, nullptr, nullptr);
    };
    const auto same = [](const double a[4], const double b[4]) { return std::memcmp(a, b, 4 * sizeof(double)) == 0; };
    for (const double dt : {1.0, 0.5}) {
        cOspRig rig;
        rig.dDt = dt;
        for (const auto& La0 : states)
            for (const auto& fa : valves) {
                double want[4], alone[4];
                plain(rig, La0, fa, 40, want);
                std::memcpy(alone, La0, sizeof alone);
                rig.RunFor(alone, fa, 40);
                ASSERT_TRUE(same(alone, want)) << "dt " << dt;
                for (const auto& Lb0 : states)
                    for (const auto& fb : valves) {
                        double wantB[4], a[4], b[4];
                        plain(rig, Lb0, fb, 40, wantB);
                        std::memcpy(a, La0, sizeof a);
                        std::memcpy(b, Lb0, sizeof b);
                        rig.RunPair(a, fa, b, fb, 40);
                        ASSERT_TRUE(same(a, want) && same(b, wantB)) << "dt " << dt;
                    }
            }
    }
}

} // namespace

// The adsorber column at MLD's size (N = 9, 30 reduced states): one integrating
// step, one prediction with its 20 power and response pairs, and one bed's model
// library of 7 x 20 pairs as MLD rebuilds it, cached beside the plain algorithm
// (twelve squarings per power, m - 1 products per response).
#include "plant/Plant_Block.h"
#include "tests/plant/ColumnSetup.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCtlSteps = 5;                           // plant steps per controller interval
constexpr int kDurStep[8] = {0, 5, 2, 3, 8, 10, 2, 3}; // bed A's duration units per mode
constexpr int kDurations = 20;
constexpr double kPlantDt = 2.0;

ColumnSetup Bed(int mode)
{
    ColumnSetup s;
    s.N = 9;
    s.c = 0.8;
    s.k = 0.05;
    s.Tau = 40;
    s.P = 3;
    s.y = {0.5, 0.45, 0.4, 0.35, 0.3, 0.25, 0.2, 0.15, 0.1};
    s.w = {120, 110, 100, 95, 90, 85, 80, 75, 70};
    const double flows[8][4] = {{}, {0, 0, 0, 0}, {0, 6, 0, 0}, {6, 0, 0, 0}, {8, 5, 0, 0},
                                {0, 0, 0, 6}, {0, 0, 6, 0}, {0, 0, 8, 5}};
    s.F1 = flows[mode][0], s.F2 = flows[mode][1], s.F3 = flows[mode][2], s.F4 = flows[mode][3];
    return s;
}

// The library matrix of one bed: per mode and duration, Phi and Gamma side by side.
cMatrix& Library()
{
    static cMatrix lib(7 * kDurations * 30, 31);
    return lib;
}

void Store(int mode, int d, const cMatrix& phi, const cMatrix& gam)
{
    const unsigned row = static_cast<unsigned>(((d - 1) * 7 + (mode - 1)) * 30 + 1);
    Library().SetBlock(row, 1, phi);
    Library().SetBlock(row, 31, gam);
}

void BM_ColumnStep(benchmark::State& state)
{
    CPlantBlock b;
    const ColumnSetup s = Bed(4);
    for (auto _ : state) {
        s.ApplyTo(b);
        b.Simulate(kPlantDt);
        benchmark::DoNotOptimize(b.Prop[1]);
    }
}
BENCHMARK(BM_ColumnStep)->Unit(benchmark::kMicrosecond);

void BM_PredictionLongestMode(benchmark::State& state)
{
    CPlantBlock b;
    Bed(5).ApplyTo(b);
    for (auto _ : state) {
        b.Simulate(-kPlantDt);
        for (int d = 1; d <= kDurations; ++d)
            Store(5, d, b.GetTransitionPower(kCtlSteps, d * kDurStep[5]), b.GetForcedResponse(kCtlSteps, d * kDurStep[5]));
    }
}
BENCHMARK(BM_PredictionLongestMode)->Unit(benchmark::kMicrosecond);

void BM_BedLibraryCached(benchmark::State& state)
{
    CPlantBlock b;
    for (auto _ : state) {
        for (int mode = 1; mode <= 7; ++mode) {
            Bed(mode).ApplyTo(b);
            b.Simulate(-kPlantDt);
            for (int d = 1; d <= kDurations; ++d) {
                const int k = d * kDurStep[mode];
                Store(mode, d, b.GetTransitionPower(kCtlSteps, k), b.GetForcedResponse(kCtlSteps, k));
            }
        }
    }
}
BENCHMARK(BM_BedLibraryCached)->Unit(benchmark::kMillisecond);

// The plain algorithm: every power from twelve fresh squarings, every response as a sequential sum.
void BM_BedLibraryPlain(benchmark::State& state)
{
    CPlantBlock b;
    for (auto _ : state) {
        for (int mode = 1; mode <= 7; ++mode) {
            Bed(mode).ApplyTo(b);
            b.Simulate(-kPlantDt);
            const cMatrix R = b.GetTransitionPower(1, 1);
            const cMatrix r = b.GetForcedResponse(1, 1);
            for (int d = 1; d <= kDurations; ++d) {
                int m = kCtlSteps * d * kDurStep[mode];
                cMatrix sq[12];
                sq[0] = R;
                for (int j = 1; j < 12; ++j)
                    sq[j] = sq[j - 1] * sq[j - 1];
                cMatrix phi;
                phi.Identity(R.Rows());
                for (int j = 0; j < 12; ++j, m /= 2)
                    if (m % 2)
                        phi = sq[j] * phi;
                cMatrix gam = r;
                for (int j = 2; j <= kCtlSteps * d * kDurStep[mode]; ++j)
                    gam = R * gam + r;
                Store(mode, d, phi, gam);
            }
        }
    }
}
BENCHMARK(BM_BedLibraryPlain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

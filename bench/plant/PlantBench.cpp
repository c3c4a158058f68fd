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
    const ColumnSetup s = NineCells(4);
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
    NineCells(5).ApplyTo(b);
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
            NineCells(mode).ApplyTo(b);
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
            NineCells(mode).ApplyTo(b);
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

// The DMC machinery at the fractionator's size: 2 outputs, 2 MVs and a watched
// input, 24 samples of 600 s, 40 fine steps per sample.
#include "control/DmcModel.h"
#include "control/StepResponseModel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const double kWeights[2] = {1.0, 1.0};
const double kSuppressions[2] = {2.0, 2.0};

// First-order responses with a dead time of one sample.
void Build(cDmcModel& m, int nM)
{
    m.Setup(24, 2, 1, 2, 600.0, 40, 4);
    const double gain[3][2] = {{-0.30, -0.20}, {1.00, 0.80}, {0.40, 0.50}};
    for (int i = 1; i <= 24; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 2; ++k) {
                const double t = i - 1.0;
                m.mStepData.At(static_cast<unsigned>(i), static_cast<unsigned>((j - 1) * 2 + k)) =
                    t <= 0.0 ? 0.0 : gain[j - 1][k - 1] * (1.0 - std::exp(-t / (3.0 + k)));
            }
    m.nM = nM;
    m.ResetHistories();
    m.BuildModel(kWeights, kSuppressions);
}

// One controller sample's move with the LP on: a setpoint step that the ramps cut.
void BM_ConstrainedDmc(benchmark::State& state)
{
    cDmcModel m;
    Build(m, static_cast<int>(state.range(0)));
    const double u0[2] = {68.369, 14.2};
    const double u[3] = {68.369, 14.2, 50.0};
    m.StartMoves(u);
    m.PushCoarseMoves(u);
    const double y[2] = {19.7955, 41.6461}, ysp[2] = {25.0, 41.6461};
    const double umin[2] = {40.0, 5.0}, umax[2] = {90.0, 25.0}, ramp[2] = {1.0, 0.5};
    const double ymin[2] = {10.0, 30.0}, ymax[2] = {30.0, 50.0};
    m.FillOutputs(y, ysp);
    m.FillMoveLimits(u0, umin, umax, ramp);
    m.FillOutputLimits(ymin, ymax);
    m.FillRatio(u0, 0.2);
    bool ok = false;
    for (auto _ : state) {
        m.InitCost(u0);
        ok = m.ConstrainedDMC(kDmcFull);
        benchmark::DoNotOptimize(ok);
    }
    state.SetLabel(!ok ? "no solution" : m.mDULP.At(1) != m.mDU.At(1) ? "LP corrects the move" : "LP leaves the move");
}
BENCHMARK(BM_ConstrainedDmc)->Arg(1)->Arg(3);

void BM_BuildModel(benchmark::State& state)
{
    cDmcModel m;
    Build(m, static_cast<int>(state.range(0)));
    for (auto _ : state)
        m.BuildModel(kWeights, kSuppressions);
}
BENCHMARK(BM_BuildModel)->Arg(1)->Arg(3);

// One fine step: the shift of the 24 x 40 x 3 fine history and the 2 x 2880 product.
void BM_FineStep(benchmark::State& state)
{
    cDmcModel m;
    Build(m, 1);
    double u[3] = {68.369, 14.2, 50.0};
    m.StartMoves(u);
    double y[2] = {0.0, 0.0};
    for (auto _ : state) {
        u[0] += 1e-3;
        m.PushFineMoves(u);
        double dy[2];
        m.FineResponse(dy);
        y[0] += dy[0];
        y[1] += dy[1];
    }
    benchmark::DoNotOptimize(y);
}
BENCHMARK(BM_FineStep);

// One read of a response file the size of the fractionator's (2 outputs by 3 inputs, 32 rows),
// as every restart and tuning rebuild reads it: the size bound on such files must cost nothing
// for a file of a few kilobytes.
void BM_ReadResponseFile(benchmark::State& state)
{
    const std::string name = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/bench_response.txt";
    if (FILE* f = std::fopen(name.c_str(), "w")) {
        for (int i = 0; i < 32 * 6; ++i) std::fprintf(f, "%.6f\n", 0.01 * i);
        std::fclose(f);
    }
    cMatrix table(32, 6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadResponseNumbers(name.c_str(), table, 32, 3, 2));
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_ReadResponseFile);

} // namespace

BENCHMARK_MAIN();

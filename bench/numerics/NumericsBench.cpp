// cSimplex against lp_solve on the problem shapes the applications build, and the
// matrix product and inverse at the sizes in use.
#include "numerics/MatrixM.h"
#include "numerics/LpProblem.h"
#include "numerics/LpSolve.h"
#include "tests/numerics/LpProblems.h"

#include <benchmark/benchmark.h>
#include <lp_lib.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {


constexpr int kInstances = 16;

// Problems of one shape that both solvers find optimal; the benchmark cycles through them.
template <class Gen>
std::vector<LpProblem> Optimal(Gen make, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<LpProblem> out;
    for (int tries = 0; out.size() < kInstances && tries < 5000; ++tries) {
        LpProblem p = make(gen);
        if (SolveLpSolve(p).status == LpStatus::Optimal &&
            p.SolveSimplex().status == LpStatus::Optimal)
            out.push_back(std::move(p));
    }
    return out;
}

const std::vector<LpProblem>& Shape(int which)
{
    static const std::vector<std::vector<LpProblem>> sets = {
        // DMC: 2 inputs x 3 moves, 2 outputs x 8 points   (n = 6,  m = 56)
        Optimal([](std::mt19937& g) { return lptest::DmcShaped(g, 2, 3, 2, 8); }, 1),
        // DMC: 3 inputs x 5 moves, 3 outputs x 10 points  (n = 15, m = 120)
        Optimal([](std::mt19937& g) { return lptest::DmcShaped(g, 3, 5, 3, 10); }, 2),
        // DMC: 5 inputs x 6 moves, 2 outputs x 10 points  (n = 30, m = 160)
        Optimal([](std::mt19937& g) { return lptest::DmcShaped(g, 5, 6, 2, 10); }, 3),
        // Tank network: 8 nodes, 14 streams
        Optimal([](std::mt19937& g) { return lptest::NetworkShaped(g, 8, 14, false); }, 4),
        // Tank network: 16 nodes, 30 streams
        Optimal([](std::mt19937& g) { return lptest::NetworkShaped(g, 16, 30, false); }, 5),
        // Dense 150 x 150, all three row kinds
        Optimal([](std::mt19937& g) { return lptest::FeasibleDense(g, 150, 150); }, 6),
    };
    return sets[static_cast<size_t>(which)];
}

const char* const kShapeNames[] = {"dmc", "dmc", "dmc", "network", "network", "dense"};

// "shape n=.. m=.." with the largest row count of the set.
std::string Label(int which)
{
    const auto& set = Shape(which);
    size_t rows = 0;
    for (const LpProblem& p : set)
        rows = std::max(rows, p.rows.size());
    return std::string(kShapeNames[which]) + " n=" + std::to_string(set.empty() ? 0 : set[0].n) +
           " m<=" + std::to_string(rows);
}

void BM_Simplex(benchmark::State& state)
{
    const auto& set = Shape(static_cast<int>(state.range(0)));
    if (set.empty()) {
        state.SkipWithError("no optimal instances");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set[k].SolveSimplex());
        k = (k + 1) % set.size();
    }
    state.SetLabel(Label(static_cast<int>(state.range(0))));
}

void BM_LpSolve(benchmark::State& state)
{
    const auto& set = Shape(static_cast<int>(state.range(0)));
    if (set.empty()) {
        state.SkipWithError("no optimal instances");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveLpSolve(set[k]));
        k = (k + 1) % set.size();
    }
    state.SetLabel(Label(static_cast<int>(state.range(0))));
}

// lp_solve's solve() alone, on a model built outside the timing: make_lp has a
// fixed cost of its own that dominates the small problems.
void BM_LpSolveSolveOnly(benchmark::State& state)
{
    const auto& set = Shape(static_cast<int>(state.range(0)));
    if (set.empty()) {
        state.SkipWithError("no optimal instances");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            LpSolveModel model(set[k]);
            state.ResumeTiming();
            benchmark::DoNotOptimize(solve(model.Get()));
            state.PauseTiming();
        }
        state.ResumeTiming();
        k = (k + 1) % set.size();
    }
    state.SetLabel(Label(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_Simplex)->DenseRange(0, 5);
BENCHMARK(BM_LpSolve)->DenseRange(0, 5);
BENCHMARK(BM_LpSolveSolveOnly)->DenseRange(0, 5);

cMatrix RandomMatrix(unsigned n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    cMatrix a(n, n);
    for (unsigned i = 1; i <= n; ++i)
        for (unsigned j = 1; j <= n; ++j)
            a.At(i, j) = u(gen) + (i == j ? 0.5 * n : 0.0);
    return a;
}

void BM_MatrixProduct(benchmark::State& state)
{
    const unsigned n = static_cast<unsigned>(state.range(0));
    const cMatrix a = RandomMatrix(n, 1), b = RandomMatrix(n, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a * b);
}

void BM_MatrixInverse(benchmark::State& state)
{
    const unsigned n = static_cast<unsigned>(state.range(0));
    const cMatrix a = RandomMatrix(n, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.Inverse());
}

BENCHMARK(BM_MatrixProduct)->Arg(10)->Arg(30)->Arg(100);
BENCHMARK(BM_MatrixInverse)->Arg(10)->Arg(30)->Arg(100);

} // namespace

BENCHMARK_MAIN();

#pragma once
// An application selected without a page in a temporary working folder that holds its data
// files, on a fake wall clock, run through the shell's timer tick. Each tick that finds one
// more wall second runs one burst of speed simulated seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "shell/kestrel.h"

namespace bench_apps {

inline wall_time_t& HeadlessNow()
{
    static wall_time_t now = 1709632800;
    return now;
}
inline wall_time_t HeadlessClock() { return HeadlessNow(); }

class cHeadlessRun {
public:
    cHeadlessRun(int index, std::initializer_list<const char*> dataFiles, double speed)
    {
        m_oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/kestrel-bench-XXXXXX";
        m_dir = mkdtemp(pattern);
        for (const char* f : dataFiles)
            std::filesystem::copy_file(std::filesystem::path(KESTREL_DATA_DIR) / f, m_dir / f);
        std::filesystem::current_path(m_dir);
        SetClock(HeadlessClock, UtcTime);
        theApp.SetAppIndex(index);
        theApp.StartApp(false, true);
        theApp.m_dSpeed = speed;
        theApp.m_bRunning = true;
        RunTimerTick();   // the first step
    }
    ~cHeadlessRun()
    {
        theApp.m_bRunning = false;
        theApp.SetAppIndex(0);
        SetClock(nullptr);
        std::filesystem::current_path(m_oldDir);
        std::filesystem::remove_all(m_dir);
    }
    cHeadlessRun(const cHeadlessRun&) = delete;
    cHeadlessRun& operator=(const cHeadlessRun&) = delete;

    // One tick per iteration, one wall second apart; counters sim_s_per_cpu_s and sim_s_per_tick.
    static void Ticks(benchmark::State& state)
    {
        double simulated = 0;
        for (auto _ : state) {
            const double t0 = theApp.m_dTime;
            ++HeadlessNow();
            RunTimerTick();
            simulated += theApp.m_dTime - t0;
        }
        state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
        state.counters["sim_s_per_tick"] = simulated / static_cast<double>(state.iterations());
    }

private:
    std::filesystem::path m_oldDir, m_dir;
};

} // namespace bench_apps

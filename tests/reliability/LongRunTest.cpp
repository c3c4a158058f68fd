// Every registered application runs a simulated day (a week with KESTREL_RELIABILITY=long) at
// its top speed in each feedback source it offers, logging: the log holds only finite numbers
// and stops at its line cap, later logs get new numbers, the panel shows finite values, the
// trend sets keep to their capacity and the memory stays where it was after the first hour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "Session.h"
#include "platform/display/Panel.h"
#include "res/Resource.h"
#include "shell/FileIO.h"
#include "shell/MainFrame.h"
#include "shell/kestrel.h"

namespace reliability {
namespace {

constexpr long kLogCap = 8640;
// Memory may grow a little after the first hour (allocator pools, font caches); a leak of a
// record per step or per log line would show as many megabytes over a day.
constexpr std::int64_t kMemoryMargin = 6 << 20;

// The plant's answer through File-IO: values that wander over the run, each 0..1 of span.
void WritePlantInputs(double t)
{
    std::string text;
    for (int k = 0; k < 16; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "%f\n", 0.5 + 0.4 * std::sin(t / (900.0 + 137.0 * k) + k));
        text += line;
    }
    shelltest::ShellHarness::WriteFile("FileInput.txt", text);
}

std::string OutputFileProblem()
{
    std::string what;
    const auto lines = shelltest::ShellHarness::ReadLines("FileOutput.txt");
    for (const std::string& l : lines) {
        char* end = nullptr;
        const double v = std::strtod(l.c_str(), &end);
        if (end == l.c_str() || !std::isfinite(v)) return "FileOutput.txt holds \"" + l + "\"";
    }
    return {};
}

class LongRun : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(LongRun, DayAtTopSpeedWithLog)
{
    const auto [index, source] = GetParam();
    Session s(index);
    ASSERT_TRUE(s.Panel().Valid()) << "no panel";
    const int sourceSwitch = s.SourceSwitch();
    const int sourcePosition = s.SourcePosition(source);
    if (source > 0 && sourcePosition < 0) GTEST_SKIP() << "the panel offers no such feedback source";
    const bool plant = source == 2;
    if (plant) {
        theApp.m_pMainWnd->OnCommand(ID_FILEIO_ON);
        WritePlantInputs(0);
    }
    if (source > 0) s.Panel().ClickPosition(sourceSwitch, sourcePosition);
    if (plant) {
        ASSERT_TRUE(theApp.m_bPlantFb) << "the source switch did not select PLANT f/b";
    }
    if (!plant) s.Panel().Drag(s.Slider(SliderRole::Speed), 1.2);
    if (const int log = s.Slider(SliderRole::LogInterval)) s.Panel().Drag(log, -0.2);
    const int logButton = s.Button("LOG");
    ASSERT_NE(logButton, 0);
    s.Panel().Click(logButton);
    ASSERT_TRUE(theApp.m_bLogging);
    const std::string firstLog = s.Harness().LogName();
    const double logInterval = theApp.m_dLogInterval;

    const Scale& scale = SuiteScale();
    const double end = 3600.0 * (plant ? scale.plantHours : scale.hours);
    const long maxTicks = static_cast<long>(end / std::max(1.0, theApp.m_dSpeed) * 1.5) + 100;
    std::int64_t memoryAfterHour = 0;
    long ticks = 0;
    double nextInputs = 600;
    while (theApp.m_dTime < end) {
        ASSERT_LT(++ticks, maxTicks) << "simulated time stalls at " << theApp.m_dTime;
        const long steps = s.Tick(1);
        ASSERT_LE(steps, s.BurstBound(1)) << "at t = " << theApp.m_dTime;
        if (plant && theApp.m_dTime >= nextInputs) {
            WritePlantInputs(theApp.m_dTime);
            nextInputs += 600;
        }
        if (ticks % 256 == 0) {
            const std::string problem = s.CheckPanel();
            ASSERT_EQ(problem, "") << "at t = " << theApp.m_dTime;
        }
        if (memoryAfterHour == 0 && theApp.m_dTime >= 3600) memoryAfterHour = ResidentBytes();
    }
    EXPECT_EQ(s.CheckPanel(), "");
    if (plant) {
        EXPECT_EQ(OutputFileProblem(), "");
    }
    EXPECT_TRUE(shelltest::Messages().empty()) << shelltest::Messages().front();
    if (scale.checkMemory) {
        const std::int64_t after = ResidentBytes();
        EXPECT_LE(after, memoryAfterHour + kMemoryMargin)
            << "resident memory grew from " << memoryAfterHour << " to " << after << " bytes";
    }

    // The log: finite numbers only, stopped at the cap, LOG shown released.
    const int header = HeaderLines(index);
    std::string what;
    const long lines = CheckLogLines(firstLog, header, &what);
    ASSERT_GE(lines, 0) << what;
    if (end / logInterval > kLogCap + 10) {
        EXPECT_EQ(lines, kLogCap);
        EXPECT_FALSE(theApp.m_bLogging);
        EXPECT_EQ(GetControlState(s.Panel().Handle(), logButton), 0);
    }

    // LOG again, then RESET: each opens a log under a new number; none is replaced.
    std::set<std::string> names{firstLog};
    if (!theApp.m_bLogging) s.Panel().Click(logButton);
    ASSERT_TRUE(theApp.m_bLogging);
    names.insert(s.Harness().LogName());
    s.Tick(1);
    s.Panel().Click(s.Button("RESET"));
    names.insert(s.Harness().LogName());
    for (int k = 0; k < 5; ++k) s.Tick(1);
    s.Panel().Click(logButton);   // LOG off closes the log, so it is read whole
    EXPECT_FALSE(theApp.m_bLogging);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(CheckLogLines(firstLog, header, &what), lines) << what;
    for (const std::string& n : names) {
        EXPECT_TRUE(std::filesystem::exists(n)) << n;
        EXPECT_GE(CheckLogLines(n, header, &what), 0) << what;
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    static const char* const kSources[] = {"MODEL", "ENTRY", "PLANT"};
    return AppCode(std::get<0>(info.param)) + "_" + kSources[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, LongRun,
                         ::testing::Combine(::testing::ValuesIn(RegisteredApps()), ::testing::Values(0, 1, 2)),
                         CaseName);

}  // namespace
}  // namespace reliability

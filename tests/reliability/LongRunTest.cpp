// Every registered application runs a simulated day (a week with KESTREL_RELIABILITY=long) at
// its top speed in each feedback source it offers, logging all the time: each log stops at its
// line cap and LOG starts the next under a new number; every log holds only finite numbers;
// the panel (readouts, every trend record, outputs) is finite at every simulated minute, the
// trend sets keep to their capacity and the memory stays where it was after the first hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
    // The longest trend span: the rings then hold every record pushed between two checks.
    if (const int span = s.Slider(SliderRole::TrendSpan)) {
        const double before = theApp.m_dTrendSpanReq;
        s.Panel().Drag(span, 1.2);
        if (theApp.m_dTrendSpanReq < before) s.Panel().Drag(span, -0.2);
    }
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
    const int header = HeaderLines(index);
    std::int64_t memoryAfterHour = 0;
    long ticks = 0;
    double nextInputs = 600;
    double nextCheck = 0;
    // The logs of the run in order: each stops at its line cap, and LOG is pressed again at
    // once, so the whole run is logged and every log is read.
    std::vector<std::string> logs{firstLog};
    std::string what;
    auto checkStoppedLog = [&] {
        EXPECT_EQ(GetControlState(s.Panel().Handle(), logButton), 0) << "LOG still shown pressed";
        const long lines = CheckLogLines(logs.back(), header, &what);
        ASSERT_EQ(lines, kLogCap) << logs.back() << ": " << what;
    };
    while (theApp.m_dTime < end) {
        ASSERT_LT(++ticks, maxTicks) << "simulated time stalls at " << theApp.m_dTime;
        const long steps = s.Tick(1);
        ASSERT_LE(steps, s.BurstBound(1)) << "at t = " << theApp.m_dTime;
        if (plant && theApp.m_dTime >= nextInputs) {
            WritePlantInputs(theApp.m_dTime);
            nextInputs += 600;
        }
        // The panel at every tick that ends a simulated minute or more (every tick at speed);
        // the trend records pushed in between are read too.
        if (theApp.m_dTime >= nextCheck) {
            const std::string problem = s.CheckPanel();
            ASSERT_EQ(problem, "") << "at t = " << theApp.m_dTime;
            nextCheck = theApp.m_dTime + 60;
        }
        if (!theApp.m_bLogging) {
            checkStoppedLog();
            if (HasFatalFailure()) return;
            s.Panel().Click(logButton);
            ASSERT_TRUE(theApp.m_bLogging);
            logs.push_back(s.Harness().LogName());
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
    if (end / logInterval > kLogCap + 10) {
        EXPECT_GT(logs.size(), 1u) << "the log never reached its cap";
    }

    // RESET opens a log under a new number; the one it closes is read whole.
    s.Tick(1);
    if (!theApp.m_bLogging) {
        checkStoppedLog();
        if (HasFatalFailure()) return;
        s.Panel().Click(logButton);
        logs.push_back(s.Harness().LogName());
    }
    s.Panel().Click(s.Button("RESET"));
    ASSERT_TRUE(theApp.m_bLogging);
    logs.push_back(s.Harness().LogName());
    for (int k = 0; k < 5 && theApp.m_bLogging; ++k) s.Tick(1);
    if (theApp.m_bLogging) s.Panel().Click(logButton);   // LOG off closes the log, so it is read whole
    EXPECT_FALSE(theApp.m_bLogging);
    EXPECT_EQ(std::set<std::string>(logs.begin(), logs.end()).size(), logs.size()) << "a log number was used twice";
    for (std::size_t k = 0; k < logs.size(); ++k) {
        const long n = CheckLogLines(logs[k], header, &what);
        EXPECT_GE(n, 0) << what;
        if (k + 2 < logs.size()) {
            EXPECT_EQ(n, kLogCap) << logs[k];
        }
    }
    // The logs cover the run: a full log for every cap's worth of log intervals.
    EXPECT_GE(logs.size(), static_cast<std::size_t>(end / logInterval / kLogCap));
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

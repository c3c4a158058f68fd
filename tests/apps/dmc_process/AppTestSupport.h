#pragma once
// Helpers the dmc_process application tests share: steps without the timer, a switch moved
// as the user moves it, the run log opened at a known clock and read back after one line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ShellHarness.h"   // tests/shell
#include "platform/display/Panel.h"
#include "shell/kestrel.h"
#include "tests/shell/AppSteps.h"

namespace app_test {

using shelltest::StepTo;

// Switch id moved to position by the user: the state set, then its callback told.
inline void MoveSwitchTo(PanelHandle panel, int id, PanelCallback cb, int position)
{
    const int previous = GetControlState(panel, id);
    SetControlState(panel, id, position);
    cb(panel, id, position, previous);
}

// Logging on, the run log opened (its header written) and the clock at 9:07:03, 1234 s
// simulated. Fatal when the log does not open: call through ASSERT_NO_FATAL_FAILURE.
inline void OpenRunLogAtKnownClock()
{
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    ASSERT_NE(theApp.m_pLog, nullptr);
    theApp.m_nClockHour = 9;
    theApp.m_nClockMinute = 7;
    theApp.m_nClockSecond = 3;
    theApp.m_dTime = 1234.0;
}

// One line printed by app after the header: the log's lines as the file holds them.
template <class App>
std::vector<std::string> LogAfterOneLine(App& app, const shelltest::ShellHarness& h)
{
    app.PrintLine(theApp.m_pLog);
    std::fflush(theApp.m_pLog);
    return h.ReadLines(h.LogName());
}

} // namespace app_test

namespace app_test {

// The shell's clock values after a start, in the order of cShellDefaults: speed, trend span,
// STEP interval, log interval, simulated step, trend interval, I/O interval.
struct ShellValues {
    double speed, trendSpan, stepInterval, logInterval, step, trendInterval, ioInterval;
};

inline void ExpectShellValues(const ShellValues& v)
{
    const CKestrelApp& a = theApp;
    EXPECT_EQ(a.m_dSpeed, v.speed);
    EXPECT_EQ(a.m_dTrendSpan, v.trendSpan);
    EXPECT_EQ(a.m_dStepInterval, v.stepInterval);
    EXPECT_EQ(a.m_dLogInterval, v.logInterval);
    EXPECT_EQ(a.m_dStep, v.step);
    EXPECT_EQ(a.m_dTrendInterval, v.trendInterval);
    EXPECT_EQ(a.m_dIOInterval, v.ioInterval);
}

} // namespace app_test

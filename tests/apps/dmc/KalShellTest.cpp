// KAL through the shell: the panel (screenshot, axes, no overlaps), the run log, the
// real-plant channels and a simulated week at speed 2000.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/common/StandardPanel.h"
#include "apps/dmc/KAL.h"
#include "platform/display/Panel.h"
#include "tests/apps/multi_loop/MultiLoopTestSupport.h"
#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

// Index that h.Select uses to pick KAL among the shell's applications.
constexpr int kKAL = 7;
// 2024-03-03 00:00:00 UTC, a Sunday.
constexpr wall_time_t kSundayMidnight = 1709424000;

// Each test starts from a fresh KAL selection with the reservoir picture copied in and the fake
// wall clock fixed at a Sunday midnight, so the clock-of-day and weekday inputs start from a known
// point; the page is shown at the reference size so that screenshots and overlap checks see the
// same geometry every run.
class KalShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("Reservoir2.wmf");
        shelltest::FakeTime() = kSundayMidnight;
        h.Select(kKAL);
        multiloop_test::ShowAtReferenceSize(theApp.m_hPage);
    }
    cKAL& App() { return theApp.m_KAL; }
    ShellHarness h;
};

TEST_F(KalShell, PanelAfterARestart)
{
    cKAL& k = App();
    h.RunSeconds(2);
    // RESET through the shared standard callback, instantiated for the KAL member and its panel
    // colour; the arguments 1, 0 are a press.
    cStandardCallbacks<&CKestrelApp::m_KAL, RGB(255, 204, 102)>::OnReset(k.m_hPanel, k.m_ids.reset, 1, 0);
    h.RunSeconds(30, 1);   // 30 ticks at speed 1000
    multiloop_test::SaveScreenshot(theApp.m_hPage, std::string(KESTREL_SHOT_DIR) + "/kal_panel.png");

    double bottom = 0, top = 0;
    ASSERT_TRUE(display_test::ChartValueRange(k.m_hPanel, &bottom, &top));
    EXPECT_DOUBLE_EQ(bottom, 0.0);
    EXPECT_DOUBLE_EQ(top, 250.0);
    const double ticks[] = {10,   20,   30,   60,    120,   300,   600,   1200,  1800,  3000,
                            3600, 5400, 7200, 10800, 14400, 21600, 28800, 43200, 86400, 172800};
    // Twenty candidate tick spacings: the current trend span picks 43200 s, and a span far beyond
    // every candidate falls back to the largest, 172800 s.
    EXPECT_EQ(TrendTimeTick(theApp.m_dTrendSpan, ticks, 20), 43200.0);
    EXPECT_EQ(TrendTimeTick(1e9, ticks, 20), 172800.0);
    EXPECT_EQ(TrendTimeTick(600, ticks, 20), TrendTimeTick(600)) << "the standard rule below 14400";
    // A trend record just after the restart: C 1.0 at 100, kest 0.6 at 60.
    k.Start(false, false);
    k.UpdateTrends();
    // Trend records are scaled by 100, so C 1.0 becomes 100 and k_est 0.6 becomes 60.
    EXPECT_DOUBLE_EQ(k.dTrendRecord[3], 100.0);
    EXPECT_DOUBLE_EQ(k.dTrendRecord[7], 60.0);
    // The trend set holds two days at one record per 10 s.
    EXPECT_GE(display_test::DataSetCapacity(k.hTrendSet), 17280);

    multiloop_test::ExpectNoOverlaps(
        k.m_hPanel, {k.idF1, k.idFc, k.idF2Base, k.idF2Amp, k.idk0, k.idkAmp, k.idCsp, k.idC, k.idM,
                     k.idKalmanFactor, k.idWeight, k.lpLamps.noSolution, k.lpLamps.constrained, k.idAutoManual,
                     k.idAutoLC, k.m_ids.source, k.m_ids.reset, k.m_ids.exit, k.m_ids.step, k.m_ids.stepMode,
                     k.m_ids.lag, k.m_ids.log, k.m_ids.noFilter});
    EXPECT_EQ(GetControlState(k.m_hPanel, k.lpLamps.constrained), 1) << "LP correction on";
    EXPECT_EQ(display_test::ControlColour(k.m_hPanel, k.idAutoLC, 0), RGB(102, 102, 255));
}

TEST_F(KalShell, RunLogHeaderAndLines)
{
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    h.RunSeconds(3);
    const std::string name = h.LogName();
    theApp.CloseRunLog();
    const std::vector<std::string> lines = ShellHarness::ReadLines(name);
    // The header plus at least two data lines from three seconds of running.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0] + "\n",
              "   h    m    s  t_elapsed[s]    C            k_est        Fc           F2           F1           Csp"
              "          V            ktrue\n");
    // One line at known values.
    cKAL& k = App();
    // A fixed clock and fixed values make the printed line fully predictable.
    theApp.m_nClockHour = 0;
    theApp.m_nClockMinute = 0;
    theApp.m_nClockSecond = 10;
    theApp.m_dTime = 10.0;
    k.dC = 1.0;
    k.dkEst = 0.6;
    k.dFc = 200.0;
    k.dF2 = 51.3884;
    k.dF1 = 50.0;
    k.dCsp = 1.0;
    k.dV = 124.0;
    k.dkTrue = 0.91249;
    FILE* f = std::fopen("line.txt", "w");
    ASSERT_NE(f, nullptr);
    k.PrintLine(f);
    std::fclose(f);
    // Values print with three decimals: F2 51.3884 becomes 51.388 and ktrue 0.91249 becomes 0.912.
    EXPECT_EQ(ShellHarness::ReadFile("line.txt"), "   0    0   10       10        1.000        0.600      200.000"
                                                  "       51.388       50.000        1.000      124.000        0.912\n");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Twelve words: hour, minute, second, elapsed time and the eight values.
        ASSERT_EQ(ShellHarness::Words(lines[i]).size(), 12u) << lines[i];
        // Three 5-wide clock fields, an 8-wide elapsed time and eight 13-wide values: 15 + 8 + 104
        // = 127 characters.
        EXPECT_EQ(lines[i].size(), 3 * 5 + 8 + 8 * 13u) << lines[i];
    }
}

TEST_F(KalShell, CallbacksAndResetOnThePanel)
{
    cKAL& k = App();
    const PanelHandle p = k.m_hPanel;
    // Arguments 0, 1 release the lamp and switch the LP off; 1, 0 press it back on.
    cKAL::OnConstrained(p, k.lpLamps.constrained, 0, 1);
    EXPECT_TRUE(k.m_dmc.bLpOff);
    cKAL::OnConstrained(p, k.lpLamps.constrained, 1, 0);
    EXPECT_FALSE(k.m_dmc.bLpOff);
    cKAL::OnAutoManual(p, k.idAutoManual, 1, 0);
    EXPECT_FALSE(k.bAuto);
    EXPECT_EQ(display_test::ControlColour(p, k.idAutoManual, 1), RGB(255, 204, 0));
    EXPECT_EQ(display_test::ControlColour(p, k.idAutoManual, 0), RGB(255, 204, 102));
    cKAL::OnAutoLC(p, k.idAutoLC, 0, 1);
    EXPECT_FALSE(k.bAutoLC);
    double m = 2.6;
    // OnSetM reads a double through the pointer packed into an integer; 2.6 gives a horizon of 3.
    cKAL::OnSetM(p, k.idM, reinterpret_cast<std::intptr_t>(&m), 0);
    EXPECT_EQ(k.nMSet, 3);

    // Panel values moved, then RESET: the sliders of values jump back at the next tick, the
    // tuning sliders stay where they are.
    const int moved[] = {k.idF2Base, k.idCsp, k.idF2Amp, k.idk0, k.idkAmp, k.idKalmanFactor};
    for (int id : moved) SetSliderValue(p, id, 0.3);
    // The application fields are set as well as the sliders, so both hold 0.3 before RESET.
    k.dF2Base = k.dCsp = k.dF2Amp = k.dk0 = k.dkAmp = k.dKalmanFactor = 0.3;
    cStandardCallbacks<&CKestrelApp::m_KAL, RGB(255, 204, 102)>::OnReset(p, k.m_ids.reset, 1, 0);
    h.Tick();
    // Base demand, setpoint, demand amplitude, k0 and decay amplitude return to their defaults;
    // the Kalman factor slider keeps 0.3 even though dKalmanFactor itself goes back to 0.9.
    const double restored[] = {100.0, 1.0, 125.0, 0.6, 1.25, 0.3};
    for (std::size_t i = 0; i < 6; ++i) {
        double v = 0;
        GetSliderValue(p, moved[i], &v);
        EXPECT_DOUBLE_EQ(v, restored[i]) << "slider " << i;
    }
    EXPECT_EQ(k.dKalmanFactor, 0.9);
}

TEST_F(KalShell, PlantChannelsAndFileCounts)
{
    cKAL& k = App();
    // File I/O active and not idle, with the input filter off for the first exchange.
    theApp.m_bFileIO = true;
    theApp.m_bIOIdle = false;
    theApp.m_bFilter = false;
    const double in[4] = {0.4, 0.2, 0.3, 0.5};
    for (int i = 0; i < 4; ++i) theApp.m_dIn[i] = in[i];
    k.dFc = 125;
    k.ExchangeIO();
    EXPECT_EQ(theApp.m_nFileInputs, 4);
    EXPECT_EQ(theApp.m_nFileOutputs, 1);
    // Input scaling seen here: C is 2.5 per unit (0.4 gives 1.0), while F2, F1 and V are 250 per
    // unit; the single output is Fc / 250, so 125 gives 0.5.
    EXPECT_DOUBLE_EQ(k.dC, 1.0);
    EXPECT_DOUBLE_EQ(k.dF2, 50.0);
    EXPECT_DOUBLE_EQ(k.dF1, 75.0);
    EXPECT_DOUBLE_EQ(k.dV, 125.0);
    EXPECT_DOUBLE_EQ(theApp.m_dOut[0], 0.5);
    // Filtered: half the old value and half the new.
    theApp.m_bFilter = true;
    theApp.m_dIn[0] = 0.8;
    theApp.m_dIn[3] = 0.7;
    k.ExchangeIO();
    // The new C input 0.8 scales to 2.0 and is averaged with the old 1.0.
    EXPECT_DOUBLE_EQ(k.dC, 0.5 * 1.0 + 0.5 * 2.0);
    EXPECT_DOUBLE_EQ(k.dV, 0.5 * 125.0 + 0.5 * 175.0);
    // F2's input did not change, so its average stays at 50.
    EXPECT_DOUBLE_EQ(k.dF2, 50.0);
}

TEST_F(KalShell, SimulatedWeekAtSpeedTwoThousandStaysFinite)
{
    cKAL& k = App();
    // Each of the 305 ticks advances 2000 simulated seconds, 610000 s in total, which is more than
    // the 604800 s of a week.
    SetSpeed(2000.0);
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    h.RunSeconds(305, 1);   // one tick per wall second: 2000 simulated seconds each
    const std::string name = h.LogName();
    theApp.CloseRunLog();
    EXPECT_GE(theApp.m_dTime, 7 * 86400.0);
    const std::vector<std::string> lines = ShellHarness::ReadLines(name);
    ASSERT_GT(lines.size(), 1000u);
    // Index 0 is the header, so only data lines are searched for "nan".
    for (std::size_t i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].find("nan"), std::string::npos) << lines[i];
    // Held near the setpoint after the first day.
    double worst = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> w = ShellHarness::Words(lines[i]);
        // Word 3 is t_elapsed, word 4 is C and word 9 is Csp, so only deviations after the first
        // day count.
        if (std::stod(w[3]) > 86400) worst = std::max(worst, std::fabs(std::stod(w[4]) - std::stod(w[9])));
    }
    EXPECT_LT(worst, 0.15);
    EXPECT_TRUE(std::isfinite(k.dkEst));
    EXPECT_FALSE(k.m_dmc.bNoSolution);
}

} // namespace

// The PID application end to end through the shell: loops, model, log, plant exchange, step mode.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PidFixture.h"

namespace {

using PidApp = TwoLoopAppTest;

TEST_F(PidApp, NothingMovesWithoutTheUser)
{
    SelectApp();
    h.RunSeconds(100);   // about 1000 s simulated
    EXPECT_NEAR(app->meas[0], 40.0, 1e-9);
    EXPECT_NEAR(app->meas[1], 45.0, 1e-9);
    EXPECT_NEAR(app->V1, 50.0, 1e-9);
    EXPECT_NEAR(app->V2, 55.0, 1e-9);
}

// ENTRY f/b, derivative on the measurement ("a/d" pressed), A entered at 30 before the first
// step: the histories track A, so the setpoint 40 enters as a step of 10 at the first sample:
// proportional 0.8 x 10 plus one second of integral action 0.8 x 10 / 100.
TEST_F(PidApp, EntryFeedbackWithDerivativeOnTheMeasurement)
{
    SelectApp();
    Source(1);
    Press(cb.standard.derivMode[0], Ids().derivMode[0], 1);
    EXPECT_FALSE(app->derivOnError[0]);
    Slide(kSliderPv1, 30.0);
    SlideSpeed(1.0);
    h.Tick();                                     // t 0.5: first step, no sample yet
    EXPECT_EQ(app->V1, 50.0);
    for (int k = 1; k <= 10; ++k) {
        h.Advance(1);
        h.Tick();                                 // one sample per second
        ASSERT_NEAR(app->V1, 58.0 + 0.08 * k, 1e-9) << "second " << k;
    }
    EXPECT_EQ(app->meas[0], 30.0);
}

TEST_F(PidApp, RunLogHeaderAndLines)
{
    SelectApp();
    Press(cb.standard.log, Ids().log, 1);
    h.Tick();                                     // t 0.5: the first line
    h.RunSeconds(3);                              // t 30.5: lines at 10.5, 20.5, 30.5
    theApp.CloseRunLog();
    const auto lines = h.ReadLines(h.LogName());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "   h    m    s  t_elapsed[s]     A            L             V1            V2            F  "
                        "        Asp          Lsp      ");
    EXPECT_EQ(lines[1], "  10    0    0        1       40.000       45.000       50.000       55.000       35.000"
                        "       40.000       45.000");
    int h_, m_, s_;
    double t, A, L, V1, V2, F, Asp, Lsp;
    ASSERT_EQ(std::sscanf(lines[4].c_str(), "%d %d %d %lf %lf %lf %lf %lf %lf %lf %lf", &h_, &m_, &s_, &t, &A, &L,
                          &V1, &V2, &F, &Asp, &Lsp),
              11);
    EXPECT_EQ(t, 31.0);   // t 30.5, its half rounded away from zero
    EXPECT_EQ(s_, 30);
    EXPECT_EQ(lines[4].size(), lines[1].size());
}

// The lines fall on x.5 s; the time column rounds those halves away from zero, as the
// classic run-time library does (glibc's printf would give 0, 6, 10, 16, 20 for a 5 s log).
TEST_F(PidApp, LogTimeColumnRoundsHalvesAwayFromZero)
{
    const struct { double interval; std::vector<std::string> times; } cases[] = {
        {5, {"1", "6", "11", "16", "21"}},
        {10, {"1", "11", "21", "31", "41"}},
    };
    for (const auto& c : cases) {
        SelectApp();
        theApp.m_dLogInterval = c.interval;
        Press(cb.standard.log, Ids().log, 1);
        h.Tick();                                 // t 0.5: the first line
        h.RunSeconds(static_cast<int>(c.interval * 4 / theApp.m_dSpeed));
        theApp.CloseRunLog();
        Press(cb.standard.log, Ids().log, 0);
        const auto lines = h.ReadLines(h.LogName());
        ASSERT_EQ(lines.size(), 1 + c.times.size()) << c.interval;
        for (std::size_t k = 0; k < c.times.size(); ++k) {
            const std::string field = lines[k + 1].substr(15, 8);
            EXPECT_EQ(field, std::string(8 - c.times[k].size(), ' ') + c.times[k])
                << c.interval << " s log, line " << k + 1;
        }
    }
}

// PII runs a model sub-step in every 0.5 s step, so its log lines (written at t = 10 k + 0.5)
// carry the sum of the step's sub-step before the clamp. (In PID those steps run no sub-step
// and the logged value equals the clamped one.)
TEST_F(PidApp, LogShowsTheModelOutputBeforeTheClamp)
{
    SelectApp(9);
    h.RunSeconds(1);
    Press(cb.standard.autoManual[0], Ids().autoManual[0], 1);
    Slide(kSliderV1, 100.0);                      // V1 +50: P heads for 40 - 50
    Press(cb.standard.log, Ids().log, 1);
    h.RunSeconds(2);                              // about 20 s: P at 0, the model still falling
    EXPECT_EQ(app->meas[0], 0.0);
    EXPECT_LT(app->model.modelOutputs[0], 0.0);
    std::fflush(theApp.m_pLog);
    const auto lines = h.ReadLines(h.LogName());
    ASSERT_GE(lines.size(), 3u);
    double t = 0, P = 1;
    int hh, mm, ss;
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "%d %d %d %lf %lf", &hh, &mm, &ss, &t, &P), 5);
    EXPECT_LT(P, 0.0);
    EXPECT_EQ(lines[0].substr(0, 49), "   h    m    s  t_elapsed[s]     P            F  ");
}

TEST_F(PidApp, FileIOPlantExchange)
{
    SelectApp();
    h.RunSeconds(1);
    theApp.m_bFileIO = true;                      // "Turn ON File-IO"
    h.WriteFile("FileInput.txt", "0.6 0.3\n");
    Source(2);
    h.RunSeconds(1);                              // first exchange: configured, zeros
    EXPECT_EQ(app->meas[0], 0.0);
    EXPECT_EQ(theApp.m_nFileInputs, 2);
    EXPECT_EQ(theApp.m_nFileOutputs, 2);
    h.RunSeconds(3);                              // second: the file's values, blended
    EXPECT_NEAR(app->meas[0], 30.0, 1e-5);
    EXPECT_NEAR(app->meas[1], 15.0, 1e-5);
    h.RunSeconds(3);
    EXPECT_NEAR(app->meas[0], 45.0, 1e-5);
    const auto out = h.ReadLines("FileOutput.txt");
    ASSERT_EQ(out.size(), 2u);
    double v1 = -1, v2 = -1;
    std::sscanf(out[0].c_str(), "%lf", &v1);
    std::sscanf(out[1].c_str(), "%lf", &v2);
    EXPECT_GE(v1, 0.0);
    EXPECT_LE(v1, 1.0);
    EXPECT_GE(v2, 0.0);
    EXPECT_LE(v2, 1.0);
    EXPECT_NEAR(theApp.m_dOut[0], app->V1 / 100, 1e-12);
}

TEST_F(PidApp, StepModeHoldsAndStepLetsOneIntervalPass)
{
    SelectApp();
    h.RunSeconds(2);
    Press(cb.standard.step, Ids().step, 1);       // outside step mode: nothing
    EXPECT_EQ(theApp.m_dHold, 9e99);
    const double t0 = theApp.m_dTime;
    Press(cb.standard.stepMode, Ids().stepMode, 1);
    EXPECT_EQ(theApp.m_dHold, t0 + 10);
    h.RunSeconds(5);
    EXPECT_EQ(theApp.m_dTime, t0 + 10);
    Press(cb.standard.step, Ids().step, 1);
    h.RunSeconds(5);
    EXPECT_EQ(theApp.m_dTime, t0 + 20);

    Press(cb.standard.reset, Ids().reset, 1);     // RESET in step mode
    EXPECT_EQ(theApp.m_dHold, 10.0);
    EXPECT_TRUE(theApp.m_bResync);
    h.Advance(1);
    h.Tick();
    EXPECT_EQ(app->clock.tc, 0.5);                // the controllers ran at the first step
    h.RunSeconds(5);
    EXPECT_EQ(theApp.m_dTime, 10.0);

    Press(cb.standard.stepMode, Ids().stepMode, 0);
    EXPECT_EQ(theApp.m_dHold, 9e99);
    h.RunSeconds(1);
    EXPECT_GT(theApp.m_dTime, 10.0);
}

TEST_F(PidApp, FeedStepIsCorrectedByBothLoops)
{
    SelectApp();
    h.RunSeconds(2);
    Slide(kSliderDist, 50.0);
    h.RunSeconds(60);                             // about 600 s
    EXPECT_LT(std::fabs(app->meas[0] - 40.0), 1.0);
    EXPECT_LT(std::fabs(app->meas[1] - 45.0), 0.5);
    EXPECT_GT(app->V1, 50.0);
    EXPECT_NE(app->V2, 55.0);
}

TEST_F(PidApp, PiiSetpointStepMovesBothValves)
{
    SelectApp(9);
    EXPECT_STREQ(theApp.m_pszTitle, "PII : Compressor control interactive PID loops");
    EXPECT_EQ(theApp.m_dTrendSpan, 300.0);
    h.RunSeconds(2);
    Slide(kSliderSp1, 50.0);
    h.RunSeconds(30);
    EXPECT_LT(std::fabs(app->meas[0] - 50.0), 1.0);
    EXPECT_NE(app->V1, 50.0);
    EXPECT_NE(app->V2, 55.0);
}

} // namespace

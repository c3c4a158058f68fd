// SCD: the transfer valve's hysteresis, the over-temperature trip, the time-proportioned
// output of V4, the real-plant exchange, the run log after selection and LOG, and a
// screenshot of the operator station.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/multi_loop/MultiLoopFaceplate.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Panel.h"
#include "tests/apps/multi_loop/MultiLoopTestSupport.h"
#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

constexpr int kScdIndex = 5;

cSCD& Scd() { return theApp.m_SCD; }
cMultiLoopPid& Group() { return theApp.m_SCD.m_group; }

void StepTo(double t) { multiloop_test::StepTo(Scd(), t); }

// The measurements SCD never sets itself start at zero with the program.
void ZeroKeptTags()
{
    cSCD& s = Scd();
    for (double* v : {&s.F1, &s.F3, &s.L1, &s.L2, &s.L3, &s.T2, &s.T11, &s.T12, &s.T14, &s.T19, &s.T20, &s.T30,
                      &s.T31})
        *v = 0.0;
    s.m_model.modelOutputs[0] = s.m_model.modelOutputs[1] = 0.0;
}

class ScdTest : public testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("Tank_Response.txt");
        theApp.m_nApp = kScdIndex;
        ZeroKeptTags();
        Scd().Start(false, true);
    }
    ShellHarness h{false};
};

// ---- valve characteristic with hysteresis ----

struct ValveCase {
    const char* name;
    double demand, previous;
    double valve;   // expected position
};

class ValveHysteresis : public testing::TestWithParam<ValveCase> {};

TEST_P(ValveHysteresis, OpeningAndClosingCurves)
{
    const ValveCase& c = GetParam();
    EXPECT_NEAR(ValvePositionForFlow(c.demand, c.previous, 100.0), c.valve, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Scd, ValveHysteresis,
    testing::Values(
        // Rising demand: opening curve F = 1.992 V - 58.96.
        ValveCase{"opening", 60.0, 50.0, (60.0 + 58.96) / 1.992},
        // Falling demand: closing curve F = 1.962 V - 31.05, a wider opening for the same flow.
        ValveCase{"closing", 60.0, 70.0, (60.0 + 31.05) / 1.962},
        // An unchanged demand counts as rising.
        ValveCase{"equalUsesOpening", 60.0, 60.0, (60.0 + 58.96) / 1.992},
        // 140.24 opens the valve fully; more stays at 100, a negative demand closes it.
        ValveCase{"fullyOpen", 140.24, 0.0, 100.0},
        ValveCase{"beyondOpen", 216.0, 33.875, 100.0},
        ValveCase{"closedBelowZero", -40.0, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScdTest, FirstPassOpensTheValveFullyAndTheDemandWindsUp)
{
    StepTo(0.5);
    EXPECT_DOUBLE_EQ(Scd().Fss, 0.5 * ((1.962 * 40.0 - 31.45) + (1.992 * 40.0 - 58.96))) << "33.875 from V1 40";
    StepTo(1.0);   // first control pass: F1 is 0, its setpoint 50
    EXPECT_NEAR(Scd().Fss, 216.38, 0.01);
    EXPECT_DOUBLE_EQ(Scd().V1, 100.0);
    const double demand = Scd().Fss;
    StepTo(3.0);
    EXPECT_GT(Scd().Fss, demand) << "the demand is not clamped";
    EXPECT_DOUBLE_EQ(Scd().V1, 100.0);

    // The first display refresh leaves the setpoint and the valve as the passes left them.
    Scd().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Scd().F1sp, 50.0);
    EXPECT_DOUBLE_EQ(Scd().V1, 100.0);
}

TEST_F(ScdTest, ManualValveEntryGivesTheFlowOfBothCurves)
{
    StepTo(1.0);
    Group().SetLoopMode(kManual, kAutoLocal);   // loop 0 selected
    Scd().UpdateDisplay();
    const double v = 0.6;
    cFaceplateCallbacks<&Group>::OnSetOutput(0, 0, reinterpret_cast<std::intptr_t>(&v), 0);
    Scd().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Scd().V1, 60.0);
    StepTo(2.0);
    EXPECT_NEAR(Scd().Fss, 73.415, 1e-9);
    EXPECT_DOUBLE_EQ(Scd().V1, 60.0);
}

// ---- mode rules over the exclusion matrix ----

std::string Modes() { return multiloop_test::Modes(Group()); }

void Choose(int loop, int position)
{
    Group().SelectLoop(loop);
    Group().RefreshFaceplateValues();
    Group().SetLoopMode(position, kManual);
}

TEST_F(ScdTest, ModeSwitchFollowsTheRowsAsListed)
{
    StepTo(0.5);
    EXPECT_EQ(Modes(), "LMMMMMMMMMMMMMMMMM");
    Choose(2, kAutoLocal);
    Choose(14, kAutoLocal);   // takes 2 out of AUT L, puts its slave 0 into AUT R
    EXPECT_EQ(Modes(), "RMMMMMMMMMMMMMLMMM");
    Choose(0, kManual);       // AUT R: refused
    Choose(3, kAutoRemote);   // never entered from the switch
    EXPECT_EQ(Modes(), "RMMMMMMMMMMMMMLMMM");
    Choose(14, kManual);      // the master's slave drops to MAN
    EXPECT_EQ(Modes(), "MMMMMMMMMMMMMMMMMM");

    // Row 5 is empty: loops 5 and 9 then both drive V4, and loop 9, written last, stands.
    Choose(9, kAutoLocal);
    Choose(5, kAutoLocal);
    EXPECT_EQ(Modes(), "MMMMMLMMMLMMMMMMMM");
    cSCD& s = Scd();
    s.T14sp = 40.0;   // loop 5 asks for heat
    s.T31sp = 0.0;    // loop 9 is content at T31 = 0
    StepTo(theApp.m_dTime + 5.0);
    EXPECT_DOUBLE_EQ(s.V4, 0.0);
    EXPECT_GT(Group().outNow[5], 0.0) << "loop 5 computes from the valve as loop 9 left it";
    EXPECT_LT(Group().outNow[5], 100.0) << "and does not wind up";
    Choose(9, kAutoLocal);    // row 9 takes loop 5 (and 6) out of AUT L
    EXPECT_EQ(Modes(), "MMMMMMMMMLMMMMMMMM");
}

// ---- over-temperature trip ----

struct TripCase {
    const char* name;
    double cSCD::*temperature;
    double value;
    bool trips;
};

class OverTemperatureTrip : public ScdTest, public testing::WithParamInterface<TripCase> {};

TEST_P(OverTemperatureTrip, ClosesV4WhileAboveTheLimit)
{
    const TripCase& c = GetParam();
    cSCD& s = Scd();
    // Loop 5 (T14 on V4) in AUT L, far below its setpoint: it opens V4 at every pass.
    Group().SelectLoop(5);
    Group().RefreshFaceplateValues();
    Group().SetLoopMode(kAutoLocal, kManual);
    s.T14sp = 50.0;
    s.T14 = 20.0;
    StepTo(3.0);
    ASSERT_GT(s.V4, 0.0);

    if (c.temperature == &cSCD::T14)
        s.T14sp = 90.0;   // still asks for heat above the limit
    s.*c.temperature = c.value;
    Group().faceplateRefresh = false;
    StepTo(theApp.m_dTime + 1.0);
    EXPECT_EQ(s.V4 == 0.0, c.trips);
    EXPECT_EQ(Group().faceplateRefresh, c.trips);
    StepTo(theApp.m_dTime + 1.0);
    EXPECT_EQ(s.V4 == 0.0, c.trips) << "zeroed again at the end of every pass";
    EXPECT_TRUE(Group().autoLocal[5]) << "no loop leaves its mode";

    // No memory: once the temperature is back at the limit, loop 5 drives V4 again.
    s.*c.temperature = 65.0;
    StepTo(theApp.m_dTime + 1.0);
    EXPECT_GT(s.V4, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Scd, OverTemperatureTrip,
    testing::Values(TripCase{"T12AtLimit", &cSCD::T12, 65.0, false},
                    TripCase{"T12Above", &cSCD::T12, 65.01, true},
                    TripCase{"T14Above", &cSCD::T14, 65.01, true},
                    TripCase{"T19Above", &cSCD::T19, 70.0, true},
                    TripCase{"T20Above", &cSCD::T20, 65.01, true},
                    TripCase{"T30Above", &cSCD::T30, 65.01, true},
                    TripCase{"T31Above", &cSCD::T31, 65.01, true},
                    TripCase{"T11NotWatched", &cSCD::T11, 90.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- time-proportioned output of V4 ----

struct OutputRun {
    bool on;
    double start, end;
};

// Exchanges every 3 s (SCD's I/O interval) for `seconds`; the on and off runs.
std::vector<OutputRun> Runs(cTimeProportionedOutput& tp, double duty, double from, double seconds, int* onCount)
{
    std::vector<OutputRun> runs;
    *onCount = 0;
    for (double t = from; t < from + seconds; t += 3.0) {
        tp.Advance(t, duty);
        *onCount += tp.tpOn ? 1 : 0;
        if (runs.empty() || runs.back().on != tp.tpOn)
            runs.push_back({tp.tpOn, t, t});
        runs.back().end = t;
    }
    return runs;
}

TEST(ScdTimeProportioned, DutyCycleWithMinimumOnAndOffTimes)
{
    struct Case {
        double duty, fraction;
    };
    for (const Case c : {Case{0.5, 0.5}, Case{0.25, 0.25}, Case{0.8, 0.8}}) {
        cTimeProportionedOutput tp;
        int on = 0;
        const int exchanges = 1000;
        const std::vector<OutputRun> runs = Runs(tp, c.duty, 3.0, 3.0 * exchanges, &on);
        EXPECT_NEAR(static_cast<double>(on) / exchanges, c.fraction, 0.02) << "duty " << c.duty;
        ASSERT_GT(runs.size(), 20u);
        // Every run except the first and the last: the output switched after more than 8 s.
        for (std::size_t i = 1; i + 1 < runs.size(); ++i)
            EXPECT_GT(runs[i + 1].start - runs[i].start, 8.0) << "duty " << c.duty << " run " << i;
    }
}

TEST(ScdTimeProportioned, OffAndOnStayOnceDemandEnds)
{
    cTimeProportionedOutput tp;
    int on = 0;
    Runs(tp, 1.0, 3.0, 9.0, &on);   // exchanges at 3, 6, 9: on at 9
    ASSERT_TRUE(tp.tpOn);
    const double onTime = tp.tpOnTime;
    // V4 at 0: off once the on-count has passed the demand and more than 8 s after
    // switching on, then off for good.
    std::vector<OutputRun> runs = Runs(tp, 0.0, 12.0, 300.0, &on);
    EXPECT_FALSE(tp.tpOn);
    EXPECT_GT(tp.tpOffTime - onTime, 8.0);
    EXPECT_LE(tp.tpOffTime - onTime, 15.0);
    EXPECT_EQ(runs.size(), 2u);

    cTimeProportionedOutput full;
    runs = Runs(full, 1.0, 3.0, 300.0, &on);
    EXPECT_EQ(runs.size(), 2u) << "off until 8 s have passed, then on for good";
    EXPECT_TRUE(runs.back().on);
}

// ---- trend channels and readouts ----

TEST_F(ScdTest, TrendsCarryEveryTagButVT12AndTheFaceplateReadsInRangeUnits)
{
    StepTo(1.0);
    cSCD& s = Scd();
    s.VT31 = 12.0;
    s.VT12 = 77.0;
    s.UpdateTrends();
    const double* t = s.trendRecord;
    EXPECT_DOUBLE_EQ(t[0], s.F1);
    EXPECT_DOUBLE_EQ(t[18], s.V1);
    EXPECT_DOUBLE_EQ(t[23], s.Fss);
    EXPECT_DOUBLE_EQ(t[30], 12.0) << "VT31, the channel without a legend";
    EXPECT_DOUBLE_EQ(t[31], 0.0) << "never written";
    for (int c = 0; c < cSCD::kTrendRecord; ++c) EXPECT_NE(t[c], 77.0) << "VT12 is not trended";

    s.UpdateDisplay();
    const double* r = s.readoutRecord;
    EXPECT_DOUBLE_EQ(r[1], 0.0) << "loop numbers shown from 0";
    EXPECT_NEAR(r[13], s.Fss, 1e-9) << "fraction x range of loop 0's output";
    EXPECT_NEAR(r[15], 50.0, 1e-9);
}

// ---- real-plant exchange ----

TEST_F(ScdTest, ExchangeScalesTheThreeInputsAndFiltersSlowly)
{
    CKestrelApp& a = theApp;
    cSCD& s = Scd();
    a.m_bFileIO = true;   // the inputs stay as set here
    a.m_bIOIdle = true;
    s.F3 = 10.0;
    s.ExchangeIO();   // first exchange after configuration: raw values
    EXPECT_DOUBLE_EQ(s.F1, 2.0);
    EXPECT_DOUBLE_EQ(s.L1, 127.2);
    EXPECT_DOUBLE_EQ(s.L2, -26.56);
    EXPECT_DOUBLE_EQ(s.F3, 0.0);
    EXPECT_EQ(a.m_nFileInputs, 16);
    EXPECT_EQ(a.m_nFileOutputs, 8);
    EXPECT_DOUBLE_EQ(a.m_dOut[0], 0.4);   // V1 40
    EXPECT_DOUBLE_EQ(a.m_dOut[1], 0.5);   // V11 50
    EXPECT_DOUBLE_EQ(a.m_dOut[3], 1.0);   // 1 - V3
    EXPECT_DOUBLE_EQ(a.m_dOut[4], 1.0);
    EXPECT_DOUBLE_EQ(a.m_dOut[6], 1.0) << "on/off output off";
    EXPECT_DOUBLE_EQ(a.m_dOut[7], 1.0);   // 1 - VT12

    a.m_bIOIdle = false;
    s.F3 = 10.0;
    a.m_dIn[9] = 0.5;
    s.ExchangeIO();
    EXPECT_NEAR(s.F1, 0.95 * 2.0 + 0.05 * 52.0, 1e-12);
    EXPECT_DOUBLE_EQ(s.F3, 5.0) << "F3 halves towards its raw 0";
    a.m_bFilter = false;
    s.ExchangeIO();
    EXPECT_DOUBLE_EQ(s.F1, 52.0);
}

// ---- run log after selection and LOG ----

class ScdShell : public testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("Tank_Response.txt");
        ShellHarness::CopyData("SCD_04.wmf");
        ZeroKeptTags();
        h.Select(kScdIndex);
    }
    ShellHarness h;
};

TEST_F(ScdShell, RunLogHeaderAndLineAfterSelectionAndLog)
{
    cSCD& s = Scd();
    StandardOnLog(s.m_hPanel, s.m_ids.log, 1, cSCD::kNormalColour);
    ASSERT_TRUE(theApp.m_bLogging);
    h.Tick();   // first step at t = 0.5 writes the first line
    EXPECT_DOUBLE_EQ(s.F1sp, 50.0) << "the first refresh keeps the setpoint";
    EXPECT_DOUBLE_EQ(s.V1, 40.0);
    theApp.CloseRunLog();

    const std::vector<std::string> lines = ShellHarness::ReadLines(h.LogName());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "   h    m     s   t_elapsed[s]  F01      F01sp   L01      L01_sp   L02     L02_sp   V01     "
                        "V01_SIG   V11      Fss");
    // F1 F1sp L1 L1sp L2 L2sp V1 Fss V11, and Fss again under its own name.
    EXPECT_EQ(lines[1], "  10     0     0         1     0.00    50.00     0.00    50.00     0.00     0.00    40.00"
                        "    33.88    50.00    33.88");
    EXPECT_EQ(lines[1].size(), 26u + 10u * 9u);
}

TEST_F(ScdShell, ScreenshotWithEveryControlInPlace)
{
    multiloop_test::ShowAtReferenceSize(theApp.m_hPage);
    h.RunSeconds(30);

    const cSCD& s = Scd();
    const cMultiLoopPid& g = s.m_group;
    const PanelHandle panel = s.m_hPanel;
    const std::filesystem::path out = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "scd_panel.png";
    multiloop_test::SaveScreenshot(theApp.m_hPage, out.string());

    std::vector<int> ids = multiloop_test::FaceplateIds(g);
    ids.insert(ids.end(), {s.m_ids.trendSpan, s.m_ids.logInterval, s.m_ids.reset, s.m_ids.exit, s.m_ids.log,
                           s.m_ids.noFilter});
    multiloop_test::ExpectNoOverlaps(panel, ids);
    EXPECT_EQ(s.m_ids.speed, 0);
    EXPECT_EQ(s.m_ids.source, 0);
    EXPECT_EQ(GetControlState(panel, g.idMode), kAutoLocal) << "loop 0 in AUT L";
}

} // namespace

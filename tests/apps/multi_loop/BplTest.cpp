// BPL: the cascades' setpoint arithmetic and trims under ENTRY f/b, the closed loops on
// the boiler model, the faceplate entries, the run log and the real-plant exchange.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/ShellHarness.h"
#include "apps/multi_loop/MultiLoopFaceplate.h"
#include "tests/apps/multi_loop/MultiLoopTestSupport.h"

namespace {

using shelltest::ShellHarness;

// Written to theApp.m_nApp before each Start; the recovery test's table gives BPL the same index.
constexpr int kBplIndex = 16;

// Accessors for the global application's BPL object and its loop group, so every test reads and
// writes the one shared instance.
cBPL& Bpl() { return theApp.m_BPL; }
// Instantiating the faceplate callbacks on this function makes every Faceplate::On... call act on
// BPL's group.
cMultiLoopPid& Group() { return theApp.m_BPL.m_group; }
using Faceplate = cFaceplateCallbacks<&Group>;

void StepTo(double t) { multiloop_test::StepTo(Bpl(), t); }

// The callbacks take an entry as an integer, so a test passes the address of a local double that
// lives through the call; 0.75 arrives as 75 on the pressure setpoint below.
std::intptr_t Value(const double& v) { return reinterpret_cast<std::intptr_t>(&v); }

class BplEntry : public testing::Test {
protected:
    void SetUp() override
    {
        // The response data is copied into place before Start.
        ShellHarness::CopyData("Boiler_Response.txt");
        theApp.m_nApp = kBplIndex;
        Bpl().Start(false, true);
        // Model feedback off and entry feedback on after Start, so measurements keep the values
        // the tests write; the level stays put while the feed-water setpoint moves.
        theApp.m_bModelFb = false;
        theApp.m_bEntryFb = true;
        StepTo(2.0);   // first step, then two passes
    }
    // A member, so the harness is built with the fixture before SetUp runs and destroyed after the
    // test.
    ShellHarness h{false};
};

// One letter per loop: L is AUTO L, R is AUTO R, M is MANUAL.
std::string Modes() { return multiloop_test::Modes(Group()); }

TEST_F(BplEntry, SelectionResolvesCascadesAndSetpoints)
{
    // The three slave flow loops 0..2 run in AUTO R under their masters 3..5 in AUTO L.
    EXPECT_EQ(Modes(), "RRRLLL");
    cBPL& b = Bpl();
    EXPECT_DOUBLE_EQ(b.Fbfwsp, b.Fsteam + b.F_bfw_TRIM);
    EXPECT_DOUBLE_EQ(b.Fair_sp, b.Rairfuel_sp * b.Ffuel + b.F_air_TRIM);
    EXPECT_DOUBLE_EQ(b.Ffuelsp, Group().outNow[cBPL::kPressure]) << "the pressure loop's output is the fuel setpoint";
}

TEST_F(BplEntry, SteamFlowFeedsTheFeedWaterSetpointAtTheNextPass)
{
    cBPL& b = Bpl();
    const double level = b.Lboiler;
    const double before = b.Fbfwsp;
    b.Fsteam = 70.0;                       // the steam-flow slider
    // Half a time unit moves the clock by a step but reaches no controller pass, so the setpoint
    // must not change yet.
    StepTo(theApp.m_dTime + 0.5);          // a step without a pass
    EXPECT_DOUBLE_EQ(b.Fbfwsp, before);
    StepTo(theApp.m_dTime + 0.5);          // the next pass
    EXPECT_NEAR(b.Fbfwsp, 70.0 + b.F_bfw_TRIM, 1e-9);
    // The setpoint starts at 55 with a zero trim, so the slider move from 55 to 70 shows up as 70
    // - 55 = 15.
    EXPECT_NEAR(b.Fbfwsp - before, 15.0, 1e-6) << "feed-forward, before the level has moved";
    // Under entry feedback the level keeps its entered value.
    EXPECT_DOUBLE_EQ(b.Lboiler, level);
}

struct AirCase {
    const char* name;
    // expected is the ratio demand after the top and bottom limits, before the trim is added.
    double ratio, fuel, top, bottom, expected;
};

// The BplEntry fixture with one AirCase per instance.
class AirLimits : public BplEntry, public testing::WithParamInterface<AirCase> {};

TEST_P(AirLimits, RatioDemandHeldBetweenBottomAndTop)
{
    const AirCase& c = GetParam();
    cBPL& b = Bpl();
    b.Rairfuel_sp = c.ratio;
    b.Ffuel = c.fuel;                      // entered measurement
    b.F_air_TOP = c.top;
    b.F_air_BOT = c.bottom;
    StepTo(theApp.m_dTime + 1.0);
    // The trim is added after the limits, so it is added to expected here rather than folded into
    // it.
    EXPECT_NEAR(b.Fair_sp, c.expected + b.F_air_TRIM, 1e-9);
}

// Traces: 1.2 x 40 = 48 is inside 10..90; 1.5 x 60 = 90 is cut to the top 80; 0.5 x 20 = 10 is
// raised to the bottom 30; 1.0 x 45 = 45 with top 40 and bottom 60 gives 60, so the bottom is
// applied last.
INSTANTIATE_TEST_SUITE_P(
    Bpl, AirLimits,
    testing::Values(AirCase{"withinLimits", 1.2, 40.0, 90.0, 10.0, 48.0},
                    AirCase{"atTop", 1.5, 60.0, 80.0, 10.0, 80.0},
                    AirCase{"atBottom", 0.5, 20.0, 90.0, 30.0, 30.0},
                    AirCase{"bottomAboveTopWins", 1.0, 45.0, 40.0, 60.0, 60.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BplEntry, LevelAndOxygenTrimsMoveTheFlowSetpoints)
{
    cBPL& b = Bpl();
    b.Lboiler = 50.0;   // below its setpoint 60: more feed water
    b.Ao2 = 4.0;        // below its setpoint 5: more air
    // Twenty time units give the level and oxygen loops enough passes to build a positive trim.
    StepTo(theApp.m_dTime + 20.0);
    EXPECT_GT(b.F_bfw_TRIM, 0.0);
    EXPECT_GT(b.F_air_TRIM, 0.0);
    // The trims are captured now because the next pass recomputes them, while the setpoints use
    // the ones already computed.
    const double trimBfw = b.F_bfw_TRIM, trimAir = b.F_air_TRIM;
    StepTo(theApp.m_dTime + 1.0);
    // The trims computed in one pass reach the setpoints in the next.
    EXPECT_NEAR(b.Fbfwsp, b.Fsteam + trimBfw, 1e-9);
    EXPECT_NEAR(b.Fair_sp, b.Rairfuel_sp * b.Ffuel + trimAir, 1e-9);
}

TEST_F(BplEntry, OxygenToManualHoldsTheAirSetpoint)
{
    cBPL& b = Bpl();
    b.Ao2 = 4.0;
    StepTo(theApp.m_dTime + 10.0);
    // SelectLoop and RefreshFaceplateValues come first because SetLoopMode acts on the selected
    // loop through the faceplate's copy of its flags.
    Group().SelectLoop(cBPL::kOxygen);
    Group().RefreshFaceplateValues();
    Group().SetLoopMode(kManual, kAutoLocal);
    // MANUAL on the oxygen master (5) drops its AUTO R air slave (2) to MANUAL under BPL's rules.
    EXPECT_EQ(Modes(), "RRMLLM");
    const double held = b.Fair_sp, damper = b.Vair;
    // A new fuel flow would change the ratio demand if the air loop still computed it.
    b.Ffuel = 60.0;
    StepTo(theApp.m_dTime + 5.0);
    EXPECT_DOUBLE_EQ(b.Fair_sp, held);
    EXPECT_DOUBLE_EQ(b.Vair, damper);
    EXPECT_DOUBLE_EQ(Group().outNow[cBPL::kOxygen], 0.0) << "the faceplate shows 0 for the oxygen output";
}

TEST_F(BplEntry, LevelReturnsToAutoWithoutABump)
{
    cBPL& b = Bpl();
    Group().SelectLoop(cBPL::kLevel);
    Group().RefreshFaceplateValues();
    Group().SetLoopMode(kManual, kAutoLocal);
    b.Fsteam = 65.0;                       // load changes while the level is in MANUAL
    StepTo(theApp.m_dTime + 5.0);
    const double held = b.Fbfwsp;
    // While in MANUAL the level output tracks the feed-water setpoint minus the steam flow, so the
    // return to AUTO starts from the output already in use.
    EXPECT_NEAR(Group().outNow[cBPL::kLevel], held - b.Fsteam, 1e-12);
    Group().RefreshFaceplateValues();
    Group().SetLoopMode(kAutoLocal, kManual);
    StepTo(theApp.m_dTime + 2.0);
    EXPECT_NEAR(b.Fbfwsp, held, 0.01) << "level at its setpoint: the feed-water setpoint stays";
}

// ---- the boiler model under the six loops ----

TEST(BplModel, LoopsHoldTheirSetpointsThroughASteamStep)
{
    ShellHarness h(false);
    ShellHarness::CopyData("Boiler_Response.txt");
    theApp.m_nApp = kBplIndex;
    cBPL& b = Bpl();
    b.Start(false, true);
    // The loops settle for 100 time units before the steam flow steps from 55 to 65.
    StepTo(100.0);
    b.Fsteam = 65.0;
    StepTo(1500.0);
    EXPECT_NEAR(b.Fbfw, 65.0, 0.5) << "feed water follows the steam";
    // 60, 70 and 5 are the level, pressure and oxygen setpoints.
    EXPECT_NEAR(b.Lboiler, 60.0, 1.0);
    EXPECT_NEAR(b.Pboiler, 70.0, 1.0);
    EXPECT_NEAR(b.Ao2, 5.0, 0.1);
    EXPECT_GT(b.Ffuel, 50.0) << "more steam needs more fuel";
}

// ---- faceplate entries through the callbacks, applied at the next display refresh ----

class BplFaceplate : public BplEntry {
protected:
    void Select(int k)
    {
        Group().SelectLoop(k);
        Bpl().UpdateDisplay();   // the faceplate follows the selection at the next tick
    }
};

TEST_F(BplFaceplate, SetpointEntryAppliedAtTheNextRefresh)
{
    Select(cBPL::kPressure);
    const double v = 0.75;
    // The entry is only recorded here; it reaches the loop at the next UpdateDisplay.
    Faceplate::OnSetSP(0, 0, Value(v), 0);
    EXPECT_DOUBLE_EQ(Bpl().Pblr_sp, 70.0) << "recorded only";
    Bpl().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Bpl().Pblr_sp, 75.0);
}

TEST_F(BplFaceplate, EntriesRefusedInTheWrongMode)
{
    const double v = 0.9;
    // The feed-water loop's setpoint is 55 (steam 55 plus a zero trim) and its valve is not 90, so
    // neither refused entry can have landed.
    Select(cBPL::kFeedWater);                      // AUTO R: setpoint from the level loop
    Faceplate::OnSetSP(0, 0, Value(v), 0);
    Faceplate::OnSetOutput(0, 0, Value(v), 0);
    Bpl().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Bpl().Fbfwsp, 55.0);
    EXPECT_NE(Bpl().Vbfw, 90.0);

    // The pressure loop's output is the fuel setpoint, so an output entry that landed would move
    // Ffuelsp.
    Select(cBPL::kPressure);                       // AUTO L: no output entry
    const double fuel = Bpl().Ffuelsp;
    Faceplate::OnSetOutput(0, 0, Value(v), 0);
    Bpl().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Bpl().Ffuelsp, fuel);
}

TEST_F(BplFaceplate, OutputEntryInManual)
{
    Select(cBPL::kOxygen);
    Faceplate::OnLoopMode(0, 0, kManual, kAutoLocal);   // the air loop drops to MANUAL with it
    Select(cBPL::kAir);
    const double v = 0.42;
    // 0.42 lands as 42 on the air valve once the display refreshes.
    Faceplate::OnSetOutput(0, 0, Value(v), 0);
    Bpl().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Bpl().Vair, 42.0);
    // Three time units of passes leave a MANUAL output untouched.
    StepTo(theApp.m_dTime + 3.0);
    EXPECT_DOUBLE_EQ(Bpl().Vair, 42.0) << "a manual output stays where it was put";
}

TEST_F(BplFaceplate, MeasurementEntryOnlyUnderEntryFeedback)
{
    Select(cBPL::kLevel);
    // Both flags are switched so model feedback rules and the PV entry is refused.
    theApp.m_bEntryFb = false;
    theApp.m_bModelFb = true;
    const double v = 0.3;
    Faceplate::OnSetPV(0, 0, Value(v), 0);
    Bpl().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Bpl().Lboiler, 60.0) << "refused outside ENTRY f/b";
    theApp.m_bEntryFb = true;
    theApp.m_bModelFb = false;
    Faceplate::OnSetPV(0, 0, Value(v), 0);
    // Under entry feedback the entry is still only recorded until the next refresh.
    EXPECT_DOUBLE_EQ(Bpl().Lboiler, 60.0);
    Bpl().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Bpl().Lboiler, 30.0);
    // The group's copy of the measurement is updated with the process variable.
    EXPECT_DOUBLE_EQ(Group().pvNow[cBPL::kLevel], 30.0);
}

TEST_F(BplFaceplate, PendingEntryStaysWithItsLoop)
{
    // Selection puts loop 1's start values pending; the PV waits for ENTRY f/b. Under
    // MODEL f/b the user selects the pressure loop, then switches to ENTRY f/b.
    theApp.m_bEntryFb = false;
    theApp.m_bModelFb = true;
    // Start runs under model feedback; entry feedback is cleared again afterwards so it is off
    // from the first step.
    Bpl().Start(false, true);
    theApp.m_bEntryFb = false;
    StepTo(2.0);
    Select(cBPL::kPressure);
    theApp.m_bModelFb = false;
    theApp.m_bEntryFb = true;
    const double pressure = Bpl().Pboiler;
    Bpl().UpdateDisplay();
    EXPECT_DOUBLE_EQ(Bpl().Pboiler, pressure) << "loop 1's pending value never lands on loop 5";
    // The feed-water measurement also keeps its value of 55.
    EXPECT_DOUBLE_EQ(Bpl().Fbfw, 55.0);
}

TEST_F(BplFaceplate, TuningsActAtTheNextStep)
{
    Select(cBPL::kPressure);
    const double kc = 2.5, ti = 40.0;
    Faceplate::OnSetKc(0, 0, Value(kc), 0);
    Faceplate::OnSetTi(0, 0, Value(ti), 0);
    // The faceplate writes the group's tuning array at once; the loop's own coefficients are
    // copied from it at the next step.
    EXPECT_DOUBLE_EQ(Group().Kc[cBPL::kPressure], 2.5);
    EXPECT_DOUBLE_EQ(Group().loops[cBPL::kPressure].Kc, 1.0) << "coefficients change at the next Step";
    // Half a time unit is enough because the copy happens at a step, not at a pass.
    StepTo(theApp.m_dTime + 0.5);
    EXPECT_DOUBLE_EQ(Group().loops[cBPL::kPressure].Kc, 2.5);
    EXPECT_DOUBLE_EQ(Group().loops[cBPL::kPressure].Ti, 40.0);
    // A derivative mode of 1 sets derivative on error for the selected loop.
    Faceplate::OnDerivMode(0, 0, 1, 0);
    EXPECT_TRUE(Group().derivOnError[cBPL::kPressure]);
}

TEST_F(BplFaceplate, SelectedLoopBlinksOncePerWallSecond)
{
    Select(cBPL::kFuel);
    cMultiLoopPid& g = Group();
    const wall_time_t t0 = ClockNow() + 10;
    g.RefreshFaceplate(true, t0);
    const bool phase = g.blinkPhase;
    // The phase changes only when the wall second changes; two changes bring it back, so t0 + 2
    // matches t0.
    g.RefreshFaceplate(true, t0);      // same second: no change
    EXPECT_EQ(g.blinkPhase, phase);
    g.RefreshFaceplate(true, t0 + 1);
    EXPECT_NE(g.blinkPhase, phase);
    g.RefreshFaceplate(true, t0 + 2);
    EXPECT_EQ(g.blinkPhase, phase);
}

// ---- trend channels and readouts ----

TEST_F(BplEntry, TrendsScaleTheTrimsOxygenAndRatiosReadoutsShowThemUnscaled)
{
    cBPL& b = Bpl();
    // A trim is plotted offset by 50 (0 gives 50, -3 gives 47), oxygen and the ratio setpoint are
    // multiplied by 10 (4.2 gives 42, 1.5 gives 15), and valves and steam flow are plotted as they
    // are.
    b.F_bfw_TRIM = 0.0;
    b.F_air_TRIM = -3.0;
    b.Ao2 = 4.2;
    b.Rairfuel_sp = 1.5;
    b.UpdateTrends();
    const double* t = b.trendRecord;
    EXPECT_DOUBLE_EQ(t[10], 50.0) << "a zero trim plots at 50";
    EXPECT_DOUBLE_EQ(t[11], 47.0);
    EXPECT_DOUBLE_EQ(t[12], 42.0) << "oxygen x 10";
    EXPECT_DOUBLE_EQ(t[15], 15.0) << "ratio setpoint x 10";
    EXPECT_DOUBLE_EQ(t[18], b.Vbfw);
    EXPECT_DOUBLE_EQ(t[21], b.Fsteam);

    b.UpdateDisplay();
    const double* r = b.readoutRecord;
    // Readout 1 holds the selected loop's label as a number.
    EXPECT_DOUBLE_EQ(r[1], 1.0) << "loop \"1\" selected";
    EXPECT_DOUBLE_EQ(r[21], 4.2);
    EXPECT_DOUBLE_EQ(r[24], 1.5);
    EXPECT_DOUBLE_EQ(r[26], -3.0);
    EXPECT_DOUBLE_EQ(r[27], 1.5 * b.Ffuel) << "ratio air demand";
    EXPECT_DOUBLE_EQ(r[28], 1.5 * b.Ffuel - 3.0) << "trimmed air demand";
}

// ---- run log ----

std::vector<std::string> Words(const std::string& s)
{
    // Splits on whitespace, so column counts do not depend on the padding.
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

TEST_F(BplEntry, RunLogHeaderAndLine)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Bpl().PrintHeader(f);
    // The clock fields fill the first three columns of the line.
    theApp.m_nClockHour = 10, theApp.m_nClockMinute = 5, theApp.m_nClockSecond = 7;
    Bpl().PrintLine(f);
    std::rewind(f);
    char buf[1024];
    ASSERT_TRUE(std::fgets(buf, sizeof buf, f));
    const std::string header = buf;
    ASSERT_TRUE(std::fgets(buf, sizeof buf, f));
    const std::string line = buf;
    std::fclose(f);

    const std::vector<std::string> names = Words(header);
    // Four leading columns (hour, minute, second, elapsed seconds) and then the 17 variables.
    ASSERT_EQ(names.size(), 4u + 17u);
    EXPECT_EQ(names[3], "t_elapsed[s]");
    EXPECT_EQ(names[4], "Fbfw");
    EXPECT_EQ(names[18], "Vair");
    EXPECT_EQ(names[19], "Fsteam");
    EXPECT_EQ(names[20], "Rairfuel");

    ASSERT_EQ(line.back(), '\n');
    // Widths: 4 for the hour, a space and 4 for the minute, a space and 4 for the second, a space
    // and 8 for the elapsed time, so 23 characters; then 17 fields of 8 and the newline.
    EXPECT_EQ(line.size(), 4 + 1 + 4 + 1 + 4 + 1 + 8 + 17 * 8 + 1u) << line;
    const std::vector<std::string> v = Words(line);
    ASSERT_EQ(v.size(), 4u + 17u);
    EXPECT_EQ(line.substr(0, 23), "  10    5    7        2");
    // Variable 14 sits under header word 4 + 14 = 18, Vair; variable 15 sits under Fsteam.
    EXPECT_EQ(line.substr(23 + 14 * 8, 8), "   30.00") << "Vair under Vair";
    EXPECT_EQ(line.substr(23 + 15 * 8, 8), "   55.00") << "Fsteam under Fsteam";
}

// ---- real-plant exchange ----

TEST_F(BplEntry, FileExchangeCarriesTheValves)
{
    CKestrelApp& a = theApp;
    // Plant feedback with file exchange; the I/O is not idle.
    a.m_bModelFb = a.m_bEntryFb = false;
    a.m_bPlantFb = true;
    a.m_bFileIO = true;
    a.m_bIOIdle = false;
    // Inputs 0.1 to 0.6 in slots 0..5.
    for (int i = 0; i < 6; ++i) a.m_dIn[i] = 0.1 * (i + 1);
    Bpl().ExchangeIO();
    EXPECT_EQ(a.m_nFileInputs, 6);
    EXPECT_EQ(a.m_nFileOutputs, 3);
    cBPL& b = Bpl();
    // Measurements from input slots 0..5 (the filter blends 0.5 with the old value).
    EXPECT_NEAR(b.Ao2, 0.5 * 5.0 + 0.5 * 6.0, 1e-12);
    // Valves go out as fractions of 100 in slots 4..6.
    EXPECT_NEAR(a.m_dOut[4], b.Vbfw / 100.0, 1e-12);
    EXPECT_NEAR(a.m_dOut[5], b.Vfuel / 100.0, 1e-12);
    EXPECT_NEAR(a.m_dOut[6], b.Vair / 100.0, 1e-12);

    WriteFileOutputs(a.m_dOut, a.m_nFileOutputs);
    // Each output becomes a "%f" line, written in the order feed water, fuel, air.
    const std::vector<std::string> lines = ShellHarness::ReadLines("FileOutput.txt");
    ASSERT_EQ(lines.size(), 3u);
    char expect[32];
    std::snprintf(expect, sizeof expect, "%f", b.Vbfw / 100.0);
    EXPECT_EQ(lines[0], expect);
    std::snprintf(expect, sizeof expect, "%f", b.Vfuel / 100.0);
    EXPECT_EQ(lines[1], expect);
    std::snprintf(expect, sizeof expect, "%f", b.Vair / 100.0);
    EXPECT_EQ(lines[2], expect);

    // With the boards, slots 0..2 stay at zero.
    a.m_bFileIO = false;
    // Board exchange: the valves still go to slots 4..6.
    Bpl().ExchangeIO();
    EXPECT_EQ(a.m_dOut[0], 0.0);
    EXPECT_EQ(a.m_dOut[1], 0.0);
    EXPECT_EQ(a.m_dOut[2], 0.0);
    EXPECT_NEAR(a.m_dOut[6], b.Vair / 100.0, 1e-12);
}

} // namespace

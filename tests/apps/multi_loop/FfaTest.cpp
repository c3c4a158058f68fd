// FFA: the cross-limiting selects and the fuel-valve high select as tables, the override on
// the running loops, the cascade modes, and a screenshot of the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/multi_loop/MultiLoopFaceplate.h"
#include "platform/display/Panel.h"
#include "tests/apps/multi_loop/MultiLoopTestSupport.h"
#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

constexpr int kFfaIndex = 17;

cFFA& Ffa() { return theApp.m_FFA; }
cMultiLoopPid& Group() { return theApp.m_FFA.m_group; }
using Faceplate = cFaceplateCallbacks<&Group>;

void StepTo(double t) { multiloop_test::StepTo(Ffa(), t); }

// Modes one letter per loop: L AUTO L, R AUTO R, M MANUAL.
std::string Modes() { return multiloop_test::Modes(Group()); }
void SetModes(const char* m) { multiloop_test::SetModes(Group(), m); }

class FfaTest : public testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("Furnace_Response.txt");
        theApp.m_nApp = kFfaIndex;
        Ffa().Start(false, true);
        theApp.m_bModelFb = false;   // measurements as entered
        theApp.m_bEntryFb = true;
        StepTo(2.0);
    }
    ShellHarness h{false};
};

// ---- cross-limiting: measurements and fuel required in, setpoints out ----

struct LimitCase {
    const char* name;
    const char* modes;
    double reqd, fuel, air, ratio;
    double fuelSp, airSp;   // expected
};

class CrossLimits : public FfaTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(CrossLimits, FuelFollowsAirUpAndAirFollowsFuelDown)
{
    const LimitCase& c = GetParam();
    cFFA& f = Ffa();
    SetModes(c.modes);
    f.Ffuelsp = f.Fair_sp = -1.0;   // unchanged unless the temperature loop is in AUTO L
    f.Fuel_reqd = c.reqd;
    f.Ffuel = c.fuel;
    f.Fair = c.air;
    f.Rairfuel_sp = c.ratio;
    f.SetCascadeSetpoints();
    EXPECT_NEAR(f.Ffuelsp, c.fuelSp, 1e-4);
    EXPECT_NEAR(f.Fair_sp, c.airSp, 1e-9);
    EXPECT_NEAR(f.Fuel_high, c.reqd > c.fuel ? c.reqd : c.fuel, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Ffa, CrossLimits,
    testing::Values(
        // More fuel required: the air setpoint rises at once, the fuel only to what the air burns.
        LimitCase{"reqdUpFuelHeldByAir", "RRLL", 55.0, 45.0, 45.0, 1.0, 45.0, 55.0},
        // Less fuel required: the fuel setpoint falls at once, the air stays for the fuel burning.
        LimitCase{"reqdDownAirHeldByFuel", "RRLL", 35.0, 45.0, 45.0, 1.0, 35.0, 45.0},
        // Ratio 1.5: 45 of air burns 30 of fuel; the air demand is the larger fuel x 1.5.
        LimitCase{"ratio", "RRLL", 40.0, 30.0, 45.0, 1.5, 30.0, 60.0},
        // Demands above the span are limited to 100.
        LimitCase{"limitedToSpan", "RRLL", 90.0, 80.0, 100.0, 2.0, 50.0, 100.0},
        // Ratio 0: no limit on the fuel, no air.
        LimitCase{"ratioZero", "RRLL", 50.0, 45.0, 45.0, 0.0, 50.0, 0.0},
        // Temperature not in AUTO L: the setpoints are left alone.
        LimitCase{"temperatureManual", "LLLM", 55.0, 45.0, 45.0, 1.0, -1.0, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- fuel-valve select: demands in, valve and demands out ----

struct ValveCase {
    const char* name;
    const char* modes;
    double flowDemand, pressureDemand;
    double valve, flowAfter, pressureAfter;   // expected
};

class ValveSelect : public FfaTest, public testing::WithParamInterface<ValveCase> {};

TEST_P(ValveSelect, HighSelectOrTheLoopInAutoL)
{
    const ValveCase& c = GetParam();
    cFFA& f = Ffa();
    SetModes(c.modes);
    f.Vfuel = 40.0;
    f.V_fuel_F = c.flowDemand;
    f.V_fuel_P = c.pressureDemand;
    f.SelectFuelValve();
    EXPECT_DOUBLE_EQ(f.Vfuel, c.valve);
    EXPECT_DOUBLE_EQ(f.V_fuel_F, c.flowAfter);
    EXPECT_DOUBLE_EQ(f.V_fuel_P, c.pressureAfter);
    EXPECT_DOUBLE_EQ(f.V_fuel_F_pre, c.flowDemand) << "the readouts show the demands before the select";
    EXPECT_DOUBLE_EQ(f.V_fuel_P_pre, c.pressureDemand);
}

INSTANTIATE_TEST_SUITE_P(
    Ffa, ValveSelect,
    testing::Values(
        ValveCase{"flowWins", "RRLL", 50.0, 30.0, 50.0, 50.0, 50.0},
        ValveCase{"pressureOverrides", "RRLL", 20.0, 35.0, 35.0, 35.0, 35.0},
        ValveCase{"pressureManualStillSelected", "RRML", 20.0, 35.0, 35.0, 35.0, 35.0},
        ValveCase{"flowAlone", "LLMM", 50.0, 30.0, 50.0, 50.0, 50.0},
        ValveCase{"pressureAlone", "MLLM", 50.0, 30.0, 30.0, 30.0, 30.0},
        // Right after selection both are AUTO L and the temperature is MANUAL: valve untouched.
        ValveCase{"bothAutoLocal", "LLLM", 50.0, 30.0, 40.0, 50.0, 30.0},
        ValveCase{"neither", "MMMM", 50.0, 30.0, 40.0, 50.0, 30.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FfaTest, LowFuelPressureOverridesTheFlowLoop)
{
    cFFA& f = Ffa();
    Group().SelectLoop(cFFA::kTemperature);
    Group().RefreshFaceplateValues();
    Group().SetLoopMode(kAutoLocal, kManual);
    StepTo(20.0);
    const double valve = f.Vfuel;
    EXPECT_GE(f.V_fuel_F_pre, f.V_fuel_P_pre) << "pressure well above its minimum: flow wins";
    f.Pfuel = 5.0;   // entered below the minimum of 10
    StepTo(30.0);
    EXPECT_GT(f.V_fuel_P_pre, f.V_fuel_F_pre);
    EXPECT_DOUBLE_EQ(f.Vfuel, f.V_fuel_P_pre);
    EXPECT_GT(f.Vfuel, valve) << "the pressure loop opens the valve";
    EXPECT_DOUBLE_EQ(f.V_fuel_F, f.Vfuel) << "the losing demand follows the valve";
}

// ---- modes ----

TEST_F(FfaTest, TemperatureLoopClosesAndOpensTheCascade)
{
    EXPECT_EQ(Modes(), "LLLM") << "slave 0 is visited before its master";
    EXPECT_EQ(Group().selLoop, cFFA::kTemperature) << "the faceplate starts on loop \"4\"";

    Ffa().UpdateDisplay();
    Faceplate::OnLoopMode(0, 0, kAutoLocal, kManual);
    EXPECT_EQ(Modes(), "RRLL");
    StepTo(theApp.m_dTime + 1.0);
    const double fuelSp = Ffa().Ffuelsp, airSp = Ffa().Fair_sp;

    Ffa().UpdateDisplay();
    Faceplate::OnLoopMode(0, 0, kManual, kAutoLocal);
    EXPECT_EQ(Modes(), "LLLM") << "the flow loops go on in AUTO L";
    Ffa().Tproc = 30.0;   // would ask for much more fuel
    StepTo(theApp.m_dTime + 3.0);
    EXPECT_DOUBLE_EQ(Ffa().Ffuelsp, fuelSp) << "setpoints no longer recomputed";
    EXPECT_DOUBLE_EQ(Ffa().Fair_sp, airSp);

    // A flow loop in AUTO R refuses AUTO L and MANUAL.
    Faceplate::OnLoopMode(0, 0, kAutoLocal, kManual);
    Group().SelectLoop(cFFA::kFuelFlow);
    Ffa().UpdateDisplay();
    Faceplate::OnLoopMode(0, 0, kManual, kAutoRemote);
    EXPECT_EQ(Modes(), "RRLL");
}

// ---- trend channels and readouts ----

TEST_F(FfaTest, TrendsPlotTheValveDemandsAfterTheSelectReadoutsBefore)
{
    cFFA& f = Ffa();
    f.Rairfuel = 1.1;
    f.V_fuel_F = f.V_fuel_P = 30.0;     // after the select
    f.V_fuel_F_pre = 35.0;               // as the controllers computed them
    f.V_fuel_P_pre = 20.0;
    f.UpdateTrends();
    const double* t = f.trendRecord;
    EXPECT_DOUBLE_EQ(t[0], f.Tproc);
    EXPECT_DOUBLE_EQ(t[11], 11.0) << "ratio x 10";
    EXPECT_DOUBLE_EQ(t[13], 30.0);
    EXPECT_DOUBLE_EQ(t[14], 30.0);
    EXPECT_DOUBLE_EQ(t[17], f.Fproc);

    f.UpdateDisplay();
    const double* r = f.readoutRecord;
    EXPECT_DOUBLE_EQ(r[1], 4.0) << "loop \"4\" selected";
    EXPECT_DOUBLE_EQ(r[21], 1.1);
    EXPECT_DOUBLE_EQ(r[23], 35.0) << "V_fuel_F before the select";
    EXPECT_DOUBLE_EQ(r[24], 20.0) << "V_fuel_P before the select";
}

// ---- real-plant exchange ----

TEST_F(FfaTest, ExchangeCarriesTheValvesToTheBoardsAndTheFile)
{
    CKestrelApp& a = theApp;
    cFFA& f = Ffa();
    a.m_bFileIO = true;
    a.m_bIOIdle = false;
    a.m_bFilter = false;   // raw values
    for (int i = 0; i < 4; ++i) a.m_dIn[i] = 0.1 * (i + 1);
    f.ExchangeIO();
    EXPECT_EQ(a.m_nFileInputs, 4);
    EXPECT_EQ(a.m_nFileOutputs, 2);
    EXPECT_DOUBLE_EQ(f.Fair, 10.0);
    EXPECT_DOUBLE_EQ(f.Tproc, 20.0);
    EXPECT_DOUBLE_EQ(f.Pfuel, 30.0);
    EXPECT_DOUBLE_EQ(f.Ffuel, 40.0);
    for (int slot : {0, 4}) EXPECT_DOUBLE_EQ(a.m_dOut[slot], f.Vfuel / 100.0) << slot;
    for (int slot : {1, 5}) EXPECT_DOUBLE_EQ(a.m_dOut[slot], f.Vair / 100.0) << slot;

    a.m_bFileIO = false;   // with the boards the file slots stay 0
    f.ExchangeIO();
    EXPECT_EQ(a.m_dOut[0], 0.0);
    EXPECT_EQ(a.m_dOut[1], 0.0);
    EXPECT_DOUBLE_EQ(a.m_dOut[5], f.Vair / 100.0);
}

// ---- panel ----

std::filesystem::path OutputDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

TEST(FfaPanel, ScreenshotWithEveryControlInPlace)
{
    ShellHarness h;
    ShellHarness::CopyData("Furnace_Response.txt");
    ShellHarness::CopyData("FFA_04.wmf");
    h.Select(kFfaIndex);
    multiloop_test::ShowAtReferenceSize(theApp.m_hPage);
    h.RunSeconds(30);

    const cFFA& f = Ffa();
    const cMultiLoopPid& g = f.m_group;
    const PanelHandle panel = f.m_hPanel;
    multiloop_test::SaveScreenshot(theApp.m_hPage, (OutputDir() / "ffa_panel.png").string());

    std::vector<int> ids = multiloop_test::FaceplateIds(g);
    ids.insert(ids.end(), {f.idRatioSP, f.idProcessFlow, f.m_ids.source, f.m_ids.reset, f.m_ids.exit,
                           f.m_ids.step, f.m_ids.stepMode, f.m_ids.lag, f.m_ids.log, f.m_ids.noFilter});
    multiloop_test::ExpectNoOverlaps(panel, ids);
    EXPECT_EQ(GetControlState(panel, g.idMode), kManual) << "loop \"4\" shown, in MANUAL";
}

} // namespace

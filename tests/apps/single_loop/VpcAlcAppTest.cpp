// VPC and ALC applications run through the shell: the valve-position cascade settles and
// holds loop 2 in AUTO, ALC's run log, its band corrections and guards, RESET of its
// sliders, the real-plant exchange and pictures of both panels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/ShellHarness.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

using shelltest::ShellHarness;

constexpr int kVPC = 3;
constexpr int kALC = 4;
constexpr COLORREF kAutoColour = RGB(255, 153, 102);

// The build folder the test runs in (the harness moves to a temporary folder).
const std::filesystem::path kOutDir = std::filesystem::current_path();

std::vector<double> Fields(const std::string& line)
{
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;)
        v.push_back(x);
    return v;
}

void CopyIfPresent(const std::string& name)
{
    if (std::filesystem::exists(shelltest::DataDir() / name))
        ShellHarness::CopyData(name);
}

// What the panel does when the user picks MANUAL on a loop's switch.
void PickManual(PanelHandle panel, int id, bool& autoMode)
{
    SetControlState(panel, id, 1);
    StandardOnAutoManual(panel, id, 1, 0, autoMode);
}

double Slider(PanelHandle panel, int id)
{
    double v = -1.0;
    GetSliderValue(panel, id, &v);
    return v;
}

void SavePage(const char* name)
{
    // At the proportions of a 1920 x 1080 screen, which the pictures are drawn for.
    if (QWidget* w = display_test::PageWidget(theApp.m_hPage))
        w->resize(1824, 1026);
    const QImage page = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString::fromStdString((kOutDir / name).string())));
    display_check::ExpectPageClear(theApp.m_hPage, display_check::StandardRows());
}

// ---- VPC ---------------------------------------------------------------------------------------

class VpcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("Column_Pressure_Response.txt");
        CopyIfPresent("VPC_03.wmf");
        h.Select(kVPC);
    }
    ShellHarness h;
    cVPC& vpc = theApp.m_VPC;
};

TEST_F(VpcTest, SettlesWithTheValveAtItsTargetAndThePressureSetpointFollowingLoop1)
{
    ASSERT_EQ(theApp.m_nApp, kVPC);
    h.RunSeconds(30);   // speed 200: 6000 s of simulated time
    ASSERT_GT(theApp.m_dTime, 5000.0);
    EXPECT_NEAR(vpc.V2, vpc.VPsp, 0.05);
    EXPECT_NEAR(vpc.VP, vpc.V2, 0.01);
    EXPECT_NEAR(vpc.Psp, vpc.V1, 0.01);
    // The pressure rose from its start value: the valve closed from 55 to 40.
    EXPECT_GT(vpc.P, 50.0);
    EXPECT_NEAR(vpc.P, vpc.Psp, 0.05);
    SavePage("vpc_panel.png");
}

TEST_F(VpcTest, Loop2ReturnsToAutoAtTheNextPassWhileLoop1IsInAuto)
{
    h.RunSeconds(2);
    const PanelHandle panel = vpc.m_hPanel;
    const int sw = vpc.idAutoManual2;
    ASSERT_NE(sw, 0);
    PickManual(panel, sw, vpc.autoMode[1]);
    ASSERT_FALSE(vpc.autoMode[1]);
    vpc.Psp = 10.0;   // the user's pressure setpoint lasts only until the next pass
    const double v1 = vpc.V1;

    // One controller pass later; the switch follows at the display refresh (Step never draws).
    theApp.m_dTime += 1.0;
    vpc.Step();
    EXPECT_TRUE(vpc.autoMode[1]);
    EXPECT_EQ(vpc.Psp, v1);
    EXPECT_EQ(GetControlState(panel, sw), 1) << "the pass draws nothing";
    vpc.UpdateDisplay();
    EXPECT_EQ(GetControlState(panel, sw), 0);
    EXPECT_EQ(display_test::ControlColour(panel, sw, 0), kAutoColour);
    EXPECT_EQ(display_test::ControlColour(panel, sw, 1), RGB(255, 204, 0));

    // With loop 1 in MANUAL the coupling lets go: loop 2 stays in MANUAL and V1 tracks P.
    vpc.autoMode[0] = false;
    PickManual(panel, sw, vpc.autoMode[1]);
    const double pAtPass = vpc.P;   // the model moves P only after the controllers
    theApp.m_dTime += 1.0;
    vpc.Step();
    vpc.UpdateDisplay();
    EXPECT_FALSE(vpc.autoMode[1]);
    EXPECT_EQ(GetControlState(panel, sw), 1);
    EXPECT_EQ(vpc.V1, pAtPass);
}

// Through the shell: the tick whose pass coupled the loops shows the switch at AUTO.
TEST_F(VpcTest, Loop2SwitchShowsAutoAfterTheTickThatCoupledTheLoops)
{
    h.RunSeconds(2);
    const PanelHandle panel = vpc.m_hPanel;
    const int sw = vpc.idAutoManual2;
    PickManual(panel, sw, vpc.autoMode[1]);
    h.RunSeconds(1, 1);
    EXPECT_TRUE(vpc.autoMode[1]);
    EXPECT_EQ(GetControlState(panel, sw), 0);
    EXPECT_EQ(display_test::ControlColour(panel, sw, 0), kAutoColour);
    EXPECT_EQ(display_test::ControlColour(panel, sw, 1), RGB(255, 204, 0));
}

// ---- ALC ---------------------------------------------------------------------------------------

class AlcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CopyIfPresent("ALC_01.wmf");
    }
    void Select(bool withResponses = true)
    {
        if (withResponses)
            ShellHarness::CopyData("Advanced_Level_Response.txt");
        h.Select(kALC);
    }
    ShellHarness h;
    cALC& alc = theApp.m_ALC;
};

TEST_F(AlcTest, RunLogLimitsLieOneBandFromTheSetpoint)
{
    Select();
    EXPECT_TRUE(std::isfinite(alc.alcGain));
    EXPECT_NEAR(alc.alcGain, 2000.0, 0.01);
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    h.RunSeconds(20);            // speed 50: 1000 s
    alc.band = 6.5;              // the band slider moved during the run
    alc.Lsp = 45.0;
    h.RunSeconds(20);
    theApp.CloseRunLog();

    const auto lines = ShellHarness::ReadLines(h.LogName());
    ASSERT_GT(lines.size(), 30u);
    EXPECT_NE(lines[0].find("Lmax         Lmin"), std::string::npos);
    bool sawNewBand = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<double> v = Fields(lines[i]);
        ASSERT_EQ(v.size(), 13u) << lines[i];   // clock, time and nine values
        const double lsp = v[9], lmax = v[11], lmin = v[12];
        EXPECT_NEAR(lmax - lsp, lsp - lmin, 0.0021) << lines[i];
        const double band = lmax - lsp;
        EXPECT_TRUE(std::fabs(band - 10.0) < 0.0011 || std::fabs(band - 6.5) < 0.0011) << lines[i];
        sawNewBand |= std::fabs(band - 6.5) < 0.0011 && std::fabs(lsp - 45.0) < 0.0011;
    }
    EXPECT_TRUE(sawNewBand);
}

TEST_F(AlcTest, BandControllerMovesTheFlowSetpointOnlyAfterTheHold)
{
    Select();
    alc.noiseAmp = 100.0;   // a feed that wanders far
    theApp.m_dTime += theApp.m_dStep;
    alc.Step();   // first step: V1 = F
    std::vector<double> changes;
    double last = alc.V1;
    for (int i = 0; i < 40000; ++i) {   // 20000 s in steps of 0.5 s
        theApp.m_dTime += theApp.m_dStep;
        alc.Step();
        if (alc.V1 != last) {
            changes.push_back(theApp.m_dTime);
            last = alc.V1;
        }
    }
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_GE(changes[i] - changes[i - 1], 144.0 - 1e-9);
    // The level stays within reach of its band.
    EXPECT_GT(alc.L, 10.0);
    EXPECT_LT(alc.L, 70.0);
}

TEST_F(AlcTest, WithoutAResponseFileTheBandControllerMakesNoCorrection)
{
    Select(false);   // no "Advanced_Level_Response.txt": flat model, no finite gain
    EXPECT_FALSE(std::isfinite(alc.alcGain));
    theApp.m_bModelFb = false;
    theApp.m_bEntryFb = true;
    alc.L = 60.0;    // entered far above Lmax
    h.RunSeconds(10);
    EXPECT_TRUE(std::isfinite(alc.V1));
    EXPECT_NEAR(alc.V1, 45.0, 1e-9);   // V1 = F at the first step, and nothing since
    EXPECT_NEAR(alc.Fsp, 45.0, 1e-9);

    // A horizon of 0 leaves no time to plan with: no correction either.
    alc.horizon = 0.0;
    alc.L = 20.0;
    h.RunSeconds(5);
    EXPECT_NEAR(alc.V1, 45.0, 1e-9);
}

TEST_F(AlcTest, Loop2SwitchShowsAutoWhileLoop1IsInAuto)
{
    Select();
    h.RunSeconds(1);
    const PanelHandle panel = alc.m_hPanel;
    const int sw = alc.idStandard.autoManual[1];
    PickManual(panel, sw, alc.autoMode[1]);
    theApp.m_dTime += 1.0;
    alc.Step();
    EXPECT_TRUE(alc.autoMode[1]);
    EXPECT_EQ(GetControlState(panel, sw), 1) << "the pass draws nothing";
    alc.UpdateDisplay();
    EXPECT_EQ(GetControlState(panel, sw), 0);
    EXPECT_EQ(display_test::ControlColour(panel, sw, 0), kAutoColour);
    EXPECT_EQ(display_test::ControlColour(panel, sw, 1), RGB(153, 255, 102));
}

TEST_F(AlcTest, ResetMovesBandAndHorizonSlidersToTheRestoredValues)
{
    Select();
    h.RunSeconds(2);
    const PanelHandle panel = alc.m_hPanel;
    alc.band = 4.0;
    SetSliderValue(panel, alc.idBand, 4.0);
    alc.horizon = 900.0;
    SetSliderValue(panel, alc.idHorizon, 900.0);
    alc.noiseAmp = 3.0;
    SetSliderValue(panel, alc.idNoiseAmp, 3.0);

    alc.Start(false, false);   // RESET
    alc.UpdateDisplay();
    EXPECT_EQ(alc.band, 10.0);
    EXPECT_EQ(alc.horizon, 480.0);
    EXPECT_DOUBLE_EQ(Slider(panel, alc.idBand), 10.0);
    EXPECT_DOUBLE_EQ(Slider(panel, alc.idHorizon), 480.0);
    EXPECT_DOUBLE_EQ(Slider(panel, alc.idNoiseAmp), 20.0);
}

TEST_F(AlcTest, PanelPicture)
{
    Select();
    h.RunSeconds(40);   // 2000 s: the band controller has had something to do
    SavePage("alc_panel.png");
}

// ---- both: the real-plant exchange ---------------------------------------------------------------

struct PlantCase {
    const char* name;
    int index;
    bool* (*autoMode)();
    double* (*in0)();   // measurement read from channel 0
    double* (*in1)();   // measurement read from channel 1
    bool in0Replaced;   // VPC: the valve position is V2 again at the next step
};

const PlantCase kPlantCases[] = {
    {"VPC", kVPC, [] { return theApp.m_VPC.autoMode; },
     [] { return &theApp.m_VPC.VP; }, [] { return &theApp.m_VPC.P; }, true},
    {"ALC", kALC, [] { return theApp.m_ALC.autoMode; },
     [] { return &theApp.m_ALC.L; }, [] { return &theApp.m_ALC.F; }, false},
};

class VpcAlcPlantExchange : public ::testing::TestWithParam<PlantCase> {};

// Channel 0 and 1 in, scaled by 100; only V2 goes out, on channel 0.
TEST_P(VpcAlcPlantExchange, ReadsTwoChannelsAndWritesOnlyTheValve)
{
    const PlantCase& c = GetParam();
    ShellHarness h;
    h.CopyAllData();
    h.Select(c.index);
    c.autoMode()[0] = c.autoMode()[1] = false;   // V2 stays at its restart value 55
    theApp.m_bFileIO = true;
    h.WriteFile("FileInput.txt", "0.3\n0.6\n");
    theApp.m_bModelFb = false;
    theApp.m_bPlantFb = true;
    theApp.m_bFilter = false;   // NO FILTER: the first File-IO read still has no input count
    h.RunSeconds(7);
    theApp.m_dTime += theApp.m_dStep;   // one more step after the last exchange
    theApp.StepApp();

    EXPECT_NEAR(*c.in1(), 60.0, 1e-4);
    EXPECT_NEAR(*c.in0(), c.in0Replaced ? 55.0 : 30.0, 1e-4);
    EXPECT_EQ(theApp.m_nFileInputs, 2);
    EXPECT_EQ(theApp.m_nFileOutputs, 1);
    EXPECT_EQ(h.ReadFile("FileOutput.txt"), "0.550000\n");
}

INSTANTIATE_TEST_SUITE_P(Both, VpcAlcPlantExchange, ::testing::ValuesIn(kPlantCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

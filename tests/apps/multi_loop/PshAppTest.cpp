// PSH application: blend values in the run log, the optimiser inside the step, the
// machine chest, the limit lamps and a picture of the panel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/ShellHarness.h"
#include "platform/display/Chart.h"
#include "platform/display/DisplayTest.h"
#include "platform/crt/CrtRand.h"
#include "platform/display/Panel.h"
#include "tests/platform/display/PanelCheck.h"

namespace {

using shelltest::ShellHarness;

constexpr int kPSH = 8;
constexpr COLORREF kNormal = RGB(204, 255, 255);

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

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> v;
    for (std::string w; in >> w;)
        v.push_back(w);
    return v;
}

class PshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("StockPrep_Response.txt");
        ShellHarness::CopyData("PSH_03.wmf");
        h.Select(kPSH);
    }

    cPSH& App() { return theApp.m_PSH; }

    // Simulated steps without the wall clock: t advances by the step, then Step.
    void StepTo(double t)
    {
        while (theApp.m_dTime < t - 1e-9) {
            theApp.m_dTime += theApp.m_dStep;
            App().Step();
        }
    }

    ShellHarness h;
};

TEST_F(PshTest, ManualBlendAfterResetIsLoggedWithItsFractions)
{
    App().autoNew = App().autoOld = false;
    App().manualBlend = true;
    theApp.m_bLogging = true;
    App().Start(false, false);   // RESET: a new run log with the header
    h.RunSeconds(3);             // the pacing starts in the first second, then 50 s per second
    ASSERT_GE(theApp.m_dTime, 90.0);
    const std::string name = h.LogName();
    theApp.CloseRunLog();
    theApp.m_bLogging = false;

    const auto lines = ShellHarness::ReadLines(name);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Words(lines[0]).size(), 31u);
    const std::vector<double> v = Fields(lines.back());
    ASSERT_EQ(v.size(), 31u);
    // Columns: h m s t, C Csp L Lsp F, c csp f fsp, r1 r1sp r2 r2sp r3 r3sp, F1..F4, C1 C1sp ...
    EXPECT_DOUBLE_EQ(v[9], 4.2);     // c = (40 + 90 + 90 + 200) / 100
    EXPECT_DOUBLE_EQ(v[11], 100.0);  // f = 10 + 20 + 20 + 50 (flows as entered, F4 above its span)
    EXPECT_DOUBLE_EQ(v[13], 9.524);  // r1 = 100 * 40 / 420
    EXPECT_DOUBLE_EQ(v[15], 21.429); // r2 = 100 * 90 / 420
    EXPECT_DOUBLE_EQ(v[17], 21.429); // r3
    EXPECT_DOUBLE_EQ(v[19], 10.0);
    EXPECT_DOUBLE_EQ(v[22], 50.0);
}

TEST_F(PshTest, AutoOldRunsEveryTwentySecondsAndSplitsByFraction)
{
    App().autoNew = false;
    App().autoOld = true;
    App().Start(false, false);
    App().autoMode[0] = false;   // keep fsp at 80
    App().C1sp = App().C2sp = App().C3sp = App().C4sp = 4;
    StepTo(19.5);
    EXPECT_EQ(App().F1, 10.0);   // not run yet
    StepTo(20.0);
    EXPECT_NEAR(App().F1, 8, 1e-9);
    EXPECT_NEAR(App().F2, 16, 1e-9);
    EXPECT_NEAR(App().F3, 16, 1e-9);
    EXPECT_NEAR(App().F4, 40, 1e-9);
    EXPECT_EQ(App().C2, 4.0);
    EXPECT_NEAR(App().f, 80, 1e-9);   // the blend of the same step uses the new flows
    EXPECT_EQ(App().tOpt, 20.0);
}

TEST_F(PshTest, ChestBalanceWithoutNoiseAndLoopsInManual)
{
    cPSH& a = App();
    a.autoNew = false;
    a.manualBlend = true;
    a.autoMode[0] = a.autoMode[1] = false;
    a.Start(false, false);
    a.demandNoiseAmp = 0;
    ASSERT_NEAR(a.Fdil, -18.6, 1e-12);
    const double Fdil0 = a.Fdil;

    // The chest balance of the model, one-second sub-steps from t = 1 on.
    double L = 70, cChest = 3, C = 2;
    const double b = 1 - 10.0 / 480;
    for (int t = 1; t <= 60; ++t) {
        StepTo(t);
        const double out = 80 - Fdil0;
        L = L + (1.0 / 60) * (a.f - out) / 2;
        cChest = cChest + (1.0 / 60) * (a.f * a.c - out * cChest) / (10 * L + 1e-05);
        C = b * C + (1 - b) * out * cChest / (80 + 1e-05);
        ASSERT_EQ(a.F, 80.0) << t;
        ASSERT_NEAR(a.L, L, 1e-9) << t;
        ASSERT_NEAR(a.cChest, cChest, 1e-9) << t;
        ASSERT_NEAR(a.C, C, 1e-9) << t;
    }
    EXPECT_NEAR(a.L, 70.7, 1e-9);   // one minute of (f - out) / 2 = (100 - 98.6) / 2
    EXPECT_EQ(a.Fdil, Fdil0);       // MANUAL: nothing written
    EXPECT_EQ(a.fsp, 80.0);

    // Under ENTRY f/b the level and outlet consistency stand still.
    theApp.m_bModelFb = false;
    theApp.m_bEntryFb = true;
    const double L0 = a.L, C0 = a.C;
    StepTo(90);
    EXPECT_EQ(a.L, L0);
    EXPECT_EQ(a.C, C0);
    theApp.m_bModelFb = true;
    theApp.m_bEntryFb = false;
}

TEST_F(PshTest, ResetRestoresProcessValuesButKeepsTuningsWeightsAndModes)
{
    cPSH& a = App();
    a.Lsp = 55;
    a.F2 = 3;
    a.r3High = 90;
    a.Kc[0] = 12;
    a.w4 = 80;
    a.autoMode[1] = false;
    a.autoNew = false;
    a.autoOld = true;
    StepTo(30);
    a.Start(false, false);
    EXPECT_EQ(theApp.m_dTime, 0.0);
    EXPECT_EQ(a.Lsp, 70.0);
    EXPECT_EQ(a.F2, 20.0);
    EXPECT_EQ(a.r3High, 40.0);
    EXPECT_EQ(a.tOpt, 0.0);
    EXPECT_TRUE(a.redrawAll);
    EXPECT_EQ(a.Kc[0], 12.0);
    EXPECT_EQ(a.w4, 80.0);
    EXPECT_FALSE(a.autoMode[1]);
    EXPECT_TRUE(a.autoOld);
}

// The classic run-time sequence, written out independently.
int ClassicRand(unsigned& seed)
{
    seed = seed * 214013u + 2531011u;
    return static_cast<int>((seed >> 16) & 0x7fff);
}

TEST_F(PshTest, DemandIsFilteredNoiseOfOneDrawPerStepWithinItsSpan)
{
    cPSH& a = App();
    unsigned seed = 99;
    crt::srand(seed);
    const double a1 = 1 - 0.01 * 5 / (24 * 20.0);   // T = 5, N = 24, Ts = 20
    double noise = 0;
    for (int k = 0; k < 3; ++k) {
        StepTo(0.5 * (k + 1));
        noise = a1 * noise + (1 - a1) * (ClassicRand(seed) / 32767.0 - 0.5) * 100 * 50;
        EXPECT_DOUBLE_EQ(a.demandNoise, noise) << k;
        EXPECT_DOUBLE_EQ(a.F, 80 + noise) << k;
    }
    a.demandBase = 100;
    a.demandNoise = 5;
    StepTo(2);
    EXPECT_EQ(a.F, 100.0);
    a.demandBase = 0;
    a.demandNoise = -5;
    StepTo(2.5);
    EXPECT_EQ(a.F, 0.0);
}

TEST_F(PshTest, PlantExchangeReadsThreeInputsAndWritesEightOutputs)
{
    cPSH& a = App();
    theApp.m_bFileIO = true;    // the boards are left alone
    theApp.m_bIOIdle = false;   // not the first exchange: the filter blends
    theApp.m_bFilter = true;
    theApp.m_dIn[0] = 0.3;
    theApp.m_dIn[1] = 0.5;
    theApp.m_dIn[2] = 0.6;
    a.ExchangeIO();
    EXPECT_EQ(theApp.m_nFileInputs, 3);
    EXPECT_EQ(theApp.m_nFileOutputs, 8);
    EXPECT_DOUBLE_EQ(a.C, 0.5 * 2 + 0.5 * 3.0);
    EXPECT_DOUBLE_EQ(a.L, 0.5 * 70 + 0.5 * 50.0);
    EXPECT_DOUBLE_EQ(a.F, 0.5 * 80 + 0.5 * 60.0);
    const double out[8] = {10 / 40.0, 20 / 40.0, 20 / 40.0, 50 / 40.0, 0.4, 0.45, 0.45, 0.4};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(theApp.m_dOut[i], out[i]) << i;
}

TEST_F(PshTest, StandingLimitsBlinkOnTheirLampsAndPanelIsDrawn)
{
    // MANUAL blend: C2 follows its setpoint 6 only up to its maximum 5 (a standing bound),
    // and the entered flows give r2 = 21.4, above its high limit 20.
    App().autoNew = false;
    App().manualBlend = true;
    App().C2sp = 6;
    h.RunSeconds(2);
    ASSERT_GE(theApp.m_dTime, 20.0);
    ASSERT_EQ(App().C2, 5.0);
    std::vector<COLORREF> boundC, highR2, lowR2;
    for (int s = 0; s < 4; ++s) {
        h.RunSeconds(1);
        boundC.push_back(display_test::ControlColour(App().m_hPanel, App().m_idLampC[1], 0));
        highR2.push_back(display_test::ControlColour(App().m_hPanel, App().m_idLampHigh[2], 0));
        lowR2.push_back(display_test::ControlColour(App().m_hPanel, App().m_idLampLow[2], 0));
    }
    // One second lit, one second pale.
    for (int s = 0; s < 4; ++s) {
        const bool lit = (boundC[s] == RGB(255, 0, 0));
        EXPECT_TRUE(lit || boundC[s] == kNormal) << s;
        EXPECT_EQ(highR2[s], lit ? RGB(255, 0, 0) : kNormal) << s;
        EXPECT_EQ(lowR2[s], kNormal) << s;
        if (s > 0) {
            EXPECT_NE(boundC[s], boundC[s - 1]) << s;
        }
    }

    if (boundC.back() == kNormal)
        h.RunSeconds(1);   // the picture in the lit phase
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
    const QImage page = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString::fromStdString((kOutDir / "psh_panel.png").string())));
    display_check::ExpectPageClear(theApp.m_hPage, display_check::StandardRows());
}

} // namespace

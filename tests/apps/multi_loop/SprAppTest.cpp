// SPR through the shell: the Smith predictor's model outputs in the run log (the delayed
// Kappa repeats the corrected undelayed one a dead time later), the run-log format, the
// laboratory buttons wired to the sample slots, the order of the noise draws and the
// real-plant channels.
#include <gtest/gtest.h>

#include <QLabel>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/crt/CrtRand.h"
#include "platform/display/DisplayTest.h"
#include "shell/RunControl.h"
#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

constexpr int kSPR = 6;
// Transport from the cooking zone to the blow line in "Digester_Response.txt" (12 rows of 900 s).
constexpr double kDeadTime = 10800.0;

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> v;
    for (std::string w; in >> w;)
        v.push_back(w);
    return v;
}

// Log columns.
enum { kTime = 3, kKappa = 4, kKappaRaw = 6, kKappaCorr = 7, kKappaUltCorr = 8 };

class SprApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShellHarness::CopyData("Digester_Response.txt");
        ShellHarness::CopyData("SPR_03.wmf");
        h.Select(kSPR);
    }
    cSPR& App() { return theApp.m_SPR; }

    // LOG pressed, then `wallSeconds` at the given speed; the lines of the run log.
    std::vector<std::string> LoggedRun(int wallSeconds, double speed)
    {
        theApp.m_dSpeed = speed;
        theApp.m_bLogging = true;
        theApp.OpenRunLog();
        h.RunSeconds(wallSeconds, 1);
        const std::string name = h.LogName();
        theApp.CloseRunLog();
        return ShellHarness::ReadLines(name);
    }
    ShellHarness h;
};

TEST_F(SprApp, WithoutNoiseAndDriftTheRawKappaIsTheCorrectedUltimateKappaOneDeadTimeLater)
{
    cSPR& s = App();
    s.C30NoiseAmp = s.F01NoiseAmp = s.F05NoiseAmp = s.F11NoiseAmp = s.T08NoiseAmp = s.T12NoiseAmp = 0.0;
    s.driftAmp = 0.0;
    s.Kappa_sp = 65.0;   // the loop has work to do
    const std::vector<std::string> lines = LoggedRun(20, 2000.0);   // 40000 s, a line per 300 s
    ASSERT_GT(lines.size(), 100u);
    // The shell holds speed 2000: after the first step, 2000 simulated seconds per wall second.
    EXPECT_DOUBLE_EQ(theApp.m_dTime, 19 * 2000.0 + 0.5);

    const int shift = static_cast<int>(kDeadTime / theApp.m_dLogInterval);
    double lowest = 1e9;
    int compared = 0;
    for (std::size_t i = 1; i + shift < lines.size(); ++i) {
        const std::vector<std::string> now = Words(lines[i]);
        const std::vector<std::string> later = Words(lines[i + shift]);
        ASSERT_EQ(now.size(), 20u) << lines[i];
        EXPECT_DOUBLE_EQ(std::stod(later[kTime]) - std::stod(now[kTime]), kDeadTime);
        EXPECT_EQ(later[kKappaRaw], now[kKappaUltCorr]) << "line " << i;
        // No bias and no laboratory error: plant, delayed model and its correction agree.
        EXPECT_EQ(now[kKappa], now[kKappaRaw]);
        EXPECT_EQ(now[kKappaCorr], now[kKappaRaw]);
        lowest = std::min(lowest, std::stod(now[kKappaUltCorr]));
        ++compared;
    }
    EXPECT_GT(compared, 60);
    EXPECT_LT(lowest, 70.0) << "the loop moved Kappa towards its setpoint";
    EXPECT_NEAR(s.Kappa_ult_corr, 65.0, 0.5);
    EXPECT_DOUBLE_EQ(s.Error, 0.0);
}

TEST_F(SprApp, RunLogHasTheHeaderAndTwentyColumnLines)
{
    const std::vector<std::string> lines = LoggedRun(3, 500.0);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0] + "\n",
              "   h    m    s  t_elapsed[s]     Kappa        Kappa_sp     Kappa_raw    Kappa_corr   Kappa_ult_corr "
              "Kappa_samp  Error        Error_smooth C30         F01           F05          F11           T00          "
              "T08          T12          T26\n");
    // Three clock integers, the elapsed seconds without decimals, 16 values with three decimals,
    // in fields of 4, 4, 4, 8 and 12 characters.
    auto digits = [](const std::string& w) {
        std::size_t k = (!w.empty() && w[0] == '-') ? 1 : 0;
        if (k == w.size()) return false;
        for (; k < w.size(); ++k)
            if (!std::isdigit(static_cast<unsigned char>(w[k]))) return false;
        return true;
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> w = Words(lines[i]);
        ASSERT_EQ(w.size(), 20u) << lines[i];
        EXPECT_EQ(lines[i].size(), 3 * 5 + 8 + 16 * 13u) << lines[i];
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(digits(w[k])) << lines[i];
        for (int k = 4; k < 20; ++k) {
            const std::size_t dot = w[k].find('.');
            ASSERT_NE(dot, std::string::npos) << lines[i];
            EXPECT_EQ(w[k].size() - dot - 1, 3u) << lines[i];
            EXPECT_TRUE(digits(w[k].substr(0, dot)) && digits(w[k].substr(dot + 1))) << lines[i];
        }
    }
    EXPECT_EQ(Words(lines[1])[kKappa + 1], "80.000");   // Kappa_sp
}

TEST_F(SprApp, SampleButtonActsOnlyWithLockOff)
{
    cSPR& s = App();
    const PanelHandle panel = s.m_hPanel;
    h.RunSeconds(1, 1);                       // the first step took the automatic sample
    ASSERT_EQ(s.samples.sampleSlot, 0);
    h.RunSeconds(1, 1);                       // 500 s on: slot 0 is being analysed
    cSPR::OnSample(panel, s.idSample, 1, 0);
    EXPECT_EQ(s.samples.sampleSlot, 0) << "LOCK is on";

    cSPR::OnLock(panel, s.idLock, 0, 1);      // LOCK released
    EXPECT_FALSE(s.samples.lockOn);
    cSPR::OnSample(panel, s.idSample, 1, 0);
    EXPECT_EQ(s.samples.sampleSlot, 1);
    EXPECT_TRUE(s.samples.sampleRequested[1]);
    h.Tick();                                 // a tick of the same wall second runs no step
    h.RunSeconds(1, 1);
    EXPECT_TRUE(s.samples.sampleAnalysing[1]);
    EXPECT_TRUE(s.samples.sampleAnalysing[0]);
}

// A refused SAMPLE says why on the prompt line, in the page's status bar where the operator
// sees it (the main window is hidden under the page); a request taken puts back "Ready", on
// the page's bar as on the main window's.
TEST_F(SprApp, RefusedSampleSaysWhyOnThePromptLine)
{
    cSPR& s = App();
    const PanelHandle panel = s.m_hPanel;
    auto prompt = [] {
        const std::string line = theApp.m_pMainWnd->MessagePane()->text().toStdString();
        EXPECT_EQ(display_test::PageStatusText(theApp.m_hPage).toStdString(), line);
        return line;
    };
    auto press = [&] { cSPR::OnSample(panel, s.idSample, 1, 0); };
    h.RunSeconds(1, 1);   // the first step took the automatic sample (slot 0, being drawn)

    press();
    EXPECT_EQ(prompt(), "SAMPLE refused: LOCK is on, samples are taken automatically");
    h.Tick();   // a tick keeps it: it stays until the next press
    EXPECT_EQ(prompt(), "SAMPLE refused: LOCK is on, samples are taken automatically");

    cSPR::OnLock(panel, s.idLock, 0, 1);
    press();
    EXPECT_EQ(prompt(), "SAMPLE refused: a sample is still being drawn");
    EXPECT_EQ(s.samples.sampleSlot, 0);

    h.RunSeconds(1, 1);   // 500 s on: slot 0 is being analysed
    press();
    EXPECT_EQ(prompt(), "Ready");
    EXPECT_EQ(s.samples.sampleSlot, 1);
    press();
    EXPECT_EQ(prompt(), "SAMPLE refused: the sample requested last has not been taken yet");

    // Every slot holding a result still to come.
    for (int i = 0; i < cLabSamples::kSlots; ++i) {
        s.samples.sampleRequested[i] = false;
        s.samples.sampleDrawing[i] = false;
        s.samples.sampleAnalysing[i] = true;
    }
    press();
    EXPECT_EQ(prompt(), "SAMPLE refused: all ten sample slots are waiting for their results");
    EXPECT_EQ(s.samples.sampleSlot, 1);

    // The release of the button asks nothing.
    s.samples.sampleAnalysing[5] = false;
    cSPR::OnSample(panel, s.idSample, 0, 1);
    EXPECT_EQ(prompt(), "SAMPLE refused: all ten sample slots are waiting for their results");
}

// The refusal and the state of "FileInput.txt" each have a pane of their own on the page's bar:
// the ticks that go on saying the file is missing, and the file coming back, leave the
// refusal alone; a SAMPLE taken puts back "Ready" and leaves the state alone.
TEST_F(SprApp, ARefusalOutlastsTheMissingInputFileAndItsComingBack)
{
    cSPR& s = App();
    const PanelHandle panel = s.m_hPanel;
    const std::string refusal = "SAMPLE refused: LOCK is on, samples are taken automatically";
    const auto prompt = [] { return display_test::PageStatusText(theApp.m_hPage).toStdString(); };
    const auto state = [] { return display_test::PageStateText(theApp.m_hPage).toStdString(); };
    theApp.m_bFileIO = true;
    SelectFeedbackSource(2);   // PLANT f/b, no "FileInput.txt"
    h.RunSeconds(8, 5);
    ASSERT_EQ(state(), kFileInputUnreadable);

    cSPR::OnSample(panel, s.idSample, 1, 0);
    ASSERT_EQ(prompt(), refusal);
    h.RunSeconds(8, 5);
    EXPECT_EQ(prompt(), refusal);
    EXPECT_EQ(state(), kFileInputUnreadable);

    ShellHarness::WriteFile("FileInput.txt", "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n");
    h.RunSeconds(8, 5);
    EXPECT_EQ(state(), "");
    EXPECT_EQ(prompt(), refusal);

    std::filesystem::remove("FileInput.txt");
    h.RunSeconds(8, 5);
    ASSERT_EQ(state(), kFileInputUnreadable);
    cSPR::OnLock(panel, s.idLock, 0, 1);
    for (int i = 0; i < cLabSamples::kSlots; ++i) {
        s.samples.sampleRequested[i] = false;
        s.samples.sampleDrawing[i] = false;
        s.samples.sampleAnalysing[i] = false;
    }
    cSPR::OnSample(panel, s.idSample, 1, 0);
    EXPECT_EQ(prompt(), "Ready");
    EXPECT_EQ(state(), kFileInputUnreadable);
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
}

TEST_F(SprApp, EachStepDrawsTheSixDisturbancesInOrderThenTheDrift)
{
    // The classic generator, reproduced here, from a known seed.
    crt::srand(12345u);
    std::uint32_t seed = 12345u;
    auto next = [&seed] {
        seed = seed * 214013u + 2531011u;
        return static_cast<int>((seed >> 16) & 0x7fffu);
    };
    auto draw = [&next] { return next() / 32767.0; };
    cSPR& s = App();
    theApp.m_dTime = 0.5;
    s.Step();

    // Filters on the controller interval 5 s over the 12 h horizon; noise states start at 0.
    const double a1 = 1.0 - 0.1 * 5.0 / 43200.0, a2 = 1.0 - 0.5 * 5.0 / 43200.0;
    struct Disturbance { const double* value; double base, amp; };
    const Disturbance order[] = {{&s.C30, 7, 10},  {&s.F01, 9, 50},   {&s.F05, 35, 50},
                                 {&s.F11, 46, 50}, {&s.T08, 133, 80}, {&s.T12, 111, 80}};
    for (const Disturbance& d : order)
        EXPECT_DOUBLE_EQ(*d.value, d.base + (1.0 - a1) * (draw() - 0.5) * 100.0 * d.amp) << d.base;
    const double rate = (1.0 - a2) * (draw() - 0.5) * 80.0 / 3600.0;
    EXPECT_DOUBLE_EQ(s.driftRate, rate);
    EXPECT_DOUBLE_EQ(s.kappaBias, a1 * rate * 5.0);
    EXPECT_EQ(crt::rand(), next()) << "seven draws per step";
}

TEST_F(SprApp, PlantExchangeReadsEightChannelsAndWritesTheHFactorSignal)
{
    CKestrelApp& a = theApp;
    cSPR& s = App();
    a.m_bModelFb = a.m_bEntryFb = false;
    a.m_bPlantFb = true;
    a.m_bFileIO = true;   // the shell's file exchange stands in for the boards
    a.m_bIOIdle = false;  // not the first exchange: the filter blends half and half
    struct Channel { double* value; double span; };
    const Channel in[] = {{&s.Kappa, 160}, {&s.F01, 100}, {&s.F05, 100}, {&s.F11, 100},
                          {&s.C30, 20},    {&s.T00, 160}, {&s.T12, 160}, {&s.T26, 160}};
    for (int i = 0; i < 8; ++i) {
        *in[i].value = 10.0;
        a.m_dIn[i] = 0.1 * (i + 1);
    }
    s.T08 = 10.0;
    s.FHS = 37.0;
    s.ExchangeIO();
    EXPECT_EQ(a.m_nFileInputs, 8);
    EXPECT_EQ(a.m_nFileOutputs, 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(*in[i].value, 0.5 * 10.0 + 0.5 * 0.1 * (i + 1) * in[i].span) << "input " << i;
    EXPECT_DOUBLE_EQ(s.T08, 10.0) << "not measured";
    EXPECT_DOUBLE_EQ(a.m_dOut[0], 0.37);
}

} // namespace

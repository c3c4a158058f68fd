// Every registered application through the whole loop: selection, panel, steps, a run
// log, RESET, a File-IO exchange in PLANT f/b and EXIT.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ShellHarness.h"
#include "shell/RunControl.h"
#include "tests/platform/display/PanelCheck.h"

using shelltest::ShellHarness;

namespace {

class RegisteredApp : public ::testing::TestWithParam<int> {};

// Every data file in the working folder, as the program's folder holds them.
void CopyAllData()
{
    for (const auto& f : std::filesystem::directory_iterator(shelltest::DataDir()))
        ShellHarness::CopyData(f.path().filename().string());
}

TEST_P(RegisteredApp, RunsThroughTheWholeLoop)
{
    const int index = GetParam();
    if (!FindAppRow(index)) GTEST_SKIP() << "application " << index << " is not registered";
    ShellHarness h;
    CopyAllData();

    h.Select(index);
    ASSERT_EQ(theApp.GetAppIndex(), index);
    ASSERT_TRUE(theApp.m_bRunning);
    EXPECT_TRUE(shelltest::Messages().empty()) << "every committed data file reads fully";
    h.RunSeconds(3);
    EXPECT_GT(theApp.m_dTime, 0.0);
    QString png = QCoreApplication::applicationDirPath() + "/shell_page_" + FindAppRow(index)->pszCode + ".png";
    EXPECT_TRUE(display_test::RenderPage(theApp.m_hPage).save(png));
    display_check::ExpectPageClear(theApp.m_hPage, display_check::StandardRows());

    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    std::string log = h.LogName();
    // Long enough for two log intervals at the application's speed.
    h.RunSeconds(static_cast<int>(2 * theApp.m_dLogInterval / theApp.m_dSpeed) + 2);
    theApp.StartApp(false, false);   // RESET while logging opens the next log
    EXPECT_NE(h.LogName(), log);
    h.RunSeconds(5);
    theApp.CloseRunLog();
    theApp.m_bLogging = false;
    EXPECT_GE(ShellHarness::ReadLines(log).size(), 2u);

    if (!theApp.m_bModelFb || theApp.m_bEntryFb || theApp.m_bPlantFb) ADD_FAILURE() << "not in MODEL f/b";
    theApp.m_bFileIO = true;
    theApp.m_bModelFb = false;
    theApp.m_bPlantFb = true;
    ShellHarness::WriteFile("FileInput.txt", "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n");
    h.RunSeconds(8);
    theApp.m_bPlantFb = false;
    theApp.m_bModelFb = true;

    theApp.m_bExitRequest = true;
    h.Tick();
    EXPECT_EQ(theApp.GetAppIndex(), 0);
    EXPECT_TRUE(theApp.m_pMainWnd->isVisible());
}

// A page built under PLANT f/b (here a rebuild after a trend range request) runs at speed 1
// from its first tick, whatever speed was left before: no stall and no burst follows.
TEST_P(RegisteredApp, PageBuiltUnderPlantFbRunsAtSpeedOne)
{
    const int index = GetParam();
    if (!FindAppRow(index)) GTEST_SKIP() << "application " << index << " is not registered";
    ShellHarness h;
    CopyAllData();
    h.Select(index);
    h.RunSeconds(2);
    theApp.m_bFileIO = true;
    ShellHarness::WriteFile("FileInput.txt", "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n");
    SelectFeedbackSource(2);
    h.RunSeconds(3);

    theApp.m_dSpeed = 250.0;   // as a slider built with its own value would leave it
    RebasePacing();
    theApp.m_dTrendRangeReq = 2.0 * theApp.m_dTrendRange;
    theApp.m_dTrendRangeStamp = theApp.m_dWallElapsed - 10.0;
    h.Tick();
    h.BuildPanel();
    ASSERT_TRUE(theApp.m_bRunning);
    EXPECT_EQ(theApp.m_dSpeed, 1.0);
    const double before = theApp.m_dTime;
    h.RunSeconds(10);
    EXPECT_NEAR(theApp.m_dTime - before, 10.0, theApp.m_dStep + 1.0) << "simulated seconds in ten wall seconds";
    theApp.m_bExitRequest = true;
    h.Tick();
}

INSTANTIATE_TEST_SUITE_P(Index, RegisteredApp, ::testing::Range(1, 25));

// "nan" in a response file: the reading ends there, the measurements are not pinned at full
// scale, and the file is named once per selection (not again at RESET).
TEST(ResponseFileReport, ANonNumberIsNamedOncePerSelection)
{
    constexpr int kFFA = 17;
    if (!FindAppRow(kFFA)) GTEST_SKIP() << "FFA is not registered";
    ShellHarness h;
    std::string text = ShellHarness::ReadFile((shelltest::DataDir() / "Furnace_Response.txt").string());
    std::size_t firstRow = text.find('\n');
    ASSERT_NE(firstRow, std::string::npos);
    ShellHarness::WriteFile("Furnace_Response.txt", text.substr(0, firstRow) + "\nnan" + text.substr(firstRow));

    h.Select(kFFA);
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_NE(shelltest::Messages()[0].find("\"Furnace_Response.txt\""), std::string::npos)
        << shelltest::Messages()[0];
    h.RunSeconds(60);
    const cFFA& ffa = theApp.m_FFA;
    for (double v : {ffa.Ffuel, ffa.Fair, ffa.Tproc, ffa.Pfuel}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_LT(v, ffa.span);
    }
    theApp.StartApp(false, false);   // RESET reads the file again, silently
    EXPECT_EQ(shelltest::Messages().size(), 1u);

    theApp.m_bExitRequest = true;
    h.Tick();
    h.Select(kFFA);
    EXPECT_EQ(shelltest::Messages().size(), 2u);
}

// The trend's time axis and the clock readouts tell the same time, also after RESET, which
// restarts the simulated clock without rebuilding the page: the newest sample is labelled
// with the clock it was taken at (applications with a 1 s and with a 10 s trend interval).
class TrendClock : public ::testing::TestWithParam<const char*> {};

TEST_P(TrendClock, TimeAxisAgreesWithTheClockReadouts)
{
    int index = 0;
    for (int k = 1; k <= 24 && !index; ++k)
        if (const AppRow* row = FindAppRow(k); row && std::string(row->pszCode) == GetParam()) index = k;
    if (!index) GTEST_SKIP() << GetParam() << " is not registered";
    ShellHarness h;
    CopyAllData();
    h.Select(index);
    auto readoutClock = [] {
        return 3600.0 * theApp.m_nClockHour + 60.0 * theApp.m_nClockMinute + theApp.m_nClockSecond;
    };
    auto expectAgree = [&](const char* when) {
        double axis = 0.0;
        bool labelled = false;
        for (RegionHandle r : display_test::PageRegions(theApp.m_hPage))
            labelled = labelled || display_test::TrendNewestClock(r, &axis);
        ASSERT_TRUE(labelled) << when;
        // The newest sample was taken at the clock the readouts show or less than a trend
        // interval (and a step) before it, never after it.
        const double behind = readoutClock() - std::fmod(axis, 86400.0);
        EXPECT_GE(behind, 0.0) << when << ": the axis runs ahead of the clock";
        EXPECT_LT(behind, theApp.m_dTrendInterval + theApp.m_dStep + 1.0) << when;
    };
    h.RunSeconds(5);   // the page may be built some wall seconds before time starts
    expectAgree("running");
    h.RunSeconds(60);
    expectAgree("after a minute");
    theApp.StartApp(false, false);   // RESET
    h.RunSeconds(3);
    expectAgree("after RESET");
}

INSTANTIATE_TEST_SUITE_P(Apps, TrendClock, ::testing::Values("PID", "DMC", "SPR"));

} // namespace

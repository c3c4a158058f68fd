// Every registered application through the whole loop: selection, panel, steps, a run
// log, RESET, a File-IO exchange in PLANT f/b and EXIT.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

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

// A trend range far below what the value axis can label, as the RANGE slider reaches it when
// shrunk again and again (each page's slider goes down to a tenth of its tick): the rebuilt
// page's chart gets the least range its labels tell apart, and labels that differ.
TEST(TrendRange, ATinyRangeStillGivesLabelsThatDiffer)
{
    ShellHarness h;
    CopyAllData();
    int tried = 0;
    for (int index = 0; index < 64; ++index) {
        if (!FindAppRow(index)) continue;
        h.Select(index);
        double lo = 0, hi = 0;
        std::vector<RegionHandle> regions = display_test::PageRegions(theApp.m_hPage);
        ASSERT_FALSE(regions.empty());
        ASSERT_TRUE(display_test::ChartValueRange(regions.front(), &lo, &hi));
        if (!(theApp.m_dTrendRange > 0) || hi != theApp.m_dTrendRange) continue;   // its axis does not follow it
        SCOPED_TRACE(FindAppRow(index)->pszCode);
        ++tried;
        h.RunSeconds(1);   // the run's wall clock started
        theApp.m_dTrendRangeReq = 1e-9;   // as the slider's callback stores it
        theApp.m_dTrendRangeStamp = theApp.m_dWallElapsed;
        h.RunSeconds(6);
        h.BuildPanel();
        ASSERT_EQ(theApp.m_dTrendRange, 1e-9) << "the page rebuilt at the new range";
        regions = display_test::PageRegions(theApp.m_hPage);
        ASSERT_FALSE(regions.empty());
        ASSERT_TRUE(display_test::ChartValueRange(regions.front(), &lo, &hi));
        EXPECT_EQ(lo, 0.0);
        EXPECT_NEAR(hi, 0.000002, 1e-12) << "two steps of 10^-6, the finest the labels show";
        std::vector<std::string> labels;
        for (const display_test::PaintedItem& item : display_test::PaintedItems(regions.front()))
            if (item.kind == display_test::PaintedItem::kAxisLabel) labels.push_back(item.label.toStdString());
        EXPECT_GE(labels.size(), 2u);
        for (std::size_t k = 1; k < labels.size(); ++k) EXPECT_NE(labels[k], labels[k - 1]);
    }
    h.DeliverLaterMessages();
    shelltest::Messages().clear();
    EXPECT_GE(tried, 5) << "OSP, MED and the tank networks at least";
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
    h.DeliverLaterMessages();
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

// The values each application writes to "FileOutput.txt" at a File-IO exchange, by code (as
// their exchanges are specified; SCD's panel has no PLANT f/b, its exchange is driven here).
int FileOutputsOf(const std::string& code)
{
    static const std::map<std::string, int> outputs{
        {"DMC", 2}, {"PID", 2}, {"VPC", 1}, {"ALC", 1}, {"SCD", 8}, {"SPR", 1}, {"KAL", 1}, {"PSH", 8},
        {"PII", 2}, {"RTD", 0}, {"FRP", 1}, {"LLE", 2}, {"STR", 2}, {"DFS", 4}, {"TIS", 2}, {"BPL", 3},
        {"FFA", 2}, {"HHO", 4}, {"MTM", 3}, {"MLD", 4}, {"CRA", 4}, {"MED", 4}, {"OSP", 4}, {"SRE", 2}};
    const auto it = outputs.find(code);
    return it == outputs.end() ? -1 : it->second;
}

// The identity of the file now under the name (a replacement puts a new one there), 0: none.
ino_t FileOutputIdentity()
{
    struct stat st;
    return stat("FileOutput.txt", &st) == 0 ? st.st_ino : 0;
}

// Runs application `index` in PLANT f/b with File-IO on, reading "FileOutput.txt" after every
// tick as a rig's program polling it would: from the first file this run writes (one not
// there before) on, every read finds the application's count of lines. Returns the lines of
// the first file written, or -1 when none was.
int FirstWrittenOutputLines(ShellHarness& h, int index, int expected)
{
    const ino_t before = FileOutputIdentity();
    h.Select(index);
    theApp.m_bFileIO = true;
    ShellHarness::WriteFile("FileInput.txt", "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n");
    SelectFeedbackSource(2);
    int first = -1;
    for (int s = 0; s < 12; ++s) {
        h.Advance(1);
        for (int k = 0; k < 5; ++k) {
            h.Tick();
            const ino_t now = FileOutputIdentity();
            if (now == 0 || now == before) continue;
            const int lines = static_cast<int>(ShellHarness::ReadLines("FileOutput.txt").size());
            if (first < 0) first = lines;
            EXPECT_EQ(lines, expected) << "second " << s << ", tick " << k;
        }
    }
    theApp.m_bExitRequest = true;
    h.Tick();
    return first;
}

// The first File-IO exchange writes the running application's count of values, at a fresh
// start (no exchange before it) and after another application with another count.
TEST_P(RegisteredApp, FirstFileOutputHasTheApplicationsCount)
{
    const int index = GetParam();
    const AppRow* row = FindAppRow(index);
    if (!row) GTEST_SKIP() << "application " << index << " is not registered";
    const int expected = FileOutputsOf(row->pszCode);
    ASSERT_GE(expected, 0) << row->pszCode;
    constexpr int kPID = 2, kPSH = 8;   // 2 and 8 values
    const int other = expected == 8 ? kPID : kPSH;
    {
        ShellHarness h;
        CopyAllData();
        EXPECT_EQ(FirstWrittenOutputLines(h, index, expected), expected) << "fresh start";
    }
    ShellHarness h;
    CopyAllData();
    ASSERT_EQ(FirstWrittenOutputLines(h, other, FileOutputsOf(FindAppRow(other)->pszCode)),
              FileOutputsOf(FindAppRow(other)->pszCode));
    EXPECT_EQ(FirstWrittenOutputLines(h, index, expected), expected) << "after " << FindAppRow(other)->pszCode;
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
    ShellHarness::CopyData("FFA_04.wmf");

    h.Select(kFFA);
    EXPECT_TRUE(shelltest::Messages().empty()) << "said once the selection has finished";
    h.DeliverLaterMessages();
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
    h.DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages().size(), 1u);

    theApp.m_bExitRequest = true;
    h.Tick();
    h.Select(kFFA);
    h.DeliverLaterMessages();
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

// The data files an application reads from the working folder (step-response files, the DMC
// step tables, process pictures): what could not be read is said once the event that read it
// (a selection, a RESET, a page's first paint) has finished, never from inside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "ShellHarness.h"
#include "control/StepResponseModel.h"
#include "platform/display/Chart.h"
#include "tests/platform/crt/BytesRead.h"

using shelltest::ShellHarness;

namespace {

constexpr int kDMC = 1, kFFA = 17;

// Every data file into the working folder, as the program's folder holds them; without the
// process pictures when `pictures` is false.
void CopyData(bool pictures = true)
{
    for (const auto& f : std::filesystem::directory_iterator(shelltest::DataDir()))
        if (pictures || f.path().extension() != ".wmf") ShellHarness::CopyData(f.path().filename().string());
}

void Exit(ShellHarness& h)
{
    theApp.m_bExitRequest = true;
    h.Tick();
}

// A response file found bad at a RESET: the FFA's model file (told once per selection) and
// the DMC's step table (told at each restart).
struct RestartCase {
    const char* name;
    int index;
    const char* file;
    const char* said;             // how the message begins
    std::size_t afterSecondReset;   // messages once a second RESET has been said
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class BadFileInARestart : public ::testing::TestWithParam<RestartCase> {};

// The message is said once the restart is done. The box's own event loop runs ticks: opened
// inside the restart, they would step a run that is half restarted and send what they compute
// to the rig.
TEST_P(BadFileInARestart, IsSaidAfterIt)
{
    const RestartCase& c = GetParam();
    if (!FindAppRow(c.index)) GTEST_SKIP() << c.name << " is not registered";
    ShellHarness h;
    CopyData();
    h.Select(c.index);
    h.RunSeconds(3);
    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages(), std::vector<std::string>{});
    ASSERT_GT(theApp.m_dTime, 0.0);

    ShellHarness::WriteFile(c.file, "nan\n");
    struct Seen {
        double time;
        bool firstStep;
    };
    static std::vector<Seen> seen;
    static ShellHarness* harness;
    seen.clear();
    harness = &h;
    SetMessageBoxHandler([](const char* text) {
        shelltest::RecordMessage(text);
        seen.push_back({theApp.m_dTime, theApp.m_bFirstStep});
        harness->RunSeconds(2);   // the timer goes on while the box is open
    });
    theApp.StartApp(false, false);   // RESET
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
    EXPECT_EQ(theApp.m_dTime, 0.0);   // no tick inside the restart
    EXPECT_TRUE(theApp.m_bFirstStep);

    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_EQ(shelltest::Messages()[0].rfind(c.said, 0), 0u) << shelltest::Messages()[0];
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].time, 0.0);
    EXPECT_TRUE(seen[0].firstStep);
    EXPECT_GT(theApp.m_dTime, 0.0);   // the new run went on while the box was open

    theApp.StartApp(false, false);
    h.RunSeconds(2);
    h.DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages().size(), c.afterSecondReset);
    SetMessageBoxHandler(shelltest::RecordMessage);
    Exit(h);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileInARestart,
    ::testing::Values(RestartCase{"FFA", kFFA, "Furnace_Response.txt", "\"Furnace_Response.txt\" could not be read fully", 1},
                      RestartCase{"DMC", kDMC, "Column_Response.txt", "\"Column_Response.txt\": 0 of 192 numbers read", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A page whose process picture is missing (the program started from a folder without the
// data files) opens bare and names the file, once the selection's first paint has finished:
// once per selection, not again at RESET or when the page is rebuilt (a trend span change),
// again at the next selection, and not when the picture is there.
class MissingPicture : public ::testing::TestWithParam<int> {};

TEST_P(MissingPicture, IsNamedOncePerSelection)
{
    const int index = GetParam();
    if (!FindAppRow(index)) GTEST_SKIP() << "application " << index << " is not registered";
    ShellHarness h;
    CopyData(false);
    h.Select(index);
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{}) << "not from inside the paint";
    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    const std::string said = shelltest::Messages()[0];
    const std::size_t close = said.find('"', 1);
    ASSERT_TRUE(said[0] == '"' && close != std::string::npos) << said;
    const std::string picture = said.substr(1, close - 1);
    EXPECT_TRUE(std::filesystem::exists(shelltest::DataDir() / picture)) << said;
    EXPECT_EQ(said.substr(close), "\" could not be read (the file is missing or damaged): the page shows no process "
                                  "picture.");

    theApp.StartApp(false, false);   // RESET, twice
    h.RunSeconds(1);
    theApp.StartApp(false, false);
    h.RunSeconds(1);
    const PageHandle page = theApp.m_hPage;
    theApp.m_dTrendSpanReq = 2.0 * theApp.m_dTrendSpan;
    theApp.m_dTrendSpanStamp = theApp.m_dWallElapsed;
    h.RunSeconds(6);
    h.BuildPanel();
    EXPECT_FALSE(IsPageValid(page)) << "the page was rebuilt";
    h.DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages().size(), 1u);

    Exit(h);
    h.Select(index);
    h.DeliverLaterMessages();
    ASSERT_EQ(shelltest::Messages().size(), 2u);
    EXPECT_EQ(shelltest::Messages()[1], said);

    Exit(h);
    ShellHarness::CopyData(picture);
    h.Select(index);
    h.DeliverLaterMessages();
    EXPECT_EQ(shelltest::Messages().size(), 2u) << "the picture there: nothing to say";
    Exit(h);
}

INSTANTIATE_TEST_SUITE_P(Index, MissingPicture, ::testing::Range(1, 25));

// DMC chosen in a folder without its data files has two things to say: said one after the
// other, each box opened once the one before is closed, never one over another. A box runs
// the event loop, which delivers what waits to be said, and the timer.
TEST(MessagesSaidTogether, OpenOneAfterAnother)
{
    if (!FindAppRow(kDMC)) GTEST_SKIP() << "DMC is not registered";
    ShellHarness h;
    static ShellHarness* harness;
    harness = &h;
    SetMessageBoxHandler([](const char* text) {
        test_messages::OpenBox box(text);
        harness->DeliverLaterMessages();
        harness->RunSeconds(1);
    });
    h.Select(kDMC);
    EXPECT_EQ(test_messages::Recorded(), std::vector<std::string>{}) << "not from inside the selection";
    h.DeliverLaterMessages();
    EXPECT_EQ(test_messages::MostOpenAtOnce(), 1);
    const std::vector<std::string> said = test_messages::Take();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].rfind("\"Column_Response.txt\"", 0), 0u) << said[0];
    EXPECT_EQ(said[1].rfind("\"DistCol5.wmf\" could not be read", 0), 0u) << said[1];
    EXPECT_GT(theApp.m_dTime, 0.0) << "the run went on while the boxes were open";
    Exit(h);
}

// What a start (selection, first paint, a run, RESET, a run) said and read with a response
// file missing (size 0) or with one of `size` blanks.
struct Started {
    double time = 0.0;
    std::vector<std::string> messages;
    long long bytesRead = 0;
};

Started StartWithResponseFile(int index, const char* file, std::size_t size)
{
    ShellHarness h;
    CopyData();
    std::filesystem::remove(file);
    if (size > 0) {
        FILE* f = std::fopen(file, "w");
        const std::string blanks(size, ' ');
        EXPECT_EQ(std::fwrite(blanks.data(), 1, size, f), size);
        std::fclose(f);
    }
    Started s;
    const long long before = BytesRead();
    EXPECT_GE(before, 0) << "/proc/self/io cannot be read";
    h.Select(index);
    h.RunSeconds(3);
    theApp.StartApp(false, false);
    h.RunSeconds(2);
    h.DeliverLaterMessages();
    s.bytesRead = BytesRead() - before;
    s.time = theApp.m_dTime;
    s.messages = shelltest::Messages();
    shelltest::Messages().clear();
    Exit(h);
    return s;
}

class LargeResponseFile : public ::testing::TestWithParam<RestartCase> {};

// A response file larger than any table (here megabytes of blanks) is refused at a start as a
// missing one: the start says what it says without the file, runs as it does then, and reads
// next to nothing of it, not the whole file once per restart and rebuild. The start without
// the file, run first, is the measure (and has the fonts and pictures read).
TEST_P(LargeResponseFile, IsRefusedAsAMissingOneWithoutBeingRead)
{
    const RestartCase& c = GetParam();
    if (!FindAppRow(c.index)) GTEST_SKIP() << c.name << " is not registered";
    const Started missing = StartWithResponseFile(c.index, c.file, 0);
    const Started large = StartWithResponseFile(c.index, c.file, kResponseFileBytes + 1);
    EXPECT_GT(large.time, 0.0);
    EXPECT_EQ(large.time, missing.time);
    EXPECT_EQ(large.messages, missing.messages);
    EXPECT_LE(large.bytesRead, missing.bytesRead + 64 * 1024) << "the file was read";
}

INSTANTIATE_TEST_SUITE_P(Files, LargeResponseFile,
                         ::testing::Values(RestartCase{"FFA", kFFA, "Furnace_Response.txt", "", 0},
                                           RestartCase{"DMC", kDMC, "Column_Response.txt", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The notes on the applications give, for each response file, what a start does with it
// missing and with it empty: whether it is said (a message naming the file) or the model runs
// flat without a word. Each row against a start of its application.
TEST(ResponseFilesPage, SaysWhatEachApplicationDoesWithAFileItCannotUse)
{
    std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/docs/applications.md");
    ASSERT_TRUE(f.good()) << "docs/applications.md";
    std::map<std::string, int> indexOf;
    for (int index = 1; index <= 24; ++index)
        if (const AppRow* row = FindAppRow(index)) indexOf[row->pszCode] = index;
    int rows = 0;
    for (std::string line; std::getline(f, line);) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string c; std::getline(in, c, '|');) {
            const auto b = c.find_first_not_of(' '), e = c.find_last_not_of(' ');
            cells.push_back(b == std::string::npos ? "" : c.substr(b, e - b + 1));
        }
        // "| CODE | "file" | missing | empty |": cells[0] is what stands before the first bar.
        if (cells.size() != 5 || !indexOf.count(cells[1]) || cells[2].size() < 3 || cells[2][0] != '"') continue;
        const std::string code = cells[1], file = cells[2].substr(1, cells[2].size() - 2);
        SCOPED_TRACE(code + " " + file);
        const auto named = [&](const Started& s) {
            return std::any_of(s.messages.begin(), s.messages.end(),
                               [&](const std::string& m) { return m.find(file) != std::string::npos; });
        };
        EXPECT_EQ(named(StartWithResponseFile(indexOf[code], file.c_str(), 0)), cells[3] == "said")
            << "missing: the page says \"" << cells[3] << "\"";
        EXPECT_EQ(named(StartWithResponseFile(indexOf[code], file.c_str(), 1)), cells[4] == "said")
            << "empty: the page says \"" << cells[4] << "\"";
        ++rows;
    }
    EXPECT_EQ(rows, 13) << "a row for each application that reads a response file";
}

} // namespace

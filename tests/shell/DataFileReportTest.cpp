// The data files an application reads from the working folder (step-response files, the DMC
// step tables): what could not be read is said once the event that read it (a selection, a
// RESET) has finished, never from inside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ShellHarness.h"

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

} // namespace

// Named pipes planted at the names of the files an application reads at its start (step
// responses, the DMC step tables, the process pictures): a reader of a pipe waits in open()
// for a writer, so one would hold the start for good. None is waited on: the start goes on as
// it does with the files missing, and says what it says then.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PlantedPipes.h"
#include "ShellHarness.h"

using shelltest::ShellHarness;

namespace planted_pipe {

// The names of every data file the program's folder holds.
std::vector<std::string> DataFileNames()
{
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(shelltest::DataDir()))
        if (f.is_regular_file()) names.push_back(f.path().filename().string());
    return names;
}

struct Start {
    bool waited = false;                 // a pipe had to be freed
    double time = 0.0;                   // simulated seconds run
    std::vector<std::string> messages;   // what the start said
};

// Application `index` selected, its page painted, run a few seconds, RESET (which reads its
// files again) and run again, with no data file in the working folder, or with a pipe at
// each one's name.
Start StartWith(int index, bool pipes)
{
    ShellHarness h;
    std::optional<PlantedPipes> planted;
    if (pipes) {
        planted.emplace(DataFileNames());
        EXPECT_TRUE(planted->Made());
    }
    h.Select(index);
    h.RunSeconds(3);
    theApp.StartApp(false, false);
    h.RunSeconds(2);
    h.DeliverLaterMessages();
    Start s;
    s.waited = planted && planted->Freed();
    s.time = theApp.m_dTime;
    s.messages = shelltest::Messages();
    shelltest::Messages().clear();
    theApp.m_bExitRequest = true;
    h.Tick();
    return s;
}

class PipesAtTheDataFiles : public ::testing::TestWithParam<int> {};

TEST_P(PipesAtTheDataFiles, HoldNoStartAndCountAsMissing)
{
    const int index = GetParam();
    if (!FindAppRow(index)) GTEST_SKIP() << "application " << index << " is not registered";
    const Start missing = StartWith(index, false);
    const Start piped = StartWith(index, true);
    EXPECT_FALSE(piped.waited) << "the start waited on a pipe";
    EXPECT_GT(piped.time, 0.0);
    EXPECT_EQ(piped.time, missing.time);
    EXPECT_EQ(piped.messages, missing.messages);
}

INSTANTIATE_TEST_SUITE_P(EveryApplication, PipesAtTheDataFiles, ::testing::Range(1, 25));

} // namespace planted_pipe

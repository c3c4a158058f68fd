// What the page's status bar says of File-IO, apart from the prompts: the state of
// "FileInput.txt" has the bar's state pane to itself, the prompts its message area, and each
// clears only what it said. The state belongs to one period of PLANT f/b through File-IO: it is
// said once an exchange of the period cannot read the file, and goes when one reads it or the
// period ends (MODEL or ENTRY f/b, the boards standing in), held time or not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "FakeApp.h"
#include "PlantedPipes.h"
#include "ShellHarness.h"
#include "shell/RunControl.h"

using shelltest::ShellHarness;

// Named: the folder's suites build as one unit.
namespace file_io_state {

constexpr int kPlantFb = 2, kModelFb = 0;

class FileIOState : public ::testing::Test {
protected:
    void SetUp() override
    {
        HideRegisteredApps(true);
        h.InstallFake(2, app, "PID", 32769);
        h.InstallFake(3, noInputs, "VPC", 32770);
        app.fileInputs = 2;
        noInputs.fileInputs = 0;
        h.Select(2);
        theApp.m_bFileIO = true;
    }
    static std::string State() { return display_test::PageStateText(theApp.m_hPage).toStdString(); }
    static std::string Prompt() { return display_test::PageStatusText(theApp.m_hPage).toStdString(); }
    // The state pane shows only while it has something to say.
    static bool StateShown()
    {
        const QWidget* pane = display_test::PageStatusBar(theApp.m_hPage)->findChild<QWidget*>("pageState");
        return pane && !pane->isHidden();
    }
    // Wall seconds, a tick each, until the application has exchanged once more.
    void Exchange()
    {
        const int before = app.exchanges;
        for (int s = 0; s < 30 && app.exchanges == before; ++s) {
            h.Advance(1);
            h.Tick();
        }
        ASSERT_GT(app.exchanges, before);
    }
    // One tick with simulated time held where it is (as Step Mode holds it after a STEP).
    void HeldTick()
    {
        theApp.m_dHold = theApp.m_dTime;
        const int before = app.exchanges;
        h.Advance(1);
        h.Tick();
        EXPECT_EQ(app.exchanges, before) << "held time exchanges nothing";
    }
    ShellHarness h;
    cFakeApp app, noInputs;
};

// A prompt said while the file is missing stays through the ticks that go on saying so, and
// through the file coming back; "Ready" leaves the state as it was.
TEST_F(FileIOState, APromptSaidWhileTheInputFileIsMissingOutlastsTheTicksAndTheFileComingBack)
{
    const std::string refusal = "SAMPLE refused: LOCK is on, samples are taken automatically";
    EXPECT_EQ(Prompt(), "Ready");
    SelectFeedbackSource(kPlantFb);
    Exchange();
    Exchange();
    ASSERT_EQ(State(), kFileInputUnreadable);

    theApp.ShowPrompt(refusal.c_str());
    for (int k = 0; k < 3; ++k) {
        Exchange();
        EXPECT_EQ(Prompt(), refusal) << "exchange " << k;
        EXPECT_EQ(State(), kFileInputUnreadable) << "exchange " << k;
    }

    EXPECT_TRUE(StateShown());
    ShellHarness::WriteFile("FileInput.txt", "0.5 0.6\n");
    Exchange();
    EXPECT_EQ(State(), "");
    EXPECT_FALSE(StateShown());
    EXPECT_EQ(Prompt(), refusal);

    std::filesystem::remove("FileInput.txt");
    Exchange();
    theApp.ShowPrompt(nullptr);
    EXPECT_EQ(Prompt(), "Ready");
    EXPECT_EQ(State(), kFileInputUnreadable);
    Exchange();
    EXPECT_EQ(Prompt(), "Ready");

    // A page rebuilt (a trend range request) shows both again, each in its place.
    theApp.ShowPrompt(refusal.c_str());
    const auto before = theApp.m_hPage;
    theApp.m_dTrendRangeReq = theApp.m_dTrendRange + 1.0;
    theApp.m_dTrendRangeStamp = theApp.m_dWallElapsed - 10.0;
    h.Tick();
    h.BuildPanel();
    ASSERT_NE(theApp.m_hPage, before);
    EXPECT_EQ(Prompt(), refusal);
    h.Tick();
    EXPECT_EQ(State(), kFileInputUnreadable);
    EXPECT_TRUE(StateShown());
    EXPECT_EQ(Prompt(), refusal);
}

enum class Act {
    kExchange,    // time runs until the next exchange
    kHold,        // a tick with time held
    kModel,       // MODEL f/b chosen, then a tick with time held
    kModelRun,    // MODEL f/b chosen, then a second of running time
    kPlant,       // PLANT f/b chosen, then a tick with time held
    kBoards,      // File-IO off: the boards stand in; a tick with time held
    kFileIO,      // File-IO on again; a tick with time held
    kFileBack,    // the rig writes the file; time runs until the next exchange
};

struct Step {
    Act act;
    bool said;    // the state pane says the file cannot be read after the act
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Each case starts in PLANT f/b with the file missing and one exchange made.
const Case kCases[] = {
    {"read", {{Act::kExchange, true}, {Act::kHold, true}, {Act::kFileBack, false}, {Act::kHold, false}}},
    {"left running", {{Act::kModelRun, false}, {Act::kModelRun, false}}},
    {"left held", {{Act::kHold, true}, {Act::kModel, false}, {Act::kHold, false}}},
    {"chosen again held",
     {{Act::kHold, true}, {Act::kModel, false}, {Act::kPlant, false}, {Act::kHold, false}, {Act::kExchange, true}}},
    {"left running, chosen again held",
     {{Act::kModelRun, false}, {Act::kHold, false}, {Act::kPlant, false}, {Act::kExchange, true}}},
    {"boards stood in",
     {{Act::kBoards, false}, {Act::kExchange, false}, {Act::kExchange, false}, {Act::kFileIO, false},
      {Act::kExchange, true}}},
    {"boards stood in held", {{Act::kHold, true}, {Act::kBoards, false}, {Act::kFileIO, false}, {Act::kExchange, true}}},
    {"boards stood in, file back",
     {{Act::kBoards, false}, {Act::kExchange, false}, {Act::kFileIO, false}, {Act::kFileBack, false}}},
};

TEST_F(FileIOState, IsSaidForTheExchangesOfOnePlantPeriodThroughFileIO)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("FileInput.txt");
        theApp.m_bFileIO = true;
        SelectFeedbackSource(kModelFb);
        theApp.m_dHold = 9e99;
        h.RunSeconds(1, 1);
        ASSERT_EQ(State(), "");
        SelectFeedbackSource(kPlantFb);
        Exchange();   // configures
        Exchange();
        ASSERT_EQ(State(), kFileInputUnreadable);
        int n = 0;
        for (const Step& s : c.steps) {
            switch (s.act) {
            case Act::kExchange: theApp.m_dHold = 9e99; Exchange(); break;
            case Act::kHold: HeldTick(); break;
            case Act::kModel: SelectFeedbackSource(kModelFb); HeldTick(); break;
            case Act::kModelRun:
                SelectFeedbackSource(kModelFb);
                theApp.m_dHold = 9e99;
                h.RunSeconds(1, 1);
                break;
            case Act::kPlant: SelectFeedbackSource(kPlantFb); HeldTick(); break;
            case Act::kBoards: theApp.m_bFileIO = false; HeldTick(); break;
            case Act::kFileIO: theApp.m_bFileIO = true; HeldTick(); break;
            case Act::kFileBack:
                ShellHarness::WriteFile("FileInput.txt", "0.5 0.6\n");
                theApp.m_dHold = 9e99;
                Exchange();
                break;
            }
            EXPECT_EQ(State(), s.said ? kFileInputUnreadable : "") << "step " << n;
            EXPECT_EQ(Prompt(), "Ready") << "step " << n;
            ++n;
        }
    }
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
}

// An application that takes no File-IO inputs needs no file: nothing is said, also at its
// first exchange, which reads by the count the application before it left.
TEST_F(FileIOState, IsNeverSaidForAnApplicationWithoutInputs)
{
    SelectFeedbackSource(kPlantFb);
    Exchange();
    Exchange();
    ASSERT_EQ(State(), kFileInputUnreadable);
    ASSERT_EQ(theApp.m_nFileInputs, 2);

    h.Select(3);
    SelectFeedbackSource(kPlantFb);
    const int before = noInputs.exchanges;
    for (int s = 0; s < 12; ++s) {
        h.Advance(1);
        h.Tick();
        EXPECT_EQ(State(), "") << "second " << s << ", exchanges " << noInputs.exchanges - before;
    }
    EXPECT_GE(noInputs.exchanges - before, 3);
    EXPECT_TRUE(std::filesystem::exists("FileOutput.txt"));
}

// A rig may write through a named pipe, or leave one behind: the exchange never waits on it
// (a reader of a pipe waits in open() for a writer, and the clock would stand). It is a file
// that cannot be read, said as one is, and the measurements keep their values; a writer that
// comes later changes nothing.
TEST_F(FileIOState, APipeAtTheInputFilesNameHoldsNoExchangeAndIsSaidUnreadable)
{
    ShellHarness::WriteFile("FileInput.txt", "0.5 0.6\n");
    SelectFeedbackSource(kPlantFb);
    Exchange();
    Exchange();
    const std::vector<double> kept{0.5f, 0.6f};
    ASSERT_EQ(app.inputsSeen.back(), kept);
    ASSERT_EQ(State(), "");
    {
        PlantedPipes pipe({"FileInput.txt"});
        ASSERT_TRUE(pipe.Made());
        Exchange();
        Exchange();
        EXPECT_FALSE(pipe.Freed()) << "an exchange waited for a writer";
        EXPECT_EQ(State(), kFileInputUnreadable);
        EXPECT_TRUE(StateShown());
        EXPECT_EQ(app.inputsSeen.back(), kept);

        // A writer with numbers in the pipe: still not read. (One exchange only: with the
        // writer open and the pipe empty, a reader would wait for more.)
        pipe.StopWatching();
        const int writer = open("FileInput.txt", O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        const std::string numbers = "0.9 0.9\n";
        ASSERT_EQ(write(writer, numbers.data(), numbers.size()), static_cast<ssize_t>(numbers.size()));
        Exchange();
        close(writer);
        EXPECT_EQ(State(), kFileInputUnreadable);
        EXPECT_EQ(app.inputsSeen.back(), kept);
    }
    ShellHarness::WriteFile("FileInput.txt", "0.25 0.5\n");
    Exchange();
    EXPECT_EQ(State(), "");
    EXPECT_EQ(app.inputsSeen.back(), (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
}

// A reading that stops before the application's last input says where and why in the state
// pane, which clears at the next whole reading. Each case follows a whole reading of
// 0.5 0.6 0.7 into three inputs.
TEST_F(FileIOState, SaysWhereTheReadingStoppedAndWhichInputsKeepTheirValues)
{
    app.fileInputs = 3;
    const std::string kept23 = "inputs 2 to 3 keep their last values.", kept13 = "inputs 1 to 3 keep their last values.";
    const std::string kept3 = "input 3 keeps its last value.";
    struct Reading {
        const char* name;
        std::string text;
        std::string state;            // after "Reading \"FileInput.txt\" stopped at "; empty: whole
        std::vector<double> inputs;   // as the application sees them
    };
    const std::vector<Reading> readings = {
        {"word", "0.1 abc 0.3\n", "input 2 (\"abc\" is not a number): " + kept23, {0.1f, 0.6f, 0.7f}},
        {"nan", "0.1 0.2 nan\n", "input 3 (\"nan\" is not a number): " + kept3, {0.1f, 0.2f, 0.7f}},
        {"inf", "-inf 0.2 0.3\n", "input 1 (\"-inf\" is not a number): " + kept13, {0.5f, 0.6f, 0.7f}},
        {"beyond single precision", "0.1 1e39\n", "input 2 (\"1e39\" is not a number): " + kept23, {0.1f, 0.6f, 0.7f}},
        {"empty file", "", "input 1 (the file ends): " + kept13, {0.5f, 0.6f, 0.7f}},
        {"white space only", " \n\t\n", "input 1 (the file ends): " + kept13, {0.5f, 0.6f, 0.7f}},
        {"fewer numbers", "0.1 0.2\n", "input 3 (the file ends): " + kept3, {0.1f, 0.2f, 0.7f}},
        {"decimal comma", "0,9 0,8 0,7\n", "input 2 (\",9\" is not a number): " + kept23, {0.0, 0.6f, 0.7f}},
        {"letters after a number", "0.1 0.2abc 0.3\n", "input 3 (\"abc\" is not a number): " + kept3, {0.1f, 0.2f, 0.7f}},
        {"long and not printable", "0.1 x\x01\xC3\xA9yyyyyyyyyyyyyyyy 0.3\n",
         "input 2 (\"x???yyyyyyyy\" is not a number): " + kept23, {0.1f, 0.6f, 0.7f}},
        {"byte-order mark", "\xEF\xBB\xBF" "0.1 0.2 0.3\n", "", {0.1f, 0.2f, 0.3f}},
        {"byte-order mark only", "\xEF\xBB\xBF", "input 1 (the file ends): " + kept13, {0.5f, 0.6f, 0.7f}},
        {"number cut by a writer", "0.1 0.2 0.", "", {0.1f, 0.2f, 0.0}},
        {"more numbers than inputs", "0.1 0.2 0.3 word\n", "", {0.1f, 0.2f, 0.3f}},
    };
    SelectFeedbackSource(kPlantFb);
    Exchange();   // configures
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.name);
        ShellHarness::WriteFile("FileInput.txt", "0.5 0.6 0.7\n");
        Exchange();
        ASSERT_EQ(State(), "") << "a whole reading clears the pane";
        ASSERT_FALSE(StateShown());
        ShellHarness::WriteFile("FileInput.txt", r.text);
        Exchange();
        EXPECT_EQ(State(), r.state.empty() ? "" : "Reading \"FileInput.txt\" stopped at " + r.state);
        EXPECT_EQ(StateShown(), !r.state.empty());
        EXPECT_EQ(app.inputsSeen.back(), r.inputs);
        EXPECT_EQ(Prompt(), "Ready");
    }
    // From one stop to another, and to a file that cannot be read: each is said as it comes.
    ShellHarness::WriteFile("FileInput.txt", "0.1\n");
    Exchange();
    EXPECT_EQ(State(), "Reading \"FileInput.txt\" stopped at input 2 (the file ends): " + kept23);
    ShellHarness::WriteFile("FileInput.txt", "0.1 0.2\n");
    Exchange();
    EXPECT_EQ(State(), "Reading \"FileInput.txt\" stopped at input 3 (the file ends): " + kept3);
    std::filesystem::remove("FileInput.txt");
    Exchange();
    EXPECT_EQ(State(), kFileInputUnreadable);
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
}

// Beyond 0..1 a value is read as a board's converter reads a voltage beyond its 0..10 V: at the
// end of the range. What is not a number never arrives.
TEST(FileIO, ValuesBeyondTheRangeAreTakenAtItsEnds)
{
    ShellHarness h(false);
    struct Case {
        const char* text;
        double first, second;   // in[0], in[1] after the read (7: kept)
    };
    const Case cases[] = {
        {"3.75 -0.2\n", 1.0, 0.0},   {"1 0\n", 1.0, 0.0},          {"1.0000001 -1e-7\n", 1.0, 0.0},
        {"0.25 1e30\n", 0.25, 1.0},  {"-1e30 nan\n", 0.0, 7.0},    {"0.5 x\n", 0.5, 7.0},
    };
    for (const Case& c : cases) {
        double in[2] = {7.0, 7.0};
        ShellHarness::WriteFile("FileInput.txt", c.text);
        EXPECT_TRUE(ReadFileInputs(in, 2).readable) << c.text;
        EXPECT_EQ(in[0], c.first) << c.text;
        EXPECT_EQ(in[1], c.second) << c.text;
    }
}

} // namespace file_io_state

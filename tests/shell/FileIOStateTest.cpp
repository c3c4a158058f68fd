// What the page's status bar says of File-IO, apart from the prompts: the state of
// "FileInput.txt" has the bar's state pane to itself, the prompts its message area, and each
// clears only what it said. The state belongs to one period of PLANT f/b through File-IO: it is
// said once an exchange of the period cannot read the file, and goes when one reads it or the
// period ends (MODEL or ENTRY f/b, the boards standing in), held time or not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeApp.h"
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

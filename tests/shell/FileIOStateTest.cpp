// What the page's status bar says of File-IO, apart from the prompts: the state of
// "FileInput.txt" has the bar's state pane to itself, the prompts its message area, and each
// clears only what it said. The state belongs to one period of PLANT f/b through File-IO: it is
// said once an exchange of the period cannot read the file, and goes when one reads it or the
// period ends (MODEL or ENTRY f/b, the boards standing in), held time or not.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QEvent>
#include <QObject>

#include <fcntl.h>
#include <unistd.h>

#include "FakeApp.h"
#include "PlantedPipes.h"
#include "ShellHarness.h"
#include "shell/FileIO.h"
#include "shell/RunControl.h"
#include "tests/platform/crt/BytesRead.h"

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
    cFakeApp app, noInputs, sixInputs;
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
    kBoardsRebuilt,   // File-IO off: the boards stand in; time runs to an exchange in a tick
                      // that also rebuilds the page (a trend range change falls due), so the
                      // tick ends before the pane is written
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
    // What a board exchange found is nothing of File-IO's, even when no tick said it.
    {"boards exchanged as the page was rebuilt",
     {{Act::kBoardsRebuilt, false}, {Act::kFileIO, false}, {Act::kHold, false}, {Act::kExchange, true}}},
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
            case Act::kBoardsRebuilt: {
                theApp.m_bFileIO = false;
                theApp.m_dHold = 9e99;
                const auto page = theApp.m_hPage;
                const int before = app.exchanges;
                // Every tick rebuilds, the one that exchanges among them.
                for (int t = 0; t < 30 && app.exchanges == before; ++t) {
                    theApp.m_dTrendRangeReq = theApp.m_dTrendRange + 1.0;
                    theApp.m_dTrendRangeStamp = theApp.m_dWallElapsed - 10.0;
                    h.Advance(1);
                    h.Tick();
                    h.BuildPanel();
                }
                ASSERT_GT(app.exchanges, before) << "the boards exchanged";
                ASSERT_NE(theApp.m_hPage, page) << "the page was rebuilt";
                break;
            }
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
// comes later changes nothing. Were the file opened as a plain file is, the test would fail
// within seconds, not hang: the watch frees a reader waiting for a writer, and the deadline one
// waiting for more from the test's own writer.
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
        WriterDeadline deadline(writer);
        Exchange();
        EXPECT_FALSE(deadline.Close()) << "an exchange waited on the pipe's writer";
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
        {"beyond single precision", "0.1 1e39\n", "input 2 (\"1e39\" is beyond single precision): " + kept23, {0.1f, 0.6f, 0.7f}},
        {"far beyond, negative", "0.1 0.2 -1e400\n", "input 3 (\"-1e400\" is beyond single precision): " + kept3,
         {0.1f, 0.2f, 0.7f}},
        {"beyond, in hexadecimal", "0x1p200\n", "input 1 (\"0x1p200\" is beyond single precision): " + kept13,
         {0.5f, 0.6f, 0.7f}},
        {"infinity written out", "0.1 +Infinity\n", "input 2 (\"+Infinity\" is not a number): " + kept23, {0.1f, 0.6f, 0.7f}},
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

// Writes `head`, then `fill` up to `size` bytes, then `tail`, a megabyte at a time.
void WriteLargeFile(const std::string& name, const std::string& head, char fill, std::size_t size,
                    const std::string& tail = "")
{
    FILE* f = std::fopen(name.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fwrite(head.data(), 1, head.size(), f);
    const std::string chunk(1 << 20, fill);
    for (std::size_t at = head.size(); at < size;) {
        const std::size_t n = std::min(chunk.size(), size - at);
        ASSERT_EQ(std::fwrite(chunk.data(), 1, n, f), n);
        at += n;
    }
    std::fwrite(tail.data(), 1, tail.size(), f);
    std::fclose(f);
}

// A "FileInput.txt" of any size costs an exchange one small read: only its first
// kFileInputReadBytes are read (counted by the kernel, not by the reader), an input not whole
// within them stops the reading with the pane saying so, and what lies past the inputs is never
// looked at. Each case follows a whole reading of 0.5 0.6 0.7 into three inputs.
TEST_F(FileIOState, ALargeInputFileIsReadOnlyUpToTheBoundAndThePaneSaysWhereAndWhy)
{
    app.fileInputs = 3;
    constexpr std::size_t kBound = kFileInputReadBytes;
    const std::string limit = " (only the file's first 64 KiB are read): ";
    const std::string kept13 = "inputs 1 to 3 keep their last values.", kept23 = "inputs 2 to 3 keep their last values.";
    const std::string kept3 = "input 3 keeps its last value.";
    // The inputs "0.1 0.2 0.3" with the last one ending `at` bytes into the file.
    const auto endingAt = [](std::size_t at) { return "0.1 0.2" + std::string(at - 10, ' ') + "0.3"; };
    struct Case {
        const char* name;
        std::string head;
        char fill;
        std::size_t size;
        std::string tail;
        std::string state;            // after "Reading \"FileInput.txt\" stopped at "; empty: whole
        std::vector<double> inputs;   // as the application sees them
    };
    const Case cases[] = {
        {"100 MB of digits after a number", "0.14 0.", '7', 100'000'000, "", "input 2" + limit + kept23,
         {0.14f, 0.6f, 0.7f}},
        {"blanks past the bound before the numbers", "", ' ', 2 * kBound, "0.1 0.2 0.3\n", "input 1" + limit + kept13,
         {0.5f, 0.6f, 0.7f}},
        {"one number past the bound", "0.", '1', 2 * kBound, "", "input 1" + limit + kept13, {0.5f, 0.6f, 0.7f}},
        {"the inputs, then text past the bound", "0.1 0.2 0.3\n", 'x', 2 * kBound, "", "", {0.1f, 0.2f, 0.3f}},
        {"the last input ending at the bound, a blank after it", endingAt(kBound) + "\n", '9', 2 * kBound, "", "",
         {0.1f, 0.2f, 0.3f}},
        {"the last input going on past the bound", endingAt(kBound), '9', 2 * kBound, "", "input 3" + limit + kept3,
         {0.1f, 0.2f, 0.7f}},
        {"a word the bound cuts", endingAt(kBound - 3) + " ab", 'c', 2 * kBound, "", "", {0.1f, 0.2f, 0.3f}},
        {"a word the bound cuts in place of an input", "0.1 0.2" + std::string(kBound - 9, ' ') + "ab", 'c', 2 * kBound,
         "", "input 3" + limit + kept3, {0.1f, 0.2f, 0.7f}},
        {"a word within the bound of a longer file", "0.1 abc", ' ', 2 * kBound, "0.3",
         "input 2 (\"abc\" is not a number): " + kept23, {0.1f, 0.6f, 0.7f}},
    };
    SelectFeedbackSource(kPlantFb);
    Exchange();   // configures
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellHarness::WriteFile("FileInput.txt", "0.5 0.6 0.7\n");
        Exchange();
        ASSERT_EQ(State(), "");
        WriteLargeFile("FileInput.txt", c.head, c.fill, c.size, c.tail);
        const long long before = BytesRead();
        ASSERT_GE(before, 0) << "/proc/self/io cannot be read";
        const int exchanges = app.exchanges;
        Exchange();   // a tick may make several
        const long long perExchange = (BytesRead() - before) / (app.exchanges - exchanges);
        EXPECT_LE(perExchange, static_cast<long long>(kBound) + 16 * 1024);
        EXPECT_EQ(State(), c.state.empty() ? "" : "Reading \"FileInput.txt\" stopped at " + c.state);
        EXPECT_EQ(StateShown(), !c.state.empty());
        EXPECT_EQ(app.inputsSeen.back(), c.inputs);
    }
    std::filesystem::remove("FileInput.txt");
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
}

// The first exchange after another application was chosen reads and judges the file by the
// chosen application's count of inputs, never by the one before's: from a six-input
// application to a two-input one whose rig writes two numbers, nothing is said, and the other
// way round the reading stops at input 3 at once.
TEST_F(FileIOState, TheFirstExchangeAfterAChangeOfApplicationJudgesByItsOwnCount)
{
    h.InstallFake(4, sixInputs, "BPL", 32771);
    sixInputs.fileInputs = 6;
    const std::string stopped3 =
        "Reading \"FileInput.txt\" stopped at input 3 (the file ends): inputs 3 to 6 keep their last values.";
    struct Case {
        const char* name;
        int from, to;
        cFakeApp *previous, *chosen;
        std::string before, after;   // the state at the last exchange of `from`, at the first of `to`
    };
    const Case cases[] = {
        {"six inputs, then two", 4, 2, &sixInputs, &app, stopped3, ""},
        {"two inputs, then six", 2, 4, &app, &sixInputs, "", stopped3},
        {"six inputs, then none", 4, 3, &sixInputs, &noInputs, stopped3, ""},
    };
    ShellHarness::WriteFile("FileInput.txt", "0.25 0.5\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Select(c.from);
        SelectFeedbackSource(kPlantFb);
        const int made = c.previous->exchanges;
        for (int s = 0; s < 30 && c.previous->exchanges < made + 2; ++s) {
            h.Advance(1);
            h.Tick();
        }
        ASSERT_GE(c.previous->exchanges, made + 2);
        ASSERT_EQ(State(), c.before);

        h.Select(c.to);
        SelectFeedbackSource(kPlantFb);
        const int before = c.chosen->exchanges;
        for (int s = 0; s < 30 && c.chosen->exchanges == before; ++s) {
            h.Advance(1);
            h.Tick();
            if (c.chosen->exchanges == before) {
                EXPECT_EQ(State(), "") << "before its first exchange";
            }
        }
        ASSERT_GT(c.chosen->exchanges, before);
        EXPECT_EQ(State(), c.after) << "at its first exchange";
        h.Advance(1);
        h.Tick();
        EXPECT_EQ(State(), c.after) << "after it";
    }
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
}

// Counts the times a widget is shown and hidden.
class ShowsAndHides : public QObject {
public:
    explicit ShowsAndHides(QWidget* w) { w->installEventFilter(this); }
    int shows = 0, hides = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        shows += e->type() == QEvent::ShowToParent;
        hides += e->type() == QEvent::HideToParent;
        return false;
    }
};

// A state that stands is said once: over three exchanges that find the same, its pane is
// neither hidden nor shown again (nor emptied and written anew, which would do both), for a
// file that cannot be read and for a reading that stops.
TEST_F(FileIOState, AStandingStateNeitherHidesNorShowsItsPaneAgain)
{
    SelectFeedbackSource(kPlantFb);
    Exchange();
    QWidget* pane = display_test::PageStatusBar(theApp.m_hPage)->findChild<QWidget*>("pageState");
    ASSERT_NE(pane, nullptr);
    for (const char* file : {static_cast<const char*>(nullptr), "0.5\n"}) {
        SCOPED_TRACE(file ? file : "no file");
        if (file)
            ShellHarness::WriteFile("FileInput.txt", file);
        else
            std::filesystem::remove("FileInput.txt");
        Exchange();
        const std::string said = State();
        ASSERT_NE(said, "");
        ASSERT_TRUE(StateShown());
        ShowsAndHides count(pane);
        for (int k = 0; k < 3; ++k) {
            Exchange();
            HeldTick();
            theApp.m_dHold = 9e99;
        }
        EXPECT_EQ(State(), said);
        EXPECT_EQ(count.shows, 0);
        EXPECT_EQ(count.hides, 0);
    }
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

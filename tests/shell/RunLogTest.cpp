// Run counter, numbered run logs and the File-IO files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FakeApp.h"
#include "PlantedPipes.h"
#include "ShellHarness.h"
#include "shell/AtomicFile.h"

using shelltest::ShellHarness;

namespace {

class RunLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        HideRegisteredApps(true);
        h.InstallFake(2, app, "PID", 32769);
        theApp.m_nApp = 2;
    }
    // What a test's writes have to say is said within it, not in the next test.
    void TearDown() override { QCoreApplication::processEvents(); }
    static std::string Counter() { return ShellHarness::ReadFile("Velox_RunID.txt"); }
    static void SetCounter(int y, int m, int d, int c)
    {
        ShellHarness::WriteFile("Velox_RunID.txt", std::to_string(y) + "\n" + std::to_string(m) + "\n" +
                                                       std::to_string(d) + "\n" + std::to_string(c) + "\n");
    }
    static bool Exists(const std::string& name) { return std::filesystem::exists(name); }

    ShellHarness h{false};
    cFakeApp app;
};

// 2024-03-05: year digit 4, month 3, day 5.
TEST_F(RunLog, TwoLogsOnOneDayGetCountersOneAndTwo)
{
    theApp.OpenRunLog();
    EXPECT_DOUBLE_EQ(theApp.m_dRunId, 4030501);
    EXPECT_EQ(h.LogName(), "Velox4030501.txt");
    ASSERT_NE(theApp.m_pLog, nullptr);
    EXPECT_EQ(app.headers, 1);
    theApp.OpenRunLog();
    EXPECT_EQ(h.LogName(), "Velox4030502.txt");
    EXPECT_EQ(Counter(), "4\n3\n5\n2\n");
    theApp.CloseRunLog();
    EXPECT_EQ(ShellHarness::ReadLines("Velox4030501.txt").size(), 1u);   // header, closed by the second
    EXPECT_EQ(ShellHarness::ReadLines("Velox4030502.txt").size(), 1u);
}

TEST_F(RunLog, YesterdaysCounterRestartsAtOne)
{
    SetCounter(4, 3, 4, 17);
    theApp.OpenRunLog();
    EXPECT_EQ(theApp.m_nRunCounter, 1);
    EXPECT_EQ(Counter(), "4\n3\n5\n1\n");
}

TEST_F(RunLog, HundredthLogOfADayGetsCounterZero)
{
    SetCounter(4, 3, 5, 99);
    theApp.OpenRunLog();
    EXPECT_EQ(h.LogName(), "Velox4030500.txt");
    EXPECT_EQ(Counter(), "4\n3\n5\n0\n");
}

TEST_F(RunLog, AnExistingLogIsNeverReplaced)
{
    // The 101st log of the day: counter 0 stored, name ...01 taken.
    SetCounter(4, 3, 5, 0);
    ShellHarness::WriteFile("Velox4030501.txt", "first run\n");
    theApp.OpenRunLog();
    EXPECT_EQ(h.LogName(), "Velox4030502.txt");
    EXPECT_EQ(Counter(), "4\n3\n5\n2\n");
    EXPECT_EQ(ShellHarness::ReadFile("Velox4030501.txt"), "first run\n");
}

// Whatever stands at a log's name is passed over, never written through nor waited on: a
// link (to a file that is not there yet: the log would land outside the working folder) and a
// pipe (a writer waits in open() for a reader).
TEST_F(RunLog, ALinkOrAPipeAtALogsNameIsPassedOver)
{
    const std::filesystem::path outside = h.Dir().parent_path() / (h.Dir().filename().string() + "-outside.txt");
    std::filesystem::remove(outside);
    std::filesystem::create_symlink(outside, "Velox4030501.txt");
    PlantedPipes pipe({"Velox4030502.txt"});
    ASSERT_TRUE(pipe.Made());
    theApp.OpenRunLog();
    EXPECT_FALSE(pipe.Freed()) << "the log waited on a pipe";
    EXPECT_EQ(h.LogName(), "Velox4030503.txt");
    EXPECT_NE(theApp.m_pLog, nullptr);
    theApp.CloseRunLog();
    EXPECT_FALSE(std::filesystem::exists(outside)) << "written through a link";
    EXPECT_TRUE(std::filesystem::is_symlink("Velox4030501.txt"));
    EXPECT_EQ(Counter(), "4\n3\n5\n3\n");
    std::filesystem::remove(outside);
}

// A pipe at the counter's name is never waited on: it counts as missing, and the counter
// written replaces it.
TEST_F(RunLog, APipeAtTheCountersNameCountsAsMissing)
{
    PlantedPipes pipe({"Velox_RunID.txt"});
    ASSERT_TRUE(pipe.Made());
    theApp.OpenRunLog();
    EXPECT_FALSE(pipe.Freed()) << "the counter's reading waited on a pipe";
    pipe.StopWatching();
    EXPECT_EQ(h.LogName(), "Velox4030501.txt");
    EXPECT_NE(theApp.m_pLog, nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file("Velox_RunID.txt"));
    EXPECT_EQ(Counter(), "4\n3\n5\n1\n");
    theApp.CloseRunLog();
}

TEST_F(RunLog, CounterFileThatCannotBeWrittenStillGivesDistinctLogs)
{
    std::filesystem::create_directory("Velox_RunID.txt");   // opens neither for reading nor writing
    theApp.OpenRunLog();
    std::string first = h.LogName();
    theApp.OpenRunLog();
    std::string second = h.LogName();
    theApp.CloseRunLog();
    EXPECT_EQ(first, "Velox4030501.txt");
    EXPECT_EQ(second, "Velox4030502.txt");
    QCoreApplication::processEvents();
    EXPECT_EQ(shelltest::Messages().size(), 1u);
}

TEST_F(RunLog, NoFreeNameLeavesLoggingOffWithAMessage)
{
    for (int c = 0; c < 100; ++c) {
        char name[32];
        RunLogName(4030500 + c, name, sizeof name);
        ShellHarness::WriteFile(name, "taken\n");
    }
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    EXPECT_FALSE(theApp.m_bLogging);
    EXPECT_EQ(theApp.m_pLog, nullptr);
    EXPECT_TRUE(shelltest::Messages().empty()) << "said once the action has finished";
    QCoreApplication::processEvents();
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_EQ(ShellHarness::ReadFile("Velox4030501.txt"), "taken\n");
}

// A log that cannot be made for another reason than a taken name is said with that reason,
// and logging is off: no run looks logged with nothing written. The working folder removed
// under the program does it, whoever runs the tests (a folder without write permission would
// not stop root).
TEST_F(RunLog, ALogThatCannotBeMadeIsSaidWithItsReasonAndLoggingIsOff)
{
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::create_directory("gone");
    std::filesystem::current_path("gone");
    std::filesystem::remove(home / "gone");
    theApp.m_bLogging = true;
    theApp.OpenRunLog();
    std::filesystem::current_path(home);
    EXPECT_FALSE(theApp.m_bLogging);
    EXPECT_EQ(theApp.m_pLog, nullptr);
    QCoreApplication::processEvents();
    const std::string said = "Cannot write the run log \"Velox4030501.txt\": " + std::string(std::strerror(ENOENT)) +
                             ". Logging is off.";
    const std::vector<std::string>& messages = shelltest::Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), said), 1) << ::testing::PrintToString(messages);
    EXPECT_EQ(app.headers, 0);
}

TEST_F(RunLog, GarbledCounterFileCountsAsMissing)
{
    // Today's date with a counter that is no counter, unreadable text, too few values, a number
    // with garbage after it (in its line, after the counter, in the day), a fraction, a counter
    // beyond any int, a sign stuck to the day (read on, it would be a fourth number: 12), NULs
    // after the last number (cut there, the rest would be a good counter).
    using namespace std::string_literals;
    for (const std::string& text :
         {"4\n3\n5\n-1\n"s, "4\n3\n5\n150\n"s, "4\n3\n5\n2147483647\n"s, "garbage\n"s, "4\n3\n"s,
          "4\n3\n5\n12abc\n"s, "4\n3\n5\n12\ngarbage\n"s, "4\n3\n5x\n12\n"s, "4\n3\n5\n12.7\n"s,
          "4\n3\n5\n99999999999\n"s, "4 3 5+12"s, "4 3 5-12\n"s, "4\n3\n5\n12\n\0\0"s, "4\n3\n5\n12\0"s}) {
        ShellHarness::WriteFile("Velox_RunID.txt", text);
        theApp.OpenRunLog();
        theApp.CloseRunLog();
        EXPECT_EQ(h.LogName(), "Velox4030501.txt") << ::testing::PrintToString(text);
        EXPECT_EQ(Counter(), "4\n3\n5\n1\n") << ::testing::PrintToString(text);
        std::filesystem::remove(h.LogName());
    }
}

TEST_F(RunLog, YearEndingInZeroGivesSixDigitsAndALeadingBlank)
{
    shelltest::FakeTime() = 1606989600;   // 2020-12-03 10:00 UTC
    theApp.OpenRunLog();
    theApp.CloseRunLog();
    EXPECT_DOUBLE_EQ(theApp.m_dRunId, 120301);
    EXPECT_EQ(h.LogName(), "Velox 120301.txt");
    EXPECT_TRUE(Exists("Velox 120301.txt"));
}

TEST_F(RunLog, NoApplicationOpensTheLogWithoutHeader)
{
    theApp.m_nApp = 0;
    theApp.OpenRunLog();
    theApp.CloseRunLog();
    EXPECT_EQ(app.headers, 0);
    EXPECT_EQ(ShellHarness::ReadFile(h.LogName()), "");
}

// A logged run of the fake application (speed 10, one line per 10 s), driven tick by tick.
class LoggedRun : public RunLog {
protected:
    void SetUp() override
    {
        RunLog::SetUp();
        theApp.StartApp(false, true);
        theApp.m_bRunning = true;
        theApp.m_bLogging = true;
        theApp.OpenRunLog();
    }
    void TearDown() override
    {
        theApp.m_bRunning = false;
        RunLog::TearDown();
    }
};

TEST_F(LoggedRun, EachTicksLinesAreInTheFileWhileTheLogIsOpen)
{
    ASSERT_NE(theApp.m_pLog, nullptr);
    EXPECT_EQ(ShellHarness::ReadLines(h.LogName()).size(), 1u);   // the header at once
    for (int s = 0; s < 30; ++s) {
        h.Advance(1);
        h.Tick();
        ASSERT_NE(theApp.m_pLog, nullptr);
        ASSERT_EQ(ShellHarness::ReadLines(h.LogName()).size(), 1u + app.printLines) << "second " << s;
    }
    EXPECT_GT(app.printLines, 25);
}

TEST_F(LoggedRun, AKilledRunLeavesEveryLineOfItsCompletedTicks)
{
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Reports the lines written after each completed tick, then dies mid-run: no
        // close, no exit handlers, nothing flushed by anyone but the tick itself.
        close(pipeFd[0]);
        for (int s = 0; s < 40; ++s) {
            h.Advance(1);
            for (int k = 0; k < 5; ++k) {
                h.Tick();
                int lines = app.printLines;
                if (write(pipeFd[1], &lines, sizeof lines) != sizeof lines) _exit(2);
            }
        }
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    close(pipeFd[1]);
    int lines = -1;
    for (int got; read(pipeFd[0], &got, sizeof got) == sizeof got;) lines = got;
    close(pipeFd[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    ASSERT_GT(lines, 35);
    auto written = ShellHarness::ReadLines(h.LogName());
    ASSERT_EQ(written.size(), 1u + lines);
    EXPECT_EQ(written.front(), "  hh   mm   ss     time");
}

// A write that fails inside a restart (RESET while logging rewrites the run counter) is said
// once the restart is done. The box's own event loop runs ticks: opened inside the restart,
// they would step a run that is half restarted (its log not yet the new one, the first step
// not pending) and send what they compute to the rig.
TEST_F(LoggedRun, AWriteThatFailsInARestartIsSaidAfterIt)
{
    h.RunSeconds(3);
    ASSERT_GT(app.steps, 0);
    const double firstRun = theApp.m_dRunId;
    std::filesystem::remove("Velox_RunID.txt");
    std::filesystem::create_directory("Velox_RunID.txt");
    struct Seen {
        double time;
        bool firstStep;
        double runId;
        int steps;
    };
    static std::vector<Seen> seen;
    static ShellHarness* harness;
    static cFakeApp* fake;
    seen.clear();
    harness = &h;
    fake = &app;
    SetMessageBoxHandler([](const char* text) {
        shelltest::RecordMessage(text);
        seen.push_back({theApp.m_dTime, theApp.m_bFirstStep, theApp.m_dRunId, fake->steps});
        harness->RunSeconds(2);   // the timer goes on while the box is open
    });
    const int steps = app.steps;
    app.Start(false, false);   // RESET
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
    EXPECT_EQ(app.steps, steps);   // no tick inside the restart
    EXPECT_EQ(theApp.m_dTime, 0.0);
    EXPECT_TRUE(theApp.m_bFirstStep);
    EXPECT_NE(theApp.m_dRunId, firstRun);

    QCoreApplication::processEvents();
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_NE(shelltest::Messages()[0].find("Cannot write \"Velox_RunID.txt\""), std::string::npos);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].time, 0.0);
    EXPECT_TRUE(seen[0].firstStep);
    EXPECT_EQ(seen[0].runId, theApp.m_dRunId);
    EXPECT_EQ(seen[0].steps, steps);
    EXPECT_GT(app.steps, steps);   // the new run went on while the box was open

    app.Start(false, false);   // failing still: nothing more to say
    h.RunSeconds(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(shelltest::Messages().size(), 1u);
}

// Whether `s` is a whole content of `lines` lines, the last one ended; else what was found.
std::string WholeOrWhatWasFound(const std::string& s, std::size_t lines)
{
    const auto n = static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
    if (n == lines && !s.empty() && s.back() == '\n') return {};
    return "found \"" + s + "\"";
}

std::string ReadWhole(const char* name)
{
    std::ifstream f(name);
    if (!f) return "(no file)";
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

// Polls `name` while `writeOnce` rewrites it `times` times: every read must find the whole
// content (`lines` lines, the last one ended), never an empty or half-written file. One
// reader reads from inside every write, at the writer's seam just before the new content
// takes the name, and must find exactly what the write before left (at the worst moment,
// every time: a writer that truncates or rewrites the file in place fails at each write,
// wherever its seam sits); a second thread polls at random moments besides. Returns what
// went wrong, empty when nothing did.
std::string PollWhileWriting(const char* name, std::size_t lines, int times, const std::function<void(int)>& writeOnce)
{
    writeOnce(0);
    std::string bad;
    int inside = 0;
    std::string previous = ReadWhole(name);
    SetReplaceFileHook([&](const char* written) {
        if (std::string(written) != name) return;
        ++inside;
        const std::string now = ReadWhole(name);
        if (std::string w = WholeOrWhatWasFound(now, lines); !w.empty() && bad.empty())
            bad = "inside write " + std::to_string(inside) + ": " + w;
        if (now != previous && bad.empty())
            bad = "inside write " + std::to_string(inside) + ": found \"" + now + "\", not the last content \"" +
                  previous + "\"";
    });
    std::atomic<bool> done{false};
    std::atomic<long> reads{0};
    std::string badPolled;
    std::thread reader([&] {
        while (!done) {
            std::ifstream f(name);
            if (!f) continue;   // between two opens nothing is missing: the name always exists
            std::stringstream text;
            text << f.rdbuf();
            if (std::string w = WholeOrWhatWasFound(text.str(), lines); !w.empty() && badPolled.empty())
                badPolled = "read " + std::to_string(reads) + " " + w;
            ++reads;
        }
    });
    for (int k = 1; k < times; ++k) {
        writeOnce(k);
        previous = ReadWhole(name);
    }
    done = true;
    reader.join();
    SetReplaceFileHook(nullptr);
    if (bad.empty()) bad = badPolled;
    if (bad.empty() && inside != times - 1)
        bad = "the writer's seam ran " + std::to_string(inside) + " times in " + std::to_string(times - 1) + " writes";
    if (bad.empty() && reads < 100) bad = "the reader read only " + std::to_string(reads) + " times";
    return bad;
}

// Only the file itself is left beside it: no temporary file stays behind.
bool OnlyFileInFolder(const std::string& name)
{
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind(name, 0) == 0 && e.path().filename().string() != name) return false;
    return true;
}

TEST(FileIO, APollingReaderNeverFindsTheOutputFileEmpty)
{
    ShellHarness h(false);
    double out[20] = {};
    const std::string problem = PollWhileWriting("FileOutput.txt", 20, 600, [&](int k) {
        for (int i = 0; i < 20; ++i) out[i] = k + i / 100.0;
        WriteFileOutputs(out, 20);
    });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ShellHarness::ReadLines("FileOutput.txt").front(), "599.000000");
    EXPECT_TRUE(OnlyFileInFolder("FileOutput.txt"));
}

TEST_F(RunLog, APollingReaderNeverFindsTheCounterFileEmpty)
{
    const std::string problem = PollWhileWriting("Velox_RunID.txt", 4, 300, [&](int) {
        theApp.OpenRunLog();
        theApp.CloseRunLog();
        std::filesystem::remove(h.LogName());   // the counter goes round without running out of names
    });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(theApp.m_nRunCounter, 300 % 100);
    EXPECT_TRUE(OnlyFileInFolder("Velox_RunID.txt"));
}

// The temporary files of `name` in the working folder ("name.<pid>.<random>.tmp"), by name.
std::vector<std::string> TemporaryFiles(const std::string& name)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        const std::string f = e.path().filename().string();
        if (f.size() > name.size() + 5 && f.rfind(name + ".", 0) == 0 && f.compare(f.size() - 4, 4, ".tmp") == 0)
            found.push_back(f);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Moves the modification time of `entry` (a link itself, not what it points to) `seconds`
// back: as if it had been left that long ago.
void SetBack(const std::string& entry, int seconds)
{
    struct stat st;
    ASSERT_EQ(lstat(entry.c_str(), &st), 0) << entry;
    timespec times[2] = {st.st_mtim, st.st_mtim};
    times[0].tv_sec -= seconds;
    times[1].tv_sec -= seconds;
    ASSERT_EQ(utimensat(AT_FDCWD, entry.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << entry;
}

// Runs one program's writes of the counter and the outputs in a child process; `killIn`
// names the file in whose write (temporary file complete, not yet renamed) it is killed,
// nullptr: none. Returns whether it ended as planned.
bool RunChild(const char* killIn)
{
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        static const char* target;
        target = killIn;
        SetReplaceFileHook([](const char* name) {
            if (target && std::string(name) == target) kill(getpid(), SIGKILL);
        });
        theApp.OpenRunLog();
        theApp.CloseRunLog();
        char log[32];
        RunLogName(theApp.m_dRunId, log, sizeof log);
        std::filesystem::remove(log);
        const double out[2] = {0.25, 0.5};
        WriteFileOutputs(out, 2);
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return killIn ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL : WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Programs killed between writing a temporary file and renaming it leave it behind; the next
// program to write that file in the folder removes what dead ones left once it is old, so the
// folder never gathers them, while the temporary file of a program still running there is kept.
TEST_F(RunLog, TemporaryFilesOfKilledRunsDoNotPileUp)
{
    // A running program's files (this process's pid: it writes nothing here itself).
    const std::string live = "." + std::to_string(getpid()) + ".Ab12Cd.tmp";
    for (const char* name : {"Velox_RunID.txt", "FileOutput.txt"}) ShellHarness::WriteFile(name + live, "busy\n");
    for (int k = 0; k < 24; ++k) {
        const char* target = k % 2 ? "FileOutput.txt" : "Velox_RunID.txt";
        ASSERT_TRUE(RunChild(target)) << k;
        for (const char* name : {"Velox_RunID.txt", "FileOutput.txt"}) {
            ASSERT_LE(TemporaryFiles(name).size(), 2u) << "after kill " << k << ": " << name;
            for (const std::string& f : TemporaryFiles(name)) SetBack(f, 120);   // the kills were long ago
        }
    }
    ASSERT_TRUE(RunChild(nullptr));
    for (const char* name : {"Velox_RunID.txt", "FileOutput.txt"}) {
        EXPECT_EQ(TemporaryFiles(name), std::vector<std::string>{name + live}) << name;
        EXPECT_EQ(ShellHarness::ReadFile(name + live), "busy\n");
    }
    EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "0.250000\n0.500000\n");
    EXPECT_EQ(ShellHarness::ReadLines("Velox_RunID.txt").size(), 4u);
}

// What someone may have put where the program takes its temporary file.
enum class Planted { Link, DanglingLink, Folder, File };

// Plants `what` at `name`. Links point into "elsewhere", a folder beside the written file
// whose content no write may change.
void Plant(const std::string& name, Planted what)
{
    std::filesystem::create_directory("elsewhere");
    ShellHarness::WriteFile("elsewhere/target.txt", "precious\n");
    switch (what) {
    case Planted::Link: std::filesystem::create_symlink("elsewhere/target.txt", name); break;
    case Planted::DanglingLink: std::filesystem::create_symlink("elsewhere/new.txt", name); break;
    case Planted::Folder: std::filesystem::create_directory(name); break;
    case Planted::File: ShellHarness::WriteFile(name, "someone's\n"); break;
    }
}

// Empty when `name` still holds what was planted and "elsewhere" is as it was; else what changed.
std::string StillAsPlanted(const std::string& name, Planted what)
{
    namespace fs = std::filesystem;
    if (ShellHarness::ReadFile("elsewhere/target.txt") != "precious\n") return "the link's target was written";
    if (fs::exists("elsewhere/new.txt")) return "the dangling link's target was made";
    const fs::file_status s = fs::symlink_status(name);
    switch (what) {
    case Planted::Link:
    case Planted::DanglingLink: return fs::is_symlink(s) ? "" : "the link is gone";
    case Planted::Folder: return fs::is_directory(s) && fs::is_empty(name) ? "" : "the folder is gone or filled";
    case Planted::File:
        return fs::is_regular_file(s) && ShellHarness::ReadFile(name) == "someone's\n" ? "" : "the file was reused";
    }
    return "?";
}

// Whatever stands at the names the temporary file might take, the write goes through a name
// of its own: nothing planted is followed, written, reused or removed. The planted names are
// the one a program of this pid would take without a random part, and the first draw of the
// random source.
TEST(AtomicFile, NothingPlantedAtATemporaryNameIsFollowedOrReused)
{
    const std::string oldName = "FileOutput.txt." + std::to_string(getpid()) + ".tmp";
    const std::string firstDraw = "FileOutput.txt." + std::to_string(getpid()) + ".AAAAAA.tmp";
    for (Planted what : {Planted::Link, Planted::DanglingLink, Planted::Folder, Planted::File}) {
        ShellHarness h(false);
        Plant(oldName, what);
        Plant(firstDraw, what);
        int draws = 0;
        SetTemporaryNameHook([&] { return ++draws == 1 ? std::string("AAAAAA") : "BBBBBB"; });
        const double out[2] = {0.25, 0.5};
        WriteFileOutputs(out, 2);
        SetTemporaryNameHook(nullptr);
        const int kind = static_cast<int>(what);
        EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "0.250000\n0.500000\n") << kind;
        EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{}) << kind;
        EXPECT_EQ(draws, 2) << kind;
        EXPECT_EQ(StillAsPlanted(oldName, what), "") << kind;
        EXPECT_EQ(StillAsPlanted(firstDraw, what), "") << kind;
        std::vector<std::string> planted = {oldName, firstDraw};
        std::sort(planted.begin(), planted.end());
        EXPECT_EQ(TemporaryFiles("FileOutput.txt"), planted) << kind;   // and none of the write's left
    }
}

// A link at the file's own name is replaced by the new file; what it pointed to stays as it was.
TEST(AtomicFile, ALinkAtTheFileItselfIsReplacedNotWrittenThrough)
{
    ShellHarness h(false);
    Plant("FileOutput.txt", Planted::Link);
    const double out[1] = {0.75};
    WriteFileOutputs(out, 1);
    EXPECT_FALSE(std::filesystem::is_symlink("FileOutput.txt"));
    EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "0.750000\n");
    EXPECT_EQ(ShellHarness::ReadFile("elsewhere/target.txt"), "precious\n");
}

// When every name drawn is taken the write gives up after a bounded number of draws, says
// why, and leaves the file as it was.
TEST(AtomicFile, AWriteWhoseNamesAreAllTakenGivesUp)
{
    ShellHarness h(false);
    ShellHarness::WriteFile("FileOutput.txt", "before\n");
    std::filesystem::create_directory("FileOutput.txt." + std::to_string(getpid()) + ".AAAAAA.tmp");
    int draws = 0;
    SetTemporaryNameHook([&] { return ++draws, std::string("AAAAAA"); });
    const int error = ReplaceFileAtomically("FileOutput.txt", [](FILE* f) { std::fputs("after\n", f); });
    SetTemporaryNameHook(nullptr);
    EXPECT_EQ(error, EEXIST);
    EXPECT_GT(draws, 1);
    EXPECT_LE(draws, 1000);
    EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "before\n");
}

// A pid that no process has any more.
pid_t DeadPid()
{
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return pid;
}

// One past the largest pid: the kernel's pid_max, read here on its own.
long PidLimit()
{
    long limit = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> limit;
    return limit > 0 ? limit : 4194304;
}

// The first write of a name in a folder removes only what is certainly a dead writer's
// leftover: a plain file named exactly by the pattern (or the older "name.<pid>.tmp"), whose
// pid no process has or is this process's own (a former process's, as a container that
// starts the program with the same pid each time leaves them), older than a minute. A young
// one may be a live writer's that another pid namespace or host hides, or this process's own.
// A number no process can have (pid_max or more) is no pid: a user's dated copy stays.
TEST(AtomicFile, OnlyOldLeftoversOfDeadWritersAreRemoved)
{
    ShellHarness h(false);
    const pid_t deadPids[] = {DeadPid(), DeadPid(), DeadPid(), DeadPid()};
    for (pid_t pid : deadPids) ASSERT_GT(pid, 0);
    const pid_t livePid = fork();
    if (livePid == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(livePid, 0);
    const std::string dead = std::to_string(deadPids[0]), dead2 = std::to_string(deadPids[1]),
                      dead3 = std::to_string(deadPids[2]), dead4 = std::to_string(deadPids[3]),
                      live = std::to_string(livePid), self = std::to_string(getpid());
    struct Case {
        std::string name;
        Planted what;
        bool old;
        bool stays;
    };
    const std::string base = "FileOutput.txt.";
    const long limit = PidLimit();
    // The largest pid the test's own do not have: at the top of the range the run's pid, its
    // dead children's or the live one's may be pid_max - 1 itself, and the cases above name
    // those with expectations of their own.
    const std::vector<pid_t> ours = {getpid(), deadPids[0], deadPids[1], deadPids[2], deadPids[3], livePid};
    pid_t largestPid = static_cast<pid_t>(limit - 1);
    while (std::find(ours.begin(), ours.end(), largestPid) != ours.end()) --largestPid;
    const std::string noPid = std::to_string(limit), largest = std::to_string(largestPid);
    const bool largestLives = kill(largestPid, 0) == 0 || errno != ESRCH;
    const Case cases[] = {
        {base + dead + ".Ab12Cd.tmp", Planted::File, true, false},   // a dead writer's, long ago
        {base + dead + ".Zz0099.tmp", Planted::File, true, false},
        {base + dead + ".Ab12Ce.tmp", Planted::File, false, true},   // a writer hidden from us, busy
        {base + live + ".Ab12Cd.tmp", Planted::File, true, true},    // a live writer's, stalled
        {base + self + ".Ab12Cd.tmp", Planted::File, true, false},   // a former process's of this pid
        {base + self + ".Ab12Ce.tmp", Planted::File, false, true},   // maybe this process's own
        {base + dead + ".tmp", Planted::File, true, false},          // the older name form
        {base + dead2 + ".tmp", Planted::File, false, true},
        {base + live + ".tmp", Planted::File, true, true},
        {base + self + ".tmp", Planted::File, true, false},
        {base + "12abc.tmp", Planted::File, true, true},
        {base + ".tmp", Planted::File, true, true},
        {base + "0" + dead + ".tmp", Planted::File, true, true},
        {base + "-" + dead + ".tmp", Planted::File, true, true},
        {base + "+" + dead + ".tmp", Planted::File, true, true},
        {base + " " + dead + ".tmp", Planted::File, true, true},
        {base + dead + "x.tmp", Planted::File, true, true},
        {base + dead + "..tmp", Planted::File, true, true},
        {base + "1234567890.tmp", Planted::File, true, true},
        {base + "20240101.tmp", Planted::File, true, true},          // a user's dated copy
        {base + noPid + ".tmp", Planted::File, true, true},
        {base + noPid + ".Ab12Cd.tmp", Planted::File, true, true},
        {base + largest + ".tmp", Planted::File, true, largestLives},
        {base + largest + ".Ab12Cd.tmp", Planted::File, true, largestLives},
        {base + dead + ".tmp.bak", Planted::File, true, true},
        {base + dead + ".tmpx", Planted::File, true, true},
        {"X" + base + dead + ".tmp", Planted::File, true, true},
        {"Velox_RunID.txt." + dead + ".tmp", Planted::File, true, true},
        {"FileOutput.txt.tmp", Planted::File, true, true},
        {base + dead + ".Ab12C.tmp", Planted::File, true, true},
        {base + dead + ".Ab12Cde.tmp", Planted::File, true, true},
        {base + dead + ".Ab-2Cd.tmp", Planted::File, true, true},
        {base + "0" + dead + ".Ab12Cd.tmp", Planted::File, true, true},
        {base + dead + ".Ab12Cd.tmp.bak", Planted::File, true, true},
        {base + dead + ".Ab12Cd.tmpx", Planted::File, true, true},
        {base + ".Ab12Cd.tmp", Planted::File, true, true},
        {"X" + base + dead + ".Ab12Cd.tmp", Planted::File, true, true},
        {"Velox_RunID.txt." + dead + ".Ab12Cd.tmp", Planted::File, true, true},   // goes at that file's write
        {base + dead + ".F0lder.tmp", Planted::Folder, true, true},
        {base + dead + ".L1nk00.tmp", Planted::Link, true, true},
        {base + dead3 + ".tmp", Planted::Folder, true, true},
        {base + dead4 + ".tmp", Planted::Link, true, true},
    };
    for (const Case& c : cases) {
        Plant(c.name, c.what);
        if (c.old) SetBack(c.name, 120);
    }
    const double out[1] = {0.5};
    WriteFileOutputs(out, 1);
    kill(livePid, SIGKILL);
    waitpid(livePid, nullptr, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(c.name)), c.stays) << c.name;
        if (c.stays) {
            EXPECT_EQ(StillAsPlanted(c.name, c.what), "") << c.name;
        }
    }
    EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "0.500000\n");
}

// Kills and reaps a child process when the test leaves, however it leaves.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// A leftover whose pid is a live process of another user stays: the writer may not signal it
// (EPERM), which tells it is alive. The other user's process is a child that becomes
// "nobody". The writer is another child, root without CAP_KILL (with it root may signal
// anyone and never meets EPERM). The dead writers' leftovers beside show it removes files here.
TEST(AtomicFile, ALeftoverOfAnotherUsersLiveProcessStays)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    ShellHarness h(false);
    const pid_t parent = getpid();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        close(ready[0]);
        const char ok = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        // Set after the change of user, which clears it; and it ends by itself within a minute.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);
        if (write(ready[1], &ok, 1) != 1 || !ok) _exit(0);
        sleep(60);
        _exit(0);
    }
    ChildGuard otherGuard{other};
    close(ready[1]);
    char ok = 0;
    const bool told = read(ready[0], &ok, 1) == 1;
    close(ready[0]);
    if (!told || !ok) GTEST_SKIP() << "cannot run a process as \"nobody\" here";

    const std::string base = "FileOutput.txt.";
    const std::string others[] = {base + std::to_string(other) + ".Ab12Cd.tmp",
                                  base + std::to_string(other) + ".tmp"};
    const std::string deads[] = {base + std::to_string(DeadPid()) + ".Ab12Cd.tmp",
                                 base + std::to_string(DeadPid()) + ".tmp"};
    for (const std::string& name : others) ShellHarness::WriteFile(name, "someone's\n");
    for (const std::string& name : deads) ShellHarness::WriteFile(name, "left\n");
    for (const std::string& name : others) SetBack(name, 120);
    for (const std::string& name : deads) SetBack(name, 120);

    enum : int { kWritten = 0, kNoCapabilities = 10, kSignalAllowed = 11, kNotWritten = 12 };
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &head, caps) != 0) _exit(kNoCapabilities);
        caps[CAP_TO_INDEX(CAP_KILL)].effective &= ~CAP_TO_MASK(CAP_KILL);
        caps[CAP_TO_INDEX(CAP_KILL)].permitted &= ~CAP_TO_MASK(CAP_KILL);
        if (syscall(SYS_capset, &head, caps) != 0) _exit(kNoCapabilities);
        if (kill(other, 0) == 0 || errno != EPERM) _exit(kSignalAllowed);
        const int error = ReplaceFileAtomically("FileOutput.txt", [](FILE* f) { std::fputs("0.5\n", f); });
        _exit(error == 0 ? kWritten : kNotWritten);
    }
    ChildGuard writerGuard{writer};
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    writerGuard.pid = 0;
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kWritten);
    for (const std::string& name : others) EXPECT_EQ(ShellHarness::ReadFile(name), "someone's\n") << name;
    for (const std::string& name : deads) EXPECT_FALSE(std::filesystem::exists(name)) << name;
    EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "0.5\n");
}

// A file that cannot be written (a folder stands at its name) is said once, naming it and
// the reason, however many writes fail; the first write that works again is said once too.
TEST_F(RunLog, AWriteThatFailsIsSaidOnceAndSoIsItsRecovery)
{
    const double out[1] = {0.5};
    struct Target {
        const char* name;
        std::function<void()> write;
    };
    const Target targets[] = {
        {"FileOutput.txt", [&] { WriteFileOutputs(out, 1); }},
        {"Velox_RunID.txt", [] { theApp.OpenRunLog(); theApp.CloseRunLog(); }},
    };
    for (const Target& t : targets) {
        shelltest::Messages().clear();
        const std::string failed = std::string("Cannot write \"") + t.name + "\": " + std::strerror(EISDIR) +
                                   ". The program tries again at each write and says when it works again.";
        const std::string again = std::string("\"") + t.name + "\" is written again.";
        std::vector<std::string> said;
        for (int round = 0; round < 2; ++round) {
            std::filesystem::remove(t.name);
            std::filesystem::create_directory(t.name);
            for (int k = 0; k < 5; ++k) t.write();
            QCoreApplication::processEvents();
            said.push_back(failed);
            EXPECT_EQ(shelltest::Messages(), said) << t.name << " round " << round;
            std::filesystem::remove(t.name);
            for (int k = 0; k < 5; ++k) t.write();
            QCoreApplication::processEvents();
            said.push_back(again);
            EXPECT_EQ(shelltest::Messages(), said) << t.name << " round " << round;
            EXPECT_TRUE(std::filesystem::is_regular_file(t.name)) << t.name;
        }
    }
}

TEST(FileIO, ShortInputKeepsTheRemainingInputsAndANonNumberStopsReading)
{
    ShellHarness h(false);
    double in[80];
    for (double& v : in) v = 7.0;
    double out[20] = {0.25, 1.0 / 3.0, -0.5};
    ShellHarness::WriteFile("FileInput.txt", "0.1 0.2\n0.3 abc 0.5\n");
    ReadFileInputs(in, 6);
    WriteFileOutputs(out, 3);
    EXPECT_DOUBLE_EQ(in[0], 0.1f);   // read as single precision
    EXPECT_DOUBLE_EQ(in[2], 0.3f);
    EXPECT_EQ(in[3], 7.0);
    EXPECT_EQ(in[4], 7.0);
    EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "0.250000\n0.333333\n-0.500000\n");

    ShellHarness::WriteFile("FileInput.txt", "0.9");
    ReadFileInputs(in, 200);   // counts beyond the arrays are capped
    WriteFileOutputs(out, 200);
    EXPECT_DOUBLE_EQ(in[0], 0.9f);
    EXPECT_EQ(in[1], 0.2f);
    EXPECT_EQ(ShellHarness::ReadLines("FileOutput.txt").size(), 20u);
}

TEST(FileIO, NonFiniteValuesAreNotNumbers)
{
    ShellHarness h(false);
    for (const char* token : {"nan", "inf", "-infinity", "1e39", "-1e39"}) {
        double in[3] = {7.0, 7.0, 7.0};
        ShellHarness::WriteFile("FileInput.txt", std::string("0.25 ") + token + " 0.5\n");
        ReadFileInputs(in, 3);
        EXPECT_EQ(in[0], 0.25) << token;
        EXPECT_EQ(in[1], 7.0) << token;   // kept, and reading stops there
        EXPECT_EQ(in[2], 7.0) << token;
    }
}

class FileIOLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        HideRegisteredApps(true);
        h.InstallFake(2, app, "PID", 32769);
        app.fileInputs = 2;
        app.fileOutputs = 1;
        app.outputs[0] = 0.75;
        h.Select(2);
        theApp.m_bFileIO = true;
    }
    ShellHarness h;
    cFakeApp app;
};

TEST_F(FileIOLoop, NothingOpenedOutsidePlantFeedback)
{
    ShellHarness::WriteFile("FileInput.txt", "0.5 0.6\n");
    h.RunSeconds(5);
    EXPECT_FALSE(std::filesystem::exists("FileOutput.txt"));
    EXPECT_EQ(app.exchanges, 0);
}

TEST_F(FileIOLoop, PlantFeedbackExchangesThroughTheFilesAndLeavesTheBoardsAlone)
{
    edrsim::SetIsaBoard(0x700, 1);
    edrsim::SetADSample(0x700, 0, 4095);
    ShellHarness::WriteFile("FileInput.txt", "0.5 0.6\n");
    theApp.m_bModelFb = false;
    theApp.m_bPlantFb = true;
    h.RunSeconds(2);
    ASSERT_GE(app.exchanges, 2);
    // The first exchange reads with the counts of the previous one (none yet), and the
    // configuration then clears the inputs; from the second on the file's values arrive.
    EXPECT_EQ(app.inputsSeen[0], (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(app.inputsSeen[1], (std::vector<double>{0.5f, 0.6f}));
    EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "0.750000\n");
    EXPECT_TRUE(edrsim::IsaWrites().empty());
}

// Without its input file the exchange goes on as before, the inputs keeping their values, and
// the page's status bar says why the measurements stand still, for as long as the file cannot
// be read: not a box, since a rig may create the file at any time. The bar is a normal one
// along the page's bottom edge, under the panel; the state has its pane at the bar's right.
TEST_F(FileIOLoop, AnInputFileThatCannotBeReadIsShownInThePageStatusWhileItLasts)
{
    theApp.m_bModelFb = false;
    theApp.m_bPlantFb = true;
    const auto status = [] { return display_test::PageStateText(theApp.m_hPage).toStdString(); };
    const auto exchange = [this] {
        const int before = app.exchanges;
        while (app.exchanges == before) {
            h.Advance(1);
            h.Tick();
        }
    };
    const QWidget* bar = display_test::PageStatusBar(theApp.m_hPage);
    ASSERT_NE(bar, nullptr);
    const QWidget* page = display_test::PageWidget(theApp.m_hPage);
    EXPECT_EQ(bar->geometry().bottom(), page->height() - 1);
    EXPECT_EQ(bar->width(), page->width());
    for (RegionHandle r : display_test::PageRegions(theApp.m_hPage))
        EXPECT_LE(display_test::RegionWidget(r)->geometry().bottom(), bar->geometry().top() - 1);
    EXPECT_EQ(status(), "");

    exchange();   // the first exchange configures, clearing the inputs
    exchange();
    EXPECT_EQ(status(), kFileInputUnreadable);
    EXPECT_EQ(app.inputsSeen.back(), (std::vector<double>{0.0, 0.0}));

    ShellHarness::WriteFile("FileInput.txt", "0.5 0.6\n");
    exchange();
    EXPECT_EQ(status(), "");
    EXPECT_EQ(app.inputsSeen.back(), (std::vector<double>{0.5f, 0.6f}));

    std::filesystem::remove("FileInput.txt");
    exchange();
    EXPECT_EQ(status(), kFileInputUnreadable);
    EXPECT_EQ(app.inputsSeen.back(), (std::vector<double>{0.5f, 0.6f}));   // kept

    std::filesystem::create_directory("FileInput.txt");   // opens, but reads nothing
    exchange();
    EXPECT_EQ(status(), kFileInputUnreadable);
    std::filesystem::remove("FileInput.txt");

    // Back at MODEL f/b the file is not read: nothing to say.
    theApp.m_bPlantFb = false;
    theApp.m_bModelFb = true;
    h.Advance(1);
    h.Tick();
    EXPECT_EQ(status(), "");
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});
}

// The outputs reach "FileOutput.txt" at the exchange that sets them, in the count the
// application gives at that exchange: the first exchange's file already holds them.
TEST_F(FileIOLoop, EachExchangeWritesTheValuesAndCountTheApplicationJustSet)
{
    theApp.m_bModelFb = false;
    theApp.m_bPlantFb = true;
    struct Case {
        int outputs;
        double first;
        const char* file;
    };
    const Case cases[] = {{1, 0.25, "0.250000\n"}, {1, 0.5, "0.500000\n"}, {3, 0.125, "0.125000\n0.000000\n0.000000\n"}};
    for (const Case& c : cases) {
        app.fileOutputs = c.outputs;
        app.outputs[0] = c.first;
        const int before = app.exchanges;
        while (app.exchanges == before) {
            h.Advance(1);
            h.Tick();
        }
        EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), c.file) << "exchange " << app.exchanges;
    }
}

// A write in a tick that fails is said from the event loop once the tick has ended, not from
// inside it: a box opened in the tick would hold the timer, and the rig's control with it,
// until the operator closes it. Ticks go on while the box is open.
TEST_F(FileIOLoop, AWriteThatFailsInATickIsSaidAfterItWhileTheRunGoesOn)
{
    static ShellHarness* harness;
    static cFakeApp* fake;
    static std::vector<bool> ticksRanWhileOpen;
    harness = &h;
    fake = &app;
    ticksRanWhileOpen.clear();
    SetMessageBoxHandler([](const char* text) {
        shelltest::RecordMessage(text);
        const int before = fake->exchanges;
        harness->RunSeconds(2);
        ticksRanWhileOpen.push_back(fake->exchanges > before);
    });
    theApp.m_bModelFb = false;
    theApp.m_bPlantFb = true;
    std::filesystem::create_directory("FileOutput.txt");
    h.RunSeconds(5);
    ASSERT_GE(app.exchanges, 4);
    EXPECT_EQ(shelltest::Messages(), std::vector<std::string>{});   // nothing inside a tick
    QCoreApplication::processEvents();
    ASSERT_EQ(shelltest::Messages().size(), 1u);
    EXPECT_NE(shelltest::Messages()[0].find("Cannot write \"FileOutput.txt\""), std::string::npos);
    EXPECT_EQ(ticksRanWhileOpen, std::vector<bool>{true});

    std::filesystem::remove("FileOutput.txt");
    h.RunSeconds(3);
    QCoreApplication::processEvents();
    ASSERT_EQ(shelltest::Messages().size(), 2u);
    EXPECT_EQ(shelltest::Messages()[1], "\"FileOutput.txt\" is written again.");
    EXPECT_EQ(ShellHarness::ReadFile("FileOutput.txt"), "0.750000\n");
}

// The harness's working folders are made where TMPDIR says, /tmp when it is unset or empty.
TEST(ShellHarnessFolder, IsMadeUnderTmpdir)
{
    shelltest::EnsureQApp();   // Qt's runtime folder stays where TMPDIR first put it
    const char* given = std::getenv("TMPDIR");
    const std::string saved = given ? given : "";
    std::string pattern = std::string(given && *given ? given : "/tmp") + "/harness-tmpdir-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path mine = pattern;
    struct Case {
        const char* tmpdir;   // nullptr: unset
        std::filesystem::path parent;
    };
    const Case cases[] = {{mine.c_str(), mine}, {nullptr, "/tmp"}, {"", "/tmp"}};
    for (const Case& c : cases) {
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir, 1);
        else
            unsetenv("TMPDIR");
        std::filesystem::path parent;
        {
            ShellHarness h(false);
            parent = h.Dir().parent_path();
        }
        EXPECT_EQ(parent, c.parent) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
    if (given)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::filesystem::remove_all(mine);
}

} // namespace

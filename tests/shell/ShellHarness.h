#pragma once
// #include "tests/shell/ShellHarness.h" (link kestrel_shell).
// Drives the shell in tests: a fake wall clock, a temporary working folder, recorded
// message boxes, the main frame (offscreen), selection of an application with its panel
// built at once, timer ticks, and reading the files the run wrote.
//
// The harness owns time: the frame's timer never fires in tests (HeldTicks), so an event loop
// a test spins (processEvents, a dialog's exec) runs no tick; only Tick and RunSeconds run the
// loop, on the fake clock.
//
// Messages() is the test program's one record of messages (tests/messages/MessageRecord.h),
// looked at: a message said after the test's last look, what its last acts said after the
// event included, fails it.
//
//   ShellHarness h;                 // per test (e.g. a fixture member)
//   h.Select(2);                    // menu selection of application 2, panel built
//   h.Advance(1); h.Tick();         // one wall second later, one timer tick
//   h.RunSeconds(30);               // 30 wall seconds, five ticks each
//   h.DeliverLaterMessages();       // what was said after the event, into Messages()
//   theApp.m_bLogging = true; theApp.OpenRunLog();   // or press the panel's LOG
//   auto lines = h.ReadLines(h.LogName());
//
// Application tests copy their data files with h.CopyData("Tank_Response.txt"), or all of
// them with h.CopyAllData().
// A fake application can stand in for a registered one: h.InstallFake(index, fake).
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ModelViewGlue.h"
#include "platform/daq/EdrSimulation.h"
#include "platform/display/Chart.h"
#include "platform/display/DisplayTest.h"
#include "shell/DataFileReport.h"
#include "shell/FileIO.h"
#include "shell/KestrelView.h"
#include "shell/MainFrame.h"
#include "shell/kestrel.h"
#include "tests/messages/MessageRecord.h"

namespace shelltest {

// 2024-03-05 10:00:00 UTC, a Tuesday; the fake clock's local time is UTC.
constexpr wall_time_t kStartTime = 1709632800;

inline wall_time_t& FakeTime()
{
    static wall_time_t t = kStartTime;
    return t;
}
inline wall_time_t FakeNow() { return FakeTime(); }
inline void Advance(wall_time_t seconds) { FakeTime() += seconds; }

// The frame's ticks in tests: started and stopped as the program's timer, never firing.
class HeldTicks final : public CTickSource {
public:
    void Start(int) override { m_active = true; }
    void Stop() override { m_active = false; }
    bool IsActive() const override { return m_active; }

private:
    bool m_active = false;
};
inline std::unique_ptr<CTickSource> MakeHeldTicks(std::function<void()>) { return std::make_unique<HeldTicks>(); }

inline std::vector<std::string>& Messages() { return test_messages::Look(); }
inline void RecordMessage(const char* text) { test_messages::Record(text); }

inline QApplication& EnsureQApp()
{
    static int argc = 1;
    static char name[] = "kestrel-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* a = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        return a;
    }();
    return *app;
}

inline std::filesystem::path DataDir()
{
    return std::filesystem::path(KESTREL_SOURCE_DIR) / "data";
}

class ShellHarness {
public:
    explicit ShellHarness(bool withFrame = true)
    {
        EnsureQApp();
        FakeTime() = kStartTime;
        SetClock(FakeNow, UtcTime);
        SetMessageBoxHandler(RecordMessage);
        edrsim::Reset();
        m_oldDir = std::filesystem::current_path();
        m_dir = MakeWorkingFolder();
        std::filesystem::current_path(m_dir);
        ResetShellState();
        CMainFrame::s_pfnMakeTickSource = MakeHeldTicks;
        if (withFrame && !theApp.m_pMainWnd) theApp.InitInstance();
        if (withFrame) theApp.m_pMainWnd->showMaximized();
    }

    ~ShellHarness()
    {
        // What the test's acts still have to say is said now, into the record, where the
        // message guard finds what the test has not seen: never into a later test.
        SetMessageBoxHandler(RecordMessage);
        DeliverLaterMessages();
        // Windows a test left open go as the program's end of the event loop has them go,
        // while Qt is whole: deleted at exit, with the application object, they would crash.
        kestrel::plant_ui::ReleaseElementDialogs();
        kestrel::plant_ui::ReleaseModelViews();
        if (theApp.m_pMainWnd) theApp.StopApplication();
        ResetShellState();
        ClearAppRowOverrides();
        HideRegisteredApps(false);
        std::filesystem::current_path(m_oldDir);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        SetClock(nullptr);
        edrsim::Reset();
    }

    ShellHarness(const ShellHarness&) = delete;
    ShellHarness& operator=(const ShellHarness&) = delete;

    // Puts a fake application in place of row `index` (kept until the harness ends).
    template <class T> void InstallFake(int index, T& fake, const char* code = "FAK", int command = 0)
    {
        m_rows.push_back(std::make_unique<AppRow>(MakeAppRow(index, code, command, &fake)));
        fake.Construct();
        OverrideAppRow(index, m_rows.back().get());
    }

    // The menu selection of application `index`, then the first paint of its page.
    void Select(int index)
    {
        theApp.SelectApplication(index);
        BuildPanel();
    }
    // Has the current page build its panel now (as its first paint would).
    void BuildPanel()
    {
        if (theApp.m_pMainWnd)
            if (CKestrelView* v = theApp.m_pMainWnd->LastView()) display_test::ForceFirstPaint(v->m_hPage);
    }

    // The messages said after the event in hand (platform/messages/LaterMessage.h), delivered as the
    // event loop delivers them once that event has finished; the timer does not run.
    static void DeliverLaterMessages()
    {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }

    void Advance(wall_time_t seconds) { FakeTime() += seconds; }
    void Tick() { RunTimerTick(); }
    // Every wall second: the clock moves on and `ticksPerSecond` ticks run.
    void RunSeconds(int seconds, int ticksPerSecond = 5)
    {
        for (int s = 0; s < seconds; ++s) {
            Advance(1);
            for (int k = 0; k < ticksPerSecond; ++k) Tick();
        }
    }

    std::string LogName() const
    {
        char name[32];
        RunLogName(theApp.m_dRunId, name, sizeof name);
        return name;
    }
    static std::string ReadFile(const std::string& name)
    {
        std::ifstream f(name);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static std::vector<std::string> ReadLines(const std::string& name)
    {
        std::vector<std::string> lines;
        std::ifstream f(name);
        for (std::string l; std::getline(f, l);) lines.push_back(l);
        return lines;
    }
    // The whitespace-separated fields of a run-log line.
    static std::vector<std::string> Words(const std::string& line)
    {
        std::istringstream in(line);
        std::vector<std::string> v;
        for (std::string w; in >> w;) v.push_back(w);
        return v;
    }
    static void WriteFile(const std::string& name, const std::string& text) { std::ofstream(name) << text; }
    static void CopyData(const std::string& name)
    {
        std::filesystem::copy_file(DataDir() / name, name, std::filesystem::copy_options::overwrite_existing);
    }
    // Every data file, as the program's folder holds them: an application finds what it reads.
    static void CopyAllData()
    {
        for (const auto& f : std::filesystem::directory_iterator(DataDir()))
            if (f.is_regular_file()) CopyData(f.path().filename().string());
    }
    const std::filesystem::path& Dir() const { return m_dir; }

    // Back to the state of a program that has just started (no application, no log, the
    // program's own reports of what it could not read or open, nothing reported yet).
    static void ResetShellState()
    {
        InstallDataFileReports();
        ForgetReportedDataFiles();
        CKestrelApp& a = theApp;
        a.CloseRunLog();
        a.ReleaseBoardHandles();
        a.m_nApp = 0;
        a.m_hPage = 0;
        a.m_bRunning = false;
        a.m_bExitRequest = false;
        a.m_bLogging = false;
        a.m_bFileIO = false;
        a.m_nFileInputs = a.m_nFileOutputs = 0;
        a.m_nLogLines = 0;
        a.m_dTime = 0;
        a.m_dWallElapsed = 0;
        a.m_dTrendRange = a.m_dTrendRangeReq = a.m_dTrendRangeStamp = 0;
        a.m_bModelViewOpen = false;
        a.m_nEdreBoards = 0;
        for (int s = 0; s < 4; ++s) a.m_nBoardType[s] = a.m_nBoardAD[s] = a.m_nBoardDA[s] = 0;
        for (double& v : a.m_dIn) v = 0;
        for (double& v : a.m_dOut) v = 0;
    }

private:
    // A fresh folder under TMPDIR (/tmp when it is unset). scripts/test.sh points TMPDIR at
    // memory (/dev/shm) when it is unset: the runs open, truncate and rewrite their files
    // thousands of times (File-IO exchanges, run logs), which on a disk folder costs far more
    // than the simulation.
    static std::filesystem::path MakeWorkingFolder()
    {
        const char* tmpdir = std::getenv("TMPDIR");
        const std::string base = tmpdir && *tmpdir ? tmpdir : "/tmp";
        std::string pattern = base + "/kestrel-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no working folder for the test under " + base);
        return std::filesystem::absolute(pattern);
    }

    std::filesystem::path m_oldDir, m_dir;
    std::vector<std::unique_ptr<AppRow>> m_rows;
};

} // namespace shelltest

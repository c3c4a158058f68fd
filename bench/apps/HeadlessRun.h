#pragma once
// An application selected headless (no page, no panel) and running, in a working folder of
// its own on a fake clock; everything undone at the end of the scope. With data files, every
// file of data/ is copied into the folder first.
//
// Usage:
//   HeadlessRun run(20, MyFakeNow);                 // MLD, started first time
//   HeadlessRun run(c.index, FakeNow, KESTREL_DATA_DIR);
#include <cstdlib>
#include <filesystem>

#include "shell/kestrel.h"

class HeadlessRun
{
public:
    HeadlessRun(int index, ClockNowFn now, const char* dataDir = nullptr)
    {
        char pattern[] = "/tmp/kestrel-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        if (dataDir)
            for (const auto& f : std::filesystem::directory_iterator(dataDir))
                if (f.is_regular_file()) std::filesystem::copy_file(f.path(), dir_ / f.path().filename());
        std::filesystem::current_path(dir_);
        SetClock(now, UtcTime);
        theApp.SetAppIndex(index);
        theApp.StartApp(false, true);
        theApp.m_bRunning = true;
    }
    ~HeadlessRun()
    {
        theApp.m_bRunning = false;
        theApp.SetAppIndex(0);
        SetClock(nullptr);
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

private:
    const std::filesystem::path oldDir_ = std::filesystem::current_path();
    std::filesystem::path dir_;
};

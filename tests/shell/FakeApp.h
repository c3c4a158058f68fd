#pragma once
// A fake application for shell tests: the ten operations, recording every call. Its Start
// runs the shell's first-time and restart blocks, with settable defaults.
#include <cstdio>
#include <string>
#include <vector>

#include "shell/RunControl.h"
#include "shell/kestrel.h"

struct cFakeApp {
    // Shell defaults loaded by Start with firstTime.
    double speed = 10.0, trendSpan = 600.0, stepInterval = 10.0, logInterval = 10.0;
    // Set by every restart.
    double step = 0.5, trendInterval = 1.0, ioInterval = 3.0;
    int fileInputs = 2, fileOutputs = 2;
    double outputs[20] = {};

    const char* m_pTitle = nullptr;
    int m_hPanel = 0;

    // Calls other than the per-step ones (Step, PrintLine, UpdateTrends, UpdateDisplay),
    // which are only counted: "Construct", "Start 0 1", "ExchangeIO", "CreatePanel 3" ...
    std::vector<std::string> calls;
    int steps = 0, printLines = 0, trends = 0, exchanges = 0, displays = 0, panels = 0, headers = 0;
    std::vector<bool> idleAtExchange;          // m_bIOIdle seen by each ExchangeIO
    std::vector<std::vector<double>> inputsSeen;   // m_dIn[0..fileInputs-1] after ReadInputs

    void Construct() { m_pTitle = "FAK : Fake application"; calls.push_back("Construct"); }
    void Destroy() { calls.push_back("Destroy"); }
    void ExchangeIO()
    {
        ++exchanges;
        calls.push_back("ExchangeIO");
        idleAtExchange.push_back(theApp.m_bIOIdle);
        if (theApp.m_bIOIdle) theApp.ConfigureIO();
        theApp.m_nFileInputs = fileInputs;
        theApp.m_nFileOutputs = fileOutputs;
        theApp.ReadInputs();
        inputsSeen.emplace_back(theApp.m_dIn, theApp.m_dIn + fileInputs);
        for (int i = 0; i < fileOutputs; ++i) theApp.m_dOut[i] = outputs[i];
        theApp.WriteOutputs();
    }
    void PrintHeader(FILE* f)
    {
        ++headers;
        calls.push_back("PrintHeader");
        std::fprintf(f, "  hh   mm   ss     time\n");
    }
    void PrintLine(FILE* f)
    {
        ++printLines;
                std::fprintf(f, "%4d %4d %4d %8.0f\n", theApp.m_nClockHour, theApp.m_nClockMinute, theApp.m_nClockSecond,
                     theApp.m_dTime);
    }
    void UpdateTrends() { ++trends; }
    void UpdateDisplay() { ++displays; }
    void Start(bool rebuildOnly, bool firstTime)
    {
        calls.push_back(std::string("Start ") + (rebuildOnly ? "1" : "0") + (firstTime ? " 1" : " 0"));
        if (rebuildOnly) return;
        const cShellDefaults d{speed, trendSpan, stepInterval, logInterval, trendInterval, step, ioInterval};
        if (firstTime) StartFirstTime(d);
        StartRestart(d);
    }
    void Step()
    {
        ++steps;
                theApp.m_bFirstStep = false;
        theApp.m_dModelTime = theApp.m_dTime;
    }
    void CreatePanel(int panel, int /*dc*/)
    {
        ++panels;
        calls.push_back("CreatePanel " + std::to_string(panel));
    }
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

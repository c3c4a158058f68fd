#pragma once
// A fake application for shell tests: the ten operations, recording every call. Its Start
// performs the shell-reset block every application performs, with settable defaults.
#include <cstdio>
#include <string>
#include <vector>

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
        CKestrelApp& a = theApp;
        if (firstTime) {
            a.m_dSpeed = speed;
            a.m_dTrendSpan = trendSpan;
            a.m_dTrendSpanReq = trendSpan;
            a.m_dTrendSpanStamp = 0;
            a.m_dStepInterval = stepInterval;
            a.m_dLogInterval = logInterval;
            a.m_pLog = nullptr;
            wall_time_t now = ClockNow();
            LocalTime lt = ClockLocalTime(now);
            a.m_nClockHour = lt.hour;
            a.m_nClockMinute = lt.minute;
            a.m_nClockSecond = lt.second;
            a.m_tLastTick = now;
            a.m_dHold = 9e99;
            a.m_bResync = false;
            a.m_bModelFb = true;
            a.m_bEntryFb = false;
            a.m_bPlantFb = false;
            a.m_bStepMode = false;
            a.m_bLag = false;
            a.m_bLogging = false;
            a.m_dPrevWallStep = 0;
        }
        a.m_dTime = 0;
        a.m_dModelTime = 0;
        a.m_dNextTrend = 0;
        a.m_dTrendInterval = trendInterval;
        a.m_dNextLog = 0;
        a.m_dNextIO = 0;
        a.m_dStep = step;
        a.m_dIOInterval = ioInterval;
        a.m_bFilter = true;
        a.m_bIOIdle = true;
        if (a.m_bLogging) a.OpenRunLog();
        a.m_bFirstStep = true;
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

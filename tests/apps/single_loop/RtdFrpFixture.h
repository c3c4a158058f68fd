#pragma once
// RTD or FRP selected through the shell on a fake clock with its data files in the working
// folder. Steps can also be run one by one, as the timer loop runs them (simulated time,
// clock of day, Step), without wall-clock pacing.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/shell/ShellHarness.h"
#include "apps/common/StandardPanel.h"
#include "platform/display/Panel.h"

class RtdFrpTest : public ::testing::Test {
protected:
    static constexpr int kRtd = 10;
    static constexpr int kFrp = 11;

    void SelectApp(int index)
    {
        for (const char* f : {"Reactor_Response.txt", "RTD_04.wmf", "FRP_02.wmf"})
            shelltest::ShellHarness::CopyData(f);
        h.Select(index);
        ASSERT_TRUE(theApp.m_bRunning);
        theApp.m_tSimStart = shelltest::FakeNow();
    }

    // One simulation step of the current application.
    static void StepOnce()
    {
        CKestrelApp& a = theApp;
        a.m_dTime += a.m_dStep;
        const LocalTime lt = ClockLocalTime(a.m_tSimStart + static_cast<wall_time_t>(a.m_dTime));
        a.m_nClockHour = lt.hour;
        a.m_nClockMinute = lt.minute;
        a.m_nClockSecond = lt.second;
        a.StepApp();
    }
    static void StepFor(double seconds)
    {
        const double end = theApp.m_dTime + seconds;
        while (theApp.m_dTime < end - 1e-9)
            StepOnce();
    }

    // Controls used as the user uses them: the control shows the new state, then its callback runs.
    static void Button(PanelHandle panel, PanelCallback cb, int id, int state) { cb(panel, id, state, 0); }
    static void Switch(PanelHandle panel, PanelCallback cb, int id, int position)
    {
        const int previous = GetControlState(panel, id);
        SetControlState(panel, id, position);
        cb(panel, id, position, previous);
    }
    static void Slide(PanelHandle panel, PanelCallback cb, int id, double value)
    {
        SetSliderValue(panel, id, value);
        cb(panel, id, reinterpret_cast<std::intptr_t>(&value), 0);
    }
    static double SliderShows(PanelHandle panel, int id)
    {
        double v = -1;
        GetSliderValue(panel, id, &v);
        return v;
    }

    shelltest::ShellHarness h;
};

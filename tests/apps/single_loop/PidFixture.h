#pragma once
// PID or PII selected through the shell on a fake clock, with the data files in the
// working folder, and the panel's controls operated through their callbacks.
#include <gtest/gtest.h>

#include "ShellHarness.h"   // tests/shell
#include "apps/common/StandardPanel.h"
#include "apps/single_loop/TwoLoopPanel.h"
#include "platform/daq/EdrSimulation.h"
#include "platform/display/Panel.h"

class TwoLoopAppTest : public ::testing::Test {
protected:
    // index 2 PID, 9 PII
    void SelectApp(int index = 2)
    {
        shelltest::ShellHarness::CopyData("Tank_Response.txt");
        shelltest::ShellHarness::CopyData("Compressor_Response.txt");
        shelltest::ShellHarness::CopyData("PID_03.wmf");
        shelltest::ShellHarness::CopyData("PII_01.wmf");
        h.Select(index);
        ASSERT_TRUE(theApp.m_bRunning);
        app = index == 2 ? static_cast<cTwoLoopModelApp*>(&theApp.m_PID) : &theApp.m_PII;
        cb = index == 2 ? TwoLoopCallbacks<&CKestrelApp::m_PID, RGB(204, 204, 255)>()
                        : TwoLoopCallbacks<&CKestrelApp::m_PII, RGB(255, 204, 102)>();
    }

    PanelHandle Panel() const { return app->m_hPanel; }
    const cStandardIds& Ids() const { return app->idStandard; }

    // A button or switch as the user operates it: the control shows the new state, then its
    // callback runs.
    void Press(PanelCallback callback, int id, int state, int previous = 0)
    {
        callback(Panel(), id, state, previous);
    }
    void Source(int position)
    {
        const int previous = GetControlState(Panel(), Ids().source);
        SetControlState(Panel(), Ids().source, position);
        cb.standard.feedbackSource(Panel(), Ids().source, position, previous);
    }
    // A slider moved by the user: the slider shows the value, then its callback runs.
    void Slide(int slider, double value)
    {
        SetSliderValue(Panel(), app->idSlider[slider], value);
        cb.setters[slider](Panel(), app->idSlider[slider], reinterpret_cast<std::intptr_t>(&value), 0);
    }
    void SlideSpeed(double value)
    {
        SetSliderValue(Panel(), Ids().speed, value);
        cb.standard.setSpeed(Panel(), Ids().speed, reinterpret_cast<std::intptr_t>(&value), 0);
    }
    double SliderShows(int id) const
    {
        double v = -1;
        GetSliderValue(Panel(), id, &v);
        return v;
    }

    shelltest::ShellHarness h;
    cTwoLoopModelApp* app = nullptr;
    cTwoLoopCallbacks cb{};
};

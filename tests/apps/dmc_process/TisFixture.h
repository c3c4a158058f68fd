#pragma once
// TIS selected through the shell on a fake clock, with its picture in the working folder;
// steps run without the timer, and the panel's own controls are worked through their
// callbacks.
#include <gtest/gtest.h>

#include <cstdint>

#include "ShellHarness.h"   // tests/shell
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

class TisTest : public ::testing::Test {
protected:
    static constexpr int kTIS = 15;

    void SetUp() override
    {
        shelltest::ShellHarness::CopyData("TIS_07.wmf");
        h.Select(kTIS);
        ASSERT_TRUE(theApp.m_bRunning);
        ASSERT_EQ(theApp.m_nApp, kTIS);
    }

    cTIS& App() { return theApp.m_TIS; }

    // The application's steps as the timer would run them, up to simulated time t.
    void StepTo(double t)
    {
        while (theApp.m_dTime < t - 1e-9) {
            theApp.m_dTime += theApp.m_dStep;
            App().Step();
        }
    }

    // The controller selector's position (0 PID C2/VS1, 1 PID C3/VS2, 2 both, 3 DMC) and
    // AUTO (0) or MANUAL (1), as the user switches them.
    void Select(int position)
    {
        const int previous = GetControlState(App().m_hPanel, App().idController);
        SetControlState(App().m_hPanel, App().idController, position);
        cTIS::OnControllerSelect(App().m_hPanel, App().idController, position, previous);
    }
    void Mode(int position)
    {
        const int previous = GetControlState(App().m_hPanel, App().idAutoManual);
        SetControlState(App().m_hPanel, App().idAutoManual, position);
        cTIS::OnAutoManual(App().m_hPanel, App().idAutoManual, position, previous);
    }

    shelltest::ShellHarness h;
};

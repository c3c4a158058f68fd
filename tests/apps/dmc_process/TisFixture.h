#pragma once
// TIS selected through the shell on a fake clock, with its picture in the working folder;
// steps run without the timer, and the panel's own controls are worked through their
// callbacks.
#include <gtest/gtest.h>

#include <cstdint>

#include "AppTestSupport.h"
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
    void StepTo(double t) { app_test::StepTo(App(), t); }

    // The controller selector's position (0 PID C2/VS1, 1 PID C3/VS2, 2 both, 3 DMC) and
    // AUTO (0) or MANUAL (1), as the user switches them.
    void Select(int position)
    {
        app_test::MoveSwitchTo(App().m_hPanel, App().idController, &cTIS::OnControllerSelect, position);
    }
    void Mode(int position) { app_test::MoveSwitchTo(App().m_hPanel, App().idAutoManual, &cTIS::OnAutoManual, position); }

    shelltest::ShellHarness h;
};

#pragma once
// CRA selected through the shell on a fake clock, with its picture in the working folder;
// steps run without the timer, and the panel's own controls are worked through their
// callbacks.
#include <gtest/gtest.h>

#include <cstdint>

#include "AppTestSupport.h"
#include "ShellHarness.h"   // tests/shell
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

class CraTest : public ::testing::Test {
protected:
    static constexpr int kCRA = 21;

    void SetUp() override
    {
        shelltest::ShellHarness::CopyData("CRA_02.wmf");
        // As at program launch: the level and the loop histories outlive every start.
        App().dLevel = 0.0;
        App().pid = {};
        h.Select(kCRA);
        ASSERT_TRUE(theApp.m_bRunning);
        ASSERT_EQ(theApp.m_nApp, kCRA);
    }

    cCRA& App() { return theApp.m_CRA; }

    // The application's steps as the timer would run them, up to simulated time t.
    void StepTo(double t) { app_test::StepTo(App(), t); }

    // Loop l's AUTO/MANUAL switch moved by the user: 0 AUTO, 1 MANUAL.
    void Mode(int l, int position)
    {
        static constexpr PanelCallback kModes[3] = {&cCRA::OnAutoManual<0>, &cCRA::OnAutoManual<1>,
                                                     &cCRA::OnAutoManual<2>};
        app_test::MoveSwitchTo(App().m_hPanel, App().idAutoManual[l], kModes[l], position);
    }

    shelltest::ShellHarness h;
};

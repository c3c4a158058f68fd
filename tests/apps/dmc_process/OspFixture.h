#pragma once
// OSP selected through the shell on a fake clock, with its picture and "Dynamic_Matrix.dat" in
// the working folder; steps run without the timer, and the panel's own controls are worked
// through their callbacks.
#include <gtest/gtest.h>

#include <cstdint>

#include "ShellHarness.h"   // tests/shell
#include "apps/dmc_process/FourTankPanel.h"
#include "platform/display/DisplayTest.h"
#include "platform/display/Panel.h"
#include "shell/kestrel.h"

class OspTest : public ::testing::Test {
protected:
    static constexpr int kOSP = 23;
    using Rig = cFourTankCallbacks<&CKestrelApp::m_OSP, 0xccffff>;

    void SetUp() override
    {
        shelltest::ShellHarness::CopyData("OSP_screen_background02.wmf");
        shelltest::ShellHarness::CopyData("Dynamic_Matrix.dat");
        h.Select(kOSP);
        ASSERT_TRUE(theApp.m_bRunning);
        ASSERT_EQ(theApp.m_nApp, kOSP);
    }

    cOSP& App() { return theApp.m_OSP; }

    // The application's steps as the timer would run them, up to simulated time t.
    void StepTo(double t)
    {
        while (theApp.m_dTime < t - 1e-9) {
            theApp.m_dTime += theApp.m_dStep;
            App().Step();
        }
    }

    // The controller selector (0..3 PID1..PID4, 4 DMC, 5 New) and AUTO (0) / MANUAL (1), as
    // the user switches them.
    void Select(int position)
    {
        const int previous = GetControlState(App().m_hPanel, App().idSelector);
        SetControlState(App().m_hPanel, App().idSelector, position);
        Rig::OnControllerSelect(App().m_hPanel, App().idSelector, position, previous);
    }
    void Mode(int position)
    {
        const int previous = GetControlState(App().m_hPanel, App().idAutoManual);
        SetControlState(App().m_hPanel, App().idAutoManual, position);
        Rig::OnAutoManual(App().m_hPanel, App().idAutoManual, position, previous);
    }
    void Reset() { cStandardCallbacks<&CKestrelApp::m_OSP, 0xccffff>::OnReset(App().m_hPanel, 0, 1, 0); }

    shelltest::ShellHarness h;
};

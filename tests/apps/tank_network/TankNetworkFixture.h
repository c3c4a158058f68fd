#pragma once
// DFS (14), HHO (18) or MTM (19) selected through the shell on a fake clock.
#include <gtest/gtest.h>

#include <cmath>

#include "ShellHarness.h"   // tests/shell
#include "plant/PlantElement.h"
#include "shell/RunControl.h"

constexpr int kDfs = 14, kHho = 18, kMtm = 19;

class TankNetworkTest : public ::testing::Test {
protected:
    cTankNetworkApp& Select(int index)
    {
        h.CopyAllData();
        h.Select(index);
        EXPECT_TRUE(theApp.m_bRunning);
        return App(index);
    }
    static cTankNetworkApp& App(int index)
    {
        return index == kDfs ? static_cast<cTankNetworkApp&>(theApp.m_DFS)
               : index == kHho ? static_cast<cTankNetworkApp&>(theApp.m_HHO)
                               : theApp.m_MTM;
    }
    // One Step at simulated time t, as the timer loop makes it.
    static void StepAt(cTankNetworkApp& a, double t)
    {
        theApp.m_dTime = t;
        a.Step();
    }
    // Steps of m_dStep from the present time up to t.
    static void RunTo(cTankNetworkApp& a, double t)
    {
        while (theApp.m_dTime + theApp.m_dStep <= t + 1e-9)
            StepAt(a, theApp.m_dTime + theApp.m_dStep);
    }
    static double TankLevel(cTankNetworkApp& a, int element) { return a.Element(element)->GetProp(5); }

    shelltest::ShellHarness h;
};

#pragma once
// MLD (20) selected through the shell on a fake clock; its parts are driven directly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ShellHarness.h"   // tests/shell
#include "plant/Plant_Block.h"

constexpr int kMld = 20;

class MldTest : public ::testing::Test {
protected:
    static constexpr int A = cMLD::A, B = cMLD::B;

    cMLD& Select()
    {
        h.CopyAllData();
        h.Select(kMld);
        EXPECT_TRUE(theApp.m_bRunning);
        return theApp.m_MLD;
    }
    // One Step at simulated time t, as the timer loop makes it.
    static void StepAt(cMLD& m, double t)
    {
        theApp.m_dTime = t;
        m.Step();
    }
    // Steps of m_dStep from the present time up to t.
    static void RunTo(cMLD& m, double t)
    {
        while (theApp.m_dTime + theApp.m_dStep <= t + 1e-9)
            StepAt(m, theApp.m_dTime + theApp.m_dStep);
    }

    shelltest::ShellHarness h;
};

// Reads everything written to f since it was opened.
inline std::string ReadBack(FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f))
        s += buf;
    return s;
}

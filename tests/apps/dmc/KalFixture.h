#pragma once
// KAL stepped without the timer: a selection's start and the shell's clock of day advanced
// with simulated time from a Sunday midnight (UTC), as the timer loop does.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/dmc/KAL.h"
#include "tests/shell/ShellHarness.h"

namespace kaltest {

// 2024-03-03 00:00:00 UTC, a Sunday.
constexpr wall_time_t kSundayMidnight = 1709424000;

inline void SetClockOfDay(wall_time_t t)
{
    const LocalTime lt = UtcTime(t);
    theApp.m_nClockHour = lt.hour;
    theApp.m_nClockMinute = lt.minute;
    theApp.m_nClockSecond = lt.second;
    theApp.m_nClockWeekday = lt.weekday;
}

class KalTest : public ::testing::Test {
protected:
    KalTest() : h(false) {}
    void SetUp() override
    {
        k().Start(false, true);
        theApp.m_tSimStart = kSundayMidnight;
        SetClockOfDay(kSundayMidnight);
    }
    static cKAL& k() { return theApp.m_KAL; }

    // One shell step: time, clock of day, Step.
    static void StepOnce()
    {
        theApp.m_dTime += theApp.m_dStep;
        SetClockOfDay(theApp.m_tSimStart + static_cast<wall_time_t>(theApp.m_dTime));
        k().Step();
    }
    // Steps up to simulated time t; each must keep every value finite.
    static void StepTo(double t)
    {
        while (theApp.m_dTime < t - 1e-9) {
            StepOnce();
            ASSERT_TRUE(AllFinite()) << "at t = " << theApp.m_dTime;
        }
    }
    static bool AllFinite()
    {
        const cKAL& a = k();
        const double v[] = {a.dV, a.dC, a.dkTrue, a.dVEst, a.dCEst, a.dkEst, a.dFc, a.dF1, a.dF2,
                            a.m_dmc.dLpCorrection};
        for (double x : v)
            if (!std::isfinite(x)) return false;
        for (unsigned i = 1; i <= 3; ++i)
            for (unsigned j = 1; j <= 3; ++j)
                if (!std::isfinite(a.mP.At(i, j))) return false;
        return true;
    }
    shelltest::ShellHarness h;
};

} // namespace kaltest

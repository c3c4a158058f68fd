// The pulse-width on/off output at 0.5 s ticks and a 4 s period.
#include "control/PulseWidthOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The output of `ticks` ticks as a string of 1 and 0.
std::string Ticks(cPulseWidthOutput& p, double x, double xmax, int ticks, double dt = 0.5)
{
    std::string s;
    for (int i = 0; i < ticks; ++i)
        s += p.Tick(x, xmax, dt) ? '1' : '0';
    return s;
}

TEST(PulseWidthOutput, PatternsOfOnePeriodAfterAnother)
{
    struct Case
    {
        const char* name;
        double x, xmax;
        const char* pattern; // four periods of eight ticks
    };
    const std::vector<Case> cases = {
        {"duty 0", 0.0, 100.0, "00000000000000000000000000000000"},
        {"duty 1", 100.0, 100.0, "11111111111111111111111111111111"},
        // Four on, four off: the credit reaching the owed time exactly is off,
        // and the period wraps at the ninth tick, not the eighth.
        {"duty 0.5", 50.0, 100.0, "11110000111100001111000011110000"},
        // 1.2 s owed per period: 1.5 s and 1.0 s delivered in turn.
        {"duty 0.3", 30.0, 100.0, "11100000110000001110000011000000"},
        {"above the limit", 150.0, 100.0, "11111111111111111111111111111111"},
        {"below zero", -20.0, 100.0, "00000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cPulseWidthOutput p;
        EXPECT_EQ(Ticks(p, c.x, c.xmax, 32), c.pattern);
    }
}

TEST(PulseWidthOutput, CreditOutsideTheRangeDrifts)
{
    cPulseWidthOutput above, below;
    Ticks(above, 150.0, 100.0, 8);
    Ticks(below, -20.0, 100.0, 8);
    const double a = above.dCredit, b = below.dCredit;
    Ticks(above, 150.0, 100.0, 8);
    Ticks(below, -20.0, 100.0, 8);
    EXPECT_DOUBLE_EQ(above.dCredit, a - 2.0); // 4 s delivered, 6 s owed
    EXPECT_DOUBLE_EQ(below.dCredit, b + 0.8);
}

// Duty 0.05: one on-tick every second or third period, the share tending to 0.05.
TEST(PulseWidthOutput, SmallDutyAverages)
{
    cPulseWidthOutput p;
    int on = 0, lastOn = -1;
    const int periods = 400;
    for (int k = 0; k < periods; ++k) {
        const std::string s = Ticks(p, 5.0, 100.0, 8);
        const auto n = std::count(s.begin(), s.end(), '1');
        ASSERT_LE(n, 1);
        if (n == 1) {
            EXPECT_EQ(s[0], '1');
            if (lastOn >= 0) {
                EXPECT_GE(k - lastOn, 2);
                EXPECT_LE(k - lastOn, 3);
            }
            lastOn = k;
        }
        on += static_cast<int>(n);
    }
    EXPECT_NEAR(on * 0.5 / (periods * 4.0), 0.05, 0.002);
}

TEST(PulseWidthOutput, ResetKeepsThePeriod)
{
    cPulseWidthOutput p;
    p.dPeriod = 2.0;
    Ticks(p, 30.0, 100.0, 7);
    p.Reset();
    EXPECT_EQ(p.dAcc, 0.0);
    EXPECT_EQ(p.dCredit, 0.0);
    EXPECT_EQ(p.dDuty, 0.0);
    EXPECT_EQ(p.dPeriod, 2.0);
    EXPECT_EQ(Ticks(p, 50.0, 100.0, 8), "11001100");
}

// A limit of 0 would make the duty infinite or not a number, and a credit that
// is not a number keeps the solenoid shut for good: such a duty counts as 0.
TEST(PulseWidthOutput, ZeroLimitShutsTheSolenoid)
{
    for (double x : {0.0, 50.0}) {
        cPulseWidthOutput p;
        EXPECT_EQ(Ticks(p, x, 0.0, 16), "0000000000000000") << x;
        EXPECT_TRUE(std::isfinite(p.dCredit));
        EXPECT_EQ(p.dDuty, 0.0);
        // The next wrap charges a whole period's 2 s against a credit of 0.
        EXPECT_EQ(Ticks(p, 50.0, 100.0, 16), "1111111111110000") << "modulates again";
    }
}


// Over whole periods the on-share equals the duty, and the on-runs of the periods differ by
// at most one tick (duty 0.3 at 0.5 s: runs of 3 and 2 ticks, 1.2 s owed per period; the
// credit's rounding decides where a run of 2 repeats, so no fixed pattern is asserted).
TEST(PulseWidthOutput, OnShareOverWholePeriodsEqualsTheDuty)
{
    struct Case {
        double duty;
        int periods;   // a whole number of credit cycles: 1.2 s x 5 = 6 s = 12 ticks, 0.2 s x 5 = 1 s = 2 ticks
    };
    for (const Case c : {Case{0.3, 50}, Case{0.05, 50}, Case{0.5, 20}}) {
        SCOPED_TRACE(c.duty);
        cPulseWidthOutput p;
        int on = 0, shortest = 8, longest = 0;
        for (int k = 0; k < c.periods; ++k) {
            const std::string s = Ticks(p, c.duty * 100.0, 100.0, 8);
            const int n = static_cast<int>(std::count(s.begin(), s.end(), '1'));
            // The on-time comes first in its period, in one run.
            EXPECT_EQ(s.find('0') == std::string::npos ? 8 : static_cast<int>(s.find('0')), n) << s;
            on += n;
            shortest = std::min(shortest, n);
            longest = std::max(longest, n);
        }
        EXPECT_LE(longest - shortest, 1);
        EXPECT_NEAR(on * 0.5 / (c.periods * 4.0), c.duty, 0.5 / (c.periods * 4.0));
    }
}

// A 1 s tick (CRA's I/O interval): the period wraps at the fifth tick; duty 0.5 gives two on,
// two off; duty 0.3 owes 1.2 s per period: 2 s once, then 1 s while the overshoot pays back.
TEST(PulseWidthOutput, OneSecondTicks)
{
    cPulseWidthOutput half, third;
    EXPECT_EQ(Ticks(half, 50.0, 100.0, 12, 1.0), "110011001100");
    EXPECT_EQ(Ticks(third, 30.0, 100.0, 12, 1.0), "110010001000");
    EXPECT_DOUBLE_EQ(third.dAcc, 4.0);   // not wrapped: equal is not past
}

// Half-second ticks, then StartPeriod and ticks of a quarter period (1 s of 4: the pace of an
// exchange taking over), at duties no whole number of such ticks gives in one period: each
// period's on-ticks come first, and over whole periods after two the ticks on are the duty's
// share within one tick. The closed form: 40 ticks at 0.1 owe 4, at 0.375 15, at 0.625 25,
// at 0.3 12, 80 at 0.05 owe 4.
TEST(PulseWidthOutput, QuarterPeriodTicksAfterStartPeriodAverageToTheDuty)
{
    struct Case {
        double duty;
        int periods, on;   // on: ticks on in the periods after the first two
    };
    for (const Case c : {Case{0.1, 10, 4}, Case{0.375, 10, 15}, Case{0.625, 10, 25}, Case{0.3, 10, 12},
                         Case{0.05, 20, 4}}) {
        SCOPED_TRACE(c.duty);
        cPulseWidthOutput p;
        Ticks(p, c.duty * 100.0, 100.0, 6);
        p.StartPeriod();
        int on = 0;
        for (int k = 0; k < 2 + c.periods; ++k) {
            const std::string s = Ticks(p, c.duty * 100.0, 100.0, 4, 1.0);
            EXPECT_TRUE(std::is_sorted(s.rbegin(), s.rend())) << "period " << k + 1 << ": " << s;
            if (k >= 2)
                on += static_cast<int>(std::count(s.begin(), s.end(), '1'));
        }
        EXPECT_EQ(on, c.on);
    }
}

// StartPeriod opens a fresh period at the next tick: whatever the half-second ticks before left
// (a period under way, a credit behind or ahead of what was owed), the 1 s ticks after it read
// as a fresh channel's from the first, the period kept.
TEST(PulseWidthOutput, StartPeriodOpensAFreshPeriodAtTheNextTick)
{
    struct Case {
        const char* before;
        double x;
        int ticks;     // half-second ticks at x before StartPeriod
        double after;  // the duty of the 1 s ticks, per cent
        const char* pattern;
    };
    const std::vector<Case> cases = {
        // 2 s delivered in 2 s run: 1 s ahead, which a carried credit spends as 1, 0, 0, 0.
        {"half a period at 0.5", 50.0, 4, 50.0, "110011001100"},
        {"half a period at 0.5, then 0.25", 50.0, 4, 25.0, "100010001000"},
        {"three quarters at 0.5", 50.0, 6, 50.0, "110011001100"},
        // 0.5 s delivered of the 1.5 s a wrap charged: behind, which a carried credit pays in
        // the first period.
        {"a period and a tick at 0.375", 37.5, 9, 37.5, "110010001100"},
        {"a period and a tick at 0.05", 5.0, 9, 50.0, "110011001100"},
        {"nothing", 0.0, 0, 50.0, "110011001100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        cPulseWidthOutput p;
        Ticks(p, c.x, 100.0, c.ticks);
        p.StartPeriod();
        EXPECT_EQ(p.dAcc, 0.0);
        EXPECT_EQ(p.dCredit, 0.0);
        EXPECT_EQ(p.dPeriod, 4.0);
        EXPECT_EQ(Ticks(p, c.after, 100.0, 12, 1.0), c.pattern);
        cPulseWidthOutput fresh;
        EXPECT_EQ(Ticks(fresh, c.after, 100.0, 12, 1.0), c.pattern) << "a fresh channel";
    }
}

} // namespace

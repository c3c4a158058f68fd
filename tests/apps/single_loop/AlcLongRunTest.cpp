// ALC over long runs through the shell on the fake clock: with the committed plant data and
// the first-time settings, "LC by ALC" keeps the level inside its band nearly all of the time
// while the feed wanders, whatever sequence the restart draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/shell/ShellHarness.h"

namespace {

using shelltest::ShellHarness;

constexpr int kALC = 4;
constexpr double kRunSeconds = 100000.0;   // simulated

struct LevelRecord {
    int samples = 0;
    int inside = 0;             // samples with Lmin <= L <= Lmax
    double worstBeyond = 0.0;   // largest distance beyond a band limit
    double feedLow = 1e9, feedHigh = -1e9;
    int flowMoves = 0;          // changes of the flow setpoint V1
};

// Runs the selected ALC at its own speed until `seconds` of simulated time have passed,
// looking at the level after every tick.
LevelRecord RunAndWatch(ShellHarness& h, double seconds)
{
    const cALC& alc = theApp.m_ALC;
    LevelRecord r;
    double lastV1 = alc.V1;
    const int maxTicks = static_cast<int>(seconds / (theApp.m_dSpeed * 0.2)) + 100;
    for (int tick = 0; tick < maxTicks && theApp.m_dTime < seconds; ++tick) {
        if (tick % 5 == 0)
            h.Advance(1);
        h.Tick();
        ++r.samples;
        const double beyond = std::max({alc.L - alc.Lmax, alc.Lmin - alc.L, 0.0});
        r.inside += beyond == 0.0;
        r.worstBeyond = std::max(r.worstBeyond, beyond);
        r.feedLow = std::min(r.feedLow, alc.Feed);
        r.feedHigh = std::max(r.feedHigh, alc.Feed);
        r.flowMoves += alc.V1 != lastV1;
        lastV1 = alc.V1;
    }
    return r;
}

TEST(AlcLongRun, BandControllerKeepsTheLevelInsideItsBand)
{
    // The restart seeds the feed's generator with the wall clock: each start time draws
    // another feed.
    const wall_time_t startOffsets[] = {0, 7 * 3600 + 13, 30 * 86400 + 5};
    for (const wall_time_t offset : startOffsets) {
        ShellHarness h;
        h.CopyAllData();
        h.Advance(offset);
        h.Select(kALC);
        ASSERT_TRUE(theApp.m_ALC.lcByAlc);
        ASSERT_TRUE(theApp.m_ALC.autoMode[0]);

        const LevelRecord r = RunAndWatch(h, kRunSeconds);
        ASSERT_GE(theApp.m_dTime, kRunSeconds) << "start offset " << offset;
        const double insideShare = static_cast<double>(r.inside) / r.samples;
        EXPECT_GE(insideShare, 0.98) << "start offset " << offset;
        EXPECT_LT(r.worstBeyond, 0.5) << "start offset " << offset;
        // The feed did wander and the controller did act on it.
        EXPECT_GT(r.feedHigh - r.feedLow, 8.0) << "start offset " << offset;
        EXPECT_GT(r.flowMoves, 10) << "start offset " << offset;
    }
}

} // namespace

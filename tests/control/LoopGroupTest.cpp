// The loop group without a faceplate: the control pass against the velocity-form PI written
// out by hand, MANUAL tracking, the output limits and the order of the application's hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "control/LoopGroup.h"

namespace {

struct Plant {
    double pv[2] = {40, 20};
    double sp[2] = {40, 20};
    double out[2] = {50, 30};
};

void Bind(cLoopGroup& g, Plant& p, double outHi0 = 100.0)
{
    g.Configure(2, {false, false});
    g.BindLoop(0, {&p.pv[0], &p.sp[0], &p.out[0], nullptr, 100.0, 0.0, outHi0});
    g.BindLoop(1, {&p.pv[1], &p.sp[1], &p.out[1], nullptr, 100.0, 0.0, 100.0});
    g.ClearCascade();
    g.SetLoopDefaults(0, {2.0, 10.0, 0.0, 0.0, true});
    g.SetLoopDefaults(1, {1.0, 10.0, 0.0, 0.0, false});
    g.Restart(1.0);
    g.ComputeCoefficients();
    g.InitialiseLoops();
}

TEST(LoopGroup, PassMovesAutomaticLoopsAndTracksManualOnes)
{
    cLoopGroup g;
    Plant p;
    Bind(g, p);
    p.sp[0] = 45;   // AUTO L: u = u1 + Kc (e0 - e1) + Kc T / Ti e0
    p.pv[1] = 25;   // MANUAL: its output stays, its histories follow the measurement
    bool resync = false;
    EXPECT_EQ(g.RunDuePasses(1.0, resync), 1);
    EXPECT_NEAR(p.out[0], 50 + 2.0 * 5 + 2.0 * 1 / 10 * 5, 1e-12);
    EXPECT_EQ(p.out[1], 30.0);
    EXPECT_EQ(g.loops[1].y0, 25.0);
    EXPECT_EQ(g.loops[1].u1, 30.0);
    EXPECT_EQ(g.RunDuePasses(1.5, resync), 0) << "one pass per controller interval";
}

TEST(LoopGroup, OutputsStayWithinTheirLimits)
{
    cLoopGroup g;
    Plant p;
    Bind(g, p, 52.0);
    p.sp[0] = 45;
    bool resync = false;
    g.RunDuePasses(1.0, resync);
    EXPECT_EQ(p.out[0], 52.0);
    EXPECT_NEAR(g.outNow[0], 61.0, 1e-12) << "the unclamped output stays readable";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(LimitRange(nan, 0.0, 100.0), 100.0);
    EXPECT_EQ(LimitRange(50.0, 60.0, 40.0), 60.0) << "crossed limits: the lower wins";
}

TEST(LoopGroup, HooksRunAroundTheLoops)
{
    cLoopGroup g;
    Plant p;
    Bind(g, p);
    std::string order;
    g.SetCascadeSetpoints = [&] {
        order += "S";
        p.sp[0] = 45;   // read by this very pass
    };
    g.ManualOutput = [&](int k) -> std::optional<double> {
        order += "M" + std::to_string(k);
        return 33.0;
    };
    g.AfterManualTrack = [&](int k) { order += "T" + std::to_string(k); };
    g.StoreOutput = [&](int k, double u) {
        order += "O" + std::to_string(k);
        p.out[k] = -u;   // stored by the application itself
        return true;
    };
    g.AfterControlPass = [&] { order += "A"; };
    bool resync = true;   // a resync runs one pass at once
    EXPECT_EQ(g.RunDuePasses(0.25, resync), 1);
    EXPECT_FALSE(resync);
    EXPECT_EQ(order, "SO0M1T1A");
    EXPECT_NEAR(p.out[0], -61.0, 1e-12);
    EXPECT_EQ(g.loops[1].u1, 33.0) << "MANUAL tracks the value the hook gave";
}

} // namespace

// Junction and tank hydraulics: flow limits over the edge cases, integration with
// hand-given flows (as the network flow solver would store them) against closed forms.
#include "plant/Plant_MixSplit.h"
#include "plant/Plant_Tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

enum { kHead0 = 4, kArea = 5, kLevel = 5, kOverflow = 4 };
enum { kFlowSP = 2, kFlowMax = 3, kExitLevel = 4, kConductance = 5 };

// Source element s with output 1 feeding input 1 of destination d.
struct Pair
{
    Pair(bool destIsTank)
    {
        cPlantElement::ResetElementCount();
        if (destIsTank)
            d = std::make_unique<CPlantTank>();
        else
            d = std::make_unique<CPlantMixSplit>();
        d->ConnectInput(1, &s, 1);
    }
    CPlantTank s;
    std::unique_ptr<CPlantMixSplit> d;
};

struct LimitCase
{
    const char* name;
    bool destIsTank;
    std::function<void(CPlantMixSplit& s, CPlantMixSplit& d)> setup;
    double mode, hi, lo, demand;
};

const double U = UNDEFINED;

TEST(Hydraulics, FlowLimitsOfOneStream)
{
    const LimitCase cases[] = {
        {"default tank to a junction: pump at half speed", false, [](auto&, auto&) {}, 3, 200, -200, 100},
        {"conductance 1.7 runs the pump at full capacity", false,
         [](auto& s, auto&) { s.OutStrProp[1][kConductance] = 1.7; }, 3, 200, -200, 200},
        {"conductance -0.4 runs it backwards", false,
         [](auto& s, auto&) { s.OutStrProp[1][kConductance] = -0.4; }, 3, 200, -200, -80},
        {"level below the outlet: no outflow", false,
         [](auto& s, auto&) {
             s.Prop[kLevel] = 3;
             s.OutStrProp[1][kExitLevel] = 4;
         },
         3, 0, -200, 0},
        {"destination below 0: no backflow", true, [](auto&, auto& d) { d.Prop[kLevel] = -1; }, 3, 200, 0, 100},
        // Hs 10, Hd 2, area 50: dh 8, Qeq 200, q = 0.5 sqrt 8; "FlowSP" 0 zeroes the demand, not the bounds.
        {"head-driven without limit, FlowSP 0", true,
         [](auto& s, auto& d) {
             s.OutStrProp[1][kFlowMax] = U;
             s.OutStrProp[1][kFlowSP] = 0;
             d.Prop[kLevel] = 2;
         },
         5, 200, -200, 0},
        {"head-driven without limit", true,
         [](auto& s, auto& d) {
             s.OutStrProp[1][kFlowMax] = U;
             d.Prop[kLevel] = 2;
         },
         5, 200, -200, 0.5 * std::sqrt(8.0)},
        // Upstream: q = -Cd sqrt(Hd - (H0 + Xl)) = -0.5 sqrt(12 - 1).
        {"head-driven with limit, flowing back", true,
         [](auto& s, auto& d) {
             s.OutStrProp[1][kFlowMax] = 30;
             s.OutStrProp[1][kExitLevel] = 1;
             d.Prop[kLevel] = 12;
         },
         5, 30, -30, -0.5 * std::sqrt(11.0)},
        {"equal heads", true,
         [](auto& s, auto& d) {
             s.OutStrProp[1][kFlowMax] = 10;
             d.Set[kHead0] = 4;
             d.Prop[kLevel] = 6;
         },
         5, 10, -10, 0},
        // Between junctions no area is known; a junction at level 0 gives dh 0 downhill.
        {"junction at level 0 downhill", false,
         [](auto& s, auto& d) {
             s.IsJunction = true;
             s.Set[kArea] = U;
             s.OutStrProp[1][kFlowMax] = U;
             s.OutStrProp[1][kExitLevel] = U;
             s.OutStrProp[1][kConductance] = 1;
             s.Set[kHead0] = 10;
             s.Prop[kLevel] = 0;
             d.Set[kHead0] = 0;
             d.Prop[kLevel] = 0;
         },
         5, 0, 0, 0},
        {"fixed rate", false,
         [](auto& s, auto&) {
             s.OutStrProp[1][kFlowMax] = U;
             s.OutStrProp[1][kConductance] = -7;
         },
         3, 7, 0, 7},
        {"fixed rate closed by FlowSP 0", false,
         [](auto& s, auto&) {
             s.OutStrProp[1][kFlowMax] = U;
             s.OutStrProp[1][kConductance] = -7;
             s.OutStrProp[1][kFlowSP] = 0;
         },
         3, 7, 0, 0},
        {"set-point within a limit", false,
         [](auto& s, auto&) {
             s.OutStrProp[1][kConductance] = U;
             s.OutStrProp[1][kFlowMax] = 20;
             s.OutStrProp[1][kFlowSP] = 25;
         },
         1, 20, 0, 20},
        {"free stream", false,
         [](auto& s, auto&) {
             s.OutStrProp[1][kConductance] = U;
             s.OutStrProp[1][kFlowMax] = U;
         },
         0.1, U, U, U},
    };
    for (const LimitCase& c : cases) {
        Pair p(c.destIsTank);
        c.setup(p.s, *p.d);
        p.s.CalcFlowLimits(1.0);
        EXPECT_EQ(p.s.FlowMode[1], c.mode) << c.name;
        EXPECT_DOUBLE_EQ(p.s.FlowHi[1], c.hi) << c.name;
        EXPECT_DOUBLE_EQ(p.s.FlowLo[1], c.lo) << c.name;
        EXPECT_DOUBLE_EQ(p.s.FlowDemand[1], c.demand) << c.name;
        EXPECT_EQ(p.s.FlowActual[1], U) << c.name;
        EXPECT_FALSE(IsDefined(p.s.FlowMode[2])) << c.name;
        EXPECT_FALSE(IsDefined(p.s.FlowMode[31])) << c.name;
    }
}

TEST(Hydraulics, BoundaryStreams)
{
    cPlantElement::ResetElementCount();
    CPlantTank t;  // neither inputs nor outputs: both boundary streams
    t.Set[3] = -40;  // "FtotIN Max" negative: bounds -40..40
    t.Set[2] = 55;   // "FtotINSP" lowered to the bound
    t.CalcFlowLimits(1.0);
    EXPECT_EQ(t.FlowLo[0], -40);
    EXPECT_EQ(t.FlowHi[0], 40);
    EXPECT_EQ(t.FlowDemand[0], 40);
    EXPECT_EQ(t.FlowMode[0], 1);
    // Sink below its "O/F Level" does not overflow; at it, the bound is "FtotOUT Max"'s (none).
    EXPECT_EQ(t.FlowHi[1], 0);
    EXPECT_EQ(t.FlowMode[1], 0.1);
    t.Prop[kLevel] = 15;
    t.CalcFlowLimits(1.0);
    EXPECT_FALSE(IsDefined(t.FlowHi[1]));
    t.Prop[3] = 12;  // "FtotOUT Max"
    t.Prop[2] = 5;   // "FtotOUTSP"
    t.CalcFlowLimits(1.0);
    EXPECT_EQ(t.FlowLo[1], 0);
    EXPECT_EQ(t.FlowHi[1], 12);
    EXPECT_EQ(t.FlowDemand[1], 5);
    EXPECT_EQ(t.FlowMode[1], 1);
}

TEST(Hydraulics, EmptyVessels)
{
    cPlantElement::ResetElementCount();
    CPlantTank t;
    CPlantMixSplit j;
    t.Prop[kLevel] = 0;
    j.Prop[kLevel] = 0;
    t.CalcFlowLimits(1.0);
    j.CalcFlowLimits(1.0);
    EXPECT_TRUE(t.IsEmpty);
    EXPECT_FALSE(j.IsEmpty);
    t.Prop[kLevel] = U;  // undefined level: the flag stays
    t.CalcFlowLimits(1.0);
    EXPECT_TRUE(t.IsEmpty);
    t.Prop[kLevel] = 0.1;
    t.CalcFlowLimits(1.0);
    EXPECT_FALSE(t.IsEmpty);
}

// Two tanks joined by a head-driven stream: the demand by hand, then the step
// with that flow, conserving volume.
TEST(Hydraulics, TwoTankHeadDrivenStep)
{
    cPlantElement::ResetElementCount();
    CPlantTank a, b;
    b.ConnectInput(1, &a, 1);
    a.NProp = b.NProp = 5;
    b.Set[kArea] = 20;
    b.Prop[kLevel] = 2;
    a.OutStrProp[1][kFlowMax] = 100;
    a.OutStrProp[1][kConductance] = 2;
    a.OutStrProp[1][kExitLevel] = U;
    const double dt = 0.5;
    a.CalcFlowLimits(dt);
    b.CalcFlowLimits(dt);
    // Hs 10, Hd 2; smaller area 20: Qeq = 0.5 * 8 * 20 / 0.5 = 160; q = 2 sqrt 8.
    const double q = 2 * std::sqrt(8.0);
    EXPECT_EQ(a.FlowMode[1], 5);
    EXPECT_DOUBLE_EQ(a.FlowDemand[1], q);
    EXPECT_EQ(a.FlowHi[1], 100);
    EXPECT_EQ(b.FlowMode[1], 0.1);  // b's product: a sink below its overflow

    const double volume = 50 * a.Prop[kLevel] + 20 * b.Prop[kLevel];
    a.SetFlow(0, 0.0);
    a.SetFlow(1, q);
    b.SetFlow(1, 0.0);
    a.Integrate(dt);
    b.Integrate(dt);
    EXPECT_DOUBLE_EQ(a.Prop[kLevel], 10 - dt * q / 50);
    EXPECT_DOUBLE_EQ(b.Prop[kLevel], 2 + dt * q / 20);
    EXPECT_NEAR(50 * a.Prop[kLevel] + 20 * b.Prop[kLevel], volume, 1e-12);
    EXPECT_EQ(a.OutStrProp[1][1], q);       // "Flow"
    EXPECT_EQ(a.Prop[1], q);                // "FtotOUT"
    EXPECT_EQ(a.Set[1], 0.0);               // "FtotIN" of a source: its feed
    EXPECT_EQ(b.Set[1], q);                 // "FtotIN"
    EXPECT_EQ(b.Prop[1], 0.0);              // "FtotOUT" of a sink: its product
}

// A constant net inflow raises the level linearly; the exact solution holds at every step.
TEST(Hydraulics, TankLevelUnderConstantFlowIsExact)
{
    cPlantElement::ResetElementCount();
    CPlantTank t;  // a lone tank: feed at index 0, product at index 1
    t.NProp = 5;
    const double feed = 7.0, product = 3.0, dt = 0.25;
    for (int k = 1; k <= 400; ++k) {
        t.CalcFlowLimits(dt);
        t.SetFlow(0, feed);
        t.SetFlow(1, product);
        t.Integrate(dt);
        ASSERT_NEAR(t.Prop[kLevel], 10.0 + k * dt * (feed - product) / 50.0, 1e-11) << k;
    }
    // A reversed product flows in.
    t.SetFlow(0, 0.0);
    t.SetFlow(1, -2.0);
    const double before = t.Prop[kLevel];
    t.Integrate(1.0);
    EXPECT_DOUBLE_EQ(t.Prop[kLevel], before + 2.0 / 50.0);
    // Draining past empty stops at 0.
    t.SetFlow(1, 1e6);
    t.Integrate(1.0);
    EXPECT_EQ(t.Prop[kLevel], 0.0);
}

// A tank drained through a head-driven stream at its step limit (half its level per step) into
// a junction far below: each step is the balance's own closed form, level - dt q / area, until
// the level falls below a nanometre; from then on it is exactly 0 and the tank empty. Without
// the floor the level ran down to a denormal, 5e-324, that the next half step no longer lowered.
TEST(Hydraulics, DrainedTankReachesExactlyZero)
{
    for (int nProp : {5, 6}) {   // the level balance alone, and with a component
        SCOPED_TRACE(nProp);
        cPlantElement::ResetElementCount();
        CPlantTank t;
        CPlantMixSplit sink;
        sink.ConnectInput(1, &t, 1);
        t.NProp = nProp;
        t.Prop[6] = 0.25;
        t.OutStrProp[1][kFlowMax] = U;   // head-driven, limited to the step's equalising flow
        sink.Set[kHead0] = -100.0;
        sink.Prop[kLevel] = 0.0;
        const double dt = 0.5;
        int steps = 0;
        while (t.Prop[kLevel] != 0.0 && steps < 3000) {
            t.CalcFlowLimits(dt);
            ASSERT_FALSE(t.IsEmpty) << steps;
            const double level = t.Prop[kLevel], q = t.FlowDemand[1];
            t.SetFlow(0, 0.0);
            t.SetFlow(1, q);
            t.Integrate(dt);
            ++steps;
            const double balance = level - dt * q / 50.0;
            if (balance >= 1e-9)
                ASSERT_EQ(t.Prop[kLevel], balance) << "step " << steps;
            else
                ASSERT_EQ(t.Prop[kLevel], 0.0) << "step " << steps << " left " << t.Prop[kLevel];
        }
        EXPECT_EQ(t.Prop[kLevel], 0.0) << "after " << steps << " steps";
        EXPECT_LT(steps, 400);   // the orifice's flow down to 0.1 m, then half a level a step
        t.CalcFlowLimits(dt);
        EXPECT_TRUE(t.IsEmpty);
        EXPECT_EQ(t.FlowDemand[1], 0.0);
        EXPECT_NEAR(t.Prop[6], 0.25, 1e-12);   // an empty vessel keeps its mix
        t.SetFlow(0, 0.0);
        t.SetFlow(1, 0.0);
        t.Integrate(dt);
        EXPECT_EQ(t.Prop[kLevel], 0.0);   // and stays empty
    }
}

// A trickle into an empty tank is kept, however little: only a falling level is taken to 0.
TEST(Hydraulics, TrickleIntoAnEmptyTankIsKept)
{
    cPlantElement::ResetElementCount();
    CPlantTank t;   // a lone tank: feed at index 0, product at index 1
    t.NProp = 5;
    t.Prop[kLevel] = 0.0;
    t.SetFlow(0, 1e-12);
    t.SetFlow(1, 0.0);
    t.Integrate(1.0);
    EXPECT_EQ(t.Prop[kLevel], 1e-12 / 50.0);
    t.Integrate(1.0);
    EXPECT_EQ(t.Prop[kLevel], 2e-12 / 50.0);
}

// A level a trickle raised, below a nanometre, is what flowed in: a step with no net flow
// (nothing flowing, or as much out as in) keeps it; only a fall takes a level that thin to 0.
TEST(Hydraulics, ATrickledLevelIsKeptByAStepWithNoNetFlow)
{
    const struct {
        double in, out;
    } still[] = {{0.0, 0.0}, {3e-12, 3e-12}, {5.0, 5.0}};
    for (int nProp : {5, 6}) {   // the level balance alone, and with a component
        for (const auto& f : still) {
            SCOPED_TRACE(std::to_string(nProp) + " in " + std::to_string(f.in));
            cPlantElement::ResetElementCount();
            CPlantTank t;   // a lone tank: feed at index 0, product at index 1
            t.NProp = nProp;
            t.Prop[6] = 0.5;
            t.Prop[kLevel] = 0.0;
            t.SetFlow(0, 1e-12);
            t.SetFlow(1, 0.0);
            t.Integrate(1.0);
            const double trickled = 1e-12 / 50.0;
            ASSERT_EQ(t.Prop[kLevel], trickled);
            for (int k = 1; k <= 3; ++k) {
                t.SetFlow(0, f.in);
                t.SetFlow(1, f.out);
                t.Integrate(1.0);
                EXPECT_EQ(t.Prop[kLevel], trickled) << "step " << k;
            }
            // A fall below the nanometre empties it.
            t.SetFlow(0, 0.0);
            t.SetFlow(1, 1e-13);
            t.Integrate(1.0);
            EXPECT_EQ(t.Prop[kLevel], 0.0);
        }
    }
}

// Component balance: what the tank holds after a step is what it held plus what
// came in less what went out at the old concentration.
TEST(Hydraulics, ComponentBalanceInATank)
{
    cPlantElement::ResetElementCount();
    CPlantTank t;
    t.NProp = 7;
    t.Prop[6] = 0.4;
    t.Prop[7] = 0.1;
    t.Set[6] = 0.9;  // "C IN" of the feed
    t.Set[7] = 0.0;
    const double feed = 6.0, product = 2.0, dt = 2.0;
    const double l0 = t.Prop[kLevel];
    t.SetFlow(0, feed);
    t.SetFlow(1, product);
    t.Integrate(dt);
    const double l = l0 + dt * (feed - product) / 50.0;
    EXPECT_DOUBLE_EQ(t.Prop[kLevel], l);
    EXPECT_NEAR(l * 50 * t.Prop[6], l0 * 50 * 0.4 + dt * (feed * 0.9 - product * 0.4), 1e-10);
    EXPECT_NEAR(l * 50 * t.Prop[7], l0 * 50 * 0.1 - dt * product * 0.1, 1e-10);
}

TEST(Hydraulics, JunctionMixesWhatFlowsIn)
{
    cPlantElement::ResetElementCount();
    CPlantTank a, b;
    CPlantMixSplit j;
    j.ConnectInput(1, &a, 1);
    j.ConnectInput(2, &b, 1);
    j.NProp = 6;
    a.OutStrProp[1][6] = 0.2;
    b.OutStrProp[1][6] = 0.6;
    a.SetFlow(1, 3.0);
    b.SetFlow(1, 1.0);
    j.SetFlow(1, 4.0);  // its product
    j.Integrate(1.0);
    EXPECT_DOUBLE_EQ(j.Prop[6], 0.3);
    EXPECT_EQ(j.Set[1], 4.0);
    EXPECT_EQ(j.Prop[1], 4.0);
    // No inflow: the concentration stays.
    a.SetFlow(1, 0.0);
    b.SetFlow(1, 0.0);
    j.Integrate(1.0);
    EXPECT_DOUBLE_EQ(j.Prop[6], 0.3);
}

TEST(Hydraulics, FewPropsChangeOnlyFlowsAndTotals)
{
    cPlantElement::ResetElementCount();
    CPlantTank t;
    t.NProp = 4;
    t.Prop[6] = 0.5;
    t.SetFlow(0, 9.0);
    t.SetFlow(1, 1.0);
    t.Integrate(1.0);
    EXPECT_EQ(t.Prop[kLevel], 10.0);
    EXPECT_EQ(t.Prop[6], 0.5);
    EXPECT_EQ(t.Set[1], 9.0);
    EXPECT_EQ(t.Prop[1], 1.0);
}

// A tank of the given "Area" feeding a second tank by a head-driven stream (the area enters
// Qeq), holding one component at 0.25 when nProp is 6.
struct AreaTank
{
    AreaTank(double area, int nProp)
    {
        cPlantElement::ResetElementCount();
        d.ConnectInput(1, &t, 1);
        t.NProp = nProp;
        t.Prop[6] = 0.25;
        t.Set[kArea] = area;
        t.OutStrProp[1][kFlowMax] = U;
    }
    CPlantTank t, d;
};

// A typed "Area" of 0 or below would divide the level balance and send NaN into the
// flow solver: it counts as undefined.
TEST(Hydraulics, NonPositiveAreaChangesNoLevel)
{
    for (double area : {0.0, -5.0}) {
        for (int nProp : {5, 6}) {
            AreaTank tank(area, nProp);
            CPlantTank& t = tank.t;
            t.CalcFlowLimits(1.0);
            EXPECT_TRUE(std::isfinite(t.FlowDemand[1])) << area;
            EXPECT_TRUE(std::isfinite(t.FlowHi[1])) << area;
            t.SetFlow(0, 5.0);
            t.SetFlow(1, 1.0);
            t.Integrate(1.0);
            EXPECT_EQ(t.Prop[kLevel], 10.0) << area << " " << nProp;
            EXPECT_TRUE(std::isfinite(t.Prop[6])) << area << " " << nProp;
        }
    }
}

// A positive "Area" below the floor (1e-6 m2) is taken as the floor: a level and a mix
// that stay numbers step after step, where 1e-320 made the level inf and 0 in turn.
TEST(Hydraulics, TinyAreaIsTakenAtItsFloor)
{
    for (double area : {1e-320, 1e-12, 1e-6}) {
        for (int nProp : {5, 6}) {
            AreaTank tank(area, nProp);
            CPlantTank& t = tank.t;
            t.Set[6] = 0.75;
            double level = t.Prop[kLevel];
            for (int k = 0; k < 5; ++k) {
                t.CalcFlowLimits(1.0);
                ASSERT_TRUE(std::isfinite(t.FlowDemand[1]) && std::isfinite(t.FlowHi[1])) << area;
                t.SetFlow(0, 5.0);
                t.SetFlow(1, 1.0);
                t.Integrate(1.0);
                // dt (in - out) / 1e-6 per step, exactly as a 1e-6 m2 vessel.
                level += 4.0 / 1e-6;
                ASSERT_NEAR(t.Prop[kLevel], level, 1e-9 * level) << area << " " << nProp << " step " << k;
                ASSERT_TRUE(std::isfinite(t.Prop[6])) << area << " " << nProp;
            }
        }
    }
}

// Entries of 1e308 ("FlowSP", "Flow Max", "FtotINSP", a conductance) hand the flow program
// bounds and demands of at most 1e9 flow units, never infinities.
TEST(Hydraulics, HugeEntriesGiveFiniteFlowLimits)
{
    const double big = 1e308;
    const std::function<void(CPlantTank&)> entries[] = {
        [&](CPlantTank& s) { s.OutStrProp[1][kFlowMax] = big; s.OutStrProp[1][kConductance] = big; },
        [&](CPlantTank& s) { s.OutStrProp[1][kFlowMax] = -big; },
        [&](CPlantTank& s) { s.OutStrProp[1][kFlowMax] = U; s.OutStrProp[1][kConductance] = -big; },
        [&](CPlantTank& s) { s.OutStrProp[1][kFlowMax] = big; s.OutStrProp[1][kConductance] = -1; s.Set[kHead0] = U; s.OutStrProp[1][kFlowSP] = big; },
        [&](CPlantTank& s) { s.Set[3] = big; s.Set[2] = big; },
    };
    for (const auto& enter : entries) {
        cPlantElement::ResetElementCount();
        CPlantTank s, d;
        d.ConnectInput(1, &s, 1);
        enter(s);
        s.CalcFlowLimits(1.0);
        for (int k = 0; k < 2; ++k)
            for (double v : {s.FlowHi[k], s.FlowLo[k], s.FlowDemand[k]}) {
                EXPECT_TRUE(std::isfinite(v)) << k;
                EXPECT_LE(v, 1e9) << k;
            }
    }
}

// Gaps left by the connection rules (input 2 alone, output 1 free) are skipped.
TEST(Hydraulics, UnconnectedStreamsAreSkipped)
{
    cPlantElement::ResetElementCount();
    CPlantTank s, d;
    d.ConnectInput(2, &s, 2);
    s.NProp = d.NProp = 6;
    s.CalcFlowLimits(1.0);
    d.CalcFlowLimits(1.0);
    EXPECT_FALSE(IsDefined(s.FlowMode[1]));
    EXPECT_EQ(s.FlowMode[2], 3);
    s.SetFlow(0, 0.0);
    s.SetFlow(2, 4.0);
    d.SetFlow(1, 0.0);
    s.Integrate(1.0);
    d.Integrate(1.0);
    EXPECT_EQ(s.Prop[1], 4.0);
    EXPECT_EQ(d.Set[1], 4.0);
    EXPECT_FALSE(IsDefined(s.OutStrProp[1][1]));
    EXPECT_DOUBLE_EQ(d.Prop[kLevel], 10.0 + 4.0 / 50.0);
}

} // namespace

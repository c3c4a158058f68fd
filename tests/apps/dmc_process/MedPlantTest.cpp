// MED's four-tank rig: the fill rate, the open pipe between tanks 1 and 2 (draining, its
// balance at 4.6 %, the step that would cross it, both tanks empty), and the model clock.
#include <cmath>

#include "MedFixture.h"
#include "apps/dmc_process/MedPlant.h"

namespace {

constexpr double kLmin[4] = {0, 0, 0, 0};
constexpr double kLmax[4] = {100, 100, 100, 100};
constexpr double kOnes[4] = {1, 1, 1, 1};

struct Rig {
    double L[4];
    double F[6] = {};
    void Step(const double (&p)[4]) { MedRigStep(kMedRigDefaults, p, kOnes, kLmin, kLmax, 1.0, L, F); }
};

TEST(MedRig, ValveOneFullyOpenFillsTankOneAtItsSupplyRate)
{
    Rig r{{0.0, 0.0, 20.0, 20.0}};
    r.Step({1, 0, 0, 0});
    EXPECT_NEAR(r.F[0], 0.123 * std::sqrt(200.0), 1e-12);
    EXPECT_NEAR(r.F[0], 1.74, 0.005);
    EXPECT_EQ(r.F[5], 0.0);   // an empty tank 1 drains nothing into tank 4
    EXPECT_NEAR(r.L[0], r.F[0] - r.F[4], 1e-12);
}

TEST(MedRig, TankOneDrainsIntoTanksTwoAndFourWithTheValvesShut)
{
    Rig r{{50.0, 10.0, 20.0, 20.0}};
    r.Step({0, 0, 0, 0});
    const double F5 = 0.122 * std::sqrt(50.0 - 10.0 - 4.6), F6 = 0.09 * std::sqrt(50.0);
    EXPECT_NEAR(r.L[0], 50.0 - F5 - F6, 1e-12);
    EXPECT_NEAR(r.L[1], 10.0 + F5, 1e-12);
    EXPECT_NEAR(r.L[3], 20.0 + F6, 1e-12);
    EXPECT_EQ(r.L[2], 20.0);
}

// A step that would carry L1 - L2 + H5 across zero ends on the balance point, L1 - L2 = 4.6,
// from either side. The levels are not limited again after the equalisation.
TEST(MedRig, AStepAcrossTheBalancePointEndsOnIt)
{
    Rig fromAbove{{20.0, 15.3, 50.0, 50.0}};   // tank 1 drains into 2 and 4 past the point
    fromAbove.Step({0, 0, 0, 0});
    EXPECT_NEAR(fromAbove.L[0] - fromAbove.L[1], 4.6, 1e-12);
    Rig fromBelow{{19.2, 14.65, 50.0, 50.0}};  // tank 2 drains through an open valve 2
    fromBelow.Step({0, 1, 0, 0});
    EXPECT_NEAR(fromBelow.L[0] - fromBelow.L[1], 4.6, 1e-12);
    Rig nearEmpty{{4.7, 0.0, 50.0, 50.0}};
    nearEmpty.Step({0, 0, 0, 0});
    EXPECT_NEAR(nearEmpty.L[0] - nearEmpty.L[1], 4.6, 1e-12);
    EXPECT_LT(nearEmpty.L[1], 0.0);
}

// Both tanks empty: the pipe carries water from tank 2 into tank 1 while tank 2 is held at 0.
TEST(MedRig, BothTanksEmpty)
{
    Rig r{{0.0, 0.0, 0.0, 0.0}};
    r.Step({0, 0, 0, 0});
    EXPECT_NEAR(r.L[0], 0.122 * std::sqrt(4.6), 1e-12);
    EXPECT_EQ(r.L[1], 0.0);
    EXPECT_NEAR(r.F[4], -0.122 * std::sqrt(4.6), 1e-12);
}

using MedPlant = MedTest;

// At a step of 0.5 s ten steps cover five seconds and five model steps; the solenoids follow
// the valve positions in every mode.
TEST_F(MedPlant, TenStepsMakeFiveModelSteps)
{
    cMED& m = App();
    m.dX[0] = 100.0;
    m.dX[1] = 0.0;
    StepTo(5.0);
    EXPECT_EQ(theApp.m_dModelTime, 5.0);
    EXPECT_EQ(m.m_est.nRing, 5);
    EXPECT_TRUE(m.bS[0]);
    EXPECT_FALSE(m.bS[1]);
    // A tuning changed between steps rebuilds without disturbing the plant.
    const double L = m.dL[2];
    m.dKc[2] = -3.0;
    m.dLam[0] = 5.0;
    m.Step();
    EXPECT_EQ(m.dL[2], L);
    EXPECT_EQ(m.pid.loops[2].Kc, -3.0);
}

} // namespace

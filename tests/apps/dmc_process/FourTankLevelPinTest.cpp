// MED and OSP going back to MODEL f/b from levels a rig reported outside the tanks' range:
// the first model step goes on from every level taken within its range, bottom and top.
#include "MedFixture.h"
#include "OspFixture.h"

#include <algorithm>

#include "apps/dmc_process/MedPlant.h"
#include "apps/dmc_process/OspRig.h"

namespace {

// One model step of each rig from the given levels, as a second computation: the levels are
// taken within range here, then the rig's own step runs at the valves' fractions.
struct MedStep {
    static void From(const cMED& a, double (&L)[4], double (&F)[6])
    {
        double p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = (a.dX[i] - a.dXmin[i]) / (a.dXmax[i] - a.dXmin[i]);
        static constexpr double kOnes[4] = {1.0, 1.0, 1.0, 1.0};
        MedRigStep(a.rig, p, kOnes, a.dLmin, a.dLmax, a.dModelStep, L, F);
    }
};
struct OspStep {
    static void From(const cOSP& a, double (&L)[4], double (&F)[6])
    {
        double f[4];
        for (int i = 0; i < 4; ++i)
            f[i] = (a.dX[i] - a.dXmin[i]) / (a.dXmax[i] - a.dXmin[i]);
        a.rig.Step(L, f, F, a.dLmin, a.dLmax);
    }
};

struct MedCase : MedApp {
    using Step = MedStep;
};
struct OspCase : OspApp {
    using Step = OspStep;
};

template <class A>
class FourTankLevelsPin : public FourTankTest<A> {};

using Rigs = ::testing::Types<MedCase, OspCase>;
TYPED_TEST_SUITE(FourTankLevelsPin, Rigs);

} // namespace

// Every valve open (every tank fed and drained), the transmitters reading tank 1 below its
// bottom, tanks 2 and 4 above their top and tank 3 within; MODEL f/b right after an exchange.
TYPED_TEST(FourTankLevelsPin, ModelStepStartsFromEveryLevelWithinRange)
{
    auto& rig = this->App();
    for (int i = 0; i < 4; ++i)
        rig.dX[i] = rig.dXmax[i];
    this->h.RunSeconds(1);
    theApp.m_bFileIO = true;
    this->h.WriteFile("FileInput.txt", "0 0.2 0.1 0.19\n");
    SelectFeedbackSource(2);
    theApp.m_bFilter = false;   // NO FILTER: each exchange reads the levels as they are
    this->h.RunSeconds(8);
    rig.ExchangeIO();
    ASSERT_LT(rig.dL[0], rig.dLmin[0]);
    ASSERT_GT(rig.dL[1], rig.dLmax[1]);
    ASSERT_GT(rig.dL[3], rig.dLmax[3]);
    ASSERT_TRUE(rig.dL[2] > rig.dLmin[2] && rig.dL[2] < rig.dLmax[2]);

    double L[4], F[6] = {};
    for (int i = 0; i < 4; ++i)
        L[i] = std::clamp(rig.dL[i], rig.dLmin[i], rig.dLmax[i]);
    SelectFeedbackSource(0);
    theApp.m_bFileIO = false;
    this->StepTo(theApp.m_dModelTime + rig.dModelStep);   // one model step
    TypeParam::Step::From(rig, L, F);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(rig.dL[i], rig.dLmin[i]) << "L" << i + 1;
        EXPECT_LE(rig.dL[i], rig.dLmax[i]) << "L" << i + 1;
        EXPECT_NEAR(rig.dL[i], L[i], 1e-9) << "L" << i + 1;
    }
    for (int j = 0; j < int(std::size(rig.dF)); ++j)
        EXPECT_NEAR(rig.dF[j], F[j], 1e-9) << "F" << j + 1;
}

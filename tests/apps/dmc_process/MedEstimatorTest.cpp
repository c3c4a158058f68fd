// MED's model-error detection: the re-run with multipliers 1 reproduces the plant exactly once
// ten model steps of real history are in the window; a larger multiplier makes the model
// overpredict; under ENTRY f/b the error is the level's change over ten seconds; errors linear
// in the valves give back the slopes; a second selection estimates as a fresh run does.
#include <cmath>
#include <vector>

#include "MedFixture.h"

namespace {

using MedEstimator = MedTest;

// The levels move (valves at 50 do not hold the first-time levels); the errors are exactly 0
// from the eleventh model step on, and not before.
TEST_F(MedEstimator, MultipliersOfOneReproduceThePlantFromTheEleventhModelStep)
{
    cMED& m = App();
    double largestEarly = 0.0;
    for (int step = 1; step <= 40; ++step) {
        StepTo(step);
        for (int i = 0; i < 4; ++i) {
            if (step <= 10)
                largestEarly = std::max(largestEarly, std::fabs(m.m_est.dEp[i]));
            else
                ASSERT_EQ(m.m_est.dEp[i], 0.0) << "model step " << step << " tank " << i;
        }
    }
    EXPECT_GT(largestEarly, 1e-3);
}

TEST_F(MedEstimator, ALargerMultiplierOnValveOneMakesTheModelFillTankOneFaster)
{
    cMED& m = App();
    m.dMult[0] = 2.0;
    StepTo(30.0);
    EXPECT_GT(m.m_est.dEp[0], 0.0);
    EXPECT_GT(m.m_est.dLpred[0], m.dL[0]);
    m.UpdateDisplay();
    EXPECT_DOUBLE_EQ(m.dReadout3[0], 0.246);
}

// Under ENTRY f/b the prediction stays where the levels were ten seconds ago.
TEST_F(MedEstimator, UnderEntryTheErrorIsTheChangeOverTenSeconds)
{
    cMED& m = App();
    SelectFeedbackSource(1);
    std::vector<double> level1(1, m.dL[0]);   // index: model step
    for (int step = 1; step <= 30; ++step) {
        StepTo(step);
        level1.push_back(m.dL[0]);
        if (step >= 11) {
            EXPECT_DOUBLE_EQ(m.m_est.dEp[0], level1[step - 10] - level1[step]) << step;
        }
    }
}

// Errors exactly linear in the valve positions: the fit gives back the slopes and the offset.
// The estimator is fed directly under ENTRY f/b (no re-run), with levels made so that the
// level ten steps ago minus the level now is a X + c.
TEST(MedEstimatorFit, LinearErrorsGiveBackTheSlopes)
{
    cMedEstimator e;
    const double a[4][4] = {{0.5, -0.2, 0.0, 0.1}, {0.0, 1.0, 0.3, 0.0}, {-0.4, 0.0, 0.2, 0.0}, {0.0, 0.0, -0.7, 0.9}};
    const double c[4] = {1.0, -2.0, 0.5, 0.0};
    const double lo[4] = {0, 0, 0, 0}, hi[4] = {100, 100, 100, 100}, ones[4] = {1, 1, 1, 1};
    std::vector<std::array<double, 4>> L;
    for (int t = 1; t <= 450; ++t) {
        double X[4];
        for (int j = 0; j < 4; ++j)
            X[j] = 50.0 + 30.0 * std::sin(0.05 * t * (j + 1) + j);
        std::array<double, 4> level{};
        for (int i = 0; i < 4; ++i) {
            double err = c[i];
            for (int j = 0; j < 4; ++j)
                err += a[i][j] * X[j];
            // Before the eleventh step the refilled window holds the first step's levels.
            const double back = t == 1 ? 0.0 : (t <= 10 ? L[0][i] : L[t - 11][i]);
            level[i] = t == 1 ? 0.0 : back - err;
        }
        L.push_back(level);
        e.AfterModelStep({&kMedRigDefaults, level.data(), X, lo, hi, lo, hi, ones, 1.0, false});
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(e.dCoef[i][j], a[i][j], 1e-6) << i << " " << j;
        // Regressors and errors are both centred: the offset of a consistent window is 0.
        EXPECT_NEAR(e.dCoef[i][4], 0.0, 1e-6) << i;
    }
}

// The same run twice, with a selection from the menu in between: the second run's estimates
// are those of the first (the sums start afresh at a first-time start).
TEST_F(MedEstimator, ASecondSelectionEstimatesAsAFreshRun)
{
    auto run = [&] {
        cMED& m = App();
        m.dMult[0] = 1.5;
        m.dMult[3] = 0.5;
        for (int k = 1; k <= 8; ++k) {
            m.dX[0] = 50.0 + 6.0 * ((k * 7) % 5);
            m.dX[3] = 50.0 - 5.0 * ((k * 3) % 4);
            StepTo(35.0 * k);
        }
        std::vector<double> coef;
        for (auto& row : m.m_est.dCoef)
            coef.insert(coef.end(), std::begin(row), std::end(row));
        return coef;
    };
    const std::vector<double> first = run();
    EXPECT_NE(first[0], 0.0);
    h.Select(kMED);
    for (double c : App().m_est.dCoef[0])
        EXPECT_EQ(c, 0.0);
    const std::vector<double> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t k = 0; k < first.size(); ++k)
        EXPECT_NEAR(second[k], first[k], 1e-9) << k;
}

} // namespace

// ALC band controller, its gain and the feed disturbance, as plain functions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "apps/single_loop/ALC.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr double kEps = 1e-10;
constexpr double kGain = 200.0;
const cAlcBandSettings kRestart{10.0, 480.0, kGain, 1.0, 24, 10.0};   // band, horizon, gain, T, N, Ts

struct BandCase {
    const char* what;
    double y0, y1;     // level now and one pass earlier (Lsp 40, Lmax 50, Lmin 30)
    double expected;   // change of the flow setpoint
    bool corrects;
};

TEST(AlcBand, WorkedCases)
{
    const double up = 48.0 - 47.99, down = 32.0 - 32.01;   // rates as the loop computes them
    const BandCase cases[] = {
        {"inside the band, rising, far from both limits", 42.0, 41.99, 0.0, false},
        {"inside the band, 2.9 below Lmax but falling", 47.1, 47.2, 0.0, false},
        {"rising 0.01/s, 2 below Lmax", 48.0, 47.99, kGain * (up + kEps - 2.0 / 480.0), true},
        {"1 above Lmax, steady", 51.0, 51.0, kGain * 1.0 / 336.0, true},
        {"falling 0.01/s, 2 above Lmin", 32.0, 32.01, kGain * (down - kEps + 2.0 / 480.0), true},
        {"1 below Lmin, steady", 29.0, 29.0, -kGain * 1.0 / 336.0, true},
        {"rising slowly: the limit is beyond the horizon", 48.0, 47.999, 0.0, false},
    };
    for (const BandCase& c : cases) {
        int hold = 0;
        const double du = AlcBandCorrection(kRestart, 40.0, c.y0, c.y1, hold);
        EXPECT_NEAR(du, c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected))) << c.what;
        EXPECT_EQ(hold, c.corrects ? 144 : 0) << c.what;
    }
}

TEST(AlcBand, NoCorrectionWithoutAFiniteGainHorizonOrTimeToLimit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Guard {
        const char* what;
        double gain, horizon, y0, y1;
    } guards[] = {
        {"gain NaN (flat file), above Lmax", nan, 480.0, 55.0, 54.0},
        {"gain infinite, approaching Lmax", inf, 480.0, 48.0, 47.99},
        {"gain -infinite, below Lmin", -inf, 480.0, 25.0, 25.0},
        {"horizon 0, above Lmax", kGain, 0.0, 55.0, 55.0},
        {"horizon 0, below Lmin", kGain, 0.0, 25.0, 25.5},
        {"level exactly on Lmax, steady", kGain, 480.0, 50.0, 50.0},
        {"level exactly on Lmin, steady", kGain, 480.0, 30.0, 30.0},
    };
    for (const Guard& g : guards) {
        cAlcBandSettings s = kRestart;
        s.alcGain = g.gain;
        s.horizon = g.horizon;
        int hold = 0;
        const double du = AlcBandCorrection(s, 40.0, g.y0, g.y1, hold);
        EXPECT_EQ(du, 0.0) << g.what;
        EXPECT_EQ(hold, 0) << g.what;
    }
}

TEST(AlcBand, WaitsTheHoldBetweenCorrectionsAndStopsCountingAtAFloor)
{
    int hold = 0;
    std::vector<int> corrections;
    for (int pass = 0; pass < 500; ++pass)
        if (AlcBandCorrection(kRestart, 40.0, 52.0, 52.0, hold) != 0.0)   // stays above Lmax
            corrections.push_back(pass);
    ASSERT_EQ(corrections.size(), 4u);
    for (std::size_t i = 1; i < corrections.size(); ++i)
        EXPECT_EQ(corrections[i] - corrections[i - 1], 144);

    // Long quiet runs leave the count at its floor instead of running towards overflow,
    // and the controller still looks at every pass.
    hold = 0;
    for (int pass = 0; pass < 100000; ++pass)
        AlcBandCorrection(kRestart, 40.0, 41.0, 41.0, hold);
    EXPECT_EQ(hold, 0);
    EXPECT_NE(AlcBandCorrection(kRestart, 40.0, 52.0, 52.0, hold), 0.0);
}

TEST(AlcBand, BandZeroCorrectsOnlyOnceTheLevelLeavesTheSetpoint)
{
    cAlcBandSettings s = kRestart;
    s.band = 0.0;
    int hold = 0;
    EXPECT_EQ(AlcBandCorrection(s, 40.0, 40.0, 39.9, hold), 0.0);   // on Lsp, rising
    EXPECT_GT(AlcBandCorrection(s, 40.0, 40.5, 40.5, hold = 0), 0.0);
    EXPECT_LT(AlcBandCorrection(s, 40.0, 39.5, 39.5, hold = 0), 0.0);
}

TEST(AlcGain, FromTheCommittedLevelResponse)
{
    // An integrating level: the gain is finite and positive (opening V2 raises F, lowers L).
    const std::filesystem::path file =
        std::filesystem::path(KESTREL_SOURCE_DIR) / "data/Advanced_Level_Response.txt";
    cStepResponseModel model;
    model.Setup(24, 1, 1, 2, 10.0, 10);
    ASSERT_TRUE(model.ReadResponseFile(file.string().c_str()));
    EXPECT_NEAR(AlcGainFromSteps(model.stepData, 24, 10.0), 2000.0, 0.01);   // 1 / KL of the generator

    cStepResponseModel missing;   // no file: all coefficients zero
    missing.Setup(24, 1, 1, 2, 10.0, 10);
    EXPECT_FALSE(std::isfinite(AlcGainFromSteps(missing.stepData, 24, 10.0)));
}

TEST(AlcFeedNoise, DrawsFromTheRunTimeGenerator)
{
    const double a = 1 - 0.1 / 240.0;
    crt::srand(7);
    const int r = crt::rand();
    crt::srand(7);
    EXPECT_DOUBLE_EQ(AlcNextFeedDisturbance(2.0, 20.0, 1.0, 24, 10.0),
                     a * 2.0 + (r / 32767.0 - 0.5) * 1000.0 * (1 - a));
    // noiseAmp 0: the disturbance decays towards 0.
    EXPECT_DOUBLE_EQ(AlcNextFeedDisturbance(2.0, 0.0, 1.0, 24, 10.0), a * 2.0);
}

TEST(AlcFeedNoise, LongRunMeanAndSpreadMatchTheFilter)
{
    // Uniform noise of spread 1/sqrt(12) through a first-order filter with pole a and input
    // gain 50 * noiseAmp * (1 - a): stationary spread 50 * noiseAmp * sqrt((1 - a) / (1 + a)) / sqrt(12).
    const double a = 1 - 0.1 / 240.0;
    const double expectedSpread = 50.0 * 20.0 * std::sqrt((1 - a) / (1 + a)) / std::sqrt(12.0);
    crt::srand(12345);
    double d = 0.0;
    for (int i = 0; i < 20000; ++i)   // settle
        d = AlcNextFeedDisturbance(d, 20.0, 1.0, 24, 10.0);
    const int n = 4000000;
    double sum = 0.0, sum2 = 0.0;
    for (int i = 0; i < n; ++i) {
        d = AlcNextFeedDisturbance(d, 20.0, 1.0, 24, 10.0);
        sum += d;
        sum2 += d * d;
    }
    const double mean = sum / n;
    const double spread = std::sqrt(sum2 / n - mean * mean);
    EXPECT_NEAR(expectedSpread, 4.167, 0.001);
    EXPECT_NEAR(mean, 0.0, 0.1 * expectedSpread);
    EXPECT_NEAR(spread, expectedSpread, 0.08 * expectedSpread);
}

} // namespace

// The laboratory's sample slots on scripted timelines: automatic sampling, drawing,
// analysis delay and results; SAMPLE by hand, refused while a draw is under way; slots
// still being analysed are not reused.
#include <gtest/gtest.h>

#include <vector>

#include "apps/multi_loop/SprSamples.h"

namespace {

constexpr double kStep = 0.5;
constexpr double kKappa = 80.0;

// A digester whose bias tells the time of sampling: bias = t / 1000.
struct Lab {
    cLabSamples s;
    double t = 0.0;
    double Kappa_samp = 0.0;
    double Error = 0.0;
    std::vector<double> delivered;   // every change of Error, in order

    Lab() { s.Clear(); }
    void StepTo(double end)
    {
        while (t < end - 1e-9) {
            t += kStep;
            const double before = Error;
            s.Run(t, t / 1000.0, kKappa, Kappa_samp, Error);
            if (Error != before) delivered.push_back(Error);
        }
    }
};

TEST(SprSamples, LockSamplesEveryTwoHoursAndDeliversTwoHoursLater)
{
    Lab lab;
    lab.StepTo(0.5);   // the first step requests slot 0 and takes it at once
    EXPECT_EQ(lab.s.sampleSlot, 0);
    EXPECT_TRUE(lab.s.sampleDrawing[0]);
    EXPECT_FALSE(lab.s.sampleRequested[0]);
    EXPECT_DOUBLE_EQ(lab.s.sampleTime[0], 0.5);
    EXPECT_DOUBLE_EQ(lab.Kappa_samp, kKappa);

    lab.StepTo(300.5);   // 300 s after sampling: still drawing
    EXPECT_DOUBLE_EQ(lab.Kappa_samp, kKappa);
    lab.StepTo(301.0);   // more than 300 s: analysing
    EXPECT_DOUBLE_EQ(lab.Kappa_samp, 0.0);
    EXPECT_TRUE(lab.s.sampleAnalysing[0]);

    lab.StepTo(7200.0);
    EXPECT_DOUBLE_EQ(lab.Error, 0.0);
    lab.StepTo(7200.5);   // 7200 s after sampling: the result, and slot 1 is taken
    EXPECT_DOUBLE_EQ(lab.Error, 0.5 / 1000.0);
    EXPECT_FALSE(lab.s.sampleAnalysing[0]);
    EXPECT_EQ(lab.s.sampleSlot, 1);
    EXPECT_DOUBLE_EQ(lab.s.sampleTime[1], 7200.5);
    EXPECT_DOUBLE_EQ(lab.Kappa_samp, kKappa);

    lab.StepTo(12 * 7200.0 + 1.0);   // the rotation wraps from slot 9 to slot 0
    EXPECT_EQ(lab.s.sampleSlot, 2);
    EXPECT_EQ(lab.delivered.size(), 12u);
}

TEST(SprSamples, SampleByHandOnlyWithLockOffAndNotDuringADraw)
{
    Lab lab;
    lab.s.lockOn = true;
    EXPECT_FALSE(lab.s.RequestByHand());
    EXPECT_EQ(lab.s.sampleSlot, -1);

    lab.s.lockOn = false;
    lab.StepTo(100.0);
    EXPECT_EQ(lab.s.sampleSlot, -1);   // nothing automatic
    ASSERT_TRUE(lab.s.RequestByHand());
    EXPECT_FALSE(lab.s.RequestByHand()) << "a request is pending";
    lab.StepTo(100.5);
    EXPECT_EQ(lab.s.sampleSlot, 0);
    EXPECT_DOUBLE_EQ(lab.s.sampleTime[0], 100.5);

    // Pressed during the draw: refused, so the draw finishes and sampling goes on.
    lab.StepTo(200.0);
    EXPECT_FALSE(lab.s.RequestByHand());
    EXPECT_EQ(lab.s.sampleSlot, 0);
    lab.StepTo(401.0);
    EXPECT_DOUBLE_EQ(lab.Kappa_samp, 0.0);
    ASSERT_TRUE(lab.s.RequestByHand());
    lab.StepTo(401.5);
    EXPECT_EQ(lab.s.sampleSlot, 1);
    EXPECT_TRUE(lab.s.sampleDrawing[1]);
    EXPECT_DOUBLE_EQ(lab.Kappa_samp, kKappa);

    lab.StepTo(7700.0);
    EXPECT_EQ(lab.delivered, (std::vector<double>{0.1005, 0.4015}));
}

TEST(SprSamples, SlotsStillAnalysedAreNotReused)
{
    Lab lab;
    lab.s.lockOn = false;
    std::vector<double> taken;
    for (int k = 0; k < 10; ++k) {
        lab.StepTo(400.0 * (k + 1));
        ASSERT_TRUE(lab.s.RequestByHand()) << k;
        lab.StepTo(400.0 * (k + 1) + 0.5);
        EXPECT_EQ(lab.s.sampleSlot, k);
        taken.push_back(lab.s.sampleError[k]);
    }
    // All ten hold results to come: the eleventh press is refused.
    lab.StepTo(4400.0);
    EXPECT_FALSE(lab.s.RequestByHand());
    EXPECT_EQ(lab.s.sampleSlot, 9);

    // Slot 0 delivers at 7600.5; from then on it takes the next sample.
    lab.StepTo(7601.0);
    ASSERT_TRUE(lab.s.RequestByHand());
    lab.StepTo(7601.5);
    EXPECT_EQ(lab.s.sampleSlot, 0);

    lab.StepTo(11300.0);
    EXPECT_EQ(lab.delivered, taken) << "every result arrives, in order";
}

} // namespace

// The four-exchange delay line.
#include "control/DelayLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Feed(cDelayLine& d, const std::vector<double>& readings)
{
    std::vector<double> out;
    for (double r : readings)
        out.push_back(d.Push(r));
    return out;
}

TEST(DelayLine, HandsOnTheReadingOfFourExchangesEarlier)
{
    cDelayLine d;
    // The first reading fills every slot: the first five exchanges hand it on.
    EXPECT_EQ(Feed(d, {1, 2, 3, 4, 5, 6, 7, 8}), (std::vector<double>{1, 1, 1, 1, 1, 2, 3, 4}));
    EXPECT_EQ(d.nDelayIndex, 2);
}

TEST(DelayLine, ARestartUnsetsIt)
{
    cDelayLine d;
    Feed(d, {1, 2, 3, 4, 5, 6});
    d.Reset();
    EXPECT_EQ(d.nDelayIndex, -1);
    EXPECT_EQ(Feed(d, {10, 11, 12, 13, 14, 15}), (std::vector<double>{10, 10, 10, 10, 10, 11}));
}

// A step of the reading reaches the output four exchanges later (12 s at 3 s).
TEST(DelayLine, StepArrivesAfterFourExchanges)
{
    cDelayLine d;
    Feed(d, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Feed(d, {5, 5, 5, 5, 5}), (std::vector<double>{0, 0, 0, 0, 5}));
}

// An index out of its slots (a member written by hand) counts as unset.
TEST(DelayLine, IndexOutOfTheSlotsCountsAsUnset)
{
    for (int index : {5, 99, -7}) {
        cDelayLine d;
        d.nDelayIndex = index;
        EXPECT_EQ(d.Push(3.0), 3.0);
        EXPECT_EQ(d.nDelayIndex, 0);
    }
}

} // namespace

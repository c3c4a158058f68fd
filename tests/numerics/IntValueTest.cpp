// A double taken as an int: truncated inside the int range, saturated beyond it, 0 for NaN.
#include "numerics/IntValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

TEST(IntValue, TruncatesWithinAndSaturatesBeyondTheIntRange)
{
    const struct {
        double v;
        int expected;
    } cases[] = {
        {2.9, 2},           {-2.9, -2},        {0.0, 0},
        {2147483646.9, 2147483646},             {-2147483647.9, -2147483647},
        {2147483647.0, INT_MAX},               {3e9, INT_MAX},   {1e308, INT_MAX},
        {-2147483648.0, INT_MIN},              {-3e9, INT_MIN},  {-1e308, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncatedInt(c.v), c.expected) << c.v;
}

/*
 * Checks that crt::FormatDouble prints a double through one printf-style fixed format the way the
 * classic run-time library does: halves away from zero when no decimals are asked for, as the
 * system prints otherwise. Literal text around the conversion, width, left alignment and `%%` are
 * kept. crt::ClassicValue gives back the number such a text shows.
 */
#include "platform/crt/CrtFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Expected texts are what the classic run-time library prints (halves away from zero).
TEST(CrtFormat, ZeroDecimalsRoundHalvesAwayFromZero)
{
    // 1e15 + 0.5 is exact in a double, so its half is a true half and must round up to ...001.
    // `%.f` is a precision of zero. The leading space of " %4.0f" is copied ahead of the padded "
    // 12".
    const struct { const char* format; double value; const char* text; } cases[] = {
        {"%8.0f", 0.5, "       1"},   {"%8.0f", 1.5, "       2"},   {"%8.0f", 2.5, "       3"},
        {"%8.0f", 5.5, "       6"},   {"%8.0f", 10.5, "      11"},  {"%8.0f", 20.5, "      21"},
        {"%8.0f", -2.5, "      -3"},  {"%8.0f", 2.4999, "       2"}, {"%8.0f", 2.5001, "       3"},
        {"%.0f", 1e15 + 0.5, "1000000000000001"}, {"%.f", 4.5, "5"}, {" %4.0f", 12.0, "   12"},
        {"%-6.0f|", 6.5, "7     |"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crt::FormatDouble(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(CrtFormat, DecimalsAndNonFiniteValuesPrintAsTheSystemPrintsThem)
{
    // With decimals, halves are not pushed away from zero: 0.125 at two decimals gives 0.12, and
    // 0.25 at one gives 0.2.
    const struct { const char* format; double value; const char* text; } cases[] = {
        {" %12.3f", 2.5, "        2.500"}, {"%7.2f", 0.125, "   0.12"}, {"%8.1f", 0.25, "     0.2"},
        {"%8.0f", std::numeric_limits<double>::infinity(), "     inf"},  {"%%%5.0f", 0.5, "%    1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crt::FormatDouble(c.format, c.value), c.text) << c.format << " " << c.value;
    // ClassicValue is the value of the printed text, so 2.5 stays 2.5 at three decimals but
    // becomes 3.0 at none.
    EXPECT_EQ(crt::ClassicValue(" %12.3f", 2.5), 2.5);
    EXPECT_EQ(crt::ClassicValue("%8.0f", 2.5), 3.0);
}

TEST(CrtFormat, LongTextsAreWhole)
{
    // A width of 100 must come back whole, with no cut at some fixed buffer size.
    EXPECT_EQ(crt::FormatDouble("%100.0f", 2.5).size(), 100u);
    EXPECT_EQ(crt::FormatDouble("%100.0f", 2.5).back(), '3');
}

} // namespace

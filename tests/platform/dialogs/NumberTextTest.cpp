// Field texts: what reads as a number, and that a shown value reads back bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/messages/NumberText.h"

using kestrel::dialogs::FormatNumber;
using kestrel::dialogs::NumberForms;
using kestrel::dialogs::ParseInteger;
using kestrel::dialogs::ParseNumber;

namespace {

// One row for ParseNumber: the text, whether it must read, and the value it must read as. The
// value is ignored when ok is false.
struct NumberCase {
    const char* text;
    bool ok;
    double value;
};

// Blanks around the text and a leading sign are allowed. "1e-999" underflows to 0 and is taken,
// while "1e999" overflows and is refused, as are nan, inf, commas, hex and trailing letters.
TEST(NumberText, ReadsWholeDecimalFieldsOnly)
{
    const NumberCase cases[] = {
        {"17.654", true, 17.654},     {" -1.5e3 ", true, -1500.0}, {"+2", true, 2.0},
        {".5", true, 0.5},            {"5.", true, 5.0},           {"1E-2", true, 0.01},
        {"1e-999", true, 0.0},        {"0", true, 0.0},
        {"", false, 0},               {"   ", false, 0},           {"abc", false, 0},
        {"nan", false, 0},            {"NaN", false, 0},           {"inf", false, 0},
        {"-Infinity", false, 0},      {"1e999", false, 0},         {"-1e999", false, 0},
        {"1,5", false, 0},            {"12abc", false, 0},         {"0x10", false, 0},
        {"1e", false, 0},             {"e5", false, 0},            {".", false, 0},
        {"--1", false, 0},            {"1 2", false, 0},           {"\xc2\xbd", false, 0},
    };
    for (const NumberCase& c : cases) {
        // -7.0 is a value no case reads, so the second check shows that a refused text leaves the
        // output untouched.
        double v = -7.0;
        EXPECT_EQ(ParseNumber(c.text, &v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : -7.0) << '"' << c.text << '"';
    }
}

TEST(NumberText, ReadsWholeIntegersInRange)
{
    // "2147483648" is one past the largest int and is refused. Fractions and exponents are refused
    // even where the value is whole, as "1e3" is.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"3", true, 3}, {" -12 ", true, -12}, {"+7", true, 7}, {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"2.5", false, 0}, {"1e3", false, 0}, {"", false, 0}, {"x1", false, 0},
    };
    for (const auto& c : cases) {
        int v = -7;
        EXPECT_EQ(ParseInteger(c.text, &v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -7) << c.text;
    }
}

TEST(NumberText, ShortestTextReadsBackTheSameBits)
{
    // A fixed seed gives the same random doubles on every run.
    std::mt19937_64 gen(12345);
    std::vector<double> values = {0.1 + 0.2, 1.0 / 3.0, 17.654, 4.153, -0.0, 1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(), 123456789012345678.0};
    for (int i = 0; i < 2000; ++i) {
        // Random 64-bit patterns seen as doubles reach every exponent, subnormals and both signs.
        // NaN and infinities are dropped, since no text of them reads.
        const double v = std::bit_cast<double>(gen());
        if (std::isfinite(v)) values.push_back(v);
    }
    for (double v : values) {
        double back = 0.0;
        const std::string text = FormatNumber(v);
        ASSERT_TRUE(ParseNumber(text, &back)) << text;
        // Comparing bits rather than values means -0.0 must come back as -0.0, not just as
        // something equal to 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(v)) << text;
    }
    EXPECT_EQ(FormatNumber(85.0), "85");
    EXPECT_EQ(FormatNumber(17.654), "17.654");
    EXPECT_EQ(FormatNumber(100000.0), "100000");
}

TEST(NumberText, NarrowFieldsShowAtMostSixSignificantDigits)
{
    // With 6 digits, 2/3 rounds to "0.666667". 9999999.9 rounds up to 10000000, eight digits, so
    // it is shown as "1e+07" instead.
    EXPECT_EQ(FormatNumber(2.0 / 3.0, 6), "0.666667");
    EXPECT_EQ(FormatNumber(-99999.0, 6), "-99999");
    EXPECT_EQ(FormatNumber(9999999.9, 6), "1e+07");
    EXPECT_EQ(FormatNumber(0.5, 6), "0.5");
}

// The texts a fixed-width field picks from: every one reads back to the value rounded to its
// own digits (checked against printf's rounding), the digits never grow down the list, and the
// list ends in one digit; a mantissa or exponent is never cut short.
TEST(NumberText, FormsForNarrowFieldsRoundTheValueNeverCutIt)
{
    std::vector<double> values = {4.93355e-14, -4.93355e-14, 1e300, -1e-300, 2.0 / 3.0, 9999999.9, 0.1 + 0.2,
                                  123456.0, -0.5, 1.0, 5e-324};
    std::mt19937_64 gen(777);
    for (int i = 0; i < 300; ++i) {
        const double v = std::bit_cast<double>(gen());
        if (std::isfinite(v)) values.push_back(v);
    }
    for (double v : values)
        for (int digits : {0, 6}) {
            // Digits 0 sets no limit, so the front form is FormatNumber's shortest text that reads
            // back exactly.
            const std::vector<std::string> forms = NumberForms(v, digits);
            ASSERT_FALSE(forms.empty());
            EXPECT_EQ(forms.front(), FormatNumber(v, digits));
            // 99 is above any digit count, so the first form always passes the check that digits
            // never grow.
            int previous = 99;
            for (const std::string& text : forms) {
                SCOPED_TRACE(text);
                double back = 0.0;
                ASSERT_TRUE(ParseNumber(text, &back));
                // The digits of the text, and the same number rounded by printf to as many.
                int d = 0;
                bool leading = true;
                // Only mantissa digits count, leading zeros skipped: "4.9e-14" gives 2, and "0.3"
                // gives 1.
                for (char c : text.substr(0, text.find('e')))
                    if (c >= '0' && c <= '9' && !(leading && c == '0')) ++d, leading = false;
                d = std::max(d, 1);
                EXPECT_LE(d, previous);
                previous = d;
                char rounded[64];
                // "%.*e" with d-1 gives d significant digits. For 4.93355e-14 and d=2 that is
                // "4.9e-14", and the form must read as exactly that double.
                std::snprintf(rounded, sizeof rounded, "%.*e", d - 1, v);
                EXPECT_EQ(back, std::strtod(rounded, nullptr)) << rounded;
            }
            // The last form of every list is down to one digit.
            EXPECT_EQ(previous, 1) << v;
        }
    // The shortest text first when no digits are set; compact exponents further down.
    const std::vector<std::string> f = NumberForms(4.93355e-14, 6);
    EXPECT_EQ(f.front(), "4.93355e-14");
    EXPECT_NE(std::find(f.begin(), f.end(), "4.9e-14"), f.end());
    EXPECT_EQ(f.back(), "5e-14");
    // Forms further down use a compact exponent, "1e7" rather than FormatNumber's "1e+07".
    EXPECT_EQ(NumberForms(9999999.9, 6).back(), "1e7");
    // -1e-300 cannot drop its three-digit exponent, so even with 3 digits the list ends in a text
    // longer than that.
    EXPECT_EQ(NumberForms(-1e-300, 3).back(), "-1e-300");
    // Zero has one form only.
    EXPECT_EQ(NumberForms(0.0, 6), std::vector<std::string>{"0"});
}

}  // namespace

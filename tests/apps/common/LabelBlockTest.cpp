// Label blocks: 16-character fields padded with NULs, built at compile or at run time.
#include "apps/common/LabelBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the string with an explicit length, so the NUL padding inside field k (bytes
// k*kLabelWidth onward) is kept rather than ending the string early.
std::string Field(const char* block, int k) { return std::string(block + k * kLabelWidth, kLabelWidth); }

TEST(LabelBlock, FieldsOfSixteenPaddedWithNuls)
{
    static constexpr auto block = LabelBlock("MODEL f/b", "", "PLANT f/b", "sixteen chars ok");
    static_assert(block.size() == 4 * kLabelWidth);
    EXPECT_EQ(Field(block.data(), 0), std::string("MODEL f/b\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(Field(block.data(), 1), std::string(16, '\0'));
    EXPECT_EQ(Field(block.data(), 2), std::string("PLANT f/b\0\0\0\0\0\0\0", 16));
    // A field of exactly 16 characters gets no padding, so it compares equal to a plain
    // 16-character literal.
    EXPECT_EQ(Field(block.data(), 3), "sixteen chars ok");   // no terminator
}

TEST(LabelBlock, RunTimeBuilderMatchesAndCutsLongNames)
{
    const char* const names[] = {"AUTO", "MANUAL", "a label far longer than sixteen"};
    char block[3 * kLabelWidth];
    // Fills the block with 'x' first, so any padding byte the builder leaves unwritten shows up as
    // a mismatch.
    for (char& c : block) c = 'x';
    FillLabelBlock(block, names, 3);
    // The expected third field is the long name cut to its first 16 characters.
    constexpr auto expected = LabelBlock("AUTO", "MANUAL", "a label far long");
    EXPECT_EQ(std::string(block, sizeof block), std::string(expected.data(), expected.size()));
}

} // namespace

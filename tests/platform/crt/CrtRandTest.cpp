/*
 * Checks that crt::srand and crt::rand repeat the classic library's sequence and keep to
 * 0..RAND_MAX_CRT, and that RGB and GetGValue pack colours with red lowest.
 */
#include "platform/crt/CrtRand.h"
#include "platform/crt/Rgb.h"

#include <gtest/gtest.h>

TEST(CrtRand, ReproducesTheClassicSequence)
{
    // First values of the classic run-time library after srand(1) / at start-up.
    crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int v : expected) EXPECT_EQ(crt::rand(), v);
}

TEST(CrtRand, StaysInFifteenBits)
{
    crt::srand(12345);
    // Both bounds start outside any fifteen-bit result.
    int lo = 1 << 20, hi = -1;
    for (int i = 0; i < 100000; ++i) {
        int v = crt::rand();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // In 100000 draws both ends of the range must appear.
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, crt::RAND_MAX_CRT);
}

TEST(Rgb, PacksRedInTheLowByte)
{
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(RGB(0, 0, 255), 0xFF0000u);
    EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
}

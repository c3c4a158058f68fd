// The driver stand-in: no board by default, and the simulated boards a test sets up.
#include <gtest/gtest.h>

#include "platform/daq/EdrDriver.h"
#include "platform/daq/EdrSimulation.h"

namespace {

TEST(EdrDriver, FindsNoBoardByDefault)
{
    // Reset clears every simulated board, so each test starts from the default of no board.
    edrsim::Reset();
    for (int base : {0x700, 0x720, 0x780, 0x600}) EXPECT_LT(EDR_DetectBoard(base), 1);
    EXPECT_EQ(EDRE_Query(0, EDRE_QUERY_BOARDS, 0), 0);
    int h = EDR_AllocBoardHandle();
    // A handle is given even with no board present; only InitBoard on it fails.
    EXPECT_NE(h, 0);
    EXPECT_NE(EDR_InitBoard(h, 0x700), 0);
    EXPECT_EQ(EDR_FreeBoardHandle(h), 0);
    EXPECT_NE(EDR_FreeBoardHandle(h), 0);   // a second release is an error, and logged
    // FreedHandles lists each release, the failed second one as well.
    EXPECT_EQ(edrsim::FreedHandles(), (std::vector<int>{h, h}));
}

TEST(EdrDriver, SimulatedIsaBoard)
{
    edrsim::Reset();
    // A board at base 0x780 reporting type 12; SetADSample then fixes the binary sample that
    // channel 4 returns.
    edrsim::SetIsaBoard(0x780, 12);
    edrsim::SetADSample(0x780, 4, 1234);
    int h = EDR_AllocBoardHandle();
    ASSERT_EQ(EDR_InitBoard(h, 0x780), 0);
    int type = 0, sample = 0;
    EXPECT_EQ(EDR_GetBoardType(h, &type), 0);
    EXPECT_EQ(type, 12);
    EXPECT_EQ(EDR_ADInBinOneSample(h, 4, &sample), 0);
    EXPECT_EQ(sample, 1234);
    EXPECT_EQ(EDR_SetADInRange(h, 0, EDR_RANGE_0_10V), 0);
    EXPECT_EQ(EDR_DAOutBinOneSample(h, 2, 40000), 0);
    // Setting the input range writes nothing to the board; only the output sample is recorded,
    // with its base and value.
    ASSERT_EQ(edrsim::IsaWrites().size(), 1u);
    EXPECT_EQ(edrsim::IsaWrites()[0].baseAddress, 0x780);
    EXPECT_EQ(edrsim::IsaWrites()[0].value, 40000u);
    EXPECT_EQ(EDR_ConfigDialog(h, 0, 0, 6, 7, 8, 4, 0), 0);
}

TEST(EdrDriver, SimulatedFailures)
{
    edrsim::Reset();
    edrsim::SetIsaBoard(0x700, 3);
    // Only the next allocation fails and returns 0; the one after gives a usable handle.
    edrsim::SetAllocFailures(1);
    EXPECT_EQ(EDR_AllocBoardHandle(), 0);
    int h = EDR_AllocBoardHandle();
    edrsim::SetDARangeResult(0x700, 1, -15);
    edrsim::SetTypeResult(0x700, -6);
    // The results set for range and type do not affect InitBoard.
    ASSERT_EQ(EDR_InitBoard(h, 0x700), 0);
    int type = 0;
    EXPECT_EQ(EDR_GetBoardType(h, &type), -6);
    // The -15 set for output channel 1 comes back as EDR_ERR_FIXED_RANGE.
    EXPECT_EQ(EDR_SetDAOutRange(h, 1, EDR_RANGE_0_10V), EDR_ERR_FIXED_RANGE);
    edrsim::SetInitResult(0x700, -8);
    // The forced init result holds for any new handle on that base.
    EXPECT_EQ(EDR_InitBoard(EDR_AllocBoardHandle(), 0x700), -8);
}

TEST(EdrDriver, SimulatedEnhancedBoards)
{
    edrsim::Reset();
    // Serial 777 with 8 analog inputs and 2 outputs. Board count and serial are queried with
    // serial 0.
    edrsim::AddEdreBoard(777, 8, 2);
    edrsim::SetEdreMicrovolts(777, 6, -250000);
    EXPECT_EQ(EDRE_Query(0, EDRE_QUERY_BOARDS, 0), 1);
    EXPECT_EQ(EDRE_Query(0, EDRE_QUERY_SERIAL, 0), 777);
    EXPECT_EQ(EDRE_Query(777, EDRE_QUERY_AD_COUNT, 0), 8);
    EXPECT_EQ(EDRE_Query(777, EDRE_QUERY_DA_COUNT, 0), 2);
    int uv = 0;
    EXPECT_EQ(EDRE_ADSingle(777, 6, 0, 0, &uv), 0);
    EXPECT_EQ(uv, -250000);
    EXPECT_EQ(EDRE_DAWrite(777, 1, 3000000), 0);
    EXPECT_EQ(edrsim::EdreWrites().back().microvolts, 3000000);
    // The reported board count can be set apart from the boards actually added.
    edrsim::SetEdreBoardCount(9);
    EXPECT_EQ(EDRE_Query(0, EDRE_QUERY_BOARDS, 0), 9);
}

} // namespace

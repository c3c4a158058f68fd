// Board configuration and the channel exchange on simulated boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "daq/BoardExchange.h"
#include "platform/daq/EdrSimulation.h"
#include "tests/messages/MessageRecord.h"

namespace {

using test_messages::Take;

// Each test starts from a reset board simulation, so the boards, samples, failure results and
// write logs that one test sets up never reach the next.
class BoardExchange : public ::testing::Test {
protected:
    void SetUp() override { edrsim::Reset(); }

    // Keeps only the logged ISA writes at one base address, in their logged order, so a test can
    // check a single board's channels and values.
    static std::vector<edrsim::IsaWrite> WritesAt(int base)
    {
        std::vector<edrsim::IsaWrite> w;
        for (const auto& x : edrsim::IsaWrites())
            if (x.baseAddress == base) w.push_back(x);
        return w;
    }
};

// With no board found, configuring zeroes the inputs (0.4 becomes 0). The read and write that
// follow reach no board of either kind and say no message.
TEST_F(BoardExchange, NoBoardAnywhereGivesNoChannels)
{
    cDaqState d;
    d.m_dIn[0] = 0.4;
    d.ConfigureBoards();
    EXPECT_FALSE(d.m_bBoardFound);
    EXPECT_EQ(d.m_nEdreBoards, 0);
    EXPECT_EQ(d.m_dIn[0], 0.0);
    d.m_dOut[0] = 1.0;
    d.ReadBoardInputs();
    d.WriteBoardOutputs();
    EXPECT_TRUE(edrsim::IsaWrites().empty());
    EXPECT_TRUE(edrsim::EdreWrites().empty());
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

// A type 104 board at 0x720 fills slot 1 with 0 inputs and 8 outputs. Each output is scaled to 16
// bits and rounded: output 3 is 3/7 × 65535 + 0.5 = 28086.9, which becomes 28086. Output 8 has no
// channel and gives no write.
TEST_F(BoardExchange, Type104At0x720DrivesEightOutputsWithSixteenBitScaling)
{
    edrsim::SetIsaBoard(0x720, 104);
    cDaqState d;
    d.ConfigureBoards();
    EXPECT_TRUE(d.m_bBoardFound);
    EXPECT_EQ(d.m_nBoardAD[1], 0);
    EXPECT_EQ(d.m_nBoardDA[1], 8);
    for (int s : {0, 2, 3}) EXPECT_EQ(d.m_nBoardAD[s] + d.m_nBoardDA[s], 0);
    EXPECT_NE(d.m_nBoardHandle[1], 0);
    d.ReadBoardInputs();
    EXPECT_TRUE(std::all_of(std::begin(d.m_dIn), std::end(d.m_dIn), [](double v) { return v == 0.0; }));
    for (int k = 0; k < 8; ++k) d.m_dOut[k] = k / 7.0;
    d.m_dOut[8] = 1.0;   // beyond the board's channels
    d.WriteBoardOutputs();
    auto w = WritesAt(0x720);
    ASSERT_EQ(w.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(w[k].channel, k);
        EXPECT_EQ(w[k].value, static_cast<unsigned>(k / 7.0 * 65535 + 0.5));
    }
}

// A type 7 board has 16 inputs read as 12 bits over 4095, so a sample of 0x1fff reads as 4095,
// which is 1.0. Its first three outputs scale to 65535 and its fourth to 256.
TEST_F(BoardExchange, OtherTypeAt0x700ReadsSixteenInputsAndScalesOutputThreeTo256)
{
    edrsim::SetIsaBoard(0x700, 7);
    for (int c = 0; c < 16; ++c) edrsim::SetADSample(0x700, c, 100 * c);
    edrsim::SetADSample(0x700, 15, 0x1fff);   // only the low 12 bits count
    cDaqState d;
    d.ConfigureBoards();
    d.ReadBoardInputs();
    for (int c = 0; c < 15; ++c) EXPECT_DOUBLE_EQ(d.m_dIn[c], 100 * c / 4095.0);
    EXPECT_DOUBLE_EQ(d.m_dIn[15], 1.0);
    // low is the expected value of outputs 0 to 2 and high the value of output 3. An output of 2.0
    // clamps to full scale and -0.3 clamps to 0. 0.5 gives 32767.5 + 0.5, which is 32768.
    struct Case { double out; unsigned low, high; };
    for (Case c : {Case{1.0, 65535, 256}, Case{0.5, 32768, 128}, Case{2.0, 65535, 256}, Case{-0.3, 0, 0}}) {
        edrsim::ClearLogs();
        for (int k = 0; k < 4; ++k) d.m_dOut[k] = c.out;
        d.WriteBoardOutputs();
        auto w = WritesAt(0x700);
        ASSERT_EQ(w.size(), 4u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(w[k].value, c.low) << c.out;
        EXPECT_EQ(w[3].value, c.high) << c.out;
    }
}

// A failed A/D read (result -4) gives 0, not the 2000 the channel holds.
TEST_F(BoardExchange, FailedAdReadGivesZero)
{
    edrsim::SetIsaBoard(0x700, 7);
    edrsim::SetADSample(0x700, 2, 2000);
    edrsim::SetADReadResult(0x700, 2, -4);
    cDaqState d;
    d.ConfigureBoards();
    d.ReadBoardInputs();
    EXPECT_EQ(d.m_dIn[2], 0.0);
}

// Each enhanced board is configured on all its channels, at gain 0 and 10000. Board 5002's input 3
// lands at index 11 because board 5001's 8 inputs come first, and 2.5 V reads as 0.25. Output 2
// goes to board 5002's channel 0 after board 5001's two outputs. The value 0.123 becomes 1230000
// µV, and -1.0 clamps to 0.
TEST_F(BoardExchange, EnhancedBoardsOnlyWithoutIsaBoards)
{
    edrsim::AddEdreBoard(5001, 8, 2);
    edrsim::AddEdreBoard(5002, 4, 1);
    edrsim::SetEdreMicrovolts(5001, 0, 5000000);
    edrsim::SetEdreMicrovolts(5002, 3, 2500000);
    edrsim::SetEdreReadResult(5001, 1, -3);
    cDaqState d;
    d.ConfigureBoards();
    ASSERT_EQ(d.m_nEdreBoards, 2);
    ASSERT_EQ(edrsim::EdreConfigs().size(), 2u);
    EXPECT_EQ(edrsim::EdreConfigs()[0].channels, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(edrsim::EdreConfigs()[1].gains, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(edrsim::EdreConfigs()[0].frequency, 10000);
    d.m_dIn[1] = 0.9;
    d.ReadBoardInputs();
    EXPECT_DOUBLE_EQ(d.m_dIn[0], 0.5);   // 5 V
    EXPECT_EQ(d.m_dIn[1], 0.0);          // failed reading
    EXPECT_DOUBLE_EQ(d.m_dIn[11], 0.25);
    d.m_dOut[0] = 0.5;
    d.m_dOut[1] = -1.0;
    d.m_dOut[2] = 0.123;
    d.WriteBoardOutputs();
    auto& w = edrsim::EdreWrites();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].serial, 5001);
    EXPECT_EQ(w[0].microvolts, 5000000);
    EXPECT_EQ(w[1].microvolts, 0);
    EXPECT_EQ(w[2].serial, 5002);
    EXPECT_EQ(w[2].channel, 0);
    EXPECT_EQ(w[2].microvolts, 1230000);

    // Once any ISA board is found, a reconfiguration drops the enhanced boards.
    edrsim::SetIsaBoard(0x780, 7);   // an ISA board found: the enhanced boards are not used
    d.ConfigureBoards();
    EXPECT_EQ(d.m_nEdreBoards, 0);
}

// A board count of 6 is capped at 4, and a negative count gives no enhanced boards.
TEST_F(BoardExchange, EnhancedBoardCountOutsideOneToFour)
{
    for (int serial = 1; serial <= 6; ++serial) edrsim::AddEdreBoard(serial, 2, 0);
    cDaqState d;
    d.ConfigureBoards();
    EXPECT_EQ(d.m_nEdreBoards, 4);
    edrsim::SetEdreBoardCount(-7);
    d.ConfigureBoards();
    EXPECT_EQ(d.m_nEdreBoards, 0);
}

// The ISA boards hold 32 output channels but only 20 outputs exist. The first two boards take 8
// each, which leaves 4 for 0x780. On the enhanced boards, input 79 is the third board's channel 15
// (2 × 32 + 15), and 1 V reads as 0.1. Again only 20 of the 32 outputs are written.
TEST_F(BoardExchange, ChannelsBeyondTheArraysAreIgnored)
{
    for (int base : {0x700, 0x720, 0x780, 0x600}) edrsim::SetIsaBoard(base, 104);
    cDaqState d;
    d.ConfigureBoards();
    for (double& v : d.m_dOut) v = 1.0;
    d.WriteBoardOutputs();
    EXPECT_EQ(edrsim::IsaWrites().size(), 20u);   // 32 channels, 20 outputs
    EXPECT_EQ(WritesAt(0x780).size(), 4u);

    edrsim::Reset();
    for (int serial = 1; serial <= 4; ++serial) edrsim::AddEdreBoard(serial, 32, 8);
    edrsim::SetEdreMicrovolts(3, 15, 1000000);   // input 79
    cDaqState e;
    e.ConfigureBoards();
    e.ReadBoardInputs();
    EXPECT_DOUBLE_EQ(e.m_dIn[79], 0.1);
    e.WriteBoardOutputs();
    EXPECT_EQ(edrsim::EdreWrites().size(), 20u);
}

// Two boards are configured three times, which gives 6 handles. Each handle is freed exactly once:
// by a reconfiguration, by ReleaseBoardHandles, or by the state's end. A second release frees
// nothing, because the first one zeroed both the state's and the board's copy of each handle.
TEST_F(BoardExchange, EveryHandleIsReleasedOnce)
{
    edrsim::SetIsaBoard(0x700, 7);
    edrsim::SetIsaBoard(0x600, 104);
    {
        cDaqState d;
        d.ConfigureBoards();
        d.ConfigureBoards();   // reconfiguration gives the earlier handles back first
        EXPECT_EQ(edrsim::FreedHandles().size(), 2u);
        d.ReleaseBoardHandles();   // as the document's destructor does
        EXPECT_EQ(d.m_nBoardHandle[0], 0);
        EXPECT_EQ(d.m_Board[0].m_nHandle, 0);
        d.ReleaseBoardHandles();
    }   // the devices' own destructors find nothing left
    {
        cDaqState d;
        d.ConfigureBoards();
    }   // nobody released them before: the state's end does
    auto freed = edrsim::FreedHandles();
    auto allocated = edrsim::AllocatedHandles();
    std::sort(freed.begin(), freed.end());
    std::sort(allocated.begin(), allocated.end());
    EXPECT_EQ(freed, allocated);
    EXPECT_EQ(allocated.size(), 6u);
}

// A board that cannot be opened as it should is said in one message, whatever the number of
// steps and channels that failed: each failing step once, the channels it failed on named.
TEST_F(BoardExchange, OpenFailuresAreShownOnceAndTheBoardKeepsItsChannels)
{
    // setup injects the failures after the board is placed. messages is what Take() should return:
    // one joined message, or nothing.
    struct Case {
        const char* what;
        void (*setup)();
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"no handle", [] { edrsim::SetAllocFailures(1); },
         {"Board at 0x700: could not assign an EDR handle.  Not initialised."}},
        {"init", [] { edrsim::SetInitResult(0x700, -2); },
         {"Board at 0x700: board at the specified base address was not initialised."}},
        {"type", [] { edrsim::SetTypeResult(0x700, -5); }, {"Board at 0x700: Could not get board type"}},
        {"fixed range", [] { edrsim::SetADRangeResult(0x700, 3, -15); }, {}},
        {"ranges",
         [] {
             edrsim::SetADRangeResult(0x700, 3, -9);
             edrsim::SetADRangeResult(0x700, 15, -9);
             edrsim::SetDARangeResult(0x700, 1, -9);
         },
         {"Board at 0x700: Error setting A/D Input Range 0->10V (channels 3, 15)\n"
          "Board at 0x700: Error setting D/A Output Range 0->10V (channel 1)"}},
        {"every range",
         [] {
             for (int c = 0; c < 16; ++c) edrsim::SetADRangeResult(0x700, c, -9);
             for (int c = 0; c < 4; ++c) edrsim::SetDARangeResult(0x700, c, -9);
         },
         {"Board at 0x700: Error setting A/D Input Range 0->10V (channels 0 to 15)\n"
          "Board at 0x700: Error setting D/A Output Range 0->10V (channels 0 to 3)"}},
        {"type and runs of ranges",
         [] {
             edrsim::SetTypeResult(0x700, -5);
             for (int c : {0, 1, 2, 5, 7, 8}) edrsim::SetADRangeResult(0x700, c, -9);
         },
         {"Board at 0x700: Could not get board type\n"
          "Board at 0x700: Error setting A/D Input Range 0->10V (channels 0 to 2, 5, 7 to 8)"}},
    };
    // Whatever failed, the board keeps its 16 inputs and 4 outputs. Failing channels are named in
    // runs, so 0, 1, 2, 5, 7, 8 reads as "0 to 2, 5, 7 to 8". A range result of -15 is expected to
    // say nothing.
    for (const Case& c : cases) {
        edrsim::Reset();
        edrsim::SetIsaBoard(0x700, 7);
        c.setup();
        cDaqState d;
        d.ConfigureBoards();
        EXPECT_EQ(Take(), c.messages) << c.what;
        EXPECT_EQ(d.m_nBoardAD[0], 16) << c.what;
        EXPECT_EQ(d.m_nBoardDA[0], 4) << c.what;
    }
}

// The report hears every configuration: what failed on each board, in probe order, or nothing.
TEST_F(BoardExchange, TheReportHearsEveryConfiguration)
{
    // The vector is static so that the captureless lambda, passed as a plain callback, can reach
    // it.
    static std::vector<std::string> heard;
    heard.clear();
    SetBoardReport([](const std::string& failure) { heard.push_back(failure); });
    edrsim::SetIsaBoard(0x700, 7);
    edrsim::SetIsaBoard(0x600, 21);
    for (int c = 0; c < 8; ++c) edrsim::SetDARangeResult(0x600, c, -9);
    edrsim::SetAllocFailures(1);
    cDaqState d;
    // The first configuration fails to get a handle for 0x700 and fails the ranges on 0x600, and
    // both lines are joined. The handle failure is set for one allocation only, so the second
    // configuration hears 0x600 alone.
    d.ConfigureBoards();
    d.ConfigureBoards();
    edrsim::Reset();
    // After the reset no board fails, and the report hears an empty string.
    d.ConfigureBoards();
    SetBoardReport(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "Board at 0x700: could not assign an EDR handle.  Not initialised.\n"
                         "Board at 0x600: Error setting D/A Output Range 0->10V (channels 0 to 7)",
                         "Board at 0x600: Error setting D/A Output Range 0->10V (channels 0 to 7)", ""}));
    // While a report is set, failures go to it and not to the message record.
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "said by the report alone";
}

// A type 21 board makes 8 range calls, all of them for outputs.
TEST_F(BoardExchange, OutputOnlyBoardsSetEightOutputRanges)
{
    edrsim::SetIsaBoard(0x720, 21);
    cDaqState d;
    d.ConfigureBoards();
    const auto& calls = edrsim::RangeCalls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const auto& c) { return c.output; }));

    edrsim::Reset();
    // A type 20 board counts as no board, so slot 1 gets no handle.
    edrsim::SetIsaBoard(0x720, 20);   // type 20 is not served
    cDaqState e;
    e.ConfigureBoards();
    EXPECT_FALSE(e.m_bBoardFound);
    EXPECT_EQ(e.m_nBoardHandle[1], 0);
}

} // namespace

// The plant exchange through File-IO and the run logs of DFS, HHO and MTM.
#include "TankNetworkFixture.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// One row of kIoCases: the application, the idle and filter flags for this exchange, six values
// for m_dIn, and the expected L1..L3 and m_dOut[0..3]. An expected value equal to kNone is not
// checked.
struct IoCase {
    const char* name;
    int index;
    bool idle, filter;
    double in[6];
    double expectL[3];     // NaN: not written
    double expectOut[4];   // m_dOut[0..3]
};

// The loop compares against this sentinel with !=, and skips any level or output equal to it. DFS
// rows therefore leave L3 unchecked, and MTM rows leave their fourth output unchecked.
constexpr double kNone = -1e300;   // not checked
// Unfiltered HHO levels for inputs 0.25, 0.5 and 0.75: twice the span times the input, less the
// transmitter's offset. For example, kHho1 = 2 · 15.7733 · 0.25 − 1.9962 = 7.88665 − 1.9962 =
// 5.89045.
constexpr double kHho1 = 2 * 15.7733 * 0.25 - 1.9962, kHho2 = 2 * 15.7378 * 0.5 - 2.3228,
                 kHho3 = 2 * 15.7361 * 0.75 - 2.1916;

// Before every case: levels 7, S1 and S3 open, S2 shut, flows at their restart values.
const IoCase kIoCases[] = {
    // DFS: crossed inputs (L1 on 1, L2 on 0), outputs rotameter / scale, 1 - S1, S2, S3
    {"DFS first exchange: zeroed inputs, unfiltered", kDfs, true, true, {0.2, 0.5}, {0, 0, kNone}, {1, 0, 0, 1}},
    {"DFS blended 0.8", kDfs, false, true, {0.2, 0.5}, {0.8 * 7 + 0.2 * 7.5, 0.8 * 7 + 0.2 * 3, kNone}, {1, 0, 0, 1}},
    {"DFS NO FILTER", kDfs, false, false, {0.2, 0.5}, {7.5, 3, kNone}, {1, 0, 0, 1}},
    // HHO: inputs 3..5 with offsets, outputs 0 and 1 untouched, 2 and 3 the solenoid lines
    {"HHO first exchange: the offsets", kHho, true, true, {0, 0, 0, 0.25, 0.5, 0.75}, {-1.9962, -2.3228, -2.1916},
     {0, 0, 1, 0}},
    {"HHO blended 0.9", kHho, false, true, {0, 0, 0, 0.25, 0.5, 0.75},
     {0.9 * 7 + 0.1 * kHho1, 0.9 * 7 + 0.1 * kHho2, 0.9 * 7 + 0.1 * kHho3}, {0, 0, 1, 0}},
    {"HHO NO FILTER", kHho, false, false, {0, 0, 0, 0.25, 0.5, 0.75}, {kHho1, kHho2, kHho3}, {0, 0, 1, 0}},
    // MTM: inputs 3..5 x 15, outputs Feed1, bypass, split valve
    {"MTM first exchange: zeroed inputs", kMtm, true, true, {0, 0, 0, 0.4, 0.2, 0.6}, {0, 0, 0}, {1, 0, 0.5, kNone}},
    {"MTM blended 0.8", kMtm, false, true, {0, 0, 0, 0.4, 0.2, 0.6}, {0.8 * 7 + 0.2 * 6, 0.8 * 7 + 0.2 * 3, 0.8 * 7 + 0.2 * 9},
     {1, 0, 0.5, kNone}},
    {"MTM NO FILTER", kMtm, false, false, {0, 0, 0, 0.4, 0.2, 0.6}, {6, 3, 9}, {1, 0, 0.5, kNone}},
};

// Calls ExchangeIO on the concrete member, theApp.m_DFS, m_HHO or m_MTM. Any index that is neither
// kDfs nor kHho goes to MTM.
void RunExchange(int index)
{
    if (index == kDfs)
        theApp.m_DFS.ExchangeIO();
    else if (index == kHho)
        theApp.m_HHO.ExchangeIO();
    else
        theApp.m_MTM.ExchangeIO();
}

// Each row starts from the same levels, valves and flows, then runs one exchange. It then checks
// the levels, the outputs and the file's line counts, so each expectation follows from that row's
// inputs and flags.
TEST_F(TankNetworkTest, ExchangeThroughFileIo)
{
    int selected = 0;
    for (const IoCase& c : kIoCases) {
        SCOPED_TRACE(c.name);
        cTankNetworkApp& a = App(c.index);
        // Rows of one application share a selection. Select copies the data and reselects through
        // the shell, and runs only when the index differs from the previous row's.
        if (selected != c.index) {
            Select(c.index);
            selected = c.index;
        }
        theApp.m_bFileIO = true;
        // Levels of 7 are the old values the filter blends with. DFS blended 0.8 gives L1 = 0.8 ·
        // 7 + 0.2 · 7.5 = 7.1, where 7.5 is 15 × 0.5 read crossed from m_dIn[1].
        a.L1 = a.L2 = a.L3 = 7.0;
        a.S1 = a.S3 = true;
        a.S2 = false;
        a.mv[0] = a.F1max;
        a.mv[1] = 0.0;
        // With idle set, the expected levels are those of zeroed, unblended inputs. DFS and MTM
        // expect 0, while HHO expects its bare offsets, such as 2 · 15.7733 · 0 − 1.9962 =
        // −1.9962.
        theApp.m_bIOIdle = c.idle;
        theApp.m_bFilter = c.filter;
        for (int k = 0; k < 6; ++k)
            theApp.m_dIn[k] = c.in[k];
        RunExchange(c.index);
        const double L[3] = {a.L1, a.L2, a.L3};
        for (int k = 0; k < 3; ++k)
            if (c.expectL[k] != kNone) {
                EXPECT_NEAR(L[k], c.expectL[k], 1e-12) << "L" << k + 1;
            }
        for (int k = 0; k < 4; ++k)
            if (c.expectOut[k] != kNone) {
                EXPECT_NEAR(theApp.m_dOut[k], c.expectOut[k], 1e-12) << "out " << k;
            }
        // EXPECT_EQ rather than EXPECT_NEAR: Out1 and Out3 must equal in[3] and in[5] exactly, or
        // 0 on the idle row.
        if (c.index == kHho) {   // raw fractions, never filtered
            EXPECT_EQ(theApp.m_HHO.Out1, c.idle ? 0.0 : 0.25);
            EXPECT_EQ(theApp.m_HHO.Out3, c.idle ? 0.0 : 0.75);
        }
        // Line counts of the input and output files, indexed DFS, HHO, MTM: 2 and 4, 6 and 4, then
        // 6 and 3. MTM's three outputs match the kNone in its fourth expected output.
        const int inputs[] = {2, 6, 6}, outputs[] = {4, 4, 3};
        const int i = c.index == kDfs ? 0 : c.index == kHho ? 1 : 2;
        EXPECT_EQ(theApp.m_nFileInputs, inputs[i]);
        EXPECT_EQ(theApp.m_nFileOutputs, outputs[i]);
    }
}

// The timer's File-IO exchange: the file's values reach the levels from the second exchange on.
TEST_F(TankNetworkTest, PlantFeedbackReadsTheInputFile)
{
    cDFS& d = theApp.m_DFS;
    Select(kDfs);
    theApp.m_bFileIO = true;
    // Two input lines, as many as DFS reads. With crossed inputs, L1 is taken from the second
    // line, 0.4.
    h.WriteFile("FileInput.txt", "0.200000\n0.400000\n");
    // Source 2 is PLANT f/b, under which the timer's exchange reads FileInput.txt.
    SelectFeedbackSource(2);
    h.RunSeconds(1);
    EXPECT_EQ(d.L1, 0.0);   // the first exchange after PLANT f/b starts from zeroed inputs
    h.RunSeconds(4);
    // L1 above 0.5 shows the file's value reached the level. Unfiltered, 0.4 × 15 would give 6.
    EXPECT_GT(d.L1, 0.5);
    const auto out = h.ReadLines("FileOutput.txt");
    // Four output lines, the DFS output count also checked in ExchangeThroughFileIo.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], "1.000000");   // 1 - S1 with S1 shut
}

// The printf format attribute lets GCC and Clang check each expected-line format against its
// arguments at compile time.
std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// For each application: set known flags, levels and clock, open a run log, print one line and
// close it. The file must then hold exactly the header and that line.
TEST_F(TankNetworkTest, RunLogHeadersAndLines)
{
    struct LogCase {
        int index;
        const char* header;
    };
    const LogCase cases[] = {
        {kDfs, "   h    m    s  t_elapsed[s] AUTO LC1 LC2 DMC S1  S2  S3    L1          L2          L3          F1sp"
               "        F2sp        F3sp        Frotameter_sp          L1sp        L2sp        L3sp        Fprod1"
               "          Fprod2        Gravity12"},
        {kHho, "   h    m    s  t_elapsed[s] AUTO LC1 LC2 DMC  S1   S2\t     L1          L2          L3         F1sp"
               "         F2sp   Frotameter_sp    L1sp        L2sp        L3sp       Fprod      Gravity23\t  Out1\t"
               "      Out2        Out3\t\tFeed"},
        {kMtm, "   h    m    s  t_elapsed[s] AUTO LC1 LC2 DMC S1  S2    L1          L2          L3          Feed1sp"
               "          BypassT2sp          Valve_SplitT1          L1sp        L2sp        L3sp        Fprod"
               "          FOverflow"},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.index);
        cTankNetworkApp& a = Select(c.index);
        // LC1 and DMC stay as Select leaves them. The expected flag columns are AUTO 1, LC1 0, LC2
        // 1, DMC 0, then S1 1, S2 0, and for DFS only, S3 1.
        a.AUTO = true;
        a.LC2 = true;
        a.S1 = true;
        a.S2 = false;
        a.S3 = true;
        a.L1 = 1.25;
        a.L2 = 2.5;
        // A negative level checks that %11.3f keeps the sign within its width: −3.125 prints as
        // five spaces and -3.125.
        a.L3 = -3.125;
        a.mv[0] = 4.0;
        a.mv[1] = 5.5;
        a.dist = 0.75;
        a.L1sp = 7.0;
        // Clock fields print as %4d and the elapsed time as %8.0f, so the line opens as "   9    8
        // 7     1234".
        theApp.m_nClockHour = 9;
        theApp.m_nClockMinute = 8;
        theApp.m_nClockSecond = 7;
        theApp.m_dTime = 1234.0;
        theApp.m_bLogging = true;
        theApp.OpenRunLog();
        // ASSERT ends the case before PrintLine could be handed a null log.
        ASSERT_NE(theApp.m_pLog, nullptr);
        std::string expect;
        if (c.index == kDfs) {
            cDFS& d = theApp.m_DFS;
            d.PrintLine(theApp.m_pLog);
            // There is no space between the last flag and L1: %1d%11.3f relies on the field width
            // for the gap.
            expect = Line("%4d %4d %4d %8.0f       %1d    %1d   %1d   %1d   %1d   %1d   %1d%11.3f %11.3f %11.3f %11.3f "
                          "%11.3f %11.3f %11.3f %11.3f %11.3f %11.3f %11.3f %11.3f %11.3f",
                          9, 8, 7, 1234.0, 1, 0, 1, 0, 1, 0, 1, d.L1, d.L2, d.L3, d.F1sp, d.F2sp, d.F3sp,
                          d.Frotameter_sp, d.L1sp, d.L2sp, d.L3sp, d.Fprod1, d.Fprod2, d.Gravity12);
        } else if (c.index == kHho) {
            cHHO& x = theApp.m_HHO;
            // HHO prints Out1 and Out3, which the File-IO exchange otherwise sets, so they get
            // fixed values here.
            x.Out1 = 0.1;
            x.Out3 = 0.3;
            x.PrintLine(theApp.m_pLog);
            expect = Line("%4d %4d %4d %8.0f       %1d    %1d   %1d   %1d   %1d   %1d%11.3f %11.3f %11.3f %11.3f %11.3f "
                          "%11.3f %11.3f %11.3f %11.3f %11.3f %11.3f, %11.3f %11.3f %11.3f, %11.3f",
                          9, 8, 7, 1234.0, 1, 0, 1, 0, 1, 0, x.L1, x.L2, x.L3, x.F1sp, x.F2sp, x.Frotameter_sp,
                          x.L1sp, x.L2sp, x.L3sp, x.Fprod, x.Gravity23, x.Out1, x.Out2, x.Out3, x.Feed);
        } else {
            cMTM& m = theApp.m_MTM;
            m.PrintLine(theApp.m_pLog);
            expect = Line("%4d %4d %4d %8.0f       %1d    %1d   %1d   %1d   %1d   %1d%11.3f %11.3f %11.3f %11.3f %11.3f "
                          "%11.3f %11.3f %11.3f %11.3f %11.3f %11.3f",
                          9, 8, 7, 1234.0, 1, 0, 1, 0, 1, 0, m.L1, m.L2, m.L3, m.Feed1sp, m.BypassT2sp,
                          m.Valve_SplitT1, m.L1sp, m.L2sp, m.L3sp, m.Fprod, m.FOverflow);
        }
        // The name is taken while the log is open; the file is read only after CloseRunLog.
        const std::string name = h.LogName();
        theApp.CloseRunLog();
        theApp.m_bLogging = false;
        const auto lines = h.ReadLines(name);
        // Two lines: the header OpenRunLog writes and the single PrintLine.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(lines[1], expect);
    }
}

} // namespace

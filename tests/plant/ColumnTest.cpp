// The adsorber column: the worked step, the operating modes, the step's edge cases
// and calls outside the column's preconditions.
#include "ColumnSetup.h"

#include "plant/Plant_Block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

// The worked step: N = 2, mode 4, one second, from the nominal point and from the state.
TEST(Column, WorkedStep)
{
    // Expected figures that depend on Lin; every other value checked below is the same for both
    // runs.
    struct Figures
    {
        double lin, w2tot, W2tot, ys, y1, y2;
    };
    // The same step is run once with Lin 1 and once with Lin 0.
    for (const Figures& f : {Figures{1, 0.4, 4.6, 0.08, 0.1873, 0.1849}, Figures{0, 1, 4, 0.2, 0.1868, 0.1851}}) {
        CPlantBlock b;
        ColumnSetup s;
        s.F1 = 10;
        s.F2 = 5;
        s.Lin = f.lin;
        // ColumnSetup's defaults are N 2, P 2, c 0.5, k 0.1, y 0.2 and w 10 in both cells; adding
        // F1 10 and F2 5 puts the column in mode 4.
        s.ApplyTo(b);
        b.Simulate(1.0);
        const std::string lin = "Lin " + std::to_string(f.lin);
        EXPECT_EQ(b.Prop[15], 4) << lin;
        EXPECT_NEAR(b.OutStrProp[1][4], 43.02, 0.005) << lin;
        EXPECT_NEAR(b.OutStrProp[2][4], 43.02, 0.005) << lin;
        // 86.05 is about the sum of the two cell values of 43.02 checked above; each is rounded,
        // hence the loose tolerance.
        EXPECT_NEAR(b.Prop[2], 86.05, 0.005) << lin;
        EXPECT_NEAR(b.Prop[1], 1.9661, 5e-5) << lin;
        EXPECT_NEAR(b.Prop[3], 5, 1e-9) << lin;
        EXPECT_NEAR(b.OutStrProp[1][2], 7.5, 1e-9) << lin;
        EXPECT_NEAR(b.OutStrProp[2][2], 5, 1e-9) << lin;
        EXPECT_NEAR(b.Prop[5], 5, 1e-12) << lin;
        EXPECT_NEAR(b.Prop[9], 5, 1e-12) << lin;
        EXPECT_EQ(b.Prop[18], 1) << lin;
        EXPECT_EQ(b.Prop[16], 0) << lin;
        EXPECT_NEAR(b.Prop[6], f.w2tot, 1e-9) << lin;
        EXPECT_NEAR(b.Prop[10], f.W2tot, 1e-9) << lin;
        EXPECT_NEAR(b.OutStrProp[1][5], f.ys, 1e-9) << lin;
        EXPECT_NEAR(b.OutStrProp[2][5], f.ys, 1e-9) << lin;
        EXPECT_NEAR(b.OutStrProp[1][3], f.y1, 5e-5) << lin;
        EXPECT_NEAR(b.OutStrProp[2][3], f.y2, 5e-5) << lin;
    }
}

TEST(Column, OperatingModes)
{
    // P just above Pmin so that one second lets 20 leave: Fmax = (P - Pmin) 1800 0.95.
    const double pFmax20 = 1 + 20.0 / 1710.0;
    struct Case
    {
        const char* name;
        std::function<void(ColumnSetup&)> setup;
        double dt;
        int mode;
        bool towardN;
        std::function<void(const CPlantBlock::OperatingPoint&)> check;
    };
    // Each case gives a setup tweak, dt (negative for a prediction), the expected mode and
    // direction, and extra checks on the operating point.
    const Case cases[] = {
        {"outflows share Fmax", [&](ColumnSetup& s) { s.P = pFmax20, s.F2 = 30, s.F4 = 10; }, 1, 2, true,
         [](const auto& op) {
             // With P - Pmin = 20/1710, Fmax is 20 against a demand of 30 + 10 = 40, so each
             // outflow is halved to 15 and 5.
             EXPECT_NEAR(op.F2e, 15, 1e-9);
             EXPECT_NEAR(op.F4e, 5, 1e-9);
         }},
        {"a prediction keeps them", [&](ColumnSetup& s) { s.P = pFmax20, s.F2 = 30, s.F4 = 10; }, -1, 2, true,
         [](const auto& op) {
             EXPECT_EQ(op.F2e, 30);
             EXPECT_EQ(op.F4e, 10);
         }},
        {"P at Pmin lets nothing out", [](ColumnSetup& s) { s.P = 1, s.F2 = 30, s.F4 = 10; }, 1, 1, true,
         [](const auto& op) {
             EXPECT_EQ(op.F2e, 0);
             EXPECT_EQ(op.F4e, 0);
         }},
        {"feed only: mode 3", [](ColumnSetup& s) { s.F1 = 5; }, 1, 3, true,
         [](const auto& op) {
             EXPECT_EQ(op.G0, op.Gmax);
             EXPECT_EQ(op.y0, 0);
             EXPECT_EQ(op.FN[0], 5);
             EXPECT_EQ(op.FN[2], 0);
         }},
        {"no flows: mode 1", [](ColumnSetup&) {}, 1, 1, true,
         [](const auto& op) {
             // Mode 1 puts G0 midway between Gmin and Gmax with y0 0.25.
             EXPECT_EQ(op.G0, (op.Gmin + op.Gmax) / 2);
             EXPECT_EQ(op.y0, 0.25);
         }},
        {"no flows, Phold 1: mode 4", [](ColumnSetup& s) { s.Phold = 1; }, 1, 4, true,
         [](const auto& op) {
             EXPECT_EQ(op.FN[0], 0);
             EXPECT_EQ(op.FN[2], 0);
             EXPECT_EQ(op.s1, 0);
         }},
        {"Phold 2 loses to the larger sum toward N", [](ColumnSetup& s) { s.Phold = 2, s.F1 = 5, s.F3 = 1; }, 1, 3,
         true, [](const auto&) {}},
        {"Phold 2, equal sums: mode 7", [](ColumnSetup& s) { s.Phold = 2; }, 1, 7, false,
         [](const auto& op) { EXPECT_EQ(op.s3, 0); }},
        {"equal sums, richer cell 1: toward end 1",
         [](ColumnSetup& s) { s.F1 = 5, s.F3 = 5, s.y = {0.3, 0.2}; }, 1, 6, false,
         [](const auto& op) {
             EXPECT_EQ(op.G0, op.Gmax);
             EXPECT_EQ(op.y0, 0);
             EXPECT_EQ(op.FL[3], 5);
             EXPECT_EQ(op.FL[1], 0);
         }},
        {"equal sums and driving forces: toward end N", [](ColumnSetup& s) { s.F1 = 5, s.F3 = 5; }, 1, 3, true,
         [](const auto&) {}},
        {"mode 4 with k 0: all of F1 leaves", [](ColumnSetup& s) { s.F1 = 10, s.F2 = 5, s.k = 0; }, 1, 4, true,
         [](const auto& op) { EXPECT_EQ(op.FN[2], 10); }},
        {"mode 4 with k > 1e-10: the non-A part leaves", [](ColumnSetup& s) { s.F1 = 10, s.F2 = 5; }, 1, 4, true,
         [](const auto& op) {
             EXPECT_EQ(op.FN[2], 5);
             EXPECT_EQ(op.FN[1], 7.5);
         }},
        {"mode 5", [](ColumnSetup& s) { s.F4 = 4; }, 1, 5, false,
         [](const auto& op) {
             // Mode 5 puts G0 three quarters of the way from Gmin to Gmax, with y0 0.75.
             EXPECT_EQ(op.G0, (3 * op.Gmax + op.Gmin) / 4);
             EXPECT_EQ(op.y0, 0.75);
             EXPECT_EQ(op.FL[1], 4);
             EXPECT_EQ(op.FL[3], 0);
         }},
        {"mode 6 then 7 by both streams", [](ColumnSetup& s) { s.F3 = 4, s.F4 = 3, s.y3 = 0.1; }, 1, 7, false,
         [](const auto& op) {
             EXPECT_EQ(op.G0, op.Gmin);
             EXPECT_EQ(op.FL[3], 4);
             EXPECT_NEAR(op.FL[1], 0.9 * 4, 1e-12);
         }},
    };
    // A fresh block and setup per case, so neither iMode nor state carries over from the previous
    // case.
    for (const Case& c : cases) {
        CPlantBlock b;
        ColumnSetup s;
        c.setup(s);
        s.ApplyTo(b);
        const CPlantBlock::OperatingPoint op = b.FindOperatingPoint(c.dt);
        EXPECT_EQ(op.mode, c.mode) << c.name;
        EXPECT_EQ(b.iMode, c.mode) << c.name;
        EXPECT_EQ(op.towardN, c.towardN) << c.name;
        // The operating point must keep a0 = y0·G0 in every mode.
        EXPECT_DOUBLE_EQ(op.a0, op.y0 * op.G0) << c.name;
        // The trace is opened after the shared checks (which name the case themselves) so that the
        // case's own checks report its name.
        SCOPED_TRACE(c.name);
        c.check(op);
    }
}

// Flows within 1e-10 of zero can leave every rule silent: the mode number stays,
// the operating point is mode 1's.
TEST(Column, NoRuleKeepsTheMode)
{
    CPlantBlock b;
    // A new block starts with iMode 1.
    EXPECT_EQ(b.iMode, 1);
    ColumnSetup s;
    // Flows chosen so that no rule picks a mode, per the test's expectations: the operating point
    // reports mode 0.
    s.F1 = 0.6e-10;
    s.F2 = 0.6e-10;
    s.F4 = 1.1e-10;
    s.ApplyTo(b);
    // Any value other than 1 shows whether FindOperatingPoint leaves iMode untouched when no rule
    // applies.
    b.iMode = 5;
    const CPlantBlock::OperatingPoint op = b.FindOperatingPoint(-1);
    EXPECT_EQ(op.mode, 0);
    EXPECT_TRUE(op.towardN);
    EXPECT_EQ(b.iMode, 5);
    EXPECT_EQ(op.G0, (op.Gmin + op.Gmax) / 2);
    EXPECT_EQ(op.y0, 0.25);
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(op.FN[i], 0);
    b.Simulate(-1);
    // The prediction then publishes the kept iMode, not 0, as the mode in Prop[15].
    EXPECT_EQ(b.Prop[15], 5);
}

// Value of row p of A x + B u + f for the step last built.
double RowValue(const CPlantBlock& b, int p)
{
    // Uses the A, B, f, x and u left by the last Simulate; p is 1-based, as At expects.
    const cMatrix v = b.Amat * b.Xvec + b.Bmat * b.Uvec + b.Fvec;
    return v.At(unsigned(p));
}

TEST(Column, NoFlowsShiftGasOnlyInsideTheColumn)
{
    CPlantBlock b;
    ColumnSetup s;
    s.N = 3;
    s.y = {0.5, 0.1, 0.3};
    s.w = {10, 200, 40};
    s.ApplyTo(b);
    // Prop[5] and Prop[12] are made nonzero so the test can see that a step without flows leaves
    // them alone.
    b.Prop[5] = 7;
    b.Prop[12] = 3;
    // Gas per cell: P 2 times 1800 over N 3 gives 1200.
    const double G = 2 * 1800.0 / 3;
    double ads = 0, w0 = 0;
    for (int i = 1; i <= 3; ++i)
        w0 += b.OutStrProp[i][4];
    b.Simulate(2.0);
    EXPECT_EQ(b.Prop[15], 1);
    for (int i = 1; i <= 3; ++i)
        ads += b.OutStrProp[i][4];
    ads -= w0;
    EXPECT_NEAR(b.Xvec.At(Glob(3, 1)), G - ads / 3, 1e-9);  // G falls by what was adsorbed over N
    // With no flows, both end boundaries (cell block 0 and block N) carry nothing.
    EXPECT_NEAR(b.Xvec.At(Cell(0, 5)), 0, 1e-12);
    EXPECT_NEAR(b.Xvec.At(Cell(3, 5)), 0, 1e-9);
    EXPECT_EQ(b.Prop[5], 7);
    EXPECT_EQ(b.Prop[12], 3);
    // Prop[18] equals dt here (2), as it did in the worked step (1).
    EXPECT_EQ(b.Prop[18], 2);
}

// A boundary flow running against the mode: cell 1 adsorbs, cells 2 and 3 give off.
TEST(Column, LinearModelKeepsTheModesDirection)
{
    for (double lin : {1.0, 0.0}) {
        CPlantBlock b;
        ColumnSetup s;
        s.N = 3;
        s.c = 1;
        s.F1 = 1e-3;
        s.y = {0.9, 0, 0};
        s.w = {0, 540, 540};  // G = 1200: cells 2 and 3 desorb half of what cell 1 adsorbs
        s.Lin = lin;
        s.ApplyTo(b);
        b.Simulate(-1.0);
        // The small feed F1 alone gives mode 3.
        EXPECT_EQ(b.Prop[15], 3);
        // The boundary row of cell 1 is negative: the flow there runs against the mode's
        // direction.
        const double boundary1 = RowValue(b, Cell(1, 5));
        EXPECT_LT(boundary1, 0);
        // With Lin nonzero the flow appears in the same cell's slot 6 and nothing in cell 2's slot
        // 7; with Lin 0 it moves, sign flipped, to cell 2's slot 7.
        if (lin != 0) {
            EXPECT_NEAR(RowValue(b, Cell(1, 6)), boundary1, 1e-9);
            EXPECT_EQ(RowValue(b, Cell(2, 7)), 0);
        } else {
            EXPECT_EQ(RowValue(b, Cell(1, 6)), 0);
            EXPECT_NEAR(RowValue(b, Cell(2, 7)), -boundary1, 1e-9);
        }
    }
}

TEST(Column, TrackerHeldInMode4CatchesUpAfter)
{
    CPlantBlock b;
    ColumnSetup s;
    s.F1 = 10;
    s.Phold = 1;
    s.ApplyTo(b);
    b.Simulate(1.0);
    // Feed only with Phold 1 gives mode 4, in which the pressure is held.
    EXPECT_EQ(b.Prop[15], 4);
    EXPECT_NEAR(b.Prop[1], 2, 1e-12);  // pressure held
    EXPECT_EQ(b.Prop[16], 0);
    // The held feed of 10 is split between Prop[5] and Prop[9].
    EXPECT_NEAR(b.Prop[5] + b.Prop[9], 10, 1e-12);
    // In ApplyTo's layout Set[4] is F1 and Set[16] is Phold, so clearing both leaves no flows
    // (mode 1), and Prop[16] catches up to the amount held in mode 4.
    b.Set[4] = 0;
    b.Set[16] = 0;
    b.Simulate(1.0);
    EXPECT_EQ(b.Prop[15], 1);
    EXPECT_NEAR(b.Prop[16], b.Prop[5] + b.Prop[9], 1e-12);
}

TEST(Column, CellCutToTheGasItHolds)
{
    CPlantBlock b;
    ColumnSetup s;
    s.y = {0.99, 0.2};
    s.w = {4000, 10};  // strong desorption into cell 1
    s.c = 1;
    s.ApplyTo(b);
    b.Simulate(1.0);
    // The cell's gas is cut to the column total in Glob(2, 1), and its fraction to 1.
    EXPECT_EQ(b.Xvec.At(Cell(1, 1)), b.Xvec.At(Glob(2, 1)));
    EXPECT_EQ(b.OutStrProp[1][3], 1);
}

TEST(Column, FractionLeavingACell)
{
    CPlantBlock b;  // one cell, no flows: nothing leaves
    ColumnSetup s;
    s.N = 1;
    s.ApplyTo(b);
    b.Simulate(1.0);
    // A cell with nothing leaving reports 1e-10 as its fraction rather than dividing by zero flow.
    EXPECT_EQ(b.OutStrProp[1][5], 1e-10);

    CPlantBlock p;  // pure A flowing toward end 1
    ColumnSetup t;
    t.y = {1, 1};
    t.w = {0, 0};
    t.k = 0;
    t.F4 = 5;
    t.Lin = 0;
    t.ApplyTo(p);
    p.Simulate(1.0);
    EXPECT_EQ(p.Prop[15], 5);
    EXPECT_GT(p.OutStrProp[1][1], 0);
    // Pure A leaving toward end 1 gives a fraction of exactly 1.
    EXPECT_EQ(p.OutStrProp[1][5], 1);
}

// Copies of every value the element holds, for bit-identical comparisons.
struct Values
{
    // The byte counts come from Values' own arrays, so the element's arrays must be at least this
    // large.
    explicit Values(const cPlantElement& e)
    {
        std::memcpy(set, e.Set, sizeof set);
        std::memcpy(prop, e.Prop, sizeof prop);
        std::memcpy(str, e.OutStrProp, sizeof str);
    }
    // Compared byte for byte with memcmp rather than ==, so a NaN put in by a test equals itself,
    // and -0 and 0 count as different.
    bool operator==(const Values& o) const
    {
        return !std::memcmp(set, o.set, sizeof set) && !std::memcmp(prop, o.prop, sizeof prop) &&
               !std::memcmp(str, o.str, sizeof str);
    }
    double set[21], prop[21], str[31][21];
};

TEST(Column, PredictionWritesOnlyTheMode)
{
    CPlantBlock b;
    ColumnSetup s;
    s.F3 = 3;
    s.ApplyTo(b);
    // Prop[15] is zeroed both before the snapshot and after the prediction, so the mode is the
    // only value allowed to differ.
    b.Prop[15] = 0;
    Values before(b);
    b.Simulate(-1.0);
    EXPECT_EQ(b.Prop[15], 6);
    b.Prop[15] = 0;
    EXPECT_TRUE(Values(b) == before);
    // A negative dt marks the element as predicting only.
    EXPECT_TRUE(b.bPredictOnly);
}

TEST(Column, PassThroughEndElement)
{
    // N 0 passes Prop 1..20 straight through to stream 1 for both a step and a prediction, defines
    // no second stream and builds no model.
    for (double dt : {1.0, -1.0}) {
        CPlantBlock b;
        b.Set[1] = 0;
        for (int j = 1; j <= 20; ++j)
            b.Prop[j] = 100 + j;
        b.Simulate(dt);
        for (int j = 1; j <= 20; ++j)
            EXPECT_EQ(b.OutStrProp[1][j], 100 + j) << dt;
        EXPECT_FALSE(IsDefined(b.OutStrProp[2][1]));
        EXPECT_EQ(b.Amat.Data(), nullptr);
    }
}

TEST(Column, NamesAndUntouchedValues)
{
    // Resetting the count makes the number in the element's name predictable.
    cPlantElement::ResetElementCount();
    CPlantBlock b;
    EXPECT_STREQ(b.ElementName, "Adsorber 10000");
    EXPECT_STREQ(b.SetNames[16], "Phold 19600");
    EXPECT_STREQ(b.SetNames[17], "C IN 19700");
    EXPECT_STREQ(b.PropNames[18], "t_pred 20800");
    EXPECT_STREQ(b.PropNames[19], "C(Inside) 20900");
    EXPECT_STREQ(b.OutStrNames[1], "OutStream 10100");  // a new element names no cell
    EXPECT_EQ(b.Set[17], UNDEFINED);
    // Set[1] is N; 25 lies outside 1..20, so InitDefaults names no cells.
    b.Set[1] = 25;  // outside the column's range: no cell named
    b.InitDefaults();
    EXPECT_STREQ(b.OutStrNames[1], "OutStream 10100");
    // 9.7 names nine cells: cell 9 is named and stream 10 keeps its generic name.
    b.Set[1] = 9.7;
    b.InitDefaults();
    EXPECT_STREQ(b.OutStrNames[9], "Comp 10900");
    EXPECT_STREQ(b.OutStrPropNames[9][5], "ys 10905");
    EXPECT_STREQ(b.OutStrNames[10], "OutStream 11000");

    ColumnSetup s;
    s.N = 9;
    s.F1 = 4;
    s.F2 = 2;
    s.ApplyTo(b);
    // Values in slots the step does not write; they must survive five alternating steps and
    // predictions, as must the slots still UNDEFINED.
    b.Set[19] = 1.5;
    b.Prop[20] = 2.5;
    b.OutStrProp[3][6] = 3.5;
    for (int k = 0; k < 5; ++k)
        b.Simulate(k % 2 ? -1.0 : 1.0);
    EXPECT_EQ(b.Set[19], 1.5);
    EXPECT_EQ(b.Set[17], UNDEFINED);
    EXPECT_EQ(b.Prop[20], 2.5);
    EXPECT_EQ(b.Prop[19], UNDEFINED);
    EXPECT_EQ(b.OutStrProp[3][6], 3.5);
    EXPECT_EQ(b.OutStrProp[9][20], UNDEFINED);
}

struct Counting : cElementDialog
{
    void Open(const std::string&) override {}
    void Close() override {}
    void CloseWindow() override {}
    void Refresh() override { ++refreshes; }
    // The count is static because the dialog is created by the factory, so the test has no handle
    // to the object.
    static inline int refreshes = 0;
};

TEST(Column, DialogTitleAndRefreshAfterAStep)
{
    cPlantElement::DialogFactory = [](cPlantElement&) -> cElementDialog* { return new Counting; };
    CPlantBlock b;
    ColumnSetup s;
    s.F1 = 5;
    s.ApplyTo(b);
    b.ShowDialog(3);
    EXPECT_EQ(b.DialogTitle(), "Block 3 : Tank");
    Counting::refreshes = 0;
    b.Simulate(-1.0);
    // A prediction does not refresh the dialog.
    EXPECT_EQ(Counting::refreshes, 0);
    b.Simulate(1.0);  // columns are never integrated: the step refreshes the open dialog
    EXPECT_EQ(Counting::refreshes, 1);
    // Clearing the factory keeps later tests from creating dialogs.
    cPlantElement::DialogFactory = nullptr;
}

// Calls outside the preconditions change nothing and are reported once per element.
TEST(Column, BadCallsChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        std::function<void(CPlantBlock&)> spoil;
        double dt;
        const char* report;
    };
    const Case cases[] = {
        {"N 25", [](CPlantBlock& b) { b.Set[1] = 25; }, 1, "N == 0 || (N >= 1 && N <= 20)"},
        {"N -3", [](CPlantBlock& b) { b.Set[1] = -3; }, 1, "N == 0 || (N >= 1 && N <= 20)"},
        {"N 0.5", [](CPlantBlock& b) { b.Set[1] = 0.5; }, -1, "N == 0 || (N >= 1 && N <= 20)"},
        {"dt 0", [](CPlantBlock&) {}, 0, "dt != 0"},
        {"Tau 0", [](CPlantBlock& b) { b.Set[10] = 0; }, 1, "Tau != 0"},
        {"F1 NaN", [&](CPlantBlock& b) { b.Set[4] = nan; }, 1, "finite parameters and state"},
        {"P infinite", [&](CPlantBlock& b) { b.Prop[1] = inf; }, 1, "finite parameters and state"},
        {"cell y NaN", [&](CPlantBlock& b) { b.OutStrProp[2][3] = nan; }, -1, "finite parameters and state"},
        {"dt infinite", [](CPlantBlock&) {}, inf, "finite parameters and state"},
    };
    for (const Case& c : cases) {
        CPlantBlock b;
        ColumnSetup s;
        s.F1 = 3;
        s.ApplyTo(b);
        // A sound step and a power call first, so there is a model and a computed power to compare
        // against after the bad call.
        b.Simulate(1.0);
        b.GetTransitionPower(3, 1);
        const cMatrix a = b.Amat, x = b.Xvec, phi = b.PhiPow;
        const int mode = b.iMode;
        c.spoil(b);
        const Values before(b);
        const std::string expected = std::string("#### INTERNAL CHECK FAILED : Plant_Block : ") + c.report + " ####\n";
        // The call is made twice: the first reports the broken precondition, the second must print
        // nothing, i.e. one report per element.
        for (int k = 0; k < 2; ++k) {
            testing::internal::CaptureStderr();
            b.Simulate(c.dt);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), k == 0 ? expected : "") << c.name;
        }
        // The byte comparison makes the NaN put in by spoil compare equal to itself.
        EXPECT_TRUE(Values(b) == before) << c.name;
        EXPECT_EQ(b.Amat.IsEqual(a), 1) << c.name;
        EXPECT_EQ(b.Xvec.IsEqual(x), 1) << c.name;
        EXPECT_EQ(b.iMode, mode) << c.name;
        // The power asked for before the bad call is still returned unchanged.
        EXPECT_EQ(b.GetTransitionPower(3, 1).IsEqual(phi), 1) << c.name;
    }
}

} // namespace

namespace {

// Every value a step writes back, finite.
bool WrittenValuesFinite(const CPlantBlock& b, int N)
{
    // Prop 1..18 and slots 1..5 of each cell's stream are the values a step writes back.
    for (int i = 1; i <= 18; ++i)
        if (!std::isfinite(b.Prop[i]))
            return false;
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= 5; ++j)
            if (!std::isfinite(b.OutStrProp[i][j]))
                return false;
    return true;
}

} // namespace

// Finite values far outside any sense: a step whose result is not finite is refused (the
// bed keeps its state, reported once), so whatever the bed holds stays finite; a
// prediction whose model is not finite is refused and leaves the last sound model.
TEST(Column, UnsoundStepIsRefusedAndTheStateKept)
{
    struct Case
    {
        const char* name;
        std::function<void(CPlantBlock&)> spoil;
    };
    const Case cases[] = {
        {"F1 1e308", [](CPlantBlock& b) { b.Set[4] = 1e308; }},
        {"F2 1e308", [](CPlantBlock& b) { b.Set[5] = 1e308; }},
        {"F4 1e308", [](CPlantBlock& b) { b.Set[7] = 1e308; }},
        {"k 1e308", [](CPlantBlock& b) { b.Set[3] = 1e308; }},
        {"k -1", [](CPlantBlock& b) { b.Set[3] = -1; }},
        {"y1 1e308", [](CPlantBlock& b) { b.Set[8] = 1e308; }},
        {"Pmin 1e308", [](CPlantBlock& b) { b.Set[12] = 1e308; }},
        {"Pmax 1e308", [](CPlantBlock& b) { b.Set[13] = 1e308; }},
        {"cell y 1e308", [](CPlantBlock& b) { b.OutStrProp[5][3] = 1e308; }},
        {"Tau 1e-320", [](CPlantBlock& b) { b.Set[10] = 1e-320; }},
        {"Phold 3e9", [](CPlantBlock& b) { b.Set[16] = 3e9; }},
        {"Phold -3e9", [](CPlantBlock& b) { b.Set[16] = -3e9; }},
    };
    const std::string report = "#### INTERNAL CHECK FAILED : Plant_Block : finite state after the step ####\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlantBlock b;
        const ColumnSetup s = NineCells(4);
        s.ApplyTo(b);
        // One sound step first; its reduced model R, r is kept as the last sound model.
        b.Simulate(1.0);
        ASSERT_FALSE(b.Refused());
        const cMatrix R = b.ReducedStep(), r = b.ReducedForcing();
        c.spoil(b);

        // A prediction: a finite one-step model, or refused with the last one kept.
        testing::internal::CaptureStderr();
        // Any report from the prediction is captured and discarded, so the step loop below sees
        // only its own reports.
        b.Simulate(-1.0);
        testing::internal::GetCapturedStderr();
        // Both matrices are checked through their raw data, Rows·Cols entries each.
        const cMatrix* model[] = {&b.ReducedStep(), &b.ReducedForcing()};
        for (const cMatrix* m : model)
            for (unsigned i = 0; i < m->Rows() * m->Cols(); ++i)
                ASSERT_TRUE(std::isfinite(m->Data()[i]));
        if (b.Refused()) {
            EXPECT_EQ(b.ReducedStep().IsEqual(R), 1);
            EXPECT_EQ(b.ReducedForcing().IsEqual(r), 1);
        }

        testing::internal::CaptureStderr();
        int refusals = 0;
        // Every step either writes finite values or is refused, leaving values and mode
        // byte-identical.
        for (int step = 0; step < 1500; ++step) {
            const Values before(b);
            const int mode = b.iMode;
            b.Simulate(1.0);
            ASSERT_TRUE(WrittenValuesFinite(b, s.N)) << "step " << step;
            if (b.Refused()) {
                ++refusals;
                ASSERT_TRUE(Values(b) == before);
                ASSERT_EQ(b.iMode, mode);
            }
        }
        const std::string reports = testing::internal::GetCapturedStderr();
        // However many steps are refused, exactly one report is printed; without refusals none is.
        if (refusals > 0)
            EXPECT_EQ(reports, report);
        else
            EXPECT_EQ(reports, "");
    }
}

// A cell whose boundary flows are rounding residues (below the flow threshold) has no gas
// leaving it: its "ys" is 1e-10, not a ratio of residues.
TEST(Column, ResidualFlowsCountAsNoFlow)
{
    CPlantBlock b;
    ColumnSetup s = NineCells(1);
    // ApplyTo cycles y and w over the cells, so one entry each gives all nine cells y 0.3 and w
    // 50.
    s.y = {0.3};
    s.w = {50};  // every cell alike: adsorption shifts no gas from cell to cell
    s.ApplyTo(b);
    b.Simulate(1.0);
    int residues = 0;
    for (int i = 1; i <= s.N; ++i) {
        const double fu = b.OutStrProp[i][1], fd = b.OutStrProp[i][2];
        // Both flows of each cell are below the threshold, though some are above zero.
        ASSERT_LT(fu, CPlantBlock::kFlowThreshold);
        ASSERT_LT(fd, CPlantBlock::kFlowThreshold);
        residues += fu > 0 || fd > 0;
        EXPECT_EQ(b.OutStrProp[i][5], 1e-10) << "cell " << i;
    }
    // At least one cell must show a nonzero residue; otherwise the test would prove nothing about
    // residues.
    EXPECT_GT(residues, 0);  // the case shows residues at all
}

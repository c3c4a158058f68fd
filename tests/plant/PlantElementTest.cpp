// Element base: names and tags, the undefined value, counting, connections and
// their consistency checks, the pass-through and the dialog hook.
#include "plant/PlantElement.h"
#include "plant/Plant_Block.h"
#include "plant/Plant_MixSplit.h"
#include "plant/Plant_Tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// The base alone is never built by the program; tests need it to see base behaviour.
struct BareElement : cPlantElement
{
};

TEST(PlantElement, NamesCarryTheirTags)
{
    cPlantElement::ResetElementCount();
    BareElement e;
    struct Case
    {
        const char* what;
        std::function<void()> set;
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        {"element", [&] { e.SetName("Feed"); }, e.ElementName, "Feed 10000"},
        {"Set 3", [&] { e.SetSetName(3, "Head"); }, e.SetNames[3], "Head 18300"},
        {"Prop 10 (element 2's tag)", [&] { e.SetPropName(10, "Level"); }, e.PropNames[10], "Level 20000"},
        {"Prop 11 (element 2's stream 1)", [&] { e.SetPropName(11, "C"); }, e.PropNames[11], "C 20100"},
        {"stream 2", [&] { e.SetOutStrName(2, "Out"); }, e.OutStrNames[2], "Out 10200"},
        {"stream 2 property 5", [&] { e.SetOutStrPropName(2, 5, "Cd"); }, e.OutStrPropNames[2][5], "Cd 10205"},
        {"empty name", [&] { e.SetName(""); }, e.ElementName, ""},
        {"long name shortened, tag whole", [&] { e.SetSetName(20, "AVeryLongValueName"); }, e.SetNames[20],
         "AVeryLongValue 20000"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_STREQ(c.stored, c.expected) << c.what;
        EXPECT_LE(std::strlen(c.stored), 20u) << c.what;
    }
}

TEST(PlantElement, DefinedOnlyStrictlyAboveUndefined)
{
    EXPECT_FALSE(IsDefined(-99999.0));
    EXPECT_FALSE(IsDefined(-1e9));
    EXPECT_TRUE(IsDefined(std::nextafter(-99999.0, 0.0)));
    EXPECT_TRUE(IsDefined(0.0));
}

TEST(PlantElement, NumbersAndTagsCountFromEachReset)
{
    cPlantElement::ResetElementCount();
    CPlantTank a;
    CPlantMixSplit b;
    CPlantTank c;
    EXPECT_EQ(a.ElementNumber, 1);
    EXPECT_EQ(a.Tag, 10000);
    EXPECT_EQ(c.ElementNumber, 3);
    EXPECT_EQ(c.Tag, 30000);
    EXPECT_EQ(cPlantElement::GetElementCount(), 3);
    EXPECT_STREQ(c.ElementName, "Tank 30000");
    EXPECT_STREQ(b.ElementName, "Junction 20000");
}

TEST(PlantElement, BaseDefaults)
{
    cPlantElement::ResetElementCount();
    BareElement e;
    EXPECT_STREQ(e.ElementName, "Element 10000");
    EXPECT_STREQ(e.SetNames[1], "Set 18100");
    EXPECT_STREQ(e.PropNames[20], "Prop 21000");
    EXPECT_STREQ(e.OutStrNames[30], "OutStr 13000");
    EXPECT_STREQ(e.OutStrPropNames[1][1], "OutStrProp 10101");
    EXPECT_EQ(e.NOutStrProp[30], 1);
    EXPECT_EQ(e.Set[20], 0.0);
    EXPECT_TRUE(e.PropShow[20] && e.SetShow[1] && e.OutStrPropShow[30][20]);
    EXPECT_TRUE(e.DialogFullRefresh && e.ShowSelectionChanged);
    EXPECT_FALSE(e.DialogOpen || e.DialogUpdating);
    EXPECT_EQ(e.GetTransitionPower(5, 1).Data(), nullptr);
    EXPECT_EQ(e.GetForcedResponse(5, 1).Data(), nullptr);
}

TEST(PlantElement, JunctionAndTankDefaults)
{
    cPlantElement::ResetElementCount();
    CPlantMixSplit j;
    CPlantTank t;
    EXPECT_TRUE(j.IsJunction);
    EXPECT_FALSE(t.IsJunction);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_FALSE(IsDefined(j.Set[i]));
        EXPECT_FALSE(IsDefined(j.Prop[i]));
        EXPECT_FALSE(IsDefined(j.OutStrProp[30][i]));
    }
    EXPECT_STREQ(j.SetNames[5], "Area 18500");
    EXPECT_STREQ(j.SetNames[6], "C IN 18600");
    EXPECT_STREQ(j.PropNames[4], "O/F Level 19400");
    EXPECT_STREQ(j.PropNames[20], "C(Inside) 21000");
    EXPECT_STREQ(j.OutStrNames[1], "OutStream 10100");
    EXPECT_STREQ(j.OutStrPropNames[1][5], "Conductance 10105");
    EXPECT_STREQ(j.OutStrPropNames[1][6], "C 10106");
    // The tank: a vessel whose outputs are pumps of capacity 200 at half speed.
    const double tankSet[] = {0.0, 50.0};
    const double tankProp[] = {15.0, 10.0};
    EXPECT_EQ(t.Set[4], tankSet[0]);
    EXPECT_EQ(t.Set[5], tankSet[1]);
    EXPECT_EQ(t.Prop[4], tankProp[0]);
    EXPECT_EQ(t.Prop[5], tankProp[1]);
    EXPECT_FALSE(IsDefined(t.Set[1]));
    EXPECT_EQ(t.OutStrProp[30][3], -200.0);
    EXPECT_EQ(t.OutStrProp[30][4], 0.0);
    EXPECT_EQ(t.OutStrProp[30][5], 0.5);
    EXPECT_FALSE(IsDefined(t.OutStrProp[30][2]));
    // Slot 0 through the base restores the class's own defaults.
    t.Prop[5] = 3;
    t.OutStrProp[2][5] = -1;
    t.Set[7] = 0.5;
    t.SetName("Buffer");
    cPlantElement& e = t;
    e.InitDefaults();
    EXPECT_EQ(t.Prop[5], 10.0);
    EXPECT_EQ(t.OutStrProp[2][5], 0.5);
    EXPECT_FALSE(IsDefined(t.Set[7]));
    EXPECT_STREQ(t.ElementName, "Tank 20000");
}

TEST(PlantElement, ConnectInputLinksBothEnds)
{
    cPlantElement::ResetElementCount();
    CPlantTank s;
    CPlantMixSplit d;
    testing::internal::CaptureStderr();
    d.ConnectInput(1, &s, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(d.NinStr, 1);
    EXPECT_EQ(s.NoutStr, 2);
    EXPECT_EQ(d.InElem[1], &s);
    EXPECT_EQ(d.InElemOutIdx[1], 2);
    EXPECT_EQ(s.OutElem[2], &d);
    EXPECT_EQ(s.OutElemInIdx[2], 1);
    EXPECT_EQ(s.OutElem[1], nullptr);  // output 1 stays free
}

TEST(PlantElement, ReconnectingTheHighestIndexReportsThenRelinks)
{
    cPlantElement::ResetElementCount();
    CPlantTank a, b;
    CPlantMixSplit d;
    testing::internal::CaptureStderr();
    d.ConnectInput(2, &a, 1);  // input 2 alone: input 1 stays unconnected
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(d.NinStr, 2);
    EXPECT_EQ(d.InElem[1], nullptr);

    testing::internal::CaptureStderr();
    d.ConnectInput(2, &b, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "#### INTERNAL CHECK FAILED : PlantElement : iInputTo != NinStr ####\n");
    EXPECT_EQ(d.InElem[2], &b);
    EXPECT_EQ(b.OutElem[1], &d);

    testing::internal::CaptureStderr();
    d.ConnectInput(1, &a, 1);  // lower input: fine; a's output 1 is its highest: reported
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "#### INTERNAL CHECK FAILED : PlantElement : iOutput != NoutStr ####\n");
    EXPECT_EQ(d.InElem[1], &a);
    EXPECT_EQ(a.OutElem[1], &d);
    EXPECT_EQ(a.OutElemInIdx[1], 1);

    testing::internal::CaptureStderr();
    d.ConnectInput(1, &b, 3);  // input 1 below NinStr 2, b's output 3 above its NoutStr 1
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(PlantElement, PassThrough)
{
    cPlantElement::ResetElementCount();
    BareElement src, e;
    for (int j = 1; j <= 20; ++j) {
        src.Set[j] = j;
        src.OutStrProp[2][j] = -99999.0;
    }
    src.Integrate(1.0);  // no inputs: Set onto stream 1, stream 2 untouched
    for (int j = 1; j <= 20; ++j) {
        EXPECT_EQ(src.OutStrProp[1][j], j);
        EXPECT_EQ(src.OutStrProp[2][j], -99999.0);
    }
    e.ConnectInput(2, &src, 1);  // input 2 feeds output 2; the gap at input 1 is skipped
    e.Integrate(1.0);
    for (int j = 1; j <= 20; ++j) {
        EXPECT_EQ(e.OutStrProp[2][j], j);
        EXPECT_EQ(e.OutStrProp[1][j], 0.0);
    }
}

TEST(PlantElement, AccessorsAndExchange)
{
    cPlantElement::ResetElementCount();
    BareElement e;
    e.SetSet(3, 1.5);
    e.SetProp(4, 2.5);
    e.SetOutStrProp(30, 20, 3.5);
    e.SetFlow(31, 4.5);
    double v = 0.0;
    e.ExchangeSet(true, 3, v);
    EXPECT_EQ(v, 1.5);
    v = 7.0;
    e.ExchangeSet(false, 3, v);
    EXPECT_EQ(e.GetSet(3), 7.0);
    e.ExchangeOutStrProp(true, 30, 20, v);
    EXPECT_EQ(v, 3.5);
    v = 8.0;
    e.ExchangeOutStrProp(false, 30, 20, v);
    EXPECT_EQ(e.GetOutStrProp(30, 20), 8.0);
    EXPECT_EQ(e.GetProp(4), 2.5);
    EXPECT_EQ(e.FlowActual[31], 4.5);
}

// What the program writes into a level (a measurement, a start value) is held within the range
// a typed level must meet: a tank's level never below its bottom nor the mark; a junction's
// "none" stays; a NaN changes nothing.
TEST(PlantElement, AWrittenLevelIsHeldWithinItsRange)
{
    struct Case {
        const char* what;
        bool tank;
        double written, held;
    };
    const Case cases[] = {
        {"tank: HHO's 0 V reading", true, -2.1916, 0.0},
        {"tank: inside", true, 7.5, 7.5},
        {"tank: above the top", true, 1e9, 1000.0},
        {"tank: the mark is no level", true, UNDEFINED, 0.0},
        {"tank: NaN", true, std::nan(""), 10.0},
        {"junction: none stays", false, UNDEFINED, UNDEFINED},
        {"junction: below its range", false, -2000.0, -1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPlantElement::ResetElementCount();
        std::unique_ptr<cPlantElement> e;
        if (c.tank)
            e = std::make_unique<CPlantTank>();
        else
            e = std::make_unique<CPlantMixSplit>();
        e->SetProp(5, 10.0);
        e->SetPropWithinRange(5, c.written);
        EXPECT_EQ(e->GetProp(5), c.held);
    }
}

TEST(PlantElement, ClearNamesEmptiesEveryName)
{
    cPlantElement::ResetElementCount();
    CPlantTank t;
    t.ClearNames();
    EXPECT_STREQ(t.ElementName, "");
    EXPECT_STREQ(t.SetNames[20], "");
    EXPECT_STREQ(t.PropNames[1], "");
    EXPECT_STREQ(t.OutStrNames[30], "");
    EXPECT_STREQ(t.OutStrPropNames[30][20], "");
}

// A box beside an empty caption sets nothing anyone can tell: it takes no typing, whatever the
// kind or the application's rule says of the value.
TEST(PlantElement, AValueWithoutANameTakesNoTyping)
{
    cPlantElement::ResetElementCount();
    CPlantTank t;
    const int area = 5;
    ASSERT_FALSE(t.TypedSetRange(area).readOnly);
    ASSERT_FALSE(t.TypedPropRange(area).readOnly);
    ASSERT_FALSE(t.TypedOutStrPropRange(2, area).readOnly);
    t.SetValueRule(&t.Set[area], {0.0, 10.0, false});
    t.SetSetName(area, "");
    t.SetPropName(area, "");
    t.SetOutStrPropName(2, area, "");
    EXPECT_TRUE(t.TypedSetRange(area).readOnly);
    EXPECT_EQ(t.TypedSetRange(area).hi, 10.0) << "the rule's range all the same";
    EXPECT_TRUE(t.TypedPropRange(area).readOnly);
    EXPECT_TRUE(t.TypedOutStrPropRange(2, area).readOnly);
    EXPECT_FALSE(t.TypedSetRange(area + 1).readOnly) << "its neighbour keeps its name";
}

// Each box is judged by the caption beside it: one caption emptied at a time (a Set, a Prop, a
// value of output stream 2), only that value takes no typing; the values of the same index in
// the other families, and in output stream 1, keep theirs.
TEST(PlantElement, EachValueIsJudgedByItsOwnCaption)
{
    enum Box { kSet, kProp, kStream1, kStream2, kBoxes };
    const int area = 5;
    for (int emptied = kSet; emptied < kBoxes; ++emptied) {
        if (emptied == kStream1) continue;   // stream 2 stands for the streams
        SCOPED_TRACE(emptied);
        cPlantElement::ResetElementCount();
        CPlantTank t;
        if (emptied == kSet) t.SetSetName(area, "");
        if (emptied == kProp) t.SetPropName(area, "");
        if (emptied == kStream2) t.SetOutStrPropName(2, area, "");
        const bool readOnly[kBoxes] = {t.TypedSetRange(area).readOnly, t.TypedPropRange(area).readOnly,
                                       t.TypedOutStrPropRange(1, area).readOnly,
                                       t.TypedOutStrPropRange(2, area).readOnly};
        for (int b = kSet; b < kBoxes; ++b) EXPECT_EQ(readOnly[b], b == emptied) << "box " << b;
    }
}

// An end element (N 0) passes its values through as built: its N takes no typing, though its
// step reads it (no result); a column's N is the kind's to type, at 0 as well; a copy of
// either is what it copies.
TEST(PlantElement, AnEndElementHoldsItsN)
{
    cPlantElement::ResetElementCount();
    CPlantBlock end, column, endCopy, columnCopy;
    end.BuildEnd();
    column.Set[1] = 9.0;
    EXPECT_TRUE(end.SetRange(1).held);
    EXPECT_FALSE(end.SetRange(1).readOnly) << "not a result";
    EXPECT_TRUE(end.TypedSetRange(1).readOnly);
    end.SetValueRule(&end.Set[1], {0.0, 20.0, false});
    EXPECT_TRUE(end.TypedSetRange(1).readOnly) << "whatever the application's rule";
    EXPECT_FALSE(end.TypedSetRange(2).readOnly);
    EXPECT_FALSE(column.SetRange(1).held);
    EXPECT_FALSE(column.TypedSetRange(1).readOnly);
    column.Set[1] = 0.0;
    EXPECT_FALSE(column.SetRange(1).held) << "a column at N 0";
    endCopy.CopyFrom(end);
    columnCopy.Set[1] = 9.0;
    columnCopy.BuildEnd();
    columnCopy.CopyFrom(column);
    EXPECT_TRUE(endCopy.SetRange(1).held);
    EXPECT_FALSE(columnCopy.SetRange(1).held);
}

// ---------------------------------------------------------------- dialog hook

struct DialogLog
{
    int created = 0, opened = 0, closed = 0, closedByBox = 0, refreshed = 0, destroyed = 0;
    std::string title;
};

DialogLog gLog;

struct FakeDialog : cElementDialog
{
    ~FakeDialog() override { ++gLog.destroyed; }
    void Open(const std::string& title) override
    {
        ++gLog.opened;
        gLog.title = title;
    }
    void Close() override { ++gLog.closed; }
    void CloseWindow() override { ++gLog.closedByBox; }
    void Refresh() override { ++gLog.refreshed; }
};

cElementDialog* MakeFake(cPlantElement&)
{
    ++gLog.created;
    return new FakeDialog;
}

TEST(PlantElement, DialogFlagsWithoutAFactory)
{
    cPlantElement::ResetElementCount();
    cPlantElement::DialogFactory = nullptr;
    CPlantTank a, b, t;
    t.DialogFullRefresh = false;
    t.ShowDialog(3);
    EXPECT_TRUE(t.DialogOpen);
    EXPECT_TRUE(t.DialogFullRefresh);
    EXPECT_EQ(t.DialogTitle(), "Element 3 : Tank");
    t.DialogFullRefresh = false;
    t.ShowDialog(3);   // already open: no full refresh over what is being typed
    EXPECT_FALSE(t.DialogFullRefresh);
    t.RefreshDialog();
    t.CloseDialog();
    EXPECT_FALSE(t.DialogOpen);
    t.ShowDialog(3);
    EXPECT_TRUE(t.DialogFullRefresh);
    t.CloseDialog();
    CPlantMixSplit j;
    j.ShowDialog(12);
    EXPECT_EQ(j.DialogTitle(), "Element 12 : Junction");
}

TEST(PlantElement, DialogIsCreatedOnceOwnedAndReleased)
{
    cPlantElement::ResetElementCount();
    gLog = {};
    cPlantElement::DialogFactory = MakeFake;
    {
        CPlantTank t;
        t.RefreshDialog();  // closed: nothing
        EXPECT_EQ(gLog.created, 0);
        t.ShowDialog(1);
        t.ShowDialog(1);  // already open: the same window comes to the front
        EXPECT_EQ(gLog.created, 1);
        EXPECT_EQ(gLog.opened, 2);
        EXPECT_EQ(gLog.title, "Element 1 : Tank");
        t.RefreshDialog();
        t.DialogUpdating = true;
        t.RefreshDialog();  // the dialog is reading its controls
        t.DialogUpdating = false;
        EXPECT_EQ(gLog.refreshed, 1);
        t.NProp = 5;
        t.Integrate(1.0);  // the network step refreshes an open dialog
        EXPECT_EQ(gLog.refreshed, 2);
        t.CloseDialogWindow();
        EXPECT_FALSE(t.DialogOpen);
        t.CloseDialog();  // already closed: only the flag
        EXPECT_EQ(gLog.closedByBox, 1);
        EXPECT_EQ(gLog.closed, 0);
        t.ShowDialog(1);
        EXPECT_EQ(gLog.created, 1);
        t.ReleaseDialog();
        EXPECT_EQ(gLog.destroyed, 1);
        EXPECT_FALSE(t.DialogOpen);
        t.ShowDialog(1);
        EXPECT_EQ(gLog.created, 2);
    }
    EXPECT_EQ(gLog.destroyed, 2);  // the element's destructor releases its dialog
    cPlantElement::DialogFactory = nullptr;
}

} // namespace

// What a SETTINGS dialog says when it refuses what was typed, and what it puts back: every
// refusal of a field, whether its box holds no number (letters, emptied, an overflow) or a
// number outside the field's range, is one message naming the field and its range; two groups
// without a positive sum refused by one Update are both put back.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "DemoSettings.h"
#include "DialogFixture.h"

using namespace dialog_fixture;
using namespace kestrel::dialogs;

namespace {

class RefusalMessagesTest : public DemoSettings {};

// The demonstration table's fields and their ranges (DialogFixture.h), written out: High limit
// -1000..1100 (ten spans around 0..100), Ramp 0..1000, Horizon 1..100 whole, Flag 0..1.
TEST_F(RefusalMessagesTest, EveryRefusalNamesTheFieldAndItsRange)
{
    const std::string ramp = "Please enter a number from 0 to 1000 for \"Ramp\".";
    const std::string high = "Please enter a number from -1000 to 1100 for \"High limit\".";
    const std::string horizon = "Please enter a whole number from 1 to 100 for \"Horizon\".";
    const std::string flag = "Please enter a whole number from 0 to 1 for \"Flag\".";
    const struct {
        int id;
        const char* typed;
        std::string message;
    } cases[] = {
        // A decimal field: no number at all, emptied, overflows, then outside the range.
        {128, "abc", ramp},
        {128, "", ramp},
        {128, "  ", ramp},
        {128, "-", ramp},
        {128, "nan", ramp},
        {128, "inf", ramp},
        {128, "1e999", ramp},
        {128, "-1e999", ramp},
        {128, "1,5,2", ramp},
        {128, "-5", ramp},
        {128, "1000.5", ramp},
        {128, "1e308", ramp},
        {128, "1,5", ramp + " Please use a point for the decimal point (\"1.5\")."},
        {122, "", high},
        {122, "1e999", high},
        {122, "-1e6", high},
        // A whole-number field: a fraction, a number too large for it, then outside the range.
        {144, "", horizon},
        {144, "x", horizon},
        {144, "2.5", horizon},
        {144, "2,0", horizon},
        {144, "99999999999", horizon},
        {144, "-99999999999", horizon},
        {144, "0", horizon},
        {144, "101", horizon},
        // A flag takes 0 and 1 only; anything else is refused naming 0 to 1.
        {274, "", flag},
        {274, "y", flag},
        {274, "0.5", flag},
        {274, "2", flag},
        {274, "5", flag},
        {274, "-1", flag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " \"" + c.typed + "\"");
        Open();
        const DemoApp before = app;
        Type(dlg, 135, "7");   // read before Horizon and Flag: taken
        Type(dlg, c.id, c.typed);
        Messages().clear();
        Press(dlg, IDC_SETTINGS_UPDATE);
        ASSERT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Field(dlg, c.id)->text(), QString(c.typed)) << "the text stays for the user to mend";
        EXPECT_EQ(dlg->focusWidget(), Field(dlg, c.id));
        EXPECT_EQ(app.dHi, before.dHi);
        EXPECT_EQ(app.dRamp, before.dRamp);
        EXPECT_EQ(app.nHorizon, before.nHorizon);
        EXPECT_EQ(app.bFlag, before.bFlag);
        EXPECT_EQ(app.dTol, c.id == 144 || c.id == 274 ? 7.0 : before.dTol);
        // OK refuses it again, with the same words, and leaves the dialog open.
        Messages().clear();
        Press(dlg, 1);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(dlg->isVisible());
        app = DemoApp{};
    }
}

// The words for each kind of range, a worked example each: both ends, one end open, none, the
// one value outside the ends that is taken as well, whole numbers; the ends as their shortest
// text. A non-number and a number outside get the same words.
TEST(RefusalMessageWords, NameEachKindOfRange)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        NumberRange range;
        bool whole;
        const char* typed;
        const char* message;
    } cases[] = {
        {{1.0, 86400.0}, false, "", "Please enter a number from 1 to 86400 for \"f\"."},
        {{1.0, 86400.0}, false, "0", "Please enter a number from 1 to 86400 for \"f\"."},
        {{1e-4, 1e6, -99999.0}, false, "abc", "Please enter a number from 0.0001 to 1000000 or -99999 for \"f\"."},
        {{-0.5, 2.0 / 3.0}, false, "", "Please enter a number from -0.5 to 0.666666666666667 for \"f\"."},
        {{1.0, 7.0}, true, "", "Please enter a whole number from 1 to 7 for \"f\"."},
        {{0.0, inf}, false, "x", "Please enter a number of at least 0 for \"f\"."},
        {{-inf, 5.0, -99999.0}, false, "x", "Please enter a number of at most 5 or -99999 for \"f\"."},
        {{}, false, "x", "Please enter a number for \"f\"."},
        {{-inf, inf, -99999.0}, true, "x", "Please enter a whole number for \"f\"."},
        {{0.0, 1.0}, false, "0,5",
         "Please enter a number from 0 to 1 for \"f\". Please use a point for the decimal point (\"0.5\")."},
        {{0.0, 10.0}, true, "2,5", "Please enter a whole number from 0 to 10 for \"f\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(RefusalMessage("f", c.range, c.whole, c.typed), c.message);
    }
    EXPECT_EQ(RefusalMessage(nullptr, {1.0, 2.0}), "Please enter a number from 1 to 2 for \"\".");
}

// Two groups that must have a positive sum, both typed to 0 in one Update, alone or beside a
// later field refused by its range: both groups keep their values and both hold what was typed
// (the message is the first refusal's, one only); the other fields are taken. Mended, one
// Update takes everything.
TEST_F(RefusalMessagesTest, TwoGroupsRefusedAtOnceAreBothPutBack)
{
    table.positiveSums = {{{128, 135}}, {{122, 123}}};
    const struct {
        const char* name;
        const char* horizon;   // typed into Horizon, read after both groups
        std::string message;
    } cases[] = {
        {"the groups alone", "3", "Please enter numbers whose sum is above 0 for \"Ramp\" and \"Tolerance\"."},
        {"and a later field refused", "0", "Please enter a whole number from 1 to 100 for \"Horizon\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app = DemoApp{};
        Open();
        const DemoApp before = app;
        for (int id : {122, 123, 128, 135}) Type(dlg, id, "0");
        Type(dlg, 144, c.horizon);
        Messages().clear();
        Press(dlg, IDC_SETTINGS_UPDATE);
        ASSERT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(app.dRamp, before.dRamp);
        EXPECT_EQ(app.dTol, before.dTol);
        EXPECT_EQ(app.dHi, before.dHi) << "the second group is put back too";
        EXPECT_EQ(app.dLo, before.dLo);
        for (int id : {122, 123, 128, 135}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(dlg->Edit(id)->text(), "0");
            EXPECT_TRUE(dlg->Edit(id)->IsHeld()) << "typed and not taken";
        }
        EXPECT_EQ(app.nHorizon, c.horizon == std::string("3") ? 3 : before.nHorizon);

        Messages().clear();
        Type(dlg, 128, "2");
        Type(dlg, 122, "50");
        Type(dlg, 144, "4");
        Press(dlg, IDC_SETTINGS_UPDATE);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(app.dRamp, 2.0);
        EXPECT_EQ(app.dTol, 0.0);
        EXPECT_EQ(app.dHi, 50.0);
        EXPECT_EQ(app.dLo, 0.0);
        EXPECT_EQ(app.nHorizon, 4);
        for (int id : {122, 123, 128, 135}) EXPECT_FALSE(dlg->Edit(id)->IsHeld()) << id;
    }
}

}  // namespace

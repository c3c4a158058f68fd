// An application's rule for one value of an element, set again (at every restart, or with
// other ends): the element window judges a typed number by the rule set last.
#include <gtest/gtest.h>

#include <string>

#include "PlantUiFixture.h"
#include "plant/ui/ElementDialogLayout.h"

using namespace dialog_fixture;
using namespace plant_ui_fixture;
using kestrel::plant_ui::RowGroup;

namespace {

int ValueId(RowGroup group, int stream, int k)
{
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == group && row.stream == stream && row.k == k) return row.valueId;
    return 0;
}

using ValueRulePin = PlantUiTest;

TEST_F(ValueRulePin, ARuleSetAgainReplacesTheOneBefore)
{
    Network net;
    CPlantTank& tank = *net.tank1;
    double& flow = tank.OutStrProp[1][2];   // output 1's FlowSP
    flow = 0.0;
    const cValueRange upToTen{.lo = 0.0, .hi = 10.0, .undefinedAllowed = false};
    const cValueRange upToFour{.lo = 0.0, .hi = 4.0, .undefinedAllowed = false};
    const cValueRange shutOrTen{.lo = 0.0, .hi = 10.0, .undefinedAllowed = false, .endsOnly = true};
    const std::string name = tank.OutStrPropNames[1][2];
    // The rules in turn; for each, what is typed (never the value the box was given, which
    // comes back unjudged) and the refusal's words ("" where taken).
    const struct {
        const cValueRange* rule;
        const char* typed;
        std::string refusal;
    } steps[] = {
        {&upToTen, "7", ""},
        {&upToFour, "6", "Please enter a number from 0 to 4 for \"" + name + "\"."},
        {&upToFour, "3", ""},
        {&shutOrTen, "5", "Please enter 0 or 10 for \"" + name + "\"."},
        {&shutOrTen, "10", ""},
        {&upToTen, "6", ""},
    };
    const int id = ValueId(RowGroup::Output, 1, 2);
    ASSERT_NE(id, 0);
    auto* dlg = Open(tank, 1);
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.typed) + (s.rule == &shutOrTen ? " against 0 or 10" : s.rule == &upToFour ? " against 0 to 4" : " against 0 to 10"));
        tank.SetValueRule(&flow, *s.rule);
        const double before = flow;
        Messages().clear();
        Type(dlg, id, s.typed);
        Press(dlg, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
        if (s.refusal.empty()) {
            EXPECT_TRUE(Messages().empty()) << Messages().front();
            EXPECT_EQ(flow, std::stod(s.typed));
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0], s.refusal);
            EXPECT_EQ(flow, before);
        }
        Messages().clear();
    }
}

}  // namespace

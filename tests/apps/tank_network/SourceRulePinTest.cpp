// What a line's set-point takes, typed where a user meets it: in the window of the element
// that owns the line and in the input row of the tank the line feeds. A solenoid line takes
// shut or its full flow, HHO's rotameter line anything up to the rotameter's full flow; a
// refusal names exactly that, and a comma typed for the decimal point is pointed out whatever
// the form of the words.
#include <string>

#include "DialogFixture.h"   // tests/platform/dialogs
#include "TankNetworkFixture.h"
#include "plant/ui/ElementDialog.h"
#include "plant/ui/ElementDialogHook.h"
#include "plant/ui/ElementDialogLayout.h"
#include "plant/ui/ModelViewGlue.h"

namespace {

using kestrel::plant_ui::RowGroup;

int ValueId(RowGroup group, int stream, int k)
{
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == group && row.stream == stream && row.k == k) return row.valueId;
    return 0;
}

constexpr int kFlowSP = 2;
constexpr const char* kPointHint = " Please use a point for the decimal point (\"";

// A row typed into: the window of `element`, its output stream or input `stream`'s FlowSP;
// the line's owner and output stream, whose set-point the row shows.
struct Case {
    const char* what;
    int app;
    int element;
    RowGroup group;
    int stream;
    int owner, ownerStream;
    const char* typed;
    // The refusal's words before the field's name ("" where the number is taken), and the
    // point hint's number, if any.
    const char* refusal;
    const char* pointed = nullptr;
};

// DFS: 1 Feed, 4 Solenoid1 -> 6 Product1. HHO: 1 Feed, whose line 1 (the rotameter's) and line
// 2 (a solenoid's, 16.045 full) feed 2 Tank1 as its inputs 1 and 2.
const Case kCases[] = {
    {"DFS Product1's input from Solenoid1, 5", kDfs, 6, RowGroup::Input, 1, 4, 1, "5", "Please enter 0 or 10 for "},
    {"DFS Product1's input from Solenoid1, -99999", kDfs, 6, RowGroup::Input, 1, 4, 1, "-99999",
     "Please enter 0 or 10 for "},
    {"DFS Product1's input from Solenoid1, 10,0", kDfs, 6, RowGroup::Input, 1, 4, 1, "10,0",
     "Please enter 0 or 10 for ", "10.0"},
    {"DFS Product1's input from Solenoid1, 10", kDfs, 6, RowGroup::Input, 1, 4, 1, "10", ""},
    {"DFS Solenoid1's own line, 0,0", kDfs, 4, RowGroup::Output, 1, 4, 1, "0,0", "Please enter 0 or 10 for ", "0.0"},
    {"HHO Feed's rotameter line, 8", kHho, 1, RowGroup::Output, 1, 1, 1, "8",
     "Please enter a number from 0 to 6.094116 for "},
    {"HHO Feed's rotameter line, 6.1", kHho, 1, RowGroup::Output, 1, 1, 1, "6.1",
     "Please enter a number from 0 to 6.094116 for "},
    {"HHO Tank1's input from the rotameter line, 8", kHho, 2, RowGroup::Input, 1, 1, 1, "8",
     "Please enter a number from 0 to 6.094116 for "},
    {"HHO Tank1's input from the rotameter line, 6.09", kHho, 2, RowGroup::Input, 1, 1, 1, "6.09", ""},
    {"HHO Tank1's input from Feed's line 2, 16,045", kHho, 2, RowGroup::Input, 2, 1, 2, "16,045",
     "Please enter 0 or 16.045 for ", "16.045"},
};

using SourceRulePin = TankNetworkTest;

TEST_F(SourceRulePin, ALinesSetPointTakesItsRuleInEveryWindowThatShowsIt)
{
    for (int app : {kDfs, kHho}) {
        cTankNetworkApp& a = Select(app);
        RunTo(a, 2.0);
        for (const Case& c : kCases) {
            if (c.app != app) continue;
            SCOPED_TRACE(c.what);
            cPlantElement& owner = *a.Element(c.owner);
            double& value = owner.OutStrProp[c.ownerStream][kFlowSP];
            const double before = value;
            a.glue.ShowElementDialog(c.element);
            auto* window = kestrel::plant_ui::ElementDialogWindow(*a.Element(c.element));
            ASSERT_NE(window, nullptr);
            const int id = ValueId(c.group, c.stream, kFlowSP);
            ASSERT_NE(id, 0);
            dialog_fixture::Messages().clear();
            dialog_fixture::Type(window, id, c.typed);
            dialog_fixture::Press(window, kestrel::plant_ui::IDC_ELEMENT_UPDATE);
            if (*c.refusal == '\0') {
                EXPECT_TRUE(dialog_fixture::Messages().empty()) << dialog_fixture::Messages().front();
                EXPECT_EQ(value, std::stod(c.typed));
            } else {
                std::string expected = std::string(c.refusal) + "\"" + owner.OutStrPropNames[c.ownerStream][kFlowSP] + "\".";
                if (c.pointed) expected += kPointHint + std::string(c.pointed) + "\").";
                ASSERT_EQ(dialog_fixture::Messages().size(), 1u);
                EXPECT_EQ(dialog_fixture::Messages()[0], expected);
                EXPECT_EQ(value, before) << "the line keeps its set-point";
            }
            dialog_fixture::Messages().clear();
            a.glue.CloseAllWindows();
        }
    }
}

}  // namespace

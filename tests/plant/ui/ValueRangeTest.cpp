// Typed values outside an element value's range, in the element windows and the model view:
// one message naming the row and its range, the element's value kept, nothing marked edited;
// the ends and, where the element takes it, the undefined mark are taken. A box that holds no
// number (emptied, letters, "1e999") is refused in the same words.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelViewGlueFixture.h"
#include "plant/Plant_Block.h"
#include "plant/ui/DlgModelView.h"
#include "plant/ui/ModelViewGlue.h"

using namespace dialog_fixture;
using namespace plant_ui_fixture;
using kestrel::plant_ui::CDlgModelView;
using kestrel::plant_ui::cModelViewGlue;

namespace {

// Value fields of Set rows 1..8 and Prop rows 1..8 of the element windows.
constexpr int kSetValue[9] = {0, 151, 165, 167, 163, 148, 145, 159, 161};
constexpr int kPropValue[9] = {0, 150, 181, 183, 169, 153, 155, 171, 179};
constexpr int kUpdate = 261;

struct Case {
    const char* typed;
    bool taken;
};

std::string RangeMessage(const char* ends, const std::string& name)
{
    return std::string("Please enter a number from ") + ends + " for \"" + name + "\".";
}

using ValueRangeTest = PlantUiTest;

TEST_F(ValueRangeTest, ElementWindowRefusesValuesOutsideTheRowsRange)
{
    Network net;
    CPlantTank& tank = *net.tank3;
    auto* dlg = Open(tank, 3);
    struct Row {
        int id;
        double* value;
        const char* name;
        const char* ends;
        Case cases[8];
    };
    const Row rows[] = {
        {kSetValue[5], &tank.Set[5], tank.SetNames[5], "0.0001 to 1000000 or -99999",
         {{"1e-320", false}, {"0", false}, {"-1", false}, {"1e308", false}, {"", false}, {"abc", false},
          {"1e999", false}, {"0.0001", true}}},
        {kPropValue[5], &tank.Prop[5], tank.PropNames[5], "-1000 to 1000 or -99999",
         {{"1e30", false}, {"-1001", false}, {"-", false}, {"-1e999", false}, {"1,5", false}, {"-99999", true},
          {"1000", true}, {"12.5", true}}},
    };
    for (const Row& row : rows) {
        for (const Case& c : row.cases) {
            SCOPED_TRACE(c.typed);
            Messages().clear();
            const double before = *row.value;
            Type(dlg, row.id, c.typed);
            Press(dlg, kUpdate);
            if (c.taken) {
                EXPECT_TRUE(Messages().empty());
                EXPECT_EQ(*row.value, std::stod(c.typed));
                continue;
            }
            ASSERT_EQ(Messages().size(), 1u);
            const std::string hint = std::string(c.typed) == "1,5" ? " Please use a point for the decimal point (\"1.5\")." : "";
            EXPECT_EQ(Messages()[0], RangeMessage(row.ends, row.name) + hint);
            EXPECT_EQ(*row.value, before) << "the element keeps its value";
            Press(dlg, kUpdate);
            EXPECT_EQ(Messages().size(), 2u) << "refused again without retyping";
            EXPECT_EQ(*row.value, before);
        }
    }
}

TEST_F(ValueRangeTest, AdsorberBedRowsTakeNoUndefinedMark)
{
    cPlantElement::ResetElementCount();
    CPlantBlock bed;
    bed.NSet = 16;
    bed.NProp = 18;
    bed.SetSet(1, 9.0);
    bed.SetSet(3, 0.3);
    auto* dlg = Open(bed, 1);
    for (const char* typed : {"-1", "-99999", "1e308"}) {
        SCOPED_TRACE(typed);
        Messages().clear();
        Type(dlg, kSetValue[3], typed);   // "k"
        Press(dlg, kUpdate);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], RangeMessage("0 to 1000", bed.SetNames[3]));
        EXPECT_EQ(bed.GetSet(3), 0.3);
    }
    bed.ReleaseDialog();
}

class ModelViewRangeTest : public ModelViewGlueFixture {
protected:
    void SetUp() override
    {
        ModelViewGlueFixture::SetUp();
        net->tank1->SetShow[5] = true;              // row 2: tank 1's "Area"
        net->tank1->OutStrPropShow[1][5] = true;    // row 3: its output's "Conductance"
        Open().Refresh();
    }
};

TEST_F(ModelViewRangeTest, RowsRefuseValuesOutsideTheElementsRange)
{
    CDlgModelView& mv = *glue->ModelView();
    struct Row {
        int r;
        double* value;
        const char* name;
        const char* ends;
        Case cases[6];
    };
    const Row rows[] = {
        {2, &net->tank1->Set[5], net->tank1->SetNames[5], "0.0001 to 1000000 or -99999",
         {{"1e-320", false}, {"-5", false}, {"2e6", false}, {"", false}, {"1e999", false}, {"80", true}}},
        {3, &net->tank1->OutStrProp[1][5], net->tank1->OutStrPropNames[1][5], "0 to 10000 or -99999",
         {{"1e308", false}, {"-0.5", false}, {"-", false}, {".", false}, {"-99999", true}, {"2", true}}},
    };
    for (const Row& row : rows) {
        for (const Case& c : row.cases) {
            SCOPED_TRACE(c.typed);
            Messages().clear();
            const double before = *row.value;
            Type(&mv, CDlgModelView::ValueId(row.r), c.typed);
            Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
            EXPECT_EQ(glue->IsWaiting(row.value), c.taken);
            glue->ApplyModelViewEdits();
            if (c.taken) {
                EXPECT_TRUE(Messages().empty());
                EXPECT_EQ(*row.value, std::stod(c.typed));
                continue;
            }
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0], RangeMessage(row.ends, row.name));
            EXPECT_EQ(mv.RowValues[row.r], before) << "the row keeps its value";
            EXPECT_EQ(*row.value, before) << "and so does the element";
        }
    }
}

}  // namespace

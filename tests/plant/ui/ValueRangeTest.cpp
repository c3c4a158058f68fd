// Typed values outside an element value's range, in the element windows and the model view:
// one message naming the row and its range, the element's value kept, nothing marked edited;
// the ends and, where the element takes it, the undefined mark are taken. A box that holds no
// number (emptied, letters, "1e999") is refused in the same words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
        {kSetValue[5], &tank.Set[5], tank.SetNames[5], "0.0001 to 1000000",
         {{"1e-320", false}, {"0", false}, {"-1", false}, {"1e308", false}, {"", false}, {"abc", false},
          {"1e999", false}, {"0.0001", true}}},
        {kPropValue[5], &tank.Prop[5], tank.PropNames[5], "0 to 1000",
         {{"1e30", false}, {"-1001", false}, {"-", false}, {"-1e999", false}, {"1,5", false}, {"-99999", false},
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

// The values a network's or the column's physics divides by or needs as a number, by kind of
// element, beside values where the undefined mark means "none": typed as the mark, the first
// are refused with their range alone, the others take it; a number in range is taken by both.
// (The first value of each family, such as the column's "N" and "P", is read-only: typed in no box.)
enum class Family { Set, Prop, Stream };
struct MarkCase {
    const char* kind;   // "tank", "junction", "column"
    Family family;
    int k;              // the value's index (a stream value: of output stream 1)
    const char* ends;   // the range as the refusal words it
    bool markTaken;     // the mark means "none" here
    const char* number;
};
const MarkCase kMarkCases[] = {
    {"tank", Family::Set, 5, "0.0001 to 1000000", false, "80"},           // Area: the balance's divisor
    {"tank", Family::Prop, 5, "0 to 1000", false, "12.5"},                // Level: what the balance moves
    {"tank", Family::Stream, 2, "-10000 to 10000 or -99999", true, "3"},  // FlowSP: none given
    {"tank", Family::Stream, 3, "-100000000 to 100000000 or -99999", true, "-200"},   // Flow Max: no limit
    {"tank", Family::Stream, 4, "-1000 to 1000 or -99999", true, "2"},    // Exit Level: none
    {"tank", Family::Prop, 4, "-1000 to 1000 or -99999", true, "14"},     // O/F Level: none
    {"junction", Family::Set, 5, "0.0001 to 1000000 or -99999", true, "3"},   // no hold-up
    {"junction", Family::Prop, 5, "-1000 to 1000 or -99999", true, "0"},
    {"column", Family::Set, 2, "0 to 1000", false, "1.5"},                // c
    {"column", Family::Set, 3, "0 to 1000", false, "0.2"},                // k
    {"column", Family::Set, 4, "0 to 10000", false, "4"},                 // F1: the outflow split divides by F2 + F4
    {"column", Family::Set, 5, "0 to 10000", false, "4"},                 // F2
    {"column", Family::Set, 8, "0 to 1", false, "0.5"},                   // y1
    {"column", Family::Set, 9, "0 to 1", false, "0.2"},                   // y3
    {"column", Family::Set, 10, "0.001 to 1000000000000", false, "30"},   // Tau: steps divide by it
    {"column", Family::Set, 12, "0.1 to 1000", false, "0.3"},             // Pmin: the linear model divides by it
    {"column", Family::Set, 16, "0 to 2", false, "1"},                    // Phold
    {"column", Family::Set, 13, "0 to 1000", false, "4"},                 // Pmax: the gas it may hold
    {"column", Family::Set, 7, "0 to 10000", false, "2"},                 // F4
    {"column", Family::Stream, 3, "0 to 1", false, "0.4"},                // a cell's y
};

std::string MarkCaseName(const MarkCase& c)
{
    return std::string(c.kind) + (c.family == Family::Set ? " Set " : c.family == Family::Prop ? " Prop " : " Stream ") +
           std::to_string(c.k);
}

// A column with defined values, as MLD builds its beds: nine cells.
void BuildColumn(CPlantBlock& bed)
{
    bed.NSet = 16;
    bed.NProp = 18;
    const double set[17] = {0, 9, 1, 0.1, 3, 3, 3, 3, 0.79, 0.5, 20, 0, 0.2, 3, 1, 1, 0};
    for (int i = 1; i <= 16; ++i) bed.SetSet(i, set[i]);
    bed.SetProp(1, 1.0);
    bed.InitDefaults();   // names its cells
    for (int s = 1; s <= 9; ++s) {
        bed.NOutStrProp[s] = 5;
        bed.SetOutStrProp(s, 3, 0.3);
    }
    bed.NoutStr = 9;
}

double& ValueOf(cPlantElement& e, const MarkCase& c)
{
    return c.family == Family::Set ? e.Set[c.k] : c.family == Family::Prop ? e.Prop[c.k] : e.OutStrProp[1][c.k];
}

std::string NameOf(const cPlantElement& e, const MarkCase& c)
{
    return c.family == Family::Set ? e.SetNames[c.k] : c.family == Family::Prop ? e.PropNames[c.k] : e.OutStrPropNames[1][c.k];
}

// What typing the mark, then the number, into a box and confirming did: the messages said.
struct Typed {
    std::vector<std::string> messages;
    double afterMark, afterNumber;
};

void ExpectTheRule(const MarkCase& c, const std::string& name, double before, const Typed& t)
{
    if (c.markTaken) {
        EXPECT_EQ(t.afterMark, UNDEFINED);
        ASSERT_EQ(t.messages.size(), 0u) << t.messages[0];
    } else {
        EXPECT_EQ(t.afterMark, before) << "the element keeps its value";
        ASSERT_EQ(t.messages.size(), 1u);
        EXPECT_EQ(t.messages[0], RangeMessage(c.ends, name)) << "the range alone";
    }
    EXPECT_EQ(t.afterNumber, std::stod(c.number));
}

int WindowValueId(const MarkCase& c)
{
    const auto group = c.family == Family::Set    ? kestrel::plant_ui::RowGroup::Set
                       : c.family == Family::Prop ? kestrel::plant_ui::RowGroup::Prop
                                                  : kestrel::plant_ui::RowGroup::Output;
    for (const kestrel::plant_ui::ElementRow& row : kestrel::plant_ui::ElementRows())
        if (row.group == group && row.k == c.k && (group != kestrel::plant_ui::RowGroup::Output || row.stream == 1))
            return row.valueId;
    return 0;   // not in the window (rows 9 and above): the model view edits it
}

TEST_F(ValueRangeTest, TheUndefinedMarkIsAValueOnlyWhereItMeansNone_ElementWindow)
{
    Network net;
    cPlantElement::ResetElementCount();
    CPlantBlock bed;
    BuildColumn(bed);
    for (const MarkCase& c : kMarkCases) {
        const int id = WindowValueId(c);
        if (id == 0) continue;
        SCOPED_TRACE(MarkCaseName(c));
        cPlantElement& e = std::string(c.kind) == "tank" ? *net.tank1 : std::string(c.kind) == "junction"
                                                                         ? static_cast<cPlantElement&>(*net.junction)
                                                                         : bed;
        double& value = ValueOf(e, c);
        if (!IsDefined(value)) value = std::stod(c.number) + 1.0;   // a defined value to keep
        const double before = value;
        auto* dlg = Open(e, 1);
        ASSERT_NE(dlg, nullptr);
        Messages().clear();
        Typed t;
        Type(dlg, id, "-99999");
        Press(dlg, kUpdate);
        t.afterMark = value;
        t.messages = Messages();
        Messages().clear();
        Type(dlg, id, c.number);
        Press(dlg, kUpdate);
        t.afterNumber = value;
        EXPECT_TRUE(Messages().empty());
        ExpectTheRule(c, NameOf(e, c), before, t);
        e.CloseDialog();
    }
    bed.ReleaseDialog();
}

// "N" typed in an element window, the window refreshed after each: a column's box takes every
// count of its range, 0 (the column then passes its values through) and back again, one cell
// and back again; the box of an element built as an end element takes no typing, showing its 0.
TEST_F(ValueRangeTest, AColumnsNTypedToZeroStaysTypeable)
{
    cPlantElement::ResetElementCount();
    CPlantBlock column, end;
    BuildColumn(column);
    end.NSet = 16;
    end.NProp = 18;
    end.BuildEnd();
    auto* dlg = Open(column, 1);
    for (const char* typed : {"0", "5", "1", "20"}) {
        SCOPED_TRACE(typed);
        Messages().clear();
        ASSERT_FALSE(Field(dlg, kSetValue[1])->isReadOnly());
        Type(dlg, kSetValue[1], typed);
        Press(dlg, kUpdate);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(column.GetSet(1), std::stod(typed)) << "taken";
        column.RefreshDialog();
    }
    column.ReleaseDialog();
    auto* endDlg = Open(end, 2);
    QLineEdit* n = Field(endDlg, kSetValue[1]);
    EXPECT_TRUE(n->isReadOnly());
    EXPECT_EQ(n->text().toDouble(), 0.0);
    Type(endDlg, kSetValue[1], "5");
    Press(endDlg, kUpdate);
    EXPECT_EQ(end.GetSet(1), 0.0) << "held as built";
    end.ReleaseDialog();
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
        {2, &net->tank1->Set[5], net->tank1->SetNames[5], "0.0001 to 1000000",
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

// The same rule in the model view, for every value of the table (a column's rows 9 and above
// are edited only here).
using ModelViewMarkTest = ModelViewGlueFixture;

TEST_F(ModelViewMarkTest, TheUndefinedMarkIsAValueOnlyWhereItMeansNone_ModelView)
{
    CPlantBlock bed;
    BuildColumn(bed);
    ShowNothing(bed);
    elements[4] = &bed;
    n = 4;
    glue = std::make_unique<cModelViewGlue>(Binding(false));
    CDlgModelView& mv = Open();
    for (const MarkCase& c : kMarkCases) {
        SCOPED_TRACE(MarkCaseName(c));
        cPlantElement& e = std::string(c.kind) == "tank" ? *net->tank1 : std::string(c.kind) == "junction"
                                                                          ? static_cast<cPlantElement&>(*net->junction)
                                                                          : bed;
        for (cPlantElement* x : net->All()) ShowNothing(*x);
        ShowNothing(bed);
        (c.family == Family::Set ? e.SetShow[c.k] : c.family == Family::Prop ? e.PropShow[c.k] : e.OutStrPropShow[1][c.k]) = true;
        e.ShowSelectionChanged = true;
        double& value = ValueOf(e, c);
        if (!IsDefined(value)) value = std::stod(c.number) + 1.0;
        const double before = value;
        ShowRows();
        int r = 0;
        for (int i = 1; i <= CDlgModelView::kRows && r == 0; ++i)
            if (mv.RowKey[i] == &value) r = i;
        ASSERT_GT(r, 0);
        Messages().clear();
        Typed t;
        Type(&mv, CDlgModelView::ValueId(r), "-99999");
        Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
        glue->ApplyModelViewEdits();
        t.afterMark = value;
        t.messages = Messages();
        Messages().clear();
        ShowRows();
        Type(&mv, CDlgModelView::ValueId(r), c.number);
        Press(&mv, kestrel::plant_ui::IDC_MODELVIEW_UPDATE);
        glue->ApplyModelViewEdits();
        t.afterNumber = value;
        EXPECT_TRUE(Messages().empty());
        ExpectTheRule(c, NameOf(e, c), before, t);
    }
    glue.reset();
}

}  // namespace

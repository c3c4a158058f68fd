// The element property dialogs through their real widgets, offscreen: what they show, "Update",
// OK and Cancel, fields that are not numbers, bit-exact round trips, refreshes that follow the
// simulation, and one window per element, reused and released.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPointer>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PlantUiFixture.h"
#include "TakeHold.h"   // tests/platform/dialogs
#include "UserActs.h"
#include "plant/Plant_Block.h"
#include "platform/dialogs/NumberEdit.h"

using namespace dialog_fixture;
using namespace plant_ui_fixture;
using kestrel::plant_ui::CElementDialog;
using kestrel::plant_ui::ElementDialogWindow;

namespace {

// Control ids of the templates (value fields unless named otherwise).
constexpr int kTag = 157, kName = 156, kUpdate = 261;
constexpr int kSetValue[9] = {0, 151, 165, 167, 163, 148, 145, 159, 161};
constexpr int kSetName[9] = {0, 149, 164, 166, 162, 147, 144, 158, 160};
constexpr int kPropValue[9] = {0, 150, 181, 183, 169, 153, 155, 171, 179};
constexpr int kPropName2 = 180, kPropShow2 = 267;
constexpr int kInput1Value2 = 175, kInput1Name2 = 174;
constexpr int kOutputValue1[4] = {0, 197, 203, 209};

QString Text(QWidget* dlg, int id)
{
    return Field(dlg, id)->text();
}

std::vector<std::uint64_t> Bits(const cPlantElement& e)
{
    std::vector<std::uint64_t> bits;
    for (double v : e.Set) bits.push_back(std::bit_cast<std::uint64_t>(v));
    for (double v : e.Prop) bits.push_back(std::bit_cast<std::uint64_t>(v));
    for (const auto& stream : e.OutStrProp)
        for (double v : stream) bits.push_back(std::bit_cast<std::uint64_t>(v));
    return bits;
}

// The values a window reports as the user's (ValueEdited), in order.
class EditLog {
public:
    explicit EditLog(CElementDialog* dlg)
    {
        QObject::connect(dlg, &CElementDialog::ValueEdited, &m_context, [this](const double* v) { values.push_back(v); });
    }
    std::vector<const double*> values;

private:
    QObject m_context;
};

using ElementDialogTest = PlantUiTest;

TEST_F(ElementDialogTest, OpensWithTheElementsValuesAndTitle)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), "Element 3 : Tank");
    EXPECT_TRUE(net.tank3->DialogOpen);
    EXPECT_EQ(Text(dlg, kTag), "30000");
    EXPECT_EQ(Text(dlg, kName), "Tank 30000");
    EXPECT_EQ(Text(dlg, kSetValue[5]), "50");
    EXPECT_EQ(Text(dlg, kSetName[5]), "Area 38500");
    EXPECT_EQ(Text(dlg, kPropValue[5]), "10");
    EXPECT_EQ(Text(dlg, kPropValue[4]), "15");
    // Input 1 is the junction's output 1, named and valued as the junction holds it.
    EXPECT_EQ(Text(dlg, kInput1Name2), "FlowSP 20102");
    EXPECT_EQ(Text(dlg, kInput1Value2), "-99999");
    EXPECT_TRUE(Field(dlg, kSetValue[1])->isReadOnly()) << "row 1 shows a result";
    EXPECT_FALSE(Field(dlg, kSetValue[2])->isReadOnly());

    CElementDialog* junction = Open(*net.junction, 2);
    EXPECT_EQ(junction->windowTitle(), "Element 2 : Junction");
    EXPECT_EQ(junction->Template(), 131);
    EXPECT_EQ(dlg->Template(), 132);
}

TEST_F(ElementDialogTest, RowsInUseFollowTheValueCounts)
{
    struct Case {
        int nSet;
        int lastShown;   // rows 1..lastShown show values, the others stay empty
    };
    for (const Case c : {Case{12, 8}, Case{2, 2}, Case{8, 8}, Case{0, 0}}) {
        SCOPED_TRACE(c.nSet);
        Network net;
        net.tank3->NSet = c.nSet;
        for (int k = 1; k <= 20; ++k) net.tank3->SetSet(k, 100.0 + k);
        CElementDialog* dlg = Open(*net.tank3, 3);
        for (int k = 1; k <= 8; ++k) {
            const bool shown = k <= c.lastShown;
            EXPECT_EQ(Text(dlg, kSetValue[k]), shown ? QString::number(100 + k) : QString()) << "row " << k;
            EXPECT_EQ(Field(dlg, kSetValue[k])->isEnabled(), shown);
            EXPECT_EQ(Text(dlg, kSetName[k]).isEmpty(), !shown);
        }
        // An untouched Update leaves the rows without controls alone.
        dlg->OnUpdate();
        for (int k = 9; k <= 20; ++k) EXPECT_EQ(net.tank3->GetSet(k), 100.0 + k);
    }
}

TEST_F(ElementDialogTest, FourOutputsShowThreeAndGapsShowNothing)
{
    Network net;
    std::vector<std::unique_ptr<CPlantTank>> sinks;
    for (int s = 2; s <= 4; ++s) {
        sinks.push_back(std::make_unique<CPlantTank>());
        sinks.back()->ConnectInput(1, net.junction.get(), s);
    }
    for (int s = 1; s <= 4; ++s) net.junction->SetOutStrProp(s, 1, 10.0 * s);
    // A gap: input 3 connected while input 2 stays free.
    net.junction->ConnectInput(3, sinks[0].get(), 2);
    sinks[0]->NOutStrProp[2] = 5;
    sinks[0]->SetOutStrProp(2, 1, 7.5);
    ASSERT_EQ(net.junction->NoutStr, 4);
    ASSERT_EQ(net.junction->NinStr, 3);

    CElementDialog* dlg = Open(*net.junction, 2);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(Text(dlg, kOutputValue1[s]), QString::number(10 * s));
    EXPECT_EQ(Text(dlg, 215), "") << "input 2 has no source";
    EXPECT_FALSE(Field(dlg, 215)->isEnabled());
    EXPECT_EQ(Text(dlg, 221), "7.5") << "input 3 reads its source";
    const auto before = Bits(*net.junction);
    EXPECT_TRUE(dlg->OnUpdate());
    EXPECT_EQ(Bits(*net.junction), before);
}

TEST_F(ElementDialogTest, UpdateStoresReportsTheEditsAndStaysOpen)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    EditLog log(dlg);
    Type(dlg, kSetValue[5], "75.5");
    Type(dlg, kPropValue[2], "-1.25e2");
    EXPECT_EQ(net.tank3->GetSet(5), 50.0) << "nothing is written before Update";
    Press(dlg, kUpdate);
    EXPECT_EQ(net.tank3->GetSet(5), 75.5);
    EXPECT_EQ(net.tank3->GetProp(2), -125.0);
    EXPECT_EQ(log.values, (std::vector<const double*>{&net.tank3->Set[5], &net.tank3->Prop[2]}));
    EXPECT_FALSE(net.tank3->DialogUpdating);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(net.tank3->DialogOpen);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ElementDialogTest, InputRowEditsTheSourceElement)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    EditLog log(dlg);
    const auto tank3Before = Bits(*net.tank3);
    Type(dlg, kInput1Value2, "12");
    Press(dlg, kUpdate);
    EXPECT_EQ(net.junction->GetOutStrProp(1, 2), 12.0);
    EXPECT_EQ(Bits(*net.tank3), tank3Before);
    EXPECT_EQ(log.values, (std::vector<const double*>{&net.junction->OutStrProp[1][2]}));
}

TEST_F(ElementDialogTest, OkStoresAndClosesCancelDiscards)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    EditLog log(dlg);
    Type(dlg, kSetValue[5], "60");
    Press(dlg, 1);
    EXPECT_EQ(net.tank3->GetSet(5), 60.0);
    EXPECT_EQ(log.values, (std::vector<const double*>{&net.tank3->Set[5]}));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(net.tank3->DialogOpen);

    log.values.clear();
    net.tank3->ShowDialog(3);
    Type(dlg, kSetValue[5], "70");
    Press(dlg, 2);
    EXPECT_EQ(net.tank3->GetSet(5), 60.0);
    EXPECT_TRUE(log.values.empty());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(net.tank3->DialogOpen);

    // Reopened, it shows the element again, not what was typed before Cancel.
    net.tank3->ShowDialog(3);
    EXPECT_EQ(Text(dlg, kSetValue[5]), "60");

    // Escape and the close box close without reading, too.
    Type(dlg, kSetValue[5], "80");
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(net.tank3->DialogOpen);
    net.tank3->ShowDialog(3);
    Type(dlg, kSetValue[5], "80");
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(net.tank3->DialogOpen);
    EXPECT_EQ(net.tank3->GetSet(5), 60.0);
}

TEST_F(ElementDialogTest, NotANumberStopsAtItsFieldWithOneMessage)
{
    for (const char* bad : {"abc", "nan", "inf", "", "1,5"}) {
        SCOPED_TRACE(bad);
        Messages().clear();
        Network net;
        CElementDialog* dlg = Open(*net.tank3, 3);
        EditLog log(dlg);
        Type(dlg, kSetValue[2], "4");          // before the bad field in exchange order
        Type(dlg, kSetValue[5], bad);
        Type(dlg, kInput1Value2, "9");         // input rows come after the Set rows
        Type(dlg, kPropValue[2], "3");         // and the Prop rows after them
        EXPECT_FALSE(dlg->OnUpdate());
        ASSERT_EQ(Messages().size(), 1u);
        const std::string hint = std::string(bad) == "1,5" ? " Please use a point for the decimal point (\"1.5\")." : "";
        EXPECT_EQ(Messages()[0], "Please enter a number from 0.0001 to 1000000 for \"Area 38500\"." + hint);
        EXPECT_EQ(net.tank3->GetSet(2), 4.0);
        EXPECT_EQ(net.tank3->GetSet(5), 50.0);
        EXPECT_EQ(net.junction->GetOutStrProp(1, 2), UNDEFINED);
        EXPECT_EQ(net.tank3->GetProp(2), UNDEFINED);
        EXPECT_EQ(log.values, (std::vector<const double*>{&net.tank3->Set[2]})) << "the row read before it";
        // OK keeps the dialog open with what was typed.
        Messages().clear();
        Press(dlg, 1);
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_TRUE(net.tank3->DialogOpen);
        EXPECT_EQ(Text(dlg, kPropValue[2]), "3");
    }
}

TEST_F(ElementDialogTest, UntouchedUpdateIsBitwiseEqual)
{
    Network net;
    // Values that 6 significant digits cannot show.
    const double awkward[] = {0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0 * 1e-7, 123456.789, 1e300, -0.0, 5e-324};
    int n = 0;
    for (cPlantElement* e : net.All()) {
        for (int k = 1; k <= 5; ++k) {
            e->SetSet(k, awkward[n++ % 7] * k);
            e->SetProp(k, awkward[n++ % 7] / k);
            e->SetOutStrProp(1, k, awkward[n++ % 7] + k * 1e-9);
        }
    }
    net.junction->SetSet(2, 2.0 / 3.0);
    const auto before1 = Bits(*net.tank1), before2 = Bits(*net.junction), before3 = Bits(*net.tank3);
    CElementDialog* dlg = Open(*net.junction, 2);
    EXPECT_EQ(Text(dlg, kSetValue[2]).toStdString(), "0.6667") << "narrow fields show the digits that fit";
    Press(dlg, kUpdate);
    Press(dlg, 1);
    EXPECT_EQ(Bits(*net.tank1), before1);
    EXPECT_EQ(Bits(*net.junction), before2);
    EXPECT_EQ(Bits(*net.tank3), before3);
}

// Update takes the fields typed in and nothing else: a value that moved on in the element since
// the window last showed it keeps its present value.
TEST_F(ElementDialogTest, UpdateWritesOnlyTypedFields)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    EditLog log(dlg);
    net.tank3->SetProp(5, 11.5);   // moved on, not shown yet
    Type(dlg, kSetValue[5], "60");
    Press(dlg, kUpdate);
    EXPECT_EQ(net.tank3->GetSet(5), 60.0);
    EXPECT_EQ(net.tank3->GetProp(5), 11.5);
    EXPECT_EQ(log.values, (std::vector<const double*>{&net.tank3->Set[5]}));
    net.tank3->RefreshDialog();
    EXPECT_EQ(Text(dlg, kPropValue[5]), "11.5");
}

TEST_F(ElementDialogTest, RefreshRewritesOnlyWhatChanged)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    net.tank3->RefreshDialog();   // the full refresh after opening
    Type(dlg, kPropValue[2], "5");
    net.tank3->SetProp(5, 11.5);
    net.tank3->SetPropName(2, "Outflow SP");
    net.tank3->PropShow[2] = false;
    net.tank3->ShowSelectionChanged = false;
    net.tank3->RefreshDialog();
    EXPECT_EQ(Text(dlg, kPropValue[5]), "11.5");
    EXPECT_EQ(Text(dlg, kPropValue[2]), "5") << "a field whose value did not change keeps what was typed";
    EXPECT_EQ(Text(dlg, kPropName2), "FtotOUTSP 39200") << "names only on a full refresh";
    EXPECT_FALSE(static_cast<QCheckBox*>(dlg->Control(kPropShow2))->isChecked());
    EXPECT_TRUE(net.tank3->ShowSelectionChanged);

    net.tank3->DialogFullRefresh = true;
    net.tank3->RefreshDialog();
    EXPECT_EQ(Text(dlg, kPropName2), "Outflow SP 39200");
    EXPECT_EQ(Text(dlg, kPropValue[2]), "5") << "not even a full refresh overwrites what is being typed";
    net.tank3->SetProp(2, 3.25);
    net.tank3->RefreshDialog();
    EXPECT_EQ(Text(dlg, kPropValue[2]), "5") << "nor a changed value";

    // No refresh while the dialog is closed or reading.
    net.tank3->SetProp(5, 12.0);
    net.tank3->DialogUpdating = true;
    net.tank3->RefreshDialog();
    EXPECT_EQ(Text(dlg, kPropValue[5]), "11.5");
    net.tank3->DialogUpdating = false;
    net.tank3->CloseDialog();
    net.tank3->RefreshDialog();
    EXPECT_EQ(Text(dlg, kPropValue[5]), "11.5");
}

// An element button and a model-view request can both open one dialog: the second opening
// raises it and the next refresh still keeps what the user is typing.
TEST_F(ElementDialogTest, SecondOpeningKeepsWhatIsBeingTyped)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    net.tank3->RefreshDialog();   // the full refresh after opening
    Type(dlg, kPropValue[2], "5");
    EXPECT_EQ(Open(*net.tank3, 3), dlg);
    EXPECT_FALSE(net.tank3->DialogFullRefresh);
    net.tank3->RefreshDialog();
    EXPECT_EQ(Text(dlg, kPropValue[2]), "5");

    // Reopened after a close: every field shows the element again.
    net.tank3->CloseDialog();
    Open(*net.tank3, 3);
    EXPECT_TRUE(net.tank3->DialogFullRefresh);
    net.tank3->RefreshDialog();
    EXPECT_EQ(Text(dlg, kPropValue[2]), "-99999");
}

TEST_F(ElementDialogTest, FollowsTheSimulation)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank1, 1);
    // Tank 1 is a source: 10 flows in, 4 out through its output 1, area 50, dt 1 s.
    net.tank1->SetFlow(0, 10.0);
    net.tank1->SetFlow(1, 4.0);
    net.tank1->Integrate(1.0);
    EXPECT_EQ(Text(dlg, kPropValue[5]), "10.12");
    EXPECT_EQ(Text(dlg, kSetValue[1]), "10");
    EXPECT_EQ(Text(dlg, kPropValue[1]), "4");
    EXPECT_EQ(Text(dlg, kOutputValue1[1]), "4");
}

TEST_F(ElementDialogTest, ShowBoxRaisesShowSelectionChanged)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    net.tank3->ShowSelectionChanged = false;
    auto* box = static_cast<QCheckBox*>(dlg->Control(kPropShow2));
    ASSERT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(net.tank3->PropShow[2]) << "the flag changes with Update";
    Press(dlg, kUpdate);
    EXPECT_FALSE(net.tank3->PropShow[2]);
    EXPECT_TRUE(net.tank3->ShowSelectionChanged);
}

TEST_F(ElementDialogTest, OneWindowPerElementReusedAndReleased)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    QPointer<CElementDialog> guard(dlg);
    EXPECT_EQ(Open(*net.tank3, 3), dlg) << "a second ShowDialog raises the same window";
    net.tank3->CloseDialog();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(net.tank3->DialogOpen);
    EXPECT_EQ(Open(*net.tank3, 3), dlg) << "reopening reuses the window";
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = dynamic_cast<CElementDialog*>(w); e && &e->Element() == net.tank3.get()) ++windows;
    EXPECT_EQ(windows, 1);

    net.tank3->CloseDialogWindow();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(net.tank3->DialogOpen);

    Open(*net.tank3, 3);
    kestrel::plant_ui::ReleaseElementDialogs();
    EXPECT_TRUE(guard.isNull()) << "released with its element's hook";
    EXPECT_EQ(net.tank3->Dialog(), nullptr);
    EXPECT_FALSE(net.tank3->DialogOpen);

    // A later ShowDialog builds a new one; the element's end takes it along.
    QPointer<CElementDialog> again(Open(*net.tank3, 3));
    ASSERT_FALSE(again.isNull());
    net.tank3.reset();
    EXPECT_TRUE(again.isNull());
}

TEST_F(ElementDialogTest, ColumnUsesTheTankTemplateTitledBlock)
{
    cPlantElement::ResetElementCount();
    CPlantMixSplit first;
    CPlantBlock block;
    block.NSet = 16;
    block.NProp = 18;
    CElementDialog* dlg = Open(block, 2);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Block 2 : Tank");
    EXPECT_EQ(dlg->Template(), 153);
    EXPECT_EQ(Text(dlg, kSetName[1]), "N 28100");
    block.ReleaseDialog();
}

}  // namespace

// The element window tints a held value through its own style sheet, as drawn: clicked into,
// tinted; let go by a click on the picture, live again at once. A result (row 1, read-only)
// always follows its value and is never tinted, whatever the user selects in it.
TEST_F(ElementDialogTest, AHeldValueIsTintedAResultNever)
{
    Network net;
    CElementDialog* dlg = Open(*net.tank3, 3);
    ASSERT_TRUE(take_hold::MakeActive(dlg));
    // Inside the frame, right of the text: the field's background as drawn.
    const auto background = [](QLineEdit* f) { return f->grab().toImage().pixelColor(f->width() - 2, 2); };
    QLineEdit* value = Field(dlg, kSetValue[2]);
    QLineEdit* result = Field(dlg, kSetValue[1]);
    const QColor live = background(value);
    ASSERT_NE(live, kestrel::dialogs::HeldTint());
    QTest::mouseClick(value, Qt::LeftButton, {}, value->rect().center());
    EXPECT_EQ(background(value), kestrel::dialogs::HeldTint()) << "held: tinted";
    user_acts::ClickAt(dlg, user_acts::EmptySpot(dlg));
    EXPECT_FALSE(static_cast<kestrel::dialogs::NumberEdit*>(value)->IsHeld()) << "let go";
    EXPECT_EQ(background(value), live) << "let go: live";

    const QColor resultLive = background(result);
    ASSERT_TRUE(take_hold::TakeHold(result, take_hold::Hold::kPart));
    EXPECT_EQ(background(result), resultLive) << "a result is never tinted";
    net.tank3->SetSet(1, 12.5);
    dlg->Refresh();
    EXPECT_EQ(result->text(), "12.5") << "a result follows its value";
}

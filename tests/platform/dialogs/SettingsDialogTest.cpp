// The table-driven settings dialog through its real widgets, offscreen: typing, OK, "Update"
// and Cancel, fields that are not numbers, bit-exact round trips, one dialog per application.
#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "DemoSettings.h"
#include "DialogFixture.h"
#include "FieldFit.h"
#include "TakeHold.h"
#include "UserActs.h"

using namespace dialog_fixture;
using namespace kestrel::dialogs;

namespace {

// The dialog opened at the start of each test.
class SettingsDialogTest : public DemoSettings {
protected:
    void SetUp() override
    {
        DemoSettings::SetUp();
        OpenSettingsDialog(dlg, table);
    }
    // Cancel and SETTINGS again: the dialog shows the application's values anew.
    void Reopen()
    {
        Press(dlg, 134);
        OpenSettingsDialog(dlg, table);
    }
};

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST_F(SettingsDialogTest, OpensShowingTheApplicationValues)
{
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), "SETTINGS");
    EXPECT_EQ(Field(dlg, 122)->text(), "85");
    // 0.30000000000000004 does not fit its 40 units: the most digits that do; the tooltip has it all.
    EXPECT_EQ(Field(dlg, 135)->text(), "0.3");
    EXPECT_EQ(Field(dlg, 135)->toolTip(), "0.30000000000000004");
    EXPECT_EQ(Field(dlg, 144)->text(), "1");
    EXPECT_EQ(Field(dlg, 274)->text(), "0");
    // Dialog units: 1.5 px across, 1.625 px down, edges rounded.
    EXPECT_EQ(dlg->size(), QSize(564, 436));
    EXPECT_EQ(Button(dlg, 1)->geometry(), QRect(473, 15, 75, 22));
    EXPECT_EQ(Button(dlg, 133)->geometry().top(), 39);
    EXPECT_EQ(Button(dlg, 134)->text(), "Cancel");
    EXPECT_EQ(Field(dlg, 123)->geometry(), QRect(14, 310, 60, 23));
}

TEST_F(SettingsDialogTest, UpdateWritesBackAndStaysOpen)
{
    Type(dlg, 122, "90.5");
    Type(dlg, 144, "3");
    Type(dlg, 274, "1");
    EXPECT_EQ(app.dHi, 85.0) << "nothing is written before Update";
    Press(dlg, 133);
    EXPECT_EQ(app.dHi, 90.5);
    EXPECT_EQ(app.nHorizon, 3);
    EXPECT_TRUE(app.bFlag);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(Messages().empty());
}

// A flag is 0 or 1: a 5 is refused, not read as on; OK leaves the dialog open.
TEST_F(SettingsDialogTest, FlagTypedAsFiveIsRefusedAndOneIsTaken)
{
    Type(dlg, 274, "5");
    Press(dlg, 1);
    EXPECT_FALSE(app.bFlag);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a whole number from 0 to 1 for \"Flag\"."});
    Type(dlg, 274, "1");
    Press(dlg, 1);
    EXPECT_TRUE(app.bFlag);
    OpenSettingsDialog(dlg, table);
    EXPECT_EQ(Field(dlg, 274)->text(), "1");
    Type(dlg, 274, "0");
    Press(dlg, 133);
    EXPECT_FALSE(app.bFlag);
}

TEST_F(SettingsDialogTest, OkWritesBackAndCloses)
{
    Type(dlg, 123, "-4.25e1");
    Press(dlg, 1);
    EXPECT_EQ(app.dLo, -42.5);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(SettingsDialogTest, CancelDiscardsWhatWasTypedSinceTheLastUpdate)
{
    Type(dlg, 122, "90");
    Press(dlg, 133);
    Type(dlg, 122, "95");
    Type(dlg, 128, "1");
    Press(dlg, 134);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(app.dHi, 90.0) << "the Update before Cancel stays in force";
    EXPECT_EQ(app.dRamp, 10.0);
}

TEST_F(SettingsDialogTest, EscapeAndCloseBoxCancelEnterIsOk)
{
    Type(dlg, 122, "91");
    QTest::keyClick(Field(dlg, 122), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(app.dHi, 85.0);

    OpenSettingsDialog(dlg, table);
    Type(dlg, 122, "92");
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(app.dHi, 85.0);

    OpenSettingsDialog(dlg, table);
    Type(dlg, 122, "93");
    QTest::keyClick(Field(dlg, 122), Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(app.dHi, 93.0);
}

TEST_F(SettingsDialogTest, UntouchedUpdateIsBitwiseEqual)
{
    app.dHi = 1.0 / 3.0;
    app.dLo = -0.0;
    app.dRamp = 5e-324;
    app.dTol = 0.1 + 0.2;
    const DemoApp before = app;
    Reopen();
    Press(dlg, 133);
    Press(dlg, 133);
    EXPECT_EQ(Bits(app.dHi), Bits(before.dHi));
    EXPECT_EQ(Bits(app.dLo), Bits(before.dLo));
    EXPECT_EQ(Bits(app.dRamp), Bits(before.dRamp));
    EXPECT_EQ(Bits(app.dTol), Bits(before.dTol));
    EXPECT_EQ(app.nHorizon, before.nHorizon);
    EXPECT_EQ(app.bFlag, before.bFlag);
}

// A field that does not hold a number, third in exchange order: one message naming it, focus
// on it; the two fields before it are taken, it and the later ones keep their values; OK
// leaves the dialog open.
TEST_F(SettingsDialogTest, NonNumberStopsTheExchangeAtItsField)
{
    for (const char* bad : {"abc", "nan", "inf", "1e999", "", "1,5"}) {
        SCOPED_TRACE(bad);
        app = DemoApp{};
        Reopen();
        Messages().clear();
        Type(dlg, 122, "80");
        Type(dlg, 123, "25");
        Type(dlg, 128, bad);
        Type(dlg, 135, "7");
        Type(dlg, 144, "2");
        for (int button : {133, 1}) {
            Messages().clear();
            Press(dlg, button);
            ASSERT_EQ(Messages().size(), 1u);
            const std::string hint = std::string(bad) == "1,5" ? " Please use a point for the decimal point (\"1.5\")." : "";
            EXPECT_EQ(Messages()[0], "Please enter a number from 0 to 1000 for \"Ramp\"." + hint);
            EXPECT_EQ(dlg->focusWidget(), Field(dlg, 128));
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(app.dHi, 80.0);
            EXPECT_EQ(app.dLo, 25.0);
            EXPECT_EQ(app.dRamp, 10.0);
            EXPECT_EQ(Bits(app.dTol), Bits(0.1 + 0.2));
            EXPECT_EQ(app.nHorizon, 1);
        }
        EXPECT_EQ(Field(dlg, 128)->text(), QString(bad)) << "the text stays for the user to mend";
    }
    Type(dlg, 128, "3");
    Press(dlg, 1);
    EXPECT_TRUE(Messages().size() == 1u);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(app.dRamp, 3.0);
    EXPECT_EQ(app.dTol, 7.0);
}

TEST_F(SettingsDialogTest, WholeNumberFieldRefusesFractions)
{
    Type(dlg, 144, "2.5");
    Press(dlg, 133);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Please enter a whole number from 1 to 100 for \"Horizon\".");
    EXPECT_EQ(app.nHorizon, 1);
}

// A number outside its field's range is refused as a non-number is: one message naming the
// field and its range, the value kept, the fields after it untouched, OK leaving the dialog up;
// pressed again without retyping, it is refused again. The ends themselves are taken.
TEST_F(SettingsDialogTest, NumberOutsideTheFieldsRangeIsRefused)
{
    struct Case {
        int id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {128, "-5", "Please enter a number from 0 to 1000 for \"Ramp\"."},
        {128, "1000.5", "Please enter a number from 0 to 1000 for \"Ramp\"."},
        {128, "1e308", "Please enter a number from 0 to 1000 for \"Ramp\"."},
        {122, "-1e6", "Please enter a number from -1000 to 1100 for \"High limit\"."},
        {122, "1e30", "Please enter a number from -1000 to 1100 for \"High limit\"."},
        {144, "0", "Please enter a whole number from 1 to 100 for \"Horizon\"."},
        {144, "101", "Please enter a whole number from 1 to 100 for \"Horizon\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const DemoApp before = app;
        Messages().clear();
        Type(dlg, c.id, c.typed);
        Type(dlg, 274, "1");   // read after every case's field
        Press(dlg, 1);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], c.message);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(app.dHi, before.dHi);
        EXPECT_EQ(app.dRamp, before.dRamp);
        EXPECT_EQ(app.nHorizon, before.nHorizon);
        EXPECT_FALSE(app.bFlag);
        Press(dlg, 133);
        ASSERT_EQ(Messages().size(), 2u) << "refused again when pressed again";
        EXPECT_EQ(app.dRamp, before.dRamp);
        EXPECT_EQ(app.dHi, before.dHi);
        Press(dlg, 134);
        OpenSettingsDialog(dlg, table);
    }
    Messages().clear();
    Type(dlg, 128, "0");
    Type(dlg, 122, "1100");
    Type(dlg, 144, "100");
    Press(dlg, 133);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.dRamp, 0.0);
    EXPECT_EQ(app.dHi, 1100.0);
    EXPECT_EQ(app.nHorizon, 100);
}

// A sample period field: 0 (which would stop the program's clock) and anything below a second
// are refused with the period's range named; the ends themselves are taken.
TEST(SettingsPeriodField, ZeroIsRefusedAndTheEndsAreTaken)
{
    App();
    Messages().clear();
    SetDialogMessageHandler(Record);
    double period = 5.0;
    SettingsTable t;
    t.cx = 200;
    t.cy = 100;
    t.buttons = {140, 9};
    t.fields = {{214, {20, 20, 40, 14}, &period, "Interval [s]:", range::kPeriod}};
    CSettingsDialog* dlg = nullptr;
    OpenSettingsDialog(dlg, t);
    for (const char* typed : {"0", "0.0", "0.5", "1e-300", "86401"}) {
        SCOPED_TRACE(typed);
        Messages().clear();
        Type(dlg, 214, typed);
        Press(dlg, IDC_SETTINGS_UPDATE);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], "Please enter a number from 1 to 86400 for \"Interval [s]:\".");
        EXPECT_EQ(period, 5.0);
    }
    for (double end : {1.0, 86400.0}) {
        Messages().clear();
        Type(dlg, 214, QString::number(end, 'g', 17));
        Press(dlg, IDC_SETTINGS_UPDATE);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(period, end);
    }
    DestroySettingsDialog(dlg);
    SetDialogMessageHandler(nullptr);
}

// A value outside its range that the field was given (put there by the program) comes back as
// it was when the user does not touch it.
TEST_F(SettingsDialogTest, UntouchedValueOutsideTheRangeIsGivenBack)
{
    DestroySettingsDialog(dlg);
    app.dRamp = 5000.0;
    OpenSettingsDialog(dlg, table);
    Type(dlg, 135, "7");
    Press(dlg, 133);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.dRamp, 5000.0);
    EXPECT_EQ(app.dTol, 7.0);
}

// A group that must have a positive sum is refused as a whole when its typed values sum to 0:
// one message naming its fields, the group keeps its values, the other fields are taken.
TEST_F(SettingsDialogTest, GroupWithoutAPositiveSumIsRefused)
{
    table.positiveSums = {{{128, 135}}};
    DestroySettingsDialog(dlg);
    OpenSettingsDialog(dlg, table);
    Type(dlg, 128, "0");
    Type(dlg, 135, "0");
    Type(dlg, 122, "90");
    Press(dlg, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Please enter numbers whose sum is above 0 for \"Ramp\" and \"Tolerance\".");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(app.dRamp, 10.0);
    EXPECT_EQ(Bits(app.dTol), Bits(0.1 + 0.2));
    EXPECT_EQ(app.dHi, 90.0);

    Messages().clear();
    Type(dlg, 135, "0.5");
    Press(dlg, 133);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app.dRamp, 0.0);
    EXPECT_EQ(app.dTol, 0.5);
}

// The field's background as drawn: inside the frame, right of the text.
std::string Drawn(QLineEdit* field)
{
    return field->grab().toImage().pixelColor(field->width() - 3, 3).name().toStdString();
}

double ValueOf(const SettingsField& f)
{
    return std::visit([](auto* p) { return static_cast<double>(*p); }, f.value);
}

// What the application holds, seen from a message box's loop.
std::function<void()>& WhileMessageOpen()
{
    static std::function<void()> f;
    return f;
}
void RecordWithTheMessageOpen(const char* text)
{
    Record(text);
    if (WhileMessageOpen()) WhileMessageOpen()();
}

// A group refused by its sum, alone or beside a refusal of a later field: every box then shows
// either what the application holds, or, held and tinted, what was typed and not taken. The
// group keeps its values, whatever the order its members were typed in; the fields read
// outside the group are taken, and in the application before the message. Mended, one Update
// takes everything typed.
TEST_F(SettingsDialogTest, ARefusedGroupShowsWhatWasTypedHeld)
{
    using Typed = std::vector<std::pair<int, const char*>>;
    const struct {
        const char* name;
        double ramp, tol;                      // the application's when the dialog opens
        std::optional<double> rampMeanwhile;   // set behind the open dialog
        Typed typed;
        const char* message;
        std::set<int> held;                    // typed and not taken
        Typed mend;                            // typed then: Update takes everything
    } cases[] = {
        {"both typed 0, a field before and one after the group",
         10.0, 0.5, {}, {{122, "90"}, {135, "0"}, {128, "0"}, {144, "3"}},
         "Please enter numbers whose sum is above 0 for \"Ramp\" and \"Tolerance\".", {128, 135}, {{128, "2"}}},
        {"one typed, the other already 0",
         0.0, 0.5, {}, {{135, "0"}},
         "Please enter numbers whose sum is above 0 for \"Ramp\" and \"Tolerance\".", {135}, {{135, "0.25"}}},
        {"one typed back to its own value, the other typed 0",
         0.0, 0.5, {}, {{128, "0"}, {135, "0"}},
         "Please enter numbers whose sum is above 0 for \"Ramp\" and \"Tolerance\".", {128, 135}, {{135, "0.25"}}},
        {"the application moved the other behind the dialog",
         0.0, 0.5, 4.0, {{135, "0"}},
         "Please enter numbers whose sum is above 0 for \"Ramp\" and \"Tolerance\".", {135}, {{135, "1"}}},
        {"a field after the group refused by its range",
         10.0, 0.0, {}, {{128, "0"}, {144, "0"}},
         "Please enter a whole number from 1 to 100 for \"Horizon\".", {128, 144}, {{144, "2"}, {135, "1"}}},
    };
    table.positiveSums = {{{128, 135}}};
    SetDialogMessageHandler(RecordWithTheMessageOpen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroySettingsDialog(dlg);
        app = DemoApp{};
        app.dRamp = c.ramp;
        app.dTol = c.tol;
        OpenSettingsDialog(dlg, table);
        if (c.rampMeanwhile) app.dRamp = *c.rampMeanwhile;
        const std::string live = Drawn(Field(dlg, 122));
        std::map<int, double> before;
        for (const SettingsField& f : table.fields) before[f.id] = ValueOf(f);
        std::map<int, QString> typed;
        for (const auto& [id, text] : c.typed) {
            Type(dlg, id, text);
            typed[id] = text;
        }
        DemoApp atMessage;
        WhileMessageOpen() = [&] { atMessage = app; };
        Messages().clear();
        Press(dlg, IDC_SETTINGS_UPDATE);
        WhileMessageOpen() = nullptr;
        ASSERT_EQ(Messages(), std::vector<std::string>{c.message});
        for (const SettingsField& f : table.fields) {
            SCOPED_TRACE(f.name);
            NumberEdit* edit = dlg->Edit(f.id);
            if (c.held.count(f.id)) {
                EXPECT_EQ(edit->text(), typed[f.id]);
                EXPECT_TRUE(edit->IsHeld());
                EXPECT_TRUE(edit->property("held").toBool());
                EXPECT_NE(Drawn(edit), live) << "tinted";
                EXPECT_EQ(ValueOf(f), before[f.id]) << "not taken";
            } else {
                const double shown = edit->text().toDouble();
                EXPECT_NEAR(shown, ValueOf(f), 1e-12 * std::abs(ValueOf(f))) << edit->text().toStdString();
                EXPECT_FALSE(edit->IsHeld());
                EXPECT_EQ(Drawn(edit), live) << "not tinted";
                EXPECT_EQ(ValueOf(f), typed.count(f.id) ? typed[f.id].toDouble() : before[f.id]) << "taken";
            }
        }
        EXPECT_EQ(atMessage.dHi, app.dHi) << "taken before the message";
        EXPECT_EQ(atMessage.nHorizon, app.nHorizon);
        EXPECT_EQ(atMessage.dRamp, app.dRamp);
        EXPECT_EQ(atMessage.dTol, app.dTol);

        Messages().clear();
        for (const auto& [id, text] : c.mend) {
            Type(dlg, id, text);
            typed[id] = text;
        }
        Press(dlg, IDC_SETTINGS_UPDATE);
        EXPECT_TRUE(Messages().empty());
        for (const SettingsField& f : table.fields) {
            SCOPED_TRACE(f.name);
            EXPECT_FALSE(dlg->Edit(f.id)->IsHeld());
            EXPECT_EQ(ValueOf(f), typed.count(f.id) ? typed[f.id].toDouble() : before[f.id]);
        }
    }
    SetDialogMessageHandler(Record);
}

// A box typed and taken by an earlier Update is the application's value now: a later refusal
// of its group leaves it so, untinted, and holds only what that Update read from typing.
TEST_F(SettingsDialogTest, ARefusedGroupLeavesWhatAnEarlierUpdateTookAlone)
{
    table.positiveSums = {{{128, 135}}};
    DestroySettingsDialog(dlg);
    app.dRamp = 10.0;
    app.dTol = 0.5;
    OpenSettingsDialog(dlg, table);
    Type(dlg, 128, "0");
    Press(dlg, 133);
    ASSERT_TRUE(Messages().empty());
    ASSERT_EQ(app.dRamp, 0.0);
    Type(dlg, 135, "0");
    Press(dlg, 133);
    ASSERT_EQ(Messages().size(), 1u);
    auto* ramp = static_cast<NumberEdit*>(Field(dlg, 128));
    auto* tol = static_cast<NumberEdit*>(Field(dlg, 135));
    EXPECT_FALSE(ramp->IsHeld()) << "taken before: the application's value";
    EXPECT_EQ(ramp->text(), "0");
    EXPECT_TRUE(tol->IsHeld()) << "typed and refused";
    EXPECT_EQ(tol->text(), "0");
    EXPECT_EQ(app.dRamp, 0.0);
    EXPECT_EQ(app.dTol, 0.5);
}

TEST_F(SettingsDialogTest, OneDialogPerApplication)
{
    CSettingsDialog* first = dlg;
    Type(dlg, 122, "77");
    OpenSettingsDialog(dlg, table);
    OpenSettingsDialog(dlg, table);
    EXPECT_EQ(dlg, first) << "a press while shown raises the same dialog";
    EXPECT_EQ(Field(dlg, 122)->text(), "77") << "and keeps what the user typed";

    Press(dlg, 134);
    app.dHi = 60.0;   // changed meanwhile, as by RESET or another dialog
    app.nHorizon = 2;
    OpenSettingsDialog(dlg, table);
    EXPECT_EQ(dlg, first);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Field(dlg, 122)->text(), "60") << "reopened after Cancel: refilled";
    EXPECT_EQ(Field(dlg, 144)->text(), "2");

    Type(dlg, 123, "30");
    Press(dlg, 1);
    app.dLo = 31.0;
    OpenSettingsDialog(dlg, table);
    EXPECT_EQ(Field(dlg, 123)->text(), "31") << "reopened after OK: refilled";
    int dialogs = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<CSettingsDialog*>(w)) ++dialogs;
    EXPECT_EQ(dialogs, 1);
}

TEST_F(SettingsDialogTest, DestroyDeletesTheWindow)
{
    QPointer<QWidget> window(dlg);
    DestroySettingsDialog(dlg);
    EXPECT_EQ(dlg, nullptr);
    EXPECT_TRUE(window.isNull());
    DestroySettingsDialog(dlg);   // twice: nothing
    OpenSettingsDialog(dlg, table);
    EXPECT_NE(dlg, nullptr);
}

// The end of the event loop takes every settings dialog with it, while the window system is
// whole, and clears the pointers that kept them; destroying one afterwards does nothing.
TEST_F(SettingsDialogTest, EndOfTheEventLoopReleasesEveryDialog)
{
    CSettingsDialog* other = nullptr;
    OpenSettingsDialog(other, table);
    Press(other, 134);   // hidden, but still made
    QPointer<QWidget> first(dlg), second(other);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(dlg, nullptr);
    EXPECT_EQ(other, nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    DestroySettingsDialog(other);
    OpenSettingsDialog(dlg, table);   // a new one is made and kept as before
    EXPECT_NE(dlg, nullptr);
}

TEST_F(SettingsDialogTest, ControlsAreNamedByTheirIds)
{
    for (const SettingsField& f : table.fields) EXPECT_NE(dlg->Edit(f.id), nullptr) << f.id;
    for (int id : {1, 133, 134}) EXPECT_NE(Button(dlg, id), nullptr) << id;
    EXPECT_EQ(dlg->Control(999), nullptr);
}

// Narrow fields (element dialogs, model view) show 6 significant digits; an untouched field
// still gives back the full value, a retyped one what was typed.
TEST(NumberEditTest, NarrowFieldRoundTripsUntouched)
{
    App();
    QWidget parent;
    NumberEdit edit(&parent, 151);
    edit.SetDigits(6);
    const double v = 2.0 / 3.0;
    edit.ShowNumber(v);
    EXPECT_EQ(edit.text(), "0.666667");
    double back = 0.0;
    ASSERT_TRUE(edit.ReadNumber(&back));
    EXPECT_EQ(Bits(back), Bits(v));
    edit.setText("0.5");
    EXPECT_TRUE(edit.IsEdited());
    ASSERT_TRUE(edit.ReadNumber(&back));
    EXPECT_EQ(back, 0.5);
    EXPECT_FALSE(edit.IsEdited());
    edit.setText("0.666667");
    ASSERT_TRUE(edit.ReadNumber(&back));
    EXPECT_EQ(back, 0.666667);
}

// An empty field is not a number, whether the user cleared it or it was never given a value:
// it does not read, and the value it would have gone to keeps what it held.
TEST(NumberEditTest, EmptyFieldDoesNotRead)
{
    App();
    QWidget parent;
    NumberEdit never(&parent, 151), cleared(&parent, 152), blanks(&parent, 153);
    cleared.ShowNumber(5.25);
    cleared.clear();
    blanks.ShowInteger(3);
    blanks.setText("  ");
    for (NumberEdit* e : {&never, &cleared, &blanks}) {
        double v = 7.5;
        int n = 9;
        EXPECT_FALSE(e->ReadNumber(&v)) << e->objectName().toStdString();
        EXPECT_FALSE(e->ReadInteger(&n)) << e->objectName().toStdString();
        EXPECT_EQ(v, 7.5);
        EXPECT_EQ(n, 9);
    }
}

TEST(NumberEditTest, DigitsOnlyBoxTakesNoSign)
{
    App();
    QWidget parent;
    NumberEdit edit(&parent, 233);
    edit.SetDigitsOnly();
    edit.ShowInteger(1);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, "-3x7");
    EXPECT_EQ(edit.text(), "37");
}

// A settings field shows every value whole in its 40 units, as the most digits that fit, and
// gives back the very value untouched; scaled down to a small screen it fits them again.
TEST_F(SettingsDialogTest, FieldsShowNumbersWholeAtEveryScale)
{
    NumberEdit* edit = dlg->Edit(122);
    for (double v : field_fit::WideValues()) field_fit::ExpectShowsFitted(edit, v, field_fit::DigitsOwed(v, 2));
    // A field made narrower, or given a larger font, fits the number it shows again, which
    // still reads back to the bit.
    const QRect place = edit->geometry();
    const QFont font = edit->font();
    for (int change = 0; change < 2; ++change) {
        edit->ShowNumber(-4.93355e-14);
        const QString before = edit->text();
        if (change == 0) {
            edit->resize(edit->width() * 2 / 3, edit->height());
        } else {
            QFont f = edit->font();
            f.setPixelSize(f.pixelSize() * 3 / 2);
            edit->setFont(f);
        }
        EXPECT_TRUE(field_fit::ShowsWholeText(edit)) << edit->text().toStdString();
        EXPECT_LT(edit->text().size(), before.size()) << change << ": " << edit->text().toStdString();
        double back = 0.0;
        ASSERT_TRUE(edit->ReadNumber(&back));
        EXPECT_EQ(back, -4.93355e-14);
        edit->setGeometry(place);
        edit->setFont(font);
    }
    // The dialog scaled down to a small screen (places, sizes and fonts).
    dlg->FitInto(QRect(0, 0, 400, 330));
    ASSERT_LT(dlg->Scale(), 0.75);
    for (double v : field_fit::WideValues()) field_fit::ExpectShowsFitted(edit, v, 1);
    // What the user typed is never refitted.
    Type(dlg, 128, "1.23456789012345678");
    dlg->FitInto(QRect(0, 0, 300, 250));
    EXPECT_EQ(Field(dlg, 128)->text(), "1.23456789012345678");
}

// A comma where a decimal point would make a number: the message says to use a point. Texts
// that a point would not mend, and whole-number fields, get the plain message.
TEST_F(SettingsDialogTest, CommaForADecimalPointIsNamedInTheMessage)
{
    const struct {
        int id;
        const char* typed;
        const char* message;
    } cases[] = {
        {128, "1,5", "Please enter a number from 0 to 1000 for \"Ramp\". Please use a point for the decimal point (\"1.5\")."},
        {128, " -2,5e3 ", "Please enter a number from 0 to 1000 for \"Ramp\". Please use a point for the decimal point (\"-2.5e3\")."},
        {128, "1,5,2", "Please enter a number from 0 to 1000 for \"Ramp\"."},
        {128, "1.5,", "Please enter a number from 0 to 1000 for \"Ramp\"."},
        {128, "abc", "Please enter a number from 0 to 1000 for \"Ramp\"."},
        {144, "2,0", "Please enter a whole number from 1 to 100 for \"Horizon\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Messages().clear();
        Type(dlg, c.id, c.typed);
        Press(dlg, 133);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], c.message);
        EXPECT_EQ(app.dRamp, 10.0);
        Reopen();
    }
    EXPECT_EQ(RefusalMessage("x", NumberRange{}, false, "3,25"),
              "Please enter a number for \"x\". Please use a point for the decimal point (\"3.25\").");
    EXPECT_EQ(RefusalMessage("x", NumberRange{}, true, "3,25"), "Please enter a whole number for \"x\".");
}

// The act table in a SETTINGS dialog over its picture, with a frame and labels: the program's
// writes (the dialog shown afresh writes every field) change nothing the user did, and the click
// that brings the window back lets nothing go wherever it lands.
TEST_F(SettingsDialogTest, ARefreshBetweenAnyTwoActsChangesNothingTheUserDid)
{
    DestroySettingsDialog(dlg);
    table = DemoTable(app, ":/dialogs/DMC_Settings.wmf");
    table.frames = {{"Limits", {250, 90, 100, 60}}};
    OpenSettingsDialog(dlg, table);
    QLineEdit* field = Field(dlg, 122);
    user_acts::Twin twin(field);
    const auto refresh = [&] { dlg->UpdateData(false); };
    using enum user_acts::Spot;
    for (const QString& key : {QStringLiteral("2"), QString()})
        for (const user_acts::Sequence& s : user_acts::Sequences({kEmpty, kPicture, kLabel, kFrame})) {
            SCOPED_TRACE(s.name + (key.isEmpty() ? ", no key" : ", then a key"));
            ASSERT_TRUE(take_hold::MakeActive(dlg));
            Button(dlg, 133)->setFocus();
            user_acts::Outcome out;
            ASSERT_NO_FATAL_FAILURE(user_acts::Run(field, twin, s, refresh, [&] { return app.dHi; }, &out, key));
            const double before = app.dHi;
            ASSERT_NO_FATAL_FAILURE(user_acts::PressUpdate(field, Button(dlg, 133), out, table.fields[0].range, Messages(),
                                                           [&](const user_acts::Outcome& taken) {
                                                               EXPECT_EQ(app.dHi, taken.typed ? taken.text.toDouble() : before);
                                                           }));
        }
}

}  // namespace

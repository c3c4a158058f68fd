// The exchange-dialog base as element dialogs use it: their own exchange over names, narrow
// values and show boxes, their own command ids, and the close box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QMessageBox>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <memory>
#include <QMoveEvent>
#include <QScreen>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/WindowPlacement.h"

#include "DialogFixture.h"
#include "FieldFit.h"
#include "TakeHold.h"
#include "UserActs.h"

using namespace dialog_fixture;
using namespace kestrel::dialogs;

namespace {

class RowDialog : public CExchangeDialog {
public:
    RowDialog() : CExchangeDialog(QStringLiteral("Tank"), 200, 80)
    {
        AddTextField(149, {5, 10, 60, 12}, false);
        AddNumberEdit(151, {70, 10, 25, 14})->SetDigits(6);
        AddCheck(257, {100, 12, 11, 10});
        AddNumberEdit(165, {70, 30, 25, 14})->SetDigits(6);
        AddCheck(232, {100, 32, 11, 10});
        // What a click may land on besides: a picture, a frame, a label, a greyed box and check box.
        AddPicture(QStringLiteral(":/dialogs/DMC_Settings.wmf"), {150, 2, 45, 20});
        AddFrame(QStringLiteral("Spare"), {115, 25, 80, 30});
        AddLabel(QStringLiteral("Area"), 5, 32);
        AddNumberEdit(170, {125, 36, 25, 14})->setEnabled(false);
        AddCheck(233, {160, 38, 11, 10})->setEnabled(false);
        AddNumberEdit(172, {70, 46, 25, 12})->setReadOnly(true);   // a result
        AddButton(IDOK, QStringLiteral("OK"), {10, 60, 50, 14}, true);
        AddButton(IDCANCEL, QStringLiteral("Cancel"), {70, 60, 50, 14});
        AddButton(261, QStringLiteral("Update"), {130, 60, 50, 14});
    }

    QString name = QStringLiteral("Level");
    double value[2] = {2.0 / 3.0, 1e-7};
    bool shown[2] = {false, true};
    double result = 28100.0;
    int updates = 0, cancels = 0, closes = 0;

    void OnCommand(int id) override
    {
        if (id == 261) {
            ++updates;
            UpdateData(true);
        } else {
            CExchangeDialog::OnCommand(id);
        }
    }
    void OnCancel() override
    {
        ++cancels;
        CExchangeDialog::OnCancel();
    }
    void OnClose() override
    {
        ++closes;
        CExchangeDialog::OnClose();
    }

protected:
    void DoDataExchange(DataExchange& dx) override
    {
        dx.Text(Control(149), name);
        const int valueIds[2] = {151, 165}, showIds[2] = {257, 232};
        for (int row = 0; row < 2; ++row) {
            dx.Number(Edit(valueIds[row]), value[row], row == 0 ? "Level" : "Area");
            dx.Check(qobject_cast<QCheckBox*>(Control(showIds[row])), shown[row]);
        }
        dx.Number(Edit(172), result, "FtotIN");
    }
};

class ExchangeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messages().clear();
        SetDialogMessageHandler(Record);
        dlg.UpdateData(false);
        dlg.show();
    }
    void TearDown() override { SetDialogMessageHandler(nullptr); }
    // The dialog active, the field's last digit selected by keys: the field held.
    void HoldTheLastDigit(NumberEdit* field)
    {
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        dlg.UpdateData(false);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_TRUE(field->IsHeld());
    }
    QApplication& app = App();   // before the dialog
    RowDialog dlg;
};

TEST_F(ExchangeDialogTest, ShowsNamesNarrowValuesAndBoxes)
{
    EXPECT_EQ(Field(&dlg, 149)->text(), "Level");
    EXPECT_TRUE(Field(&dlg, 149)->isReadOnly());
    // At most 6 digits, as many as the 25 units hold whole (the untouched field still gives
    // back the full value: OwnUpdateCommandReadsUntilTheBadField).
    EXPECT_EQ(Field(&dlg, 151)->text().toStdString(), "0.667");
    EXPECT_EQ(Field(&dlg, 165)->text().toStdString(), "1e-07");
    EXPECT_TRUE(field_fit::ShowsWholeText(Field(&dlg, 151)));
    EXPECT_TRUE(field_fit::ShowsWholeText(Field(&dlg, 165)));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg.Control(232))->isChecked());
}

TEST_F(ExchangeDialogTest, OwnUpdateCommandReadsUntilTheBadField)
{
    qobject_cast<QCheckBox*>(dlg.Control(257))->setChecked(true);
    Type(&dlg, 165, "abc");
    qobject_cast<QCheckBox*>(dlg.Control(232))->setChecked(false);
    Press(&dlg, 261);
    EXPECT_EQ(dlg.updates, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Please enter a number for \"Area\".");
    EXPECT_EQ(dlg.focusWidget(), Field(&dlg, 165)) << "the focus on the refused field";
    EXPECT_EQ(Field(&dlg, 165)->selectedText(), "abc") << "its text selected whole";
    EXPECT_EQ(dlg.value[0], 2.0 / 3.0) << "the untouched narrow field gives back the full value";
    EXPECT_TRUE(dlg.shown[0]) << "read before the bad field";
    EXPECT_EQ(dlg.value[1], 1e-7);
    EXPECT_TRUE(dlg.shown[1]) << "after the bad field: not read";
}

TEST_F(ExchangeDialogTest, CloseBoxCancelsOnce)
{
    Type(&dlg, 151, "5");
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.closes, 1);
    EXPECT_EQ(dlg.cancels, 1);
    EXPECT_EQ(dlg.value[0], 2.0 / 3.0);
}

TEST_F(ExchangeDialogTest, OkReadsAndHidesCancelButtonDoesNot)
{
    Type(&dlg, 151, "5");
    Press(&dlg, IDCANCEL);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.value[0], 2.0 / 3.0);
    dlg.show();
    Type(&dlg, 151, "6");
    Press(&dlg, IDOK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.value[0], 6.0);
}

// What the user selects stays the user's while the value moves and the window refreshes (as
// a plant's does every tick), also across working in another window and coming back: a field
// selected whole follows the value selected whole, one selected in part, or clicked into, is
// left as it is (also while the other window is active), and the key typed replaces the
// selection or goes in at the caret. A field that merely has the focus, or one the program
// selected, follows the value.
TEST_F(ExchangeDialogTest, ASelectionTheUserMadeSurvivesRefreshesAndTypingReplacesIt)
{
    using namespace take_hold;
    QLineEdit* field = Field(&dlg, 165);
    QWidget other;   // the page, or any other window
    other.setWindowTitle(QStringLiteral("other"));
    int tick = 0;
    const auto ticks = [&] {
        for (int k = 0; k < 3; ++k) {
            dlg.value[1] = 43.29086 - 0.01 * ++tick;   // a draining tank
            dlg.UpdateData(false);
        }
    };
    enum class After { kFollows, kFollowsSelectedWhole, kHeld };
    // The field as each case leaves it after ticks, against what the user left.
    const auto expectAfter = [&](After after, const QString& before, const QString& selected) {
        double shown = 0.0;
        ASSERT_TRUE(static_cast<NumberEdit*>(field)->ReadNumber(&shown));
        switch (after) {
        case After::kFollows:
            EXPECT_EQ(shown, dlg.value[1]) << "follows the value";
            EXPECT_FALSE(field->hasSelectedText());
            break;
        case After::kFollowsSelectedWhole:
            EXPECT_EQ(shown, dlg.value[1]) << "follows the value";
            EXPECT_EQ(field->selectedText(), field->text()) << "selected whole";
            break;
        case After::kHeld:
            EXPECT_EQ(field->text(), before) << "left as the user left it";
            EXPECT_EQ(field->selectedText(), selected);
            break;
        }
    };
    struct Case {
        std::string name;
        Hold how;
        bool leave;
        After after;
    };
    std::vector<Case> cases;
    for (const HoldCase& h : kSelectingHolds) {
        const After after = h.how == Hold::kPart ? After::kHeld : After::kFollowsSelectedWhole;
        cases.push_back({h.name, h.how, false, after});
        cases.push_back({std::string(h.name) + ", another window, back", h.how, true, after});
    }
    cases.push_back({"a click, no selection", Hold::kClickOnly, false, After::kHeld});
    cases.push_back({"a click, another window, back", Hold::kClickOnly, true, After::kHeld});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.show();
        ASSERT_TRUE(MakeActive(&dlg));
        dlg.value[1] = 43.29086;
        dlg.UpdateData(false);
        dlg.Control(IDOK)->setFocus();
        const QString before = field->text();
        ASSERT_TRUE(TakeHold(field, c.how));
        const QString selected = field->selectedText();
        const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        if (c.leave) {
            // Frozen or following while the other window is active, as when the user is back.
            ASSERT_TRUE(LeaveAndComeBack(field, &other, [&] {
                ticks();
                ASSERT_NE(QApplication::activeWindow(), &dlg);
                ASSERT_NO_FATAL_FAILURE(expectAfter(c.after, before, selected));
            }));
        }
        ticks();
        ASSERT_NO_FATAL_FAILURE(expectAfter(c.after, before, selected));
        const QString expected = c.after == After::kHeld ? before.left(start) + "4" + before.mid(start + selected.size())
                                                         : QStringLiteral("4");
        QTest::keyClicks(field, "4");
        dlg.value[1] = 43.0;
        dlg.UpdateData(false);
        EXPECT_EQ(field->text(), expected);
        Press(&dlg, 261);
        EXPECT_EQ(dlg.value[1], expected.toDouble()) << "what was typed, and only that";
        EXPECT_TRUE(Messages().empty());
    }
}

// Inside the frame, right of the text: the field's background as drawn.
QColor Background(QLineEdit* f) { return f->grab().toImage().pixelColor(f->width() - 3, 3); }

// Qt selects the field that had the focus when the dialog went off the screen, and gives it the
// focus again: neither is the user's, so the field follows the value. What was typed before the
// window left the screen is forgotten where the window is filled again before it shows (as every
// window shown again is): the field follows, untinted, and Update takes nothing.
TEST_F(ExchangeDialogTest, AFieldShownAgainFollowsTheValue)
{
    QLineEdit* field = Field(&dlg, 165);
    const QColor live = Background(field);
    const auto expectFollows = [&] {
        for (double v : {41.5, 40.25}) {
            dlg.value[1] = v;
            dlg.UpdateData(false);
            double shown = 0.0;
            ASSERT_TRUE(static_cast<NumberEdit*>(field)->ReadNumber(&shown));
            EXPECT_EQ(shown, v);
            EXPECT_FALSE(field->hasSelectedText());
            EXPECT_EQ(Background(field), live) << "not held";
        }
    };
    ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kPart));
    dlg.hide();
    dlg.show();
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    ASSERT_EQ(QApplication::focusWidget(), field);
    ASSERT_NO_FATAL_FAILURE(expectFollows());

    SCOPED_TRACE("typed, filled while off the screen");
    ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kPart));
    QTest::keyClicks(field, "5");
    dlg.hide();
    dlg.value[1] = 42.75;
    dlg.UpdateData(false);
    dlg.show();
    ASSERT_NO_FATAL_FAILURE(expectFollows());
    Press(&dlg, 261);
    EXPECT_EQ(dlg.value[1], 40.25) << "nothing taken";
    EXPECT_TRUE(Messages().empty());
}

// A read-only field (a result) always shows its value, however the user selects in it: it is
// never held nor tinted, and the next refresh shows the new value afresh, nothing selected (a
// selection made to copy is not a whole selection to keep). Its text changed behind its back (a
// row going out of use is cleared) tints it no more.
TEST_F(ExchangeDialogTest, AReadOnlyFieldFollowsWhateverIsSelected)
{
    QLineEdit* field = Field(&dlg, 165);
    auto* edit = static_cast<NumberEdit*>(field);
    field->setReadOnly(true);
    const QColor live = Background(field);
    std::vector<take_hold::HoldCase> ways(std::begin(take_hold::kSelectingHolds), std::end(take_hold::kSelectingHolds));
    ways.push_back({take_hold::Hold::kClickOnly, "a click"});
    for (const take_hold::HoldCase& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        dlg.value[1] = 43.25;
        dlg.UpdateData(false);
        dlg.Control(IDOK)->setFocus();
        ASSERT_TRUE(take_hold::TakeHold(field, way.how));
        // Tab gives it the focus, and so does a click or any selection the user leaves in it.
        ASSERT_EQ(QApplication::focusWidget(), field);
        EXPECT_FALSE(edit->IsHeld());
        EXPECT_EQ(Background(field), live) << "never tinted";
        const QString selected = field->selectedText();
        dlg.value[1] = 41.5;
        dlg.UpdateData(false);
        EXPECT_EQ(field->text(), "41.5");
        // The user's selection kept on the new number: whole stays whole; the last two of
        // "43.25" are the characters from the fourth on, of "41.5" its last.
        const QString kept = selected == "43.25" ? QStringLiteral("41.5") : selected.isEmpty() ? QString() : QStringLiteral("5");
        EXPECT_EQ(field->selectedText(), kept);
    }
    field->clear();
    EXPECT_EQ(Background(field), live) << "cleared: not tinted";
    dlg.value[1] = 40.25;
    dlg.UpdateData(false);
    EXPECT_EQ(field->text(), "40.25");
}

// The program's own write during an act of the user's is never the user's: a message box the act
// opens runs an event loop, in which the window is refreshed. A field that followed its value
// before the act (the focus the program's) follows it after, untinted.
TEST_F(ExchangeDialogTest, AWriteOfTheProgramsDuringAnActIsNotTheUsers)
{
    QLineEdit* field = Field(&dlg, 165);
    const QColor live = Background(field);
    static_cast<QPushButton*>(dlg.Control(IDOK))->setDefault(false);   // Enter stays in the field
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    field->setFocus();
    QObject::connect(field, &QLineEdit::returnPressed, &dlg, [&] {
        dlg.value[1] = 41.5;
        dlg.UpdateData(false);
    });
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(field->text(), "41.5") << "written during the act";
    EXPECT_FALSE(static_cast<NumberEdit*>(field)->IsHeld());
    EXPECT_EQ(Background(field), live) << "not tinted";
    dlg.value[1] = 40.25;
    dlg.UpdateData(false);
    EXPECT_EQ(field->text(), "40.25") << "follows";
}

// A held field is tinted, so that a number that no longer follows the value never passes for
// a live one; let go, it is as before. (The element windows tint through their own style
// sheet: ElementDialogTest.AHeldValueIsTintedAResultNever.)
TEST_F(ExchangeDialogTest, AHeldFieldIsTinted)
{
    const auto background = Background;
    QLineEdit* field = Field(&dlg, 165);
    const QColor live = background(field);
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kClickOnly));
    EXPECT_EQ(background(field), HeldTint()) << "held: tinted";
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(background(field), live) << "selected whole: live";
    QTest::keyClicks(field, "4");
    EXPECT_EQ(background(field), HeldTint()) << "typed: held";
    Press(&dlg, 261);
    EXPECT_EQ(background(field), live) << "read: let go";
}

// A field held only by a caret is not written by Enter or OK, and follows again after it.
TEST_F(ExchangeDialogTest, ACaretAloneIsNotWrittenByEnterOrOk)
{
    QLineEdit* field = Field(&dlg, 165);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Enter");
        dlg.show();
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        dlg.value[1] = 43.29086;
        dlg.UpdateData(false);
        ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kClickOnly));
        dlg.value[1] = 42.5;
        dlg.UpdateData(false);
        ASSERT_NE(field->text().toDouble(), 42.5) << "held";
        if (ok)
            Press(&dlg, IDOK);
        else
            QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(dlg.value[1], 42.5) << "nothing written";
        dlg.show();
        dlg.UpdateData(false);
        EXPECT_EQ(field->text().toDouble(), 42.5) << "follows";
        EXPECT_TRUE(Messages().empty());
    }
}

// A refresh between any two of the user's acts changes nothing the user did: each sequence of
// acts through real key and mouse events, the value moving and the dialog refreshed between
// every two acts, against a twin that nothing refreshes; then a key or none. Update takes
// exactly the field's text where the user typed, and nothing where the user did not; after it
// the field follows the value again.
TEST_F(ExchangeDialogTest, ARefreshBetweenAnyTwoActsChangesNothingTheUserDid)
{
    QLineEdit* field = Field(&dlg, 165);
    int tick = 0;
    const auto refresh = [&] {
        dlg.value[1] = 43.29086 - 0.01 * ++tick;
        dlg.UpdateData(false);
    };
    user_acts::Twin twin(field);
    using enum user_acts::Spot;
    std::vector<user_acts::Sequence> sequences = user_acts::Sequences({kEmpty, kPicture, kLabel, kFrame, kGreyedBox, kGreyedCheck, kResult});
    for (const user_acts::Sequence& s : user_acts::WindowManagerSequences()) sequences.push_back(s);
    for (const QString& key : {QStringLiteral("2"), QString()})
        for (const user_acts::Sequence& s : sequences) {
            SCOPED_TRACE(std::string(s.name) + (key.isEmpty() ? ", no key" : ", then a key"));
            ASSERT_TRUE(take_hold::MakeActive(&dlg));
            dlg.Control(IDOK)->setFocus();
            // Under X11 the middle button pastes this (what the user selected last, elsewhere).
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (clipboard->supportsSelection()) clipboard->setText(QStringLiteral("7"), QClipboard::Selection);
            user_acts::Outcome out;
            ASSERT_NO_FATAL_FAILURE(user_acts::Run(field, twin, s, refresh, [&] { return dlg.value[1]; }, &out, key));
            if (clipboard->supportsSelection() && std::string(s.name).find("middle press") != std::string::npos) {
                EXPECT_TRUE(out.typed) << "pasted";
            }
            const double before = dlg.value[1];
            ASSERT_NO_FATAL_FAILURE(user_acts::PressUpdate(field, Button(&dlg, 261), out, NumberRange{}, Messages(),
                                                           [&](const user_acts::Outcome& taken) {
                                                               EXPECT_EQ(dlg.value[1], taken.typed ? taken.text.toDouble() : before);
                                                           }));
            refresh();
            double shown = 0.0;
            EXPECT_FALSE(static_cast<NumberEdit*>(field)->IsHeld()) << "let go by the read";
            ASSERT_TRUE(static_cast<NumberEdit*>(field)->ReadNumber(&shown));
            EXPECT_EQ(shown, dlg.value[1]) << "follows again";
        }
}

// Moving away inside the window lets a held field go: a click on another field, on the
// window's empty spot or on a label; Tab; a read. Another window, a context menu, lets nothing go.
TEST_F(ExchangeDialogTest, MovingAwayInsideTheWindowLetsAHeldFieldGo)
{
    using namespace take_hold;
    QLineEdit* field = Field(&dlg, 165);
    auto* label = new QLabel(QStringLiteral("Area"), &dlg);
    label->setGeometry(2, 2, 30, 12);
    label->show();
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"a click on another field", [&] { QTest::mouseClick(Field(&dlg, 151), Qt::LeftButton); }},
        {"a click on an empty spot", [&] { QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(dlg.width() - 3, dlg.height() - 3)); }},
        {"a click on a label", [&] { QTest::mouseClick(label, Qt::LeftButton); }},
        {"Tab", [&] { QTest::keyClick(field, Qt::Key_Tab); }},
        {"Enter", [&] { QTest::keyClick(field, Qt::Key_Return); }},
    };
    for (const auto& [name, away] : ways) {
        SCOPED_TRACE(name);
        dlg.show();
        ASSERT_TRUE(MakeActive(&dlg));
        dlg.value[1] = 43.29086;
        dlg.UpdateData(false);
        ASSERT_TRUE(TakeHold(field, Hold::kPart));
        dlg.value[1] = 42.5;
        dlg.UpdateData(false);
        ASSERT_NE(field->text().toDouble(), 42.5) << "held";
        away();
        dlg.show();
        dlg.value[1] = 41.75;
        dlg.UpdateData(false);
        EXPECT_EQ(field->text().toDouble(), 41.75) << "let go: follows";
    }
}

// A click on a result takes the focus: the held field is let go, its selection gone, and what is
// typed next goes into no field. A selection made in it by mouse takes the focus too
// (TheCopyKeyCopiesWhatTheUserSeesSelected), and copying from its context menu works.
TEST_F(ExchangeDialogTest, AResultTakesTheFocusFromAClick)
{
    QLineEdit* field = Field(&dlg, 165);
    QLineEdit* result = Field(&dlg, 172);
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    const QString before = field->text();
    ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kPart));
    ASSERT_TRUE(static_cast<NumberEdit*>(field)->IsHeld());
    QTest::mouseClick(result, Qt::LeftButton, {}, result->rect().center());
    EXPECT_EQ(dlg.focusWidget(), result) << "the focus on the result";
    EXPECT_FALSE(static_cast<NumberEdit*>(field)->IsHeld()) << "a click elsewhere lets go";
    EXPECT_FALSE(field->hasSelectedText());
    QTest::keyClicks(dlg.focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(field->text(), before) << "the key went into no field";
    EXPECT_EQ(result->text(), "28100");

    // A drag across its number, then Copy from its menu.
    QTest::mousePress(result, Qt::LeftButton, {}, user_acts::LeftEnd(result));
    QMouseEvent move(QEvent::MouseMove, QPointF(user_acts::RightEnd(result)),
                     result->mapToGlobal(QPointF(user_acts::RightEnd(result))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(result, &move);
    QTest::mouseRelease(result, Qt::LeftButton, {}, user_acts::RightEnd(result));
    EXPECT_EQ(result->selectedText(), "28100") << "selected by mouse";
    EXPECT_EQ(dlg.focusWidget(), result);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, user_acts::Middle(result), result->mapToGlobal(user_acts::Middle(result)));
    QApplication::sendEvent(result, &menuEvent);
    QMenu* menu = user_acts::OpenMenu();
    ASSERT_NE(menu, nullptr);
    QAction* copy = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Copy")) || a->text().startsWith(QStringLiteral("Copy"))) copy = a;
    ASSERT_NE(copy, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "28100") << "copied";
}

// What a key acts on is what the user sees selected. A selection made in a result by mouse takes
// the focus from the field that had it once the button is up (the field let go, its selection
// gone): the copy key copies the result's number, and a key typed next goes into no field. A
// plain click on the result takes the focus as well, with nothing to copy.
TEST_F(ExchangeDialogTest, TheCopyKeyCopiesWhatTheUserSeesSelected)
{
    using enum user_acts::Act;
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    QLineEdit* result = Field(&dlg, 172);
    // In this order: no click lands where a double-click just was (a third click selects all).
    const struct {
        const char* name;
        std::vector<user_acts::Act> acts;   // on the result, the window's focus in the field
        bool selects;                       // a selection left in the result
        bool focus;                         // the result has the focus after
    } cases[] = {
        {"a drag across it", {kDragOnResult}, true, true},
        {"a double-click", {kDoubleClickOnResult}, true, true},
        {"a plain click", {kClickOnResult}, false, true},
        {"a drag across it, a plain click on it", {kDragOnResult, kClickOnResult}, false, true},
        {"the click that brings the window back", {kBackOnResult}, false, false},
    };
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        dlg.value[1] = 43.07;
        dlg.UpdateData(false);
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_EQ(field->selectedText(), "07");
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        for (user_acts::Act act : c.acts) ASSERT_TRUE(user_acts::Do(field, act, &other));
        EXPECT_EQ(dlg.focusWidget() == result, c.focus) << "the focus follows a click or a selection in the result";
        EXPECT_EQ(field->IsHeld(), !c.focus) << "let go, but by the click that brings the window back";

        // The keys reach the window's focus.
        QTest::keyClick(dlg.focusWidget(), Qt::Key_C, Qt::ControlModifier);
        const QString seen = c.selects ? result->selectedText() : field->selectedText();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), seen.isEmpty() ? QStringLiteral("before") : seen);
        if (c.selects) {
            EXPECT_EQ(seen, "28100");
            EXPECT_FALSE(field->hasSelectedText()) << "one selection shown";
        }
        QTest::keyClicks(dlg.focusWidget(), QStringLiteral("5"));
        EXPECT_EQ(field->text(), c.focus ? QStringLiteral("43.07") : QStringLiteral("43.5")) << "the key went to the focus";
        EXPECT_EQ(result->text(), "28100");
        Press(&dlg, 261);
        EXPECT_EQ(dlg.value[1], c.focus ? 43.07 : 43.5);
        EXPECT_TRUE(Messages().empty());
    }
}

// Copy from a field's context menu copies what the field showed when the menu opened, though
// its value moved on and the window was refreshed while the menu was open.
TEST_F(ExchangeDialogTest, CopyFromTheMenuCopiesWhatTheFieldShowedWhenItOpened)
{
    QLineEdit* field = Field(&dlg, 165);
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    dlg.value[1] = 43.25;
    dlg.UpdateData(false);
    ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kCtrlA));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, user_acts::Middle(field), field->mapToGlobal(user_acts::Middle(field)));
    QApplication::sendEvent(field, &menuEvent);
    QMenu* menu = user_acts::OpenMenu();
    ASSERT_NE(menu, nullptr);
    dlg.value[1] = 41.5;
    dlg.UpdateData(false);
    QAction* copy = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove('&').startsWith(QStringLiteral("Copy"))) copy = a;
    ASSERT_NE(copy, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "43.25");
}

// Each press is judged once, where it first arrives; a press the program sends (no time of its
// own, never spontaneous) is judged as a user's, and each one is judged: the first of two presses
// (the hold taken again by keys between them) lets the held field go, and so does the second.
// Only a press Qt passes on from a widget to its parent is not judged again.
TEST_F(ExchangeDialogTest, EveryPressIsJudgedOnceWhereItFirstArrives)
{
    QLineEdit* field = Field(&dlg, 165);
    auto* edit = static_cast<NumberEdit*>(field);
    // Takes presses and no focus, as a tool button may.
    auto* taker = new QPushButton(QStringLiteral("t"), &dlg);
    taker->setFocusPolicy(Qt::NoFocus);
    taker->setGeometry(4, dlg.height() - 30, 20, 20);
    taker->show();
    QLabel* label = nullptr;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (l->text() == "Area") label = l;
    ASSERT_NE(label, nullptr);
    const QPoint spot = user_acts::EmptySpot(&dlg);
    ASSERT_EQ(dlg.childAt(spot), nullptr);

    // A press at target's point p (in target's coordinates); spontaneous as the window system's,
    // else as the program sends it; time: the press's time (0: none). Returns the time it has after.
    struct Press {
        QWidget* target;
        QPoint p;
        bool spontaneous;
        quint64 time;
    };
    const auto send = [](const Press& press) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(press.p), press.target->mapToGlobal(QPointF(press.p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(press.time);
        if (press.spontaneous) {
            QSpontaneKeyEvent::setSpontaneous(&e);
            QApplication::instance()->notify(press.target, &e);   // as a test's presses arrive
        } else {
            QApplication::sendEvent(press.target, &e);
        }
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(press.p), press.target->mapToGlobal(QPointF(press.p)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(press.target, &up);
        return e.timestamp();
    };
    const QPoint onTaker = taker->rect().center(), onLabel = label->rect().center();
    const QPoint takerInDialog = taker->mapTo(&dlg, onTaker);
    // The second press as a function of the first's time after it arrived.
    struct Case {
        const char* name;
        Press first;
        std::function<Press(quint64)> second;
    };
    const std::vector<Case> cases = {
        {"two sent without a time at one empty spot", {&dlg, spot, false, 0}, [&](quint64) { return Press{&dlg, spot, false, 0}; }},
        {"two sent without a time on a label", {label, onLabel, false, 0}, [&](quint64) { return Press{label, onLabel, false, 0}; }},
        {"sent without a time on what takes it, then on its window there",
         {taker, onTaker, false, 0}, [&](quint64) { return Press{&dlg, takerInDialog, false, 0}; }},
        {"two the window system gives at one place and time, the second on the window",
         {taker, onTaker, true, 5000}, [&](quint64) { return Press{&dlg, takerInDialog, true, 5000}; }},
        {"one with the first's time, sent to a widget outside its line",
         {taker, onTaker, false, 0}, [&](quint64 t) { return Press{label, onLabel, false, t}; }},
        {"one with the first's time, sent to the same widget",
         {taker, onTaker, false, 0}, [&](quint64 t) { return Press{taker, onTaker, false, t}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        field->setFocus(Qt::OtherFocusReason);
        const auto hold = [&] {
            dlg.UpdateData(false);
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
            ASSERT_TRUE(edit->IsHeld());
        };
        ASSERT_NO_FATAL_FAILURE(hold());
        const quint64 time = send(c.first);
        EXPECT_FALSE(edit->IsHeld()) << "the first press lets go";
        ASSERT_NO_FATAL_FAILURE(hold());
        send(c.second(time));
        EXPECT_FALSE(edit->IsHeld()) << "the second press lets go";
        EXPECT_EQ(dlg.focusWidget(), field);
    }

    SCOPED_TRACE("passed on: the press the program sends on a label as the window comes back, judged once");
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    field->setFocus(Qt::OtherFocusReason);
    dlg.UpdateData(false);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(take_hold::MakeActive(&other));
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    send({label, onLabel, false, 0});
    EXPECT_TRUE(edit->IsHeld()) << "the come-back press, passed on to the window, lets nothing go";
}

// The click that brings a window back is told by the order of events: a press on the window
// while it is inactive is that click, and the activation it brings makes no later press one; a
// press after the user made the window active is, until any input in it. An activation the
// program makes (a window raised, a message box closed) excuses no press.
TEST_F(ExchangeDialogTest, TheClickThatBringsAWindowBackIsToldByTheOrderOfEvents)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    const QPoint spot = user_acts::EmptySpot(&dlg);
    const auto hold = [&] {
        ASSERT_NO_FATAL_FAILURE(HoldTheLastDigit(field));
        ASSERT_TRUE(take_hold::MakeActive(&other));
    };
    {
        SCOPED_TRACE("pressed while inactive, then activated");
        ASSERT_NO_FATAL_FAILURE(hold());
        user_acts::ClickAt(&dlg, spot);
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        EXPECT_TRUE(field->IsHeld()) << "the click that brought it back";
        user_acts::ClickAt(&dlg, spot);
        EXPECT_FALSE(field->IsHeld()) << "the next click is a click elsewhere";
    }
    {
        SCOPED_TRACE("activated, then pressed");
        ASSERT_NO_FATAL_FAILURE(hold());
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        user_acts::ClickAt(&dlg, spot);
        EXPECT_TRUE(field->IsHeld()) << "the click that brought it back";
        user_acts::ClickAt(&dlg, spot);
        EXPECT_FALSE(field->IsHeld()) << "the next click is a click elsewhere";
    }
    {
        SCOPED_TRACE("raised and activated by the program, then pressed");
        ASSERT_NO_FATAL_FAILURE(hold());
        dlg.raise();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        user_acts::ClickAt(&dlg, spot);
        EXPECT_FALSE(field->IsHeld()) << "the program's activation excuses no press";
    }
    {
        SCOPED_TRACE("the program's message box closed, the window active again, then pressed");
        ASSERT_NO_FATAL_FAILURE(hold());
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        ASSERT_TRUE(user_acts::Do(field, user_acts::Act::kBoxThenClick, &other));
        EXPECT_FALSE(field->IsHeld()) << "the activation the box handed back excuses no press";
    }
}

// A window manager may pass the focus on again before the program has handled a window's
// activation: the selection the user left in the window's focus field stays.
TEST_F(ExchangeDialogTest, AnActivationPassedOnAtOnceKeepsTheSelection)
{
    QLineEdit* field = Field(&dlg, 165);
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kPart));
    const QString selected = field->selectedText();
    ASSERT_FALSE(selected.isEmpty());
    ASSERT_TRUE(take_hold::MakeActive(&other));
    // The window's activation reaches it, and the focus is elsewhere again when the program
    // gets to handle what it posted.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(field, &activate);
    QCoreApplication::processEvents();
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    EXPECT_EQ(field->selectedText(), selected);
    EXPECT_TRUE(static_cast<NumberEdit*>(field)->IsHeld());
}

// An input method's composition holds the field it is under way in while it lasts, also one
// begun after a click elsewhere let the field go. It ends, and so does the hold it made, when it is cancelled, by Tab, and
// when the window leaves the screen. One sent to a result holds nothing: it follows.
TEST_F(ExchangeDialogTest, ACompositionHoldsWhileItLasts)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    auto* result = static_cast<NumberEdit*>(Field(&dlg, 172));
    const auto compose = [](QWidget* w) {
        QInputMethodEvent e(QStringLiteral("5"), {{QInputMethodEvent::Cursor, 1, 1, QVariant()}});
        QApplication::sendEvent(w, &e);
    };
    const auto follows = [&](NumberEdit* e, double& value) {
        value += 0.5;
        dlg.UpdateData(false);
        double shown = 0.0;
        return !e->IsHeld() && e->ReadNumber(&shown) && shown == value;
    };
    struct Case {
        const char* name;
        std::function<void()> end;   // after the composition began
        bool held;
    };
    const std::vector<Case> cases = {
        {"under way", [] {}, true},
        {"cancelled", [&] {
             QInputMethodEvent e;   // no text composed, none committed
             QApplication::sendEvent(field, &e);
         }, false},
        {"Tab", [&] { QTest::keyClick(field, Qt::Key_Tab); }, false},
        {"the window hidden and shown again", [&] {
             dlg.hide();
             dlg.show();
             ASSERT_TRUE(take_hold::MakeActive(&dlg));
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.show();
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        dlg.UpdateData(false);
        // The composition alone holds it: the caret the click put in is let go by a click elsewhere.
        QTest::mouseClick(field, Qt::LeftButton, {}, user_acts::RightEnd(field));
        user_acts::ClickAt(&dlg, user_acts::EmptySpot(&dlg));
        ASSERT_FALSE(field->IsHeld());
        compose(field);
        ASSERT_TRUE(field->IsHeld());
        c.end();
        EXPECT_EQ(field->IsHeld(), c.held);
        EXPECT_EQ(follows(field, dlg.value[1]), !c.held);
        QInputMethodEvent commit;
        commit.setCommitString(QString());
        QApplication::sendEvent(field, &commit);
        field->LetGo();
    }
    SCOPED_TRACE("sent to a result");
    QTest::mouseClick(result, Qt::LeftButton, {}, user_acts::RightEnd(result));
    compose(result);
    EXPECT_FALSE(result->IsHeld());
    EXPECT_TRUE(follows(result, dlg.result));
}

// A result whose value changes at every refresh keeps the selection the user made in it: a whole
// selection stays whole on each new number, so the copy key copies the number shown.
TEST_F(ExchangeDialogTest, ALiveResultKeepsTheUsersSelectionForTheCopyKey)
{
    using enum user_acts::Act;
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    QLineEdit* result = Field(&dlg, 172);
    const struct {
        const char* name;
        std::function<::testing::AssertionResult()> select;
    } ways[] = {
        {"a double-click", [&] { return user_acts::Do(field, kDoubleClickOnResult, nullptr); }},
        {"a drag across it", [&] { return user_acts::Do(field, kDragOnResult, nullptr); }},
        {"Tab into it", [&] { return take_hold::TakeHold(result, take_hold::Hold::kTab); }},
        {"Select All from its menu", [&] {
             QContextMenuEvent e(QContextMenuEvent::Mouse, user_acts::Middle(result), result->mapToGlobal(user_acts::Middle(result)));
             QApplication::sendEvent(result, &e);
             return user_acts::Do(result, kMenuSelectAll, nullptr);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        dlg.result = 38100.0;
        dlg.UpdateData(false);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(way.select());
        ASSERT_EQ(result->selectedText(), "38100");
        ASSERT_EQ(dlg.focusWidget(), result);
        for (const double next : {38107.0, 38099.0, 38112.0}) {
            dlg.result = next;
            dlg.UpdateData(false);
            ASSERT_EQ(result->text().toDouble(), next) << "follows";
            EXPECT_EQ(result->selectedText(), result->text()) << "selected whole on the new number";
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(dlg.focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "38112");
        result->deselect();
    }
}

// A live result keeps the user's selection on a number of another length (longer, shorter): a
// whole one stays whole, a part keeps its place (cut to the new number) and the caret its side
// of it, so that Shift and an arrow go on from where the user left them.
TEST_F(ExchangeDialogTest, ALiveResultsSelectionFollowsANumberOfAnotherLength)
{
    QLineEdit* result = Field(&dlg, 172);
    const auto select = [&](Qt::Key from, Qt::Key by) {
        if (auto a = take_hold::TakeHold(result, take_hold::Hold::kTab); !a) return a;
        QTest::keyClick(result, from);
        QTest::keyClick(result, by, Qt::ShiftModifier);
        QTest::keyClick(result, by, Qt::ShiftModifier);
        return ::testing::AssertionSuccess();
    };
    const struct {
        const char* name;
        Qt::Key from, by;   // where the caret starts, and the key Shift moves it with (none: Tab in, whole)
        bool caretAtStart;
    } cases[] = {
        {"whole (Tab in)", Qt::Key_unknown, Qt::Key_unknown, false},
        {"the last two digits, the caret before them", Qt::Key_End, Qt::Key_Left, true},
        {"the first two digits, the caret after them", Qt::Key_Home, Qt::Key_Right, false},
    };
    for (const auto& c : cases)
        for (const double next : {28100.0, 28.0}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(next);
            dlg.result = 281.0;
            dlg.UpdateData(false);
            if (c.from == Qt::Key_unknown) {
                ASSERT_TRUE(take_hold::TakeHold(result, take_hold::Hold::kTab));
                ASSERT_EQ(result->selectedText(), "281");
            } else {
                ASSERT_TRUE(select(c.from, c.by));
                ASSERT_EQ(result->selectedText().size(), 2);
            }
            const int start = result->selectionStart();
            dlg.result = next;
            dlg.UpdateData(false);
            ASSERT_EQ(result->text().toDouble(), next) << "follows";
            if (c.from == Qt::Key_unknown) {
                EXPECT_EQ(result->selectedText(), result->text()) << "whole on the new number";
                continue;
            }
            const int length = static_cast<int>(result->text().size());
            EXPECT_EQ(result->selectionStart(), std::min(start, length)) << "where it was";
            EXPECT_EQ(result->selectionEnd(), std::min(start + 2, length));
            EXPECT_EQ(result->cursorPosition(), c.caretAtStart ? result->selectionStart() : result->selectionEnd())
                << "the caret on its side";
        }
}

// The click that brings the window back on a result moves no focus in a process whose first
// number fields have had no input yet (as each test runs under ctest): every number field made
// watches the presses from the start, not only once the user has acted in one.
TEST_F(ExchangeDialogTest, TheComeBackClickOnAResultMovesNoFocusBeforeAnyTyping)
{
    QLineEdit* result = Field(&dlg, 172);
    QWidget* focus = dlg.Control(IDOK);
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    focus->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(take_hold::MakeActive(&other));
    QTest::mouseClick(&other, Qt::LeftButton, {}, other.rect().center());   // the user works there
    ASSERT_TRUE(take_hold::MakeActive(&dlg));   // the user's: the window manager activates before the press
    QTest::mouseClick(result, Qt::LeftButton, {}, user_acts::LeftEnd(result));
    EXPECT_TRUE(user_acts::FocusKept(&dlg, focus));
    QTest::mouseClick(result, Qt::LeftButton, {}, user_acts::RightEnd(result));
    EXPECT_EQ(dlg.focusWidget(), result) << "the next click takes the focus";
}

// A mark of the program's activation stands for its latest activation: a new one (a window raised
// again after an earlier raise arrived, the window a box hands back to after the box's own
// activation arrived) is kept by an "inactive" the window system reports before it arrives, and
// the click after it lets the held field go.
TEST_F(ExchangeDialogTest, AnEarlyInactiveKeepsTheProgramsNewActivation)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    const auto inactive = [] {
        QApplicationStateChangeEvent e(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &e);
    };
    const struct {
        const char* name;
        std::function<void()> activate;   // the field held, the window active
    } cases[] = {
        {"raised again after a raise arrived", [&] {
             ASSERT_TRUE(take_hold::MakeActive(&other));
             dlg.raise();
             dlg.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
             ASSERT_TRUE(take_hold::MakeActive(&other));   // no press: Alt+Tab
             dlg.raise();
             dlg.activateWindow();
             inactive();
         }},
        {"a box the program closes after its activation arrived", [&] {
             QMessageBox box(QMessageBox::Information, QStringLiteral("note"), QStringLiteral("note"), QMessageBox::Ok, &dlg);
             QTimer::singleShot(0, &box, [&] {
                 // Its activation arrived (the application's active window is the one activated last).
                 EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }));
                 box.accept();
                 inactive();
             });
             box.exec();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(HoldTheLastDigit(field));
        ASSERT_NO_FATAL_FAILURE(c.activate());
        ASSERT_TRUE(user_acts::HandedBack(&dlg));
        user_acts::ClickAt(&dlg, user_acts::EmptySpot(&dlg));
        EXPECT_FALSE(field->IsHeld()) << "the program's activation excuses no press";
    }
}

// The click that brings a window back, after an activation the program made and the user's
// leaving with no press (for another program, or another window of this one, the application
// active throughout), lets nothing go: Tab into a field, its last two digits selected by keys,
// the value moves on, and a key typed replaces the two digits.
TEST_F(ExchangeDialogTest, TheComeBackAfterAProgramsActivationKeepsTheSelection)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    const struct {
        const char* name;
        std::function<void()> before;   // after the program opened the dialog, before the selection
    } cases[] = {
        {"the dialog the program opened", [] {}},
        {"a message box closed before leaving", [&] {
             QMessageBox box(QMessageBox::Warning, QStringLiteral("refused"), QStringLiteral("refused"), QMessageBox::Ok, &dlg);
             QTimer::singleShot(0, &box, [&] {
                 EXPECT_TRUE(take_hold::MakeActive(&box));
                 QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
             });
             box.exec();
             if (!QTest::qWaitForWindowActive(&dlg, 1000)) {
                 EXPECT_TRUE(take_hold::MakeActive(&dlg));
             }
         }},
    };
    for (const auto& c : cases)
        for (const bool application : {true, false}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(application ? "the application left" : "another window of the program");
            // Opened from another window of the program (its button pressed there).
            other.show();
            ASSERT_TRUE(take_hold::MakeActive(&other));
            dlg.hide();
            dlg.value[1] = 43.07;
            dlg.UpdateData(false);
            dlg.show();
            ASSERT_TRUE(take_hold::MakeActive(&dlg));
            c.before();
            ASSERT_TRUE(take_hold::TakeHold(field, take_hold::Hold::kTab));
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
            ASSERT_EQ(field->selectedText(), "07");
            if (application) {
                ASSERT_TRUE(take_hold::LeaveTheApplication(&other));
            } else {
                ASSERT_TRUE(take_hold::MakeActive(&other));   // Alt+Tab: the application stays active
            }
            ASSERT_TRUE(take_hold::MakeActive(&dlg));   // the window manager activates before the press
            user_acts::ClickAt(&dlg, user_acts::EmptySpot(&dlg));
            dlg.value[1] = 43.08;
            dlg.UpdateData(false);
            EXPECT_EQ(field->selectedText(), "07");
            QTest::keyClicks(dlg.focusWidget(), QStringLiteral("5"));
            EXPECT_EQ(field->text(), "43.5");
            Press(&dlg, 261);
            EXPECT_EQ(dlg.value[1], 43.5);
            EXPECT_TRUE(Messages().empty());
        }
}

// The click that brings the window back lets nothing go, whatever happened while the user was
// away from it: the activation that brings it back is the user's.
TEST_F(ExchangeDialogTest, TheComeBackClickLetsNothingGoWhateverHappenedWhileAway)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    QWidget other, worked;
    other.setWindowTitle(QStringLiteral("other"));
    worked.setWindowTitle(QStringLiteral("worked in"));
    other.show();
    // The user works in another window of the program, then leaves the application with no
    // press; the program closes that window while the user is away.
    const auto workElsewhereLeaveAndClose = [&] {
        worked.show();
        ASSERT_TRUE(take_hold::MakeActive(&worked));
        QTest::mouseClick(&worked, Qt::LeftButton, {}, worked.rect().center());
        QApplication::setActiveWindow(nullptr);
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &inactive);
        worked.hide();
    };
    const struct {
        const char* name;
        std::function<void()> away;    // the field held, its window active
        std::function<void()> late;    // after the window manager activated the window again
    } cases[] = {
        {"the program closed the window worked in last", workElsewhereLeaveAndClose, [] {}},
        {"an activation reached a window the program had hidden", workElsewhereLeaveAndClose, [&] {
             QEvent activate(QEvent::WindowActivate);
             QApplication::sendEvent(&worked, &activate);
         }},
        {"the program raised the window already active", [&] {
             dlg.raise();
             ASSERT_TRUE(take_hold::LeaveTheApplication(&other));
         }, [] {}},
        {"a program's activation, a press in it, then the user in another window", [&] {
             ASSERT_TRUE(take_hold::MakeActive(&other));
             dlg.raise();
             dlg.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
             user_acts::ClickAt(&dlg, user_acts::EmptySpot(&dlg));
             ASSERT_FALSE(field->IsHeld()) << "the press after the program's activation lets go";
             QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
             ASSERT_TRUE(field->IsHeld());
             ASSERT_TRUE(take_hold::MakeActive(&other));
         }, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(HoldTheLastDigit(field));
        ASSERT_NO_FATAL_FAILURE(c.away());
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        c.late();
        user_acts::ClickAt(&dlg, user_acts::EmptySpot(&dlg));
        EXPECT_TRUE(field->IsHeld()) << "the click that brought the window back";
        user_acts::ClickAt(&dlg, user_acts::EmptySpot(&dlg));
        EXPECT_FALSE(field->IsHeld()) << "the next click is a click elsewhere";
    }
}

// A press on the window while it is inactive is the click that brings it back until the window
// is activated or a press is judged: after either, the window's next activation by the user
// makes the press after it the one that brings the window back.
TEST_F(ExchangeDialogTest, TheWindowPressedWhileInactiveIsForgottenAtAnActivationAndAtAJudgedPress)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    const QPoint spot = user_acts::EmptySpot(&dlg);
    const struct {
        const char* name;
        std::function<void()> then;   // after the press on the inactive window
    } cases[] = {
        {"its activation follows", [&] {
             ASSERT_TRUE(take_hold::MakeActive(&dlg));
             ASSERT_TRUE(field->IsHeld()) << "the press brought it back";
             ASSERT_TRUE(take_hold::MakeActive(&other));
         }},
        {"a press in another window follows", [&] { QTest::mouseClick(&other, Qt::LeftButton, {}, other.rect().center()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        dlg.UpdateData(false);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_TRUE(take_hold::MakeActive(&other));
        user_acts::ClickAt(&dlg, spot);
        ASSERT_NO_FATAL_FAILURE(c.then());
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        user_acts::ClickAt(&dlg, spot);
        EXPECT_TRUE(field->IsHeld()) << "the click that brought the window back";
    }
}

// Each press the program sends is a press of its own: one sent with the time of an earlier press
// of the program's is judged, not taken for a copy of the latest passed on to a parent.
TEST_F(ExchangeDialogTest, EachPressTheProgramSendsHasAStampOfItsOwn)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    auto* taker = new QPushButton(QStringLiteral("t"), &dlg);   // takes presses, no focus
    taker->setFocusPolicy(Qt::NoFocus);
    taker->setGeometry(4, dlg.height() - 30, 20, 20);
    taker->show();
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    const auto send = [](QWidget* target, QPoint p, quint64 time) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), target->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        e.setTimestamp(time);
        QApplication::sendEvent(target, &e);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(p), target->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(target, &up);
        return e.timestamp();
    };
    const auto hold = [&] {
        field->setFocus(Qt::OtherFocusReason);
        dlg.UpdateData(false);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_TRUE(field->IsHeld());
    };
    const QPoint onTaker = taker->rect().center();
    ASSERT_NO_FATAL_FAILURE(hold());
    const quint64 first = send(taker, onTaker, 0);
    ASSERT_NO_FATAL_FAILURE(hold());
    const quint64 second = send(taker, onTaker, 0);
    EXPECT_NE(first, second);
    ASSERT_NO_FATAL_FAILURE(hold());
    send(&dlg, taker->mapTo(&dlg, onTaker), first);
    EXPECT_FALSE(field->IsHeld()) << "a press with the first's time, after the second: judged";
}

// A field hidden while its context menu is open follows its value when shown again.
TEST_F(ExchangeDialogTest, AFieldHiddenWithItsMenuOpenFollowsWhenShownAgain)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    dlg.value[1] = 43.25;
    dlg.UpdateData(false);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, user_acts::Middle(field), field->mapToGlobal(user_acts::Middle(field)));
    QApplication::sendEvent(field, &menuEvent);
    QMenu* menu = user_acts::OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(field->IsHeld());
    field->hide();   // as a list's row is, its menu left open
    field->show();
    dlg.value[1] = 41.5;
    dlg.UpdateData(false);
    EXPECT_EQ(field->text(), "41.5") << "follows";
    EXPECT_FALSE(field->IsHeld());
    if (QMenu* open = user_acts::OpenMenu()) open->close();
}

// Mouse acts on a result, and on a tag (a read-only number that takes no focus): what gets the
// focus, and whether the field that had it is still held. The result of a window that is not
// active takes the focus by a selection made in it (the field deselected and let go), not by a
// press that brings the window back and leaves nothing selected; Select All from its menu takes
// it too. A tag takes none, also from a double-click that selects it.
TEST_F(ExchangeDialogTest, WhatAMouseActOnAResultOrATagDoesWithTheFocus)
{
    auto* field = static_cast<NumberEdit*>(Field(&dlg, 165));
    QLineEdit* result = Field(&dlg, 172);
    auto* tag = new NumberEdit(&dlg, 999);
    tag->setGeometry(2, 2, 40, 14);
    tag->ShowInteger(4);
    tag->setReadOnly(true);
    tag->setFocusPolicy(Qt::NoFocus);
    tag->show();
    ASSERT_EQ(dlg.childAt(tag->geometry().center()), tag);
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.show();
    const auto drag = [&](std::vector<QPoint> path) {
        QTest::mousePress(result, Qt::LeftButton, {}, path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            QMouseEvent e(QEvent::MouseMove, QPointF(path[i]), result->mapToGlobal(QPointF(path[i])), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(result, &e);
        }
        QTest::mouseRelease(result, Qt::LeftButton, {}, path.back());
    };
    const QPoint left = user_acts::LeftEnd(result), right = user_acts::RightEnd(result);
    const struct {
        const char* name;
        bool active;                 // the window active before the act
        std::function<void()> act;
        QWidget* focus;              // the window's focus after
    } cases[] = {
        {"a drag across a result, the window inactive", false, [&] { drag({left, right}); }, result},
        {"a drag across a result and back, the window inactive", false, [&] { drag({left, right, left}); }, field},
        {"Select All from a result's menu, the window inactive", false, [&] {
             QTest::mouseClick(result, Qt::RightButton, {}, user_acts::Middle(result));
             if (!user_acts::OpenMenu()) {
                 QContextMenuEvent e(QContextMenuEvent::Mouse, user_acts::Middle(result), result->mapToGlobal(user_acts::Middle(result)));
                 QApplication::sendEvent(result, &e);
             }
             ASSERT_TRUE(user_acts::Do(result, user_acts::Act::kMenuSelectAll, nullptr));
         }, result},
        {"a double-click on a tag", true, [&] {
             const QPoint at = tag->rect().center();
             QTest::mouseClick(tag, Qt::LeftButton, {}, at);
             QTest::mousePress(tag, Qt::LeftButton, {}, at);
             QTest::mouseDClick(tag, Qt::LeftButton, {}, at);
             QTest::mouseRelease(tag, Qt::LeftButton, {}, at);
             ASSERT_EQ(tag->selectedText(), "4");
         }, field},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        dlg.value[1] = 43.07;
        dlg.UpdateData(false);
        result->deselect();
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_TRUE(field->IsHeld());
        if (!c.active) {
            ASSERT_TRUE(take_hold::MakeActive(&other));
        }
        ASSERT_NO_FATAL_FAILURE(c.act());
        ASSERT_TRUE(take_hold::MakeActive(&dlg));
        EXPECT_EQ(dlg.focusWidget(), c.focus);
        if (c.focus == result) {
            EXPECT_FALSE(field->IsHeld()) << "the field the focus left is let go";
            EXPECT_FALSE(field->hasSelectedText()) << "one selection shown";
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            QTest::keyClick(dlg.focusWidget(), Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "28100");
        } else {
            EXPECT_EQ(field->IsHeld(), !c.active) << "held after the click that brought the window back only";
        }
    }
}

// A result shows the window's background, a field that takes typing the base colour, as Qt has
// read-only text: the user sees where keys will not go. The look follows the field's state.
TEST_F(ExchangeDialogTest, AResultLooksReadOnly)
{
    QLineEdit* typing = Field(&dlg, 151);
    QLineEdit* result = Field(&dlg, 172);
    const QColor window = dlg.palette().color(QPalette::Active, QPalette::Window);
    const QColor base = dlg.palette().color(QPalette::Active, QPalette::Base);
    ASSERT_NE(window, base);
    ASSERT_TRUE(take_hold::MakeActive(&dlg));
    EXPECT_EQ(Background(result), window);
    EXPECT_EQ(Background(typing), base);
    typing->setReadOnly(true);
    EXPECT_EQ(Background(typing), window) << "made read-only";
    typing->setReadOnly(false);
    EXPECT_EQ(Background(typing), base) << "typeable again";
}

// Placement under a window manager, which puts a frame (borders, a title bar) around the
// client area Qt places, on a screen whose taskbar leaves less than the screen available.
using kestrel::display::PlacementEnvironment;
using kestrel::display::SetPlacementEnvironment;

// A dialog as tall as the largest settings templates (590 x 834 pixels as laid out).
class TallDialog : public CExchangeDialog {
public:
    TallDialog() : CExchangeDialog(QStringLiteral("SETTINGS"), 393, 513)
    {
        AddNumberEdit(121, {9, 29, 40, 14});
        AddButton(IDOK, QStringLiteral("OK"), {330, 9, 50, 14}, true);
    }

protected:
    void DoDataExchange(DataExchange&) override {}
};

class Placement : public ::testing::Test {
protected:
    void TearDown() override { SetPlacementEnvironment(std::nullopt); }
    static QRect Outer(const QWidget& w, const QMargins& frame) { return w.geometry().marginsAdded(frame); }
    QApplication& app = App();
};

// Every window, its frame and title bar included, lies inside the available area: shown the
// first time (centred), dragged beyond the bottom right or above the top and shown again.
TEST_F(Placement, TheFrameLiesInsideTheAvailableArea)
{
    struct Case {
        const char* name;
        QMargins frame;
        QRect available;
    };
    const Case cases[] = {
        {"1366 x 768, taskbar below", {1, 20, 1, 1}, {0, 0, 1366, 738}},
        {"1366 x 768, taskbar above", {1, 20, 1, 1}, {0, 30, 1366, 738}},
        {"thick frame", {6, 30, 6, 6}, {0, 0, 1366, 738}},
        {"1920 x 1080, taskbar below", {4, 24, 4, 4}, {0, 0, 1920, 1040}},
        {"second screen", {1, 20, 1, 1}, {1366, 0, 1024, 738}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPlacementEnvironment(PlacementEnvironment{c.frame, c.available, {}, true});
        for (int kind = 0; kind < 2; ++kind) {
            std::unique_ptr<CExchangeDialog> dlg;
            if (kind == 0) dlg = std::make_unique<RowDialog>();
            else dlg = std::make_unique<TallDialog>();
            dlg->show();
            EXPECT_TRUE(c.available.contains(Outer(*dlg, c.frame))) << "first shown";
            // Centred: as much room left as right of the frame (to the pixel).
            const QRect outer = Outer(*dlg, c.frame);
            EXPECT_LE(std::abs((outer.left() - c.available.left()) - (c.available.right() - outer.right())), 1);
            for (const QPoint at : {QPoint(c.available.right(), c.available.bottom()), QPoint(c.available.left(), -500),
                                    QPoint(c.available.left() - 300, c.available.top())}) {
                dlg->hide();
                dlg->move(at);   // where the user left it, beyond the area
                dlg->show();
                EXPECT_TRUE(c.available.contains(Outer(*dlg, c.frame)))
                    << "shown again after " << at.x() << ", " << at.y() << ": client at " << dlg->x() << ", "
                    << dlg->geometry().y();
                EXPECT_GE(dlg->geometry().top() - c.frame.top(), c.available.top()) << "the title bar on the screen";
            }
            dlg->hide();
        }
    }
}

// A dialog taller than the area is scaled so that it fits with the frame the window manager
// gives, not a guess: as large as fits, no larger.
TEST_F(Placement, ATallDialogIsScaledToTheRealFrame)
{
    const QRect available(0, 0, 1366, 738);
    for (const QMargins frame : {QMargins(1, 20, 1, 1), QMargins(2, 46, 2, 12)}) {
        SetPlacementEnvironment(PlacementEnvironment{frame, available, {}, true});
        TallDialog dlg;
        dlg.show();
        EXPECT_LT(dlg.Scale(), 1.0);
        EXPECT_NEAR(dlg.height() + frame.top() + frame.bottom(), available.height(), 2);
        EXPECT_TRUE(available.contains(Outer(dlg, frame)));
    }
}

// Before the window manager has framed it Qt reports no frame: the allowance stands in, and the
// dialog is placed and scaled again once the real frame is known.
TEST_F(Placement, PlacedAgainWhenTheRealFrameArrives)
{
    const QRect available(0, 0, 1366, 738);
    SetPlacementEnvironment(PlacementEnvironment{{}, available, {}, false});
    TallDialog dlg;
    dlg.show();
    const QMargins allowance = kestrel::display::kFrameAllowance;
    EXPECT_TRUE(available.contains(Outer(dlg, allowance)));
    EXPECT_EQ(dlg.height() + allowance.top() + allowance.bottom(), available.height());

    const QMargins frame(1, 20, 1, 1);
    SetPlacementEnvironment(PlacementEnvironment{frame, available, {}, true});
    QMoveEvent framed(dlg.pos(), dlg.pos());   // what the window manager's framing sends
    QCoreApplication::sendEvent(&dlg, &framed);
    QCoreApplication::processEvents();
    EXPECT_NEAR(dlg.height() + frame.top() + frame.bottom(), available.height(), 2) << "the room the guess took back";
    EXPECT_TRUE(available.contains(Outer(dlg, frame)));
}

// A taskbar that starts (or grows) while a dialog is on the screen leaves it less room: the
// dialog is placed again inside the smaller area, moved up (and scaled down where it is taller
// than the area): a tall one that filled the screen, a short one the user left at the bottom.
TEST_F(Placement, PlacedAgainWhenTheAvailableAreaShrinks)
{
    const QMargins frame(1, 20, 1, 1);
    const QRect screen(0, 0, 1366, 768), available(0, 0, 1366, 738);
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "tall" : "left at the bottom");
        SetPlacementEnvironment(PlacementEnvironment{frame, screen, screen, true});
        std::unique_ptr<CExchangeDialog> dlg;
        if (kind == 0) dlg = std::make_unique<TallDialog>();
        else dlg = std::make_unique<RowDialog>();
        dlg->show();
        if (kind == 1) dlg->setGeometry(QRect(QPoint(200, screen.bottom() - frame.bottom() - dlg->height()), dlg->size()));
        ASSERT_TRUE(screen.contains(Outer(*dlg, frame)));
        ASSERT_FALSE(available.contains(Outer(*dlg, frame))) << "reaches under the taskbar to come";
        SetPlacementEnvironment(PlacementEnvironment{frame, available, screen, true});
        emit dlg->screen()->availableGeometryChanged(available);
        QCoreApplication::processEvents();
        EXPECT_TRUE(available.contains(Outer(*dlg, frame)))
            << "client " << dlg->geometry().y() << " + " << dlg->height();
        if (kind == 1) {
            EXPECT_EQ(dlg->geometry().x(), 200) << "moved up only";
        }
    }
}

// Closed and opened again, a window comes back where it was, frame and all, however often:
// it does not walk down by a title bar's height each time.
TEST_F(Placement, ReopensWhereItLastWas)
{
    const QMargins frame(1, 20, 1, 1);
    const QRect available(0, 0, 1366, 738);
    SetPlacementEnvironment(PlacementEnvironment{frame, available, {}, true});
    RowDialog dlg;
    for (const QPoint client : {QPoint(263, 20), QPoint(100, 400), QPoint(1, 20)}) {
        dlg.show();
        dlg.setGeometry(QRect(client, dlg.size()));   // dragged there
        for (int k = 0; k < 6; ++k) {
            Press(&dlg, IDCANCEL);
            dlg.show();
            EXPECT_EQ(dlg.geometry().topLeft(), client) << "reopened " << k + 1 << " times";
        }
        dlg.hide();
    }
}

}  // namespace

#pragma once
// A user's acts in a number field whose value moves on, with the window refreshed between any
// two of them, as real key and mouse events; checked against a twin: a second number field
// like it, in a window of its own, that nothing refreshes, given the same acts. What an act
// leaves in the twin is Qt's own doing, so the check repeats no list of what acts do.
// After every act and every refresh: where the twin holds a caret, a selection in part, a
// button down or typed text, the field shows exactly what the twin shows (text, caret,
// selection) and is held; where the twin has its whole number selected (no button down) and
// nothing typed, or is untouched, the field follows the value (selected whole where the twin
// is), and the twin is brought to what the field now shows, the number the user acts on next.
//
// The click that brings the window back lands, in turn, on each kind of thing the window
// shows (Spot) that the caller names.
//
//     user_acts::Twin twin(field);
//     for (const user_acts::Sequence& s : user_acts::Sequences({Spot::kLabel, Spot::kEmpty})) {
//         SCOPED_TRACE(s.name);
//         user_acts::Outcome out;
//         ASSERT_NO_FATAL_FAILURE(user_acts::Run(field, twin, s, refresh, value, &out));
//         ... press Update: the value taken is out.text.toDouble() where out.typed, else unchanged
//     }
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QAbstractButton>
#include <QMouseEvent>
#include <QPushButton>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TakeHold.h"
#include "platform/dialogs/NumberEdit.h"
#include "platform/messages/NumberRange.h"
#include "platform/messages/NumberText.h"
#include "platform/dialogs/PictureControl.h"

// Texts in a failure's message as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace user_acts {

enum class Act {
    kClickLeft,       // a click left of the text: the caret before it
    kClickRight,      // a click right of the text: the caret after it
    kHome, kEnd, kRight,
    kShiftLeft, kShiftHome, kShiftEnd,
    kCtrlA,
    kDoubleClick,              // press, release, press (a double-click), release, mid-field
    kDoublePress,              // the same with the button kept down
    kPressLeft, kPressRight,   // the left button down at an end, to drag from there
    kMoveLeft, kMoveRight,     // the button held, moved to an end
    kMoveMiddle,               // or to the middle
    kRelease,                  // and up where it is
    kMiddlePress,              // the middle button down at the right end (X11: a paste on its release)
    kMiddleRelease,
    kMenu,                     // right-click: the context menu opens
    kMenuSelectAll,            // its Select All picked
    kMenuEscape,               // closed with Escape
    kTabIn,                    // Tab from the control before it
    kBackspaceSame,            // Backspace, then the character it took typed again
    kShift,                    // Shift alone
    kCtrlC,                    // copy
    kF2,
    kOtherWindow,              // another window made active, a press in it, this one active again
    kComeBackByClick,          // another window active; a click on this one's picture or an empty spot, then active
    kActivateAndClick,         // another window active; this one activated and at once clicked on an empty spot (a window manager's order)
    // The same, the click on a thing of the window's (Spot): most take no press, which Qt passes on to the window.
    kBackOnEmptySpot, kBackOnPicture, kBackOnLabel, kBackOnFrame, kBackOnGreyedBox, kBackOnGreyedCheck, kBackOnResult,
    kClickElsewhere,           // a click on an empty spot of the active window: the field let go, its focus kept
    // The program activates the window, and a click on an empty spot follows: the field let go.
    kRaisedThenClick,          // another window active; this one raised and activated by the program (its button's)
    kBoxThenClick,             // a message box the program opens, closed by its OK: the window active again
    // The same program's activations, then the user leaves the application (no press) and comes
    // back by a click on an empty spot that the window manager activates on first: nothing let go.
    kRaisedLeftThenBack, kBoxLeftThenBack,
    // The program brings the window up (raised and activated, as its button does with a window
    // open) while another window of the program is active. (With kActivateAndClick after: the
    // user leaves it for another window of the program, the application active throughout, and
    // clicks back.)
    kBroughtUpByTheProgram,
    // Activations a window manager makes, the user's or handed over by the program, then a click
    // (WindowManagerSequences).
    kRestoredThenClickOnResult,   // minimized, the user elsewhere, restored from the task bar, a click on a result: the user's
    kLateHandOverThenClick,       // another window worked in, Qt told of its deactivation before the program hides it
    kBoxGoneThenClick,            // a box the program shows and hides before its activation arrives
    // In a result (a read-only number box) of the window: a click on it, or a selection made in
    // it by mouse, takes the focus from the field (let go).
    kDragOnResult, kDoubleClickOnResult, kClickOnResult,
    kCompose,                  // an input method starts composing "5" at the caret: shown, not in the text yet
    kCommit,                   // and commits it
};

// What a click that brings a window back may land on (a result: a read-only number box, which
// the user may select in and copy from).
enum class Spot { kEmpty, kPicture, kLabel, kFrame, kGreyedBox, kGreyedCheck, kResult };

inline std::optional<Spot> SpotOf(Act act)
{
    switch (act) {
    case Act::kBackOnEmptySpot: return Spot::kEmpty;
    case Act::kBackOnPicture: return Spot::kPicture;
    case Act::kBackOnLabel: return Spot::kLabel;
    case Act::kBackOnFrame: return Spot::kFrame;
    case Act::kBackOnGreyedBox: return Spot::kGreyedBox;
    case Act::kBackOnGreyedCheck: return Spot::kGreyedCheck;
    case Act::kBackOnResult: return Spot::kResult;
    default: return std::nullopt;
    }
}

inline const char* SpotName(Spot spot)
{
    static const char* const names[] = {"an empty spot", "the picture", "a label", "a frame", "a greyed box", "a greyed check box", "a result"};
    return names[static_cast<int>(spot)];
}

struct Sequence {
    std::string name;
    std::vector<Act> acts;
};

// Every sequence, with the click that brings the window back landing on each of spots (the
// window must have each).
inline std::vector<Sequence> Sequences(const std::vector<Spot>& spots = {})
{
    using enum Act;
    std::vector<Sequence> sequences = {
        {"a click at the right end", {kClickRight}},
        {"a click at the left end", {kClickLeft}},
        {"click, End, Home, Right, Right", {kClickLeft, kEnd, kHome, kRight, kRight}},
        {"click, End, Home, Right, Right, Shift+End", {kClickLeft, kEnd, kHome, kRight, kRight, kShiftEnd}},
        {"click, Shift+Left, Shift+Left", {kClickRight, kShiftLeft, kShiftLeft}},
        {"click, Shift+Home (all of it)", {kClickRight, kShiftHome}},
        {"double-click", {kDoubleClick}},
        {"double-click held, released", {kDoublePress, kRelease}},
        {"double-click held, dragged left, released", {kDoublePress, kMoveLeft, kRelease}},
        {"double-click held, dragged to the middle, released", {kDoublePress, kMoveMiddle, kRelease}},
        {"click, Ctrl+A", {kClickRight, kCtrlA}},
        {"Ctrl+A, Shift+Left", {kClickRight, kCtrlA, kShiftLeft}},
        {"a drag left to right", {kPressLeft, kMoveRight, kRelease}},
        {"a drag right to left", {kPressRight, kMoveLeft, kRelease}},
        {"a drag over part, back", {kPressRight, kMoveLeft, kMoveRight, kRelease}},
        {"a drag ending in part", {kPressRight, kMoveMiddle, kRelease}},
        {"a middle press and release", {kMiddlePress, kMiddleRelease}},
        {"Ctrl+A, a middle press and release", {kClickRight, kCtrlA, kMiddlePress, kMiddleRelease}},
        {"a middle press, Ctrl+A under it, release", {kClickRight, kMiddlePress, kCtrlA, kMiddleRelease}},
        {"context menu, Select All", {kClickRight, kMenu, kMenuSelectAll}},
        {"Ctrl+A, context menu, Escape", {kClickRight, kCtrlA, kMenu, kMenuEscape}},
        {"part selected, context menu, Escape", {kClickRight, kShiftLeft, kMenu, kMenuEscape}},
        {"a right-click, Escape", {kMenu, kMenuEscape}},
        {"Tab in", {kTabIn}},
        {"Tab in, Home", {kTabIn, kHome}},
        {"click, Backspace, the same character again", {kClickRight, kBackspaceSame}},
        {"click, Shift alone", {kClickRight, kShift}},
        {"Ctrl+A, Shift alone, Ctrl+C, F2", {kClickRight, kCtrlA, kShift, kCtrlC, kF2}},
        {"click, Ctrl+C with nothing selected", {kClickRight, kCtrlC}},
        {"click, a press in another window", {kClickRight, kOtherWindow}},
        {"part selected, a press in another window", {kClickRight, kShiftLeft, kOtherWindow}},
        {"click, the click that brings the window back", {kClickRight, kComeBackByClick}},
        {"click, the window activated and clicked at once", {kClickRight, kActivateAndClick}},
        {"click, a click elsewhere, a composition begins, committed", {kClickLeft, kClickElsewhere, kCompose, kCommit}},
        {"click, a composition begins, committed", {kClickRight, kCompose, kCommit}},
        {"part selected, the program raises the window, a click", {kClickRight, kShiftLeft, kRaisedThenClick}},
        {"click, a message box closed, a click", {kClickRight, kBoxThenClick}},
        {"part selected, the program raises the window, the user leaves, a click back", {kClickRight, kShiftLeft, kRaisedLeftThenBack}},
        {"part selected, a message box closed, the user leaves, a click back", {kClickRight, kShiftLeft, kBoxLeftThenBack}},
        {"the program brings the window up, Tab in, part selected, another window of the program, a click back",
         {kBroughtUpByTheProgram, kTabIn, kEnd, kShiftLeft, kShiftLeft, kActivateAndClick}},
    };
    for (Spot spot : spots)
        for (Act act : {kBackOnEmptySpot, kBackOnPicture, kBackOnLabel, kBackOnFrame, kBackOnGreyedBox, kBackOnGreyedCheck,
                        kBackOnResult})
            if (SpotOf(act) == spot)
                sequences.push_back({std::string("click, the window brought back by a click on ") + SpotName(spot),
                                     {kClickRight, act}});
    // Last: a click soon after a double-click at the same spot is a third click (selects all).
    if (std::find(spots.begin(), spots.end(), Spot::kResult) != spots.end()) {
        sequences.push_back({"click, a drag across a result", {kClickRight, kDragOnResult}});
        sequences.push_back({"part selected, a double-click on a result", {kClickRight, kShiftLeft, kDoubleClickOnResult}});
        sequences.push_back({"part selected, a click on a result", {kClickRight, kShiftLeft, kClickOnResult}});
        sequences.push_back({"click, a drag across a result, a click on it", {kClickRight, kDragOnResult, kClickOnResult}});
    }
    return sequences;
}

// Sequences of activations a window manager makes, each after part of the number was selected:
// whose activation it is decides whether the click after it lets the field go. (Run under a
// window manager too, where its own activations come in steps and late.)
inline std::vector<Sequence> WindowManagerSequences()
{
    using enum Act;
    return {
        {"part selected, minimized, restored from the task bar, a click on a result", {kClickRight, kShiftLeft, kRestoredThenClickOnResult}},
        {"part selected, a hand-over Qt reports late, a click", {kClickRight, kShiftLeft, kLateHandOverThenClick}},
        {"part selected, a box closed before its activation arrives, a click", {kClickRight, kShiftLeft, kBoxGoneThenClick}},
    };
}

// Whether a window manager runs (UnderWindowManager.sh says so), which activates windows itself.
inline bool WindowManagerRuns() { return qEnvironmentVariableIsSet("KESTREL_WINDOW_MANAGER"); }

// window active again (the program handed the activation on, or the task bar asked for it): as
// a window manager makes it, or, where none does, as it would.
inline ::testing::AssertionResult HandedBack(QWidget* window)
{
    if (WindowManagerRuns() && QTest::qWaitForWindowActive(window, 1000)) return ::testing::AssertionSuccess();
    return take_hold::MakeActive(window);
}

inline QPoint LeftEnd(const QWidget* f) { return {1, f->height() / 2}; }
inline QPoint RightEnd(const QWidget* f) { return {f->width() - 1, f->height() / 2}; }
inline QPoint Middle(const QWidget* f) { return f->rect().center(); }

inline QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// A spot of window where a press reaches no control the user types into or presses: its
// picture, a label, a frame or the window itself. Searched from the bottom right corner.
inline QPoint EmptySpot(QWidget* window)
{
    for (int y = window->height() - 3; y > 0; y -= 4)
        for (int x = window->width() - 3; x > 0; x -= 4) {
            const QWidget* at = window->childAt(x, y);
            if (!at || !(at->focusPolicy() & Qt::ClickFocus)) return {x, y};
        }
    return {window->width() - 1, window->height() - 1};
}

// Whether a press at window's point p lands on spot: what the user sees there (the picture
// takes no press: one on it reaches what lies under it).
inline bool IsSpot(QWidget* window, QPoint p, Spot spot)
{
    QWidget* at = window->childAt(p);
    bool onPicture = false;
    for (const auto* picture : window->findChildren<kestrel::dialogs::PictureControl*>())
        onPicture = onPicture || (picture->isVisible() && QRect(picture->mapTo(window, QPoint()), picture->size()).contains(p));
    const auto* line = qobject_cast<QLineEdit*>(at);
    switch (spot) {
    case Spot::kEmpty: return !at && !onPicture;
    case Spot::kPicture: return !at && onPicture;
    case Spot::kLabel:
        // A text of the window's: a label, or a read-only line that takes no focus (a row's name).
        return at && at->isEnabled() &&
               (qobject_cast<QLabel*>(at) || (line && line->isReadOnly() && at->focusPolicy() == Qt::NoFocus));
    case Spot::kFrame: return qobject_cast<QGroupBox*>(at) != nullptr;
    case Spot::kGreyedBox: return line && !at->isEnabled();
    case Spot::kGreyedCheck: return qobject_cast<QCheckBox*>(at) && !at->isEnabled();
    case Spot::kResult:
        return at && at->isEnabled() && dynamic_cast<kestrel::dialogs::NumberEdit*>(at) && line->isReadOnly() &&
               at->focusPolicy() != Qt::NoFocus;
    }
    return false;
}

// A point of window on spot: the middle of a control (a label before a line of text), or else
// the first found from the top left.
inline std::optional<QPoint> SpotOn(QWidget* window, Spot spot)
{
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    std::stable_partition(controls.begin(), controls.end(), [](const QWidget* w) { return qobject_cast<const QLabel*>(w); });
    for (const QWidget* w : controls) {
        const QPoint middle = w->mapTo(window, w->rect().center());
        if (w->isVisible() && IsSpot(window, middle, spot)) return middle;
    }
    for (int y = 2; y < window->height(); y += 4)
        for (int x = 2; x < window->width(); x += 4)
            if (IsSpot(window, {x, y}, spot)) return QPoint(x, y);
    return std::nullopt;
}

// A press and release where the user clicks at window's point p: on the control there.
inline void ClickAt(QWidget* window, QPoint p)
{
    QWidget* target = window->childAt(p);
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, p));
}

// The second field, in a window of its own, with a control before it to Tab from. It notes
// what the user did to it: whether the user typed into it, whether it was touched (an act
// changed anything in it) and whether a button is down in it.
class Twin : public QObject {
public:
    explicit Twin(QLineEdit* field) : m_window(new QWidget), m_other(new QWidget)
    {
        m_window->setWindowTitle(QStringLiteral("twin"));
        m_window->setFont(field->font());
        m_window->resize(field->width() + 80, field->height() + 20);
        m_before = new QPushButton(QStringLiteral("before"), m_window.get());
        m_before->setGeometry(0, 0, 60, field->height());
        edit = new kestrel::dialogs::NumberEdit(m_window.get(), 0);
        edit->setGeometry(70, 0, field->width(), field->height());
        edit->setFont(field->font());
        edit->setStyleSheet(field->styleSheet());
        edit->setTextMargins(field->textMargins());
        edit->setValidator(field->validator());
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { typed = true; });
        m_other->setWindowTitle(QStringLiteral("other"));
        m_other->resize(200, 100);
        m_window->show();
        m_other->show();
        m_before->setFocus();
    }

    kestrel::dialogs::NumberEdit* edit;
    QWidget* Window() const { return m_window.get(); }
    QWidget* Other() const { return m_other.get(); }
    QWidget* Before() const { return m_before; }

    bool typed = false;
    bool touched = false;
    bool pressing = false;
    bool composing = false;   // an input method composes in it

    // The user starts afresh on what the field shows, the focus elsewhere in the window.
    void StartFrom(const QLineEdit* field)
    {
        typed = touched = pressing = composing = false;
        m_before->setFocus();
        Copy(field);
    }
    // The same text, caret and selection as field.
    void Copy(const QLineEdit* field)
    {
        edit->setText(field->text());
        if (field->hasSelectedText()) {
            const int start = field->selectionStart(), length = static_cast<int>(field->selectedText().size());
            if (field->cursorPosition() == start)
                edit->setSelection(start + length, -length);
            else
                edit->setSelection(start, length);
        } else {
            edit->setCursorPosition(field->cursorPosition());
        }
    }
    bool Whole() const { return !pressing && edit->hasSelectedText() && edit->selectedText() == edit->text(); }
    // The field follows its value where the twin was not typed into and is untouched or selected whole.
    bool Follows() const { return !typed && (!touched || Whole()); }

    struct Look {
        QString text;
        int cursor, start, length;
        bool focus, pressing, composing;
        bool operator==(const Look&) const = default;
    };
    Look Now() const
    {
        return {edit->text(), edit->cursorPosition(), edit->selectionStart(), static_cast<int>(edit->selectedText().size()),
                m_window->focusWidget() == edit, pressing, composing};
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick ||
            t == QEvent::MouseMove)
            pressing = static_cast<QMouseEvent*>(e)->buttons() & (Qt::LeftButton | Qt::MiddleButton);
        if (t == QEvent::InputMethod) composing = !static_cast<QInputMethodEvent*>(e)->preeditString().isEmpty();
        return false;
    }

private:
    std::unique_ptr<QWidget> m_window, m_other;
    QPushButton* m_before;
};

// The focus of window where it was before the click that brought the window back: what the
// user types next goes where it went before.
inline ::testing::AssertionResult FocusKept(QWidget* window, QWidget* before)
{
    QWidget* now = window->focusWidget();
    if (now == before) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the click that brought the window back moved its focus to "
                                         << (now ? now->objectName().toStdString() : std::string("nothing"));
}

// The act as the user makes it on field, in real events.
inline ::testing::AssertionResult Do(QLineEdit* field, Act act, QWidget* other)
{
    using enum Act;
    const auto key = [field](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(field, k, m); };
    static QPoint pressed;   // where the button went down or moved to last
    const auto move = [field](QPoint to) {
        pressed = to;
        QMouseEvent e(QEvent::MouseMove, QPointF(to), field->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(field, &e);
    };
    // Away from the ends: a click soon after at the same spot would be a third click (select all).
    const auto doublePress = [&] {
        pressed = Middle(field);
        QTest::mouseClick(field, Qt::LeftButton, {}, pressed);
        QTest::mousePress(field, Qt::LeftButton, {}, pressed);
        QTest::mouseDClick(field, Qt::LeftButton, {}, pressed);   // the second press's double-click, button down
    };
    switch (act) {
    case kClickLeft: QTest::mouseClick(field, Qt::LeftButton, {}, LeftEnd(field)); break;
    case kClickRight: QTest::mouseClick(field, Qt::LeftButton, {}, RightEnd(field)); break;
    case kHome: key(Qt::Key_Home); break;
    case kEnd: key(Qt::Key_End); break;
    case kRight: key(Qt::Key_Right); break;
    case kShiftLeft: key(Qt::Key_Left, Qt::ShiftModifier); break;
    case kShiftHome: key(Qt::Key_Home, Qt::ShiftModifier); break;
    case kShiftEnd: key(Qt::Key_End, Qt::ShiftModifier); break;
    case kCtrlA: key(Qt::Key_A, Qt::ControlModifier); break;
    case kDoubleClick:
        doublePress();
        QTest::mouseRelease(field, Qt::LeftButton, {}, pressed);
        break;
    case kDoublePress: doublePress(); break;
    case kPressLeft: QTest::mousePress(field, Qt::LeftButton, {}, pressed = LeftEnd(field)); break;
    case kPressRight: QTest::mousePress(field, Qt::LeftButton, {}, pressed = RightEnd(field)); break;
    case kMoveLeft: move(LeftEnd(field)); break;
    case kMoveRight: move(RightEnd(field)); break;
    case kMoveMiddle: move(Middle(field)); break;
    case kRelease: QTest::mouseRelease(field, Qt::LeftButton, {}, pressed); break;
    case kMiddlePress: QTest::mousePress(field, Qt::MiddleButton, {}, RightEnd(field)); break;
    case kMiddleRelease: QTest::mouseRelease(field, Qt::MiddleButton, {}, RightEnd(field)); break;
    case kMenu: QTest::mouseClick(field, Qt::RightButton, {}, Middle(field)); break;
    case kMenuSelectAll:
    case kMenuEscape: {
        // The menu the right-click opens (the twin's opens here, the field's after the right-click).
        if (!OpenMenu()) {
            QContextMenuEvent e(QContextMenuEvent::Mouse, Middle(field), field->mapToGlobal(Middle(field)));
            QApplication::sendEvent(field, &e);
        }
        QMenu* menu = OpenMenu();
        if (!menu) return ::testing::AssertionFailure() << "no context menu is open";
        if (act == kMenuEscape) {
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            const QList<QAction*> actions = menu->actions();
            const auto it = std::find_if(actions.begin(), actions.end(),
                                         [](const QAction* a) { return a->text().startsWith(QStringLiteral("Select All")); });
            if (it == actions.end()) return ::testing::AssertionFailure() << "no Select All in the menu";
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*it).center());
        }
        if (OpenMenu()) return ::testing::AssertionFailure() << "the menu stayed open";
        break;
    }
    case kTabIn: return take_hold::TakeHold(field, take_hold::Hold::kTab);
    case kBackspaceSame: {
        const int at = field->cursorPosition();
        if (at == 0 || field->hasSelectedText()) return ::testing::AssertionFailure() << "no character before the caret";
        const QString taken = field->text().mid(at - 1, 1);
        key(Qt::Key_Backspace);
        QTest::keyClicks(field, taken);
        break;
    }
    case kShift: key(Qt::Key_Shift); break;
    case kCtrlC: key(Qt::Key_C, Qt::ControlModifier); break;
    case kF2: key(Qt::Key_F2); break;
    case kOtherWindow:
        if (auto a = take_hold::MakeActive(other); !a) return a;
        QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
        return take_hold::MakeActive(field->window());
    case kComeBackByClick: {
        if (auto a = take_hold::MakeActive(other); !a) return a;
        QWidget* const focus = field->window()->focusWidget();
        ClickAt(field->window(), EmptySpot(field->window()));
        if (auto a = take_hold::MakeActive(field->window()); !a) return a;
        return FocusKept(field->window(), focus);
    }
    case kActivateAndClick: {
        if (auto a = take_hold::MakeActive(other); !a) return a;
        if (auto a = take_hold::MakeActive(field->window()); !a) return a;
        QWidget* const focus = field->window()->focusWidget();
        ClickAt(field->window(), EmptySpot(field->window()));
        return FocusKept(field->window(), focus);
    }
    case kBackOnEmptySpot:
    case kBackOnPicture:
    case kBackOnLabel:
    case kBackOnFrame:
    case kBackOnGreyedBox:
    case kBackOnGreyedCheck:
    case kBackOnResult: {
        const Spot spot = *SpotOf(act);
        const std::optional<QPoint> at = SpotOn(field->window(), spot);
        if (!at) return ::testing::AssertionFailure() << "the window shows nothing to click on: " << SpotName(spot);
        if (auto a = take_hold::MakeActive(other); !a) return a;
        if (auto a = take_hold::MakeActive(field->window()); !a) return a;
        QWidget* const focus = field->window()->focusWidget();
        ClickAt(field->window(), *at);
        return FocusKept(field->window(), focus);
    }
    case kClickElsewhere: ClickAt(field->window(), EmptySpot(field->window())); break;
    case kRaisedThenClick: {
        if (auto a = take_hold::MakeActive(other); !a) return a;
        QWidget* const window = field->window();
        QWidget* const focus = window->focusWidget();
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return ::testing::AssertionFailure() << "the window raised did not become active";
        ClickAt(window, EmptySpot(window));
        return FocusKept(window, focus);
    }
    case kRaisedLeftThenBack: {
        if (auto a = take_hold::MakeActive(other); !a) return a;
        QWidget* const window = field->window();
        QWidget* const focus = window->focusWidget();
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return ::testing::AssertionFailure() << "the window raised did not become active";
        if (auto a = take_hold::LeaveTheApplication(other); !a) return a;
        if (auto a = take_hold::MakeActive(window); !a) return a;
        ClickAt(window, EmptySpot(window));
        return FocusKept(window, focus);
    }
    case kBroughtUpByTheProgram: {
        if (auto a = take_hold::MakeActive(other); !a) return a;
        QWidget* const window = field->window();
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return ::testing::AssertionFailure() << "the window brought up did not become active";
        break;
    }
    case kBoxThenClick:
    case kBoxLeftThenBack: {
        QWidget* const window = field->window();
        QWidget* const focus = window->focusWidget();
        {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("refused"), QStringLiteral("refused"), QMessageBox::Ok, window);
            ::testing::AssertionResult shown = ::testing::AssertionSuccess();
            QTimer::singleShot(0, &box, [&] {
                shown = take_hold::MakeActive(&box);
                QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            });
            box.exec();
            if (!shown) return shown;
        }
        // A window manager gives the activation back; where none does (no window is active), as it would.
        if (auto a = HandedBack(window); !a) return a;
        if (act == kBoxLeftThenBack) {
            if (auto a = take_hold::LeaveTheApplication(other); !a) return a;
            if (auto a = take_hold::MakeActive(window); !a) return a;
        }
        ClickAt(window, EmptySpot(window));
        return FocusKept(window, focus);
    }
    case kRestoredThenClickOnResult: {
        QWidget* const window = field->window();
        const std::optional<QPoint> at = SpotOn(window, Spot::kResult);
        if (!at) return ::testing::AssertionFailure() << "the window shows no result";
        window->showMinimized();
        // A window manager unmaps it in its own time: asked to restore it before, it may act on
        // the two in the other order.
        if (WindowManagerRuns() && !QTest::qWaitFor([window] { return !window->windowHandle()->isExposed(); }, 2000))
            return ::testing::AssertionFailure() << "the window was not minimized";
        if (auto a = take_hold::MakeActive(other); !a) return a;
        // The task bar asks the window manager; where none runs, Qt restores it as it would.
        if (!WindowManagerRuns() ||
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window->winId())}) != 0)
            window->showNormal();
        if (auto a = HandedBack(window); !a) return a;
        if (!QTest::qWaitFor([window] { return !window->isMinimized(); }, 2000))
            return ::testing::AssertionFailure() << "the window was not restored";
        QWidget* const focus = window->focusWidget();
        ClickAt(window, *at);
        return FocusKept(window, focus);
    }
    case kLateHandOverThenClick: {
        QWidget* const window = field->window();
        QWidget* const focus = window->focusWidget();
        QWidget worked;
        worked.setWindowTitle(QStringLiteral("worked in"));
        worked.resize(200, 100);
        worked.show();
        if (auto a = take_hold::MakeActive(&worked); !a) return a;
        QTest::mouseClick(&worked, Qt::LeftButton, {}, worked.rect().center());
        QApplication::setActiveWindow(nullptr);   // told before the window manager has moved on
        worked.hide();
        if (auto a = HandedBack(window); !a) return a;
        ClickAt(window, EmptySpot(window));
        return FocusKept(window, focus);
    }
    case kBoxGoneThenClick: {
        QWidget* const window = field->window();
        QWidget* const focus = window->focusWidget();
        if (auto a = take_hold::MakeActive(other); !a) return a;
        {
            QWidget box(window, Qt::Dialog);
            box.setWindowTitle(QStringLiteral("box"));
            box.resize(120, 60);
            box.show();
            box.hide();
        }
        QCoreApplication::processEvents();
        // A window manager gives the activation to the window worked in before (other).
        if (auto a = take_hold::MakeActive(window); !a) return a;
        ClickAt(window, EmptySpot(window));
        return FocusKept(window, focus);
    }
    case kDragOnResult:
    case kDoubleClickOnResult:
    case kClickOnResult: {
        QWidget* const window = field->window();
        const std::optional<QPoint> at = SpotOn(window, Spot::kResult);
        if (!at) return ::testing::AssertionFailure() << "the window shows no result";
        auto* result = static_cast<QLineEdit*>(window->childAt(*at));
        if (act == kClickOnResult) {
            // Not where a double-click was: a third click there selects the whole number.
            QTest::mouseClick(result, Qt::LeftButton, {}, LeftEnd(result));
            if (window->focusWidget() != result)
                return ::testing::AssertionFailure() << "a click on a result left the focus in "
                                                     << (window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "nothing");
            return ::testing::AssertionSuccess();
        }
        if (act == kDragOnResult) {
            QTest::mousePress(result, Qt::LeftButton, {}, LeftEnd(result));
            QMouseEvent e(QEvent::MouseMove, QPointF(RightEnd(result)), result->mapToGlobal(QPointF(RightEnd(result))),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(result, &e);
            QTest::mouseRelease(result, Qt::LeftButton, {}, RightEnd(result));
        } else {
            // Near its right end: away from where the act table's other clicks on it land, which
            // soon after would be a third click (selects all).
            const QPoint at = RightEnd(result) - QPoint(2, 0);
            QTest::mouseClick(result, Qt::LeftButton, {}, at);
            QTest::mousePress(result, Qt::LeftButton, {}, at);
            QTest::mouseDClick(result, Qt::LeftButton, {}, at);
            QTest::mouseRelease(result, Qt::LeftButton, {}, at);
        }
        if (result->selectedText() != result->text()) return ::testing::AssertionFailure() << "the result is not selected";
        if (window->focusWidget() != result)
            return ::testing::AssertionFailure() << "a selection made in a result by mouse left the focus in "
                                                 << (window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "nothing");
        break;
    }
    case kCompose: {
        QInputMethodEvent e(QStringLiteral("5"), {{QInputMethodEvent::Cursor, 1, 1, QVariant()}});
        QApplication::sendEvent(field, &e);
        break;
    }
    case kCommit: {
        QInputMethodEvent e;
        e.setCommitString(QStringLiteral("5"));
        QApplication::sendEvent(field, &e);
        break;
    }
    }
    return ::testing::AssertionSuccess();
}

// Acts on the windows around the field, not in it: the twin has nothing to do.
inline bool AroundTheField(Act act)
{
    return act == Act::kOtherWindow || act == Act::kComeBackByClick || act == Act::kActivateAndClick ||
           act == Act::kRaisedLeftThenBack || act == Act::kBoxLeftThenBack || act == Act::kBroughtUpByTheProgram || SpotOf(act);
}

// Acts that move the user elsewhere in the window, the focus kept: the field is let go.
inline bool ElsewhereInTheWindow(Act act)
{
    using enum Act;
    return act == kClickElsewhere || act == kRaisedThenClick || act == kBoxThenClick || act == kLateHandOverThenClick ||
           act == kBoxGoneThenClick ||
           act == kRestoredThenClickOnResult;   // minimized: the window left the screen
}

// The act on the twin, noting whether it changed anything there.
inline ::testing::AssertionResult DoOnTwin(Twin& twin, Act act)
{
    if (AroundTheField(act)) return ::testing::AssertionSuccess();
    if (ElsewhereInTheWindow(act)) {
        // What the user left in it is let go (what was typed stays typed): it follows again.
        twin.touched = false;
        return ::testing::AssertionSuccess();
    }
    if (act == Act::kDragOnResult || act == Act::kDoubleClickOnResult || act == Act::kClickOnResult) {
        // The focus moves to another control of its window (inactive: the focus event by hand).
        const bool had = twin.Window()->focusWidget() == twin.edit;
        twin.Before()->setFocus(Qt::MouseFocusReason);
        if (had) {
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(twin.edit, &out);
        }
        twin.touched = false;
        return ::testing::AssertionSuccess();
    }
    const Twin::Look before = twin.Now();
    auto done = ::testing::AssertionSuccess();
    if (act == Act::kTabIn) {
        // Its window stays inactive (a field in another window that gets a selection takes
        // the field's away): the Tab moves the focus there, and the focus event that an
        // active window would get follows by hand.
        twin.Before()->setFocus();
        QTest::keyClick(twin.Before(), Qt::Key_Tab);
        if (twin.Window()->focusWidget() != twin.edit) return ::testing::AssertionFailure() << "Tab did not reach the twin";
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(twin.edit, &in);
    } else {
        done = Do(twin.edit, act, twin.Other());
    }
    if (twin.Now() != before) twin.touched = true;
    return done;
}

// Right after the same act the field shows what the twin shows.
inline void ExpectSameAsTwin(QLineEdit* field, const Twin& twin)
{
    EXPECT_EQ(field->text(), twin.edit->text());
    EXPECT_EQ(field->cursorPosition(), twin.edit->cursorPosition());
    EXPECT_EQ(field->selectedText(), twin.edit->selectedText());
    EXPECT_EQ(field->selectionStart(), twin.edit->selectionStart());
}

// The field against the twin after a refresh (see above).
inline void ExpectAsTwin(QLineEdit* field, Twin& twin, double value, const std::string& when)
{
    SCOPED_TRACE(when);
    auto* edit = static_cast<kestrel::dialogs::NumberEdit*>(field);
    if (!twin.Follows()) {
        SCOPED_TRACE("as the user left it");
        ExpectSameAsTwin(field, twin);
        EXPECT_TRUE(edit->IsHeld()) << "held, tinted";
        EXPECT_EQ(edit->IsEdited(), twin.typed) << "typed as the twin";
        return;
    }
    ASSERT_FALSE(edit->IsEdited()) << "typed, though nothing was typed: " << field->text().toStdString();
    EXPECT_FALSE(edit->IsHeld()) << "follows, not tinted";
    double shown = 0.0;
    ASSERT_TRUE(edit->ReadNumber(&shown)) << field->text().toStdString();
    EXPECT_EQ(shown, value) << "follows the value";
    if (twin.touched) {
        EXPECT_EQ(field->selectedText(), field->text()) << "selected whole";
    }
    twin.Copy(field);
}

struct Outcome {
    bool typed = false;   // the user typed into the field: Update takes text
    QString text;         // the field's text at the end
};

// Runs the sequence on field and on the twin, the focus elsewhere in the field's window to begin
// with: refresh() (the value moves on and the window is refreshed) between every two acts and
// after the last; then key typed (none where empty), and refresh() once more. value() is the
// number the field stands for now.
inline void Run(QLineEdit* field, Twin& twin, const Sequence& sequence, const std::function<void()>& refresh,
                const std::function<double()>& value, Outcome* out, const QString& key = QStringLiteral("2"))
{
    refresh();
    twin.StartFrom(field);
    ASSERT_NO_FATAL_FAILURE(ExpectAsTwin(field, twin, value(), "before the acts"));
    for (size_t i = 0; i < sequence.acts.size(); ++i) {
        const Act act = sequence.acts[i];
        // As the user sees them: a line edit scrolls its text when it paints.
        field->repaint();
        twin.edit->repaint();
        ASSERT_TRUE(Do(field, act, twin.Other())) << "act " << i;
        ASSERT_TRUE(DoOnTwin(twin, act)) << "act " << i << " on the twin";
        {
            SCOPED_TRACE("after act " + std::to_string(i));
            ASSERT_NO_FATAL_FAILURE(ExpectSameAsTwin(field, twin));
        }
        refresh();
        ASSERT_NO_FATAL_FAILURE(ExpectAsTwin(field, twin, value(), "after act " + std::to_string(i) + " and a refresh"));
    }
    if (!key.isEmpty()) {
        // Where the focus is, as a key reaches a window.
        const auto focusOf = [](QWidget* window, QWidget* otherwise) {
            QWidget* focus = window->focusWidget();
            return focus ? focus : otherwise;
        };
        QTest::keyClicks(focusOf(field->window(), field), key);
        QTest::keyClicks(focusOf(twin.Window(), twin.edit), key);
        twin.touched = twin.touched || twin.typed;
        refresh();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectAsTwin(field, twin, value(), "at the end"));
    out->typed = twin.typed;
    out->text = field->text();
}

// Presses update after the acts. What the user typed is taken where it reads as a number in
// range; otherwise it is refused with one message, nothing is taken, and the box keeps its
// text until good text typed over it is taken. taken(out) checks what the window took: out's
// text where out.typed, nothing where not. messages: where the fixture records messages.
inline void PressUpdate(QLineEdit* field, QAbstractButton* update, Outcome out, const kestrel::dialogs::NumberRange& range,
                        std::vector<std::string>& messages, const std::function<void(const Outcome&)>& taken)
{
    QTest::mouseClick(update, Qt::LeftButton);
    double typed = 0.0;
    if (out.typed && !(kestrel::dialogs::ParseNumber(out.text.toStdString(), &typed) && range.Contains(typed))) {
        ASSERT_EQ(messages.size(), 1u) << "refused: " << out.text.toStdString();
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(taken(Outcome{}));
        EXPECT_EQ(field->text(), out.text) << "the refused box keeps what was typed";
        EXPECT_TRUE(static_cast<kestrel::dialogs::NumberEdit*>(field)->IsHeld());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, "4");
        QTest::mouseClick(update, Qt::LeftButton);
        out = {true, QStringLiteral("4")};
    }
    ASSERT_NO_FATAL_FAILURE(taken(out));
    ASSERT_TRUE(messages.empty()) << messages.front();
}

}  // namespace user_acts

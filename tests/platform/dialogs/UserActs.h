#pragma once
// A user's acts in a number field whose value moves on, with the window refreshed between any
// two of them, as real key and mouse events; and a model of what the acts give on the number the
// user acts on. A refresh changes nothing the user did: a field the user put a caret or part
// of a selection into, or typed into, keeps its text; a field selected whole (and one the user
// has not touched) follows the value, selected whole.
//
//     for (const user_acts::Sequence& s : user_acts::Sequences()) {
//         SCOPED_TRACE(s.name);
//         QString typed;
//         ASSERT_NO_FATAL_FAILURE(user_acts::Run(field, s, refresh, value, &typed));
//         ... press Update: the value taken is typed.toDouble()
//     }
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TakeHold.h"
#include "platform/dialogs/NumberEdit.h"

// Texts in a failure's message as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace user_acts {

enum class Act {
    kClickLeft,       // a click left of the text: the caret before it
    kClickRight,      // a click right of the text: the caret after it
    kHome, kEnd, kRight,
    kShiftLeft, kShiftHome, kShiftEnd,
    kCtrlA,
    kDoubleClick,
    kPressLeft, kPressRight,   // the left button down at an end, to drag from there
    kMoveLeft, kMoveRight,     // the button held, moved to an end
    kRelease,                  // and up where it is
    kMenu,                     // right-click: the context menu opens
    kMenuSelectAll,            // its Select All picked
    kMenuEscape,               // closed with Escape
    kTabIn,                    // Tab from the control before it
};

struct Sequence {
    const char* name;
    std::vector<Act> acts;
};

inline const std::vector<Sequence>& Sequences()
{
    using enum Act;
    static const std::vector<Sequence> sequences = {
        {"a click at the right end", {kClickRight}},
        {"a click at the left end", {kClickLeft}},
        {"click, End, Home, Right, Right", {kClickLeft, kEnd, kHome, kRight, kRight}},
        {"click, End, Home, Right, Right, Shift+End", {kClickLeft, kEnd, kHome, kRight, kRight, kShiftEnd}},
        {"click, Shift+Left, Shift+Left", {kClickRight, kShiftLeft, kShiftLeft}},
        {"click, Shift+Home (all of it)", {kClickRight, kShiftHome}},
        {"double-click", {kDoubleClick}},
        {"click, Ctrl+A", {kClickRight, kCtrlA}},
        {"Ctrl+A, Shift+Left", {kClickRight, kCtrlA, kShiftLeft}},
        {"a drag left to right", {kPressLeft, kMoveRight, kRelease}},
        {"a drag right to left", {kPressRight, kMoveLeft, kRelease}},
        {"a drag over part, back", {kPressRight, kMoveLeft, kMoveRight, kRelease}},
        {"context menu, Select All", {kClickRight, kMenu, kMenuSelectAll}},
        {"Ctrl+A, context menu, Escape", {kClickRight, kCtrlA, kMenu, kMenuEscape}},
        {"part selected, context menu, Escape", {kClickRight, kShiftLeft, kMenu, kMenuEscape}},
        {"Tab in", {kTabIn}},
        {"Tab in, Home", {kTabIn, kHome}},
    };
    return sequences;
}

// What the acts give: the text, the caret and the end of the selection it was extended from.
struct Model {
    QString text;
    int cursor = 0, anchor = 0;
    bool dragging = false;
    bool touched = false;   // an act of the user's put something into the field

    int SelStart() const { return std::min(cursor, anchor); }
    int SelLength() const { return std::abs(cursor - anchor); }
    bool Whole() const { return SelLength() > 0 && SelLength() == text.size(); }
    // Follows the value: untouched, or selected whole (not while a drag is under way).
    bool Follows() const { return !touched || (Whole() && !dragging); }
    void Place(int at) { cursor = anchor = std::clamp(at, 0, static_cast<int>(text.size())); }
    void Extend(int to) { cursor = std::clamp(to, 0, static_cast<int>(text.size())); }

    void Apply(Act act)
    {
        using enum Act;
        const int end = static_cast<int>(text.size());
        if (act != kMenu && act != kMenuEscape) touched = true;
        switch (act) {
        case kClickLeft: case kHome: Place(0); break;
        case kClickRight: case kEnd: Place(end); break;
        case kRight: Place(cursor + 1); break;   // used without a selection only
        case kShiftLeft: Extend(cursor - 1); break;
        case kShiftHome: Extend(0); break;
        case kShiftEnd: Extend(end); break;
        case kCtrlA: case kDoubleClick: case kMenuSelectAll: case kTabIn: anchor = 0, cursor = end; break;
        case kPressLeft: Place(0), dragging = true; break;
        case kPressRight: Place(end), dragging = true; break;
        case kMoveLeft: Extend(0); break;
        case kMoveRight: Extend(end); break;
        case kRelease: dragging = false; break;
        case kMenu: case kMenuEscape: break;
        }
    }
    // The key typed replaces the selection, or goes in at the caret.
    void Type(const QString& key)
    {
        text = text.left(SelStart()) + key + text.mid(SelStart() + SelLength());
        Place(SelStart() + static_cast<int>(key.size()));
    }
};

inline QPoint LeftEnd(const QLineEdit* f) { return {1, f->height() / 2}; }
inline QPoint RightEnd(const QLineEdit* f) { return {f->width() - 1, f->height() / 2}; }

inline QMenu* OpenMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The act as the user makes it, in real events.
inline ::testing::AssertionResult Do(QLineEdit* field, Act act)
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
    // Away from the ends: a click soon after at the same spot would be a third click (select all).
    case kDoubleClick: QTest::mouseDClick(field, Qt::LeftButton, {}, field->rect().center()); break;
    case kPressLeft: QTest::mousePress(field, Qt::LeftButton, {}, pressed = LeftEnd(field)); break;
    case kPressRight: QTest::mousePress(field, Qt::LeftButton, {}, pressed = RightEnd(field)); break;
    case kMoveLeft: move(LeftEnd(field)); break;
    case kMoveRight: move(RightEnd(field)); break;
    case kRelease: QTest::mouseRelease(field, Qt::LeftButton, {}, pressed); break;
    case kMenu: {
        const QPoint at = field->rect().center();
        QTest::mouseClick(field, Qt::RightButton, {}, at);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &e);
        if (!OpenMenu()) return ::testing::AssertionFailure() << "no context menu opened";
        break;
    }
    case kMenuSelectAll: {
        QMenu* menu = OpenMenu();
        if (!menu) return ::testing::AssertionFailure() << "no context menu is open";
        const QList<QAction*> actions = menu->actions();
        const auto it = std::find_if(actions.begin(), actions.end(),
                                     [](const QAction* a) { return a->text().startsWith(QStringLiteral("Select All")); });
        if (it == actions.end()) return ::testing::AssertionFailure() << "no Select All in the menu";
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*it).center());
        if (OpenMenu()) return ::testing::AssertionFailure() << "the menu stayed open";
        break;
    }
    case kMenuEscape: {
        QMenu* menu = OpenMenu();
        if (!menu) return ::testing::AssertionFailure() << "no context menu is open";
        QTest::keyClick(menu, Qt::Key_Escape);
        if (OpenMenu()) return ::testing::AssertionFailure() << "the menu stayed open";
        break;
    }
    case kTabIn: return take_hold::TakeHold(field, take_hold::Hold::kTab);
    }
    return ::testing::AssertionSuccess();
}

// The field as the model has it after a refresh: following the value (the number it stands
// for, selected whole where the user selected it so), or as the user left it.
inline void ExpectAsModel(QLineEdit* field, Model& model, double value, const std::string& when)
{
    SCOPED_TRACE(when);
    if (model.Follows()) {
        double shown = 0.0;
        ASSERT_TRUE(static_cast<kestrel::dialogs::NumberEdit*>(field)->ReadNumber(&shown)) << field->text().toStdString();
        EXPECT_EQ(shown, value) << "follows the value";
        const bool whole = model.Whole();
        model.text = field->text();
        if (whole) {
            model.anchor = 0, model.cursor = static_cast<int>(model.text.size());
            EXPECT_EQ(field->selectedText(), field->text()) << "selected whole";
        }
        return;
    }
    EXPECT_EQ(field->text(), model.text) << "as the user left it";
    EXPECT_EQ(field->cursorPosition(), model.cursor);
    EXPECT_EQ(field->selectedText(), model.text.mid(model.SelStart(), model.SelLength()));
}

// Runs the sequence on field, the focus elsewhere in its window to begin with: refresh() (the
// value moves on and the window is refreshed) between every two acts and after the last; then
// key typed, and refresh() once more. value() is the number the field stands for now. *typed:
// the field's text at the end, which the model's checks have found to be what the acts give.
inline void Run(QLineEdit* field, const Sequence& sequence, const std::function<void()>& refresh,
                const std::function<double()>& value, QString* typed, const QString& key = QStringLiteral("2"))
{
    Model model;
    model.text = field->text();
    refresh();
    ASSERT_NO_FATAL_FAILURE(ExpectAsModel(field, model, value(), "before the acts"));
    for (size_t i = 0; i < sequence.acts.size(); ++i) {
        model.Apply(sequence.acts[i]);
        ASSERT_TRUE(Do(field, sequence.acts[i])) << "act " << i;
        refresh();
        ASSERT_NO_FATAL_FAILURE(ExpectAsModel(field, model, value(), "after act " + std::to_string(i)));
    }
    QTest::keyClicks(field, key);
    model.Type(key);
    model.touched = true;
    refresh();
    EXPECT_EQ(field->text(), model.text) << "what the acts give on the number the user acted on";
    *typed = field->text();
}

}  // namespace user_acts

#pragma once
// The ways a user selects in a number field before typing over it, as key and mouse events: a
// click then Ctrl+A, a double-click, a drag across it, Tab into it from the field before it
// (its window is made active first: a Tab key reaches only an active window), the last two
// characters selected with Shift+Left. A click alone puts the caret in it and selects nothing.
// And the user leaving the field's window for another and coming back to it (the window made
// active again, as a click on its title bar does).
//
//     ASSERT_TRUE(TakeHold(field, Hold::kCtrlA));   // then ticks, then QTest::keyClicks(field, "4")
//     ASSERT_TRUE(LeaveAndComeBack(field, &other, [&] { ...ticks... }));
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace take_hold {

enum class Hold { kCtrlA, kDoubleClick, kDrag, kTab, kPart, kClickOnly };

struct HoldCase {
    Hold how;
    const char* name;
};
// Every selection the user makes: the whole ones, and part of the number, which holds the field.
inline constexpr HoldCase kSelectingHolds[] = {{Hold::kCtrlA, "Ctrl+A"},
                                               {Hold::kDoubleClick, "double-click"},
                                               {Hold::kDrag, "drag"},
                                               {Hold::kTab, "Tab"},
                                               {Hold::kPart, "the last two digits"}};

// Makes window active and waits for it. An active window is asked nothing: a window manager
// may act on a request late, after another window has been made active since.
inline ::testing::AssertionResult MakeActive(QWidget* window)
{
    if (window->isActiveWindow()) return ::testing::AssertionSuccess();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return ::testing::AssertionFailure() << window->windowTitle().toStdString() << " did not become active";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult TakeHold(QLineEdit* field, Hold how)
{
    // Points apart, so that no click is taken as the third of a double-click before it.
    const QPoint left(3, field->height() / 2), right(field->width() - 3, field->height() / 2);
    switch (how) {
    case Hold::kCtrlA:
        QTest::mouseClick(field, Qt::LeftButton, {}, right);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        break;
    case Hold::kDoubleClick:
        // As a mouse gives it: the second press comes with the double-click, then the release.
        QTest::mouseClick(field, Qt::LeftButton, {}, right);
        QTest::mousePress(field, Qt::LeftButton, {}, right);
        QTest::mouseDClick(field, Qt::LeftButton, {}, right);
        QTest::mouseRelease(field, Qt::LeftButton, {}, right);
        break;
    case Hold::kDrag: {
        QTest::mousePress(field, Qt::LeftButton, {}, left);
        QMouseEvent move(QEvent::MouseMove, QPointF(right), field->mapToGlobal(QPointF(right)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QTest::mouseRelease(field, Qt::LeftButton, {}, right);
        break;
    }
    case Hold::kTab: {
        if (auto active = MakeActive(field->window()); !active) return active;
        QWidget* before = field->previousInFocusChain();
        while (before != field && !(before->isEnabled() && before->isVisible() && (before->focusPolicy() & Qt::TabFocus)))
            before = before->previousInFocusChain();
        before->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        if (QApplication::focusWidget() != field) return ::testing::AssertionFailure() << "Tab did not reach the field";
        break;
    }
    case Hold::kPart:
        QTest::mouseClick(field, Qt::LeftButton, {}, left);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        break;
    case Hold::kClickOnly: QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center()); break;
    }
    return ::testing::AssertionSuccess();
}

// The user leaves the application without a press (Alt+Tab to another program's window): other
// stands for that window; the application is told it is no longer active, as the window system
// tells it (the offscreen platform never does).
inline ::testing::AssertionResult LeaveTheApplication(QWidget* other)
{
    other->show();
    if (auto active = MakeActive(other); !active) return active;
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &inactive);
    return ::testing::AssertionSuccess();
}

// other made active (shown first), away run while it is, then the field's window active again:
// the focus comes back to the field.
inline ::testing::AssertionResult LeaveAndComeBack(QLineEdit* field, QWidget* other, const std::function<void()>& away)
{
    other->show();
    if (auto active = MakeActive(other); !active) return active;
    if (QApplication::activeWindow() == field->window())
        return ::testing::AssertionFailure() << "the field's window is still active";
    away();
    if (auto active = MakeActive(field->window()); !active) return active;
    if (QApplication::focusWidget() != field) return ::testing::AssertionFailure() << "the focus did not come back";
    return ::testing::AssertionSuccess();
}

}  // namespace take_hold

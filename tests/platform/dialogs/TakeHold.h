#pragma once
// The ways a user takes hold of a number field before typing over it, as key and mouse
// events: a click then Ctrl+A, a double-click, a drag across it, Tab into it from the field
// before it (its window is made active first: a Tab key reaches only an active window). A
// click alone puts the focus in it and selects nothing.
//
//     TakeHold(field, Hold::kCtrlA);   // then ticks, then QTest::keyClicks(field, "4")
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace take_hold {

enum class Hold { kCtrlA, kDoubleClick, kDrag, kTab, kClickOnly };

struct HoldCase {
    Hold how;
    const char* name;
};
inline constexpr HoldCase kSelectingHolds[] = {
    {Hold::kCtrlA, "Ctrl+A"}, {Hold::kDoubleClick, "double-click"}, {Hold::kDrag, "drag"}, {Hold::kTab, "Tab"}};

inline void TakeHold(QLineEdit* field, Hold how)
{
    // Points apart, so that no click is taken as the third of a double-click before it.
    const QPoint left(3, field->height() / 2), right(field->width() - 3, field->height() / 2);
    switch (how) {
    case Hold::kCtrlA:
        QTest::mouseClick(field, Qt::LeftButton, {}, right);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        break;
    case Hold::kDoubleClick: QTest::mouseDClick(field, Qt::LeftButton, {}, right); break;
    case Hold::kDrag: {
        QTest::mousePress(field, Qt::LeftButton, {}, left);
        QMouseEvent move(QEvent::MouseMove, QPointF(right), field->mapToGlobal(QPointF(right)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QTest::mouseRelease(field, Qt::LeftButton, {}, right);
        break;
    }
    case Hold::kTab: {
        QWidget* window = field->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* before = field->previousInFocusChain();
        while (before != field && !(before->isEnabled() && before->isVisible() && (before->focusPolicy() & Qt::TabFocus)))
            before = before->previousInFocusChain();
        before->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), field);
        break;
    }
    case Hold::kClickOnly: QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center()); break;
    }
}

}  // namespace take_hold

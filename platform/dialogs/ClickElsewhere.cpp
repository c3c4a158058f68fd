#include "platform/dialogs/ClickElsewhere.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/dialogs/NumberEdit.h"

namespace kestrel::dialogs {

namespace {

// Each press is judged once, where it first arrives. A press the widget under it does not take
// (a label, a frame, a greyed control, the window itself) is passed on to its parent as a new
// event built from it, and through this filter again; judged there, the click that brings a
// window back would count as a click elsewhere. Qt delivers a press from the window system (or
// a test's) to its first widget as spontaneous, and every copy as not; a press the program
// sends itself is spontaneous nowhere, so the filter gives it, at its first arrival, a stamp of
// its own in its time, which Qt copies into each press it passes on and no other press carries.
//
// The program's activations are known by what comes before them: QWidget::show() and raise()
// send the window a Show or a ZOrderChange event of the program's (never spontaneous), and a
// window the program hides while it is the active one, or about to be (a message box closed
// before its activation arrived), or modal, hands the activation on (the window manager or Qt
// picks to which window). A window manager may get there in steps, activating on the way a
// window it was asked for before (the window it is asked for, another, then the first again):
// the mark lasts until the user's next press, or, once an activation the mark stands for has
// arrived, until the user's next key or the application is no longer active. Then the user has
// worked on in the window or left it, and the activation that brings it back (from another
// program or another window of this one) is the user's. (Under load the window system may say
// the application is inactive before the window manager hands the activation back: before it
// arrives, that keeps the mark. An activation of another window alone ends nothing: it may be
// one of the window manager's steps.)
class ClickElsewhere : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationStateChange &&
            static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) {
            m_lastActive = nullptr;
            if (m_programArrived) EndMark();
            return false;
        }
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::WindowActivate:
            // (An activation can arrive after the program hid the window: it activates nothing.)
            if (widget->isWindow() && widget->isVisible()) {
                // Activated by a press it has had already, or by the program: the next press is
                // the user's in it.
                const bool program = widget == m_programActivates || m_handedOver;
                const bool excused = widget != m_cameBack && !program;
                m_activated = excused ? widget : nullptr;
                m_programArrived = m_programArrived || program;
                m_lastActive = widget;
            }
            m_cameBack = nullptr;
            return false;
        case QEvent::Show:
        case QEvent::ZOrderChange:
            if (!event->spontaneous() && CanBeActive(widget) && !widget->isActiveWindow()) {
                m_programActivates = widget;
                m_programArrived = false;
            }
            return false;
        case QEvent::Hide:
            if (!event->spontaneous() && CanBeActive(widget) &&
                (widget == m_lastActive || widget == QApplication::activeWindow() || widget == m_programActivates ||
                 widget->isModal())) {
                m_handedOver = true;
                m_programArrived = false;
            }
            return false;
        case QEvent::KeyPress:
            if (widget->window() == m_activated) m_activated = nullptr;
            // A key after the program's activation arrived (also the Alt of an Alt+Tab, which
            // reaches the window before the window manager takes the Tab): the user works on in
            // the window or leaves it; the mark has served, and an activation after it is the user's.
            if (m_programArrived) EndMark();
            return false;
        case QEvent::MouseButtonPress: break;
        default: return false;
        }
        if (PassedOn(widget, static_cast<QMouseEvent&>(*event))) return false;
        EndMark();
        QWidget* window = widget->window();
        if (!window->isActiveWindow()) {
            m_cameBack = window;
            m_broughtBack = true;
            return false;
        }
        const bool comingBack = window == m_activated;
        m_activated = nullptr;
        m_cameBack = nullptr;
        m_broughtBack = comingBack;
        if (comingBack) return false;
        auto* field = dynamic_cast<NumberEdit*>(window->focusWidget());
        if (field && field != widget && !field->isAncestorOf(widget)) field->LetGo();
        return false;
    }

    // The verdict on the press last judged: it brings its window back.
    bool BroughtBack() const { return m_broughtBack; }

private:
    // The program's activation mark is over: activations are the user's again.
    void EndMark()
    {
        m_programActivates = nullptr;
        m_handedOver = false;
        m_programArrived = false;
    }

    // A window the user works in (not a tooltip, a popup or a splash).
    static bool CanBeActive(const QWidget* widget)
    {
        const Qt::WindowType type = widget->windowType();
        return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
               !widget->testAttribute(Qt::WA_ShowWithoutActivating);
    }

    // True for a copy of the press last judged, passed on to a parent of the widget that had it;
    // else notes the press as the one judged, stamping one the program sent.
    bool PassedOn(QWidget* widget, QMouseEvent& press)
    {
        const bool passedOn = !press.spontaneous() && press.timestamp() == m_stamp && m_pressed &&
                              widget->isAncestorOf(m_pressed) && widget != m_pressed;
        if (!passedOn && !press.spontaneous()) press.setTimestamp(++m_lastStamp);
        m_pressed = widget;
        m_stamp = press.timestamp();
        return passedOn;
    }

    // The program's presses are stamped with times no clock gives (a window system's and a test's
    // count milliseconds from zero, in 64 bits).
    static constexpr quint64 kFirstStamp = quint64{1} << 62;
    QPointer<QWidget> m_activated;          // the window the user activated last, until the first input in it
    QPointer<QWidget> m_cameBack;           // an inactive window pressed on, until a window is activated
    QPointer<QWidget> m_programActivates;   // a window the program showed or raised, until a press
    bool m_handedOver = false;              // the program hid the active window: activations are its, until a press
    bool m_programArrived = false;          // an activation the program's mark stands for has arrived
    bool m_broughtBack = false;             // the press last judged brings its window back
    QPointer<QWidget> m_lastActive;         // the window activated last, while the application is active
    QPointer<QWidget> m_pressed;            // where the press last judged has got to
    quint64 m_stamp = 0;                    // its time, or the stamp it was given
    quint64 m_lastStamp = kFirstStamp;
};

}  // namespace

namespace {
QPointer<ClickElsewhere>& Filter()
{
    static QPointer<ClickElsewhere> filter;
    return filter;
}
}  // namespace

void WatchClicksElsewhere()
{
    QPointer<ClickElsewhere>& filter = Filter();
    if (filter || !QCoreApplication::instance()) return;
    filter = new ClickElsewhere(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

bool PressBringsWindowBack()
{
    const QPointer<ClickElsewhere>& filter = Filter();
    return filter && filter->BroughtBack();
}

}  // namespace kestrel::dialogs

#include "platform/messages/LaterMessage.h"

#include <QCoreApplication>
#include <deque>

#include "platform/messages/DialogMessage.h"

namespace kestrel::dialogs {

namespace {

std::deque<std::string>& Waiting()
{
    static std::deque<std::string> texts;
    return texts;
}
bool g_showing = false;

void ShowWaitingAfterThisEvent();

// A box's own event loop delivers the calls posted for the messages behind it: they find the
// box open and leave their messages waiting. This loop shows the next once its box is closed;
// a box of another's (a refusal) posts the call again when it closes.
void ShowWaiting()
{
    if (g_showing || MessageBoxOpen()) return;
    // Ended however the loop ends: a handler that throws leaves the path free for the next
    // message, and what still waits follows after the event.
    struct Showing {
        Showing() { g_showing = true; }
        ~Showing()
        {
            g_showing = false;
            if (!Waiting().empty()) ShowWaitingAfterThisEvent();
        }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;
    } showing;
    while (!Waiting().empty()) {
        const std::string text = std::move(Waiting().front());
        Waiting().pop_front();
        DialogMessage(text.c_str());
    }
}

void ShowWaitingAfterThisEvent()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, ShowWaiting, Qt::QueuedConnection);
}

} // namespace

void SayAfterThisEvent(const std::string& text)
{
    if (!QCoreApplication::instance()) {
        DialogMessage(text.c_str());
        return;
    }
    Waiting().push_back(text);
    ShowWaitingAfterThisEvent();
}

void SayWaitingMessages() { ShowWaiting(); }

void FollowTheClosedBox()
{
    if (!g_showing && !Waiting().empty()) ShowWaitingAfterThisEvent();
}

}  // namespace kestrel::dialogs

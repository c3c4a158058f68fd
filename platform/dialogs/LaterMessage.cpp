#include "platform/dialogs/LaterMessage.h"

#include <QCoreApplication>
#include <deque>

#include "platform/dialogs/DialogMessage.h"

namespace kestrel::dialogs {

namespace {

std::deque<std::string>& Waiting()
{
    static std::deque<std::string> texts;
    return texts;
}
bool g_showing = false;

// The box's own event loop delivers the calls posted for the messages behind it: they find a
// box open and leave their messages to this loop, which shows each once that box is closed.
void ShowWaiting()
{
    if (g_showing) return;
    g_showing = true;
    while (!Waiting().empty()) {
        const std::string text = std::move(Waiting().front());
        Waiting().pop_front();
        DialogMessage(text.c_str());
    }
    g_showing = false;
}

} // namespace

void SayAfterThisEvent(const std::string& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        DialogMessage(text.c_str());
        return;
    }
    Waiting().push_back(text);
    QMetaObject::invokeMethod(app, ShowWaiting, Qt::QueuedConnection);
}

}  // namespace kestrel::dialogs

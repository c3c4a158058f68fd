/*
 * Shows a message box once the current event is handled, or at once when no application object
 * exists.
 */
#include "shell/LaterMessage.h"

#include <QCoreApplication>

#include "daq/MessageBox.h"

void SayAfterThisEvent(const std::string& text)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The lambda holds its own copy of the text, so the caller's string may be gone by the
        // time the queued call runs in the event loop.
        QMetaObject::invokeMethod(app, [text] { KMessageBox(text.c_str()); }, Qt::QueuedConnection);
        return;
    }
    KMessageBox(text.c_str());
}

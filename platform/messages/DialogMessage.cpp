#include "platform/messages/DialogMessage.h"

#include <QApplication>
#include <QMessageBox>
#include <mutex>
#include <set>

#include "platform/messages/LaterMessage.h"

namespace kestrel::dialogs {

namespace {

DialogMessageHandler g_handler = nullptr;
int g_open = 0;   // boxes open, one inside another's event loop counted too

void PlainMessageBox(const char* text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), QString::fromUtf8(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace

void DialogMessage(const char* text)
{
    struct Open {
        Open() { ++g_open; }
        ~Open()
        {
            if (--g_open == 0) FollowTheClosedBox();
        }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    } open;
    (g_handler ? g_handler : PlainMessageBox)(text);
}

bool MessageBoxOpen() { return g_open > 0; }
void SetDialogMessageHandler(DialogMessageHandler handler) { g_handler = handler; }
DialogMessageHandler GetDialogMessageHandler() { return g_handler; }

const char* FieldName(const std::string& name)
{
    // Never destroyed: tables built into statics may point at a name during static destruction.
    static auto* names = new std::set<std::string>;
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    return names->insert(name).first->c_str();
}

}  // namespace kestrel::dialogs

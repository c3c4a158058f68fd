/*
 * Shows a dialog's message through the handler the program set or, with none, through a modal
 * warning box over the active window, titled with the application's display name. FieldName keeps
 * one copy of each distinct name for the life of the program, so the pointer it returns stays
 * valid.
 */
#include "platform/dialogs/DialogMessage.h"

#include <QApplication>
#include <QMessageBox>
#include <mutex>
#include <set>

namespace kestrel::dialogs {

namespace {

DialogMessageHandler g_handler = nullptr;

void PlainMessageBox(const char* text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), QString::fromUtf8(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace

// A null handler falls back to the plain box, so SetDialogMessageHandler(nullptr) restores it.
void DialogMessage(const char* text) { (g_handler ? g_handler : PlainMessageBox)(text); }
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

#include "platform/dialogs/DialogMessage.h"

#include <QApplication>
#include <QMessageBox>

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

void DialogMessage(const char* text) { (g_handler ? g_handler : PlainMessageBox)(text); }
void SetDialogMessageHandler(DialogMessageHandler handler) { g_handler = handler; }
DialogMessageHandler GetDialogMessageHandler() { return g_handler; }

}  // namespace kestrel::dialogs

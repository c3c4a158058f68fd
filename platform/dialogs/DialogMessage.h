#pragma once
// The message a dialog shows when a field does not hold a number. It goes through a
// replaceable handler so the program can route it to its own message boxes and tests can
// record it without blocking:
//
//     SetDialogMessageHandler(KMessageBox);   // the program's message boxes
//     SetDialogMessageHandler(nullptr);       // back to a plain message box over the dialog
//
// After the message the field that failed gets the focus, its text selected.

namespace kestrel::dialogs {

using DialogMessageHandler = void (*)(const char* text);

void DialogMessage(const char* text);
void SetDialogMessageHandler(DialogMessageHandler handler);
DialogMessageHandler GetDialogMessageHandler();

}  // namespace kestrel::dialogs

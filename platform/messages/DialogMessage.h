#pragma once
// The program's message path: the message a dialog shows when a field does not hold a number,
// and every message said after the event (LaterMessage.h). It goes through a replaceable
// handler so the program can route it to its own message boxes and tests can record it
// without blocking:
//
//     SetDialogMessageHandler(KMessageBox);   // the program's message boxes
//     SetDialogMessageHandler(nullptr);       // back to a plain message box over the dialog
//
// After the message the field that failed gets the focus, its text selected.
//
// A message names its field; where a dialog holds several controllers or curves, the name says
// which ("alpha, controller 2", "C2 by VS1, point 3"). Names made at run time are kept here
// for the program's life, so a table can point at them:
//
//     fields.push_back({id, rect, &c.dTf[l], FieldName("alpha, controller " + std::to_string(l)), ...});
#include <string>

namespace kestrel::dialogs {

using DialogMessageHandler = void (*)(const char* text);

void DialogMessage(const char* text);
// A message of this path is open (its box's own event loop may be running ticks): what is said
// after the event waits for it.
bool MessageBoxOpen();
void SetDialogMessageHandler(DialogMessageHandler handler);
DialogMessageHandler GetDialogMessageHandler();

// The name, kept (one copy per distinct name); the pointer stays valid.
const char* FieldName(const std::string& name);

}  // namespace kestrel::dialogs

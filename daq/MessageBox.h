#pragma once
// Message boxes of the program: text, the default caption and an OK button; the
// caller goes on afterwards. The shell installs the real dialog over its main window;
// tests install a recorder so nothing blocks. Until a handler is set, text goes to stderr.

using MessageBoxHandler = void (*)(const char* text);

void KMessageBox(const char* text);
void SetMessageBoxHandler(MessageBoxHandler handler);   // nullptr restores stderr
MessageBoxHandler GetMessageBoxHandler();

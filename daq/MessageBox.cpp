/*
 * Passes message text to the installed handler, or writes it to stderr with a newline while none
 * is set.
 */
#include "daq/MessageBox.h"

#include <cstdio>

namespace {
MessageBoxHandler g_handler = nullptr;
}

void KMessageBox(const char* text)
{
    if (g_handler)
        g_handler(text);
    else
        std::fprintf(stderr, "%s\n", text);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { g_handler = handler; }
MessageBoxHandler GetMessageBoxHandler() { return g_handler; }

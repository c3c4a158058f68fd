#pragma once
// Replaces a file the program rewrites (the File-IO outputs at each exchange, the run
// counter at each new log) and tells the user when that fails: once, naming the file and the
// reason, and once more when a later write of it works again. Every call tries again; the
// writes in between say nothing, so a failing file costs one message, not one per tick.
//
// Usage:  ReplaceFileReported("FileOutput.txt", [&](FILE* f) { std::fprintf(f, "%f\n", v); });
//
// The message is said once the event that wrote has finished (platform/messages/LaterMessage.h).
#include <cstdio>
#include <functional>

// ReplaceFileAtomically, and the message when the outcome for `name` changes. True when the
// file was replaced.
bool ReplaceFileReported(const char* name, const std::function<void(FILE*)>& write);

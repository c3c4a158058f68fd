#pragma once
// Replaces a file the program rewrites (the File-IO outputs at each exchange, the run
// counter at each new log) and tells the user when that fails: once, naming the file and the
// reason, and once more when a later write of it works again. Every call tries again; the
// writes in between say nothing, so a failing file costs one message, not one per tick.
//
// Usage:  ReplaceFileReported("FileOutput.txt", [&](FILE* f) { std::fprintf(f, "%f\n", v); });
//
// The message goes through the program's message box, always from the event loop once the
// event that wrote has finished, never from inside it: a box runs an event loop of its own,
// which delivers timer ticks. Opened inside a tick it would hold the timer, and with it the
// control of a rig that goes on running, until the operator closes it; opened inside a
// restart (RESET or LOG rewrite the run counter) its ticks would step a run half restarted
// and send what they compute to the rig or to File-IO. Without a QCoreApplication the
// message is shown at once.
#include <cstdio>
#include <functional>

// ReplaceFileAtomically, and the message when the outcome for `name` changes. True when the
// file was replaced.
bool ReplaceFileReported(const char* name, const std::function<void(FILE*)>& write);

#pragma once
// Replaces a text file whole: the content goes to a temporary file in the same folder, which
// is then renamed over the old one. A reader (a rig's program polling the file, the next run
// reading the counter) sees the old content or the new, never an empty or half-written file,
// also when the program is killed while writing.
//
// Usage:  ReplaceFileAtomically("FileOutput.txt", [&](FILE* f) { std::fprintf(f, "%f\n", v); });
//
// The temporary file is "name.<pid>.tmp": each process writes its own, so two programs in one
// folder never write into each other's. A kill between writing and renaming leaves that file
// behind; the first replacement of a name in a folder by a later process removes the ones
// whose process is gone (no live process has the pid), never one a running process may still
// be writing. Leftovers so never pile up: once a run has written a file, the folder holds no
// temporary file of it but those of programs still running.
#include <cstdio>
#include <functional>

// Writes through `write` into a temporary file beside `name` and renames it to `name`.
// False when the temporary file cannot be made or written or the rename fails; the old file
// is then untouched and the temporary file removed.
bool ReplaceFileAtomically(const char* name, const std::function<void(FILE*)>& write);

// Test seam: called with `name` once the temporary file is complete and closed, just before
// the rename (a reader run here must still find the old content). Empty: none.
void SetReplaceFileHook(std::function<void(const char* name)> hook);

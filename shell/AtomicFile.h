#pragma once
// Replaces a text file whole: the content goes to a temporary file in the same folder, which
// is then renamed over the old one. A reader (a rig's program polling the file, the next run
// reading the counter) sees the old content or the new, never an empty or half-written file,
// also when the program is killed while writing.
//
// Usage:  int error = ReplaceFileAtomically("FileOutput.txt", [&](FILE* f) { std::fprintf(f, "%f\n", v); });
//
// The temporary file is "name.<pid>.<six random letters and digits>.tmp", created anew
// (exclusively, never following a link): whatever already stands at that name, a file, a
// folder or a link someone planted, is neither opened nor written through, and another name
// is drawn. The file's own name may be a link: the rename replaces the link itself, so what
// it pointed to is never written.
//
// A kill between writing and renaming leaves the temporary file behind. The first replacement
// of a name in a folder by a later process removes the leftovers that are certainly dead: a
// plain file named exactly by the pattern, or by the "name.<pid>.tmp" of earlier versions,
// whose <pid> is one a process can have (below the kernel's pid_max: a user's
// "name.20240101.tmp" is no leftover), older than a minute, whose pid no process here has or
// is this process's own (a container starts the program with the same pid each time, so a
// killed run's pid comes back). A live process of another user counts as alive. The age is
// what protects a live writer this process cannot see (another pid namespace, another host on
// a shared folder) and this process's own writes: a temporary file lives from creation to
// rename, a few microseconds, so a minute leaves a wide margin even for a writer stalled on a
// loaded machine or a slow shared folder. The age is taken on the folder's own clock (against
// the temporary file just made), so hosts whose clocks differ do not shorten it. The file just
// made is never removed: it is not old.
#include <cstdio>
#include <functional>
#include <string>

// Writes through `write` into a temporary file beside `name` and renames it to `name`.
// Returns 0, or the errno of the step that failed (making or writing the temporary file, or
// the rename); the old file is then untouched and the temporary file removed.
int ReplaceFileAtomically(const char* name, const std::function<void(FILE*)>& write);

// Test seam: called with `name` once the temporary file is complete and closed, just before
// the rename (a reader run here must still find the old content). Empty: none.
void SetReplaceFileHook(std::function<void(const char* name)> hook);

// Test seam: gives the random part of each temporary name drawn (six letters or digits, so
// that the name still matches the pattern), in place of the random source. Empty: random.
void SetTemporaryNameHook(std::function<std::string()> next);

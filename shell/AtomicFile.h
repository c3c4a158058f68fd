#pragma once
// Replaces a text file whole: the content goes to a temporary file in the same folder, which
// is then renamed over the old one. A reader (a rig's program polling the file, the next run
// reading the counter) sees the old content or the new, never an empty or half-written file,
// also when the program is killed while writing.
//
// Usage:  ReplaceFileAtomically("FileOutput.txt", [&](FILE* f) { std::fprintf(f, "%f\n", v); });
#include <cstdio>
#include <functional>

// Writes through `write` into a temporary file beside `name` and renames it to `name`.
// False when the temporary file cannot be made or written or the rename fails; the old file
// is then untouched and the temporary file removed.
bool ReplaceFileAtomically(const char* name, const std::function<void(FILE*)>& write);

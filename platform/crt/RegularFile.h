#pragma once
// Opens a file of the working folder for reading without ever waiting on it. A user can plant
// anything at a data file's name: open() on a named pipe waits for a writer (for good, if none
// comes), a device may never answer, a folder opens and fails at the first read. Only a
// regular file (or a link to one) is opened; anything else is refused at once, as a file that
// cannot be read, and the caller goes on as for a missing file.
//
// Usage:  if (FILE* f = crt::OpenRegularFile("FileInput.txt")) { std::fscanf(f, "%f", &v); std::fclose(f); }
//         const int fd = crt::OpenRegularDescriptor(path);   // a reader that takes a descriptor
//
// Files the program writes never wait either: they are created exclusively (shell/AtomicFile.h,
// the run logs), which refuses whatever already stands at the name.
#include <cstdio>

namespace crt {

// A descriptor open for reading (close-on-exec) on `name` when it is a regular file; -1
// otherwise, with errno the open's, or EINVAL when something other than a regular file
// stands at the name. Never blocks on what it opens.
int OpenRegularDescriptor(const char* name);

// OpenRegularDescriptor as a stream for reading ("r"); null when it gives no descriptor.
FILE* OpenRegularFile(const char* name);

} // namespace crt

#pragma once
// Opens a file of the working folder for reading without ever waiting on it. A user can plant
// anything at a data file's name: open() on a named pipe waits for a writer (for good, if none
// comes), a device may never answer, a folder opens and fails at the first read. Only a
// regular file (or a link to one) is opened; anything else is refused at once, as a file that
// cannot be read, and the caller goes on as for a missing file.
//
// Nor does a reading take long: a file can be of any size, so a reader asks for a bounded
// number of bytes and never reads past them.
//
// Usage:  if (FILE* f = crt::OpenRegularFile("FileInput.txt")) { std::fscanf(f, "%f", &v); std::fclose(f); }
//         const int fd = crt::OpenRegularDescriptor(path);   // a reader that takes a descriptor
//         std::string head;  crt::ReadRegularFileHead("FileInput.txt", 4096, head);
//         std::string all;   crt::ReadRegularFile("Tank_Response.txt", 1 << 20, all);
//
// Files the program writes never wait either: they are created exclusively (shell/AtomicFile.h,
// the run logs), which refuses whatever already stands at the name.
#include <cstddef>
#include <cstdio>
#include <string>

namespace crt {

// A descriptor open for reading (close-on-exec) on `name` when it is a regular file; -1
// otherwise, with errno the open's, or EINVAL when something other than a regular file
// stands at the name. Never blocks on what it opens.
int OpenRegularDescriptor(const char* name);

// OpenRegularDescriptor as a stream for reading ("r"); null when it gives no descriptor.
FILE* OpenRegularFile(const char* name);

// The first `count` bytes of the regular file `name` (all of it when it is shorter) into
// `bytes`; no byte past them is read. False, with `bytes` empty and errno set, when the file
// cannot be opened (as OpenRegularDescriptor) or a read fails.
bool ReadRegularFileHead(const char* name, std::size_t count, std::string& bytes);

// The whole of the regular file `name` into `bytes` when it holds at most `limit` bytes. A
// larger one is refused (false, errno EFBIG) after at most `limit` + 1 bytes read, none when
// its size says so at once; one that cannot be read gives false as ReadRegularFileHead does.
bool ReadRegularFile(const char* name, std::size_t limit, std::string& bytes);

} // namespace crt

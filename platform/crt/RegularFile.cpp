#include "platform/crt/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crt {

int OpenRegularDescriptor(const char* name)
{
    // Looked at first, so a device or a pipe is not even opened (opening some acts on them);
    // then opened without waiting and looked at again, as the name may change in between.
    struct stat st;
    if (stat(name, &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag goes so the stream reads as any other.
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

namespace {

// Up to `count` bytes from the descriptor's position, taken as they come (a read may give
// fewer than asked without being at the end). The buffer starts at what the file's size says
// and grows only as bytes come: a bound of megabytes costs nothing for a file of a few lines.
bool ReadUpTo(int fd, std::size_t count, std::string& bytes)
{
    struct stat st;
    const std::size_t size = fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    bytes.resize(std::min(count, std::max<std::size_t>(size + 1, 4096)));
    std::size_t got = 0;
    while (got < count) {
        if (got == bytes.size())
            bytes.resize(std::min(count, 2 * bytes.size()));
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

// Closes fd keeping the errno of what went before.
void CloseKeepingErrno(int fd)
{
    const int error = errno;
    close(fd);
    errno = error;
}

} // namespace

bool ReadRegularFileHead(const char* name, std::size_t count, std::string& bytes)
{
    bytes.clear();
    const int fd = OpenRegularDescriptor(name);
    if (fd < 0) return false;
    const bool ok = ReadUpTo(fd, count, bytes);
    CloseKeepingErrno(fd);
    return ok;
}

bool ReadRegularFile(const char* name, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    const int fd = OpenRegularDescriptor(name);
    if (fd < 0) return false;
    // The size refuses a large file before any read; the read's own bound refuses one that
    // grew in between.
    struct stat st;
    const bool tooLarge = fstat(fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > limit;
    const bool ok = !tooLarge && ReadUpTo(fd, limit + 1, bytes);
    CloseKeepingErrno(fd);
    if (ok && bytes.size() <= limit) return true;
    bytes.clear();
    if (ok || tooLarge) errno = EFBIG;
    return false;
}

FILE* OpenRegularFile(const char* name)
{
    const int fd = OpenRegularDescriptor(name);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "r");
    if (!f) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return f;
}

} // namespace crt

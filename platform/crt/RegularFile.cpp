#include "platform/crt/RegularFile.h"

#include <cerrno>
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
